// Files written whole: a temporary file beside the target, flushed to the
// disk, then moved over it in one step.
#include "platform/whole_file.h"
#include <fcntl.h>
#include <io.h>
#include <cerrno>
#include <cstring>
#include <cwchar>
#include "platform/paths.h"
#include "platform/win32/win32_system.h"

namespace plat {

namespace {

// Replaces a file so that the target keeps its old contents until the new ones are complete. A
// begin call opens a temporary file in the target's folder and hands out its stream; the caller
// writes, then commits, which flushes, closes and moves it over the target, or discards, which
// deletes it. WholeFile carries the state between the calls, and an empty temp path there means a
// device written in place. Failures return null or false with the reason in errno. Both wide
// buffers are shared, so their text holds only until the next conversion.
wchar_t g_wide[win32::kPathChars];
wchar_t g_wideTemp[win32::kPathChars];

// The terminator must fit too: with a size of 4, "abc" is stored and "abcd" is refused, leaving
// out untouched.
bool Store(char* out, std::size_t size, const char* text) {
    const std::size_t n = std::strlen(text);
    if (n >= size) return errno = ENAMETOOLONG, false;
    std::memcpy(out, text, n + 1);
    return true;
}

// Names that are devices, not files in a folder: written in place.
bool IsDevice(const char* path) {
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\') base = p + 1;
    return _stricmp(base, "NUL") == 0 || _stricmp(base, "CON") == 0 || std::strncmp(path, "\\\\.\\", 4) == 0;
}

// Takes over the handle. The descriptor owns it after _open_osfhandle and the stream owns the
// descriptor after _fdopen, so a failure closes just the latest owner.
std::FILE* Wrap(WholeFile* w, HANDLE h) {
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_BINARY);
    if (fd < 0) {
        CloseHandle(h);
        return nullptr;
    }
    w->fd = fd;
    w->file = _fdopen(fd, "wb");
    if (!w->file) {
        _close(fd);
        w->fd = -1;
    }
    return w->file;
}

int ErrnoOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return ENOENT;
        case ERROR_ACCESS_DENIED: return EACCES;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
        default: return EIO;
    }
}

// Closing and deleting can change errno, so the caller's reason is saved around them. The close
// comes first because the temporary file is opened without sharing and could not be deleted while
// open.
void Drop(WholeFile* w) {
    const int reason = errno;
    if (w->file) std::fclose(w->file);
    w->file = nullptr;
    w->fd = -1;
    if (w->temp[0] && win32::Widen(w->temp, g_wideTemp, win32::kPathChars)) DeleteFileW(g_wideTemp);
    w->temp[0] = 0;
    errno = reason;
}

bool CopyInto(HANDLE from, std::FILE* to) {
    char buffer[1 << 16];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(from, buffer, sizeof buffer, &got, nullptr)) return false;
        // A successful read of 0 bytes is the end of the file.
        if (got == 0) return true;
        if (std::fwrite(buffer, 1, got, to) != got) return false;
    }
}

}  // namespace

std::FILE* BeginWholeFile(WholeFile* w, const char* nativePath, bool keepContents) {
    *w = WholeFile{};
    if (!Store(w->path, sizeof w->path, nativePath)) return nullptr;
    if (!win32::Widen(w->path, g_wide, win32::kPathChars)) return errno = ENAMETOOLONG, nullptr;
    const DWORD attributes = GetFileAttributesW(g_wide);
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return errno = EISDIR, nullptr;
    if (IsDevice(w->path)) {
        // w->temp stays empty on this path, which tells the commit to skip the disk flush and the
        // move.
        HANDLE h = CreateFileW(g_wide, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                               nullptr);
        if (h == INVALID_HANDLE_VALUE) return errno = ErrnoOf(GetLastError()), nullptr;
        return Wrap(w, h);
    }
    // ".<name>.<number>" beside the file, hidden from the pack converters'
    // patterns such as *.BMP.
    const char* base = w->path;
    for (const char* p = w->path; *p; ++p)
        if (*p == '/' || *p == '\\') base = p + 1;
    // Length of the folder part with its separator: for "C:\d\a.txt" it is 5, giving
    // "C:\d\.a.txt.000042" for number 42. Without a separator it is 0.
    const int folder = static_cast<int>(base - w->path);
    HANDLE h = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        // The attempt shifts the number, so a taken name is not tried again at once: from 500000,
        // the next attempt in the same tick gives 604729.
        const unsigned number = (GetCurrentProcessId() * 7919u + GetTickCount() + attempt * 104729u) % 1000000u;
        const int n = std::snprintf(w->temp, sizeof w->temp, "%.*s.%s.%06u", folder, w->path, base, number);
        if (n < 0 || static_cast<std::size_t>(n) >= sizeof w->temp) {
            w->temp[0] = 0;
            return errno = ENAMETOOLONG, nullptr;
        }
        if (!win32::Widen(w->temp, g_wideTemp, win32::kPathChars)) break;
        // CREATE_NEW refuses a name that exists, so another file is never overwritten; only that
        // refusal leads to another attempt.
        h = CreateFileW(g_wideTemp, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (h == INVALID_HANDLE_VALUE) {
        errno = ErrnoOf(GetLastError());
        w->temp[0] = 0;
        return nullptr;
    }
    // Wrap has already closed the handle here, so Drop just deletes the empty temporary file.
    if (!Wrap(w, h)) {
        Drop(w);
        return nullptr;
    }
    // A missing target is no error: the new file simply starts empty. After the copy the stream
    // stands at the end of the old contents.
    if (keepContents && exists) {
        HANDLE old = CreateFileW(g_wide, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 0, nullptr);
        const bool copied = old != INVALID_HANDLE_VALUE && CopyInto(old, w->file);
        if (old != INVALID_HANDLE_VALUE) CloseHandle(old);
        if (!copied) {
            errno = EIO;
            Drop(w);
            return nullptr;
        }
    }
    return w->file;
}

std::FILE* BeginNamedWholeFile(WholeFile* w, const char* name, bool keepContents) {
    char path[sizeof WholeFile::path];
    if (!ResolvePath(name, path, sizeof path)) {
        *w = WholeFile{};
        return errno = ENAMETOOLONG, nullptr;
    }
    return BeginWholeFile(w, path, keepContents);
}

// The order matters: the stream's buffer goes to the system, the system's to the disk, and the
// move comes last, so the target's name never passes to data still waiting to be written.
bool CommitWholeFile(WholeFile* w) {
    if (!w->file) return errno = EBADF, false;
    bool ok = std::fflush(w->file) == 0 && !std::ferror(w->file);
    if (!ok) errno = errno ? errno : EIO;
    if (ok && w->temp[0] && _commit(w->fd) != 0) ok = false;
    if (!ok) return Drop(w), false;
    const int closed = std::fclose(w->file);
    // The stream is gone whether or not fclose succeeded; clearing it keeps Drop from closing it
    // twice.
    w->file = nullptr;
    w->fd = -1;
    if (closed != 0) return Drop(w), false;
    if (!w->temp[0]) return true;
    // Converted again because work on another file may have reused the shared buffers since the
    // begin call.
    if (!win32::Widen(w->temp, g_wideTemp, win32::kPathChars) || !win32::Widen(w->path, g_wide, win32::kPathChars) ||
        !MoveFileExW(g_wideTemp, g_wide, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        errno = ErrnoOf(GetLastError());
        return Drop(w), false;
    }
    // The temporary name no longer exists; with it cleared, a later discard does nothing.
    w->temp[0] = 0;
    return true;
}

void DiscardWholeFile(WholeFile* w) { Drop(w); }

}  // namespace plat
