// Text on the back buffer: the font list, the font description, the bracket,
// the default style, formatted text and the frame-rate line.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "draw/fonts.h"
#include "draw/text.h"
#include "draw_fixture.h"
#include "platform/fonts.h"
#include "support/gothic12.h"
#include "system/shell.h"

namespace hl = plat::headless;
using namespace elDraw;

namespace {

// Tests open the screen, draw text through elDraw, then check its global records or the pixels
// read back from the back buffer. Several pixel tests paint the ground, draw, copy the screen, and
// compare that copy with a reference string drawn by SimpleText on a fresh ground. SetFont and
// SetFontByName open a bracket that EndText closes; pixels are read after it is closed, since the
// surface is busy until then.
constexpr std::uint32_t kGround = 0x0841;   // a 565 value no text colour maps to

class TextTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        // These figures are globals and would carry over from one test to the next. A rate never
        // exceeds 999 / 2 = 499.5, so the first measured one replaces the starting minimum of
        // 999.9.
        FpsCount = 0;
        FpsNextTime = 0;
        FpsValue = 0.0f;
        FpsMax = 0.0f;
        FpsMin = 999.9f;
    }
    void TearDown() override {
        // Lifts the made-up font list so that it does not reach later tests. FreeFonts also closes
        // a bracket that a failed test left open.
        plat::OverrideInstalledFonts(nullptr, 0);
        FreeFonts();
        DrawTest::TearDown();
    }
    void Ground() { FillRect(0, 0, 800, 600, kGround); }
    std::vector<std::uint32_t> Screen() { return drawtest::SurfacePixels(BackBuffer); }
    static plat::Size Extent12(const char* text) { return Gothic12Extent(text); }
    // The pixels the default style leaves for text at (x, y).
    std::vector<std::uint32_t> Simple(int x, int y, const std::string& text) {
        // Paints over the whole screen, so a caller must have copied its own picture first.
        Ground();
        SimpleText(x, y, text.c_str());
        return Screen();
    }
};

TEST_F(TextTest, TheScreenListsTheInstalledFonts) {
    OpenScreen();
    EXPECT_EQ(TextDrawNow, 1);
    ASSERT_GT(FontCount, 0);
    ASSERT_LE(FontCount, FontListSize);
    bool gothic = false;
    // Runs over the whole table, not just the filled part: entries from FontCount on must be
    // blank.
    for (int i = 0; i < FontListSize; ++i) {
        const FontEntry& e = FontList[i];
        if (i >= FontCount) {
            EXPECT_EQ(e.FaceName[0], 0);
            EXPECT_EQ(e.Kind, FontKindEmpty);
            EXPECT_EQ(e.CharSet, 0);
            continue;
        }
        // The kinds stand as numbers here; the next test ties the same charsets to
        // FontKindShiftJis, FontKindSymbol and FontKindOther.
        EXPECT_EQ(e.Kind, e.CharSet == 128 ? 1 : e.CharSet == 2 ? 3 : 2) << e.FaceName;
        gothic |= std::strcmp(e.FaceName, "IPAGothic") == 0 && e.CharSet == 128;
    }
    EXPECT_TRUE(gothic);
}

