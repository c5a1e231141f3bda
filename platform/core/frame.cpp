// The primary's client image converted to 0x00RRGGBB for the window.
#include "platform/frame.h"
#include <cstring>
#include "platform/core/backend.h"
#include "platform/core/expand_rows.h"

namespace plat {

namespace {

struct Channel {
    int shift, bits;
};

// Finds the lowest set bit and the length of the run of ones from there: 0x07E0 gives shift 5 and
// 6 bits. A zero mask returns early, as the first loop would never find a set bit.
Channel Describe(std::uint32_t mask) {
    Channel c{0, 0};
    if (!mask) return c;
    while (!(mask & 1)) {
        mask >>= 1;
        ++c.shift;
    }
    while (mask & 1) {
        mask >>= 1;
        ++c.bits;
    }
    return c;
}

// Builds the 8-bit value of every n-bit channel value once per format.
struct Expansion {
    std::uint8_t table[256];
    void Build(int bits) {
        for (int v = 0; v < (1 << bits) && v < 256; ++v) {
            int x = v << (8 - bits);
            // Repeats the channel's own bits into the low places so that full intensity reaches
            // 255. For 5 bits, 31 becomes 248 | 7 = 255, and 22 becomes 176 | 5 = 181.
            for (int s = bits; s < 8; s += bits) x |= (v << (8 - bits)) >> s;
            table[v] = static_cast<std::uint8_t>(x);
        }
    }
};

}  // namespace

namespace {

typedef std::uint32_t Xrgb4 __attribute__((vector_size(16)));

// Chosen once at start-up; SetExpandPath can replace it later.
detail::InstructionSet g_expandPath = detail::Best();

// 8888 rows with the top byte cleared, in one pass.
void Mask32(const std::uint8_t* row, int width, std::uint32_t* dst) {
    int x = 0;
    // Four pixels a step, with the remainder done singly: a width of 10 takes two vectors and two
    // single pixels. The copies through memcpy let rows start at any alignment.
    for (; x + 4 <= width; x += 4) {
        Xrgb4 p;
        std::memcpy(&p, row + 4 * x, sizeof p);
        p &= 0x00FFFFFFu;
        std::memcpy(dst + x, &p, sizeof p);
    }
    for (; x < width; ++x) {
        std::uint32_t p;
        std::memcpy(&p, row + 4 * x, 4);
        dst[x] = p & 0x00FFFFFFu;
    }
}

}  // namespace

// Tries the cheapest route first: a mask for pixels already in the output layout, the vector loops
// for 565 and 555, then table lookups for other formats. The input pitch is in bytes.
void ConvertToXrgb(const void* bits, int pitch, int width, int height, const PixelFormat& format,
                   std::uint32_t* out, int outPitch) {
    auto rowAt = [&](int y) { return static_cast<const std::uint8_t*>(bits) + static_cast<std::size_t>(y) * pitch; };
    // The output pitch arrives in bytes but steps a pointer to 32-bit pixels, so 2560 becomes 640.
    // Zero or less means the rows are packed with no gap.
    const std::size_t outStep = outPitch > 0 ? static_cast<std::size_t>(outPitch) / 4 : static_cast<std::size_t>(width);
    const Channel r = Describe(format.redMask), g = Describe(format.greenMask), b = Describe(format.blueMask);
    if (format.bitsPerPixel == 32 && r.bits == 8 && g.bits == 8 && b.bits == 8 && r.shift == 16 && g.shift == 8 &&
        b.shift == 0) {
        for (int y = 0; y < height; ++y) {
            std::uint32_t* dst = out + y * outStep;
            Mask32(rowAt(y), width, dst);
        }
        return;
    }
    // The masks must match exactly, since the row loops are told only which of the two layouts it
    // is.
    const bool is565 = format.bitsPerPixel == 16 && format.redMask == 0xF800 && format.greenMask == 0x07E0 &&
                       format.blueMask == 0x001F;
    const bool is555 = format.bitsPerPixel == 16 && format.redMask == 0x7C00 && format.greenMask == 0x03E0 &&
                       format.blueMask == 0x001F;
    if (is565 || is555) {
        for (int y = 0; y < height; ++y) {
            std::uint32_t* dst = out + y * outStep;
            detail::ExpandRow16(g_expandPath, is565, rowAt(y), width, dst);
        }
        return;
    }
    // Each channel gets its own table because the widths may differ, as with 5, 6 and 5 bits.
    Expansion er, eg, eb;
    er.Build(r.bits);
    eg.Build(g.bits);
    eb.Build(b.bits);
    const int bytes = format.bitsPerPixel / 8;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rowAt(y);
        std::uint32_t* dst = out + y * outStep;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* q = row + x * bytes;
            // Whole little-endian words: a copy of a variable length is a library call per pixel.
            std::uint32_t p = q[0];
            if (bytes > 1) p |= static_cast<std::uint32_t>(q[1]) << 8;
            if (bytes > 2) p |= static_cast<std::uint32_t>(q[2]) << 16;
            if (bytes > 3) p |= static_cast<std::uint32_t>(q[3]) << 24;
            std::uint32_t rv = (p & format.redMask) >> r.shift;
            std::uint32_t gv = (p & format.greenMask) >> g.shift;
            std::uint32_t bv = (p & format.blueMask) >> b.shift;
            // The & 0xFF keeps each index inside the 256 entries of its table.
            dst[x] = (static_cast<std::uint32_t>(er.table[rv & 0xFF]) << 16) |
                     (static_cast<std::uint32_t>(eg.table[gv & 0xFF]) << 8) | eb.table[bv & 0xFF];
        }
    }
}

namespace detail {

// Builds without the wide paths, and the baseline set, use the 16-byte loop.
void ExpandRow16(InstructionSet path, bool is565, const std::uint8_t* row, int width, std::uint32_t* out) {
#if defined(__x86_64__) && defined(RAPITUM_WIDE_PATHS)
    if (path == InstructionSet::Avx512) return ExpandRow16Avx512(is565, row, width, out);
    if (path == InstructionSet::Avx2) return ExpandRow16Avx2(is565, row, width, out);
#endif
    (void)path;
    ExpandAt<16>(is565, row, width, out);
}

// Refuses a set the processor cannot run and leaves the current path as it was; taking it would
// end in an illegal instruction at the next 16-bit row.
bool SetExpandPath(InstructionSet path) {
    if (!Available(path)) return false;
    g_expandPath = path;
    return true;
}

}  // namespace detail

Frame PresentedFrame() { return detail::Current().display->LastFrame(); }

}  // namespace plat
