// The font layer: CP932 decoding, the installed faces, face matching, and
// what text puts into surface pixels.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>
#include "platform/codec.h"
#include "platform/core/font_freetype.h"
#include "platform/fonts.h"
#include "support/headless_fixture.h"

namespace {

// Checks the font layer mostly by drawing text into pixel buffers in memory and reading the
// colours back. A Format describes a pixel layout; a Canvas owns pixels in that layout, lends them
// to the draw calls as a PixelTarget and is then searched by pixel value. Fonts made through the
// fixture's Make are deleted at teardown, while tests that delete fonts themselves call CreateFont
// directly. Two tests point fontconfig at a file of their own and must release the loaded fonts
// both after the switch and after the switch back. The line cache tests draw with the cache off
// for a reference, then require the same bytes with it on.
struct Format {
    const char* name;
    // Bytes per pixel, used for the row pitch and for how many bytes At and Set copy.
    int bytes;
    // Masks of the channels inside a pixel value, not shifts or widths.
    std::uint32_t r, g, b;
};
constexpr Format kRgb565{"565", 2, 0xF800, 0x07E0, 0x001F};
constexpr Format kFormats[] = {kRgb565, {"555", 2, 0x7C00, 0x03E0, 0x001F},
                               {"8888", 4, 0xFF0000, 0x00FF00, 0x0000FF}};
// Must fit in 16 bits: Set stores only the low two bytes in the 565 and 555 layouts, so a larger
// value would be cut and never compare equal when read back.
constexpr std::uint32_t kUntouched = 0x1234;

// A surface's worth of pixels, filled with a value no colour below maps to.
struct Canvas {
    Format format;
    int width, height;
    std::vector<std::uint8_t> bytes;
    // The vector starts as zeros, which would read back as black, a colour several tests draw
    // with; filling every pixel with kUntouched keeps "not written" apart from "written black".
    Canvas(Format f, int w, int h) : format(f), width(w), height(h), bytes(static_cast<std::size_t>(w * h * f.bytes)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) Set(x, y, kUntouched);
    }
    // The target points straight into bytes, so the canvas must outlive it. Rows are packed with
    // no padding: 160 pixels of 565 give a pitch of 320. The clip starts as the whole surface, and
    // tests narrow it on their copy.
    plat::PixelTarget Target() {
        return plat::PixelTarget{bytes.data(), width, height, width * format.bytes, format.bytes,
                                 format.r, format.g, format.b, plat::Rect{0, 0, width, height}};
    }
    std::uint32_t At(int x, int y) const {
        // Cleared first because the copy fills only 2 or 3 of the 4 bytes in the smaller formats.
        // Those land in the low end of v on a little-endian machine, which the comparisons rely
        // on.
        std::uint32_t v = 0;
        // Pixel (5, 7) of a 160-wide 565 canvas is at byte (7 * 160 + 5) * 2 = 2250. Coordinates
        // are not checked, so callers must stay inside the canvas.
        std::memcpy(&v, &bytes[static_cast<std::size_t>((y * width + x) * format.bytes)], static_cast<std::size_t>(format.bytes));
        return v;
    }
    void Set(int x, int y, std::uint32_t v) {
        std::memcpy(&bytes[static_cast<std::size_t>((y * width + x) * format.bytes)], &v, static_cast<std::size_t>(format.bytes));
    }
    // Bounding box of the pixels equal to v; left > right when none.
    plat::Rect BoxOf(std::uint32_t v) const {
        // Starts inside out so that the first match replaces all four edges. Right and bottom are
        // exclusive: a single match at (3, 4) gives {3, 4, 4, 5}.
        plat::Rect r{width, height, -1, -1};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (At(x, y) == v) {
                    r.left = std::min(r.left, x), r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x + 1), r.bottom = std::max(r.bottom, y + 1);
                }
        return r;
    }
    int Count(std::uint32_t v) const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) n += At(x, y) == v;
        return n;
    }
};

// All channels full: 0xFFFF in 565, 0x7FFF in 555 and 0xFFFFFF in 8888.
std::uint32_t White(const Format& f) { return f.r | f.g | f.b; }
// 0x800000 (blue 128): the top bits of 128 in the blue channel.
std::uint32_t DarkBlue(const Format& f) { return f.b == 0xFF ? 0x80u : 0x10u; }

// A positive height asks for the cell height, a negative one for the character height. The
// character set is Japanese in every request built here, which matters when the face name is
// unknown.
plat::LogFont LogFontFor(const char* face, int height, int weight = plat::FW_NORMAL) {
    plat::LogFont logFont{};
    logFont.height = height;
    logFont.weight = weight;
    logFont.charSet = plat::SHIFTJIS_CHARSET;
    // Copies one byte less than the field holds; the zeroed struct supplies the terminator that
    // strncpy leaves out when the name fills the space.
    std::strncpy(logFont.faceName, face, sizeof logFont.faceName - 1);
    return logFont;
}

