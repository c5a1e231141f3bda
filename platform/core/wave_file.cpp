// RIFF WAVE reading and writing. Every size a chunk claims is checked
// against the bytes the file holds before anything is allocated for it.
#include <sys/stat.h>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include "platform/wave.h"
#include "platform/whole_file.h"

namespace plat {
namespace {

// Bytes are joined low one first, whatever the host's byte order or the pointer's alignment: 0x22
// 0x56 gives 0x5622, which is 22050.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
    // Each byte is widened before its shift, as a top byte of 0x80 or more shifted by 24 would not
    // fit a signed int.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void Put16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
    Put16(p, v);
    Put16(p + 2, v >> 16);
}

// The tail of the PCM subformat identifier of an extensible block.
constexpr std::uint8_t kPcmGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                           0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Why the last ReadWave failed. It is a borrowed pointer, so it may only point at a literal or a
// static buffer; a later success leaves it as it was.
const char* g_error = "";

bool Fail(const char* why) {
    g_error = why;
    return false;
}

bool ReadAt(std::FILE* f, long offset, void* out, std::size_t n) {
    return std::fseek(f, offset, SEEK_SET) == 0 && std::fread(out, 1, n, f) == n;
}

// A read the system refused (a folder, a device error), with its reason.
bool Unreadable(std::FILE* f) {
    // Static because g_error still points here after the return; the next unreadable file
    // overwrites it.
    static char why[80];
    std::snprintf(why, sizeof why, "cannot be read: %s", std::strerror(errno));
    return std::ferror(f) ? Fail(why) : Fail("cannot be read");
}

}  // namespace

bool ParseWaveFormat(const void* block, std::size_t size, WaveFormat* out) {
    // 18 bytes are needed, the extra size field included; on false `out` is left untouched.
    if (!block || size < WaveFormatSize) return false;
    const std::uint8_t* p = static_cast<const std::uint8_t*>(block);
    *out = WaveFormat{U16(p), U16(p + 2), U32(p + 4), U32(p + 8), U16(p + 12), U16(p + 14), U16(p + 16)};
    return true;
}

void StoreWaveFormat(const WaveFormat& f, std::uint8_t out[WaveFormatSize]) {
    Put16(out, f.formatTag);
    Put16(out + 2, f.channels);
    Put32(out + 4, f.samplesPerSec);
    Put32(out + 8, f.avgBytesPerSec);
    Put16(out + 12, f.blockAlign);
    Put16(out + 14, f.bitsPerSample);
    Put16(out + 16, f.extraSize);
}

// Null means playable. Otherwise the reason, which may sit in the static buffer and lasts only
// until a later call writes there.
const char* WaveFormatProblem(const void* block, std::size_t size) {
    static char why[96];
    WaveFormat f;
    if (!ParseWaveFormat(block, size, &f)) return "a format block shorter than 18 bytes";
    const std::uint8_t* p = static_cast<const std::uint8_t*>(block);
    std::uint16_t tag = f.formatTag;
    // An extensible block hides the real tag in the first two bytes of its subformat, at 18 + 2 +
    // 4 = 24. The other 14, from 26, must match the PCM tail before that tag is believed; it then
    // passes through the same switch as a plain one.
    if (tag == WAVE_FORMAT_EXTENSIBLE) {
        // valid bits (2), channel mask (4), subformat (16)
        if (f.extraSize < 22 || size < WaveFormatSize + 22) return "an extensible format block shorter than 40 bytes";
        if (std::memcmp(p + 26, kPcmGuidTail, sizeof kPcmGuidTail) != 0) return "an extensible format of unknown kind";
        tag = U16(p + 24);
    }
    switch (tag) {
    case WAVE_FORMAT_PCM: break;
    case 2: case 0x11: return "ADPCM-compressed samples are not supported";
    case 3: return "floating-point samples are not supported";
    case 6: return "A-law samples are not supported";
    case 7: return "mu-law samples are not supported";
    default:
        std::snprintf(why, sizeof why, "format tag 0x%04X is not supported (only PCM is)", tag);
        return why;
    }
    // The order matters: once the bits are known to be 8 or 16 their division by 8 is exact, so
    // 16-bit stereo must have a block of 2 * 2 = 4 bytes.
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16) {
        std::snprintf(why, sizeof why, "%u-bit samples are not supported (8 and 16 are)", f.bitsPerSample);
    } else if (f.channels != 1 && f.channels != 2) {
        std::snprintf(why, sizeof why, "%u channels are not supported (1 and 2 are)", f.channels);
    } else if (f.blockAlign != f.channels * (f.bitsPerSample / 8)) {
        std::snprintf(why, sizeof why, "a block of %u bytes does not fit %u channels of %u bits", f.blockAlign,
                      f.channels, f.bitsPerSample);
    } else if (f.samplesPerSec < 100 || f.samplesPerSec > 100000) {
        std::snprintf(why, sizeof why, "a rate of %u Hz is outside 100 to 100000 Hz", f.samplesPerSec);
    } else {
        return nullptr;
    }
    return why;
}

bool PlayableWaveFormat(const void* block, std::size_t size) { return WaveFormatProblem(block, size) == nullptr; }

