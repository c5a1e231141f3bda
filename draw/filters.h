// Filters that rework a region (x, y, width, height) of the back buffer in
// place. The region is cut to the back buffer; ClipRect does not apply. Each
// returns 1, or 0 when the back buffer cannot be locked. On a 16-bit display
// they need its tables.
#pragma once

namespace elDraw {

// Smoke or flames: rows rise by one, now and then averaged with their
// neighbours as NoiseTable decides.
int FilterRise(int x, int y, int width, int height);
// The averaging only in the channels whose flags are non-zero.
int FilterRiseRGB(int red, int green, int blue, int x, int y, int width, int height);
// Each inner pixel the average of its four neighbours, row by row in place.
int FilterBlur(int x, int y, int width, int height);
int FilterBlurRGB(int red, int green, int blue, int x, int y, int width, int height);
// The region at twice (four times) its size at (x, y), through BufferSprite;
// sparse fills only every second column and row of the enlargement.
int Zoom2(int x, int y, int width, int height, int sparse);
int Zoom4(int x, int y, int width, int height, int sparse);
// Cells of cell x cell pixels within radius of the centre take the colour of
// their top-left pixel.
int MosaicCircle(int centreX, int centreY, int radius, int cell);
// Each channel plus NoiseTable values shifted left by shift, clamped.
int FilterNoise(int shift, int x, int y, int width, int height);
int FilterNoiseRGB(int red, int green, int blue, int shift, int x, int y, int width, int height);

}  // namespace elDraw