// Looks behind the handle at the FreeType face that was really chosen. A handle without a font or
// a face without a family name gives "", so a failed match shows as a failed comparison and not as
// a crash.
std::string FamilyOf(plat::FontHandle font) {
    plat::detail::Font* f = plat::detail::FontFor(font);
    FT_Face face = f ? static_cast<FT_Face>(f->face) : nullptr;
    return face && face->family_name ? face->family_name : "";
}

class FontsTest : public HeadlessTest {
protected:
    // Fonts go before the base fixture is torn down, in the reverse of the order in which things
    // were set up.
    void TearDown() override {
        for (plat::FontHandle f : fonts_) plat::DeleteFont(f);
        HeadlessTest::TearDown();
    }
    plat::FontHandle Make(const plat::LogFont& logFont) {
        plat::FontHandle f = plat::CreateFont(logFont);
        // EXPECT lets the function go on and return the handle even after a failure; a 0 kept in
        // the list does no harm, since DeleteFont(0) just returns false.
        EXPECT_NE(f, 0u);
        fonts_.push_back(f);
        return f;
    }
    // Every call makes another font, so a test that compares measurements with drawing keeps the
    // handle it got.
    plat::FontHandle Gothic12() { return Make(LogFontFor("標準ゴシック", 12)); }

private:
    std::vector<plat::FontHandle> fonts_;
};

TEST(Cp932Decode, CharactersAndTheirBytes) {
    struct Case {
        const char* bytes;
        // Passed separately from the bytes so that a zero byte can be part of the input, as in the
        // "\x82\x00" case.
        std::size_t length;
        char32_t codePoint;
        // How far a caller moves on. A broken pair takes 1, so the byte after the lead byte is
        // decoded again by itself; a well-formed pair without a character takes 2; 0 means there
        // is nothing left.
        int taken;
    } cases[] = {
        {"A", 1, U'A', 1},
        {"\x82\xA0", 2, U'あ', 2},
        {"\x5C", 1, U'\\', 1},              // the yen sign of Japanese faces
        {"\x83\x5C", 2, U'ソ', 2},           // 0x5C as a second byte belongs to the pair
        {"\x95\x5C", 2, U'表', 2},
        {"\xB1", 1, U'\uFF71', 1},          // half-width katakana
        {"\x80", 1, U'\uFFFD', 1},          // single bytes with no character
        {"\xA0", 1, U'\uFFFD', 1},
        {"\xFD", 1, U'\uFFFD', 1},
        {"\x85\x40", 2, U'\uFFFD', 2},      // a well-formed pair that maps to nothing
        {"\x82", 1, U'\uFFFD', 1},          // text ends after a lead byte
        {"\x82\x20", 2, U'\uFFFD', 1},      // no valid second byte: the space stays a space
        {"\x82\x00", 2, U'\uFFFD', 1},
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        plat::DecodedChar d = plat::DecodeCp932(c.bytes, c.length);
        // The cast to unsigned char comes first because a signed char of 0x82 would otherwise
        // print as ffffff82.
        EXPECT_EQ(d.codePoint, c.codePoint) << "bytes " << std::hex << static_cast<int>(static_cast<unsigned char>(c.bytes[0]));
        EXPECT_EQ(d.bytes, c.taken);
    }
    EXPECT_EQ(plat::DecodeCp932(nullptr, 4).bytes, 0);
}

TEST(Cp932LastComponent, SeparatorsAreReadByCharacters) {
    // "表" is 0x95 0x5C: its second byte is the backslash byte.
    struct Case {
        // Both '/' and '\\' separate, and a trailing separator leaves an empty component. A search
        // for the last backslash byte would cut the third path down to ".bmp".
        const char* path;
        const char* component;
    } cases[] = {{"BMP\\a.bmp", "a.bmp"},         {"a.bmp", "a.bmp"},
                 {"x/y\\z", "z"},                {"BMP\\\x95\x5C.bmp", "\x95\x5C.bmp"},
                 {"\\Games\\\x95\x5C", "\x95\x5C"}, {"dir\\", ""},
                 {"dir\\\x95", "\x95"}};   // a lead byte at the end ends the walk
    for (const Case& c : cases) EXPECT_STREQ(plat::Cp932LastComponent(c.path), c.component) << c.path;
    EXPECT_EQ(plat::Cp932LastComponent(nullptr), nullptr);
}

TEST(Cp932UpperCase, OnlyAsciiLettersChange) {
    // "ピ" is 0x83 0x73: its second byte reads as 's'.
    char text[] = "ab\x83\x73z\\1";
    // Works in place, so the inputs are arrays and not literals. A bytewise conversion would turn
    // the 0x73 into 0x53 and with it make another character.
    plat::UpperCaseCp932(text);
    EXPECT_STREQ(text, "AB\x83\x73Z\\1");
    char cut[] = "x\x83";   // a lead byte at the end stays and ends the walk
    plat::UpperCaseCp932(cut);
    EXPECT_STREQ(cut, "X\x83");
    plat::UpperCaseCp932(nullptr);
}

