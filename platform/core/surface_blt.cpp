// Blt and BltFast: the checks and clipping of a copy or fill, then one call
// into the pixel loops of blit.cpp.
#include <algorithm>
#include <vector>
#include "platform/core/backend.h"
#include "platform/core/blit.h"
#include "platform/core/keyed_rows.h"
#include "platform/core/surface_state.h"

namespace plat {
namespace {

// A small sprite's draw is mostly these checks: they are kept inside the
// one call of Blt or BltFast.
[[gnu::always_inline]] inline bool Empty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

[[gnu::always_inline]] inline bool Inside(const Rect& r, int width, int height) {
    return r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height;
}

[[gnu::always_inline]] inline Rect Intersect(const Rect& a, const Rect& b) {
    return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// Where a destination's pixels may go, in its own coordinates, and how far
// its kept image is shifted from them: the primary keeps only the client area
// of the window (the part of it on the screen).
struct Target {
    Rect visible;
    int originX, originY;
};

[[gnu::noinline]] Target WindowTarget(const Surface* dst) {
    Rect client{};
    if (!detail::Current().display->ClientArea(&client)) return Target{Rect{0, 0, 0, 0}, 0, 0};
    // The image is client-sized even if the window was resized since.
    client.right = std::min(client.right, client.left + dst->imageW);
    client.bottom = std::min(client.bottom, client.top + dst->imageH);
    return Target{Intersect(client, Rect{0, 0, dst->width, dst->height}), client.left, client.top};
}

[[gnu::always_inline]] inline Target TargetOf(const Surface* dst) {
    if (!dst->primary || (dst->device && dst->device->fullScreen))
        return Target{Rect{0, 0, dst->imageW, dst->imageH}, 0, 0};
    return WindowTarget(dst);
}

// A rectangle of the destination in its kept image's coordinates.
[[gnu::always_inline]] inline Rect InImage(const Rect& r, const Target& t) {
    return Rect{r.left - t.originX, r.top - t.originY, r.right - t.originX, r.bottom - t.originY};
}

[[gnu::always_inline]] inline DdResult CheckDestination(Surface* dst) {
    if (!dst) return DDERR_INVALIDPARAMS;
    if (dst->lost) return DDERR_SURFACELOST;
    if (dst->locked || dst->hasDc) return DDERR_SURFACEBUSY;
    return DD_OK;
}

[[gnu::always_inline]] inline DdResult CheckSource(Surface* src, const Surface* dst, const Rect* srcRect, bool keyed, Rect* out) {
    if (!src) return DDERR_INVALIDPARAMS;
    if (src->lost) return DDERR_SURFACELOST;
    if (src->locked || src->hasDc) return DDERR_SURFACEBUSY;
    // The screen is written, never read back through a blit.
    if (src->primary) return DDERR_UNSUPPORTED;
    if (src->format != dst->format) return DDERR_INVALIDPIXELFORMAT;
    *out = srcRect ? *srcRect : Rect{0, 0, src->width, src->height};
    if (Empty(*out) || !Inside(*out, src->width, src->height)) return DDERR_INVALIDRECT;
    if (keyed && !src->hasKey) return DDERR_NOCOLORKEY;
    return DD_OK;
}

// Grows once to the largest overlapping stretch seen; no allocation per draw after that.
std::vector<std::uint8_t>& Scratch() {
    static std::vector<std::uint8_t> scratch;
    return scratch;
}

// Out of line, so the same-size copies below keep their registers free.
[[gnu::noinline]] void Stretch(Surface* dst, std::uint8_t* d, const Rect& c, const Rect& dstRect, Surface* src,
                               const Rect& srcRect, bool keyed) {
    const int dw = dstRect.right - dstRect.left, dh = dstRect.bottom - dstRect.top;
    const int sw = srcRect.right - srcRect.left, sh = srcRect.bottom - srcRect.top;
    const int bpp = dst->Bpp();
    const std::uint8_t* s = src->Pixel(srcRect.left, srcRect.top);
    int srcPitch = src->pitch;
    if (src == dst) {
        auto& scratch = Scratch();
        const std::size_t row = static_cast<std::size_t>(sw) * bpp;
        if (scratch.size() < row * sh) scratch.resize(row * sh);
        detail::CopyPixels(scratch.data(), static_cast<int>(row), s, src->pitch, sw, sh, bpp);
        s = scratch.data();
        srcPitch = static_cast<int>(row);
    }
    const detail::StretchWindow win{dw, dh, c.left - dstRect.left, c.top - dstRect.top,
                                    c.right - c.left, c.bottom - c.top};
    detail::StretchPixels(d, dst->pitch, win, s, srcPitch, sw, sh, bpp, keyed, src->keyLow);
}

// A copy without stretching onto `c`, which lies within the destination's
// visible part, from (sx, sy) of the source.
[[gnu::always_inline]] inline void CopySameSize(Surface* dst, const Rect& c, const Target& t, Surface* src, int sx,
                                                int sy, bool keyed) {
    const int bpp = dst->Bpp();
    if (!keyed && src != dst) dst->WillCover(InImage(c, t));
    std::uint8_t* d = dst->Pixel(c.left - t.originX, c.top - t.originY);
    const std::uint8_t* s = src->Pixel(sx, sy);
    const int w = c.right - c.left, h = c.bottom - c.top;
    // Rows of one vector (a map's 8 x 8 tiles, thousands a room) are
    // copied here, without the call and its checks.
    if (keyed && w * bpp == 16 && src != dst) {
        if (bpp == 2)
            detail::KeyedRowsOneVector<std::uint16_t>(d, dst->pitch, s, src->pitch, h,
                                                      static_cast<std::uint16_t>(src->keyLow));
        else
            detail::KeyedRowsOneVector<std::uint32_t>(d, dst->pitch, s, src->pitch, h, src->keyLow);
    } else if (keyed)
        detail::CopyPixelsKeyed(d, dst->pitch, s, src->pitch, w, h, bpp, src->keyLow);
    else
        detail::CopyPixels(d, dst->pitch, s, src->pitch, w, h, bpp);
}

[[gnu::always_inline]] inline void Copy(Surface* dst, const Rect& dstRect, const Target& t, Surface* src, const Rect& srcRect,
          bool keyed) {
    const Rect c = Intersect(dstRect, t.visible);
    if (Empty(c)) return;
    const int dw = dstRect.right - dstRect.left, dh = dstRect.bottom - dstRect.top;
    const int sw = srcRect.right - srcRect.left, sh = srcRect.bottom - srcRect.top;
    if (dw == sw && dh == sh)
        return CopySameSize(dst, c, t, src, srcRect.left + c.left - dstRect.left, srcRect.top + c.top - dstRect.top,
                            keyed);
    Stretch(dst, dst->Pixel(c.left - t.originX, c.top - t.originY), c, dstRect, src, srcRect, keyed);
}

}  // namespace

DdResult BltFast(Surface* dst, int x, int y, Surface* src, const Rect* srcRect,
                 std::uint32_t flags) {
    if (DdResult r = CheckDestination(dst); r != DD_OK) return r;
    const bool keyed = (flags & DDBLTFAST_SRCCOLORKEY) != 0;
    Rect from{};
    if (DdResult r = CheckSource(src, dst, srcRect, keyed, &from); r != DD_OK) return r;
    const Rect to{x, y, x + (from.right - from.left), y + (from.bottom - from.top)};
    if (!Inside(to, dst->width, dst->height)) return DDERR_INVALIDRECT;
    if (detail::BusyNow((flags & DDBLTFAST_WAIT) != 0)) return DDERR_WASSTILLDRAWING;
    dst->Touch();
    // An off-screen destination's image is all of it, which `to` lies in;
    // nothing is live after its copy, so that path saves no registers.
    if (!dst->primary) {
        CopySameSize(dst, to, TargetOf(dst), src, from.left, from.top, keyed);
        return DD_OK;
    }
    Copy(dst, to, TargetOf(dst), src, from, keyed);
    detail::PresentPrimary(dst);
    return DD_OK;
}

DdResult Blt(Surface* dst, const Rect* dstRect, Surface* src, const Rect* srcRect,
             std::uint32_t flags, std::uint32_t fillValue) {
    if (DdResult r = CheckDestination(dst); r != DD_OK) return r;
    const Rect to = dstRect ? *dstRect : Rect{0, 0, dst->width, dst->height};
    if (Empty(to)) return DDERR_INVALIDRECT;
    // A clipper limits the copy; without one it must fit.
    if (!dst->clipper && !Inside(to, dst->width, dst->height)) return DDERR_INVALIDRECT;
    const bool fill = (flags & DDBLT_COLORFILL) != 0;
    const bool keyed = (flags & DDBLT_KEYSRC) != 0;
    Rect from{};
    if (!fill) {
        if (DdResult r = CheckSource(src, dst, srcRect, keyed, &from); r != DD_OK) return r;
    }
    if (detail::BusyNow((flags & DDBLT_WAIT) != 0)) return DDERR_WASSTILLDRAWING;
    dst->Touch();
    const Target t = TargetOf(dst);
    if (fill) {
        const Rect c = Intersect(to, t.visible);
        if (!Empty(c)) {
            dst->WillCover(InImage(c, t));
            detail::FillPixels(dst->Pixel(c.left - t.originX, c.top - t.originY), dst->pitch,
                               c.right - c.left, c.bottom - c.top, dst->Bpp(), fillValue);
        }
    } else {
        Copy(dst, to, t, src, from, keyed);
    }
    if (dst->primary) detail::PresentPrimary(dst);
    return DD_OK;
}

}  // namespace plat
