// FreeType behind the font layer: a face's metrics at the record's size and
// its glyphs rendered.
#include <algorithm>
#include <cmath>
#include "platform/core/font_freetype.h"
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

namespace plat::detail {
namespace {

// Turns a font's record into a sized FreeType face and then into glyph bitmaps. RealiseFace gives
// the font its own FT_Size on the matched face, activates it, and has SetMetrics scale it and
// derive the cell and line positions. RasteriseGlyph depends on that work: it activates the same
// size again, sets or clears the face's transform, then loads and renders into the face's one
// glyph slot.
constexpr int kDefaultHeight = 16;
constexpr double kItalicSlant = 0.21;

FT_Face Face(const Font& f) { return static_cast<FT_Face>(f.face); }

int Round(double v) { return static_cast<int>(std::lround(v)); }

void SetMetrics(Font& f) {
    FT_Face face = Face(f);
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    double upem = face->units_per_EM ? face->units_per_EM : 1000;
    double asc, desc;
    CellExtent(face, &asc, &desc);
    int height = f.logFont.height == 0 ? kDefaultHeight : f.logFont.height;
    // A positive height is the whole cell, a negative one the em. With 1000 units per em, ascent
    // 1000 and descent 250, height 20 gives 16 pixels per em, and height -16 gives a cell of 20.
    double ppem = height > 0 ? height * upem / (asc + desc) : -static_cast<double>(height);
    int ppemY = std::max(1, Round(ppem));
    f.cellHeight = height > 0 ? height : std::max(1, Round(ppem * (asc + desc) / upem));
    f.ascent = Round(asc * f.cellHeight / (asc + desc));
    int ppemX = ppemY;
    // Width asks for an average character width: 8 pixels with an average of 500 in a 1000-unit em
    // gives 16 horizontally. FreeType marks an absent OS/2 table with version 0xFFFF.
    if (f.logFont.width > 0 && os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0)
        ppemX = std::max(1, Round(f.logFont.width * upem / os2->xAvgCharWidth));
    if (FT_IS_SCALABLE(face)) {
        FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(ppemX), static_cast<FT_UInt>(ppemY));
    } else if (face->num_fixed_sizes > 0) {
        FT_Select_Size(face, 0);
    }
    double scale = ppemY / upem;
    f.underlineThickness = std::max(1, Round(face->underline_thickness * scale));
    // Font positions run upwards from the baseline, rows downwards from the cell top, hence the
    // subtraction. Ascent 16, a scaled position of -2 and thickness 1 give row 18.
    f.underlineTop = f.ascent - Round(face->underline_position * scale) - f.underlineThickness / 2;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires, when
    // the line is thicker than the cell.
    f.underlineTop = std::clamp(f.underlineTop, 0, std::max(0, f.cellHeight - f.underlineThickness));
    bool strikeKnown = os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0;
    f.strikeThickness = strikeKnown ? std::max(1, Round(os2->yStrikeoutSize * scale)) : f.underlineThickness;
    f.strikeTop = f.ascent - (strikeKnown ? Round(os2->yStrikeoutPosition * scale) : f.ascent / 3);
}

FT_UInt GlyphIndex(const Font& font, char32_t codePoint) {
    if (codePoint == U'\\' && font.yenForBackslash) codePoint = 0xA5;
    FT_UInt index = FT_Get_Char_Index(Face(font), codePoint);
    // Index 0 is the face's missing glyph; any other unmapped character keeps it.
    if (index == 0 && codePoint == 0xFFFD) {
        // Something visible where the face has no replacement character.
        for (char32_t stand : {U'\u25A1', U'?'}) {
            index = FT_Get_Char_Index(Face(font), stand);
            if (index) break;
        }
    }
    return index;
}

}  // namespace

void CellExtent(FT_Face face, double* ascent, double* descent) {
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const double upem = face->units_per_EM ? face->units_per_EM : 1000;
    double asc = face->ascender, desc = -face->descender;
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        asc = os2->usWinAscent;
        desc = os2->usWinDescent;
    }
    // SetMetrics divides by this sum, so it must end up positive.
    if (asc + desc <= 0) asc = upem * 0.88, desc = upem * 0.12;
    *ascent = asc;
    *descent = desc;
}