TEST_F(FontsTest, InstalledFacesAreListedOnceInOrderWithTheirCharacterSets) {
    std::vector<plat::InstalledFont> seen;
    // The lambda captures nothing and gets the vector through the user pointer. Returning true
    // asks for the next face.
    int n = plat::EnumFonts([](const plat::InstalledFont& f, void* user) {
        static_cast<std::vector<plat::InstalledFont>*>(user)->push_back(f);
        return true;
    }, &seen);
    ASSERT_EQ(n, static_cast<int>(seen.size()));
    std::set<std::string> names;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // insert reports false for a name already in the set, so a face listed twice fails here.
        EXPECT_TRUE(names.insert(seen[i].faceName).second) << seen[i].faceName;
        if (i) {
            // Byte order, strictly rising.
            EXPECT_LT(std::strcmp(seen[i - 1].faceName, seen[i].faceName), 0);
        }
        EXPECT_LT(std::strlen(seen[i].faceName), 32u);
    }
    // Gives -1 for a face that is not listed, so the checks below also fail when one of the three
    // required fonts is not installed.
    auto charSetOf = [&](const char* name) {
        for (const auto& f : seen)
            if (std::strcmp(f.faceName, name) == 0) return static_cast<int>(f.charSet);
        return -1;
    };
    EXPECT_EQ(charSetOf("IPAGothic"), plat::SHIFTJIS_CHARSET);
    EXPECT_EQ(charSetOf("IPAMincho"), plat::SHIFTJIS_CHARSET);
    EXPECT_EQ(charSetOf("DejaVu Sans"), plat::ANSI_CHARSET);
    // This face is optional on the machine, so its character set is checked only when it was
    // listed.
    if (names.count("Standard Symbols PS")) {
        EXPECT_EQ(charSetOf("Standard Symbols PS"), plat::SYMBOL_CHARSET);
    }

    int calls = 0;
    // The callback says stop on its third call (1 and 2 are below 3, 3 is not), and the result
    // counts that last call too. With fewer than three faces installed the result would be lower.
    EXPECT_EQ(plat::EnumFonts([](const plat::InstalledFont&, void* user) { return ++*static_cast<int*>(user) < 3; }, &calls), 3);
}

TEST_F(FontsTest, StandardNamesFindTheJapaneseFaces) {
    EXPECT_EQ(FamilyOf(Make(LogFontFor("標準ゴシック", 12))), "IPAGothic");
    EXPECT_EQ(FamilyOf(Make(LogFontFor("標準明朝", 12))), "IPAMincho");
    EXPECT_EQ(FamilyOf(Make(LogFontFor("", 12))), "IPAGothic");
    EXPECT_EQ(FamilyOf(Make(LogFontFor("IPAPMincho", 12))), "IPAPMincho");
    EXPECT_EQ(FamilyOf(Make(LogFontFor("DejaVu Sans", 12))), "DejaVu Sans");
    // An unknown name with the Japanese character set still gets Japanese glyphs.
    plat::detail::Font* f = plat::detail::FontFor(Make(LogFontFor("ＭＳ ゴシック", 12)));
    ASSERT_NE(f, nullptr);
    // FreeType returns index 0 for a character the face has no glyph for.
    EXPECT_NE(FT_Get_Char_Index(static_cast<FT_Face>(f->face), U'あ'), 0u);
}

TEST_F(FontsTest, HeightIsTheCellHeightAndBoldOverstrikes) {
    plat::Size regular{}, bold{}, em{};
    // A length of -1 means the text runs to its terminator.
    ASSERT_TRUE(plat::TextExtent(Gothic12(), "PC", -1, &regular));
    EXPECT_EQ(regular.cy, 12);
    ASSERT_TRUE(plat::TextExtent(Make(LogFontFor("標準ゴシック", 12, plat::FW_BOLD)), "PC", -1, &bold));
    EXPECT_EQ(bold.cx, regular.cx + 2);   // IPAGothic has no bold: one pixel more a character
    // With a negative height the 12 pixels measure the characters alone, so the cell that holds
    // them comes out taller than 12.
    ASSERT_TRUE(plat::TextExtent(Make(LogFontFor("標準ゴシック", -12)), "PC", -1, &em));
    EXPECT_GT(em.cy, 12);
    // Empty text has no width but keeps the height of a line.
    plat::Size empty{};
    ASSERT_TRUE(plat::TextExtent(Gothic12(), "", -1, &empty));
    EXPECT_EQ(empty.cx, 0);
    EXPECT_EQ(empty.cy, 12);
}

