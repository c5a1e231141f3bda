// The keyed and opaque copies of objects, clipped to the clip area.
#include "draw/blit.h"
#include <climits>
#include <cstdint>
#include "draw/display.h"
#include "draw/objects.h"
#include "platform/bitmap.h"

namespace elDraw {

namespace {

// Gives null for a number outside the table, and whatever the slot holds otherwise, so each caller
// tests the result before using it.
plat::Surface* ObjectSurface(int object) { return IsObjectNumber(object) ? ObjectTable[object].Surface : nullptr; }

// A lost surface makes all surfaces be restored, but the copy that failed is not repeated; that
// drawing is missing until the caller draws again. Other errors are passed over.
void Check(plat::DdResult r) {
    if (r == plat::DDERR_SURFACELOST) RestoreAll();
}

void ClippedCopy(plat::Surface* target, int toX, int toY, int object, int fromLeft, int fromTop, int fromRight,
                 int fromBottom, std::uint32_t flags) {
    // In 64 bits: a position near the ends of the int range plus a width
    // would overflow. What is left once clipped lies in the clip area and
    // the source rectangle, so it fits an int again.
    std::int64_t x = toX, y = toY, left = fromLeft, top = fromTop, right = fromRight, bottom = fromBottom;
    if (x + (right - left) > ClipRect.right) right = ClipRect.right - x + left;
    if (y + (bottom - top) > ClipRect.bottom) bottom = ClipRect.bottom - y + top;
    if (x < ClipRect.left) {
        left += ClipRect.left - x;
        x = ClipRect.left;
    }
    if (y < ClipRect.top) {
        top += ClipRect.top - y;
        y = ClipRect.top;
    }
    if (right <= left || bottom <= top) return;
    plat::Surface* source = ObjectSurface(object);
    if (!target || !source) return;
    plat::Rect r{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
    Check(plat::BltFast(target, static_cast<int>(x), static_cast<int>(y), source, &r, flags));
}

// With the key flag, source pixels of the source surface's key colour are skipped. The wait flag
// makes the copy wait for a busy blitter instead of failing.
constexpr std::uint32_t kKeyed = plat::DDBLTFAST_SRCCOLORKEY | plat::DDBLTFAST_WAIT;
constexpr std::uint32_t kOpaque = plat::DDBLTFAST_WAIT;

// Without a stretching blitter: scaled into BufferSprite, then an ordinary clipped draw.
void StretchThroughBuffer(int x, int y, int object, int left, int top, int right, int bottom, int width,
                          int height, bool keyed) {
    plat::Surface* buffer = ObjectTable[BufferSprite].Surface;
    plat::Surface* source = ObjectSurface(object);
    if (!buffer || !source || width <= 0 || height <= 0) return;
    plat::DeviceContext* to = nullptr;
    plat::DeviceContext* from = nullptr;
    // A lost surface is met here rather than by the draw below.
    plat::DdResult r = plat::GetDC(buffer, &to);
    // No device context is held yet, so there is nothing to release on this way out.
    if (r != plat::DD_OK) return Check(r);
    bool scaled = false;
    // From here on the buffer's context is held, so a failure must not return early; it falls
    // through to the release below.
    r = plat::GetDC(source, &from);
    if (r == plat::DD_OK) {
        scaled = plat::StretchBlt(to, 0, 0, width, height, from, left, top, right - left, bottom - top,
                                  plat::SRCCOPY);
        plat::ReleaseDC(source, from);
    }
    // Both contexts are given back before surfaces are restored or the buffer is copied from,
    // since a surface cannot be blitted while its device context is out.
    plat::ReleaseDC(buffer, to);
    Check(r);
    // Without a fresh copy the buffer holds an earlier stretch: nothing of this one to draw.
    if (!scaled) return;
    // The scaled picture lies at the buffer's top-left corner, so the source is (0, 0, width,
    // height). The colour key is tested only here, on the buffer's pixels, as the stretch copied
    // all of them.
    ClippedCopy(BackBuffer, x, y, BufferSprite, 0, 0, width, height, keyed ? kKeyed : kOpaque);
}

void Stretch(int x, int y, int object, int left, int top, int right, int bottom, int width, int height,
             bool keyed) {
    if (CanStretch != 1) {
        StretchThroughBuffer(x, y, object, left, top, right, bottom, width, height, keyed);
        return;
    }
    plat::Surface* source = ObjectSurface(object);
    if (!BackBuffer || !source) return;
    // A rectangle whose far edge lies past the int range is not a rectangle the blitter takes.
    if (static_cast<std::int64_t>(x) + width > INT_MAX || static_cast<std::int64_t>(y) + height > INT_MAX) return;
    plat::Rect to{x, y, x + width, y + height};
    plat::Rect from{left, top, right, bottom};
    Check(plat::Blt(BackBuffer, &to, source, &from, plat::DDBLT_WAIT | (keyed ? plat::DDBLT_KEYSRC : 0), 0));
}

}  // namespace

void Draw(int x, int y, int object, int left, int top, int right, int bottom) {
    ClippedCopy(BackBuffer, x, y, object, left, top, right, bottom, kKeyed);
}

void DrawOpaque(int x, int y, int object, int left, int top, int right, int bottom) {
    ClippedCopy(BackBuffer, x, y, object, left, top, right, bottom, kOpaque);
}

// The destination number is resolved to a surface first; if it has none, ClippedCopy returns
// without drawing.
void DrawToObject(int destination, int x, int y, int source, int left, int top, int right, int bottom) {
    ClippedCopy(ObjectSurface(destination), x, y, source, left, top, right, bottom, kKeyed);
}

void DrawToObjectOpaque(int destination, int x, int y, int source, int left, int top, int right,
                        int bottom) {
    ClippedCopy(ObjectSurface(destination), x, y, source, left, top, right, bottom, kOpaque);
}

void DrawStretched(int x, int y, int object, int left, int top, int right, int bottom, int width, int height) {
    Stretch(x, y, object, left, top, right, bottom, width, height, true);
}

void DrawStretchedOpaque(int x, int y, int object, int left, int top, int right, int bottom, int width,
                         int height) {
    Stretch(x, y, object, left, top, right, bottom, width, height, false);
}

void CaptureToObject(int object, int left, int top, int right, int bottom) {
    plat::Surface* target = ObjectSurface(object);
    if (!target || !BackBuffer) return;
    plat::Rect r{left, top, right, bottom};
    // Copied without a colour key, so pixels of the key colour also overwrite what the object
    // held.
    Check(plat::BltFast(target, 0, 0, BackBuffer, &r, plat::DDBLTFAST_WAIT));
}

}  // namespace elDraw
