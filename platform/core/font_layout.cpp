// Breaking text into the lines of a box.
#include <algorithm>
#include <climits>
#include <cstdint>
#include "platform/codec.h"
#include "platform/core/font_internal.h"

// Lines break at a line feed (CR, LF or CR LF) and, with word wrap, before
// the word that would cross the right edge: at a run of spaces, which is
// dropped, or next to any two-byte character, as Japanese text breaks
// anywhere. A word wider than the box stays whole and is clipped.
namespace plat::detail {
namespace {

struct Line {
    std::size_t drawBytes;   // bytes drawn on this line
    int width;
    std::size_t consumed;    // bytes up to the start of the next line
    bool endsWithBreak;      // a line feed ended it
};

std::size_t SkipSpaces(const char* s, std::size_t n, std::size_t i) {
    while (i < n && s[i] == ' ') ++i;
    return i;
}

Line NextLine(Font* font, const char* s, std::size_t n, int boxWidth, bool wrap) {
    int width = 0;
    std::size_t breakAt = 0;   // 0: no break yet
    int breakWidth = 0;
    bool prevDouble = false, prevSpace = false;
    for (std::size_t i = 0; i < n;) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '\n' || c == '\r') {
            std::size_t next = i + 1;
            if (c == '\r' && next < n && s[next] == '\n') ++next;
            return Line{i, width, next, true};
        }
        DecodedChar d = DecodeCp932(s + i, n - i);
        const Glyph* g = GlyphFor(font, d.codePoint);
        int advance = g ? g->advance : 0;
        bool space = c == ' ', dbl = d.bytes == 2;
        if (i > 0 && !prevSpace && (space || dbl || prevDouble)) {
            breakAt = i;
            breakWidth = width;
        }
        if (wrap && i > 0 && !space && width + advance > boxWidth && breakAt > 0)
            return Line{breakAt, breakWidth, SkipSpaces(s, n, breakAt), false};
        width += advance;
        i += static_cast<std::size_t>(d.bytes);
        prevDouble = dbl;
        prevSpace = space;
    }
    return Line{n, width, n, false};
}

}  // namespace
}  // namespace plat::detail

namespace plat {

int DrawText(const PixelTarget& target, const TextState& state, const char* text, int length,
             Rect* rect, std::uint32_t format) {
    using namespace detail;
    if (!rect) return 0;
    std::size_t n = TextLength(text, length);
    bool measure = (format & DT_CALCRECT) != 0;
    if (n == 0 || (!measure && !Drawable(target))) return 0;
    Font* font = FontFor(state.font);
    if (!font) return 0;
    bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    // Positions and sizes in 64 bits: a box near the ends of the int range
    // would overflow; what is drawn is placed by DrawRun, which leaves out
    // lines too far away to show.
    const std::int64_t boxWidth64 = std::int64_t{rect->right} - rect->left;
    const int boxWidth = static_cast<int>(std::clamp<std::int64_t>(boxWidth64, INT_MIN, INT_MAX));
    Rect clip = TargetBounds(target);
    if (!(format & DT_NOCLIP)) {
        clip.left = std::max(clip.left, rect->left);
        clip.top = std::max(clip.top, rect->top);
        clip.right = std::min(clip.right, rect->right);
        clip.bottom = std::min(clip.bottom, rect->bottom);
    }
    int lines = 0, widest = 0;
    for (std::size_t pos = 0; pos < n;) {
        Line line = (format & DT_SINGLELINE) ? Line{n - pos, RunWidth(font, text + pos, n - pos), n - pos, false}
                                            : NextLine(font, text + pos, n - pos, boxWidth, wrap);
        const std::int64_t y = rect->top + std::int64_t{lines} * font->cellHeight;
        if (!measure && y < clip.bottom) {
            std::int64_t x = rect->left;
            if (format & DT_CENTER) x += (boxWidth64 - line.width) / 2;
            else if (format & DT_RIGHT) x = std::int64_t{rect->right} - line.width;
            if (x >= INT_MIN && x <= INT_MAX)
                DrawRun(target, clip, state, font, static_cast<int>(x), static_cast<int>(y), text + pos, line.drawBytes);
        }
        widest = std::max(widest, line.width);
        ++lines;
        pos += line.consumed;
        if (line.endsWithBreak && pos == n) ++lines;   // the empty line after a final line feed
    }
    const int height = static_cast<int>(std::min<std::int64_t>(std::int64_t{lines} * font->cellHeight, INT_MAX));
    if (measure) {
        rect->right = static_cast<int>(std::min<std::int64_t>(std::int64_t{rect->left} + widest, INT_MAX));
        rect->bottom = static_cast<int>(std::min<std::int64_t>(std::int64_t{rect->top} + height, INT_MAX));
    }
    return height;
}

}  // namespace plat
