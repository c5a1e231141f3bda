#include "draw/filters.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include "draw/blit.h"
#include "draw/effect_frame.h"
#include "draw/filter_average.h"
#include "draw/noise_values.h"
#include "draw/rise_choices.h"
#include "system/random.h"

namespace elDraw {

using namespace effect;

NoiseReader effect::RiseNoise, effect::RiseRGBNoise, effect::NoiseNoise, effect::NoiseRGBNoise;

namespace {

// The region inside the back buffer; false when nothing of it is. In 64
// bits: a position near the ends of the int range plus a size would overflow.
bool Region(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height, plat::Rect* out) {
    int w = 0, h = 0;
    if (!BackBuffer || plat::GetSurfaceSize(BackBuffer, &w, &h) != plat::DD_OK) return false;
    const std::int64_t left = std::max<std::int64_t>(x, 0), top = std::max<std::int64_t>(y, 0);
    const std::int64_t right = std::min<std::int64_t>(x + width, w), bottom = std::min<std::int64_t>(y + height, h);
    if (right <= left || bottom <= top) return false;
    *out = plat::Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
    return true;
}

// The four neighbours' average in the flagged channels, the pixel's own in the others.
template <typename P>
P Average(const Frame<P>& f, int x, int y, const bool flags[3]) {
    int own[3], sum[3] = {0, 0, 0};
    Split(f.layout, f.back.At(x, y), own);
    for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
        int c[3];
        Split(f.layout, f.back.At(x + dx, y + dy), c);
        for (int k = 0; k < 3; ++k) sum[k] += c[k];
    }
    for (int k = 0; k < 3; ++k) {
        // The shift divides by four and drops the remainder: 10, 11, 11 and 11 sum to 43 and give
        // 10.
        if (flags[k]) own[k] = sum[k] >> 2;
    }
    return Join<P>(f.layout, own[0], own[1], own[2]);
}

template <typename Noise, typename P>
void RiseRows(Frame<P>& f, const NeighbourAverage<P>& a, NoiseReader& noise, const plat::Rect& r) {
    // Most pixels move up as they are: one copy of the row, then the few
    // averages (made before the copy overwrites their upper neighbours).
    constexpr int kChunk = 256;
    static_assert(kChunk + 2 <= DrawnNoise::kBlock, "a chunk's entries fit a block drawn ahead");
    std::uint16_t picked[kChunk + 8];
    P mean[kChunk];
    RiseChoices<Noise> choices(noise);
    for (int py = r.top + 1; py < r.bottom - 1; ++py) {
        P* out = f.back.Row(py - 1);
        const P* row = f.back.Row(py);
        const P* down = f.back.Row(py + 1);
        for (int from = r.left + 1; from < r.right - 1; from += kChunk) {
            const int count = std::min(kChunk, static_cast<int>(r.right) - 1 - from);
            const int n = choices.Fill(picked, count);
            for (int k = 0; k < n; ++k) {
                const int px = from + picked[k];
                mean[k] = a.Pack(a.Average(a.Spread(row[px]), a.Spread(row[px - 1]) + a.Spread(row[px + 1]) +
                                                                  a.Spread(out[px]) + a.Spread(down[px])));
            }
            std::memcpy(out + from, row + from, static_cast<std::size_t>(count) * sizeof(P));
            for (int k = 0; k < n; ++k) out[from + picked[k]] = mean[k];
        }
    }
}

int Rise(NoiseReader& noise, const bool flags[3], int x, int y, int width, int height) {
    plat::Rect r{};
    if (!Region(x, y, width, height, &r)) return 1;
    return WithBackBuffer(true, [&]<typename P>(Frame<P>& f) {
        const NeighbourAverage<P> a(f.layout, flags);
        if (a.usable) {
            // Without the table the noise is drawn, as the reader's Peek does.
            if (EffectTablesBuilt) RiseRows<TableNoise>(f, a, noise, r);
            else RiseRows<DrawnNoise>(f, a, noise, r);
            return;
        }
        int run = 0;
        for (int py = r.top + 1; py < r.bottom - 1; ++py) {
            for (int px = r.left + 1; px < r.right - 1; ++px) {
                if (run + 1 < noise.Peek()) {
                    f.back.At(px, py - 1) = Average(f, px, py, flags);
                    ++run;
                } else {
                    f.back.At(px, py - 1) = f.back.At(px, py);
                    run = 0;
                    noise.Advance();
                }
            }
        }
    });
}

// In place, row by row: the left neighbour is the pixel just written, the
// upper one from the row done before. Only the left one makes a pixel wait
// on the last, so the rest of each sum is made for a chunk first, then the
// chain of averages, then the pixels.
template <typename P>
void BlurRows(Frame<P>& f, const NeighbourAverage<P>& a, const plat::Rect& r) {
    using Word = typename NeighbourAverage<P>::Word;
    constexpr int kChunk = 256;
    Word rest[kChunk], keep[kChunk], mean[kChunk];
    const Word flagged = a.flagged;
    for (int py = r.top + 1; py < r.bottom - 1; ++py) {
        P* row = f.back.Row(py);
        const P* up = f.back.Row(py - 1);
        const P* down = f.back.Row(py + 1);
        Word left = a.Spread(row[r.left]) & flagged;
        for (int from = r.left + 1; from < r.right - 1; from += kChunk) {
            const int count = std::min(kChunk, static_cast<int>(r.right) - 1 - from);
            for (int k = 0; k < count; ++k) {
                const int px = from + k;
                rest[k] = a.Spread(row[px + 1]) + a.Spread(up[px]) + a.Spread(down[px]);
                keep[k] = a.Spread(row[px]) & ~flagged;
            }
            int k = 0;
            if (a.roomy) {
                // Two pixels a step: floor((floor((l + s0) / 4) + s1) / 4) is
                // floor((l + s0 + 4 s1) / 16), which the fields' room holds.
                for (; k + 1 < count; k += 2) {
                    mean[k] = ((left + rest[k]) >> 2) & flagged;
                    left = ((left + rest[k] + (rest[k + 1] << 2)) >> 4) & flagged;
                    mean[k + 1] = left;
                }
            }
            for (; k < count; ++k) mean[k] = left = ((left + rest[k]) >> 2) & flagged;
            for (k = 0; k < count; ++k) row[from + k] = a.Pack(mean[k] | keep[k]);
        }
    }
}

int Blur(const bool flags[3], int x, int y, int width, int height) {
    plat::Rect r{};
    if (!Region(x, y, width, height, &r)) return 1;
    return WithBackBuffer(true, [&]<typename P>(Frame<P>& f) {
        const NeighbourAverage<P> a(f.layout, flags);
        if (a.usable) {
            BlurRows(f, a, r);
            return;
        }
        for (int py = r.top + 1; py < r.bottom - 1; ++py)
            for (int px = r.left + 1; px < r.right - 1; ++px) f.back.At(px, py) = Average(f, px, py, flags);
    });
}

int Zoom(int factor, int x, int y, int width, int height, int sparse) {
    plat::Surface* buffer = ObjectTable[BufferSprite].Surface;
    if (!buffer) return 0;
    plat::Rect r{};
    if (!Region(x, y, width, height, &r)) return 1;
    // The enlargement must fit the work buffer.
    int bw = 0, bh = 0;
    plat::GetSurfaceSize(buffer, &bw, &bh);
    // w and h count source pixels: a work buffer 640 wide takes at most 160 columns at factor 4.
    const int w = std::min(r.right - r.left, bw / factor), h = std::min(r.bottom - r.top, bh / factor);
    if (w <= 0 || h <= 0) return 1;
    const int locked = WithSurfaces(buffer, false, [&]<typename P>(Frame<P>& f) {
        for (int j = 0; j < h; ++j) {
            const P* from = f.back.Row(r.top + j) + r.left;
            for (int v = 0; v < factor; ++v) {
                // With factor 4, sparse writes rows and columns 0 and 2 of each 4 x 4 block and
                // leaves the others in the work buffer untouched.
                if (sparse && v % 2) continue;
                P* to = f.source.Row(j * factor + v);
                for (int i = 0; i < w; ++i)
                    for (int u = 0; u < factor; u += sparse ? 2 : 1) to[i * factor + u] = from[i];
            }
        }
    });
    if (!locked) return 0;
    // Drawn at the cut region's corner: with x = -10 the enlargement starts at column 0.
    DrawOpaque(r.left, r.top, BufferSprite, 0, 0, w * factor, h * factor);
    return 1;
}

// Each flagged channel plus the reading's next value shifted, saturated.
// Without the table the values are drawn, as the reader's Next does.
template <typename Noise, typename P>
void NoiseRows(Frame<P>& f, const NeighbourAverage<P>& a, NoiseReader& noise, const bool flags[3], int shift,
               const plat::Rect& r) {
    using Word = typename NeighbourAverage<P>::Word;
    constexpr int kBits = NeighbourAverage<P>::kBits;
    int place[3], channels = 0;
    Word fields = 0, lowest = 0;
    for (int c = 0; c < 3; ++c) {
        fields |= NeighbourAverage<P>::kField << a.at[c];
        if (!flags[c]) continue;
        place[channels++] = a.at[c] + shift;
        lowest |= Word{1} << a.at[c];
    }
    // A field past its top has one of the two bits above it set.
    const Word over = (lowest | lowest << 1) << kBits;
    constexpr int kChunk = 256;
    static_assert(3 * kChunk + 2 <= DrawnNoise::kBlock, "a chunk's entries fit a block drawn ahead");
    Noise values;
    int position = noise.position;
    for (int py = r.top; py < r.bottom; ++py) {
        P* row = f.back.Row(py);
        for (int from = r.left; from < r.right; from += kChunk) {
            const int to = std::min(from + kChunk, static_cast<int>(r.right));
            auto cursor = values.Start((to - from) * channels);
            for (int px = from; px < to; ++px) {
                Word w = a.Spread(row[px]);
                for (int k = 0; k < channels; ++k) {
                    w += static_cast<Word>(cursor.Entry(position)) << place[k];
                    if (++position >= NoiseTableSize) position = cursor.Restart();
                }
                const Word full = (w & over) >> kBits;
                const Word top = (full | full >> 1) & lowest;
                row[px] = a.Pack((w | ((top << kBits) - top)) & fields);
            }
            values.Stop(cursor);
        }
    }
    values.Finish();
    noise.position = position;
}

int Noise(NoiseReader& noise, const bool flags[3], int shift, int x, int y, int width, int height) {
    plat::Rect r{};
    if (!Region(x, y, width, height, &r)) return 1;
    // Values past 31 saturate anyway.
    const int by = std::clamp(shift, 0, 5);
    return WithBackBuffer(true, [&]<typename P>(Frame<P>& f) {
        const int scale = sizeof(P) == 2 ? 0 : 3;
        const NeighbourAverage<P> a(f.layout, flags);
        // A value drawn and not yet used is left by a reading elsewhere
        // than Next; the pixel-by-pixel loop takes it as it is.
        if (a.usable && noise.drawn < 0) {
            if (EffectTablesBuilt) NoiseRows<TableNoise>(f, a, noise, flags, by + scale, r);
            else NoiseRows<DrawnNoise>(f, a, noise, flags, by + scale, r);
            return;
        }
        for (int py = r.top; py < r.bottom; ++py) {
            P* row = f.back.Row(py);
            for (int px = r.left; px < r.right; ++px) {
                int c[3];
                Split(f.layout, row[px], c);
                for (int k = 0; k < 3; ++k) {
                    if (flags[k]) c[k] = std::min(c[k] + (noise.Next() << (by + scale)), Top<P>);
                }
                row[px] = Join<P>(f.layout, c[0], c[1], c[2]);
            }
        }
    });
}

}  // namespace

