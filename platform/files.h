// Folder searches and reads at an offset. The search stands in for the
// first/next file search: the folder is a Windows-style name (resolved as
// OpenFile resolves names), the pattern its last component with * and ?,
// matched without regard to ASCII case.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat {

// Calls fn with each matching file's name (CP932), in name order, until it
// answers false; folders are not reported. Returns the number reported.
// Called by elSound::Convert.
using FileFoundFn = bool (*)(const char* nameCp932, void* context);
int FindFiles(const char* patternPath, FileFoundFn fn, void* context);

// Opens a native path (as ResolvePath gives it), reads up to `bytes` at
// `offset` and closes it again, allocating nothing. The bytes read, or -1
// when the file cannot be opened. Called by elSound::Streaming every fill.
long ReadFileAt(const char* nativePath, std::uint64_t offset, void* out, std::size_t bytes);

}  // namespace plat
