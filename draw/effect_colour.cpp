// Recolourings of a source rectangle drawn onto the back buffer.
#include <algorithm>
#include <cstdint>
#include "draw/effect_frame.h"
#include "draw/effects.h"

namespace elDraw {

using namespace effect;

namespace {

// Each channel value in its own precision times the draw's factor, placed.
std::uint32_t BrightnessTable[3][256];

// Fills the table anew for each draw, before the pixel function that reads it is returned. Each
// pixel then costs three lookups and two ORs, and the back buffer's colour plays no part. With
// factor 0.5 a channel value of 31 becomes 15.
int BrightnessDraw(int x, int y, const float factor[3], int object, int left, int top, int right, int bottom) {
    return BlendDraw(x, y, object, left, top, right, bottom, false, [factor](auto px, const Layout& l) {
        using P = typename decltype(px)::type;
        for (int c = 0; c < 3; ++c) {
            for (std::uint32_t v = 0; v <= l.max[c]; ++v)
                BrightnessTable[c][v] = static_cast<std::uint32_t>(Trunc(static_cast<float>(v) * factor[c]))
                                        << l.shift[c];
        }
        return [&l](P s, P) {
            return static_cast<P>(BrightnessTable[0][Own(l, s, 0)] | BrightnessTable[1][Own(l, s, 1)] |
                                  BrightnessTable[2][Own(l, s, 2)]);
        };
    });
}

int DarkenDraw(int x, int y, const int level[3], int object, int left, int top, int right, int bottom) {
    // Turns a brightness level into the amount to take away, so a higher Level result subtracts
    // less.
    const int m[3] = {31 - Level(level[0]), 31 - Level(level[1]), 31 - Level(level[2])};
    return BlendDraw(x, y, object, left, top, right, bottom, true, [m](auto px, const Layout& l) {
        using P = typename decltype(px)::type;
        return [&l, m](P s, P) -> P {
            // Mix wants two pixels; the source is passed twice because the back buffer's colour is
            // not used.
            if constexpr (sizeof(P) == 2)
                return Mix(l, s, s, [&m](int c, int i, int) { return SubtractTable[c][i][m[c]]; });
            else
                return Mix(l, s, s, [&m](int c, int i, int) { return SubtractValue(i, Scaled<P>(m[c])); });
        };
    });
}

// A shift argument as a defined shift of a channel value.
int ShiftCount(int shift) { return std::clamp(shift, 0, 31); }

// Kept between draws, so a new DrawGlow call carries on in the noise sequence and does not restart
// it.
NoiseReader GlowNoise;

// One ray of the glow: its bit in the directions argument and its step per pixel, with y growing
// downwards.
struct Direction {
    int bit, dx, dy;
};
// The bits combine freely: 0x40 is up and 0x02 is down, so 0x42 draws a vertical streak.
constexpr Direction kGlowDirections[] = {{0x40, 0, -1}, {0x20, -1, -1}, {0x80, 1, -1}, {0x02, 0, 1},
                                         {0x01, -1, 1}, {0x04, 1, 1},   {0x08, -1, 0}, {0x10, 1, 0}};

}  // namespace

int DrawChannels(int x, int y, int red, int green, int blue, int object, int left, int top, int right,
                 int bottom) {
    // A nonzero argument keeps its channel. With all three at 0 the mask is 0 and so is each
    // result.
    std::uint32_t mask = 0;
    if (red) mask |= PixelFormatInfo.Channel[RedChannel].Mask;
    if (green) mask |= PixelFormatInfo.Channel[GreenChannel].Mask;
    if (blue) mask |= PixelFormatInfo.Channel[BlueChannel].Mask;
    return BlendDraw(x, y, object, left, top, right, bottom, false, [mask](auto px, const Layout&) {
        using P = typename decltype(px)::type;
        return [mask](P s, P) { return static_cast<P>(s & mask); };
    });
}

int DrawBrightness(int x, int y, float factor, int object, int left, int top, int right, int bottom) {
    const float f[3] = {factor, factor, factor};
    return BrightnessDraw(x, y, f, object, left, top, right, bottom);
}

int DrawBrightnessRGB(int x, int y, float red, float green, float blue, int object, int left, int top,
                      int right, int bottom) {
    const float f[3] = {red, green, blue};
    return BrightnessDraw(x, y, f, object, left, top, right, bottom);
}

int DrawDarken(int x, int y, int level, int object, int left, int top, int right, int bottom) {
    const int l[3] = {level, level, level};
    return DarkenDraw(x, y, l, object, left, top, right, bottom);
}

int DrawDarkenRGB(int x, int y, int red, int green, int blue, int object, int left, int top, int right,
                  int bottom) {
    const int l[3] = {red, green, blue};
    return DarkenDraw(x, y, l, object, left, top, right, bottom);
}

int DrawBlur(int x, int y, int size, int object, int left, int top, int right, int bottom) {
    plat::Surface* source = SourceSurface(object);
    Area a{};
    const Clip clip = ClipArea(x, y, source, left, top, right, bottom, &a);
    if (clip != Clip::Draw) return clip == Clip::Empty ? 1 : 0;
    // A size below 1 counts as 1, which averages a pixel with nothing but itself.
    const int n = std::max(size, 1);
    // The window stays inside the drawn area, so a size past it adds no pixels.
    const int across = std::min(n, a.width), down = std::min(n, a.height);
    // The divisor stays the full n * n even when the window was cut to the area, so a small area
    // comes out darker: size 4 on an area 2 wide and 4 high divides 8 pixels by 16. It is 64 bits
    // wide because n * n overflows an int from 46341 on.
    const std::int64_t divisor = static_cast<std::int64_t>(n) * n;
    return WithSurfaces(source, true, [&]<typename P>(Frame<P>& f) {
        const Layout& l = f.layout;
        for (int r = 0; r < a.height; ++r) {
            // The window reaches down and right from the pixel and stops at the last place where
            // it fits. With height 10 and a window of 3, rows 7, 8 and 9 share the window starting
            // at row 7.
            const int wy = std::min(r, a.height - down);
            for (int i = 0; i < a.width; ++i) {
                // Transparent pixels are not drawn, but they still count as 0 in the windows of
                // their neighbours.
                if (!f.source.At(a.left + i, a.top + r)) continue;
                const int wx = std::min(i, a.width - across);
                std::int64_t sum[3] = {0, 0, 0};
                for (int v = 0; v < down; ++v) {
                    const P* row = f.source.Row(a.top + wy + v) + a.left + wx;
                    for (int u = 0; u < across; ++u) {
                        int c[3];
                        Split(l, row[u], c);
                        for (int k = 0; k < 3; ++k) sum[k] += c[k];
                    }
                }
                int out[3];
                // The sums are not negative, so the shift for size 2 equals a division by 4.
                for (int k = 0; k < 3; ++k) out[k] = static_cast<int>(n == 2 ? sum[k] >> 2 : sum[k] / divisor);
                f.back.At(a.x + i, a.y + r) = Join<P>(l, out[0], out[1], out[2]);
            }
        }
    });
}

int DrawGrey(int x, int y, int object, int left, int top, int right, int bottom) {
    return BlendDraw(x, y, object, left, top, right, bottom, true, [](auto px, const Layout& l) {
        using P = typename decltype(px)::type;
        return [&l](P s, P) {
            int c[3];
            Split(l, s, c);
            int g = 0;
            if constexpr (sizeof(P) == 2)
                g = ThirdTable[c[0] + c[1] + c[2]];
            else
                g = (c[0] + c[1] + c[2]) / 3;
            return Join<P>(l, g, g, g);
        };
    });
}

int DrawGlow(int x, int y, int shiftRed, int shiftGreen, int shiftBlue, int directions, int copy, int object,
             int left, int top, int right, int bottom) {
    plat::Surface* source = SourceSurface(object);
    Area a{};
    const Clip clip = ClipArea(x, y, source, left, top, right, bottom, &a);
    if (clip != Clip::Draw) return clip == Clip::Empty ? 1 : 0;
    const int shifts[3] = {ShiftCount(shiftRed), ShiftCount(shiftGreen), ShiftCount(shiftBlue)};
    // Rays are bounded by the screen's clip and not by the drawn area, so light may spill past the
    // rectangle.
    const plat::Rect screen = ScreenClip();
    return WithSurfaces(source, true, [&]<typename P>(Frame<P>& f) {
        const Layout& l = f.layout;
        // One step of a 5-bit channel in the display's channel units.
        constexpr int unit = sizeof(P) == 2 ? 1 : 8;
        for (int r = 0; r < a.height; ++r) {
            for (int i = 0; i < a.width; ++i) {
                const P s = f.source.At(a.left + i, a.top + r);
                if (!s) continue;
                const int px = a.x + i, py = a.y + r;
                // Pixels are handled row by row, so a copy also overwrites light that earlier
                // pixels threw onto this spot; light thrown up or left onto finished pixels stays.
                if (copy) f.back.At(px, py) = s;
                int light[3];
                Split(l, s, light);
                // One noise value dims all three channels alike.
                const int noise = GlowNoise.Next() * unit;
                // In 16 bits, a channel of 28 with shift 1 and noise 2 starts at 14 - 2 = 12.
                for (int c = 0; c < 3; ++c) light[c] = std::max((light[c] >> shifts[c]) - noise, 0);
                // The light drops by one unit before each pixel, so a start of 12 puts 11 on the
                // nearest pixel and 1 on the eleventh, then ends. With a unit of 8 a start of 255
                // would still have 7 left after 31 pixels, where the loop stops it.
                for (int k = 0; k < 31; ++k) {
                    for (int& v : light) v = std::max(v - unit, 0);
                    if (light[0] == 0 && light[1] == 0 && light[2] == 0) break;
                    for (const Direction& d : kGlowDirections) {
                        if (!(directions & d.bit)) continue;
                        const int tx = px + d.dx * (k + 1), ty = py + d.dy * (k + 1);
                        // Skips this ray only, since rays in other directions may still be on the
                        // screen at the same distance.
                        if (tx < screen.left || ty < screen.top || tx >= screen.right || ty >= screen.bottom)
                            continue;
                        P& t = f.back.At(tx, ty);
                        int c[3];
                        Split(l, t, c);
                        // Light adds to what is already there, also from other rays, and the cap
                        // keeps a bright channel from running into the next.
                        for (int j = 0; j < 3; ++j) c[j] = std::min(c[j] + light[j], Top<P>);
                        t = Join<P>(l, c[0], c[1], c[2]);
                    }
                }
            }
        }
    });
}

}  // namespace elDraw