TEST_F(FontsTest, HandlesNameLiveFontsOnly) {
    // CreateFont is called directly here: a handle from Make would be deleted once more at
    // teardown.
    plat::FontHandle a = plat::CreateFont(LogFontFor("標準ゴシック", 12));
    plat::FontHandle b = plat::CreateFont(LogFontFor("標準ゴシック", 12));
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(plat::DeleteFont(a));
    EXPECT_FALSE(plat::DeleteFont(a));
    EXPECT_FALSE(plat::DeleteFont(0));
    EXPECT_TRUE(plat::DeleteFont(b));
    // Made and deleted per string, as the program does, for far longer than the tables.
    for (int i = 0; i < 2000; ++i) {
        plat::FontHandle f = plat::CreateFont(LogFontFor("標準ゴシック", 10 + i % 40));
        ASSERT_NE(f, 0u) << i;
        ASSERT_TRUE(plat::DeleteFont(f));
    }
}

class FontFormats : public FontsTest, public ::testing::WithParamInterface<Format> {};

TEST_P(FontFormats, OpaqueTextFillsExactlyItsCellWithTwoColours) {
    const Format fmt = GetParam();
    Canvas c(fmt, 160, 30);
    plat::FontHandle font = Gothic12();
    const char* text = "PCのHP=18";
    // Font, text colour, background colour, mode. Colours hold blue in the high byte and red in
    // the low one, so 0x800000 is dark blue.
    plat::TextState state{font, 0xFFFFFF, 0x800000, plat::OPAQUE};
    ASSERT_TRUE(plat::TextOut(c.Target(), state, 5, 7, text, -1));
    plat::Size size{};
    plat::TextExtent(font, text, -1, &size);
    int ink = 0;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            // The position given to TextOut is the cell's top left corner, so the 12-pixel cell
            // covers rows 7 to 18.
            bool inCell = x >= 5 && x < 5 + size.cx && y >= 7 && y < 7 + size.cy;
            std::uint32_t v = c.At(x, y);
            if (!inCell) {
                ASSERT_EQ(v, kUntouched) << x << "," << y;
            } else {
                ASSERT_TRUE(v == White(fmt) || v == DarkBlue(fmt)) << std::hex << v << " at " << std::dec << x << "," << y;
                ink += v == White(fmt);
            }
        }
    }
    // The loop would also pass for a cell filled with background alone, or for one of no size;
    // these two lower bounds rule that out.
    EXPECT_GT(ink, 40);
    EXPECT_GT(size.cx, 40);
}

TEST_P(FontFormats, TransparentTextChangesOnlyItsInk) {
    const Format fmt = GetParam();
    Canvas c(fmt, 160, 30);
    plat::TextState state{Gothic12(), 0xFFFFFF, 0x800000, plat::TRANSPARENT};
    ASSERT_TRUE(plat::TextOut(c.Target(), state, 5, 7, "ドラゴンのHP=12", -1));
    EXPECT_EQ(c.Count(DarkBlue(fmt)), 0);
    EXPECT_GT(c.Count(White(fmt)), 40);
    // White and untouched pixels must add up to all 160 * 30 = 4800, which leaves no room for a
    // third value anywhere on the surface.
    EXPECT_EQ(c.Count(White(fmt)) + c.Count(kUntouched), c.width * c.height);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, FontFormats, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string("rgb") + info.param.name; });

TEST_F(FontsTest, AntialiasedQualityBlendsTheEdges) {
    Canvas c(kFormats[2], 120, 30);
    plat::LogFont logFont = LogFontFor("標準ゴシック", 20);
    logFont.quality = plat::ANTIALIASED_QUALITY;
    plat::TextState state{Make(logFont), 0xFFFFFF, 0x000000, plat::OPAQUE};
    plat::TextOut(c.Target(), state, 0, 0, "あいう", -1);
    // What is left after taking away untouched, white and black pixels are the blends. White over
    // black gives greys, and 0x1234 is not a grey, so no blend is mistaken for an untouched pixel.
    EXPECT_GT(c.width * c.height - c.Count(kUntouched) - c.Count(0xFFFFFF) - c.Count(0), 0);
}

TEST_F(FontsTest, UnmappableAndCutTextDrawsAReplacementAndNoMore) {
    Canvas c(kRgb565, 100, 20);
    plat::TextState state{Gothic12(), 0xFFFFFF, 0x000000, plat::TRANSPARENT};
    // Four replacements in five bytes: two single bytes without a character, one pair that maps to
    // nothing, and a lead byte cut off by the end of the text.
    ASSERT_TRUE(plat::TextOut(c.Target(), state, 0, 0, "\x80\xFD\x85\x40\x82", -1));
    EXPECT_GT(c.Count(0xFFFF), 0);
    // The length bounds the text, terminator or not.
    Canvas d(kRgb565, 100, 20);
    // Has no terminator, and a length of 2 stops before the 'A'. Reading on would draw more than
    // the single character on canvas e, and the buffers would differ.
    const char bytes[] = {'\x82', '\xA0', 'A'};
    ASSERT_TRUE(plat::TextOut(d.Target(), state, 0, 0, bytes, 2));
    Canvas e(kRgb565, 100, 20);
    ASSERT_TRUE(plat::TextOut(e.Target(), state, 0, 0, "あ", -1));
    EXPECT_EQ(d.bytes, e.bytes);
}

