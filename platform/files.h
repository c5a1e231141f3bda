// Reads at an offset that allocate nothing: a stream's fill opens its pack,
// reads and closes it again every time, from the audio's frame loop.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat {

// Opens a native path (as ResolvePath gives it), reads up to `bytes` at
// `offset` and closes it again. The bytes read, or -1 when the file cannot
// be opened. Called by elSound::Streaming every fill.
long ReadFileAt(const char* nativePath, std::uint64_t offset, void* out, std::size_t bytes);

}  // namespace plat
