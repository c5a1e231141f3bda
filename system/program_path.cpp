// The program folder, its alternate root and the writable redirection.
#include "system/program_path.h"
#include <cstdio>
#include <cstring>
#include "platform/codec.h"
#include "platform/paths.h"
#include "system/bounded_text.h"

namespace elSystem {

// Works out the executable's folder afresh on each ProgramPath call and builds file paths on it.
// WritePath and ReadPath share one test for redirection to the user's folder, so a file written
// there is found again. AltRoot, filled by LoadAltRoot, matters only to calls that pass
// useAltRoot, and while it is empty they get the ordinary folder.
char AltRoot[256] = {};

namespace {
char g_programPath[256];
char g_folderName[128];
// The last ProgramPath gave an installed program's data folder.
bool g_installed;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }
}  // namespace

const char* ProgramPath(int useAltRoot) {
    char module[256];
    // A path longer than the buffer cannot be cut into a usable folder name.
    if (!plat::ModuleFileName(module, sizeof module)) module[0] = 0;
    std::strcpy(g_programPath, module);
    *const_cast<char*>(plat::Cp932LastComponent(g_programPath)) = 0;
    std::size_t len = std::strlen(g_programPath);
    g_installed = false;
    // An installed program lives in <prefix>\bin with its data in
    // <prefix>\share\rapitum, or in <prefix>\games with its data in
    // <prefix>\share\games\rapitum: that folder is the program's.
    struct Installed { const char* folder; const char* data; };
    static const Installed kInstalled[] = {{"bin", "share\\rapitum\\"}, {"games", "share\\games\\rapitum\\"}};
    for (const Installed& in : kInstalled) {
        std::size_t n = std::strlen(in.folder);
        if (len < n + 2 || !IsSeparator(g_programPath[len - n - 2]) ||
            std::strncmp(g_programPath + len - n - 1, in.folder, n) != 0)
            continue;
        char data[256];
        std::memcpy(data, g_programPath, len - n - 1);
        data[len - n - 1] = 0;
        AppendCut(data, sizeof data, in.data);
        if (std::strlen(data) < sizeof data - 1 && plat::FileExists(data)) {
            CopyCut(g_programPath, sizeof g_programPath, data);
            len = std::strlen(g_programPath);
            g_installed = true;
        }
        break;
    }
    if (!useAltRoot || AltRoot[0] == 0) return g_programPath;
    g_installed = false;

    g_folderName[0] = 0;
    if (len >= 2) {
        // The folder's own name: the last component once the trailing separator is off.
        char folder[sizeof g_programPath];
        CopyCut(folder, sizeof folder, g_programPath);
        folder[len - 1] = 0;
        const char* name = plat::Cp932LastComponent(folder);
        if (name != folder) {
            CopyCut(g_folderName, sizeof g_folderName, name);
            AppendCut(g_folderName, sizeof g_folderName, g_programPath + len - 1);
        }
    }
    CopyCut(g_programPath, sizeof g_programPath, AltRoot);
    AppendCut(g_programPath, sizeof g_programPath, "\\");
    AppendCut(g_programPath, sizeof g_programPath, g_folderName);
    return g_programPath;
}

void LoadAltRoot(const char* fileName) {
    char path[256];
    if (!plat::WindowsDirectory(path, sizeof path)) path[0] = 0;
    std::size_t len = std::strlen(path);
    if (!(len == 3 && path[1] == ':' && IsSeparator(path[2]))) AppendCut(path, sizeof path, "\\");
    AppendCut(path, sizeof path, fileName);
    std::FILE* f = plat::OpenFile(path, "rt");
    if (!f) {
        AltRoot[0] = 0;
        return;
    }
    char line[256];
    if (!std::fgets(line, sizeof line, f)) line[0] = 0;
    std::fclose(f);
    len = std::strlen(line);
    // The order matters, as each ending removed uncovers the next. The final backslash goes
    // because ProgramPath adds its own.
    if (len > 0 && line[len - 1] == '\n') line[--len] = 0;
    if (len > 0 && line[len - 1] == '\r') line[--len] = 0;   // a CR LF file read on Linux
    if (len > 0 && line[len - 1] == '\\') line[--len] = 0;
    CopyCut(AltRoot, sizeof AltRoot, line);
}

namespace {

bool Compose(char* out, std::size_t outSize, const char* folder, const char* name) {
    if (!out || outSize == 0) return false;
    std::size_t n = std::strlen(folder), m = std::strlen(name);
    // The 1 is the terminator: 200 and 55 characters just fit in 256 bytes, and one more is
    // refused whole, since a cut path would name another file.
    if (n + m + 1 > outSize) {
        out[0] = 0;
        return false;
    }
    std::memcpy(out, folder, n);
    std::memcpy(out + n, name, m + 1);
    return true;
}

// The program folder of the last ProgramPath, and whether the user's data
// folder takes its writes: an installed program's folder is the system's
// even when it can be written (root), and one the user cannot write is none
// of the user's.
bool Redirected(const char* folder, char* userFolder, std::size_t size) {
    return (g_installed || !plat::FolderWritable(folder)) &&
           plat::UserFolderPath(plat::UserFolder::Data, userFolder, size);
}

}  // namespace

std::FILE* OpenFile(const char* path, const char* mode) { return plat::OpenFile(path, mode); }

bool WritePath(const char* name, int useAltRoot, char* out, std::size_t outSize) {
    char folder[256];
    CopyCut(folder, sizeof folder, ProgramPath(useAltRoot));
    char user[256];
    if (Redirected(folder, user, sizeof user)) {
        if (!Compose(out, outSize, user, name ? name : "")) return false;
        // The user's folder starts empty: a name in a folder of the program's
        // ("demo\\converted.pak") needs that folder made there too.
        plat::MakeFoldersFor(out);
        return true;
    }
    return Compose(out, outSize, folder, name ? name : "");
}

bool ReadPath(const char* name, int useAltRoot, char* out, std::size_t outSize) {
    char folder[256];
    CopyCut(folder, sizeof folder, ProgramPath(useAltRoot));
    char user[256];
    // A user path that is too long or has no file behind it falls through, and Compose then
    // overwrites out with the program folder's path.
    if (Redirected(folder, user, sizeof user) && Compose(out, outSize, user, name ? name : "")) {
        if (plat::FileExists(out)) return true;
    }
    return Compose(out, outSize, folder, name ? name : "");
}

void PackFileName(char* out, std::size_t size, const char* folder, const char* file) {
    if (size == 0) return;
    // AppendCut needs terminated text to add to when the folder is empty.
    out[0] = 0;
    if (folder[0]) {
        CopyCut(out, size, folder);
        AppendCut(out, size, "\\");
    }
    AppendCut(out, size, file);
    plat::UpperCaseCp932(out);
}

}  // namespace elSystem