TEST_F(FontsTest, TextIsClippedToTheTarget) {
    Canvas c(kRgb565, 40, 20);
    plat::PixelTarget t = c.Target();
    t.clip = plat::Rect{10, 0, 30, 20};
    plat::TextState state{Gothic12(), 0xFFFFFF, 0x800000, plat::OPAQUE};
    // Starts left of the surface and has a cell from row 15 to 26, past the bottom row 19, so both
    // the clip and the surface's own edge have to cut it.
    ASSERT_TRUE(plat::TextOut(t, state, -20, 15, "あいうえおかきくけこ", -1));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            if (x < 10 || x >= 30 || y < 15) {
                ASSERT_EQ(c.At(x, y), kUntouched) << x << "," << y;
            }
    // An empty target has no pixels to write to, and the call reports failure.
    EXPECT_FALSE(plat::TextOut(plat::PixelTarget{}, state, 0, 0, "a", -1));
}

TEST_F(FontsTest, UnderlineRunsAcrossTheCell) {
    Canvas c(kRgb565, 100, 20);
    plat::LogFont logFont = LogFontFor("標準ゴシック", 12);
    logFont.underline = 1;
    plat::FontHandle font = Make(logFont);
    plat::TextState state{font, 0xFFFFFF, 0x000000, plat::OPAQUE};
    // The space between the letters has no ink of its own, so only a line drawn across the whole
    // cell can make a row completely white.
    plat::TextOut(c.Target(), state, 0, 0, "a b", -1);
    plat::Size size{};
    plat::TextExtent(font, "a b", -1, &size);
    bool fullRow = false;
    for (int y = 0; y < size.cy && !fullRow; ++y) {
        int n = 0;
        for (int x = 0; x < size.cx; ++x) n += c.At(x, y) == 0xFFFF;
        fullRow = n == size.cx;
    }
    EXPECT_TRUE(fullRow);
}

TEST_F(FontsTest, EscapementTurnsTheLine) {
    Canvas c(kRgb565, 60, 120);
    plat::LogFont logFont = LogFontFor("標準ゴシック", 12);
    // In tenths of a degree, counter-clockwise: 900 is a quarter turn, so the line climbs from its
    // start at (10, 110).
    logFont.escapement = 900;   // reads bottom to top
    plat::TextState state{Make(logFont), 0xFFFFFF, 0x000000, plat::TRANSPARENT};
    plat::TextOut(c.Target(), state, 10, 110, "ドラゴンのHP", -1);
    plat::Rect ink = c.BoxOf(0xFFFF);
    EXPECT_GT(ink.bottom - ink.top, 3 * (ink.right - ink.left));
    // The box's bottom is exclusive, so 111 still allows ink on row 110, where the text starts.
    EXPECT_LE(ink.bottom, 111);
    EXPECT_GE(ink.left, 10);
}

// --- draw-text layout ---

TEST_F(FontsTest, WordWrapBreaksAtSpacesAndBetweenJapaneseCharacters) {
    plat::FontHandle font = Gothic12();
    plat::TextState state{font, 0xFFFFFF, 0x000000, plat::OPAQUE};
    // Widths are measured and not written down, so the cases sit exactly on the edge: two.cx just
    // holds both words, and one pixel less must break the line.
    plat::Size word{}, two{};
    plat::TextExtent(font, "aaaa", -1, &word);
    plat::TextExtent(font, "aaaa bbbb", -1, &two);
    struct Case {
        const char* text;
        int width;
        int lines;
    } cases[] = {
        {"aaaa bbbb", two.cx, 1},
        {"aaaa bbbb", two.cx - 1, 2},
        {"aaaa bbbb cccc", two.cx, 2},
        {"aaaa     bbbb", word.cx + 1, 2},   // the spaces go with the break
        {"aaaaaaaaaaaaaaaa", word.cx, 1},    // one word wider than the box stays whole
        {"あいうえおかきくけこ", 12 * 3, 4},  // any character boundary of Japanese text
        {"line\nline", 200, 2},
        {"line\r\nline\rline", 200, 3},
        {"line\n", 200, 2},
        {"&&&", 200, 1},
    };
    for (const Case& k : cases) {
        plat::Rect r{0, 0, k.width, 1000};
        // DT_CALCRECT measures without drawing, which is why an empty target will do. The result
        // is the total height, 12 per line: ten characters of 12 pixels in a 36-pixel box go 3 + 3
        // + 3 + 1, so 4 lines and 48. "\r\n" is one break, and a final "\n" still opens an empty
        // line.
        EXPECT_EQ(plat::DrawText(plat::PixelTarget{}, state, k.text, -1, &r, plat::DT_WORDBREAK | plat::DT_CALCRECT), k.lines * 12)
            << k.text << " in " << k.width;
        EXPECT_EQ(r.bottom, k.lines * 12) << k.text;
    }
    plat::Rect r{0, 0, 10, 10};
    // Empty text has no lines at all, unlike TextExtent, which reports the cell height for it.
    EXPECT_EQ(plat::DrawText(plat::PixelTarget{}, state, "", -1, &r, plat::DT_WORDBREAK | plat::DT_CALCRECT), 0);
}

