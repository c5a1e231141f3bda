// The rasteriser behind drawing.h: spans, lines and polygons written
// straight into a surface's memory, clipped to the surface.
#pragma once
#include <cstdint>
#include "platform/core/surface_state.h"

namespace plat::detail {

// What a fill writes: one surface value, or the 8 x 8 diagonal cross-hatch
// in it with the gaps in gapValue (gapsOpaque) or left alone.
struct Ink {
    std::uint32_t value;
    bool hatched;
    bool gapsOpaque;
    std::uint32_t gapValue;
};

// Pixels x0 <= x < x1 of row y.
void FillSpan(Surface& s, int y, int x0, int x1, const Ink& ink);
// A one-pixel line from (x1, y1) toward (x2, y2), the end point left out.
void ThinLine(Surface& s, int x1, int y1, int x2, int y2, std::uint32_t value);
// Every pixel whose centre is closer than width / 2 to the segment between
// (ax, ay) and (bx, by), given in pixel-centre coordinates (pixel (x, y)
// has its centre at (x + 0.5, y + 0.5)).
void WideLine(Surface& s, double ax, double ay, double bx, double by, double width,
              std::uint32_t value);
// The pixels whose centres lie inside by the alternate rule. At most
// MaxPolygonPoints points (drawing.h); false for more.
bool FillPolygon(Surface& s, const Point* points, int count, const Ink& ink);
// Every colour bit of the pixels of r flipped.
void InvertPixels(Surface& s, Rect r);

}  // namespace plat::detail