TEST_F(TextTest, TheListStopsAtTwoHundredFonts) {
    // Static, so the array outlives the test body and stays valid until TearDown lifts the
    // override.
    static plat::InstalledFont fonts[250];
    for (int i = 0; i < 250; ++i) {
        std::snprintf(fonts[i].faceName, sizeof fonts[i].faceName, "Face%03d", i);
        fonts[i].charSet = i == 7 ? 2 : i == 8 ? 128 : 0;
    }
    plat::OverrideInstalledFonts(fonts, 250);
    OpenScreen();
    EXPECT_EQ(FontCount, 200);
    EXPECT_STREQ(FontList[199].FaceName, "Face199");
    EXPECT_EQ(FontList[7].Kind, FontKindSymbol);
    EXPECT_EQ(FontList[8].Kind, FontKindShiftJis);
    EXPECT_EQ(FontList[9].Kind, FontKindOther);
    // The enumeration ends at the 201st face: it is reported, not stored.
    int stored = 0;
    int reported = plat::EnumFonts([](const plat::InstalledFont&, void* n) {
        // The counter is raised before it is compared, so the call that makes it 201 is the first
        // to return false.
        return ++*static_cast<int*>(n) <= 200;
    }, &stored);
    EXPECT_EQ(reported, 201);

    // A name found in the list brings its own charset, here the 2 given to face 7; a name that is
    // not found falls back to 128.
    SetFontByName("Face007", 12, 0, 0, 0, 0);
    EXPECT_EQ(FontSpec.charSet, 2);
    SetFontByName("face007", 12, 0, 0, 0, 0);   // case counts
    EXPECT_EQ(FontSpec.charSet, 128);
    SetFontByName("Face220", 12, 0, 0, 0, 0);   // past the list
    EXPECT_EQ(FontSpec.charSet, 128);
    EndText();
}

TEST_F(TextTest, SetFontFillsTheDescription) {
    OpenScreen();
    SetFont(2, 20, 0, 0, 0, 0);   // no face chosen yet: the name stays empty
    EXPECT_EQ(FontSpec.faceName[0], 0);
    // A non-null Dc marks an open bracket; the last check of this test expects EndText to clear
    // it.
    EXPECT_NE(TextContext.Dc, nullptr);
    struct Case {
        int face, height, angle, weight;
        std::uint8_t italic, underline;
        const char* faceName;
        std::int32_t specWeight;
    } cases[] = {
        {1, 12, 0, 0, 0, 0, "標準ゴシック", 400},
        {0, 16, 45, 1, 1, 0, "標準明朝", 700},
        {2, 24, -90, 2, 0, 1, "標準明朝", 0},   // any other selector keeps the face; weight 0
        {1, -10, 0, 7, 0, 0, "標準ゴシック", 0},
    };
    // The order matters: selector 2 in the third case keeps the face chosen by the second. Weight
    // selectors 0 and 1 become 400 and 700, while 2 and 7 become 0.
    for (const Case& c : cases) {
        SetFont(c.face, c.height, c.angle, c.weight, c.italic, c.underline);
        EXPECT_STREQ(FontSpec.faceName, c.faceName);
        EXPECT_EQ(FontSpec.height, c.height);
        EXPECT_EQ(FontHeight, c.height);
        EXPECT_EQ(FontSpec.width, 0);
        EXPECT_EQ(FontSpec.weight, c.specWeight);
        // Degrees are stored as tenths: 45 becomes 450 and -90 becomes -900.
        EXPECT_EQ(FontSpec.escapement, c.angle * 10);
        EXPECT_EQ(FontSpec.orientation, 0);
        EXPECT_EQ(FontSpec.italic, c.italic);
        EXPECT_EQ(FontSpec.underline, c.underline);
        EXPECT_EQ(FontSpec.charSet, 128);
        EXPECT_EQ(FontSpec.quality, 0);
    }
    EndText();
    EXPECT_EQ(TextContext.Dc, nullptr);
}