TEST_F(FontsTest, DrawTextAlignsEachLineAndStaysInItsBox) {
    plat::FontHandle font = Gothic12();
    plat::TextState state{font, 0xFFFFFF, 0x800000, plat::TRANSPARENT};
    plat::Size size{};
    plat::TextExtent(font, "GAME_OVER", -1, &size);
    plat::Rect inks[3];
    const std::uint32_t align[3] = {plat::DT_LEFT, plat::DT_CENTER, plat::DT_RIGHT};
    const int boxW = 150;
    for (int i = 0; i < 3; ++i) {
        Canvas c(kRgb565, 200, 40);
        plat::Rect r{20, 10, 20 + boxW, 30};
        EXPECT_EQ(plat::DrawText(c.Target(), state, "GAME_OVER", -1, &r, align[i] | plat::DT_WORDBREAK | plat::DT_NOPREFIX), 12);
        inks[i] = c.BoxOf(0xFFFF);
    }
    // Comparing ink edges between two drawings of the same text cancels the blank columns before
    // the first letter, so what remains is the shift made by the alignment.
    EXPECT_EQ(inks[1].left - inks[0].left, (boxW - size.cx) / 2);
    EXPECT_EQ(inks[2].left - inks[0].left, boxW - size.cx);
    EXPECT_EQ(inks[2].top, inks[0].top);

    // The box clips: a second line below its bottom is not drawn.
    Canvas c(kRgb565, 200, 60);
    // The second line's cell starts at row 12, so the box leaves it rows 12 and 13 at most.
    plat::Rect r{0, 0, 200, 14};
    plat::DrawText(c.Target(), state, "GAME\nOVER", -1, &r, plat::DT_WORDBREAK);
    plat::Rect ink = c.BoxOf(0xFFFF);
    EXPECT_LE(ink.bottom, 14);
    EXPECT_GT(ink.right, 0);
}

// With no Japanese face installed the text still draws, and stderr says once
// what is missing.
TEST_F(FontsTest, WithoutJapaneseFacesTextStillDraws) {
    std::string dir = MakeTempDir();
    std::string conf = dir + "/fonts.conf";
    // Lists only the DejaVu folder, so no Japanese face can be found, and keeps the cache in the
    // temporary folder. The include brings in the system's aliases, such as the one behind
    // "sans-serif".
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>"
                           "<cachedir>" << dir << "/cache</cachedir>"
                           "<include ignore_missing=\"yes\">/etc/fonts/conf.d</include></fontconfig>\n";
    const char* old = std::getenv("FONTCONFIG_FILE");
    // Copied because the pointer from getenv may no longer hold the old value after setenv.
    std::string saved = old ? old : "";
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    // Drops what was loaded under the previous configuration, so that the fonts created below are
    // looked up under the new file.
    plat::ReleaseFonts();
    testing::internal::CaptureStderr();
    Canvas c(kRgb565, 100, 20);
    plat::FontHandle a = plat::CreateFont(LogFontFor("標準ゴシック", 12));
    // A second missing Japanese face, to show that the message is not printed again for it.
    plat::FontHandle b = plat::CreateFont(LogFontFor("標準明朝", 12));
    plat::TextState state{a, 0xFFFFFF, 0x000000, plat::TRANSPARENT};
    EXPECT_TRUE(plat::TextOut(c.Target(), state, 0, 0, "HP=18", -1));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_GT(c.Count(0xFFFF), 10);
    EXPECT_NE(err.find("fonts-ipafont-gothic"), std::string::npos) << err;
    const std::string self = std::string(program_invocation_short_name) + ":";
    EXPECT_EQ(err.find(self), 0u) << err;
    // First and last occurrence are the same, so the program's name, and with it the message,
    // appears once.
    EXPECT_EQ(err.find(self), err.rfind(self)) << err;
    plat::DeleteFont(a);
    plat::DeleteFont(b);
    // A variable that was not set before has to be removed, not set to "". The checks since the
    // switch are EXPECTs, because a failed ASSERT would return early and leave later tests with
    // this configuration.
    if (old) setenv("FONTCONFIG_FILE", saved.c_str(), 1);
    else unsetenv("FONTCONFIG_FILE");
    // Releases the DejaVu-only setup so that later tests find the Japanese faces again. The fonts
    // were deleted beforehand, and teardown does not know their handles.
    plat::ReleaseFonts();
}

