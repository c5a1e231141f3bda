// Text-out, extents and the draw-text call.
#include <algorithm>
#include <cmath>
#include <cstring>
#include "platform/core/font_internal.h"

namespace plat::detail {
namespace {

// A rule across the line in text space (underline, strike-out).
void Rule(const Painter& p, const Font& f, int x, int y, int width, int top, int thickness) {
    // The rectangle is in text space, measured from the line's origin, so the turned fill takes x
    // and y separately while the upright one adds them to each edge.
    Rect r{0, top, width, top + thickness};
    if (!f.rotated) FillRect(p, Rect{x, y + top, x + width, y + top + thickness});
    else FillTurnedRect(p, x, y, f.cosA, f.sinA, r);
}

}  // namespace

// Cuts the clip to the pixels that exist. A clip wholly outside the target gives a rectangle whose
// right or bottom lies before its left or top; it is not normalised here.
Rect TargetBounds(const PixelTarget& t) {
    return Rect{std::max(t.clip.left, 0), std::max(t.clip.top, 0), std::min(t.clip.right, t.width),
                std::min(t.clip.bottom, t.height)};
}

// Sums the whole-pixel advances. A character with no glyph adds nothing but its bytes are still
// stepped over, just as DrawRun does, so measured and drawn widths agree.
int RunWidth(Font* font, const char* text, std::size_t length) {
    int width = 0;
    for (std::size_t i = 0; i < length;) {
        DecodedChar c = DecodeCp932(text + i, length - i);
        if (const Glyph* g = GlyphFor(font, c.codePoint)) width += g->advance;
        i += static_cast<std::size_t>(c.bytes);
    }
    return width;
}

void DrawRun(const PixelTarget& target, const Rect& clip, const TextState& state, Font* font, int x,
             int y, const char* text, std::size_t length) {
    // A line starting this far off the target shows nothing, and the sums of
    // its position and sizes stay inside the int range.
    constexpr int kReach = 1 << 28;
    if (x <= -kReach || y <= -kReach || x >= target.width + kReach || y >= target.height + kReach) return;
    if (DrawCachedLine(target, clip, state, font, x, y, text, length)) return;
    const Font& f = *font;
    // One pass looks the glyphs up for the width and the drawing both; a
    // text too long for it, or one that made the cache start over, is
    // looked up again as it is drawn.
    constexpr std::size_t kRunGlyphs = 260;
    Glyph glyphs[kRunGlyphs];
    std::size_t count = 0;
    int width = 0;
    const std::uint32_t epoch = GlyphCacheEpoch();
    bool collected = true;
    for (std::size_t i = 0; i < length && collected;) {
        DecodedChar c = DecodeCp932(text + i, length - i);
        i += static_cast<std::size_t>(c.bytes);
        const Glyph* g = GlyphFor(font, c.codePoint);
        if (!g) continue;
        if (count == kRunGlyphs) collected = false;
        else glyphs[count++] = *g, width += g->advance;
    }
    if (GlyphCacheEpoch() != epoch) collected = false;
    if (!collected) width = RunWidth(font, text, length);
    if (state.backMode == OPAQUE) {
        Painter back = MakePainter(target, clip, state.backColor, false);
        if (!f.rotated) FillRect(back, Rect{x, y, x + width, y + f.cellHeight});
        else FillTurnedRect(back, x, y, f.cosA, f.sinA, Rect{0, 0, width, f.cellHeight});
    }
    Painter ink = MakePainter(target, clip, state.textColor, !f.mono);
    // The pen runs along the baseline in 26.6 pixels (turned lines move in y too).
    std::int64_t penX = static_cast<std::int64_t>(x) * 64, penY = static_cast<std::int64_t>(y) * 64;
    penX += std::lround(f.ascent * f.sinA * 64);
    penY += std::lround(f.ascent * f.cosA * 64);
    auto paint = [&](const Glyph& g) {
        int ox = static_cast<int>((penX + 32) >> 6), oy = static_cast<int>((penY + 32) >> 6);
        PaintGlyph(ink, ox + g.left, oy - g.top, g);
        penX += g.advanceX;
        penY += g.advanceY;
    };
    if (collected) {
        for (std::size_t n = 0; n < count; ++n) paint(glyphs[n]);
    } else {
        for (std::size_t i = 0; i < length;) {
            DecodedChar c = DecodeCp932(text + i, length - i);
            i += static_cast<std::size_t>(c.bytes);
            if (const Glyph* g = GlyphFor(font, c.codePoint)) paint(*g);
        }
    }
    if (f.logFont.underline || f.logFont.strikeOut) {
        Painter rule = MakePainter(target, clip, state.textColor, false);
        if (f.logFont.underline) Rule(rule, f, x, y, width, f.underlineTop, f.underlineThickness);
        if (f.logFont.strikeOut) Rule(rule, f, x, y, width, f.strikeTop, f.strikeThickness);
    }
}

// Pitch counts bytes and must hold a full row: 640 pixels of 2 bytes need at least 1280. A
// negative pitch is therefore refused.
bool Drawable(const PixelTarget& t) {
    return t.pixels && t.width > 0 && t.height > 0 && t.bytesPerPixel >= 2 && t.bytesPerPixel <= 4 &&
           t.pitch >= t.width * t.bytesPerPixel;
}

// A negative length means the text ends at its null byte; null text counts as empty whatever
// length is given.
std::size_t TextLength(const char* text, int length) {
    if (!text) return 0;
    return length < 0 ? std::strlen(text) : static_cast<std::size_t>(length);
}

}  // namespace plat::detail

namespace plat {

bool TextOut(const PixelTarget& target, const TextState& state, int x, int y, const char* text,
             int length) {
    if (!detail::Drawable(target)) return false;
    detail::Font* font = detail::FontFor(state.font);
    if (!font) return false;
    detail::DrawRun(target, detail::TargetBounds(target), state, font, x, y, text,
                    detail::TextLength(text, length));
    return true;
}

// Empty text still succeeds, with a width of 0 and the full cell height.
bool TextExtent(FontHandle handle, const char* text, int length, Size* size) {
    detail::Font* font = detail::FontFor(handle);
    if (!font || !size) return false;
    size->cx = detail::RunWidth(font, text, detail::TextLength(text, length));
    size->cy = font->cellHeight;
    return true;
}

}  // namespace plat
