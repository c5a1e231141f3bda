/*
 * Reworks back buffer pixels in place, or enlarges them by way of a work surface. The public
 * functions turn their arguments into channel flags, a factor or a noise reader and pass them to
 * shared workers. A worker cuts the region to the buffer first, then runs a lambda that is
 * instantiated for the display's pixel type. The noise readers live at namespace level, so a
 * noise-driven filter carries on in the noise where its last call stopped.
 */
#include "draw/filters.h"
#include <algorithm>
#include <cmath>
#include "draw/blit.h"
#include "draw/effect_frame.h"

namespace elDraw {

using namespace effect;

namespace {

// One reader for each noise-driven filter, so that calling one does not move another's place in
// the noise.
NoiseReader RiseNoise, RiseRGBNoise, NoiseNoise, NoiseRGBNoise;

// The region inside the back buffer; false when nothing of it is.
bool Region(int x, int y, int width, int height, plat::Rect* out) {
    int w = 0, h = 0;
    if (!BackBuffer || plat::GetSurfaceSize(BackBuffer, &w, &h) != plat::DD_OK) return false;
    *out = plat::Rect{std::max(x, 0), std::max(y, 0), std::min(x + width, w), std::min(y + height, h)};
    return out->right > out->left && out->bottom > out->top;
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

// Row py is written to row py - 1. Going from top to bottom, each pixel is read before it is
// overwritten, and the averages too see only values from before the call. The outer columns and
// the two lowest rows are never written, so what stands there keeps feeding the rise.
int Rise(NoiseReader& noise, const bool flags[3], int x, int y, int width, int height) {
    plat::Rect r{};
    if (!Region(x, y, width, height, &r)) return 1;
    return WithBackBuffer(true, [&]<typename P>(Frame<P>& f) {
        int run = 0;
        for (int py = r.top + 1; py < r.bottom - 1; ++py) {
            for (int px = r.left + 1; px < r.right - 1; ++px) {
                // The current noise value sets the run length and is kept until the run ends. A 2
                // gives one averaged pixel, then one plain copy; 0 and 1 give a plain copy at
                // once.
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

// Left and upper neighbours are already averaged when they are read, so colour spreads to the
// right and down. The one-pixel border stays as it was, since its pixels lack neighbours inside
// the region.
int Blur(const bool flags[3], int x, int y, int width, int height) {
    plat::Rect r{};
    if (!Region(x, y, width, height, &r)) return 1;
    return WithBackBuffer(true, [&]<typename P>(Frame<P>& f) {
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

int Noise(NoiseReader& noise, const bool flags[3], int shift, int x, int y, int width, int height) {
    plat::Rect r{};
    if (!Region(x, y, width, height, &r)) return 1;
    // Values past 31 saturate anyway.
    const int by = std::clamp(shift, 0, 5);
    return WithBackBuffer(true, [&]<typename P>(Frame<P>& f) {
        // 8-bit channels need three more bits for the same strength: noise 2 at shift 1 adds 4 of
        // 31 or 32 of 255.
        const int scale = sizeof(P) == 2 ? 0 : 3;
        for (int py = r.top; py < r.bottom; ++py) {
            P* row = f.back.Row(py);
            for (int px = r.left; px < r.right; ++px) {
                int c[3];
                Split(f.layout, row[px], c);
                for (int k = 0; k < 3; ++k) {
                    // Only flagged channels take a noise value, each its own, so the flags also
                    // decide how fast the reader advances.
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
    if (radius <= 0 || !Region(centreX - radius, centreY - radius, 2 * radius, 2 * radius, &r)) return 1;
    // A cell size of 0 would keep the loops below from advancing.
    const int size = std::max(cell, 1);
    return WithBackBuffer(false, [&]<typename P>(Frame<P>& f) {
        for (int cy = r.top; cy < r.bottom; cy += size)
            for (int cx = r.left; cx < r.right; cx += size) {
                // The cell's corner gives the colour even when it lies outside the circle itself.
                const P colour = f.back.At(cx, cy);
                for (int py = cy; py < std::min(cy + size, static_cast<int>(r.bottom)); ++py)
                    for (int px = cx; px < std::min(cx + size, static_cast<int>(r.right)); ++px) {
                        const double dx = px - centreX, dy = py - centreY;
                        if (static_cast<int>(std::sqrt(dx * dx + dy * dy)) < radius) f.back.At(px, py) = colour;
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
