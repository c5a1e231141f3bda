// Pixel-effect draws: a source rectangle (left, top, right, bottom; right and
// bottom exclusive) of an object blended, recoloured or reshaped onto the back
// buffer at (x, y), clipped against ClipRect. Source pixels of value 0 are
// transparent unless a draw says otherwise. Each returns 1, also when nothing
// is left after clipping, or 0 when a surface cannot be locked. The table
// draws (cross-fades, add, subtract, darken, grey and those in 5-bit
// channels) need a 16-bit display's tables or a 32-bit display.
#pragma once

namespace elDraw {

// --- Blends --------------------------------------------------------------------

// 50 %: ((s >> 1) & HalfMask) + ((d >> 1) & HalfMask).
int DrawHalf(int x, int y, int object, int left, int top, int right, int bottom);
// alpha * s + (1 - alpha) * d per channel; alpha 0..1.
int DrawAlpha(int x, int y, float alpha, int object, int left, int top, int right, int bottom);
int DrawAlphaRGB(int x, int y, float red, float green, float blue, int object, int left, int top, int right,
                 int bottom);
// Level 31 shows the source, 0 leaves the back buffer.
int DrawCrossFade(int x, int y, int level, int object, int left, int top, int right, int bottom);
int DrawCrossFadeRGB(int x, int y, int red, int green, int blue, int object, int left, int top, int right,
                     int bottom);
// The background weight drops by 1/32 every `every` rows (byRows) or columns
// after `start` of the drawn area.
int DrawAlphaGradient(int x, int y, float red, float green, float blue, int byRows, int start, int every,
                      int object, int left, int top, int right, int bottom);
int DrawCrossFadeGradient(int x, int y, int red, int green, int blue, int byRows, int start, int every,
                          int object, int left, int top, int right, int bottom);
// min(s + d, 31) per 5-bit channel.
int DrawAdd(int x, int y, int object, int left, int top, int right, int bottom);
// The source weakened first: strength 1 is DrawAdd, 0 adds nothing.
int DrawAddLevel(int x, int y, float strength, int object, int left, int top, int right, int bottom);
// The source's red subtracted from every channel of the back buffer.
int DrawSubtract(int x, int y, int object, int left, int top, int right, int bottom);
// A copy whose pixels beside transparent ones blend with the background there.
int DrawSmoothEdges(int x, int y, int object, int left, int top, int right, int bottom);

// --- Recolourings ------------------------------------------------------------------

// The source masked to the channels whose flags are non-zero.
int DrawChannels(int x, int y, int red, int green, int blue, int object, int left, int top, int right,
                 int bottom);
// Each channel times factor, unclamped.
int DrawBrightness(int x, int y, float factor, int object, int left, int top, int right, int bottom);
int DrawBrightnessRGB(int x, int y, float red, float green, float blue, int object, int left, int top,
                      int right, int bottom);
// Level 31 copies, 0 is black.
int DrawDarken(int x, int y, int level, int object, int left, int top, int right, int bottom);
int DrawDarkenRGB(int x, int y, int red, int green, int blue, int object, int left, int top, int right,
                  int bottom);
// Each pixel the average of the size x size source pixels from it.
int DrawBlur(int x, int y, int size, int object, int left, int top, int right, int bottom);
int DrawGrey(int x, int y, int object, int left, int top, int right, int bottom);
// Light spreading up to 31 pixels from each source pixel in the directions
// whose bits are set: 0x40 up, 0x20 up-left, 0x80 up-right, 0x02 down, 0x01
// down-left, 0x04 down-right, 0x08 left, 0x10 right.
int DrawGlow(int x, int y, int shiftRed, int shiftGreen, int shiftBlue, int directions, int copy, int object,
             int left, int top, int right, int bottom);

// --- Geometry ---------------------------------------------------------------------

// Mode 0 as is, 1 mirrored left-right, 2 upside down, 3 both.
int DrawMirrored(int x, int y, int mode, int object, int left, int top, int right, int bottom);
// Every step-th row and column moved by a rippling sheet; value 0 copied too.
int DrawRipple(int x, int y, int amplitude, int frequency, int step, float scale, float shear, int object,
               int left, int top, int right, int bottom);
// Rotated by angle degrees about the centre of a width x height box at (x, y).
int DrawRotated(int x, int y, int width, int height, int angle, int object, int left, int top, int right,
                int bottom);
// Negative source coordinates reflected rather than skipped.
int DrawRotatedMirror(int x, int y, int width, int height, int angle, int object, int left, int top, int right,
                      int bottom);
// Source coordinates divided by zoom.
int DrawRotatedZoom(int x, int y, int width, int height, int angle, float zoom, int object, int left, int top,
                    int right, int bottom);
int DrawRotatedZoomMirror(int x, int y, int width, int height, int angle, float zoom, int object, int left,
                          int top, int right, int bottom);
// A tiled, reflected, rotated floor whose zooms grow row by row, each channel
// times its factor.
int DrawFloor(int x, int y, int width, int height, int angle, float zoomX, float zoomXStep, float zoomY,
              float zoomYStep, float red, float green, float blue, int object, int left, int top, int right,
              int bottom);
// Type 0 right, 1 left, 2 down, 3 up: past column (row) n the picture
// repeats that column (row).
int DrawSmear(int x, int y, int type, int n, int object, int left, int top, int right, int bottom);
// Each back buffer pixel under the source replaced by the one k rows below,
// k from the source's red.
int DrawDisplace(int x, int y, float strength, int object, int left, int top, int right, int bottom);

}  // namespace elDraw
