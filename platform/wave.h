// RIFF WAVE files, in place of the multimedia file functions: the format
// block and the sample bytes of a file, and the format a sound buffer takes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace plat {

constexpr std::uint16_t WAVE_FORMAT_PCM = 1;
constexpr std::uint16_t WAVE_FORMAT_EXTENSIBLE = 0xFFFE;
// The format block as files keep it: 18 bytes, then extraSize bytes.
constexpr std::size_t WaveFormatSize = 18;

struct WaveFormat {
    std::uint16_t formatTag;
    std::uint16_t channels;
    std::uint32_t samplesPerSec;
    std::uint32_t avgBytesPerSec;
    std::uint16_t blockAlign;
    std::uint16_t bitsPerSample;
    std::uint16_t extraSize;
};

// Decodes the first 18 bytes of a format block (little-endian); false when
// the block is shorter.
bool ParseWaveFormat(const void* block, std::size_t size, WaveFormat* out);
// Encodes 18 bytes.
void StoreWaveFormat(const WaveFormat& format, std::uint8_t out[WaveFormatSize]);
// Whether sound buffers can play it: PCM (or extensible PCM), 1 or 2
// channels, 8 or 16 bits, block alignment channels x bytes per sample, 100
// to 100000 Hz. The whole block is needed for the extensible case.
bool PlayableWaveFormat(const void* block, std::size_t size);
// Why sound buffers cannot play it ("24-bit samples are not supported"), or
// null when they can. The text lasts until the next call.
const char* WaveFormatProblem(const void* block, std::size_t size);

// A file's format block (18 + extra size bytes; a PCM block's extra size is
// 0 whatever the file says) and its "data" chunk, in blocks of malloc.
struct WaveData {
    std::uint8_t* format;
    std::uint32_t formatSize;
    std::uint8_t* data;
    std::uint32_t dataSize;
};

// Reads a RIFF WAVE file from its start: chunks in any order, odd sizes
// padded, chunks other than "fmt " and "data" skipped. A chunk that claims
// more bytes than the file holds, a missing "fmt " or "data" chunk or a
// "fmt " shorter than 16 bytes fail: false, nothing kept, *out empty.
// A "data" chunk larger than maxDataBytes fails before anything is read.
// Called by elSound::ReadWave and the simple player.
bool ReadWave(std::FILE* file, WaveData* out, std::uint32_t maxDataBytes = 0xFFFFFFFFu);
// Why the last ReadWave failed, in a few words (for the file report).
const char* WaveError();
// Frees both blocks and empties the record.
void FreeWave(WaveData* wave);

// Writes a canonical PCM file (44-byte header) at a native path. Called by
// the headless capture and by tests.
bool WriteWaveFile(const char* nativePath, const WaveFormat& format, const void* data,
                   std::uint32_t bytes);

}  // namespace plat
