// Lines, polygons, rectangles, Bezier curves and inversion through a device
// context: the selected pen and brush turned into surface values, and the
// shapes handed to the rasteriser.
#include <algorithm>
#include <cmath>
#include "platform/core/gdi_objects.h"
#include "platform/core/raster.h"
#include "platform/drawing.h"

namespace plat {
namespace {

Surface* Target(DeviceContext* dc) {
    if (!dc || !dc->surface || dc->surface->lost || dc->surface->memory.empty()) return nullptr;
    return dc->surface;
}

const GdiObject& Pen(DeviceContext* dc) { return *detail::Selected(dc->pen, GdiObject::Kind::Pen); }
const GdiObject& Brush(DeviceContext* dc) { return *detail::Selected(dc->brush, GdiObject::Kind::Brush); }

std::uint32_t Value(const Surface& s, ColorRef color) { return detail::ColorToPixel(s.format, color); }

// The pen's stroke between two points of a path. A one-pixel pen leaves the
// end out, so the next piece of a path starts where this one stopped; a wider
// one is laid on pixel centres, shifted half a pixel for even widths so that
// it is exactly `width` pixels across.
void Stroke(Surface& s, const GdiObject& pen, double x1, double y1, double x2, double y2) {
    const std::uint32_t v = Value(s, pen.color);
    if (pen.width <= 1) {
        detail::ThinLine(s, static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1)),
                         static_cast<int>(std::lround(x2)), static_cast<int>(std::lround(y2)), v);
        return;
    }
    const double c = pen.width % 2 ? 0.5 : 0.0;
    detail::WideLine(s, x1 + c, y1 + c, x2 + c, y2 + c, pen.width, v);
}

detail::Ink BrushInk(DeviceContext* dc, const Surface& s, const GdiObject& brush) {
    return detail::Ink{Value(s, brush.color), brush.hatched, dc->text.backMode == OPAQUE,
                       Value(s, dc->text.backColor)};
}

// A cubic segment in pieces of about two pixels of its control polygon
// (which is never shorter than the curve), at most 4096 of them.
void StrokeBezier(Surface& s, const GdiObject& pen, const Point* p) {
    double length = 0;
    for (int i = 0; i < 3; ++i)
        length += std::hypot(static_cast<double>(p[i + 1].x) - p[i].x, static_cast<double>(p[i + 1].y) - p[i].y);
    const int pieces = static_cast<int>(std::clamp(std::ceil(length / 2), 1.0, 4096.0));
    double px = p[0].x, py = p[0].y;
    for (int k = 1; k <= pieces; ++k) {
        const double t = static_cast<double>(k) / pieces, u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        const double x = a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x;
        const double y = a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y;
        Stroke(s, pen, px, py, x, y);
        px = x;
        py = y;
    }
}

}  // namespace

bool MoveToEx(DeviceContext* dc, int x, int y, Point* previous) {
    if (!dc) return false;
    if (previous) *previous = dc->position;
    dc->position = Point{x, y};
    return true;
}

bool LineTo(DeviceContext* dc, int x, int y) {
    Surface* s = Target(dc);
    if (!s) return false;
    Stroke(*s, Pen(dc), dc->position.x, dc->position.y, x, y);
    dc->position = Point{x, y};
    return true;
}

bool Polygon(DeviceContext* dc, const Point* points, int count) {
    Surface* s = Target(dc);
    if (!s || !points || count < 2 || count > MaxPolygonPoints) return false;
    const GdiObject& brush = Brush(dc);
    if (!brush.hollow) detail::FillPolygon(*s, points, count, BrushInk(dc, *s, brush));
    const GdiObject& pen = Pen(dc);
    for (int i = 0; i < count; ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % count];
        Stroke(*s, pen, a.x, a.y, b.x, b.y);
    }
    return true;
}

bool Rectangle(DeviceContext* dc, int left, int top, int right, int bottom) {
    Surface* s = Target(dc);
    if (!s) return false;
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (right == left || bottom == top) return true;
    const GdiObject& brush = Brush(dc);
    if (!brush.hollow) {
        const detail::Ink ink = BrushInk(dc, *s, brush);
        for (int y = std::max(top, 0); y < std::min(bottom, s->imageH); ++y) detail::FillSpan(*s, y, left, right, ink);
    }
    const GdiObject& pen = Pen(dc);
    const int r = right - 1, b = bottom - 1;
    if (pen.width <= 1) {
        // The box's own border, whatever its size.
        const detail::Ink ink{Value(*s, pen.color), false, false, 0};
        detail::FillSpan(*s, top, left, right, ink);
        detail::FillSpan(*s, b, left, right, ink);
        for (int y = std::max(top, 0); y < std::min(bottom, s->imageH); ++y) {
            detail::FillSpan(*s, y, left, left + 1, ink);
            detail::FillSpan(*s, y, r, r + 1, ink);
        }
        return true;
    }
    Stroke(*s, pen, left, top, r, top);
    Stroke(*s, pen, r, top, r, b);
    Stroke(*s, pen, r, b, left, b);
    Stroke(*s, pen, left, b, left, top);
    return true;
}

bool PolyBezier(DeviceContext* dc, const Point* points, int count) {
    Surface* s = Target(dc);
    if (!s || !points || count < 4 || (count - 1) % 3 != 0) return false;
    const GdiObject& pen = Pen(dc);
    for (int i = 0; i + 3 < count; i += 3) StrokeBezier(*s, pen, points + i);
    return true;
}

bool InvertRect(DeviceContext* dc, const Rect* rect) {
    Surface* s = Target(dc);
    if (!s || !rect) return false;
    detail::InvertPixels(*s, *rect);
    return true;
}

}  // namespace plat
