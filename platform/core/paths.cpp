// Windows-style names over a case-sensitive file system.
#include "platform/paths.h"
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include "platform/codec.h"

namespace plat {
namespace {

constexpr std::size_t kMax = 4096;

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool ScanFolded(const std::string& dir, const std::string& name, std::string* found) {
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return false;
    bool ok = false;
    while (dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, name.c_str()) == 0) {
            *found = e->d_name;
            ok = true;
            break;
        }
    }
    ::closedir(d);
    return ok;
}

// The directory entry of `dir` that equals `name` without regard to ASCII case.
// A program names its folders the same way each time ("bmp\\" for "BMP/"),
// so the last answer is tried first, and kept only while it still exists.
bool FindFolded(const std::string& dir, const std::string& name, std::string* found) {
    thread_local std::string lastDir, lastName, lastFound;
    if (dir == lastDir && name == lastName && Exists(dir + "/" + lastFound)) {
        *found = lastFound;
        return true;
    }
    if (!ScanFolded(dir, name, found)) return false;
    lastDir = dir, lastName = name, lastFound = *found;
    return true;
}

void ToBackslashes(std::string* s) {
    for (char& c : *s)
        if (c == '/') c = '\\';
}

bool Store(const std::string& s, char* out, std::size_t outSize) {
    if (!out || outSize == 0) return false;
    if (s.size() >= outSize) {
        out[0] = 0;
        return false;
    }
    std::memcpy(out, s.c_str(), s.size() + 1);
    return true;
}

// Appends the components of `p` to path[0..len), one '/' between each; with
// `fold`, a component that is not there as written takes the case of the one
// that is. False when the result would not fit.
bool Walk(const char* p, char* path, std::size_t len, bool fold) {
    path[len] = 0;
    while (*p) {
        while (*p == '\\' || *p == '/') ++p;
        const char* start = p;
        while (*p && *p != '\\' && *p != '/') ++p;
        std::size_t n = static_cast<std::size_t>(p - start);
        if (n == 0) break;
        std::size_t dirLen = len;
        bool sep = len > 0 && path[len - 1] != '/';
        if (dirLen + sep + n + 1 > kMax) return false;
        if (sep) path[len++] = '/';
        std::memcpy(path + len, start, n);
        len += n;
        path[len] = 0;
        if (!fold) continue;
        std::string comp(start, n);
        if (comp != "." && comp != ".." && !Exists(path)) {
            std::string dir = dirLen ? std::string(path, dirLen) : std::string(".");
            std::string folded;
            // Same length: the case-folded name replaces the written one in place.
            if (FindFolded(dir, comp, &folded) && folded.size() == n) std::memcpy(path + len - n, folded.data(), n);
        }
    }
    if (len == 0) {
        path[0] = '.';
        path[1] = 0;
    }
    return true;
}

}  // namespace

bool ResolvePath(const char* name, char* out, std::size_t outSize) {
    if (!name || !out || outSize == 0) return false;
    char utf8[kMax];
    Cp932ToUtf8(name, utf8, sizeof utf8);
    char path[kMax];
    std::size_t root = 0;
    if (utf8[0] == '\\' || utf8[0] == '/') path[root++] = '/';
    // A name that is there as written resolves to itself: one look instead
    // of one for each folder on the way.
    if (!Walk(utf8, path, root, false)) return Store("", out, outSize), false;
    if (!Exists(path) && !Walk(utf8, path, root, true)) return Store("", out, outSize), false;
    return Store(path, out, outSize);
}

std::FILE* OpenFile(const char* name, const char* mode) {
    char path[kMax];
    if (!ResolvePath(name, path, sizeof path)) return nullptr;
    char m[8];
    std::size_t n = 0;
    for (const char* c = mode; c && *c && n < sizeof m - 1; ++c)
        if (*c != 't') m[n++] = *c;
    m[n] = 0;
    return std::fopen(path, m);
}

std::FILE* OpenNativeFile(const char* path, const char* mode) { return std::fopen(path, mode); }

bool FileExists(const char* name) {
    char path[kMax];
    return name && ResolvePath(name, path, sizeof path) && Exists(path);
}

namespace detail {
std::string g_moduleOverride;  // set by the headless backend for tests
}

bool ModuleFileName(char* out, std::size_t outSize) {
    std::string s;
    if (!detail::g_moduleOverride.empty()) {
        s = detail::g_moduleOverride;
    } else {
        // The program's own file does not change while it runs, and every
        // data file's name starts from it.
        static const std::string self = [] {
            char buf[kMax];
            ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
            if (n <= 0) return std::string();
            buf[n] = 0;
            char cp[kMax];
            Utf8ToCp932(buf, cp, sizeof cp);
            return std::string(cp);
        }();
        if (self.empty()) return Store("", out, outSize), false;
        s = self;
    }
    ToBackslashes(&s);
    return Store(s, out, outSize);
}

bool WindowsDirectory(char* out, std::size_t outSize) {
    std::string dir;
    if (const char* w = std::getenv("RAPITUM_WINDIR"); w && *w) {
        dir = w;
    } else if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) {
        dir = std::string(x) + "/rapitum";
    } else if (const char* h = std::getenv("HOME"); h && *h) {
        dir = std::string(h) + "/.config/rapitum";
    } else {
        dir = "/etc/rapitum";
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    char cp[kMax];
    Utf8ToCp932(dir.c_str(), cp, sizeof cp);
    std::string s = cp;
    ToBackslashes(&s);
    return Store(s, out, outSize);
}

}  // namespace plat
