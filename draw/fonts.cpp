// The font list, the shared font description and the font bracket.
#include "draw/fonts.h"
#include <cstring>
#include "draw/display.h"
#include "platform/bitmap.h"
#include "platform/fonts.h"
#include "system/bounded_text.h"

namespace elDraw {

FontEntry FontList[FontListSize];
std::int32_t FontCount = 0;
// Kept between calls: a font setter changes the fields it knows, and SelectSpecFont creates the
// font from the whole.
plat::LogFont FontSpec{};
std::int32_t FontHeight = 0;
std::uint32_t TextColor = 0;
std::uint32_t BackColor = 0;
int TextDrawNow = 0;
// The open bracket. A null Dc means that no context is held, though Font may still be set.
TextContextRecord TextContext{};

namespace {

// Returns false once the list is full. Entries from FontCount on stay FontKindEmpty.
bool AddFont(const plat::InstalledFont& font, void*) {
    if (FontCount >= FontListSize) return false;
    FontEntry& e = FontList[FontCount];
    elSystem::CopyCut(e.FaceName, sizeof e.FaceName, font.faceName);
    e.CharSet = font.charSet;
    e.Kind = font.charSet == plat::SHIFTJIS_CHARSET ? FontKindShiftJis
             : font.charSet == plat::SYMBOL_CHARSET ? FontKindSymbol
                                                    : FontKindOther;
    ++FontCount;
    return true;
}

std::int32_t WeightFor(int selector) {
    if (selector == 0) return plat::FW_NORMAL;
    if (selector == 1) return plat::FW_BOLD;
    return plat::FW_DONTCARE;
}

void FillSpec(int height, int angle, int weight, std::uint8_t italic, std::uint8_t underline) {
    FontHeight = height;
    FontSpec.height = height;
    FontSpec.width = 0;
    FontSpec.weight = WeightFor(weight);
    // Escapement is in tenths of a degree, so 45 degrees becomes 450.
    FontSpec.escapement = angle * 10;
    FontSpec.italic = italic;
    FontSpec.underline = underline;
    // A default that SetFontByNameOn may replace, which is why it looks up the face only after
    // this call.
    FontSpec.charSet = plat::SHIFTJIS_CHARSET;
}

}  // namespace

void SelectSpecFont(plat::Surface* surface) {
    // A bracket left open would keep the context and leak its font.
    EndText();
    // Stored before the context is requested, so that EndText can delete the font even when GetDC
    // fails.
    TextContext.Font = plat::CreateFont(FontSpec);
    if (!surface || plat::GetDC(surface, &TextContext.Dc) != plat::DD_OK) {
        TextContext.Dc = nullptr;
        return;
    }
    TextContext.Surface = surface;
    // The previous font is kept because EndText must put it back before the context is released.
    TextContext.OldFont = plat::SelectFont(TextContext.Dc, TextContext.Font);
}

void InitFonts() {
    FontSpec = plat::LogFont{};
    for (FontEntry& e : FontList) e = FontEntry{{0}, FontKindEmpty, 0};
    FontCount = 0;
    // The faces do not depend on a surface, so no context is needed to list them.
    plat::EnumFonts(AddFont, nullptr);
    TextDrawNow = 1;
}

// Closes the bracket and clears the description; FontList and FontCount keep their contents.
void FreeFonts() {
    EndText();
    FontSpec = plat::LogFont{};
}

void SetFont(int face, int height, int angle, int weight, std::uint8_t italic, std::uint8_t underline) {
    SetFontOn(BackBuffer, face, height, angle, weight, italic, underline);
}

void SetFontByName(const char* faceName, int height, int angle, int weight, std::uint8_t italic,
                   std::uint8_t underline) {
    SetFontByNameOn(BackBuffer, faceName, height, angle, weight, italic, underline);
}

void SetFontOn(plat::Surface* surface, int face, int height, int angle, int weight, std::uint8_t italic,
               std::uint8_t underline) {
    // Both names fit the field, so they are copied whole, terminator and all.
    static constexpr char kMincho[] = "標準明朝", kGothic[] = "標準ゴシック";
    static_assert(sizeof kGothic <= sizeof FontSpec.faceName && sizeof kMincho <= sizeof FontSpec.faceName);
    // A face other than 0 or 1 leaves the name of the previous call in place, while size and style
    // still change.
    if (face == 0) std::memcpy(FontSpec.faceName, kMincho, sizeof kMincho);
    if (face == 1) std::memcpy(FontSpec.faceName, kGothic, sizeof kGothic);
    FillSpec(height, angle, weight, italic, underline);
    SelectSpecFont(surface);
}

void SetFontByNameOn(plat::Surface* surface, const char* faceName, int height, int angle, int weight,
                     std::uint8_t italic, std::uint8_t underline) {
    elSystem::CopyCut(FontSpec.faceName, sizeof FontSpec.faceName, faceName ? faceName : "");
    FillSpec(height, angle, weight, italic, underline);
    // The first entry with exactly this name, case included, supplies the character set. A name
    // not in the list keeps Shift-JIS.
    for (const FontEntry& e : FontList) {
        if (std::strcmp(e.FaceName, FontSpec.faceName) == 0) {
            FontSpec.charSet = e.CharSet;
            break;
        }
    }
    SelectSpecFont(surface);
}

// The colours go to the context that is open now, so this belongs after a font setter.
// SelectSpecFont does not apply TextColor and BackColor to the next context.
void SetTextColors(std::uint32_t textColor, std::uint32_t backColor, int transparent) {
    plat::SetTextColor(TextContext.Dc, textColor);
    plat::SetBkColor(TextContext.Dc, backColor);
    TextColor = textColor;
    BackColor = backColor;
    plat::SetBkMode(TextContext.Dc, transparent ? plat::TRANSPARENT : plat::OPAQUE);
}

// The order matters: a font must not be deleted while selected, so the old one goes back first,
// then the context is released, then the font is deleted. Clearing the record makes a second call
// harmless, and SelectSpecFont relies on that by calling this every time.
void EndText() {
    if (TextContext.Dc) {
        plat::SelectFont(TextContext.Dc, TextContext.OldFont);
        plat::ReleaseDC(TextContext.Surface, TextContext.Dc);
    }
    // Tested apart from Dc, since a failed GetDC leaves a font without a context.
    if (TextContext.Font) plat::DeleteFont(TextContext.Font);
    TextContext = TextContextRecord{};
}

}  // namespace elDraw
