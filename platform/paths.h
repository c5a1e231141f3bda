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

// fopen of a native path as the command line or ResolvePath gives it (UTF-8),
// taken as it is: the runner's own files (key scripts, traces, settings).
std::FILE* OpenNativeFile(const char* path, const char* mode);

// Whether the name resolves to an existing file or folder. Called by the
// framework's write redirection and the stage files' lookup.
bool FileExists(const char* name);

// Files of a folder whose names match the last component of `pattern`,
// where '*' stands for any run of characters and '?' for one, ASCII case
// ignored ("BMP\*.BMP" finds bmp/a.bmp). Only plain files, in byte order of
// their upper-cased names, so every run sees the same order. Each call
// writes one bare name (CP932; names that do not fit are passed over).
// Called by the pack converters.
struct FileSearch;   // opaque
// Null when nothing matches (the folder may not exist).
FileSearch* FindFirstFile(const char* pattern, char* name, std::size_t nameSize);
// False when no name is left.
bool FindNextFile(FileSearch* search, char* name, std::size_t nameSize);
void FindClose(FileSearch* search);
// False when there is no such file or it cannot be removed. Called by the
// pack converters before they write a pack anew.
bool DeleteFile(const char* name);

// The running program's file, in the framework's form: '\' separators, CP932.
// For /opt/rapitum/rapitum that is \opt\rapitum\rapitum.
bool ModuleFileName(char* out, std::size_t outSize);

// The stand-in for the Windows folder: $RAPITUM_WINDIR, else
// $XDG_CONFIG_HOME/rapitum, else $HOME/.config/rapitum; '\' separators, no
// trailing separator.
bool WindowsDirectory(char* out, std::size_t outSize);

// The user's own folders below the XDG base folders, each with a folder named
// after the program: Data ($XDG_DATA_HOME, ~/.local/share) takes the files the
// program folder cannot, State ($XDG_STATE_HOME, ~/.local/state) the debug
// log, Config ($XDG_CONFIG_HOME, ~/.config) the settings, Pictures (the XDG
// pictures folder of user-dirs.dirs, ~/Pictures) the screenshots.
enum class UserFolder { Data, State, Config, Pictures };
// The name of the program's folders among the user's (UTF-8, one path
// component); null or a name that is not one component goes back to the
// default, the program file's name. Called by the runner at start.
void SetProgramName(const char* name);
// The folder, made when missing, in the framework's form ('\' separators,
// CP932) with a trailing separator. Called by the write redirection, the log,
// the settings and the screenshot key.
bool UserFolderPath(UserFolder which, char* out, std::size_t outSize);
// Makes the folders a file's name lies in, when missing (mkdir -p of its
// folder); false when one cannot be made. Called by the write redirection,
// whose names may lie in folders of their own ("demo\\converted.pak").
bool MakeFoldersFor(const char* name);
// Whether a file can be created in the folder (a Windows-style name; empty
// means the current one). Called by the write redirection and the log.
bool FolderWritable(const char* folder);

}  // namespace plat
