#include <algorithm>
#include <cstring>
#include "draw/display.h"
#include "draw/fonts.h"
#include "draw/objects.h"
#include "draw/sprite_text.h"
#include "draw/sprite_text_parts.h"
#include "platform/fonts.h"

// Each line is drawn at twice the size into FontBufferSprite from its left
// edge, then halved onto the screen; sizes here are double-size pixels and
// halving is a shift right by one.
namespace elDraw {

using namespace spritetext;

namespace {

void HoldBuffer() {
    SelectSpecFont(SpriteSurface(FontBufferSprite));
    plat::SetBkMode(TextContext.Dc, plat::TRANSPARENT);
}

// The line so far onto the screen at (x, y), cut at bottom; the buffer then
// starts empty. The context is let go while the surfaces are locked.
void FlushLine(int x, int y, int width, int height, int bottom) {
    EndText();
    int visible = height;
    if (y + (height >> 1) > bottom) visible = height - 2 * (y + (height >> 1) - bottom);
    CharBox& bounds = CharBoxes[0];
    bounds.Right = std::max(bounds.Right, x + (width >> 1));
    bounds.Bottom = std::max(bounds.Bottom, y + (visible >> 1));
    ReduceLine(x, y, 0, 0, width, visible);
    ClearObject(FontBufferSprite);
    HoldBuffer();
}

}  // namespace

void SetSmoothFont(int face, int size) {
    SetFontOn(SpriteSurface(FontBufferSprite), face, 2 * size, 0, 0, 0, 0);
}

void SetSmoothFontByName(const char* faceName, int size) {
    SetFontByNameOn(SpriteSurface(FontBufferSprite), faceName, 2 * size, 0, 0, 0, 0);
}

void SmoothText(int left, int top, int right, int bottom, const char* text, int flags) {
    ClearObject(FontSprite);
    EndText();
    ClearObject(FontBufferSprite);
    HoldBuffer();
    GuardColors();
    const int spacing = flags & TextSpacingMask;
    int x = left, y = top, width = 0, height = spacing + FontHeight;
    StartBoxes(left, top);
    const std::size_t end = text && NearScreen(left, top) ? std::strlen(text) : 0;
    for (std::size_t at = 0; at < end;) {
        const TextChar c = CharAt(text, at, end);
        int w = 0, h = 0;
        if (!c.LineBreak) {
            DrawChar(width, 0, c, flags, 2);
            plat::Size size{0, 0};
            plat::GetTextExtentPoint32(TextContext.Dc, c.Bytes, c.Length, &size);
            // Even sizes keep every character on whole screen pixels.
            w = (size.cx + 1) & ~1;
            h = (size.cy + 1) & ~1;
            if (flags & TextShadow) w += 2, h += 2;
            if (flags & TextWiden) ++w;
            if (flags & TextThicken) ++h;
        }
        const int at2 = x + (width >> 1);
        const CharBox box{at2, y, at2 + (w >> 1), y + (h >> 1)};
        width += w;
        height = std::max(height, h);
        const bool atEdge = x + (width >> 1) >= right;
        if (!atEdge && width < ScreenWidth && !c.LineBreak) {
            RecordBox(box);
            at += c.Length;
            continue;
        }
        // A character that reached the edge starts the next line, unless it
        // hangs; one that only filled the buffer goes on on the same line.
        const bool taken = c.LineBreak || (atEdge && IsHanging(c));
        if (!taken) width -= w;
        const bool newLine = x + (width >> 1) + (w >> 1) >= right || c.LineBreak;
        // Alone on a line it would be taken again in the same place forever.
        if (!taken && width == 0 && (x == left || !newLine)) break;
        FlushLine(x, y, width, height, bottom);
        x += width >> 1;
        if (newLine) {
            x = left;
            y += height >> 1;
        }
        width = 0;
        height = spacing + FontHeight;
        if (taken) at += c.Length;
        if (y >= bottom) break;
    }
    if (width > 0) FlushLine(x, y, width, height, bottom);
    if (TextDrawNow == 1) DrawBox(0);
    FinishRendering();
}

void PrepareSmoothText(int left, int top, int right, int bottom, const char* text, int flags) {
    TextDrawNow = 0;
    SmoothText(left, top, right, bottom, text, flags);
}

void EndSmoothText() { EndText(); }

}  // namespace elDraw
