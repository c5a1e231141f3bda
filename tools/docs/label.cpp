// Labels drawn with FreeType on the docs pictures.
#include "docs/label.h"
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include "art/raster.h"

namespace {

// Finds a bold sans-serif font file through fontconfig and blends its FreeType glyphs into an
// image. A Labeler holds its own library and face from constructor to destructor; when no font
// opens, face_ stays null and Draw paints nothing and returns 0.
std::string SansFontFile() {
    std::string file;
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:style=Bold"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* name = nullptr;
        // name points into match, so the path is copied before that pattern is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &name) == FcResultMatch) file = reinterpret_cast<char*>(name);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

}  // namespace

Labeler::Labeler(int pixelSize) : size_(pixelSize) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return;
    // Stored before the font search, so the destructor frees the library even if no face opens.
    library_ = lib;
    std::string file = SansFontFile();
    FT_Face face = nullptr;
    if (file.empty() || FT_New_Face(lib, file.c_str(), 0, &face) != 0) return;
    FT_Set_Pixel_Sizes(face, 0, pixelSize);
    face_ = face;
}

Labeler::~Labeler() {
    // The face belongs to the library and has to go first.
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

int Labeler::Draw(Image& img, int x, int y, const std::string& text, Rgb colour) {
    if (!face_) return 0;
    FT_Face face = static_cast<FT_Face>(face_);
    int pen = x, baseline = y + size_;
    for (unsigned char ch : text) {
        if (FT_Load_Char(face, ch, FT_LOAD_RENDER) != 0) continue;
        FT_GlyphSlot g = face->glyph;
        for (unsigned row = 0; row < g->bitmap.rows; ++row)
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                // The rendered bitmap holds one coverage byte per pixel; pitch is the row stride
                // and may exceed the width.
                int a = g->bitmap.buffer[row * g->bitmap.pitch + col];
                int px = pen + g->bitmap_left + static_cast<int>(col), py = baseline - g->bitmap_top + static_cast<int>(row);
                if (a > 0 && img.Inside(px, py)) img.Set(px, py, Mix(img.At(px, py), colour, a / 255.0f));
            }
        // The advance is in 1/64 pixel, so 640 moves the pen by 10.
        pen += static_cast<int>(g->advance.x >> 6);
    }
    return pen - x;
}