// Without the desktop's aliases "sans-serif" names no face: the fallback is
// still a face that draws text at the height asked for, not the first face
// that happens to match (the maths face, whose letters are a few pixels high).
TEST_F(FontsTest, WithoutJapaneseFacesOrAliasesTheFallbackIsLegible) {
    std::string dir = MakeTempDir();
    std::string conf = dir + "/fonts.conf";
    // The same folder as in the test above but without the include, so no alias is defined.
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>"
                           "<cachedir>" << dir << "/cache</cachedir></fontconfig>\n";
    const char* old = std::getenv("FONTCONFIG_FILE");
    std::string saved = old ? old : "";
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    plat::ReleaseFonts();
    testing::internal::CaptureStderr();
    plat::FontHandle a = plat::CreateFont(LogFontFor("標準ゴシック", 12));
    Canvas c(kRgb565, 100, 20);
    plat::TextState state{a, 0xFFFFFF, 0x000000, plat::TRANSPARENT};
    EXPECT_TRUE(plat::TextOut(c.Target(), state, 0, 0, "H", -1));
    std::string err = testing::internal::GetCapturedStderr();
    // One line: the program, the name asked for (UTF-8 on standard error),
    // the face and package wanted, the face taken.
    const std::string self = std::string(program_invocation_short_name) + ": no Japanese font installed: \"";
    EXPECT_EQ(err.find(self), 0u) << err;
    EXPECT_NE(err.find("\" wants IPAGothic (Debian package fonts-ipafont-gothic, "), std::string::npos) << err;
    const std::string taken = "; text uses DejaVu Sans\n";
    // Found exactly its own length before the end, so nothing follows the name of the face taken.
    EXPECT_EQ(err.find(taken), err.size() - taken.size()) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    // DejaVu Sans in a cell of 12 pixels: a capital 7 pixels high.
    plat::Rect ink = c.BoxOf(0xFFFF);
    EXPECT_EQ(ink.bottom - ink.top, 7);
    plat::DeleteFont(a);
    if (old) setenv("FONTCONFIG_FILE", saved.c_str(), 1);
    else unsetenv("FONTCONFIG_FILE");
    plat::ReleaseFonts();
}

// --- lines kept as pixels ---

// Pixels no text writes, different everywhere, so a stray or missing write shows.
void Scatter(Canvas& c) {
    // A fixed seed: each canvas starts from the same bytes, so whole buffers can be compared
    // between draws.
    std::uint32_t v = 0x2545F491;
    // Takes the top byte of each step because the low bits of such a generator repeat after short
    // periods. The unsigned product wraps by design.
    for (std::uint8_t& b : c.bytes) b = static_cast<std::uint8_t>((v = v * 1103515245u + 12345u) >> 24);
}

class LineCache : public FontsTest, public ::testing::WithParamInterface<Format> {
protected:
    void SetUp() override {
        FontsTest::SetUp();
        // Lines kept by an earlier test would otherwise count towards LineCacheCount and could be
        // found on what should be a first draw.
        plat::detail::ClearLineCache();
    }
    void TearDown() override {
        // The switch outlives a test, and ExpectSame turns it off for its reference drawing.
        plat::detail::SetLineCacheEnabled(true);
        FontsTest::TearDown();
    }
    // The canvas after one draw on scattered pixels.
    template <typename Draw>
    std::vector<std::uint8_t> After(Draw draw) {
        Canvas c(GetParam(), 120, 40);
        Scatter(c);
        draw(c.Target());
        // The whole buffer is returned, so a write outside the text shows up as well as a wrong
        // pixel inside it.
        return c.bytes;
    }
    // The glyph painter's pixels, then the same draw three times with the
    // cache on: seen, kept, found.
    template <typename Draw>
    void ExpectSame(const std::string& what, Draw draw) {
        plat::detail::SetLineCacheEnabled(false);
        const std::vector<std::uint8_t> painted = After(draw);
        plat::detail::SetLineCacheEnabled(true);
        // The draw runs four times in all and must do the same each time, so it may not depend on
        // anything it changed in an earlier run.
        for (int call = 0; call < 3; ++call) EXPECT_EQ(After(draw), painted) << what << ", call " << call;
    }
};

