// Names over the system's own case-blind file system: a name is its native
// path as written, UTF-8 here and UTF-16 in the calls.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include "platform/codec.h"
#include "platform/paths.h"
#include "platform/win32/win32_system.h"

namespace plat {
namespace {

constexpr std::size_t kMax = 4096;

bool Store(const char* s, char* out, std::size_t outSize) {
    if (!out || outSize == 0) return false;
    const std::size_t n = std::strlen(s);
    if (n >= outSize) {
        out[0] = 0;
        return false;
    }
    std::memcpy(out, s, n + 1);
    return true;
}

bool Exists(const char* nativePath) {
    thread_local static wchar_t wide[win32::kPathChars];
    return win32::Widen(nativePath, wide, win32::kPathChars) && GetFileAttributesW(wide) != INVALID_FILE_ATTRIBUTES;
}

// The wide form of a path in the framework's form (CP932), as code page 932
// reads it.
bool ToCp932(const wchar_t* wide, char* out, std::size_t outSize) {
    const int n = WideCharToMultiByte(932, 0, wide, -1, out, static_cast<int>(outSize), nullptr, nullptr);
    if (n <= 0) return Store("", out, outSize), false;
    return true;
}

}  // namespace

// The components joined by single '/' as on every platform, each in the case
// the folder has it (the system finds it in any case; the framework's names
// come out in one form whatever case they were written in).
bool ResolvePath(const char* name, char* out, std::size_t outSize) {
    if (!name || !out || outSize == 0) return false;
    char utf8[kMax];
    Cp932ToUtf8(name, utf8, sizeof utf8);
    std::string path;
    const char* p = utf8;
    auto separator = [](char c) { return c == '\\' || c == '/'; };
    if (separator(p[0])) path = separator(p[1]) ? "//" : "/";
    thread_local static wchar_t wide[win32::kPathChars];
    while (*p) {
        while (separator(*p)) ++p;
        const char* start = p;
        while (*p && !separator(*p)) ++p;
        const std::string comp(start, p);
        if (comp.empty()) break;
        if (!path.empty() && path.back() != '/') path += '/';
        path += comp;
        if (comp == "." || comp == ".." || comp.back() == ':' || comp.find_first_of("*?") != std::string::npos) continue;
        WIN32_FIND_DATAW found;
        if (!win32::Widen(path.c_str(), wide, win32::kPathChars)) continue;
        HANDLE h = ::FindFirstFileW(wide, &found);
        if (h == INVALID_HANDLE_VALUE) continue;
        ::FindClose(h);
        char actual[MAX_PATH * 4];
        // Same length: the folder's own case replaces the written one in place.
        if (win32::Narrow(found.cFileName, actual, sizeof actual) && std::strlen(actual) == comp.size() &&
            _stricmp(actual, comp.c_str()) == 0)
            path.replace(path.size() - comp.size(), comp.size(), actual);
    }
    if (path.empty()) path = ".";
    if (path.size() >= kMax) return Store("", out, outSize), false;
    return Store(path.c_str(), out, outSize);
}

std::FILE* OpenFile(const char* name, const char* mode) {
    char path[kMax];
    if (!ResolvePath(name, path, sizeof path)) return nullptr;
    char m[8];
    std::size_t n = 0;
    for (const char* c = mode; c && *c && n < sizeof m - 1; ++c)
        if (*c != 't') m[n++] = *c;
    m[n] = 0;
    return OpenNativeFile(path, m);
}

// The narrow fopen would read the name in the ANSI code page.
std::FILE* OpenNativeFile(const char* path, const char* mode) {
    wchar_t m[8];
    std::size_t n = 0;
    for (const char* c = mode; c && *c && n < 7; ++c) m[n++] = static_cast<wchar_t>(*c);
    m[n] = 0;
    thread_local static wchar_t wide[win32::kPathChars];
    if (!path || !win32::Widen(path, wide, win32::kPathChars)) {
        errno = EINVAL;
        return nullptr;
    }
    return _wfopen(wide, m);
}

bool FileExists(const char* name) {
    char path[kMax];
    return name && ResolvePath(name, path, sizeof path) && Exists(path);
}

namespace detail {
std::string g_moduleOverride;  // set by the headless backend for tests
}

bool ModuleFileName(char* out, std::size_t outSize) {
    if (!detail::g_moduleOverride.empty()) return Store(detail::g_moduleOverride.c_str(), out, outSize);
    static wchar_t wide[win32::kPathChars];
    const DWORD n = GetModuleFileNameW(nullptr, wide, static_cast<DWORD>(win32::kPathChars));
    if (n == 0 || n >= win32::kPathChars) return Store("", out, outSize), false;
    return ToCp932(wide, out, outSize);
}

// The program's own folder under the user's roaming application data
// (%APPDATA%\rapitum) stands for the Windows folder, which a user may not
// write; $RAPITUM_WINDIR goes first, as on every platform.
bool WindowsDirectory(char* out, std::size_t outSize) {
    static wchar_t wide[win32::kPathChars];
    if (const char* w = std::getenv("RAPITUM_WINDIR"); w && *w) {
        char cp[kMax];
        Utf8ToCp932(w, cp, sizeof cp);
        return Store(cp, out, outSize);
    }
    DWORD n = GetEnvironmentVariableW(L"APPDATA", wide, static_cast<DWORD>(win32::kPathChars));
    if (n == 0 || n >= win32::kPathChars - 16) n = GetWindowsDirectoryW(wide, static_cast<UINT>(win32::kPathChars));
    else std::wcscat(wide, L"\\rapitum");
    if (n == 0) return Store("", out, outSize), false;
    return ToCp932(wide, out, outSize);
}

}  // namespace plat
