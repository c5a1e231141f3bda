// The file search (the folder resolved once, its entries matched and
// sorted, so a search gives the same order on every file system) and reads
// at an offset through the descriptor calls, which allocate nothing.
#include "platform/files.h"
#include <algorithm>
#include <cctype>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include "platform/codec.h"
#include "platform/paths.h"

namespace plat {
namespace {

bool Matches(const char* pattern, const char* name) {
    if (*pattern == 0) return *name == 0;
    if (*pattern == '*') return Matches(pattern + 1, name) || (*name && Matches(pattern, name + 1));
    if (*name == 0) return false;
    if (*pattern != '?' && std::tolower(static_cast<unsigned char>(*pattern)) !=
                               std::tolower(static_cast<unsigned char>(*name)))
        return false;
    return Matches(pattern + 1, name + 1);
}

}  // namespace

int FindFiles(const char* patternPath, FileFoundFn fn, void* context) {
    if (!patternPath || !fn) return 0;
    const char* cut = nullptr;
    for (const char* p = patternPath; *p; ++p) {
        if (*p == '\\' || *p == '/') cut = p;
    }
    std::string folder = cut ? std::string(patternPath, static_cast<std::size_t>(cut - patternPath + 1)) : "";
    char pattern[1024];
    Cp932ToUtf8(cut ? cut + 1 : patternPath, pattern, sizeof pattern);
    char native[4096];
    if (!ResolvePath(folder.empty() ? "." : folder.c_str(), native, sizeof native)) return 0;
    DIR* d = ::opendir(native[0] ? native : ".");
    if (!d) return 0;
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d)) {
        if (!Matches(pattern, e->d_name)) continue;
        std::string full = std::string(native) + "/" + e->d_name;
        struct stat st;
        if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(e->d_name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    int count = 0;
    for (const std::string& n : names) {
        char name[1024];
        Utf8ToCp932(n.c_str(), name, sizeof name);
        ++count;
        if (!fn(name, context)) break;
    }
    return count;
}

long ReadFileAt(const char* nativePath, std::uint64_t offset, void* out, std::size_t bytes) {
    int fd = ::open(nativePath, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    std::size_t done = 0;
    while (done < bytes) {
        ssize_t n = ::pread(fd, static_cast<char*>(out) + done, bytes - done, static_cast<off_t>(offset + done));
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return static_cast<long>(done);
}

}  // namespace plat
