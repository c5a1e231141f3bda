// Text rendered into FontSprite and drawn from it: wrapped in a box with the
// Japanese line-end rule, with per-character effects, every character's
// rectangle recorded for the typewriter reveal. The smoothed calls render
// each line at double size into FontBufferSprite and reduce it, blending
// the glyph edges with what the back buffer holds.
#pragma once
#include <cstdint>

namespace elDraw {

// Entry 0 bounds the last rendered text; 1 up to CharBoxCount - 1 are its
// characters in drawing order. A text with more characters than the table
// holds is drawn whole; the rest show with the whole box only.
struct CharBox {
    std::int32_t Left, Top, Right, Bottom;   // back-buffer pixels, right and bottom exclusive
};
constexpr int CharBoxCapacity = 3200;
extern CharBox CharBoxes[CharBoxCapacity];
extern std::int32_t CharBoxCount;
// The reveal's steps taken and the seconds toward the next one.
extern std::int32_t TypeShown;
extern float TypeTimer;
// These stay at the end of a line even when they cross the box's right edge.
constexpr int HangingCharCount = 15;
extern const char* const HangingChars[HangingCharCount];

// The rendering calls' flags: extra line spacing in the low byte, then the effects.
constexpr int TextSpacingMask = 0xFF;
constexpr int TextShadow = 0x100;    // in BackColor, down and to the right
constexpr int TextWiden = 0x200;     // drawn again one pixel to the right
constexpr int TextThicken = 0x400;   // drawn again one pixel lower

// The object's whole surface to pixel value 0.
void ClearObject(int object);

// Inside the back buffer's bracket (SetFont, SetTextColors ... EndText):
// renders at the font's size and draws the bounding box, unless prepared
// only. The bracket is held again, with a fresh font, on return.
void SpriteText(int left, int top, int right, int bottom, const char* text, int flags);
void PrepareSpriteText(int left, int top, int right, int bottom, const char* text, int flags);

// The smoothed bracket: a font of twice the size held on FontBufferSprite,
// then SetTextColors, SmoothText or PrepareSmoothText, EndSmoothText.
void SetSmoothFont(int face, int size);
void SetSmoothFontByName(const char* faceName, int size);
void SmoothText(int left, int top, int right, int bottom, const char* text, int flags);
void PrepareSmoothText(int left, int top, int right, int bottom, const char* text, int flags);
void EndSmoothText();
// One double-size line of FontBufferSprite, (sx0, sy0, sx1, sy1), halved into
// FontSprite at (dx, dy) over the back buffer's pixels. 0 when a surface
// cannot be locked.
int ReduceLine(int dx, int dy, int sx0, int sy0, int sx1, int sy1);

// Once a frame after a prepared text: draws what is revealed so far, one
// more character every interval seconds; 1 once the whole text shows.
int TypeText(float interval);

}  // namespace elDraw
