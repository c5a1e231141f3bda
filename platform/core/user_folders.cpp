// The XDG folders a desktop program keeps its user's files in.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include "platform/codec.h"
#include "platform/core/user_dirs.h"
#include "platform/paths.h"

namespace plat {
namespace {

std::string g_programName;   // empty: the program file's name

std::string Home() {
    const char* h = std::getenv("HOME");
    return h && *h ? h : "/tmp";
}

// $VAR when it is an absolute path (the XDG rule), else HOME + fallback.
std::string Base(const char* var, const char* fallback) {
    const char* v = std::getenv(var);
    if (v && v[0] == '/') return v;
    return Home() + fallback;
}

// The pictures folder of user-dirs.dirs, else ~/Pictures.
std::string PicturesBase() {
    std::string file = Base("XDG_CONFIG_HOME", "/.config") + "/user-dirs.dirs";
    std::string dir = Home() + "/Pictures";
    std::FILE* f = std::fopen(file.c_str(), "r");
    if (!f) return dir;
    dir = detail::ReadPicturesDir(f, Home(), dir);
    std::fclose(f);
    return dir;
}

// mkdir -p; false when a part cannot be made.
bool MakeFolders(const std::string& path) {
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/') continue;
        std::string part = path.substr(0, i);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// One path component, so the user's folders stay below the base folders.
bool OneComponent(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Two programs on the framework keep their files apart.
std::string ProgramName() {
    if (!g_programName.empty()) return g_programName;
    char module[4096];
    if (ModuleFileName(module, sizeof module)) {
        char name[4096];
        Cp932ToUtf8(Cp932LastComponent(module), name, sizeof name);
        if (OneComponent(name)) return name;
    }
    return "rapitum";
}

}  // namespace

void SetProgramName(const char* name) { g_programName = name && OneComponent(name) ? name : ""; }

bool UserFolderPath(UserFolder which, char* out, std::size_t outSize) {
    if (!out || outSize == 0) return false;
    out[0] = 0;
    std::string dir;
    switch (which) {
    case UserFolder::Data: dir = Base("XDG_DATA_HOME", "/.local/share"); break;
    case UserFolder::State: dir = Base("XDG_STATE_HOME", "/.local/state"); break;
    case UserFolder::Config: dir = Base("XDG_CONFIG_HOME", "/.config"); break;
    case UserFolder::Pictures: dir = PicturesBase(); break;
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    dir += "/" + ProgramName();
    if (!MakeFolders(dir)) return false;
    char cp[4096];
    Utf8ToCp932(dir.c_str(), cp, sizeof cp);
    std::string s = cp;
    for (char& c : s)
        if (c == '/') c = '\\';
    s += '\\';
    if (s.size() >= outSize) return false;
    std::memcpy(out, s.c_str(), s.size() + 1);
    return true;
}

bool MakeFoldersFor(const char* name) {
    char path[4096];
    if (!name || !ResolvePath(name, path, sizeof path)) return false;
    std::string folder = path;
    std::size_t slash = folder.rfind('/');
    if (slash == std::string::npos || slash == 0) return true;
    return MakeFolders(folder.substr(0, slash));
}

bool FolderWritable(const char* folder) {
    char path[4096];
    if (!ResolvePath(folder && *folder ? folder : ".", path, sizeof path)) return false;
    // A real file, not access(): root passes every permission test, yet
    // cannot write a read-only file system or /proc.
    std::string probe = std::string(path) + "/.rapitum-XXXXXX";
    int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace plat