bool RealiseFace(Font* f) {
    MatchedFace match{};
    if (!MatchFace(f->logFont, &match)) return false;
    FT_Size size = nullptr;
    if (FT_New_Size(match.face, &size) != 0) return false;
    // SetMetrics sets pixel sizes on whichever size is active, so this must come first.
    FT_Activate_Size(size);
    f->face = match.face;
    f->size = size;
    f->synthBold = match.synthBold;
    f->synthItalic = match.synthItalic;
    f->yenForBackslash = f->logFont.charSet == SHIFTJIS_CHARSET && FT_Get_Char_Index(match.face, 0xA5) != 0;
    SetMetrics(*f);
    return true;
}

void UnrealiseFace(Font& f) {
    // Only the size is released; the face pointer stays.
    if (f.size) FT_Done_Size(static_cast<FT_Size>(f.size));
    f.size = nullptr;
}

bool RasteriseGlyph(Font& font, char32_t codePoint, Glyph* g, GlyphBitmap* bitmap) {
    FT_Face face = Face(font);
    FT_Activate_Size(static_cast<FT_Size>(font.size));
    bool transformed = font.rotated || font.synthItalic;
    if (transformed) {
        double slant = font.synthItalic ? kItalicSlant : 0.0;
        // Rotation after the slant, in FreeType's y-up space.
        FT_Matrix m;
        m.xx = static_cast<FT_Fixed>(std::lround(font.cosA * 65536));
        // Rotation times shear: unrotated, with cosA 1 and sinA 0, this is 0.21 in 16.16, or
        // 13763.
        m.xy = static_cast<FT_Fixed>(std::lround((font.cosA * slant - font.sinA) * 65536));
        m.yx = static_cast<FT_Fixed>(std::lround(font.sinA * 65536));
        m.yy = static_cast<FT_Fixed>(std::lround((font.sinA * slant + font.cosA) * 65536));
        FT_Set_Transform(face, &m, nullptr);
    } else {
        // A transform stays on the face between loads, so an earlier slant would otherwise carry
        // over.
        FT_Set_Transform(face, nullptr, nullptr);
    }
    FT_Int32 flags = font.mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
    // Embedded bitmaps cannot be sheared or turned, so an outline is asked for.
    if (transformed) flags |= FT_LOAD_NO_BITMAP;
    if (FT_Load_Glyph(face, GlyphIndex(font, codePoint), flags) != 0 &&
        FT_Load_Glyph(face, 0, flags) != 0)
        return false;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(slot, font.mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0)
        return false;
    *g = Glyph{};
    g->left = static_cast<std::int16_t>(slot->bitmap_left);
    g->top = static_cast<std::int16_t>(slot->bitmap_top);
    int bold = font.synthBold ? 1 : 0;
    if (font.rotated) {
        // The slot's advance has been turned with the glyph; the linear one, in 16.16, still
        // measures along the line.
        g->advance = static_cast<std::int32_t>((slot->linearHoriAdvance + 0x8000) >> 16) + bold;
        g->advanceX = static_cast<std::int32_t>(slot->advance.x) + Round(bold * 64 * font.cosA);
        g->advanceY = static_cast<std::int32_t>(-slot->advance.y) - Round(bold * 64 * font.sinA);
    } else {
        // Adding 32 rounds 26.6 to the nearest pixel: 680 becomes 11.
        g->advance = static_cast<std::int32_t>((slot->advance.x + 32) >> 6) + bold;
        g->advanceX = g->advance * 64;
        g->advanceY = 0;
    }
    const FT_Bitmap& bm = slot->bitmap;
    *bitmap = GlyphBitmap{bm.buffer, static_cast<int>(bm.width), static_cast<int>(bm.rows), bm.pitch,
                          bm.pixel_mode == FT_PIXEL_MODE_MONO, bm.num_grays};
    return true;
}


}  // namespace plat::detail