TEST_F(TextTest, TheBracketHoldsTheBackBufferUntilEndText) {
    OpenScreen();
    SetFont(1, 12, 0, 0, 0, 0);
    plat::LockedRect locked{};
    // A surface with a device context out refuses a lock, so trying one shows whether the bracket
    // is open.
    EXPECT_EQ(plat::Lock(BackBuffer, nullptr, plat::DDLOCK_WAIT, &locked), plat::DDERR_SURFACEBUSY);
    SetFont(0, 12, 0, 0, 0, 0);   // a second font without EndText takes the context over
    // One EndText has to be enough after two SetFont calls; a first context left behind would make
    // the next lock fail.
    EndText();
    ASSERT_EQ(plat::Lock(BackBuffer, nullptr, plat::DDLOCK_WAIT, &locked), plat::DD_OK);
    // Each successful lock is paired with an unlock, or the drawing that follows would find the
    // surface locked.
    plat::Unlock(BackBuffer);
    // Outside the bracket nothing is drawn and nothing fails.
    Ground();
    std::vector<std::uint32_t> before = Screen();
    PutText(10, 10, "GAME_OVER");
    DrawTextBox(0, 0, 200, 100, "GAME_OVER", 0);
    EXPECT_EQ(MeasureTextBox(0, 0, 200, 100, "GAME_OVER"), 0);
    EndText();
    EXPECT_EQ(Screen(), before);
    // The shutdown closes an open bracket.
    SetFont(1, 12, 0, 0, 0, 0);
    FreeFonts();
    ASSERT_EQ(plat::Lock(BackBuffer, nullptr, plat::DDLOCK_WAIT, &locked), plat::DD_OK);
    plat::Unlock(BackBuffer);
}

// Expected pixels in the screen's own format. The band colour 0x800000 is 0x00BBGGRR, blue 128:
// five bits keep 128 >> 3 = 16, hence 0x0010 at 15 and 16 bits, and 0x000080 at 32.
struct StyleCase {
    int depth;
    std::uint32_t white, blue, ground;
};

class DefaultStyle : public TextTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(DefaultStyle, IsWhiteGothicOnADarkBlueBandTheSizeOfTheCells) {
    const StyleCase k = GetParam();
    OpenScreen(k.depth);
    FillRect(0, 0, 800, 600, k.ground);
    FormatText(400, 300, "PCのHP=%d", 18);
    plat::Size cell = Extent12("PCのHP=18");
    EXPECT_EQ(cell.cy, 12);
    std::vector<std::uint32_t> px = Screen();
    ASSERT_EQ(px.size(), 800u * 600u);
    int ink = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            std::uint32_t v = px[static_cast<std::size_t>(y * 800 + x)];
            bool inCell = x >= 400 && x < 400 + cell.cx && y >= 300 && y < 312;
            if (!inCell) {
                // An ASSERT, so the first wrong pixel ends the scan instead of filling the log
                // with up to 480,000 reports.
                ASSERT_EQ(v, k.ground) << x << "," << y;
            } else {
                ASSERT_TRUE(v == k.white || v == k.blue) << std::hex << v;
                ink += v == k.white;
            }
        }
    }
    EXPECT_GT(ink, 50);
    EXPECT_EQ(TextColor, 0xFFFFFFu);
    EXPECT_EQ(BackColor, 0x800000u);
    // The test never calls EndText, so a null Dc means that FormatText closed its own bracket.
    EXPECT_EQ(TextContext.Dc, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Depths, DefaultStyle,
                         ::testing::Values(StyleCase{16, 0xFFFF, 0x0010, kGround},
                                           StyleCase{15, 0x7FFF, 0x0010, kGround},
                                           StyleCase{32, 0xFFFFFF, 0x000080, 0x102030}),
                         [](const auto& info) { return "depth" + std::to_string(info.param.depth); });

TEST_F(TextTest, FormatTextCutsAt259BytesOnACharacterBoundary) {
    OpenScreen();
    const std::string ascii(400, 'x');
    // A kana takes two bytes. After two letters a cut at 259 would split one, so 258 bytes stay;
    // after one letter 1 + 129 * 2 = 259 fits exactly.
    std::string kana = "aa";
    for (int i = 0; i < 200; ++i) kana += "あ";
    std::string oddKana = kana.substr(1);   // one letter before the kana
    struct Case {
        std::string text;
        std::size_t kept;
    } cases[] = {{ascii, 259}, {oddKana, 259}, {kana, 258}};
    for (const Case& c : cases) {
        std::string kept = c.text.substr(0, c.kept);
        // The end of the kept text lands mid-screen, so one more character would show.
        int x = 400 - Extent12(kept.c_str()).cx;
        Ground();
        FormatText(x, 100, "%s", c.text.c_str());
        std::vector<std::uint32_t> formatted = Screen();
        EXPECT_EQ(formatted, Simple(x, 100, kept)) << c.kept;
        // Two more bytes are one kana or two letters. Their picture must differ, which proves that
        // the comparison above would notice a longer text.
        EXPECT_NE(formatted, Simple(x, 100, c.text.substr(0, c.kept + 2)));
    }
}

