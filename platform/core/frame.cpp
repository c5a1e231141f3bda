// The primary's client image converted to 0x00RRGGBB for the window.
#include "platform/frame.h"
#include <cstring>
#include "platform/core/backend.h"

namespace plat {

namespace {

struct Channel {
    int shift, bits;
};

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
            for (int s = bits; s < 8; s += bits) x |= (v << (8 - bits)) >> s;
            table[v] = static_cast<std::uint8_t>(x);
        }
    }
};

}  // namespace

void ConvertToXrgb(const void* bits, int pitch, int width, int height, const PixelFormat& format,
                   std::uint32_t* out) {
    const Channel r = Describe(format.redMask), g = Describe(format.greenMask), b = Describe(format.blueMask);
    if (format.bitsPerPixel == 32 && r.bits == 8 && g.bits == 8 && b.bits == 8 && r.shift == 16 && g.shift == 8 &&
        b.shift == 0) {
        for (int y = 0; y < height; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(bits) + static_cast<std::size_t>(y) * pitch;
            std::uint32_t* dst = out + static_cast<std::size_t>(y) * width;
            std::memcpy(dst, row, static_cast<std::size_t>(width) * 4);
            for (int x = 0; x < width; ++x) dst[x] &= 0x00FFFFFFu;
        }
        return;
    }
    Expansion er, eg, eb;
    er.Build(r.bits);
    eg.Build(g.bits);
    eb.Build(b.bits);
    const int bytes = format.bitsPerPixel / 8;
    for (int y = 0; y < height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(bits) + static_cast<std::size_t>(y) * pitch;
        std::uint32_t* dst = out + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = 0;
            std::memcpy(&p, row + x * bytes, static_cast<std::size_t>(bytes));
            std::uint32_t rv = (p & format.redMask) >> r.shift;
            std::uint32_t gv = (p & format.greenMask) >> g.shift;
            std::uint32_t bv = (p & format.blueMask) >> b.shift;
            dst[x] = (static_cast<std::uint32_t>(er.table[rv & 0xFF]) << 16) |
                     (static_cast<std::uint32_t>(eg.table[gv & 0xFF]) << 8) | eb.table[bv & 0xFF];
        }
    }
}

Frame PresentedFrame() { return detail::Current().display->LastFrame(); }

}  // namespace plat
