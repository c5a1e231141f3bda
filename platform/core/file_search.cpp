// Searching a folder by a wildcard pattern, and removing files, by
// Windows-style names.
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>
#include "platform/codec.h"
#include "platform/paths.h"

namespace plat {

// Finds the regular files of one folder whose names match a wildcard, and deletes files by name.
// FindFirstFile reads the whole folder at once, turns the names into CP932, keeps the matches in
// sorted order and hands out the first. FindNextFile walks that stored list, so files made or
// removed later do not change a running search. The caller owns the search and ends it with
// FindClose; a null result leaves nothing to close.
struct FileSearch {
    std::vector<std::string> names;   // CP932, in search order
    std::size_t next = 0;
};

namespace {

constexpr std::size_t kMax = 4096;

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCopy(const std::string& s) {
    std::string u = s;
    for (char& c : u) c = Upper(c);
    return u;
}

// '*' any run, '?' one byte, letters without regard to ASCII case.
bool Matches(const char* pattern, const char* name) {
    // On a mismatch the latest '*' takes one more byte and matching restarts behind it: for "A*C"
    // and "abac", C fails on b and a, then meets the last c.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern && (*pattern == '?' || Upper(*pattern) == Upper(*name))) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == 0;
}

bool Hand(FileSearch* search, char* name, std::size_t nameSize) {
    while (search->next < search->names.size()) {
        const std::string& n = search->names[search->next++];
        // A name that does not fit with its terminator is skipped, not cut: 12 bytes need a
        // nameSize of 13.
        if (n.size() < nameSize) {
            std::memcpy(name, n.c_str(), n.size() + 1);
            return true;
        }
    }
    return false;
}

}  // namespace

FileSearch* FindFirstFile(const char* pattern, char* name, std::size_t nameSize) {
    if (!pattern || !name || nameSize == 0) return nullptr;
    const char* last = pattern + std::strlen(pattern);
    while (last > pattern && last[-1] != '\\' && last[-1] != '/') --last;
    std::string folder(pattern, static_cast<std::size_t>(last - pattern));
    char dir[kMax];
    if (!ResolvePath(folder.empty() ? "." : folder.c_str(), dir, sizeof dir)) return nullptr;
#ifdef _WIN32
    // The folder's names as the system keeps them, UTF-16, through the
    // library's wide calls: the narrow ones would pass them through the
    // ANSI code page.
    std::error_code ec;
    const std::string utf8Dir = dir;
    std::filesystem::directory_iterator it(std::filesystem::path(std::u8string(utf8Dir.begin(), utf8Dir.end())), ec);
    if (ec) return nullptr;
    auto* search = new FileSearch;
    for (const auto& e : it) {
        const std::u8string u8 = e.path().filename().u8string();
        const std::string utf8(u8.begin(), u8.end());
        char cp[kMax];
        Utf8ToCp932(utf8.c_str(), cp, sizeof cp);
        if (!Matches(last, cp) || !e.is_regular_file(ec)) continue;
        search->names.push_back(cp);
    }
#else
    DIR* d = ::opendir(dir);
    if (!d) return nullptr;
    auto* search = new FileSearch;
    while (dirent* e = ::readdir(d)) {
        char cp[kMax];
        Utf8ToCp932(e->d_name, cp, sizeof cp);
        if (!Matches(last, cp)) continue;
        // Uses the name as the system gave it, since the CP932 copy may not name the file.
        std::string full = std::string(dir) + "/" + e->d_name;
        struct stat st;
        if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        search->names.push_back(cp);
    }
    ::closedir(d);
#endif
    // Folder order is not fixed, so sort without ASCII case; the byte comparison settles "A.txt"
    // before "a.txt".
    std::sort(search->names.begin(), search->names.end(), [](const std::string& a, const std::string& b) {
        const std::string ua = UpperCopy(a), ub = UpperCopy(b);
        return ua != ub ? ua < ub : a < b;
    });
    // Also reached when matches exist but none fits the buffer.
    if (!Hand(search, name, nameSize)) {
        delete search;
        return nullptr;
    }
    return search;
}

bool FindNextFile(FileSearch* search, char* name, std::size_t nameSize) {
    return search && name && nameSize > 0 && Hand(search, name, nameSize);
}

void FindClose(FileSearch* search) { delete search; }

bool DeleteFile(const char* name) {
    char path[kMax];
    if (!ResolvePath(name, path, sizeof path)) return false;
#ifdef _WIN32
    std::error_code ec;
    const std::string utf8 = path;
    const std::filesystem::path file(std::u8string(utf8.begin(), utf8.end()));
    // The remove call would take an empty folder too, so folders are ruled out first.
    return !std::filesystem::is_directory(file, ec) && std::filesystem::remove(file, ec);
#else
    return std::remove(path) == 0;
#endif
}

}  // namespace plat
