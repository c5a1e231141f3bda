// The system's GDI behind the font layer: a font realised from the record
// as the system's font mapper picks it, and its glyphs as the system
// renders them (one bit a pixel, or 65 grays for an antialiased quality).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include "platform/codec.h"
#include "platform/core/font_internal.h"
#include "platform/win32/win32_system.h"

namespace plat::detail {
namespace {

constexpr int kDefaultHeight = 16;
constexpr int kMaxFamilies = 512;

HDC g_dc = nullptr;
InstalledFont g_families[kMaxFamilies];
int g_familyCount = -1;
// The pixels of the last glyph; a glyph bigger than this is not drawn.
unsigned char g_bits[4 << 20];

HDC Dc() {
    if (!g_dc) g_dc = CreateCompatibleDC(nullptr);
    return g_dc;
}

int CALLBACK Found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool Installed(const wchar_t* face) {
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    bool found = false;
    EnumFontFamiliesExW(Dc(), &lf, Found, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// The framework's names for the standard Japanese faces, and the system's
// that stand for them, best first: the mapper alone may pick a face with
// the character set but no Japanese glyphs (as Wine's does).
const wchar_t* StandardFace(const wchar_t* name) {
    static const wchar_t* const gothic[] = {L"MS Gothic", L"\xFF2D\xFF33 \x30B4\x30B7\x30C3\x30AF", L"IPAGothic",
                                           L"Noto Sans CJK JP"};
    static const wchar_t* const mincho[] = {L"MS Mincho", L"\xFF2D\xFF33 \x660E\x671D", L"IPAMincho",
                                           L"Noto Serif CJK JP"};
    const wchar_t* const* list = nullptr;
    // 標準ゴシック and 標準明朝 (the record's face names are CP932, read as UTF-16 here).
    if (std::wcscmp(name, L"\x6A19\x6E96\x30B4\x30B7\x30C3\x30AF") == 0 || !name[0]) list = gothic;
    else if (std::wcscmp(name, L"\x6A19\x6E96\x660E\x671D") == 0) list = mincho;
    if (!list) return nullptr;
    for (int i = 0; i < 4; ++i)
        if (Installed(list[i])) return list[i];
    return list[0];
}

int CALLBACK AddFamily(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM) {
    if (g_familyCount >= kMaxFamilies || lf->lfFaceName[0] == L'@') return 1;   // vertical forms
    InstalledFont f{};
    if (WideCharToMultiByte(932, 0, lf->lfFaceName, -1, f.faceName, sizeof f.faceName, nullptr, nullptr) <= 0)
        return 1;
    f.charSet = lf->lfCharSet;
    for (int i = 0; i < g_familyCount; ++i)
        if (std::strcmp(g_families[i].faceName, f.faceName) == 0) return 1;
    g_families[g_familyCount++] = f;
    return 1;
}

}  // namespace

int InstalledFamilies(const InstalledFont** list) {
    *list = g_families;
    if (g_familyCount < 0 && Dc()) {
        g_familyCount = 0;
        LOGFONTW all{};
        all.lfCharSet = DEFAULT_CHARSET;
        EnumFontFamiliesExW(Dc(), &all, AddFamily, 0, 0);
        std::sort(g_families, g_families + g_familyCount, [](const InstalledFont& a, const InstalledFont& b) {
            return std::strcmp(a.faceName, b.faceName) < 0;
        });
    }
    return std::max(g_familyCount, 0);
}

void ReleaseFaces() {
    if (g_dc) DeleteDC(g_dc);
    g_dc = nullptr;
    g_familyCount = -1;
}

bool RealiseFace(Font* f) {
    const LogFont& in = f->logFont;
    LOGFONTW lf{};
    lf.lfHeight = in.height == 0 ? kDefaultHeight : in.height;
    lf.lfWidth = in.width;
    lf.lfEscapement = in.escapement;
    lf.lfOrientation = in.escapement;
    lf.lfWeight = in.weight;
    lf.lfItalic = in.italic;
    lf.lfCharSet = in.charSet;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    lf.lfQuality = f->mono ? NONANTIALIASED_QUALITY : ANTIALIASED_QUALITY;
    lf.lfPitchAndFamily = in.pitchAndFamily;
    char name[sizeof in.faceName + 1] = {};
    std::memcpy(name, in.faceName, sizeof in.faceName);
    MultiByteToWideChar(932, 0, name, -1, lf.lfFaceName, LF_FACESIZE);
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    if (const wchar_t* standard = StandardFace(lf.lfFaceName)) {
        std::wcsncpy(lf.lfFaceName, standard, LF_FACESIZE - 1);
        lf.lfCharSet = SHIFTJIS_CHARSET;
    }
    HFONT font = CreateFontIndirectW(&lf);
    if (!font || !Dc()) return false;
    HGDIOBJ old = SelectObject(Dc(), font);
    TEXTMETRICW tm{};
    GetTextMetricsW(Dc(), &tm);
    f->face = font;
    f->cellHeight = std::max<int>(1, tm.tmHeight);
    f->ascent = tm.tmAscent;
    // The system draws bold and italic itself and maps the backslash as
    // its Japanese fonts do.
    f->synthBold = f->synthItalic = f->yenForBackslash = false;
    f->underlineThickness = std::max(1, f->cellHeight / 16);
    f->underlineTop = std::min(f->cellHeight - f->underlineThickness, f->ascent + 1);
    f->strikeThickness = f->underlineThickness;
    f->strikeTop = f->ascent - f->ascent / 3;
    OUTLINETEXTMETRICW otm{};
    otm.otmSize = sizeof otm;
    if (GetOutlineTextMetricsW(Dc(), sizeof otm, &otm) != 0) {
        f->underlineThickness = std::max<int>(1, static_cast<int>(otm.otmsUnderscoreSize));
        f->underlineTop = std::clamp(f->ascent - otm.otmsUnderscorePosition, 0,
                                     std::max(0, f->cellHeight - f->underlineThickness));
        f->strikeThickness = std::max<int>(1, static_cast<int>(otm.otmsStrikeoutSize));
        f->strikeTop = f->ascent - otm.otmsStrikeoutPosition;
    }
    SelectObject(Dc(), old);
    return true;
}

void UnrealiseFace(Font& f) {
    if (f.face) DeleteObject(static_cast<HFONT>(f.face));
    f.face = nullptr;
}

bool RasteriseGlyph(Font& font, char32_t codePoint, Glyph* g, GlyphBitmap* bitmap) {
    if (!Dc() || !font.face) return false;
    // Code page 932 reaches no character beyond the first plane.
    const UINT unit = codePoint > 0xFFFF ? L'?' : static_cast<UINT>(codePoint);
    HGDIOBJ old = SelectObject(Dc(), static_cast<HFONT>(font.face));
    const UINT format = font.mono ? GGO_BITMAP : GGO_GRAY8_BITMAP;
    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS gm{};
    DWORD size = GetGlyphOutlineW(Dc(), unit, format, &gm, 0, nullptr, &identity);
    const bool blank = size == 0 || size == GDI_ERROR;
    if (size == GDI_ERROR) {
        // No outline (a bitmap font, a control character): the metrics alone.
        if (GetGlyphOutlineW(Dc(), unit, GGO_METRICS, &gm, 0, nullptr, &identity) == GDI_ERROR) {
            SelectObject(Dc(), old);
            return false;
        }
    }
    if (!blank && (size > sizeof g_bits ||
                   GetGlyphOutlineW(Dc(), unit, format, &gm, size, g_bits, &identity) == GDI_ERROR)) {
        SelectObject(Dc(), old);
        return false;
    }
    SelectObject(Dc(), old);
    *g = Glyph{};
    g->left = static_cast<std::int16_t>(gm.gmptGlyphOrigin.x);
    g->top = static_cast<std::int16_t>(gm.gmptGlyphOrigin.y);
    if (font.rotated) {
        g->advance = static_cast<std::int32_t>(std::lround(std::hypot(gm.gmCellIncX, gm.gmCellIncY)));
    } else {
        g->advance = gm.gmCellIncX;
    }
    g->advanceX = gm.gmCellIncX * 64;
    g->advanceY = -gm.gmCellIncY * 64;
    const int width = blank ? 0 : static_cast<int>(gm.gmBlackBoxX), rows = blank ? 0 : static_cast<int>(gm.gmBlackBoxY);
    // Rows start on four-byte boundaries in both formats.
    const int pitch = font.mono ? (width + 31) / 32 * 4 : (width + 3) / 4 * 4;
    *bitmap = GlyphBitmap{g_bits, width, rows, pitch, font.mono, 65};
    return true;
}

}  // namespace plat::detail
