// The FreeType rasteriser's faces, found through fontconfig (font_faces.cpp).
#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H
#include "platform/core/font_internal.h"

namespace plat::detail {

struct MatchedFace {
    FT_Face face;
    bool synthBold;     // bold asked for, the face has none: overstrike
    bool synthItalic;   // italic asked for, the face has none: shear
};
// Picks and opens the face for a record. Never fails while any font is
// installed; says once on stderr when no Japanese face could be had.
bool MatchFace(const LogFont& logFont, MatchedFace* out);
FT_Library FreeTypeLibrary();
// The face's cell above and below the baseline in font units, as a cell
// height is measured (the OS/2 table's Windows ascent and descent first).
// Called by the metrics and by the fallback that looks for a legible face.
void CellExtent(FT_Face face, double* ascent, double* descent);

}  // namespace plat::detail
