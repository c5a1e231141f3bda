#include "sound/stream_header.h"

namespace elSound {

StreamCheck ReadStreamHeader(std::FILE* pack, const char* name, int loopOffset, std::uint8_t* format,
                             StreamHeader* out) {
    *out = StreamHeader{};
    PackEntry& entry = out->entry;
    if (!FindEntry(pack, name, &entry) || std::fread(format, 1, entry.formatSize, pack) != entry.formatSize)
        return StreamCheck::NoEntry;
    plat::WaveFormat& w = out->format;
    plat::ParseWaveFormat(format, entry.formatSize, &w);
    // The ring's halves are whole seconds of whole blocks only when the
    // format's byte rate is its block times its rate.
    if (!plat::PlayableWaveFormat(format, entry.formatSize) || w.avgBytesPerSec != w.blockAlign * w.samplesPerSec)
        return StreamCheck::NotStreamable;
    if (entry.dataSize / w.avgBytesPerSec < 5) return StreamCheck::TooShort;
    // A trailing part of a block is not sound; a loop offset outside the
    // entry starts the loop at its beginning, and one inside a block at
    // that block.
    out->dataSize = entry.dataSize - entry.dataSize % w.blockAlign;
    std::uint32_t loop = loopOffset >= 0 && static_cast<std::uint32_t>(loopOffset) < out->dataSize
                             ? static_cast<std::uint32_t>(loopOffset) : 0;
    out->loop = loop - loop % w.blockAlign;
    out->ringSize = 4 * w.avgBytesPerSec;
    out->dataStart = static_cast<std::uint32_t>(std::ftell(pack));
    return StreamCheck::Streamable;
}

}  // namespace elSound
