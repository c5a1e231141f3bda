// The installed-font list, the one shared font description and the text
// bracket on the back buffer: choose a font, set colours, write, end.
#pragma once
#include <cstdint>
#include "system/platform_names.h"

namespace elDraw {

struct FontEntry {
    char FaceName[32];      // as the platform reports it
    std::int32_t Kind;      // -1 empty, 1 Shift-JIS, 3 symbol, 2 any other
    std::uint8_t CharSet;   // the platform's character-set number
};

constexpr int FontListSize = 200;
constexpr std::int32_t FontKindEmpty = -1;
constexpr std::int32_t FontKindShiftJis = 1;
constexpr std::int32_t FontKindOther = 2;
constexpr std::int32_t FontKindSymbol = 3;

extern FontEntry FontList[FontListSize];
extern std::int32_t FontCount;
// Every font of the text operations is made from this record.
extern plat::LogFont FontSpec;
extern std::int32_t FontHeight;
// The colours last given to SetTextColors, 0x00BBGGRR.
extern std::uint32_t TextColor, BackColor;
// Sprite text draws what it renders while this is 1.
extern int TextDrawNow;

// The held context while a font is selected (the back buffer's; the sprite
// text takes its sprites' the same way), the font made for it and the one it
// replaced.
struct TextContextRecord {
    plat::Surface* Surface;   // whose context Dc is
    plat::DeviceContext* Dc;
    plat::FontHandle Font;
    plat::FontHandle OldFont;
};
extern TextContextRecord TextContext;

// Called once by Screen, after the back buffer exists.
void InitFonts();
// Called by the program's shutdown.
void FreeFonts();

// Face selector 0 is the standard mincho, 1 the standard gothic, anything
// else keeps the face of the last font. Weight selector 0 is 400, 1 is 700,
// anything else the platform's default. Angle in degrees.
void SetFont(int face, int height, int angle, int weight, std::uint8_t italic, std::uint8_t underline);
void SetFontByName(const char* faceName, int height, int angle, int weight, std::uint8_t italic,
                   std::uint8_t underline);
void SetTextColors(std::uint32_t textColor, std::uint32_t backColor, int transparent);
void EndText();

// SetFont and SetFontByName with the font selected into that surface's
// context, which becomes the held one (smoothed text draws into a sprite).
void SetFontOn(plat::Surface* surface, int face, int height, int angle, int weight, std::uint8_t italic,
               std::uint8_t underline);
void SetFontByNameOn(plat::Surface* surface, const char* faceName, int height, int angle, int weight,
                     std::uint8_t italic, std::uint8_t underline);
// Ends the held bracket, then holds that surface's context with a fresh font
// made from FontSpec.
void SelectSpecFont(plat::Surface* surface);

}  // namespace elDraw
