// Glyph coverage written into 16- and 32-bit surfaces.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include "platform/core/font_internal.h"

namespace plat::detail {
namespace {

// The channel's value scaled to its mask: the top bits of the 8-bit value,
// as the window system converts a colour to a 16-bit surface.
std::uint32_t Channel(std::uint32_t value8, std::uint32_t mask) {
    // A zero mask must leave here: countr_zero gives 32 for it, and a 32-bit value may not be
    // shifted by 32.
    if (mask == 0) return 0;
    int shift = std::countr_zero(mask);
    int bits = std::popcount(mask);
    // With the mask 0xF800, shift is 11 and bits is 5, so 200 becomes 200 >> 3 = 25 and then 25 <<
    // 11 = 0xC800. The mask's bits must be adjacent for this to work.
    std::uint32_t v = bits >= 8 ? value8 << (bits - 8) : value8 >> (8 - bits);
    return (v << shift) & mask;
}

// ColorRef holds red in its low byte, then green, then blue, whatever order the target's masks
// have.
std::uint32_t ToPixel(const PixelTarget& t, ColorRef c) {
    return Channel(c & 0xFF, t.redMask) | Channel((c >> 8) & 0xFF, t.greenMask) |
           Channel((c >> 16) & 0xFF, t.blueMask);
}

// Widening to ptrdiff_t before the multiplication keeps large offsets out of int arithmetic.
// Nothing is checked here, so callers clip first.
std::uint8_t* At(const PixelTarget& t, int x, int y) {
    return static_cast<std::uint8_t*>(t.pixels) + static_cast<std::ptrdiff_t>(y) * t.pitch +
           static_cast<std::ptrdiff_t>(x) * t.bytesPerPixel;
}

std::uint32_t Load(const std::uint8_t* p, int bpp) {
    // Only bpp bytes are copied in, so the rest of v has to be zero beforehand; a 3-byte pixel
    // comes back with a clear top byte.
    std::uint32_t v = 0;
    std::memcpy(&v, p, static_cast<std::size_t>(bpp));   // little-endian surfaces
    return v;
}

// Writes just the low bpp bytes, so a 3-byte store leaves the next pixel's first byte alone.
void Store(std::uint8_t* p, int bpp, std::uint32_t v) { std::memcpy(p, &v, static_cast<std::size_t>(bpp)); }

// Store with the pixel size known at compile time, for loops already chosen by size.
template <int Bpp>
void StoreFast(std::uint8_t* p, std::uint32_t v) {
    if constexpr (Bpp == 2) {
        std::uint16_t s = static_cast<std::uint16_t>(v);
        std::memcpy(p, &s, 2);
    } else {
        std::memcpy(p, &v, Bpp);
    }
}

// Weighted mean of one channel, with 127 added to round to nearest. For f = 31, b = 0, a = 128 it
// is (3968 + 127) / 255 = 16; a = 0 gives b back and a = 255 gives f.
std::uint32_t MixChannel(std::uint32_t fg, std::uint32_t bg, std::uint32_t mask, std::uint32_t a) {
    if (mask == 0) return 0;
    int shift = std::countr_zero(mask);
    std::uint32_t f = (fg & mask) >> shift, b = (bg & mask) >> shift;
    return (((f * a + b * (255 - a) + 127) / 255) << shift) & mask;
}

// Bits outside the three masks come out as zero, whatever the background held there.
std::uint32_t Mix(const PixelTarget& t, std::uint32_t fg, std::uint32_t bg, std::uint32_t a) {
    return MixChannel(fg, bg, t.redMask, a) | MixChannel(fg, bg, t.greenMask, a) |
           MixChannel(fg, bg, t.blueMask, a);
}

// Rectangles that don't meet give left >= right or top >= bottom, which callers treat as empty;
// the result is not normalised.
Rect Intersect(Rect a, const Rect& b) {
    a.left = std::max(a.left, b.left);
    a.top = std::max(a.top, b.top);
    a.right = std::min(a.right, b.right);
    a.bottom = std::min(a.bottom, b.bottom);
    return a;
}

// Coverage of 128 or more paints the full colour and less paints nothing. r must lie inside the
// glyph's box as well as the clip, because the index xx - x is not checked.
template <int Bpp>
void PaintMono(const Painter& p, int x, int y, int w, const std::uint8_t* cov, const Rect& r) {
    for (int yy = r.top; yy < r.bottom; ++yy) {
        const std::uint8_t* row = cov + (yy - y) * w;
        std::uint8_t* dst = At(*p.target, r.left, yy);
        for (int xx = r.left; xx < r.right; ++xx, dst += Bpp) {
            if (row[xx - x] >= 128) StoreFast<Bpp>(dst, p.pixel);
        }
    }
}

// The first row pixel by pixel, the others copied from it.
template <int Bpp>
void FillRows(const Painter& p, const Rect& r) {
    std::uint8_t* first = At(*p.target, r.left, r.top);
    for (int x = r.left; x < r.right; ++x) StoreFast<Bpp>(first + (x - r.left) * Bpp, p.pixel);
    // r must not be empty: a negative width would turn into a huge size_t here.
    const std::size_t bytes = static_cast<std::size_t>(r.right - r.left) * Bpp;
    for (int y = r.top + 1; y < r.bottom; ++y) std::memcpy(At(*p.target, r.left, y), first, bytes);
}

// Row masks: only the set bits inside the clip are written, a 64-bit word
// of pixels at a time where the word lies inside the row.
template <int Bpp>
void PaintMasks(const Painter& p, int x, int y, const Glyph& g, const std::uint8_t* masks) {
    const Rect& c = p.clip;
    // Clip limits in the glyph's own rows and columns: a glyph at x = -3 with the clip starting at
    // 0 begins at column 3.
    int top = std::max(0, c.top - y), bottom = std::min<int>(g.height, c.bottom - y);
    int from = std::max(0, c.left - x), to = std::min<int>(g.width, c.right - x);
    if (top >= bottom || from >= to) return;
    // Keeps columns from up to to - 1: from = 2 and to = 5 give 11111 & ~00011 = 11100 in binary.
    // A shift by 64 is undefined, hence the separate case for to >= 64.
    std::uint64_t keep = (to >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << to) - 1) & ~((std::uint64_t{1} << from) - 1);
    // Three-byte pixels don't divide a word evenly, so they get no lanes and take the bit-by-bit
    // path.
    constexpr int kLanes = Bpp == 2 ? 4 : Bpp == 4 ? 2 : 0;   // pixels a word
    // The word path reads and writes 8 bytes even where few bits are set, so the glyph's width
    // rounded up to whole words must fit in the target's row. Six 16-bit pixels need room for
    // eight.
    const bool words = kLanes && x >= 0 && x + ((g.width + kLanes - 1) / kLanes) * kLanes <= p.target->width;
    // The multiplication repeats the pixel in each lane: 0xF800 becomes 0xF800F800F800F800.
    const std::uint64_t lanePixels = Bpp == 2 ? 0x0001000100010001ull * (p.pixel & 0xFFFF)
                                              : 0x0000000100000001ull * p.pixel;
    for (int row = top; row < bottom; ++row) {
        // Bit 0 is the glyph's leftmost column.
        std::uint64_t bits;
        std::memcpy(&bits, masks + row * 8, 8);
        bits &= keep;
        if (!bits) continue;
        std::uint8_t* line = static_cast<std::uint8_t*>(p.target->pixels) +
                             static_cast<std::ptrdiff_t>(y + row) * p.target->pitch + static_cast<std::ptrdiff_t>(x) * Bpp;
        if (words) {
            for (int col = 0; bits; col += kLanes, bits >>= kLanes) {
                std::uint64_t lanes = bits & ((1u << kLanes) - 1);
                if (!lanes) continue;
                std::uint64_t m = 0;
                // Widens each set bit to a whole lane: for 16-bit pixels, lanes 0101 gives m =
                // 0x0000FFFF0000FFFF.
                for (int k = 0; k < kLanes; ++k)
                    if (lanes >> k & 1) m |= (Bpp == 2 ? 0xFFFFull : 0xFFFFFFFFull) << (k * Bpp * 8);
                std::uint64_t word;
                std::memcpy(&word, line + col * Bpp, 8);
                // Pixels outside m are written back as they were read, so those beyond the clip
                // keep their value.
                word = (word & ~m) | (lanePixels & m);
                std::memcpy(line + col * Bpp, &word, 8);
            }
            continue;
        }
        do {
            StoreFast<Bpp>(line + std::countr_zero(bits) * Bpp, p.pixel);
            // Clears the lowest set bit, so 10100 paints column 2, then column 4, and ends.
            bits &= bits - 1;
        } while (bits);
    }
}

// Borrowed from the caller of CollectTouched, and null while no one collects.
Rect* g_touched = nullptr;

}  // namespace

