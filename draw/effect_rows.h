// Raster effects built from one-row copies of a source rectangle (left, top,
// right, bottom; right and bottom exclusive), so they clip and key as Draw
// does. The animated ones keep their phase and scroll position between calls
// and advance them by FrameTime.
#pragma once

namespace elDraw {

// Each row shifted by amplitude * cos(angle); angle in degrees is row /
// period + phase (row + phase for period 0). alternate flips the shift's
// sign from row to row. speed in degrees per second.
void DrawWave(int x, int y, int amplitude, int period, float speed, int object, int left, int top, int right,
              int bottom, int alternate);
// The whole screen tiled with the rectangle, moving by the speeds.
void DrawTiledScroll(float speedX, float speedY, int object, int left, int top, int right, int bottom);
// A wave whose rows also scroll upward through the rectangle. Row r lands
// at y + r - top, as DrawWave's, and a row scrolled past the bottom comes
// back as the top row itself: placed at y + r, a rectangle below row 0
// would be drawn lower by its top, and wrapped to top + 1 its top row would
// never show.
void DrawWaveScroll(int x, int y, int amplitude, int period, float waveSpeed, float scrollSpeed, int object,
                    int left, int top, int right, int bottom);
// Screen rows topRow..bottomRow - 1 filled across with waving, scrolling rows.
void DrawWaveBand(int topRow, int bottomRow, int amplitude, int period, float waveSpeed, float scrollSpeed,
                  int object, int left, int top, int right, int bottom);
// Every n-th row drawn over n rows.
void DrawRowMosaic(int x, int y, int n, int object, int left, int top, int right, int bottom);
// step > 0: every step-th row only; step < 0: random gaps of 1..-step rows.
void DrawScanlines(int x, int y, int step, int object, int left, int top, int right, int bottom);
// Each row moved sideways by a random -amount..amount - 1.
void DrawJitter(int x, int y, int amount, int object, int left, int top, int right, int bottom);
// The picture rolled around a drum, forward (non-zero) or backward.
void DrawRoll(int x, int y, int forward, float speed, int object, int left, int top, int right, int bottom);

}  // namespace elDraw
