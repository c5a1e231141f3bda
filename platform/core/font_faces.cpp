// Finding faces through fontconfig and opening them with FreeType.
#include <errno.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include "platform/codec.h"
#include "platform/core/font_freetype.h"

namespace plat::detail {
namespace {

// Chooses an installed font file for a logical-font record, opens it, and lists the installed
// families. MatchFace passes the record through MatchSpec, which picks the search by name and
// character set, then opens the file found and notes whether bold or italic must be imitated.
// Opened faces are kept in a table and shared, so callers must not close them. The library, the
// configuration and the family list are made on first use, and ReleaseFaces returns them all to
// that starting state. EnumFonts reports the family list, or a substitute set by
// OverrideInstalledFonts.
struct OpenFace {
    char path[512];
    int index;
    FT_Face face;
};

constexpr int kMaxFaces = 32;
constexpr int kMaxFamilies = 512;

FT_Library g_library = nullptr;
FcConfig* g_config = nullptr;
OpenFace g_faces[kMaxFaces];
int g_faceCount = 0;
InstalledFont g_families[kMaxFamilies];
int g_familyCount = -1;
bool g_warned = false;

// The framework's names for the standard Japanese faces, and the installed
// families that stand for them, best first.
constexpr const char* kGothicName = "標準ゴシック";
constexpr const char* kMinchoName = "標準明朝";
constexpr const char* kGothicFamilies[] = {"IPAGothic", "Noto Sans CJK JP"};
constexpr const char* kMinchoFamilies[] = {"IPAMincho", "Noto Serif CJK JP"};

FcConfig* Config() {
    if (!g_config) {
        // Handed back at exit: fontconfig keeps parts of its configuration
        // where leak checkers cannot see them.
        static const bool registered = std::atexit(ReleaseFonts) == 0;
        (void)registered;
        g_config = FcInitLoadConfigAndFonts();
    }
    return g_config;
}

// One file and index is opened once and shared. A path of 512 bytes or more, or a 33rd distinct
// face, gives nullptr.
FT_Face OpenFile(const char* path, int index) {
    for (int i = 0; i < g_faceCount; ++i) {
        if (g_faces[i].index == index && std::strcmp(g_faces[i].path, path) == 0) return g_faces[i].face;
    }
    if (g_faceCount == kMaxFaces || std::strlen(path) >= sizeof g_faces[0].path) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(FreeTypeLibrary(), path, index, &face) != 0) return nullptr;
    OpenFace& slot = g_faces[g_faceCount++];
    std::strcpy(slot.path, path);
    slot.index = index;
    slot.face = face;
    return face;
}

// A font may carry several family names, for instance in different languages, so each is compared.
bool SameFamily(FcPattern* font, const char* family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0) return true;
    }
    return false;
}

// The language set belongs to the pattern and is not freed here.
bool CoversJapanese(FcPattern* font) {
    FcLangSet* langs = nullptr;
    return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
           FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
}

