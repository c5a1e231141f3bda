// What the plain and the smoothed sprite text share: the walk over the
// CP932 text, the line-end rule, the colour guard, a character drawn with
// its effects, and the rectangle table.
#pragma once
#include <cstddef>
#include "draw/sprite_text.h"
#include "system/platform_names.h"

namespace elDraw::spritetext {

struct TextChar {
    const char* Bytes;
    int Length;       // 1 or 2
    bool LineBreak;   // byte 10: ends the line, never drawn
};
// The character at text[at]; never reaches past end. A lead byte without a
// valid second byte is a character of its own and draws as the replacement glyph.
TextChar CharAt(const char* text, std::size_t at, std::size_t end);
bool IsHanging(const TextChar& c);

// Near-black text and shadow colours would draw pixel value 0, which the key
// makes transparent and the reduction takes for empty.
void GuardColors();

// Draws into the held context at (x, y); shadowOffset is 1 at normal size, 2 at double.
void DrawChar(int x, int y, const TextChar& c, int flags, int shadowOffset);

// Whether a box with this corner can show any text: one farther off the
// screen than any line of text reaches shows nothing, and its positions plus
// the characters' sizes would overflow.
bool NearScreen(int left, int top);

// CharBoxes entry 0 empty at (left, top), no characters.
void StartBoxes(int left, int top);
// A character's own rectangle; past the table's end the character is
// still drawn but has none.
void RecordBox(const CharBox& box);
void ExtendBounds(const CharBox& box);
// Rectangle k of FontSprite (0: the bounds) onto the back buffer at its own place.
void DrawBox(int k);
// The reveal starts over and the next call draws again.
void FinishRendering();

plat::Surface* SpriteSurface(int object);

}  // namespace elDraw::spritetext
