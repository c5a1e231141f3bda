// Fonts and text in place of the window system's: the installed faces, fonts
// made from a logical-font record, and CP932 text drawn with FreeType straight
// into surface pixels. Both backends use the same installed fonts, so text
// pixels are the same headless and on screen.
#pragma once
#include <cstddef>
#include <cstdint>
#include "platform/types.h"

namespace plat {

// The 60-byte logical-font record the framework fills. Height > 0 asks for
// that cell height in pixels, < 0 for that character (em) height, 0 for the
// default. Escapement is in tenths of a degree, counter-clockwise. Weight 0
// is the default (400); 600 and up draws bold. The face name is CP932.
struct LogFont {
    std::int32_t height;
    std::int32_t width;
    std::int32_t escapement;
    std::int32_t orientation;
    std::int32_t weight;
    std::uint8_t italic;
    std::uint8_t underline;
    std::uint8_t strikeOut;
    std::uint8_t charSet;
    std::uint8_t outPrecision;
    std::uint8_t clipPrecision;
    std::uint8_t quality;
    std::uint8_t pitchAndFamily;
    char faceName[32];
};
static_assert(sizeof(LogFont) == 60, "the record is shared byte for byte");

constexpr std::uint8_t ANSI_CHARSET = 0;
constexpr std::uint8_t SYMBOL_CHARSET = 2;
constexpr std::uint8_t SHIFTJIS_CHARSET = 128;

constexpr std::int32_t FW_DONTCARE = 0;
constexpr std::int32_t FW_NORMAL = 400;
constexpr std::int32_t FW_BOLD = 700;

// Default quality draws crisp one-bit glyphs, so colour keys stay clean;
// the antialiased qualities blend the glyph edges.
constexpr std::uint8_t DEFAULT_QUALITY = 0;
constexpr std::uint8_t NONANTIALIASED_QUALITY = 3;
constexpr std::uint8_t ANTIALIASED_QUALITY = 4;
constexpr std::uint8_t CLEARTYPE_QUALITY = 5;

// The installed faces, one entry per family: the family name as fontconfig
// reports it (CP932, at most 31 bytes), and SHIFTJIS_CHARSET for faces that
// cover Japanese, SYMBOL_CHARSET for symbol faces, ANSI_CHARSET otherwise.
struct InstalledFont {
    char faceName[32];
    std::uint8_t charSet;
};
// Called once per face, in name order; return false to stop. Returns the
// number of faces reported.
using FontEnumProc = bool (*)(const InstalledFont& font, void* user);
int EnumFonts(FontEnumProc proc, void* user);
// Tests put a list of their own in place of the installed one (nullptr: back
// to the installed faces).
void OverrideInstalledFonts(const InstalledFont* fonts, int count);

// A font object. Creating one from a record that was used before costs a
// table look-up: the faces, sizes and glyphs stay cached for the run.
using FontHandle = std::uintptr_t;   // 0 is "none"
FontHandle CreateFont(const LogFont& logFont);
bool DeleteFont(FontHandle font);

// Colours are 0x00BBGGRR (plat::Rgb of bitmap.h makes them).
using ColorRef = std::uint32_t;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Draw-text format flags.
constexpr std::uint32_t DT_LEFT = 0x0000;
constexpr std::uint32_t DT_CENTER = 0x0001;
constexpr std::uint32_t DT_RIGHT = 0x0002;
constexpr std::uint32_t DT_WORDBREAK = 0x0010;
constexpr std::uint32_t DT_SINGLELINE = 0x0020;
constexpr std::uint32_t DT_NOCLIP = 0x0100;
constexpr std::uint32_t DT_CALCRECT = 0x0400;
// '&' is never taken as a prefix character; the flag is accepted for the record.
constexpr std::uint32_t DT_NOPREFIX = 0x0800;

// Surface pixels that text is drawn into: 2, 3 or 4 bytes a pixel, the
// channels given by their masks. Drawing stays inside clip.
struct PixelTarget {
    void* pixels;
    int width, height, pitch, bytesPerPixel;
    std::uint32_t redMask, greenMask, blueMask;
    Rect clip;
};

// What a device context holds for text.
struct TextState {
    FontHandle font;      // 0: the default face at 16 pixels
    ColorRef textColor;
    ColorRef backColor;
    int backMode;         // OPAQUE fills the text cell with backColor
};
// The window system's defaults for a fresh context.
constexpr TextState DefaultTextState() { return TextState{0, 0x000000, 0xFFFFFF, OPAQUE}; }

struct Size { int cx, cy; };

// Text is CP932, `length` bytes (-1: up to the terminator). (x, y) is the
// top-left corner of the first character cell.
bool TextOut(const PixelTarget& target, const TextState& state, int x, int y, const char* text,
             int length);
// Width of the text's cells and the cell height.
bool TextExtent(FontHandle font, const char* text, int length, Size* size);
// Lays the text out in rect (flags above) and draws it, or with DT_CALCRECT
// only measures: rect's bottom (and right) then bound the text. Returns the
// height of the text in pixels, 0 for nothing to lay out.
int DrawText(const PixelTarget& target, const TextState& state, const char* text, int length,
             Rect* rect, std::uint32_t format);

// The same on a device context of a display surface (bitmap.h), which holds
// a TextState of its own from GetDC to ReleaseDC. The setters return the
// value they replace; nothing is drawn on a lost surface.
struct DeviceContext;
FontHandle SelectFont(DeviceContext* dc, FontHandle font);
ColorRef SetTextColor(DeviceContext* dc, ColorRef color);
ColorRef SetBkColor(DeviceContext* dc, ColorRef color);
int SetBkMode(DeviceContext* dc, int mode);
bool TextOut(DeviceContext* dc, int x, int y, const char* text, int length);
// The smallest rectangle holding every pixel that TextOut and DrawText have
// written through the context since GetDC or the last reset (the window
// system's bounds accumulation, for text); empty when none.
Rect GetTextBounds(DeviceContext* dc, bool reset);
bool GetTextExtentPoint32(DeviceContext* dc, const char* text, int length, Size* size);
int DrawText(DeviceContext* dc, const char* text, int length, Rect* rect, std::uint32_t format);

// One CP932 character: the code point it stands for (U+FFFD for bytes that
// map to nothing) and the bytes it takes (1 or 2; 0 at the end of the text).
// A lead byte with no valid second byte is one unmappable byte.
struct DecodedChar {
    char32_t codePoint;
    int bytes;
};
DecodedChar DecodeCp932(const char* text, std::size_t left);

// Closes every face and the font configuration; the next use starts afresh
// (and sees a changed FONTCONFIG_FILE).
void ReleaseFonts();

}  // namespace plat
