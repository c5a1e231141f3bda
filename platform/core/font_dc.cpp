// Fonts selected into device contexts and the text colours of a context.
#include "platform/core/font_internal.h"
#include "platform/core/surface_state.h"

// Text on a display surface through its device context: the context keeps
// the selected font, the colours and the background mode; the surface's
// memory is the target.
namespace plat {
namespace {

// Draws and measures text through a device context, which carries the font, colours, background
// mode and text bounds from call to call. The setters store a value and return the one before, so
// a caller can put it back. Drawing first describes the context's surface as a PixelTarget, which
// fails for a lost surface or one without memory, then forwards to the overloads that take a
// target, with the context's bounds registered around the call.
bool Target(DeviceContext* dc, PixelTarget* out) {
    if (!dc || !dc->surface || dc->surface->lost || dc->surface->memory.empty()) return false;
    Surface& s = *dc->surface;
    PixelFormat f = detail::Describe(s.format);
    *out = PixelTarget{s.memory.data(), s.imageW, s.imageH, s.pitch, s.Bpp(), f.redMask, f.greenMask,
                       f.blueMask, Rect{0, 0, s.imageW, s.imageH}};
    return true;
}

template <typename T>
T Swap(DeviceContext* dc, T TextState::*field, T value) {
    // Without a context nothing is stored and the result is a zero value.
    if (!dc) return T{};
    T old = dc->text.*field;
    dc->text.*field = value;
    return old;
}

}  // namespace

FontHandle SelectFont(DeviceContext* dc, FontHandle font) { return Swap(dc, &TextState::font, font); }
ColorRef SetTextColor(DeviceContext* dc, ColorRef color) {
    // Only the low 24 bits are kept: 0xFF123456 is stored, and later returned, as 0x123456.
    return Swap(dc, &TextState::textColor, color & 0xFFFFFF);
}
ColorRef SetBkColor(DeviceContext* dc, ColorRef color) {
    return Swap(dc, &TextState::backColor, color & 0xFFFFFF);
}
int SetBkMode(DeviceContext* dc, int mode) {
    // An unknown mode leaves the context's mode as it was.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return Swap(dc, &TextState::backMode, mode);
}

bool TextOut(DeviceContext* dc, int x, int y, const char* text, int length) {
    PixelTarget target;
    if (!Target(dc, &target)) return false;
    detail::CollectTouched(&dc->textBounds);
    const bool drawn = TextOut(target, dc->text, x, y, text, length);
    detail::CollectTouched(nullptr);
    return drawn;
}

Rect GetTextBounds(DeviceContext* dc, bool reset) {
    if (!dc) return Rect{0, 0, 0, 0};
    const Rect r = dc->textBounds;
    if (reset) dc->textBounds = Rect{0, 0, 0, 0};
    return r;
}

bool GetTextExtentPoint32(DeviceContext* dc, const char* text, int length, Size* size) {
    return dc && TextExtent(dc->text.font, text, length, size);
}

int DrawText(DeviceContext* dc, const char* text, int length, Rect* rect, std::uint32_t format) {
    PixelTarget target{};
    bool drawable = Target(dc, &target);
    // Measuring with DT_CALCRECT goes on without a usable surface; the target then stays as its
    // empty initialiser left it.
    if (!dc || (!drawable && !(format & DT_CALCRECT))) return 0;
    detail::CollectTouched(&dc->textBounds);
    const int height = DrawText(target, dc->text, text, length, rect, format);
    detail::CollectTouched(nullptr);
    return height;
}

}  // namespace plat
