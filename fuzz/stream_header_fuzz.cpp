// Any bytes as a sound pack, along the road elSound::LoadStream reads it:
// the entry, its format block and the ring's geometry, which must describe
// only the entry's own samples.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include "sound/stream_header.h"

namespace {

std::uint8_t g_format[elSound::StreamFormatSize];

void Check(std::FILE* f, const char* name, int loop, std::size_t size) {
    elSound::StreamHeader h;
    if (elSound::ReadStreamHeader(f, name, loop, g_format, &h) != elSound::StreamCheck::Streamable) return;
    const std::uint32_t block = h.format.blockAlign;
    const bool inside = h.dataSize <= h.entry.dataSize && h.dataStart + static_cast<std::size_t>(h.dataSize) <= size &&
                        h.loop < h.dataSize && h.dataSize % block == 0 && h.loop % block == 0 &&
                        h.ringSize == 4 * h.format.avgBytesPerSec && h.ringSize >= 400;
    if (!inside) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    // The first record's own name, whatever it is, and a fixed one; the loop
    // offset from the input's first bytes.
    char first[elSound::MaxEntryName + 1] = {};
    for (std::size_t i = 4; i < size && i - 4 < elSound::MaxEntryName && data[i]; ++i) first[i - 4] = static_cast<char>(data[i]);
    const int loop = static_cast<int>(static_cast<std::uint32_t>(data[0]) << 16 | data[1] << 8 | data[2]) - 4096;
    for (const char* name : {static_cast<const char*>(first), "A.WAV"}) {
        std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
        if (!f) return 0;
        Check(f, name, loop, size);
        std::fclose(f);
    }
    return 0;
}
