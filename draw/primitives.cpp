// Each primitive takes the back buffer's device context, selects a pen and
// a brush of its own, draws, puts back what it replaced, deletes what it
// made and releases the context.
#include "draw/primitives.h"
#include "draw/display.h"
#include "platform/display.h"
#include "platform/bitmap.h"
#include "platform/drawing.h"
#include "platform/types.h"

namespace elDraw {
namespace {

// One buffer serves every call: the next PlatformPoints overwrites it, so the returned pointer is
// good only for the drawing call it is passed to.
plat::Point g_points[plat::MaxPolygonPoints];

// The caller's points as the platform's records; null when there are too many.
const plat::Point* PlatformPoints(const Point* points, int count) {
    // Checked before the first write: a count equal to MaxPolygonPoints fills the array exactly,
    // one more writes nothing.
    if (!points || count < 0 || count > plat::MaxPolygonPoints) return nullptr;
    for (int i = 0; i < count; ++i) g_points[i] = plat::Point{points[i].x, points[i].y};
    return g_points;
}

// The context with a pen (and a brush) selected, undone in reverse order.
struct Drawing {
    plat::DeviceContext* dc = nullptr;
    plat::DdResult opened = plat::DD_OK;
    plat::GdiObject* pen = nullptr;
    plat::GdiObject* brush = nullptr;
    plat::GdiObject* oldPen = nullptr;
    plat::GdiObject* oldBrush = nullptr;
    // Tells a drawing that never wanted a brush, such as a line, from one whose brush could not be
    // made; brush is null in both.
    bool needsBrush = false;

    Drawing(int color, int penWidth) { Open(color, penWidth); }
    // A brush that could not be made (null) draws nothing rather than the stock white.
    Drawing(int color, int penWidth, plat::GdiObject* withBrush) : brush(withBrush), needsBrush(true) {
        // Open comes first because a brush can only be selected into a context. If nothing was
        // selected, oldBrush stays null and Finish has nothing to put back.
        Open(color, penWidth);
        if (opened == plat::DD_OK && brush) oldBrush = plat::SelectObject(dc, brush);
    }
    void Open(int color, int penWidth) {
        opened = plat::GetDC(BackBuffer, &dc);
        if (opened != plat::DD_OK) return;
        pen = plat::CreatePen(plat::PS_SOLID, penWidth, static_cast<plat::ColorRef>(color));
        if (pen) oldPen = plat::SelectObject(dc, pen);
    }
    bool Ready() const { return opened == plat::DD_OK && pen && (brush || !needsBrush); }
    // Must run once on every path, also when Ready is false: there is no destructor, and
    // DirectDraw keeps the surface locked until its context is released.
    int Finish() {
        if (opened != plat::DD_OK) {
            plat::DeleteObject(brush);
            return opened;
        }
        // GDI does not delete an object that is still selected, so the old ones go back before the
        // deletes.
        if (oldBrush) plat::SelectObject(dc, oldBrush);
        if (oldPen) plat::SelectObject(dc, oldPen);
        plat::DeleteObject(brush);
        plat::DeleteObject(pen);
        return plat::ReleaseDC(BackBuffer, dc);
    }
};

}  // namespace

int DrawPolygon(const Point* points, int count, int color, int backColor, int penWidth, int fill) {
    // The stock brush goes through Finish like a made one; deleting a stock object has no effect
    // in GDI.
    plat::GdiObject* brush = fill == 0 ? plat::GetStockObject(plat::HOLLOW_BRUSH)
                                       : plat::CreateHatchBrush(plat::HS_DIAGCROSS, static_cast<plat::ColorRef>(color));
    Drawing d(color, penWidth, brush);
    if (d.Ready()) {
        // Mode and colour act on the hatch's gaps, as the pen is solid. Drawing looks after the
        // pen and brush only, so these two are restored here, before Finish.
        const int oldMode = plat::SetBkMode(d.dc, fill == 2 ? plat::TRANSPARENT : plat::OPAQUE);
        const plat::ColorRef oldBack = plat::SetBkColor(d.dc, static_cast<plat::ColorRef>(backColor));
        plat::Polygon(d.dc, PlatformPoints(points, count), count);
        plat::SetBkColor(d.dc, oldBack);
        plat::SetBkMode(d.dc, oldMode);
    }
    return d.Finish();
}

int DrawLine(int x1, int y1, int x2, int y2, int color, int penWidth) {
    // Without a brush argument, Ready asks for the context and the pen alone.
    Drawing d(color, penWidth);
    if (d.Ready()) {
        plat::MoveToEx(d.dc, x1, y1, nullptr);
        plat::LineTo(d.dc, x2, y2);
    }
    return d.Finish();
}

int DrawRectangle(int left, int top, int right, int bottom, int fillColor, int penColor, int penWidth) {
    // Drawing owns the brush from here on; Finish deletes it even when GetDC failed.
    Drawing d(penColor, penWidth, plat::CreateSolidBrush(static_cast<plat::ColorRef>(fillColor)));
    if (d.Ready()) plat::Rectangle(d.dc, left, top, right, bottom);
    return d.Finish();
}

int DrawBezier(const Point* points, int count, int color, int penWidth) {
    Drawing d(color, penWidth);
    // The curve is stroked, not filled, so no brush is needed. Segments share their end points: 7
    // points make two.
    if (d.Ready()) plat::PolyBezier(d.dc, PlatformPoints(points, count), count);
    return d.Finish();
}

// Needs no pen or brush, so it takes and releases the context itself.
int PutPixel(int x, int y, int color) {
    plat::DeviceContext* dc = nullptr;
    const plat::DdResult r = plat::GetDC(BackBuffer, &dc);
    if (r != plat::DD_OK) return r;
    plat::SetPixel(dc, x, y, static_cast<std::uint32_t>(color));
    return plat::ReleaseDC(BackBuffer, dc);
}

// The value splits from the lowest byte up: 0x00102030 gives red 48, green 32, blue 16. The three
// pointers are written on every path and must not be null.
void GetPixelColor(int x, int y, int* red, int* green, int* blue) {
    std::uint32_t value = plat::CLR_INVALID;
    plat::DeviceContext* dc = nullptr;
    if (plat::GetDC(BackBuffer, &dc) == plat::DD_OK) {
        value = plat::GetPixel(dc, x, y);
        plat::ReleaseDC(BackBuffer, dc);
    }
    *red = static_cast<int>(value & 0xFF);
    *green = static_cast<int>((value >> 8) & 0xFF);
    *blue = static_cast<int>((value >> 16) & 0xFF);
}

int InvertArea(int left, int top, int right, int bottom) {
    plat::DeviceContext* dc = nullptr;
    const plat::DdResult r = plat::GetDC(BackBuffer, &dc);
    if (r != plat::DD_OK) return r;
    const plat::Rect area{left, top, right, bottom};
    // Inverting the same rectangle again brings the old pixels back.
    plat::InvertRect(dc, &area);
    return plat::ReleaseDC(BackBuffer, dc);
}

}  // namespace elDraw