TEST_P(LineCache, KeptLinesWriteExactlyWhatTheGlyphsWrite) {
    auto with = [](int height, auto change) {
        plat::LogFont logFont = LogFontFor("標準ゴシック", height);
        change(logFont);
        return logFont;
    };
    struct FontCase {
        const char* name;
        plat::LogFont logFont;
    } fonts[] = {
        {"gothic 12", LogFontFor("標準ゴシック", 12)},
        {"mincho bold", LogFontFor("標準明朝", 16, plat::FW_BOLD)},
        {"italic", with(14, [](plat::LogFont& s) { s.italic = 1; })},   // ink past the cell
        {"underline, strike-out", with(12, [](plat::LogFont& s) { s.underline = s.strikeOut = 1; })},
        {"wide glyphs", LogFontFor("標準ゴシック", 36)},   // past 64 pixels wide
        {"turned", with(12, [](plat::LogFont& s) { s.escapement = 300; })},
        {"antialiased", with(14, [](plat::LogFont& s) { s.quality = plat::ANTIALIASED_QUALITY; })},
    };
    struct Place {
        int x, y;
        plat::Rect clip;
    } places[] = {
        {5, 7, {0, 0, 120, 40}},
        {-9, -4, {0, 0, 120, 40}},     // cut by the surface's edges
        {80, 30, {0, 0, 120, 40}},
        {3, 5, {20, 8, 70, 15}},        // cut by the clip
    };
    // Besides ordinary text: a backslash and a byte with no character, and spaces alone, which
    // have no ink but still fill their cell in opaque mode.
    const char* texts[] = {"PCのHP=18", "ドラゴンのHP=12", "Wj_ \\\x80", "   "};
    for (const FontCase& f : fonts) {
        plat::FontHandle font = Make(f.logFont);
        // Seven fonts, two modes, four places and four texts make 224 combinations, each drawn
        // four times by ExpectSame.
        for (int mode : {plat::OPAQUE, plat::TRANSPARENT}) {
            // The text colour has three different channel values, so a kept line that mixed up its
            // channels would not match the painted one.
            plat::TextState state{font, 0x3399FF, 0x800000, mode};
            for (const Place& p : places) {
                for (const char* text : texts) {
                    ExpectSame(std::string(f.name) + (mode == plat::OPAQUE ? " opaque " : " transparent ") + text +
                                   " at " + std::to_string(p.x) + "," + std::to_string(p.y),
                               [&](plat::PixelTarget t) {
                                   // The target is passed by value, so narrowing its clip does not
                                   // reach the next draw.
                                   t.clip = p.clip;
                                   plat::TextOut(t, state, p.x, p.y, text, -1);
                               });
                }
            }
        }
    }
    // Boxes: each line drawn on its own, clipped to the box.
    plat::TextState state{Gothic12(), 0xFFFFFF, 0x000000, plat::OPAQUE};
    for (std::uint32_t align : {plat::DT_LEFT, plat::DT_CENTER, plat::DT_RIGHT}) {
        ExpectSame("box " + std::to_string(align), [&](plat::PixelTarget t) {
            // Made anew inside the lambda, so each of the four draws starts from the same box.
            plat::Rect r{4, 3, 70, 30};
            plat::DrawText(t, state, "あいうえおかきくけこ GAME OVER", -1, &r, align | plat::DT_WORDBREAK);
        });
    }
    // Same bytes, another colour or mode: another line.
    plat::detail::ClearLineCache();
    Canvas c(GetParam(), 120, 40);
    // Two rounds because a line is kept on its second draw, not its first. Three combinations of
    // colour and mode must then give three entries.
    for (int i = 0; i < 2; ++i) {
        plat::TextOut(c.Target(), plat::TextState{state.font, 0xFFFFFF, 0x000000, plat::OPAQUE}, 0, 0, "HP", -1);
        plat::TextOut(c.Target(), plat::TextState{state.font, 0x00FF00, 0x000000, plat::OPAQUE}, 0, 0, "HP", -1);
        plat::TextOut(c.Target(), plat::TextState{state.font, 0x00FF00, 0x000000, plat::TRANSPARENT}, 0, 0, "HP", -1);
    }
    EXPECT_EQ(plat::detail::LineCacheCount(), 3);
}

// Far more lines than the cache keeps: the oldest make room, and every line
// still draws as the glyphs do.
TEST_P(LineCache, TheOldestLinesMakeRoom) {
    plat::TextState state{Make(LogFontFor("標準ゴシック", 16)), 0xFFFFFF, 0x800000, plat::OPAQUE};
    int most = 0;
    for (int i = 0; i < 1500; ++i) {
        // The numbers differ for every i, so there are 1500 different lines; the largest, 1499 *
        // 7919 = 11870581, fits an int.
        const std::string text = "ドラゴンのHP=" + std::to_string(i * 7919);
        ExpectSame(text, [&](plat::PixelTarget t) { plat::TextOut(t, state, 2, 2, text.c_str(), -1); });
        most = std::max(most, plat::detail::LineCacheCount());
    }
    // The highest count seen must show that lines are kept at all, yet stay under half of the 1500
    // drawn, which is possible only if older ones are dropped.
    EXPECT_GT(most, 10);
    EXPECT_LT(most, 750);
}

// Adds a layout of three bytes per pixel that kFormats lacks, where pixels do not fall on even or
// four-byte boundaries.
INSTANTIATE_TEST_SUITE_P(Surfaces, LineCache,
                         ::testing::Values(kFormats[0], kFormats[1], kFormats[2],
                                           Format{"888", 3, 0xFF0000, 0x00FF00, 0x0000FF}),
                         [](const auto& info) { return std::string("rgb") + info.param.name; });

}  // namespace
