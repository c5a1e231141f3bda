// Files by their Windows-style names.
//
// Names use '\' (or '/') as separator and match each component without
// regard to ASCII case, so "BMP\waku.BMP" finds bmp/Waku.bmp. A name that
// starts with a separator is absolute. Names are CP932 and are converted to
// the file system's UTF-8 here.
#pragma once
#include <cstddef>
#include <cstdio>

namespace plat {

// Writes the native path into out (always terminated). A component that
// does not exist is kept as written, so new files can be created.
bool ResolvePath(const char* name, char* out, std::size_t outSize);
// fopen on the resolved name; a "t" in the mode is accepted and ignored.
std::FILE* OpenFile(const char* name, const char* mode);

// The running program's file, in the framework's form: '\' separators, CP932.
// For /opt/rapitum/rapitum that is \opt\rapitum\rapitum.
bool ModuleFileName(char* out, std::size_t outSize);

// The stand-in for the Windows folder: $RAPITUM_WINDIR, else
// $XDG_CONFIG_HOME/rapitum, else $HOME/.config/rapitum; '\' separators, no
// trailing separator.
bool WindowsDirectory(char* out, std::size_t outSize);

}  // namespace plat
