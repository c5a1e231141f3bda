// Vector drawing and single pixels on the back buffer through its device
// context, and the screen capture. Colours are 0x00BBGGRR; drawing is
// clipped to the back buffer, not to ClipRect.
#pragma once
#include <cstdint>

namespace elDraw {

// A point of a polygon or a curve, as the window system's drawing records it.
struct Point {
    std::int32_t x, y;
};

// The primitives return what releasing the device context answered: 0
// (DD_OK) when the shape was drawn, else the display's error code (also
// when no context could be had).
//
// fill 0: outline only; otherwise a diagonal cross-hatch in the colour,
// its gaps transparent for fill 2 and in backColor for any other value.
int DrawPolygon(const Point* points, int count, int color, int backColor, int penWidth, int fill);
// From (x1, y1) to (x2, y2); a one-pixel line leaves out its end point.
int DrawLine(int x1, int y1, int x2, int y2, int color, int penWidth);
// Filled with fillColor inside (left, top, right, bottom) and outlined with
// the pen along the box's outermost pixels: a pen wider than one pixel is
// centred on that edge and straddles it, about half of it outside the box.
int DrawRectangle(int left, int top, int right, int bottom, int fillColor, int penColor, int penWidth);
// count = 1 + 3 per cubic segment. Polygons and curves take at most 4096 points.
int DrawBezier(const Point* points, int count, int color, int penWidth);
int PutPixel(int x, int y, int color);
// (255, 255, 255), the invalid colour, for a pixel that cannot be read.
void GetPixelColor(int x, int y, int* red, int* green, int* blue);
int InvertArea(int left, int top, int right, int bottom);

// Writes the width x height top-left corner of the back buffer as a 24-bit
// BMP beside the program (or in its redirection). 1, or 0 when the back
// buffer cannot be locked, when the region is empty or larger than the back
// buffer (there are no pixels beyond it to read), or when the file cannot
// be written whole (said on standard error with the reason): a capture that
// was not made is never reported as made.
int SaveScreen(const char* name, int width, int height);

}  // namespace elDraw
