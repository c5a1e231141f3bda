// Any bytes into the WAV reader, and what it accepts into a sound buffer:
// it must refuse or read a sound, never read outside the input, fail a
// sanitizer or reserve more than the input holds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include "platform/wave.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!f) return 0;
    plat::WaveData wave{};
    if (plat::ReadWave(f, &wave)) {
        if (wave.dataSize > size || wave.formatSize > size + 18) __builtin_trap();
        plat::WaveFormat format{};
        plat::ParseWaveFormat(wave.format, wave.formatSize, &format);
        volatile bool playable = plat::PlayableWaveFormat(wave.format, wave.formatSize);
        (void)playable;
        volatile std::uint8_t sink = wave.dataSize ? wave.data[wave.dataSize - 1] : 0;
        (void)sink;
        plat::FreeWave(&wave);
    }
    std::fclose(f);
    return 0;
}