// The rectangle is not cleared here: a non-empty one goes on growing. It must outlive the
// collecting, which a null pointer ends.
void CollectTouched(Rect* into) { g_touched = into; }

void Touched(const Rect& r) {
    if (!g_touched || r.left >= r.right || r.top >= r.bottom) return;
    Rect& b = *g_touched;
    // An empty box is replaced, not merged: joining {0,0,0,0} with {50,60,58,70} would wrongly
    // stretch the area to the origin.
    if (b.left >= b.right || b.top >= b.bottom) {
        b = r;
        return;
    }
    b = Rect{std::min(b.left, r.left), std::min(b.top, r.top), std::max(b.right, r.right), std::max(b.bottom, r.bottom)};
}

// The painter keeps a pointer to target, which must outlive it; the colour is converted once,
// here.
Painter MakePainter(const PixelTarget& target, const Rect& clip, ColorRef color, bool blend) {
    return Painter{&target, clip, ToPixel(target, color), color, blend};
}

void FillRect(const Painter& p, Rect r) {
    // This is the last bounds check before memory is written, so p.clip itself must lie within the
    // target.
    r = Intersect(r, p.clip);
    if (r.left >= r.right || r.top >= r.bottom) return;
    Touched(r);
    switch (p.target->bytesPerPixel) {
        case 2: FillRows<2>(p, r); return;
        case 3: FillRows<3>(p, r); return;
        case 4: FillRows<4>(p, r); return;
        default: return;
    }
}

