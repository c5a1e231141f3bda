/*
 * Lays text out character by character into FontSprite at the coordinates it will have on screen,
 * then copies the bounding rectangle to the same place. SpriteText wraps and draws while filling
 * CharBoxes, where entry 0 grows to bound the text and later entries hold single characters. The
 * helpers in spritetext work on the shared TextContext, colours and boxes, so a font must be
 * selected before they draw. TextDrawNow decides whether a rendering is shown at once or only
 * prepared.
 */
#include "draw/sprite_text.h"
#include <algorithm>
#include <cstring>
#include "draw/blit.h"
#include "draw/display.h"
#include "draw/fonts.h"
#include "draw/objects.h"
#include "draw/sprite_text_parts.h"
#include "platform/display.h"
#include "platform/fonts.h"

namespace elDraw {

CharBox CharBoxes[CharBoxCapacity];
std::int32_t CharBoxCount = 1;
std::int32_t TypeShown = 0;
float TypeTimer = 0.0f;
const char* const HangingChars[HangingCharCount] = {"、", "。", "，", "．", "・", "…", "‥", "”",
                                                    "’",  "（", "」", ",",  ".",  "　", " "};

namespace spritetext {

// Needs at < end, since the first byte is read unconditionally. Bytes points into the caller's
// text, and Length is 1 or 2, so a loop adding it always moves on.
TextChar CharAt(const char* text, std::size_t at, std::size_t end) {
    const char* p = text + at;
    if (*p == '\n') return TextChar{p, 1, true};
    // The decoder's lead-byte test, which also refuses a second byte that
    // cannot follow, so a line feed after a stray lead byte still breaks.
    plat::DecodedChar d = plat::DecodeCp932(p, end - at);
    return TextChar{p, d.bytes == 2 ? 2 : 1, false};
}

// Lengths are compared first, so a one-byte character cannot match the start of a two-byte entry.
// The table's literals must be compiled to the text's own encoding for a match.
bool IsHanging(const TextChar& c) {
    for (const char* h : HangingChars) {
        if (std::strlen(h) == static_cast<std::size_t>(c.Length) && std::memcmp(h, c.Bytes, c.Length) == 0)
            return true;
    }
    return false;
}

// Pixel value 0 means empty in the sprite, so near-black text would vanish into it. 0x0F0F0F
// becomes 0x101010, while 0x00100F stays because one channel reaches 16. The shared colours
// themselves are changed.
void GuardColors() {
    auto guard = [](std::uint32_t& color) {
        if ((color & 0xFF) < 16 && (color >> 8 & 0xFF) < 16 && (color >> 16 & 0xFF) < 16) color = 0x101010;
    };
    guard(TextColor);
    guard(BackColor);
}

// The shadow goes first so the glyph covers it, and it moves one pixel further for each widening
// or thickening so that it still shows beyond the larger glyph.
void DrawChar(int x, int y, const TextChar& c, int flags, int shadowOffset) {
    plat::DeviceContext* dc = TextContext.Dc;
    const int a = flags & TextWiden ? 1 : 0, b = flags & TextThicken ? 1 : 0;
    if (flags & TextShadow) {
        plat::SetTextColor(dc, BackColor);
        plat::TextOut(dc, x + shadowOffset + a, y + shadowOffset + b, c.Bytes, c.Length);
    }
    plat::SetTextColor(dc, TextColor);
    plat::TextOut(dc, x, y, c.Bytes, c.Length);
    if (a) {
        plat::TextOut(dc, x + 1, y, c.Bytes, c.Length);
        if (b) plat::TextOut(dc, x + 1, y + 1, c.Bytes, c.Length);
    }
    if (b) plat::TextOut(dc, x, y + 1, c.Bytes, c.Length);
}

// Keeps the starting corner within 2^28 of the screen, leaving room for layout sums in 32-bit
// integers. Callers treat a position outside as empty text.
bool NearScreen(int left, int top) {
    constexpr int kReach = 1 << 28;
    return left > -kReach && top > -kReach && left < ScreenWidth + kReach && top < ScreenHeight + kReach;
}

void StartBoxes(int left, int top) {
    CharBoxes[0] = CharBox{left, top, left, top};
    CharBoxCount = 1;
}

// Entry 0 is reserved for the bounds, so the count is raised to 1 before storing. Once the table
// is full, further boxes are dropped.
void RecordBox(const CharBox& box) {
    if (CharBoxCount < 1) CharBoxCount = 1;
    if (CharBoxCount < CharBoxCapacity) CharBoxes[CharBoxCount++] = box;
}

void ExtendBounds(const CharBox& box) {
    CharBox& b = CharBoxes[0];
    b.Left = std::min(b.Left, box.Left);
    b.Top = std::min(b.Top, box.Top);
    b.Right = std::max(b.Right, box.Right);
    b.Bottom = std::max(b.Bottom, box.Bottom);
}

void DrawBox(int k) {
    const CharBox& b = CharBoxes[k];
    Draw(b.Left, b.Top, FontSprite, b.Left, b.Top, b.Right, b.Bottom);
}

// Setting TextDrawNow back to 1 makes a prepare call's 0 last for one rendering only.
void FinishRendering() {
    TypeShown = 0;
    TypeTimer = 0.0f;
    TextDrawNow = 1;
}

plat::Surface* SpriteSurface(int object) { return ObjectTable[object].Surface; }

}  // namespace spritetext

using namespace spritetext;

namespace {

// What the last SpriteText left in FontSprite: the sprite's write stamp
// after it (0: unknown) and the rectangle its text wrote. While the stamp
// holds, clearing that rectangle leaves the same pixels as clearing it all,
// at the cost of the text instead of the whole screen.
std::uint64_t g_textStamp = 0;
plat::Rect g_textBounds{0, 0, 0, 0};

bool Fill(plat::Surface* surface, const plat::Rect* r) {
    return plat::Blt(surface, r, nullptr, nullptr, plat::DDBLT_COLORFILL | plat::DDBLT_WAIT, 0) == plat::DD_OK;
}

// Whether the sprite is now clear.
bool ClearTextSprite(plat::Surface* surface) {
    if (!surface) return false;
    const plat::Rect& r = g_textBounds;
    // An empty rectangle means the last text wrote nothing, so there is nothing to clear.
    if (g_textStamp != 0 && plat::WriteStamp(surface) == g_textStamp)
        return r.left >= r.right || r.top >= r.bottom || Fill(surface, &r);
    return Fill(surface, nullptr);
}

}  // namespace

void ClearObject(int object) {
    if (!IsObjectNumber(object) || !ObjectTable[object].Surface) return;
    Fill(ObjectTable[object].Surface, nullptr);
}

void SpriteText(int left, int top, int right, int bottom, const char* text, int flags) {
    EndText();
    plat::Surface* const sprite = SpriteSurface(FontSprite);
    const bool cleared = ClearTextSprite(sprite);
    // Stays unknown until this rendering has finished, so a stale stamp cannot vouch for new
    // pixels.
    g_textStamp = 0;
    SelectSpecFont(sprite);
    plat::SetBkMode(TextContext.Dc, plat::TRANSPARENT);
    GuardColors();
    int x = left, y = top;
    int lineHeight = (flags & TextSpacingMask) + FontHeight;
    StartBoxes(left, top);
    const std::size_t end = text && NearScreen(left, top) ? std::strlen(text) : 0;
    for (std::size_t at = 0; at < end;) {
        const TextChar c = CharAt(text, at, end);
        plat::Size size{0, 0};
        if (!c.LineBreak) plat::GetTextExtentPoint32(TextContext.Dc, c.Bytes, c.Length, &size);
        int w = size.cx, h = size.cy;
        if (flags & TextShadow) ++w, ++h;
        if (flags & TextWiden) ++w;
        if (flags & TextThicken) ++h;
        const CharBox box{x, y, x + w, y + h};
        x += w;
        lineHeight = std::max(lineHeight, h);
        // x already includes this character, and ending exactly at right still fits. From left 0
        // with right 100 and 16-pixel characters, six end at 96; the seventh would reach 112, so
        // it is left untaken and measured again on the next line.
        if (x <= right && !c.LineBreak) {
            DrawChar(x - w, y, c, flags, 1);
            RecordBox(box);
            ExtendBounds(box);
            at += c.Length;
            continue;
        }
        // A character that crossed the edge starts the next line, unless it hangs.
        bool taken = c.LineBreak;
        // A hanging character widens the bounds but gets no box of its own.
        if (x > right && IsHanging(c)) {
            DrawChar(x - w, y, c, flags, 1);
            ExtendBounds(box);
            taken = true;
        } else if (!c.LineBreak && box.Left == left) {
            // Too wide for an empty line, so for every line after it too.
            break;
        }
        if (taken) at += c.Length;
        x = left;
        y += lineHeight;
        // lineHeight is not reset between lines, so one tall character spaces out all that follow.
        // A line that would end exactly at bottom is not started; the first line is not tested.
        if (y + lineHeight >= bottom) break;
    }
    const bool drawn = TextContext.Dc != nullptr;
    // The bounds are read while the context is still held, the stamp only after it is released.
    // The stamp is kept only if the clear succeeded, as otherwise old pixels could lie outside
    // these bounds.
    g_textBounds = plat::GetTextBounds(TextContext.Dc, true);
    EndText();
    if (cleared && drawn) g_textStamp = plat::WriteStamp(sprite);
    if (TextDrawNow == 1) DrawBox(0);
    SelectSpecFont(BackBuffer);
    FinishRendering();
}

void PrepareSpriteText(int left, int top, int right, int bottom, const char* text, int flags) {
    TextDrawNow = 0;
    SpriteText(left, top, right, bottom, text, flags);
}

}  // namespace elDraw
