// Fonts in a page: the browser rasterises with the canvas, in the web fonts
// the page serves (IPA Gothic and Mincho), at the pixel height asked for;
// the glyph cache keeps the coverage as it keeps FreeType's.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include "platform/codec.h"
#include "platform/core/font_internal.h"
#include "platform/web/web.h"

namespace plat::detail {
namespace {

constexpr int kDefaultHeight = 16;
constexpr int kMaxGlyphSide = 1024;
std::uint8_t g_coverage[kMaxGlyphSide * kMaxGlyphSide];

// The framework's names for the standard faces, and the web fonts for them.
constexpr const char* kGothicName = "標準ゴシック";
constexpr const char* kMinchoName = "標準明朝";
constexpr const char* kGothicFamily = "IPAGothic";
constexpr const char* kMinchoFamily = "IPAMincho";

const InstalledFont kFamilies[] = {{"IPAGothic", SHIFTJIS_CHARSET}, {"IPAMincho", SHIFTJIS_CHARSET}};

// The canvas family list for a record: the face it names, then the Gothic.
void Family(const LogFont& logFont, char* out, std::size_t size) {
    char name[sizeof logFont.faceName + 1];
    std::memcpy(name, logFont.faceName, sizeof logFont.faceName);
    name[sizeof logFont.faceName] = 0;
    char utf8[128];
    Cp932ToUtf8(name, utf8, sizeof utf8);
    const char* family = nullptr;
    if (utf8[0] == 0 || std::strcmp(utf8, kGothicName) == 0) family = kGothicFamily;
    else if (std::strcmp(utf8, kMinchoName) == 0) family = kMinchoFamily;
    if (family) {
        std::snprintf(out, size, "%s", family);
        return;
    }
    // A name with a quote or a backslash would end the canvas's font string early.
    for (char* c = utf8; *c; ++c)
        if (*c == '"' || *c == '\\') *c = ' ';
    std::snprintf(out, size, "\"%s\", %s", utf8, kGothicFamily);
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

bool Bold(const Font& f) { return f.logFont.weight >= 600; }

// The em height in pixels the record asks for, from the face's cell.
int EmPixels(const Font& f, int* ascent, int* cellHeight) {
    char family[160];
    Family(f.logFont, family, sizeof family);
    int asc = 0, desc = 0;
    web_font_metrics(family, 1000, Bold(f), f.logFont.italic, &asc, &desc);
    if (asc + desc <= 0) asc = 880, desc = 120;
    const int height = f.logFont.height == 0 ? kDefaultHeight : f.logFont.height;
    const double em = height > 0 ? height * 1000.0 / (asc + desc) : -static_cast<double>(height);
    const int cell = height > 0 ? height : std::max(1, Round(em * (asc + desc) / 1000.0));
    *ascent = Round(static_cast<double>(asc) * cell / (asc + desc));
    *cellHeight = cell;
    return std::max(1, Round(em));
}

}  // namespace

bool RealiseFace(Font* font) {
    Font& f = *font;
    // The canvas makes bold and italic itself where the face has none.
    f.synthBold = false;
    f.synthItalic = false;
    f.yenForBackslash = f.logFont.charSet == SHIFTJIS_CHARSET;
    const int em = EmPixels(f, &f.ascent, &f.cellHeight);
    f.underlineThickness = std::max(1, Round(em / 20.0));
    f.underlineTop = std::clamp(f.ascent + Round(em / 10.0), 0, std::max(0, f.cellHeight - f.underlineThickness));
    f.strikeThickness = f.underlineThickness;
    f.strikeTop = f.ascent - f.ascent / 3;
    // The size the canvas draws at, kept in the rasteriser's own field.
    f.size = reinterpret_cast<void*>(static_cast<std::uintptr_t>(em));
    return true;
}

void UnrealiseFace(Font& font) { font.size = nullptr; }

bool RasteriseGlyph(Font& font, char32_t codePoint, Glyph* g, GlyphBitmap* bitmap) {
    if (codePoint == U'\\' && font.yenForBackslash) codePoint = 0xA5;
    char family[160];
    Family(font.logFont, family, sizeof family);
    const int em = static_cast<int>(reinterpret_cast<std::uintptr_t>(font.size));
    int left = 0, top = 0, width = 0, height = 0, advance = 0;
    const int tenths = font.logFont.escapement % 3600;
    if (!web_glyph(family, em, Bold(font), font.logFont.italic, tenths, static_cast<int>(codePoint), g_coverage,
                   kMaxGlyphSide * kMaxGlyphSide, &left, &top, &width, &height, &advance))
        return false;
    *g = Glyph{};
    g->left = static_cast<std::int16_t>(left);
    g->top = static_cast<std::int16_t>(top);
    g->advance = advance;
    if (font.rotated) {
        g->advanceX = Round(advance * 64 * font.cosA);
        g->advanceY = -Round(advance * 64 * font.sinA);
    } else {
        g->advanceX = advance * 64;
        g->advanceY = 0;
    }
    *bitmap = GlyphBitmap{g_coverage, width, height, width, false, 256};
    return true;
}

int InstalledFamilies(const InstalledFont** list) {
    *list = kFamilies;
    return static_cast<int>(sizeof kFamilies / sizeof kFamilies[0]);
}

void ReleaseFaces() {}

}  // namespace plat::detail