// The game's plain formats and the library's agree, down to the cut.
TEST_F(TextTest, FormatTextWritesWhatPrintfWrites) {
    OpenScreen();
    auto expect = [&](const char* format, auto... args) {
        char printed[FormatTextSize];
        // Cuts at FormatTextSize - 1 bytes, which lets the over-long case be compared as well.
        std::snprintf(printed, sizeof printed, format, args...);
        Ground();
        FormatText(10, 100, format, args...);
        std::vector<std::uint32_t> formatted = Screen();
        EXPECT_EQ(formatted, Simple(10, 100, printed)) << format;
    };
    expect("PCのHP=%d", 18);
    // The lowest int, whose negation does not fit in an int.
    expect("HP=%d", -2147483647 - 1);
    expect("%d%%", 0);
    expect("%s=%d", "ドラゴンのHP", 12);
    expect("%5d|%-4d|%x", 7, -3, 255);   // flags, widths and other conversions
    // 250 letters, a colon and nine digits make 260 bytes, so just the last digit is lost.
    expect("%s:%d", std::string(250, 'x').c_str(), 123456789);   // past 259 bytes
}

TEST_F(TextTest, FirstFrameRateLineReadsZeroZeroAndTheStartingMinimum) {
    OpenScreen();
    Ground();
    ShowFps();
    std::vector<std::uint32_t> shown = Screen();
    EXPECT_EQ(shown, Simple(0, 0, "0.0 fps ( max 0.0 / min 999.9 )"));
    EXPECT_EQ(FpsValue, 0.0f);
    EXPECT_EQ(FpsMax, 0.0f);
    EXPECT_EQ(FpsMin, 999.9f);
    EXPECT_EQ(FpsCount, 1);
    // The first call opens a window of 2000 ms and counts as 1 in it; the rate stays 0 until a
    // later call finds the window over.
    EXPECT_EQ(FpsNextTime, hl::Now() + 2000);
}

TEST_F(TextTest, FrameRateIsCallsPerTwoSecondsHalvedAndCountsStopAt999) {
    OpenScreen();
    ShowFps();
    // With the call above this makes 120 in two seconds, a rate of 60. The call after the clock
    // moves closes the window and is itself the first of the next one.
    for (int i = 0; i < 119; ++i) ShowFps();   // 120 calls in the first window
    hl::AdvanceClock(2000);
    ShowFps();
    EXPECT_EQ(FpsValue, 60.0f);
    EXPECT_EQ(FpsMax, 60.0f);
    EXPECT_EQ(FpsMin, 60.0f);
    // 1501 calls fall into this window, but the count stops at 999, which gives 499.5.
    for (int i = 0; i < 1500; ++i) ShowFps();
    EXPECT_EQ(FpsCount, 999);
    hl::AdvanceClock(2000);
    ShowFps();
    EXPECT_EQ(FpsValue, 499.5f);
    EXPECT_EQ(FpsMax, 499.5f);
    EXPECT_EQ(FpsMin, 60.0f);
    hl::AdvanceClock(2000);   // a window with one call
    // The window held just the call that closed the one before, so 1 / 2 = 0.5 becomes the new
    // minimum and the maximum stays.
    ShowFps();
    EXPECT_EQ(FpsValue, 0.5f);
    EXPECT_EQ(FpsMin, 0.5f);
    EXPECT_EQ(FpsMax, 499.5f);
    Ground();
    ShowFps();   // inside the window: the line stays
    EXPECT_EQ(Screen(), Simple(0, 0, "0.5 fps ( max 499.5 / min 0.5 )"));
}

