// A streamed entry's header: the record, its format and the ring it plays
// through, read and checked before a stream makes anything.
#pragma once
#include <cstdint>
#include <cstdio>
#include "platform/wave.h"
#include "sound/pack_file.h"

namespace elSound {

constexpr std::size_t StreamFormatSize = plat::WaveFormatSize + 65535;   // the largest format block

struct StreamHeader {
    PackEntry entry;
    plat::WaveFormat format;
    std::uint32_t dataSize;    // whole blocks of the entry's samples
    std::uint32_t loop;        // the loop offset, at a whole block inside them
    std::uint32_t dataStart;   // the pack's position of the first sample
    std::uint32_t ringSize;    // four seconds
};

enum class StreamCheck { NoEntry, NotStreamable, TooShort, Streamable };

// Finds the entry in the pack and reads its format block into `format`
// (StreamFormatSize bytes). TooShort: under five seconds, loaded whole
// instead. Called by LoadStream and the stream header's fuzz target.
StreamCheck ReadStreamHeader(std::FILE* pack, const char* name, int loopOffset, std::uint8_t* format,
                             StreamHeader* out);

}  // namespace elSound
