#include <algorithm>
#include <cstdint>
#include "draw/display.h"
#include "draw/objects.h"
#include "draw/sprite_text.h"
#include "platform/display.h"

// Each screen pixel of a smoothed line averages the 3 x 3 double-size pixels
// around its own two-by-two, with full intensity as one more sample and the
// back buffer standing in for the empty ones: strokes stay solid, edges fade
// into whatever the text is drawn over.
namespace elDraw {

namespace {

// The three channels of a pixel as 16-bit lanes of one word, so the
// samples add up a whole pixel at a time.
struct Lanes {
    int Shift[3];
    std::uint64_t Max;

    std::uint64_t Spread(std::uint32_t p) const {
        return (std::uint64_t{p >> Shift[0] & Max} << 32) | (std::uint64_t{p >> Shift[1] & Max} << 16) |
               (p >> Shift[2] & Max);
    }
    std::uint32_t Pack(std::uint64_t v) const {
        auto lane = [&](int at) { return static_cast<std::uint32_t>(std::min<std::uint64_t>(v >> at & 0xFFFF, Max)); };
        return lane(32) << Shift[0] | lane(16) << Shift[1] | lane(0) << Shift[2];
    }
};

struct Locked {
    plat::LockedRect Rect;
    int Width, Height;
};

template <typename Pixel>
const Pixel* Row(const Locked& l, int y) {
    return reinterpret_cast<const Pixel*>(static_cast<const std::uint8_t*>(l.Rect.bits) +
                                          static_cast<std::ptrdiff_t>(y) * l.Rect.pitch);
}

// A destination row's three source rows summed down each source column
// first, so that neighbouring pixels share the sums; a chunk of the row at a
// time keeps the sums in fixed arrays.
constexpr int kChunk = 256;   // destination pixels
std::uint64_t g_columnSum[2 * kChunk + 1];
std::uint8_t g_columnLit[2 * kChunk + 1];

template <typename Pixel>
void Reduce(const Locked& src, const Locked& dst, const Locked& back, int dx, int dy, int sx0, int sy0, int w,
            int h, const Lanes& lanes) {
    const std::uint64_t full = lanes.Spread(0xFFFFFFFFu);
    for (int j = 0; j < h; ++j) {
        const Pixel* above = j > 0 ? Row<Pixel>(src, sy0 + 2 * j - 1) + sx0 : nullptr;
        const Pixel* middle = Row<Pixel>(src, sy0 + 2 * j) + sx0;
        const Pixel* below = Row<Pixel>(src, sy0 + 2 * j + 1) + sx0;
        Pixel* out = const_cast<Pixel*>(Row<Pixel>(dst, dy + j)) + dx;
        const Pixel* under = Row<Pixel>(back, dy + j) + dx;
        for (int i0 = 0; i0 < w; i0 += kChunk) {
            const int i1 = std::min(w, i0 + kChunk);
            // Entry k holds source column 2 * i0 - 1 + k; column -1 does not exist.
            const int first = 2 * i0 - 1;
            for (int x = std::max(first, 0); x < 2 * i1; ++x) {
                const Pixel a = above ? above[x] : 0, b = middle[x], c = below[x];
                std::uint64_t& sum = g_columnSum[x - first];
                std::uint8_t& lit = g_columnLit[x - first];
                if (!(a | b | c)) {
                    sum = 0, lit = 0;
                    continue;
                }
                sum = lanes.Spread(a) + lanes.Spread(b) + lanes.Spread(c);
                lit = static_cast<std::uint8_t>((a != 0) + (b != 0) + (c != 0));
            }
            if (first < 0) g_columnSum[0] = 0, g_columnLit[0] = 0;
            for (int i = i0; i < i1; ++i) {
                const int k = 2 * (i - i0);
                const int lit = g_columnLit[k] + g_columnLit[k + 1] + g_columnLit[k + 2];
                if (lit == 0) continue;
                std::uint64_t sum = g_columnSum[k] + g_columnSum[k + 1] + g_columnSum[k + 2];
                sum += full + static_cast<std::uint64_t>(std::max(0, 8 - lit)) * lanes.Spread(under[i]);
                // A lane holds at most 17 x 255 (13 bits), so no lane carries into the next and
                // the bits shifted down from one are masked off the one below.
                out[i] = static_cast<Pixel>(lanes.Pack(sum >> 3 & 0x00001FFF1FFF1FFFull));
            }
        }
    }
}

bool LockWhole(plat::Surface* s, Locked* out) {
    if (!s || plat::Lock(s, nullptr, plat::DDLOCK_WAIT, &out->Rect) != plat::DD_OK) return false;
    out->Width = out->Rect.width;
    out->Height = out->Rect.height;
    return true;
}

// The line's part inside the clip area, in the three surfaces.
int ReduceClipped(int dx, int dy, int sx0, int sy0, int w, int h) {
    plat::Surface* const surfaces[3] = {ObjectTable[FontBufferSprite].Surface, ObjectTable[FontSprite].Surface,
                                        BackBuffer};
    Locked locked[3];
    for (int n = 0; n < 3; ++n) {
        if (LockWhole(surfaces[n], &locked[n])) continue;
        while (n-- > 0) plat::Unlock(surfaces[n]);
        return 0;
    }
    const Locked& src = locked[0];
    const Locked& dst = locked[1];
    const Locked& back = locked[2];
    // A line longer or taller than the buffer, or a clip larger than the
    // screen, would read or write past a surface: only what lies inside counts.
    if (sx0 < 0 || sy0 < 0) w = h = 0;
    w = std::min({w, (src.Width - sx0) / 2, dst.Width - dx, back.Width - dx});
    h = std::min({h, (src.Height - sy0) / 2, dst.Height - dy, back.Height - dy});
    if (dx < 0 || dy < 0) w = h = 0;

    plat::PixelFormat format{};
    plat::GetPixelFormat(surfaces[1], &format);
    const ChannelFormat* c = PixelFormatInfo.Channel;
    int result = 1;
    if (w > 0 && h > 0) {
        if (format.bitsPerPixel == 16)
            Reduce<std::uint16_t>(src, dst, back, dx, dy, sx0, sy0, w, h,
                                  Lanes{{c[0].Shift5, c[1].Shift5, c[2].Shift5}, 31});
        else if (format.bitsPerPixel == 32)
            Reduce<std::uint32_t>(src, dst, back, dx, dy, sx0, sy0, w, h,
                                  Lanes{{c[0].Shift, c[1].Shift, c[2].Shift}, 255});
        else
            result = 0;
    }
    for (plat::Surface* s : surfaces) plat::Unlock(s);
    return result;
}

}  // namespace

int ReduceLine(int toX, int toY, int fromX0, int fromY0, int fromX1, int fromY1) {
    // Clipped in 64 bits: a position near the ends of the int range plus a
    // size would overflow. What is left lies in the clip area and the line.
    std::int64_t dx = toX, dy = toY, sx0 = fromX0, sy0 = fromY0;
    std::int64_t w = (std::int64_t{fromX1} - fromX0) / 2, h = (std::int64_t{fromY1} - fromY0) / 2;
    if (dx + w > ClipRect.right) w = ClipRect.right - dx;
    if (dy + h > ClipRect.bottom) h = ClipRect.bottom - dy;
    if (dx < ClipRect.left) {
        const std::int64_t c = ClipRect.left - dx;
        sx0 += 2 * c;
        w -= c;
        dx = ClipRect.left;
    }
    if (dy < ClipRect.top) {
        const std::int64_t c = ClipRect.top - dy;
        sy0 += 2 * c;
        h -= c;
        dy = ClipRect.top;
    }
    if (w < 0 || h < 0) return 1;
    return ReduceClipped(static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(sx0), static_cast<int>(sy0),
                         static_cast<int>(w), static_cast<int>(h));
}

}  // namespace elDraw