int FilterRise(int x, int y, int width, int height) {
    const bool all[3] = {true, true, true};
    return Rise(RiseNoise, all, x, y, width, height);
}

int FilterRiseRGB(int red, int green, int blue, int x, int y, int width, int height) {
    const bool flags[3] = {red != 0, green != 0, blue != 0};
    return Rise(RiseRGBNoise, flags, x, y, width, height);
}

int FilterBlur(int x, int y, int width, int height) {
    const bool all[3] = {true, true, true};
    return Blur(all, x, y, width, height);
}

int FilterBlurRGB(int red, int green, int blue, int x, int y, int width, int height) {
    const bool flags[3] = {red != 0, green != 0, blue != 0};
    return Blur(flags, x, y, width, height);
}

int Zoom2(int x, int y, int width, int height, int sparse) { return Zoom(2, x, y, width, height, sparse); }

int Zoom4(int x, int y, int width, int height, int sparse) { return Zoom(4, x, y, width, height, sparse); }

int MosaicCircle(int centreX, int centreY, int radius, int cell) {
    plat::Rect r{};
    const std::int64_t reach = radius;
    if (radius <= 0 || !Region(centreX - reach, centreY - reach, 2 * reach, 2 * reach, &r)) return 1;
    // A cell larger than the region covers it as the region's size does.
    const int size = std::clamp(cell, 1, std::max(r.right - r.left, r.bottom - r.top));
    return WithBackBuffer(false, [&]<typename P>(Frame<P>& f) {
        for (int cy = r.top; cy < r.bottom; cy += size)
            for (int cx = r.left; cx < r.right; cx += size) {
                const P colour = f.back.At(cx, cy);
                for (int py = cy; py < std::min(cy + size, static_cast<int>(r.bottom)); ++py)
                    for (int px = cx; px < std::min(cx + size, static_cast<int>(r.right)); ++px) {
                        const double dx = static_cast<double>(px) - centreX, dy = static_cast<double>(py) - centreY;
                        // trunc(d) < radius as d < radius: no conversion of a distance past the int range.
                        if (std::sqrt(dx * dx + dy * dy) < radius) f.back.At(px, py) = colour;
                    }
            }
    });
}

int FilterNoise(int shift, int x, int y, int width, int height) {
    const bool all[3] = {true, true, true};
    return Noise(NoiseNoise, all, shift, x, y, width, height);
}

int FilterNoiseRGB(int red, int green, int blue, int shift, int x, int y, int width, int height) {
    const bool flags[3] = {red != 0, green != 0, blue != 0};
    return Noise(NoiseRGBNoise, flags, shift, x, y, width, height);
}

}  // namespace elDraw
