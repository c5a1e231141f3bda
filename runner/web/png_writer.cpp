// RGB pixels to a PNG file without libpng (the browser build has none): the
// rows go into stored deflate blocks, which every reader takes.
#include <sys/stat.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>
#include "runner/runner.h"
#include "runner/screenshot.h"

namespace runner {
namespace {

// Builds the whole PNG in memory and writes it with one call. WritePng turns the rows into a zlib
// stream, and Chunk wraps the header, that stream and the end mark, each with its length and
// checksum. Crc is the reflected CRC-32; its table is filled on the first call, and table[1]
// serves as the flag because it is non-zero once filled. It returns the register without the final
// inversion, which Chunk applies.
std::uint32_t Crc(const std::uint8_t* p, std::size_t n, std::uint32_t crc = 0xFFFFFFFFu) {
    static std::uint32_t table[256];
    if (!table[1]) {
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
    }
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

// Most significant byte first, as PNG fields and the zlib checksum need; the deflate block lengths
// in WritePng go the other way round.
void Put32(std::vector<std::uint8_t>* out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out->push_back(static_cast<std::uint8_t>(v >> s));
}

void Chunk(std::vector<std::uint8_t>* out, const char* type, const std::vector<std::uint8_t>& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so the start is taken after
    // the length is written.
    const std::size_t start = out->size();
    out->insert(out->end(), type, type + 4);
    out->insert(out->end(), data.begin(), data.end());
    Put32(out, Crc(out->data() + start, out->size() - start) ^ 0xFFFFFFFFu);
}

// Not half a picture under the name of a whole one; only a file of our own
// making is taken away (the path may name a device).
void RemoveBroken(const char* path) {
    struct stat st;
    if (::stat(path, &st) == 0 && S_ISREG(st.st_mode)) std::remove(path);
}

}  // namespace

bool WritePng(const char* path, const unsigned char* rgb, int width, int height) {
    std::vector<std::uint8_t> raw;   // each row after its filter byte (none)
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    raw.reserve((row + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgb + y * row, rgb + (y + 1) * row);
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    // Adler-32 of the uncompressed bytes, filter bytes included; it closes the zlib stream as b in
    // the high half and a in the low.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // With no raw bytes the loop still runs once, to write the one final block a deflate stream
    // needs; the break on n == 0 then ends it.
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        // A stored block holds at most 65535 bytes: 100000 raw bytes become blocks of 65535 and
        // 34465, and only the second has the final flag. The length follows, low byte first, then
        // its complement.
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        if (n == 0) break;
    }
    Put32(&z, (b << 16) | a);
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    Put32(&header, static_cast<std::uint32_t>(width));
    Put32(&header, static_cast<std::uint32_t>(height));
    // 8 bits a channel, colour type 2 (RGB), then the standard compression and filter methods and
    // no interlacing.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    Chunk(&png, "IHDR", header);
    Chunk(&png, "IDAT", z);
    Chunk(&png, "IEND", {});
    std::FILE* f = std::fopen(path, "wb");
    if (!f) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", ProgramName, path, std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose comes first in the condition so that the file is closed after a short write too;
    // buffered bytes may fail only here.
    if (std::fclose(f) != 0 || !written) {
        // Kept before RemoveBroken, whose calls may change errno.
        const int reason = errno;
        RemoveBroken(path);
        std::fprintf(stderr, "%s: cannot write %s: %s\n", ProgramName, path, std::strerror(reason));
        return false;
    }
    return true;
}

}  // namespace runner
