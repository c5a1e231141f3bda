// The font layer's own records, shared by its files: fonts realised at a
// size, the rasteriser behind them, and the glyph cache.
#pragma once
#include <cstdint>
#include "platform/fonts.h"

namespace plat::detail {

// The installed families, sorted by name; filled on first use.
int InstalledFamilies(const InstalledFont** list);
void ReleaseFaces();

// --- font_cache.cpp: realised fonts and their glyphs ---

struct Glyph {
    std::int16_t left, top;        // bitmap origin from the pen, y up
    std::uint16_t width, height;
    std::int32_t advance;          // whole pixels along the line
    std::int32_t advanceX, advanceY;   // 26.6, screen direction (rotated text)
    std::uint32_t offset;          // pixels in the cache's store
    bool rowMasks;                 // one 64-bit mask a row (bit n: column n), else a coverage byte a pixel
};

struct Font {
    LogFont logFont;
    void* face;   // the rasteriser's own
    void* size;
    bool mono, synthBold, synthItalic, rotated, yenForBackslash;
    int cellHeight, ascent;
    int underlineTop, underlineThickness;   // below the top of the cell
    int strikeTop, strikeThickness;
    double cosA, sinA;
    std::uint32_t generation;   // glyphs of an earlier font in this slot are stale
};

// --- the rasteriser: FreeType over fontconfig's faces (font_freetype.cpp,
// font_faces.cpp), or the system's own (platform/win32) ---

// A glyph's pixels as the rasteriser leaves them: one bit a pixel (mono) or
// one byte of grays levels.
struct GlyphBitmap {
    const unsigned char* buffer;
    int width, rows, pitch;
    bool mono;
    int grays;
};
// Fills the face, the bold and italic stand-ins, the metrics and the yen
// rule of a font whose record, quality and angle are set. Never fails while
// any font is installed.
bool RealiseFace(Font* font);
void UnrealiseFace(Font& font);
// The glyph's placement and advances into *glyph, its pixels into *bitmap
// (valid until the next call).
bool RasteriseGlyph(Font& font, char32_t codePoint, Glyph* glyph, GlyphBitmap* bitmap);

// The font a handle names; 0 (or a deleted handle) gives the default font.
Font* FontFor(FontHandle handle);
// The glyph of a code point, rendered on first use. The pointer holds until
// the next call (a full cache starts over).
const Glyph* GlyphFor(Font* font, char32_t codePoint);
const std::uint8_t* GlyphPixels(const Glyph& glyph);
// Bumped each time the cache starts over.
std::uint32_t GlyphCacheEpoch();
void ReleaseFontCache();

// --- font_pixels.cpp: colours and coverage written into surface pixels ---

struct Painter {
    const PixelTarget* target;
    Rect clip;   // inside the target
    std::uint32_t pixel;
    ColorRef color;
    bool blend;  // coverage between 0 and 255 mixes with what is there
};
Painter MakePainter(const PixelTarget& target, const Rect& clip, ColorRef color, bool blend);
void FillRect(const Painter& p, Rect r);
// A rectangle of text space (u along the line, v down from it) whose origin
// sits at (x, y), the line turned by the font's angle.
void FillTurnedRect(const Painter& p, double x, double y, double cosA, double sinA, Rect r);
// The glyph's pixels with their top-left corner at (x, y).
void PaintGlyph(const Painter& p, int x, int y, const Glyph& glyph);
// While `into` is set, every rectangle the text writes is added to it
// (null stops); Touched adds one.
void CollectTouched(Rect* into);
void Touched(const Rect& r);

// --- font_text.cpp: one line of text ---

// Width of the line's cells in whole pixels.
int RunWidth(Font* font, const char* text, std::size_t length);
void DrawRun(const PixelTarget& target, const Rect& clip, const TextState& state, Font* font, int x,
             int y, const char* text, std::size_t length);
// The clip of the target, cut to its bounds.
Rect TargetBounds(const PixelTarget& target);
bool Drawable(const PixelTarget& target);
// length < 0: up to the terminator.
std::size_t TextLength(const char* text, int length);

// --- font_line_cache.cpp: whole lines kept as the pixels they write ---

// Draws the line from the cache when it can be kept; false leaves it to the
// glyph painter.
bool DrawCachedLine(const PixelTarget& target, const Rect& clip, const TextState& state, Font* font, int x, int y,
                    const char* text, std::size_t length);
void ClearLineCache();
// Tests compare the glyph painter with the cache (on by default) and count
// the lines kept.
void SetLineCacheEnabled(bool on);
int LineCacheCount();

}  // namespace plat::detail
