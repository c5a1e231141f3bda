// The program folder, base of every relative file name the framework opens,
// and its redirection to an alternate root for the value files.
#pragma once

namespace elSystem {

extern char AltRoot[256];

// The program's folder with a trailing separator; with useAltRoot 1 and an
// alternate root set, AltRoot + '\' + the folder's own name. One shared
// buffer, overwritten by each call.
const char* ProgramPath(int useAltRoot);
// AltRoot from the first line of `fileName` in the Windows folder.
void LoadAltRoot(const char* fileName);

}  // namespace elSystem
