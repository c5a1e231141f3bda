// The user's own folders where a Windows program keeps them: the roaming
// application data for data and settings, the local one for the log, the
// Pictures folder for captures; each with a folder of the program's own.
#include <cstring>
#include <string>
#include <cwchar>
#include "platform/codec.h"
#include "platform/paths.h"
#include "platform/win32/win32_system.h"
#include <shlobj.h>

namespace plat {
namespace {

std::string g_programName;   // empty: the program file's name

// One path component, so the user's folders stay below the known ones.
bool OneComponent(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

// Two programs on the framework keep their files apart: the program file's
// name without its ".exe".
std::string ProgramName() {
    if (!g_programName.empty()) return g_programName;
    char module[4096];
    if (ModuleFileName(module, sizeof module)) {
        char name[4096];
        Cp932ToUtf8(Cp932LastComponent(module), name, sizeof name);
        std::string n = name;
        if (n.size() > 4 && _stricmp(n.c_str() + n.size() - 4, ".exe") == 0) n.resize(n.size() - 4);
        if (OneComponent(n)) return n;
    }
    return "rapitum";
}

// The folder and its parents, made where missing.
bool MakeFolders(wchar_t* path) {
    for (wchar_t* p = path + 1; *p; ++p) {
        if (*p != L'\\' && *p != L'/') continue;
        const wchar_t keep = *p;
        *p = 0;
        if (p[-1] != L':') CreateDirectoryW(path, nullptr);
        *p = keep;
    }
    CreateDirectoryW(path, nullptr);
    const DWORD a = GetFileAttributesW(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

void SetProgramName(const char* name) { g_programName = name && OneComponent(name) ? name : ""; }

bool UserFolderPath(UserFolder which, char* out, std::size_t outSize) {
    if (!out || outSize == 0) return false;
    out[0] = 0;
    const KNOWNFOLDERID* id = &FOLDERID_RoamingAppData;
    switch (which) {
        case UserFolder::Data:
        case UserFolder::Config: id = &FOLDERID_RoamingAppData; break;
        case UserFolder::State: id = &FOLDERID_LocalAppData; break;
        case UserFolder::Pictures: id = &FOLDERID_Pictures; break;
    }
    PWSTR known = nullptr;
    if (SHGetKnownFolderPath(*id, KF_FLAG_CREATE, nullptr, &known) != S_OK || !known) {
        if (known) CoTaskMemFree(known);
        return false;
    }
    static wchar_t path[win32::kPathChars], program[MAX_PATH];
    if (!win32::Widen(ProgramName().c_str(), program, MAX_PATH)) std::wcscpy(program, L"rapitum");
    const bool fits = std::wcslen(known) + std::wcslen(program) + 2 < win32::kPathChars;
    if (fits) {
        std::wcscpy(path, known);
        std::wcscat(path, L"\\");
        std::wcscat(path, program);
    }
    CoTaskMemFree(known);
    if (!fits || !MakeFolders(path)) return false;
    std::wcscat(path, L"\\");
    const int n = WideCharToMultiByte(932, 0, path, -1, out, static_cast<int>(outSize), nullptr, nullptr);
    if (n <= 0) {
        out[0] = 0;
        return false;
    }
    return true;
}

bool MakeFoldersFor(const char* name) {
    char path[4096];
    if (!name || !ResolvePath(name, path, sizeof path)) return false;
    static wchar_t wide[win32::kPathChars];
    if (!win32::Widen(path, wide, win32::kPathChars)) return false;
    wchar_t* slash = nullptr;
    for (wchar_t* p = wide; *p; ++p)
        if (*p == L'\\' || *p == L'/') slash = p;
    if (!slash || slash == wide) return true;
    *slash = 0;
    return MakeFolders(wide);
}

bool FolderWritable(const char* folder) {
    char path[4096];
    if (!ResolvePath(folder && *folder ? folder : ".", path, sizeof path)) return false;
    // A real file: the folder's permissions are the system's to judge, and
    // a read-only medium says no only when written.
    static wchar_t wide[win32::kPathChars], probe[win32::kPathChars];
    if (!win32::Widen(path, wide, win32::kPathChars)) return false;
    if (GetTempFileNameW(wide, L"rap", 0, probe) == 0) return false;
    DeleteFileW(probe);
    return true;
}

}  // namespace plat
