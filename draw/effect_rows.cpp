/*
 * Redraws a source rectangle as waves, scrolls, mosaics, scanlines, jitter or a roll by choosing
 * which source row lands on a screen row and how far sideways. Row narrows the 64-bit positions
 * before calling Draw; the roll checks its own and uses DrawOpaque. Animated draws use their
 * stored phase or position first and advance it by FrameTime afterwards. That state belongs to the
 * effect, not the caller, so two calls in one frame advance it twice.
 */
#include "draw/effect_rows.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include "draw/blit.h"
#include "draw/display.h"
#include "system/maths.h"
#include "system/pacing.h"
#include "system/random.h"

namespace elDraw {

namespace {

// The phases and positions of the animated draws, each its own.
float WavePhase = 0.0f;
// Kept across calls: after an odd number of alternating rows the next DrawWave starts with the
// opposite sign.
int WaveSign = 1;
float WaveScrollPhase = 0.0f, WaveScrollPosition = 0.0f;
float WaveBandPhase = 0.0f, WaveBandPosition = 0.0f;
float TileOffsetX = 0.0f, TileOffsetY = 0.0f;
float RollPhase = 0.0f;

// v kept in [0, span).
float Wrap(float v, float span) {
    if (!(span > 0.0f) || !std::isfinite(v)) return 0.0f;
    v = std::fmod(v, span);
    if (v < 0.0f) v += span;
    // A tiny negative v plus span can round to span itself, which lies outside the range.
    return v >= span ? 0.0f : v;
}

int Whole(float v) { return static_cast<int>(v); }   // v is kept small by Wrap

// The shift is cut toward zero. Row 10 with period 4 and phase 30.7 gives 2 + 30 = 32 degrees;
// rows 8 to 11 share that angle.
int WaveOffset(int amplitude, int period, float phase, int row) {
    const int degrees = period != 0 ? row / period + Whole(phase) : Whole(phase) + row;
    // A negative remainder is lifted by one turn, so -90 becomes 270.
    const int angle = ((degrees % 360) + 360) % 360;
    return static_cast<int>(static_cast<double>(amplitude) * elSystem::Cos(angle * std::numbers::pi / 180.0));
}

void Advance(float* phase, float speed) { *phase = Wrap(*phase + elSystem::FrameTime * speed, 360.0f); }

// Positions are summed in 64 bits, as a position near the ends of the int
// range plus an offset would overflow; a row placed past the int range lies
// off every screen.
bool OnIntRange(std::int64_t x, std::int64_t y) { return x >= INT_MIN && x <= INT_MAX && y >= INT_MIN && y <= INT_MAX; }

void Row(std::int64_t x, std::int64_t y, int object, int left, int row, int right) {
    if (OnIntRange(x, y)) Draw(static_cast<int>(x), static_cast<int>(y), object, left, row, right, row + 1);
}

// Row r of a rectangle whose top row is `top`, placed at y.
std::int64_t Below(int y, int r, int top) { return std::int64_t{y} + (std::int64_t{r} - top); }

}  // namespace

void DrawWave(int x, int y, int amplitude, int period, float speed, int object, int left, int top, int right,
              int bottom, int alternate) {
    for (int r = top; r < bottom; ++r) {
        int o = WaveOffset(amplitude, period, WavePhase, r);
        if (alternate) {
            o *= WaveSign;
            WaveSign = -WaveSign;
        }
        Row(std::int64_t{x} + o, Below(y, r, top), object, left, r, right);
    }
    Advance(&WavePhase, speed);
}

void DrawTiledScroll(float speedX, float speedY, int object, int left, int top, int right, int bottom) {
    const int w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    const int ox = Whole(TileOffsetX), oy = Whole(TileOffsetY);
    // One extra tile makes up for the division's remainder, the other for the offset to the left:
    // with 640 across and w 100, eight tiles from -99 reach 701.
    for (int i = 0; i < ScreenWidth / w + 2; ++i)
        for (int j = 0; j < ScreenHeight / h + 2; ++j) Draw(w * i + ox, h * j + oy, object, left, top, right, bottom);
    // Kept within one tile left of and above the screen's corner.
    TileOffsetX = -Wrap(-(TileOffsetX + elSystem::FrameTime * speedX), static_cast<float>(w));
    TileOffsetY = -Wrap(-(TileOffsetY + elSystem::FrameTime * speedY), static_cast<float>(h));
}

void DrawWaveScroll(int x, int y, int amplitude, int period, float waveSpeed, float scrollSpeed, int object,
                    int left, int top, int right, int bottom) {
    const int h = bottom - top;
    if (h <= 0) return;
    for (int r = top; r < bottom; ++r) {
        const int o = WaveOffset(amplitude, period, WaveScrollPhase, r);
        int q = Whole(WaveScrollPosition) + r;
        // While the position is below h, one subtraction is enough: for rows 10 to 19 at position
        // 4, r 17 gives 21 and then 11.
        if (q >= bottom) q = top + (q - bottom);
        Row(std::int64_t{x} + o, Below(y, r, top), object, left, q, right);
    }
    Advance(&WaveScrollPhase, waveSpeed);
    WaveScrollPosition = Wrap(WaveScrollPosition - elSystem::FrameTime * scrollSpeed, static_cast<float>(h));
}

void DrawWaveBand(int topRow, int bottomRow, int amplitude, int period, float waveSpeed, float scrollSpeed,
                  int object, int left, int top, int right, int bottom) {
    const int w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    // Rows outside the clip area would draw nothing: a far row range is not walked.
    for (int k = std::max(topRow, ClipRect.top), end = std::min(bottomRow, ClipRect.bottom); k < end; ++k) {
        // The rectangle repeats down the screen: with h 8, screen row 13 at position 5 takes (5 +
        // 5) % 8 = 2 rows below top.
        const int row = top + (k % h + Whole(WaveBandPosition)) % h;
        const int o = WaveOffset(amplitude, period, WaveBandPhase, k);
        // For a non-negative amplitude, o - amplitude is never above 0, so the wave opens no gap
        // at the left edge.
        for (int i = 0; i < ScreenWidth / w + 2; ++i)
            Row(std::int64_t{o} - amplitude + std::int64_t{w} * i, k, object, left, row, right);
    }
    Advance(&WaveBandPhase, waveSpeed);
    WaveBandPosition = Wrap(WaveBandPosition - elSystem::FrameTime * scrollSpeed, static_cast<float>(h));
}

void DrawRowMosaic(int x, int y, int n, int object, int left, int top, int right, int bottom) {
    // Below 1 every row stands for itself.
    const int every = n < 1 ? 1 : n;
    for (int r = top; r < bottom; r += every) {
        for (int k = 0; k < every && r + k < bottom; ++k) Row(x, Below(y, r, top) + k, object, left, r, right);
    }
}

void DrawScanlines(int x, int y, int step, int object, int left, int top, int right, int bottom) {
    if (step == 0) return;
    // The first gap comes before any drawing, so the top row is skipped: step 2 over rows 0 to 6
    // draws 2, 4 and 6.
    for (int r = top + (step > 0 ? step : elSystem::Rand() % -step + 1); r < bottom;
         r += step > 0 ? step : elSystem::Rand() % -step + 1)
        Row(x, Below(y, r, top), object, left, r, right);
}

void DrawJitter(int x, int y, int amount, int object, int left, int top, int right, int bottom) {
    if (amount <= 0) {
        Draw(x, y, object, left, top, right, bottom);
        return;
    }
    for (int r = top; r < bottom; ++r) {
        // An amount of 4 gives Rand() % 8 - 4. Zero was handled above, as it would make the
        // divisor zero.
        const std::int64_t shift = elSystem::Rand() % (2 * std::int64_t{amount}) - amount;
        Row(x + shift, Below(y, r, top), object, left, r, right);
    }
}

void DrawRoll(int x, int y, int forward, float speed, int object, int left, int top, int right, int bottom) {
    const int h = bottom - top;
    if (h < 2) {
        // No drum to roll around: the rows as they are.
        if (h == 1) DrawOpaque(x, y, object, left, top, right, bottom);
        return;
    }
    int previous = -1;
    for (int k = 0; k < h; ++k) {
        const double angle = (RollPhase + k) * 2.0 * std::numbers::pi / (h - 1);
        const int end = static_cast<int>(h / 2 + elSystem::Cos(angle) * (h / 2));
        for (int d = previous + 1; d <= end; ++d) {
            if (OnIntRange(x, std::int64_t{y} + d)) DrawOpaque(x, y + d, object, left, top + k, right, top + k + 1);
        }
        previous = end;
    }
    const float step = elSystem::FrameTime * speed;
    RollPhase = Wrap(RollPhase + (forward ? step : -step), static_cast<float>(h));
}

}  // namespace elDraw
