// Blends of a source rectangle with the back buffer.
#include <algorithm>
#include "draw/blend_paths.h"
#include "draw/effect_frame.h"
#include "draw/effects.h"

namespace elDraw {

using namespace effect;

namespace {

// The alpha weights of one draw, per channel, as products in the channel's
// own precision: trunc(a * s + (1 - a) * d) is then two reads and an add.
// A 16-bit display gets whole result tables instead, 64 x 64 whether the
// channel has 5 or 6 bits (an index by shifts alone), cheaper to build than
// the pixels they serve.
float AlphaSource[3][256], AlphaBack[3][256];
// Indexed by source << 6 | back, with each entry already shifted to its channel's place, so a
// pixel is three reads joined by OR. Source 31 over back 10 is entry 1994.
std::uint16_t AlphaResult[3][64 * 64];

// What the tables above were built for: a draw with the same weights on the
// same layout reuses them.
struct AlphaKey {
    // Stored after clamping, so weights of 1.5 and 1.0 count as the same key.
    float weight[3];
    Layout layout;
    // Whether AlphaResult was filled too, or only the two product tables.
    bool results;
};
// Clamped weights are never negative, so -1 matches no real key and the first draw has to build
// the tables.
AlphaKey BuiltAlpha = {{-1.0f, -1.0f, -1.0f}, {}, false};

// The weights are compared exactly. Both the shift and the maximum of a channel matter, because
// AlphaResult holds shifted values and the maximum sets how many entries are filled.
bool SameKey(const AlphaKey& a, const AlphaKey& b) {
    for (int c = 0; c < 3; ++c) {
        if (a.weight[c] != b.weight[c] || a.layout.shift[c] != b.layout.shift[c] ||
            a.layout.max[c] != b.layout.max[c])
            return false;
    }
    return a.results == b.results;
}

void PrepareAlpha(const Layout& l, const float alpha[3], bool results) {
    // Weights outside 0..1 would carry into the next channel.
    const AlphaKey key = {{std::clamp(alpha[0], 0.0f, 1.0f), std::clamp(alpha[1], 0.0f, 1.0f),
                           std::clamp(alpha[2], 0.0f, 1.0f)},
                          l, results};
    // The tables hold one set of weights at a time, so draws that alternate between two weights
    // rebuild them each time.
    if (SameKey(key, BuiltAlpha)) return;
    BuiltAlpha = key;
    for (int c = 0; c < 3; ++c) {
        const float a = key.weight[c];
        const float b = 1.0f - a;
        // 32, 64 or 256 levels for channels of 5, 6 or 8 bits.
        const int n = static_cast<int>(l.max[c]) + 1;
        for (int v = 0; v < n; ++v) {
            // For a weight of 0.25, source 200 gives 50 and back 100 gives 75, which add up to
            // 125.
            AlphaSource[c][v] = a * static_cast<float>(v);
            AlphaBack[c][v] = b * static_cast<float>(v);
        }
        // An 8-bit channel must stop here: its 256 levels would not fit the 64 x 64 index.
        if (!results) continue;
        // The sum is truncated before the shift, so no fraction reaches the channel below. At
        // weight 0.5, source 31 over back 10 is 20.5, kept as 20; for red in 5-6-5 that is stored
        // as 20 << 11 = 40960.
        for (int s = 0; s < n; ++s)
            for (int d = 0; d < n; ++d)
                AlphaResult[c][(s << 6) | d] =
                    static_cast<std::uint16_t>(static_cast<int>(AlphaSource[c][s] + AlphaBack[c][d]) << l.shift[c]);
    }
}

// The vector path's name for the layout; false for one it is not built for.
bool VectorLayout(const Layout& l, std::size_t bytes, PixelLayout* out) {
    // Blue is checked against red's maximum, as the two have equal width in each of these layouts;
    // only green may differ.
    auto is = [&l](int r, int g, int b, std::uint32_t rm, std::uint32_t gm) {
        return l.shift[0] == r && l.shift[1] == g && l.shift[2] == b && l.max[0] == rm && l.max[1] == gm &&
               l.max[2] == rm;
    };
    if (bytes == 2 && is(11, 5, 0, 31, 63)) *out = PixelLayout::Rgb565;
    else if (bytes == 2 && is(10, 5, 0, 31, 31)) *out = PixelLayout::Rgb555;
    else if (bytes == 4 && is(16, 8, 0, 255, 255)) *out = PixelLayout::Xrgb8888;
    else return false;
    return true;
}

// Hands BlendDraw two ways to do the same blend: whole rows by vectors, and a per-pixel function
// that works from the tables. The row function returns false when the layout has no vector form,
// and has then written nothing.
int AlphaDraw(int x, int y, const float alpha[3], int object, int left, int top, int right, int bottom) {
    auto rows = [alpha]<typename P>(const Frame<P>& f, const std::uint8_t* s, std::uint8_t* d, const Area& a) {
        PixelLayout vector{};
        if (!VectorLayout(f.layout, sizeof(P), &vector)) return false;
        float wa[3], wb[3];
        // The row path does not go through PrepareAlpha, so it has to clamp for itself to keep
        // both paths to the same weights.
        for (int c = 0; c < 3; ++c) {
            wa[c] = std::clamp(alpha[c], 0.0f, 1.0f);
            wb[c] = 1.0f - wa[c];
        }
        AlphaRows(vector, d, f.back.pitch, s, f.source.pitch, a.width, a.height, wa, wb);
        return true;
    };
    return BlendDraw(x, y, object, left, top, right, bottom, false, rows, [alpha](auto px, const Layout& l) {
        using P = typename decltype(px)::type;
        // Has to run before the returned function is used, since that function reads the shared
        // tables. Only 2-byte pixels ask for the finished results.
        PrepareAlpha(l, alpha, sizeof(P) == 2);
        // A copy: stores through the pixel pointers could alias a referenced layout.
        return [l](P s, P d) -> P {
            std::uint32_t v = 0;
            for (int c = 0; c < 3; ++c) {
                // AlphaResult entries are already in place; the 32-bit sums still need their
                // shift. Bits outside the three channels come out as 0.
                if constexpr (sizeof(P) == 2)
                    v |= AlphaResult[c][(Own(l, s, c) << 6) | Own(l, d, c)];
                else
                    v |= static_cast<std::uint32_t>(static_cast<int>(AlphaSource[c][Own(l, s, c)] +
                                                                     AlphaBack[c][Own(l, d, c)]))
                         << l.shift[c];
            }
            return static_cast<P>(v);
        };
    });
}

int CrossFadeDraw(int x, int y, const int level[3], int object, int left, int top, int right, int bottom) {
    // The tables run the other way from the caller's level: where Level yields 10, the step is 21.
    const int m[3] = {31 - Level(level[0]), 31 - Level(level[1]), 31 - Level(level[2])};
    return BlendDraw(x, y, object, left, top, right, bottom, true, [m](auto px, const Layout& l) {
        using P = typename decltype(px)::type;
        return [&l, m](P s, P d) -> P {
            // 16-bit channels use the raw step as a table index; 32-bit ones first scale it to
            // match their 255 maximum.
            if constexpr (sizeof(P) == 2)
                return Mix(l, s, d, [&m](int c, int i, int j) { return CrossFadeTable[c][m[c]][i][j]; });
            else
                return Mix(l, s, d, [&m](int c, int i, int j) { return CrossFadeValue(Scaled<P>(m[c]), i, j, 255); });
        };
    });
}

// Steps of a gradient at row or column k of the drawn area.
int GradientSteps(int k, int start, int every) {
    // With start 10 and every 4, positions 10 to 13 give 0 steps, 14 gives 1 and 18 gives 2. An
    // interval of 0 or less counts as 1, which avoids a division by zero.
    if (k < start) return 0;
    return (k - start) / std::max(every, 1);
}

// Runs fn(s, d, steps) -> new d over the clipped area, steps counted along
// rows or along each row's columns.
template <typename P, typename Fn>
void GradientPixels(Frame<P>& f, const Area& a, int byRows, int start, int every, Fn fn) {
    // Positions count from the clipped area's first row or column, so a picture cut at the top or
    // left starts its gradient at the visible edge.
    for (int r = 0; r < a.height; ++r) {
        const P* s = f.source.Row(a.top + r) + a.left;
        P* d = f.back.Row(a.y + r) + a.x;
        for (int i = 0; i < a.width; ++i) {
            // A source pixel of value 0 is left out, whatever colour key the object has.
            if (s[i]) d[i] = fn(s[i], d[i], GradientSteps(byRows ? r : i, start, every));
        }
    }
}

}  // namespace

int DrawHalf(int x, int y, int object, int left, int top, int right, int bottom) {
    return BlendDraw(x, y, object, left, top, right, bottom, false, [](auto px, const Layout&) {
        using P = typename decltype(px)::type;
        const P half = static_cast<P>(HalfMask);
        // Shifting the whole pixel moves each channel's lowest bit into its neighbour, and the
        // mask removes it. Both halves are rounded down before adding, so a channel cannot
        // overflow: 31 and 31 give 30, 31 and 20 give 25.
        return [half](P s, P d) { return static_cast<P>(((s >> 1) & half) + ((d >> 1) & half)); };
    });
}

int DrawAlpha(int x, int y, float alpha, int object, int left, int top, int right, int bottom) {
    const float a[3] = {alpha, alpha, alpha};
    return AlphaDraw(x, y, a, object, left, top, right, bottom);
}

int DrawAlphaRGB(int x, int y, float red, float green, float blue, int object, int left, int top, int right,
                 int bottom) {
    const float a[3] = {red, green, blue};
    return AlphaDraw(x, y, a, object, left, top, right, bottom);
}

int DrawCrossFade(int x, int y, int level, int object, int left, int top, int right, int bottom) {
    const int l[3] = {level, level, level};
    return CrossFadeDraw(x, y, l, object, left, top, right, bottom);
}

int DrawCrossFadeRGB(int x, int y, int red, int green, int blue, int object, int left, int top, int right,
                     int bottom) {
    const int l[3] = {red, green, blue};
    return CrossFadeDraw(x, y, l, object, left, top, right, bottom);
}

int DrawAlphaGradient(int x, int y, float red, float green, float blue, int byRows, int start, int every,
                      int object, int left, int top, int right, int bottom) {
    plat::Surface* source = SourceSurface(object);
    Area a{};
    const Clip clip = ClipArea(x, y, source, left, top, right, bottom, &a);
    // An area clipped away entirely counts as success with nothing to draw; any other refusal
    // returns 0.
    if (clip != Clip::Draw) return clip == Clip::Empty ? 1 : 0;
    const float alpha[3] = {std::clamp(red, 0.0f, 1.0f), std::clamp(green, 0.0f, 1.0f),
                            std::clamp(blue, 0.0f, 1.0f)};
    return WithSurfaces(source, false, [&]<typename P>(Frame<P>& f) {
        const Layout& l = f.layout;
        GradientPixels(f, a, byRows, start, every, [&](P s, P d, int steps) {
            std::uint32_t v = 0;
            for (int c = 0; c < 3; ++c) {
                // Only the back's weight fades with the steps, by 1/32 each, while the source
                // keeps its own. At alpha 0.5 and 8 steps the back counts 0.25, so source 200 over
                // back 100 gives 125; from 16 steps on the back is gone. The two weights never
                // exceed 1 together, so no channel spills into the next.
                const float back = std::max(1.0f - alpha[c] - static_cast<float>(steps) / 32.0f, 0.0f);
                v |= static_cast<std::uint32_t>(alpha[c] * static_cast<float>(Own(l, s, c)) +
                                                back * static_cast<float>(Own(l, d, c)))
                     << l.shift[c];
            }
            return static_cast<P>(v);
        });
    });
}

int DrawCrossFadeGradient(int x, int y, int red, int green, int blue, int byRows, int start, int every,
                          int object, int left, int top, int right, int bottom) {
    plat::Surface* source = SourceSurface(object);
    Area a{};
    const Clip clip = ClipArea(x, y, source, left, top, right, bottom, &a);
    if (clip != Clip::Draw) return clip == Clip::Empty ? 1 : 0;
    const int m[3] = {31 - Level(red), 31 - Level(green), 31 - Level(blue)};
    return WithSurfaces(source, true, [&]<typename P>(Frame<P>& f) {
        const Layout& l = f.layout;
        GradientPixels(f, a, byRows, start, every, [&](P s, P d, int steps) {
            return Mix(l, s, d, [&](int c, int i, int j) {
                // Each step lowers the table index by one, and the floor of 0 keeps it in range:
                // 21 becomes 16 after 5 steps and stays at 0 from 21 steps on.
                const int mc = std::max(m[c] - steps, 0);
                if constexpr (sizeof(P) == 2)
                    return static_cast<int>(CrossFadeTable[c][mc][i][j]);
                else
                    return CrossFadeValue(Scaled<P>(mc), i, j, 255);
            });
        });
    });
}

int DrawAdd(int x, int y, int object, int left, int top, int right, int bottom) {
    return DrawAddLevel(x, y, 1.0f, object, left, top, right, bottom);
}

int DrawAddLevel(int x, int y, float strength, int object, int left, int top, int right, int bottom) {
    // The index falls as the strength rises: 1.0 gives 0, 0.5 gives 15.5 cut to 15, and 0 gives
    // 31.
    const int m = Level(Trunc(31.0f - strength * 31.0f));
    auto rows = [m]<typename P>(const Frame<P>& f, const std::uint8_t* s, std::uint8_t* d, const Area& a) {
        PixelLayout vector{};
        // Only the 32-bit layout has a vector add; 16-bit displays go through AddTable below.
        if (!VectorLayout(f.layout, sizeof(P), &vector) || vector != PixelLayout::Xrgb8888) return false;
        // The step is scaled just as in the per-pixel path, so both work from the same amount.
        AddRows8888(d, f.back.pitch, s, f.source.pitch, a.width, a.height, Scaled<P>(m));
        return true;
    };
    return BlendDraw(x, y, object, left, top, right, bottom, true, rows, [m](auto px, const Layout& l) {
        using P = typename decltype(px)::type;
        return [&l, m](P s, P d) -> P {
            if constexpr (sizeof(P) == 2)
                return Mix(l, s, d, [m](int c, int i, int j) { return AddTable[c][m][i][j]; });
            else
                return Mix(l, s, d, [m](int, int i, int j) { return AddValue(Scaled<P>(m), i, j, 255); });
        };
    });
}

int DrawSubtract(int x, int y, int object, int left, int top, int right, int bottom) {
    return BlendDraw(x, y, object, left, top, right, bottom, true, [](auto px, const Layout& l) {
        using P = typename decltype(px)::type;
        return [&l](P s, P d) -> P {
            int sc[3];
            Split(l, s, sc);
            // The source's red channel alone sets the amount taken from all three back channels;
            // its green and blue have no effect.
            const int red = sc[0];
            if constexpr (sizeof(P) == 2)
                return Mix(l, s, d, [red](int c, int, int j) { return SubtractTable[c][j][red]; });
            else
                return Mix(l, s, d, [red](int, int, int j) { return SubtractValue(j, red); });
        };
    });
}

// Softens the outline by averaging each drawn pixel with the back pixels under its empty
// neighbours above, left, right and below. Those neighbours are never written by this draw, so the
// back read there is still the old picture and the scan order does not matter.
int DrawSmoothEdges(int x, int y, int object, int left, int top, int right, int bottom) {
    plat::Surface* source = SourceSurface(object);
    Area a{};
    const Clip clip = ClipArea(x, y, source, left, top, right, bottom, &a);
    if (clip != Clip::Draw) return clip == Clip::Empty ? 1 : 0;
    return WithSurfaces(source, true, [&]<typename P>(Frame<P>& f) {
        const Layout& l = f.layout;
        constexpr int kNext[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
        for (int r = 0; r < a.height; ++r) {
            for (int i = 0; i < a.width; ++i) {
                const P s = f.source.At(a.left + i, a.top + r);
                if (!s) continue;
                int sum[3];
                Split(l, s, sum);
                int count = 1;
                for (const auto& n : kNext) {
                    const int ni = i + n[0], nr = r + n[1];
                    // Neighbours outside the clipped area are not looked at, so a picture cut by
                    // the clip area gets no softening along the cut.
                    if (ni < 0 || nr < 0 || ni >= a.width || nr >= a.height) continue;
                    // A neighbour with a picture pixel of its own adds nothing, so the inside of
                    // the picture stays sharp.
                    if (f.source.At(a.left + ni, a.top + nr)) continue;
                    int d[3];
                    Split(l, f.back.At(a.x + ni, a.y + nr), d);
                    for (int c = 0; c < 3; ++c) sum[c] += d[c];
                    ++count;
                }
                // With no empty neighbour the source pixel is copied unchanged. Otherwise each
                // channel is a whole-number average: source 30 with two back values of 12 and 6
                // gives 48 / 3 = 16.
                f.back.At(a.x + i, a.y + r) =
                    count == 1 ? s : Join<P>(l, sum[0] / count, sum[1] / count, sum[2] / count);
            }
        }
    });
}

}  // namespace elDraw
