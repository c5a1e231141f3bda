// The program folder, base of every relative file name the framework opens,
// and its redirection to an alternate root for the value files.
#pragma once
#include <cstddef>
#include <cstdio>

namespace elSystem {

extern char AltRoot[256];

// The program's folder with a trailing separator; with useAltRoot 1 and an
// alternate root set, AltRoot + '\' + the folder's own name. One shared
// buffer, overwritten by each call.
const char* ProgramPath(int useAltRoot);
// AltRoot from the first line of `fileName` in the Windows folder.
void LoadAltRoot(const char* fileName);

// A framework path (ProgramPath + name) opened as the loaders open theirs:
// either separator, any letter case. Called by the game's stage files.
std::FILE* OpenFile(const char* path, const char* mode);

// Where a file of the program folder (ProgramPath(useAltRoot) + name) is
// written: there when the user may write that folder, else under the user's
// data folder (an installed program's folder belongs to the system). Called by
// the value files and the screen capture. False, with out empty, when the
// path does not fit.
bool WritePath(const char* name, int useAltRoot, char* out, std::size_t outSize);
// Where the same file is read: the user's copy when the folder is redirected
// and the copy exists, else the program folder's.
bool ReadPath(const char* name, int useAltRoot, char* out, std::size_t outSize);

// folder + "\" + file (the file alone for an empty folder), upper-cased,
// cut to fit: a file a pack converter found, as it is named in the pack.
void PackFileName(char* out, std::size_t size, const char* folder, const char* file);

}  // namespace elSystem