TEST_F(TextTest, BoxesWrapAlignAndMeasure) {
    OpenScreen();
    const char* text = "ドラゴンのHP=12 あたった！！ GAME_OVER";
    SetFont(1, 12, 0, 0, 0, 0);
    // The box is given by its edges: 100 to 1000 has room for a single line of 12, while 100 to
    // 190 is 90 wide and must wrap onto at least three.
    EXPECT_EQ(MeasureTextBox(100, 100, 1000, 200, text), 12);
    int height = MeasureTextBox(100, 100, 190, 200, text);
    EndText();
    EXPECT_GE(height, 36);
    EXPECT_EQ(height % 12, 0);
    std::vector<std::uint32_t> drawn[4];
    for (int align = 0; align < 4; ++align) {
        Ground();
        SetFont(1, 12, 0, 0, 0, 0);
        // Repeated for each bracket, because colours and mode do not carry over. In transparent
        // mode white appears only where there is ink, which the search below relies on.
        SetTextColors(0xFFFFFF, 0x800000, 1);
        DrawTextBox(100, 100, 190, 200, text, align);
        EndText();
        drawn[align] = Screen();
    }
    Ground();
    std::vector<std::uint32_t> empty = Screen();
    EXPECT_EQ(drawn[3], empty);   // alignment 3 draws nothing
    for (int align = 0; align < 3; ++align) {
        EXPECT_NE(drawn[align], empty);
        // Starts inside out, so the first ink pixel sets all four edges. Right and bottom lie one
        // past the last ink pixel and may therefore equal the box's edge.
        int top = 600, bottom = 0, left = 800, right = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (drawn[align][static_cast<std::size_t>(y * 800 + x)] == 0xFFFF) {
                    top = std::min(top, y), bottom = std::max(bottom, y + 1);
                    left = std::min(left, x), right = std::max(right, x + 1);
                }
        EXPECT_GE(left, 100);
        EXPECT_LE(right, 190);
        EXPECT_GE(top, 100);
        EXPECT_LE(bottom, 100 + height);
        // With a height of 36 the bottom must exceed 124, so ink reaches the third line.
        EXPECT_GT(bottom, 100 + height - 12);   // the last measured line has ink
    }
    EXPECT_NE(drawn[0], drawn[2]);
    EXPECT_NE(drawn[1], drawn[2]);
}

TEST_F(TextTest, ColoursAndModeBelongToTheBracket) {
    OpenScreen();
    Ground();
    SetFont(1, 12, 0, 0, 0, 0);
    SetTextColors(0x0000FF, 0x00FF00, 1);   // red, transparent
    PutText(10, 10, "GAME_OVER");
    EndText();
    EXPECT_EQ(TextColor, 0x0000FFu);
    EXPECT_EQ(BackColor, 0x00FF00u);
    std::vector<std::uint32_t> px = Screen();
    int red = 0, green = 0;
    // In 565 the text's red reads as 0xF800. The green background would read as 0x07E0, so finding
    // none shows that the mode was transparent.
    for (std::uint32_t v : px) red += v == 0xF800, green += v == 0x07E0;
    EXPECT_GT(red, 20);
    EXPECT_EQ(green, 0);
    // A new bracket starts from the context's defaults: black on white, opaque.
    Ground();
    SetFont(1, 12, 0, 0, 0, 0);
    PutText(10, 10, "GAME_OVER");
    EndText();
    px = Screen();
    // The text is black now, so white can come only from the opaque background of the cells.
    int white = 0;
    for (std::uint32_t v : px) white += v == 0xFFFF;
    EXPECT_GT(white, 20);
}

}  // namespace
