// Any bytes as a sound pack: the entry search for a few names and the read
// of what it finds must stop cleanly at any record, never read outside the
// input or reserve more than it holds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include "sound/pack_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first record's own name, whatever it is, and two fixed ones.
    char first[elSound::MaxEntryName + 1] = {};
    for (std::size_t i = 4; i < size && i - 4 < elSound::MaxEntryName && data[i]; ++i) first[i - 4] = static_cast<char>(data[i]);
    const char* names[] = {first, "A.WAV", "tune.wav"};
    for (const char* name : names) {
        std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
        if (!f) return 0;
        elSound::PackEntry entry{};
        if (elSound::FindEntry(f, name, &entry)) {
            if (static_cast<std::size_t>(entry.formatSize) + entry.dataSize > size) __builtin_trap();
            std::uint8_t* format = nullptr;
            std::uint8_t* samples = nullptr;
            if (elSound::ReadEntry(f, entry, &format, &samples)) {
                volatile std::uint8_t sink = format[entry.formatSize - 1];
                (void)sink;
            }
            std::free(format);
            std::free(samples);
        }
        std::fclose(f);
    }
    return 0;
}