// What is asked of fontconfig for the family (nullptr: any family) at the
// record's weight and slant; with `text`, a face that draws Latin text at
// the record's pixel height. The caller destroys it.
FcPattern* Want(const char* family, const LogFont& logFont, bool japanese, bool text) {
    FcPattern* want = FcPatternCreate();
    if (family) FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (japanese) FcPatternAddString(want, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    if (text) {
        FcCharSet* chars = FcCharSetCreate();
        for (FcChar32 c = 0x20; c < 0x7F; ++c) FcCharSetAddChar(chars, c);
        FcPatternAddCharSet(want, FC_CHARSET, chars);
        FcCharSetDestroy(chars);
        if (logFont.height != 0) FcPatternAddDouble(want, FC_PIXEL_SIZE, std::abs(logFont.height));
    }
    int weight = logFont.weight == FW_DONTCARE ? FW_NORMAL : std::clamp(logFont.weight, 1, 1000);
    FcPatternAddInteger(want, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(want, FC_SLANT, logFont.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(want, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(Config(), want, FcMatchPattern);
    FcDefaultSubstitute(want);
    return want;
}

// The best installed font for the family at the record's weight and slant;
// the caller destroys the result.
FcPattern* Match(const char* family, const LogFont& logFont, bool japanese) {
    FcPattern* want = Want(family, logFont, japanese, false);
    FcResult result;
    FcPattern* found = FcFontMatch(Config(), want, &result);
    FcPatternDestroy(want);
    return found;
}

// Whether the face's letters fill about the cell a height asks for: a cell
// height is its ascent and descent, and a face whose line is far taller than
// its em (a maths face) draws letters a few pixels high in it.
bool FillsTheCell(FcPattern* font) {
    FcChar8* file = nullptr;
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return false;
    FT_Face face = OpenFile(reinterpret_cast<const char*>(file), index);
    if (!face || !FT_IS_SCALABLE(face) || face->units_per_EM == 0) return false;
    double ascent, descent;
    CellExtent(face, &ascent, &descent);
    return ascent + descent <= 1.5 * face->units_per_EM;
}

// A face of the family that draws Latin text at the asked height, the best
// of fontconfig's order: without the desktop's aliases "sans-serif" names no
// face, and the plain match is any face at all.
FcPattern* MatchLegible(const char* family, const LogFont& logFont) {
    FcPattern* want = Want(family, logFont, false, true);
    FcResult result;
    FcFontSet* sorted = FcFontSort(Config(), want, FcTrue, nullptr, &result);
    FcPattern* found = nullptr;
    for (int i = 0; sorted && i < sorted->nfont && i < 64 && !found; ++i) {
        FcPattern* candidate = FcFontRenderPrepare(Config(), want, sorted->fonts[i]);
        if (candidate && FillsTheCell(candidate)) found = candidate;
        else if (candidate) FcPatternDestroy(candidate);
    }
    if (sorted) FcFontSetDestroy(sorted);
    if (!found) found = FcFontMatch(Config(), want, &result);
    FcPatternDestroy(want);
    return found;
}

// The face a Japanese name stands for and the Debian package that has it.
struct Wanted {
    const char* family;
    const char* package;
};
constexpr Wanted kGothic{"IPAGothic", "fonts-ipafont-gothic"};
constexpr Wanted kMincho{"IPAMincho", "fonts-ipafont-mincho"};

void WarnNoJapanese(const char* asked, const Wanted& wanted, FcPattern* used) {
    if (g_warned) return;
    g_warned = true;
    FcChar8* name = nullptr;
    if (!used || FcPatternGetString(used, FC_FAMILY, 0, &name) != FcResultMatch) name = nullptr;
    std::fprintf(stderr,
                 "%s: no Japanese font installed: \"%s\" wants %s (Debian package %s, or Noto Sans/Serif "
                 "CJK JP from fonts-noto-cjk); text uses %s\n",
                 program_invocation_short_name, asked, wanted.family, wanted.package,
                 name ? reinterpret_cast<const char*>(name) : "no font at all");
}

// One of the standard families, when installed.
FcPattern* MatchStandard(const char* const* families, int count, const LogFont& logFont) {
    for (int i = 0; i < count; ++i) {
        FcPattern* found = Match(families[i], logFont, true);
        // fontconfig answers with the nearest font even when the family is absent, so the name
        // must be checked before the result is taken.
        if (found && SameFamily(found, families[i])) return found;
        if (found) FcPatternDestroy(found);
    }
    return nullptr;
}

// A face that covers Japanese; without one installed, a face of the name
// that draws Latin text (a face chosen for its Japanese only would be an
// odd one). `asked` is the name as the program gave it.
FcPattern* MatchJapanese(const char* family, const char* asked, const Wanted& wanted, const LogFont& logFont) {
    FcPattern* found = Match(family, logFont, true);
    if (found && CoversJapanese(found)) return found;
    if (found) FcPatternDestroy(found);
    found = MatchLegible(family, logFont);
    WarnNoJapanese(asked, wanted, found);
    return found;
}

FcPattern* MatchSpec(const LogFont& logFont) {
    char name[sizeof logFont.faceName + 1];
    std::memcpy(name, logFont.faceName, sizeof logFont.faceName);
    name[sizeof logFont.faceName] = 0;
    char utf8[128];
    Cp932ToUtf8(name, utf8, sizeof utf8);
    bool mincho = std::strcmp(utf8, kMinchoName) == 0;
    if (mincho || std::strcmp(utf8, kGothicName) == 0 || utf8[0] == 0) {
        FcPattern* found = mincho ? MatchStandard(kMinchoFamilies, 2, logFont)
                                  : MatchStandard(kGothicFamilies, 2, logFont);
        if (found) return found;
        return MatchJapanese(mincho ? "serif" : "sans-serif", utf8[0] ? utf8 : kGothicName,
                             mincho ? kMincho : kGothic, logFont);
    }
    if (logFont.charSet != SHIFTJIS_CHARSET) return Match(utf8, logFont, false);
    return MatchJapanese(utf8, utf8, kGothic, logFont);
}

// Symbol faces: a symbol cmap, or (Type 1 symbol and dingbat faces, which
// fontconfig does not mark) no Latin letters at all.
bool IsSymbolFace(FcPattern* font) {
    FcBool symbol = FcFalse;
    if (FcPatternGetBool(font, FC_SYMBOL, 0, &symbol) == FcResultMatch && symbol) return true;
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) return false;
    // A face with either letter counts as a text face; one that has no character set recorded does
    // too.
    return !FcCharSetHasChar(chars, 'A') && !FcCharSetHasChar(chars, 'a');
}

std::uint8_t CharSetOf(FcPattern* font) {
    // Japanese is tested first, so a face that would pass both tests is reported as Shift-JIS.
    if (CoversJapanese(font)) return SHIFTJIS_CHARSET;
    return IsSymbolFace(font) ? SYMBOL_CHARSET : ANSI_CHARSET;
}

void ListFamilies() {
    // Leaving -1 marks the listing as done, so an empty result is not searched for again.
    g_familyCount = 0;
    FcPattern* all = FcPatternCreate();
    FcObjectSet* fields = FcObjectSetBuild(FC_FAMILY, FC_LANG, FC_SYMBOL, FC_CHARSET, nullptr);
    FcFontSet* set = FcFontList(Config(), all, fields);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* family = nullptr;
        // Only the first family name is listed, and regular and bold files of one family share an
        // entry.
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
        InstalledFont entry{};
        Utf8ToCp932(reinterpret_cast<const char*>(family), entry.faceName, sizeof entry.faceName);
        entry.charSet = CharSetOf(set->fonts[i]);
        InstalledFont* end = g_families + g_familyCount;
        InstalledFont* same = std::find_if(g_families, end, [&](const InstalledFont& f) {
            return std::strcmp(f.faceName, entry.faceName) == 0;
        });
        if (same != end) {
            // A family is Japanese when any of its files is.
            if (entry.charSet == SHIFTJIS_CHARSET) same->charSet = SHIFTJIS_CHARSET;
        } else if (g_familyCount < kMaxFamilies) {
            g_families[g_familyCount++] = entry;
        }
    }
    std::sort(g_families, g_families + g_familyCount, [](const InstalledFont& a, const InstalledFont& b) {
        return std::strcmp(a.faceName, b.faceName) < 0;
    });
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(fields);
    FcPatternDestroy(all);
}

}  // namespace

FT_Library FreeTypeLibrary() {
    if (!g_library && FT_Init_FreeType(&g_library) != 0) g_library = nullptr;
    return g_library;
}

bool MatchFace(const LogFont& logFont, MatchedFace* out) {
    if (!FreeTypeLibrary() || !Config()) return false;
    FcPattern* found = MatchSpec(logFont);
    if (!found) return false;
    FcChar8* file = nullptr;
    int index = 0;
    // The index picks a face within a collection file and stays 0 when the pattern gives none.
    FcPatternGetInteger(found, FC_INDEX, 0, &index);
    bool ok = FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch;
    FT_Face face = ok ? OpenFile(reinterpret_cast<const char*>(file), index) : nullptr;
    if (face) {
        // fontconfig marks what the face lacks: embolden for bold, a shear for italic.
        FcBool embolden = FcFalse;
        FcMatrix* shear = nullptr;
        FcPatternGetBool(found, FC_EMBOLDEN, 0, &embolden);
        bool sheared = FcPatternGetMatrix(found, FC_MATRIX, 0, &shear) == FcResultMatch && shear->xy != 0;
        out->face = face;
        // Bold is imitated from weight 600 up: 700 on a face without the bold style flag sets it,
        // 500 never does.
        out->synthBold = logFont.weight >= 600 && (embolden || !(face->style_flags & FT_STYLE_FLAG_BOLD));
        out->synthItalic = logFont.italic && (sheared || !(face->style_flags & FT_STYLE_FLAG_ITALIC));
    }
    // The file name belongs to the pattern, so the pattern may go only after OpenFile has copied
    // the path.
    FcPatternDestroy(found);
    return face != nullptr;
}

int InstalledFamilies(const InstalledFont** list) {
    *list = g_families;
    // If the configuration cannot be loaded the count stays -1, so the next call tries again and
    // this one reports 0.
    if (g_familyCount < 0 && Config()) ListFamilies();
    return std::max(g_familyCount, 0);
}

void ReleaseFaces() {
    // Faces are closed before the library, which would otherwise free them itself and leave these
    // pointers dangling. Sizes made on the faces must be gone already, as ReleaseFonts sees to.
    for (int i = 0; i < g_faceCount; ++i) FT_Done_Face(g_faces[i].face);
    g_faceCount = 0;
    if (g_library) FT_Done_FreeType(g_library);
    g_library = nullptr;
    if (g_config) FcConfigDestroy(g_config);
    g_config = nullptr;
    g_familyCount = -1;
    g_warned = false;
}

}  // namespace plat::detail
