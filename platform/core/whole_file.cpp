/*
 * Replaces a file as a whole: the data goes through a stdio stream into a temporary file in the
 * target's folder, and a successful commit renames that over the target, so opening the path gives
 * the old contents or the new, never a mixture. BeginWholeFile fills the caller's WholeFile and
 * returns the stream, and CommitWholeFile or DiscardWholeFile ends it. The WholeFile is the
 * stream's cookie, so it must stay at the same address until then. Devices and pipes are written
 * directly, and an empty temp marks that no rename follows.
 */
#include "platform/whole_file.h"
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include "platform/paths.h"

namespace plat {

namespace {

bool Store(char* out, std::size_t size, const char* text) {
    const std::size_t n = std::strlen(text);
    if (n >= size) return errno = ENAMETOOLONG, false;
    std::memcpy(out, text, n + 1);
    return true;
}

// ".<name>.XXXXXX" beside the file: hidden, and no pattern such as *.BMP
// of the pack converters takes it for one of theirs.
bool TempName(const char* path, char* out, std::size_t size) {
    const char* slash = std::strrchr(path, '/');
    // The length of the folder part with its slash: "/data/save.dat" gives 6, and so
    // "/data/.save.dat.XXXXXX". Sharing the folder keeps both names on one file system, which
    // rename needs.
    const std::size_t folder = slash ? static_cast<std::size_t>(slash - path + 1) : 0;
    const int n = std::snprintf(out, size, "%.*s.%s.XXXXXX", static_cast<int>(folder), path, path + folder);
    if (n < 0 || static_cast<std::size_t>(n) >= size) return errno = ENAMETOOLONG, false;
    return true;
}

bool CopyInto(int from, std::FILE* to) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (std::fwrite(buffer, 1, static_cast<std::size_t>(n), to) != static_cast<std::size_t>(n)) return false;
    }
}

// Writes keep the reason of the first one that failed: stdio forgets it by
// the time the file is committed.
ssize_t WriteKeepingReason(void* cookie, const char* data, std::size_t size) {
    WholeFile* w = static_cast<WholeFile*>(cookie);
    std::size_t done = 0;
    while (done < size) {
        // A write may take only part of the block, so the loop goes on from where it stopped.
        const ssize_t n = ::write(w->fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (!w->error) w->error = n < 0 ? errno : ENOSPC;
            return done ? static_cast<ssize_t>(done) : -1;
        }
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

int CloseDescriptor(void* cookie) {
    WholeFile* w = static_cast<WholeFile*>(cookie);
    const int closed = w->fd >= 0 ? ::close(w->fd) : 0;
    // -1 marks the descriptor as closed, so a second call does not close a number that may have
    // been reused.
    w->fd = -1;
    return closed;
}

// The stream over the descriptor, or null (the descriptor closed).
std::FILE* Wrap(WholeFile* w, int fd) {
    w->fd = fd;
    w->file = ::fopencookie(w, "w", cookie_io_functions_t{nullptr, WriteKeepingReason, nullptr, CloseDescriptor});
    if (!w->file) CloseDescriptor(w);
    return w->file;
}

// Undoes an unfinished write. The caller's errno is put back at the end, since fclose and unlink
// may overwrite it.
void Drop(WholeFile* w) {
    const int reason = errno;
    if (w->file) std::fclose(w->file);
    w->file = nullptr;
    if (w->temp[0]) ::unlink(w->temp);
    w->temp[0] = 0;
    errno = reason;
}

// The rename itself is kept only once the folder's entry is on the disk.
void SyncFolder(const char* path) {
    char folder[sizeof WholeFile::path];
    const char* slash = std::strrchr(path, '/');
    if (!slash) std::strcpy(folder, ".");
    else if (slash == path) std::strcpy(folder, "/");
    else std::snprintf(folder, sizeof folder, "%.*s", static_cast<int>(slash - path), path);
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::FILE* BeginWholeFile(WholeFile* w, const char* nativePath, bool keepContents) {
    *w = WholeFile{};
    if (!Store(w->path, sizeof w->path, nativePath)) return nullptr;
    struct stat st;
    bool exists = ::lstat(w->path, &st) == 0;
    // A link stays a link: the file it points to is the one replaced.
    if (exists && S_ISLNK(st.st_mode)) {
        char real[PATH_MAX];
        if (::realpath(nativePath, real) && Store(w->path, sizeof w->path, real)) exists = ::stat(w->path, &st) == 0;
        else exists = false;   // a dangling link: written through, as fopen would
    }
    if (exists && S_ISDIR(st.st_mode)) return errno = EISDIR, nullptr;
    // A device or a pipe has no folder entry to replace.
    if (exists && !S_ISREG(st.st_mode)) {
        const int fd = ::open(w->path, O_WRONLY | O_CLOEXEC | (keepContents ? O_APPEND : O_TRUNC));
        return fd < 0 ? nullptr : Wrap(w, fd);
    }
    if (!TempName(w->path, w->temp, sizeof w->temp)) return nullptr;
    const int fd = ::mkostemp(w->temp, O_CLOEXEC);
    if (fd < 0) {
        // No file was created under this name, so a later Drop must have nothing to unlink.
        w->temp[0] = 0;
        return nullptr;
    }
    mode_t mode;
    if (exists) {
        mode = st.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, so it is put back at once. With mask 022 a new
        // file gets 0666 & ~022 = 0644, as fopen would give, where mkostemp gives 0600.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    if (!Wrap(w, fd)) {
        Drop(w);
        return nullptr;
    }
    // The old bytes pass through the same stream, so what the caller writes next lands after them.
    if (keepContents && exists) {
        const int old = ::open(w->path, O_RDONLY | O_CLOEXEC);
        if (old < 0 || !CopyInto(old, w->file)) {
            if (old >= 0) ::close(old);
            Drop(w);
            return nullptr;
        }
        ::close(old);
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

bool CommitWholeFile(WholeFile* w) {
    if (!w->file) return errno = EBADF, false;
    bool ok = std::fflush(w->file) == 0 && !std::ferror(w->file);
    if (!ok) errno = w->error ? w->error : EIO;
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    if (ok && w->temp[0] && ::fsync(w->fd) != 0) ok = false;
    if (!ok) return Drop(w), false;
    const int closed = std::fclose(w->file);
    // fclose ends the stream even when it fails, so Drop must not close it again.
    w->file = nullptr;
    if (closed != 0) return Drop(w), false;
    if (!w->temp[0]) return true;
    if (::rename(w->temp, w->path) != 0) return Drop(w), false;
    // The temporary name is gone after the rename; clearing it keeps a later discard from
    // unlinking it.
    w->temp[0] = 0;
    SyncFolder(w->path);
    return true;
}

void DiscardWholeFile(WholeFile* w) { Drop(w); }

}  // namespace plat