// Turns the four corners to find a bounding box, then turns each pixel in it back into the
// rectangle's own axes and tests it there. With cosA = 0 and sinA = 1, a 10 by 2 rectangle covers
// x to x + 2 and y - 10 to y.
void FillTurnedRect(const Painter& p, double x, double y, double cosA, double sinA, Rect r) {
    double us[2] = {static_cast<double>(r.left), static_cast<double>(r.right)};
    double vs[2] = {static_cast<double>(r.top), static_cast<double>(r.bottom)};
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (double u : us) {
        for (double v : vs) {
            double sx = x + u * cosA + v * sinA, sy = y - u * sinA + v * cosA;
            minX = std::min(minX, sx), maxX = std::max(maxX, sx);
            minY = std::min(minY, sy), maxY = std::max(maxY, sy);
        }
    }
    Rect box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
             static_cast<int>(std::ceil(maxX)), static_cast<int>(std::ceil(maxY))};
    box = Intersect(box, p.clip);
    // Reports the whole box, which for a slanted rectangle is more than the pixels painted.
    Touched(box);
    const int bpp = p.target->bytesPerPixel;
    for (int py = box.top; py < box.bottom; ++py) {
        for (int px = box.left; px < box.right; ++px) {
            // Pixels are judged by their centres, hence the half.
            double dx = px + 0.5 - x, dy = py + 0.5 - y;
            double u = dx * cosA - dy * sinA, v = dx * sinA + dy * cosA;
            // The right and bottom edges are excluded, so two rectangles sharing an edge don't
            // both claim a pixel.
            if (u >= r.left && u < r.right && v >= r.top && v < r.bottom) Store(At(*p.target, px, py), bpp, p.pixel);
        }
    }
}

// x and y place the bitmap's top left corner, not the pen. Glyphs with row masks are painted solid
// whatever p.blend says; the others hold one coverage byte a pixel.
void PaintGlyph(const Painter& p, int x, int y, const Glyph& g) {
    const std::uint8_t* pixels = GlyphPixels(g);
    Touched(Intersect(Rect{x, y, x + g.width, y + g.height}, p.clip));
    if (g.rowMasks) {
        switch (p.target->bytesPerPixel) {
            case 2: PaintMasks<2>(p, x, y, g, pixels); return;
            case 3: PaintMasks<3>(p, x, y, g, pixels); return;
            case 4: PaintMasks<4>(p, x, y, g, pixels); return;
            default: return;
        }
    }
    const int width = g.width;
    const std::uint8_t* coverage = pixels;
    Rect r = Intersect(Rect{x, y, x + width, y + g.height}, p.clip);
    if (r.left >= r.right || r.top >= r.bottom) return;
    const int bpp = p.target->bytesPerPixel;
    if (!p.blend) {
        switch (bpp) {
            case 2: PaintMono<2>(p, x, y, width, coverage, r); return;
            case 3: PaintMono<3>(p, x, y, width, coverage, r); return;
            case 4: PaintMono<4>(p, x, y, width, coverage, r); return;
            default: return;
        }
    }
    for (int yy = r.top; yy < r.bottom; ++yy) {
        const std::uint8_t* row = coverage + (yy - y) * width;
        for (int xx = r.left; xx < r.right; ++xx) {
            std::uint32_t a = row[xx - x];
            if (a == 0) continue;
            std::uint8_t* dst = At(*p.target, xx, yy);
            // Full coverage skips reading the surface; only partial coverage needs the old pixel.
            Store(dst, bpp, a == 255 ? p.pixel : Mix(*p.target, p.pixel, Load(dst, bpp), a));
        }
    }
}

}  // namespace plat::detail
