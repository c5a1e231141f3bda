#include "draw/effect_frame.h"
#include "system/random.h"
#include <algorithm>
#include <cstdlib>

namespace elDraw::effect {

plat::Rect ScreenClip() {
    int w = 0, h = 0;
    // Without a back buffer w and h stay 0, which leaves right and bottom at or below 0 and the
    // clip empty.
    if (BackBuffer) plat::GetSurfaceSize(BackBuffer, &w, &h);
    return plat::Rect{std::max(ClipRect.left, 0), std::max(ClipRect.top, 0), std::min(ClipRect.right, w),
                      std::min(ClipRect.bottom, h)};
}

plat::Surface* SourceSurface(int object) { return IsObjectNumber(object) ? ObjectTable[object].Surface : nullptr; }

Clip ClipArea(int toX, int toY, plat::Surface* source, int fromLeft, int fromTop, int fromRight, int fromBottom,
              Area* out) {
    const plat::Rect clip = ScreenClip();
    // The clip of Draw, with the back buffer's own edges as part of the clip
    // area, in 64 bits: a position near the ends of the int range plus a
    // width would overflow. What is drawn lies on the screen and in the
    // source surface, so it fits an int again.
    std::int64_t x = toX, y = toY, left = fromLeft, top = fromTop, right = fromRight, bottom = fromBottom;
    std::int64_t cutLeft = 0, cutTop = 0;
    const std::int64_t right0 = right, bottom0 = bottom;
    if (x + (right - left) > clip.right) right = clip.right - x + left;
    if (y + (bottom - top) > clip.bottom) bottom = clip.bottom - y + top;
    if (x < clip.left) {
        cutLeft = clip.left - x;
        left += cutLeft;
        x = clip.left;
    }
    if (y < clip.top) {
        cutTop = clip.top - y;
        top += cutTop;
        y = clip.top;
    }
    if (right <= left || bottom <= top) return Clip::Empty;
    if (!source) return Clip::NoSource;
    // Reads stay inside the source surface: what lies outside it is not drawn.
    int sw = 0, sh = 0;
    plat::GetSurfaceSize(source, &sw, &sh);
    if (left < 0) {
        x -= left;
        cutLeft -= left;
        left = 0;
    }
    if (top < 0) {
        y -= top;
        cutTop -= top;
        top = 0;
    }
    right = std::min<std::int64_t>(right, sw);
    bottom = std::min<std::int64_t>(bottom, sh);
    if (right <= left || bottom <= top) return Clip::Empty;
    *out = Area{static_cast<int>(x), static_cast<int>(y), static_cast<int>(left), static_cast<int>(top),
                static_cast<int>(right - left), static_cast<int>(bottom - top),
                static_cast<int>(std::min<std::int64_t>(right0, sw)), static_cast<int>(std::min<std::int64_t>(bottom0, sh)),
                cutLeft, cutTop};
    return Clip::Draw;
}

int NoiseReader::Peek() {
    if (EffectTablesBuilt) return NoiseTable[position];
    if (drawn < 0) drawn = elSystem::Rand() % 3;
    return drawn;
}

void NoiseReader::Advance() {
    drawn = -1;
    if (++position >= NoiseTableSize) position = elSystem::Rand() % 1000;
}

Layout MakeLayout(int bitsPerPixel) {
    Layout l{};
    for (int c = 0; c < 3; ++c) {
        const ChannelFormat& f = PixelFormatInfo.Channel[c];
        l.shift[c] = f.Shift;
        l.max[c] = f.Max;
        l.place[c] = bitsPerPixel == 16 ? f.Shift5 : f.Shift;
    }
    return l;
}

bool LockPlane(plat::Surface* surface, Plane<std::uint8_t>* out) {
    plat::LockedRect locked{};
    if (!surface || plat::Lock(surface, nullptr, plat::DDLOCK_WAIT, &locked) != plat::DD_OK) return false;
    *out = Plane<std::uint8_t>{static_cast<std::uint8_t*>(locked.bits), locked.pitch, locked.width, locked.height};
    return true;
}

int BackBufferDepth() {
    plat::PixelFormat format{};
    if (!BackBuffer || plat::GetPixelFormat(BackBuffer, &format) != plat::DD_OK) return 0;
    return format.bitsPerPixel;
}

}  // namespace elDraw::effect