// Walks the chunks noting only where the format and samples lie, checks both sizes, then allocates
// and reads. `out` is emptied first and filled only on success, when the caller owns it and gives
// it to FreeWave. `f` stays open, its position moved.
bool ReadWave(std::FILE* f, WaveData* out, std::uint32_t maxDataBytes) {
    *out = WaveData{};
    // A folder opens, and would read as a file too short.
    struct stat st;
    if (f && ::fstat(::fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) return Fail("is a folder");
    if (!f || std::fseek(f, 0, SEEK_END) != 0) return Fail("cannot be read");
    long fileSize = std::ftell(f);
    std::uint8_t head[12];
    // An ftell that failed gives -1 and ends here too.
    if (fileSize < 12) return Fail("too short for a RIFF header");
    if (!ReadAt(f, 0, head, sizeof head)) return Unreadable(f);
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
        return Fail("not a RIFF WAVE file");
    // A RIFF size beyond the file is taken as the file's end; the chunks
    // inside are checked one by one.
    long end = 8 + static_cast<long>(U32(head + 4));
    if (end > fileSize) end = fileSize;

    long fmtAt = -1, dataAt = -1;
    std::uint32_t fmtSize = 0, dataSize = 0;
    // Stops once both chunks are found, so whatever follows them is not looked at.
    for (long at = 12; at + 8 <= end && (fmtAt < 0 || dataAt < 0);) {
        std::uint8_t chunk[8];
        if (!ReadAt(f, at, chunk, sizeof chunk)) return Unreadable(f);
        std::uint32_t size = U32(chunk + 4);
        // Compared in 64 bits, as a claimed size can exceed a 32-bit long. The loop's condition
        // keeps the right side from going negative.
        if (static_cast<long long>(size) > end - (at + 8))
            return Fail("a chunk runs past the end of the file (truncated?)");
        // The first chunk of each kind counts; a repeated one is stepped over.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && fmtAt < 0) {
            fmtAt = at + 8;
            fmtSize = size;
        } else if (std::memcmp(chunk, "data", 4) == 0 && dataAt < 0) {
            dataAt = at + 8;
            dataSize = size;
        }
        // Chunks start at even offsets: one of 5 bytes moves on by 8 + 5 + 1 = 14. The check above
        // leaves the pad byte out, so a last chunk without it still passes.
        at += 8 + static_cast<long>(size) + static_cast<long>(size & 1u);
    }
    if (fmtAt < 0) return Fail("no \"fmt \" chunk");
    if (dataAt < 0) return Fail("no \"data\" chunk");
    if (fmtSize < 16) return Fail("a \"fmt \" chunk shorter than 16 bytes");
    if (dataSize > maxDataBytes) {
        static char why[96];
        std::snprintf(why, sizeof why, "%u bytes of samples, more than the %u a sound may hold", dataSize, maxDataBytes);
        return Fail(why);
    }

    // Zeroed because a 16-byte chunk has no extra size field, and the block handed out always has
    // one.
    std::uint8_t basic[18] = {};
    if (!ReadAt(f, fmtAt, basic, fmtSize >= 18 ? 18 : 16)) return Unreadable(f);
    // PCM needs no extra bytes, so whatever its field says is ignored. Other formats must hold
    // theirs within the chunk: an extra size of 22 needs 18 + 22 = 40 bytes.
    std::uint16_t extra = U16(basic) == WAVE_FORMAT_PCM ? 0 : U16(basic + 16);
    if (U16(basic) != WAVE_FORMAT_PCM && (fmtSize < 18 || 18u + extra > fmtSize))
        return Fail("the format's extra bytes run past its chunk");
    // Keeps the stored field in step with formatSize when a PCM file claimed extra bytes.
    Put16(basic + 16, extra);

    WaveData w{};
    w.formatSize = 18u + extra;
    w.format = static_cast<std::uint8_t*>(std::malloc(w.formatSize));
    w.dataSize = dataSize;
    // malloc(0) may return null, which would make an empty sound look like a failed allocation.
    w.data = static_cast<std::uint8_t*>(std::malloc(dataSize ? dataSize : 1));
    bool ok = w.format && w.data;
    if (ok) {
        std::memcpy(w.format, basic, 18);
        ok = (extra == 0 || ReadAt(f, fmtAt + 18, w.format + 18, extra)) &&
             (dataSize == 0 || ReadAt(f, dataAt, w.data, dataSize));
    }
    if (!ok) {
        FreeWave(&w);
        return Fail(w.format ? "cannot be read" : "out of memory");
    }
    *out = w;
    return true;
}

const char* WaveError() { return g_error; }

// free takes null, so a partly filled record may be passed.
void FreeWave(WaveData* wave) {
    std::free(wave->format);
    std::free(wave->data);
    *wave = WaveData{};
}

bool WriteWaveFile(const char* nativePath, const WaveFormat& format, const void* data, std::uint32_t bytes) {
    WholeFile out;
    std::FILE* f = BeginWholeFile(&out, nativePath);
    if (!f) return false;
    std::uint8_t h[44];
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36, but counts the pad: 5
    // bytes of samples give 42 here, while the data chunk below still says 5.
    Put32(h + 4, 36 + bytes + (bytes & 1u));
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    WaveFormat plain = format;
    plain.extraSize = 0;
    std::uint8_t block[WaveFormatSize];
    StoreWaveFormat(plain, block);
    // Only 16 of the 18 stored bytes go out, matching the chunk size above; the extra size field
    // is dropped.
    std::memcpy(h + 20, block, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, bytes);
    bool ok = std::fwrite(h, 1, sizeof h, f) == sizeof h &&
              (bytes == 0 || std::fwrite(data, 1, bytes, f) == bytes) &&
              ((bytes & 1u) == 0 || std::fputc(0, f) != EOF);
    if (ok) return CommitWholeFile(&out);
    // Taken before the discard, whose own calls may change errno, and put back after it for the
    // caller.
    const int reason = out.error ? out.error : EIO;
    DiscardWholeFile(&out);
    errno = reason;
    return false;
}

}  // namespace plat
