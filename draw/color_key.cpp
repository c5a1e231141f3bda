// Colour keys of objects: a colour, or each picture's own top-left pixel.
#include <cstring>
#include "draw/objects.h"
#include "platform/bitmap.h"

namespace elDraw {

std::int32_t KeyColor = 0;
std::int32_t KeyTopLeft = 0;

namespace {

// The surface's own encoding of what sits at (0, 0), or all bits on failure.
std::uint32_t TopLeftValue(plat::Surface* surface) {
    plat::PixelFormat format{};
    if (plat::GetPixelFormat(surface, &format) != plat::DD_OK) return 0xFFFFFFFF;
    plat::LockedRect locked{};
    plat::DdResult r;
    do {
        r = plat::Lock(surface, nullptr, 0, &locked);
    } while (r == plat::DDERR_WASSTILLDRAWING);
    if (r != plat::DD_OK) return 0xFFFFFFFF;
    // Only the pixel's own bytes: a 1 x 1 16-bit surface has no 32-bit word.
    std::uint32_t value = 0;
    std::size_t bytes = static_cast<std::size_t>(format.bitsPerPixel + 7) / 8;
    std::memcpy(&value, locked.bits, bytes < sizeof value ? bytes : sizeof value);
    if (format.bitsPerPixel < 32) value &= (1u << format.bitsPerPixel) - 1;
    plat::Unlock(surface);
    return value;
}

// Writes color at (0, 0) and returns what was there (CLR_INVALID: nothing written).
std::uint32_t SwapTopLeft(plat::Surface* surface, std::uint32_t color) {
    plat::DeviceContext* dc = nullptr;
    if (plat::GetDC(surface, &dc) != plat::DD_OK) return plat::CLR_INVALID;
    std::uint32_t old = plat::GetPixel(dc, 0, 0);
    if (old != plat::CLR_INVALID) plat::SetPixel(dc, 0, 0, color);
    plat::ReleaseDC(surface, dc);
    return old;
}

}  // namespace

void KeySurface(plat::Surface* surface, int color) {
    if (!surface) return;
    // The surface encodes the colour itself, so the key matches any pixel format.
    std::uint32_t saved = plat::CLR_INVALID;
    if (color != -1) saved = SwapTopLeft(surface, static_cast<std::uint32_t>(color));
    std::uint32_t value = TopLeftValue(surface);
    if (saved != plat::CLR_INVALID) SwapTopLeft(surface, saved);
    plat::SetColorKey(surface, plat::DDCKEY_SRCBLT, value, value);
}

void KeyNewObject(int object) {
    DrawObject& o = ObjectTable[object];
    if (KeyTopLeft == 1) {
        KeySurface(o.Surface, -1);
        o.ColorKey = -1;
    } else {
        KeySurface(o.Surface, KeyColor);
        o.ColorKey = KeyColor;
    }
}

// Black, the usual key, is value 0 in every format, and a new surface is
// black all over: its key needs no look at its pixels, which would have the
// memory behind it cleared before its first real write.
void KeyNewSurfaceBlack(plat::Surface* surface) {
    if (surface) plat::SetColorKey(surface, plat::DDCKEY_SRCBLT, 0, 0);
}

void KeyBlankObject(int object) {
    DrawObject& o = ObjectTable[object];
    if (KeyTopLeft != 1 && KeyColor != 0) return KeyNewObject(object);
    KeyNewSurfaceBlack(o.Surface);
    o.ColorKey = KeyTopLeft == 1 ? -1 : 0;
}

void SetColorKey(int color) {
    KeyColor = color;
    KeyTopLeft = 0;
}

void SetColorKeyTopLeft() { KeyTopLeft = 1; }

void SetObjectColorKey(int object, int color) {
    if (!IsObjectNumber(object)) return;
    ObjectTable[object].ColorKey = color;
    KeySurface(ObjectTable[object].Surface, color);
}

void SetObjectColorKeyTopLeft(int object) { SetObjectColorKey(object, -1); }

void CopyColorKey(int destination, int source) {
    if (!IsObjectNumber(destination) || !IsObjectNumber(source)) return;
    plat::Surface* from = ObjectTable[source].Surface;
    plat::Surface* to = ObjectTable[destination].Surface;
    if (!from || !to) return;
    std::uint32_t low = 0, high = 0;
    if (plat::GetColorKey(from, plat::DDCKEY_SRCBLT, &low, &high) != plat::DD_OK) return;
    plat::SetColorKey(to, plat::DDCKEY_SRCBLT, low, high);
}

}  // namespace elDraw
