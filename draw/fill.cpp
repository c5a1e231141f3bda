// Filled rectangles on the back buffer, plain and blended.
#include "draw/fill.h"
#include <algorithm>
#include <climits>
#include "draw/display.h"
#include "platform/display.h"

namespace elDraw {

namespace {

// Without a back buffer nothing is drawn, and the result of Blt is dropped, so callers cannot tell
// a failed fill. ClipRect is not applied here, unlike in BlendRect.
void Fill(const plat::Rect& r, std::uint32_t value) {
    if (!BackBuffer) return;
    plat::Blt(BackBuffer, &r, nullptr, nullptr, plat::DDBLT_COLORFILL | plat::DDBLT_WAIT, value);
}

// The colour c arrives already halved and masked. The mask clears bits that the shift moves into a
// neighbouring channel, and two halves cannot carry out of a channel: 20 under a colour of 10
// becomes 10 + 5 = 15.
template <typename Pixel>
void HalveRows(const plat::LockedRect& locked, int width, int height, Pixel c) {
    const Pixel half = static_cast<Pixel>(HalfMask);
    auto* row = static_cast<std::uint8_t*>(locked.bits);
    for (int y = 0; y < height; ++y, row += locked.pitch) {
        Pixel* p = reinterpret_cast<Pixel*>(row);
        for (int x = 0; x < width; ++x) p[x] = static_cast<Pixel>(((p[x] >> 1) & half) + c);
    }
}

}  // namespace

void Clear() { Fill(plat::Rect{0, 0, ScreenWidth, ScreenHeight}, 0); }

void ClearRect(int left, int top, int right, int bottom) { Fill(plat::Rect{left, top, right, bottom}, 0); }

// The lower and right edges lie on row bottom and column right themselves, one past an exclusive
// rectangle: 0, 0, 10, 5 paints rows 0 and 5 and columns 0 and 10.
void FrameRect(int left, int top, int right, int bottom) {
    // An edge at the end of the int range lies off every screen, and its
    // width of one would overflow.
    if (top < INT_MAX) Fill(plat::Rect{left, top, right, top + 1}, 0);
    if (bottom < INT_MAX) Fill(plat::Rect{left, bottom, right, bottom + 1}, 0);
    if (left < INT_MAX) Fill(plat::Rect{left, top, left + 1, bottom}, 0);
    if (right < INT_MAX) Fill(plat::Rect{right, top, right + 1, bottom}, 0);
}

void FillWhite() { Fill(plat::Rect{0, 0, ScreenWidth, ScreenHeight}, WhiteColor); }

void FillRectWhite(int left, int top, int right, int bottom) {
    Fill(plat::Rect{left, top, right, bottom}, WhiteColor);
}

void FillRect(int left, int top, int right, int bottom, std::uint32_t value) {
    Fill(plat::Rect{left, top, right, bottom}, value);
}

// An area left empty by clipping counts as success and returns 1; 0 means no back buffer, a failed
// format query or lock, or a depth other than 16 or 32 bits.
int BlendRect(int left, int top, int right, int bottom, std::uint32_t value) {
    right = std::min(right, ClipRect.right);
    bottom = std::min(bottom, ClipRect.bottom);
    left = std::max(left, ClipRect.left);
    top = std::max(top, ClipRect.top);
    if (right <= left || bottom <= top) return 1;
    if (!BackBuffer) return 0;
    plat::PixelFormat format{};
    if (plat::GetPixelFormat(BackBuffer, &format) != plat::DD_OK) return 0;
    plat::Rect r{left, top, right, bottom};
    plat::LockedRect locked{};
    if (plat::Lock(BackBuffer, &r, plat::DDLOCK_WAIT, &locked) != plat::DD_OK) return 0;
    // Held in a variable rather than returned at once, so that an unsupported depth still reaches
    // Unlock.
    int result = 1;
    if (format.bitsPerPixel == 16)
        HalveRows<std::uint16_t>(locked, locked.width, locked.height,
                                 static_cast<std::uint16_t>((value >> 1) & HalfMask));
    else if (format.bitsPerPixel == 32)
        HalveRows<std::uint32_t>(locked, locked.width, locked.height, (value >> 1) & HalfMask);
    else
        result = 0;
    plat::Unlock(BackBuffer);
    return result;
}

}  // namespace elDraw
