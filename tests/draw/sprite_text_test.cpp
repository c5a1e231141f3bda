// Sprite text: rectangles, line ends, effects, the colour guard, the
// smoothed reduction and the typewriter reveal.
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include "draw/fonts.h"
#include "draw/objects.h"
#include "draw/text.h"
#include "draw/sprite_text.h"
#include "draw/blit.h"
#include "draw_fixture.h"
#include "platform/fonts.h"
#include "system/pacing.h"

using namespace elDraw;
namespace hl = plat::headless;

namespace elDraw {
inline bool operator==(const CharBox& a, const CharBox& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}
inline std::ostream& operator<<(std::ostream& os, const CharBox& r) {
    return os << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
}
}  // namespace elDraw

namespace {

// Which way a case renders: the plain call inside the back buffer's bracket
// or the smoothed one inside its own.
enum class Kind { Plain, Smooth };

class SpriteTextTest : public DrawTest {
protected:
    void TearDown() override {
        FreeFonts();
        DrawTest::TearDown();
    }
    // A 16-pixel gothic on the screen either way: the smoothed one is drawn at 32.
    void Open(Kind kind, std::uint32_t text = 0xFFFFFF, std::uint32_t back = 0x0000FF) {
        kind_ = kind;
        if (kind == Kind::Plain) SetFont(1, 16, 0, 0, 0, 0);
        else SetSmoothFont(1, 16);
        SetTextColors(text, back, 1);
    }
    void Render(int left, int top, int right, int bottom, const char* text, int flags = 0) {
        if (kind_ == Kind::Plain) SpriteText(left, top, right, bottom, text, flags);
        else SmoothText(left, top, right, bottom, text, flags);
    }
    void Close() {
        if (kind_ == Kind::Plain) EndText();
        else EndSmoothText();
    }
    // A character's advance as the call counts it, in screen pixels.
    int Width(const char* ch) {
        plat::Size size{};
        plat::GetTextExtentPoint32(TextContext.Dc, ch, static_cast<int>(std::strlen(ch)), &size);
        return kind_ == Kind::Plain ? size.cx : ((size.cx + 1) & ~1) >> 1;
    }
    int Height(const char* ch) {
        plat::Size size{};
        plat::GetTextExtentPoint32(TextContext.Dc, ch, static_cast<int>(std::strlen(ch)), &size);
        return kind_ == Kind::Plain ? size.cy : ((size.cy + 1) & ~1) >> 1;
    }
    // The colour at (x, y) of a surface, 0x00BBGGRR.
    static std::uint32_t Color(plat::Surface* s, int x, int y) {
        plat::DeviceContext* dc = nullptr;
        if (plat::GetDC(s, &dc) != plat::DD_OK) return plat::CLR_INVALID;
        std::uint32_t c = plat::GetPixel(dc, x, y);
        plat::ReleaseDC(s, dc);
        return c;
    }
    static std::uint32_t SpriteColor(int x, int y) { return Color(ObjectTable[FontSprite].Surface, x, y); }
    // Pixels of the rectangle of FontSprite that are not 0.
    static int Ink(const CharBox& r, plat::Surface* s = nullptr) {
        if (!s) s = ObjectTable[FontSprite].Surface;
        int n = 0;
        std::vector<std::uint32_t> px = drawtest::SurfacePixels(s);
        if (px.size() != 800u * 600u) {
            ADD_FAILURE() << "surface busy";
            return -1;
        }
        for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, 600); ++y)
            for (int x = std::max(r.Left, 0); x < std::min(r.Right, 800); ++x) n += px[y * 800 + x] != 0;
        return n;
    }
    static std::vector<CharBox> Boxes() { return std::vector<CharBox>(CharBoxes, CharBoxes + CharBoxCount); }

    Kind kind_ = Kind::Plain;
};

class BothKinds : public SpriteTextTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(BothKinds, RecordsEveryCharacterInDrawingOrderAndTheirBounds) {
    OpenScreen();
    Open(GetParam());
    const int wa = Width("A"), wb = Width("B"), wk = Width("あ"), h = Height("A");
    Render(100, 50, 700, 500, "AB\nあA");
    // Line feeds have no rectangle; the line after one starts at the left edge.
    ASSERT_EQ(CharBoxCount, 5);
    const int line = GetParam() == Kind::Plain ? FontHeight : FontHeight / 2;
    std::vector<CharBox> want = {
        {100, 50, 100 + wk + wa, 50 + line + h},
        {100, 50, 100 + wa, 50 + h},
        {100 + wa, 50, 100 + wa + wb, 50 + h},
        {100, 50 + line, 100 + wk, 50 + line + h},
        {100 + wk, 50 + line, 100 + wk + wa, 50 + line + h},
    };
    want[0].Right = 100 + std::max(wa + wb, wk + wa);
    EXPECT_EQ(Boxes(), want);
    // Glyphs lie in their rectangles; nothing lies past the bounds.
    EXPECT_GT(Ink(want[1]), 5);
    EXPECT_GT(Ink(want[3]), 5);
    EXPECT_EQ(Ink({0, 0, 800, 600}), Ink(want[0]));
    // Drawn at once: the back buffer shows what the sprite holds.
    Close();
    EXPECT_EQ(Ink(want[0], BackBuffer), Ink(want[0]));
}

TEST_P(BothKinds, AHangingCharacterStaysAtTheLineEndWhereOthersWrap) {
    OpenScreen();
    Open(GetParam());
    const int w = Width("あ"), line = GetParam() == Kind::Plain ? FontHeight : FontHeight / 2;
    // Two characters fit; the third crosses the edge.
    const int right = 100 + 2 * w + (GetParam() == Kind::Plain ? 0 : 1);
    Render(100, 50, right, 500, "あい。");
    EXPECT_EQ(CharBoxCount, 3);   // the hanging one has no rectangle of its own
    EXPECT_EQ(CharBoxes[0].Right, 100 + 3 * w);
    EXPECT_EQ(CharBoxes[0].Bottom, 50 + Height("。"));
    EXPECT_GT(Ink({100 + 2 * w, 50, 100 + 3 * w, 50 + line}), 0);

    // Every hanging character does so, the half-width ones too.
    for (const char* hanging : {"、", "。", "，", "．", "・", "…", "‥", "”", "’", "（", "」", ",", ".", "　", " "}) {
        Render(100, 50, right, 500, (std::string("あい") + hanging).c_str());
        EXPECT_EQ(CharBoxCount, 3) << hanging;
        EXPECT_EQ(CharBoxes[0].Bottom, 50 + Height("あ")) << hanging;
    }

    Render(100, 50, right, 500, "あいう");
    ASSERT_EQ(CharBoxCount, 4);
    EXPECT_EQ(CharBoxes[3].Left, 100);
    EXPECT_EQ(CharBoxes[3].Top, 50 + line);
    EXPECT_EQ(Ink({100 + 2 * w, 50, 100 + 3 * w, 50 + line}), 0);
    EXPECT_GT(Ink({100, 50 + line, 100 + w, 50 + 2 * line}), 0);
    Close();
}

TEST_P(BothKinds, TheColourGuardRaisesNearBlackOnly) {
    OpenScreen(32);
    struct Case {
        std::uint32_t given, kept;
    } cases[] = {{0x0F0F0F, 0x101010}, {0x000000, 0x101010}, {0x000010, 0x000010}, {0x0F0F10, 0x0F0F10}};
    for (const Case& c : cases) {
        Open(GetParam(), c.given, c.given);
        Render(100, 50, 700, 500, "|", TextShadow);
        EXPECT_EQ(TextColor, c.kept) << std::hex << c.given;
        EXPECT_EQ(BackColor, c.kept) << std::hex << c.given;
        // Dark text shows all the same: the key would drop a 0 pixel.
        EXPECT_GT(Ink(CharBoxes[0]), 3) << std::hex << c.given;
        Close();
        EXPECT_GT(Ink(CharBoxes[0], BackBuffer), 3) << std::hex << c.given;
    }
}

TEST_P(BothKinds, AnEmptyTextClearsTheSpriteAndRecordsNothing) {
    OpenScreen();
    Open(GetParam());
    Render(100, 50, 700, 500, "ABC");
    ASSERT_GT(Ink({0, 0, 800, 600}), 0);
    for (const char* text : {"", static_cast<const char*>(nullptr)}) {
        Render(120, 60, 700, 500, text);
        EXPECT_EQ(CharBoxCount, 1);
        EXPECT_EQ(CharBoxes[0], (CharBox{120, 60, 120, 60}));
        EXPECT_EQ(Ink({0, 0, 800, 600}), 0);
    }
    Close();
}

TEST_P(BothKinds, BrokenCp932IsDrawnAsReplacementGlyphsWithinTheText) {
    OpenScreen();
    Open(GetParam());
    // A lead byte before a line feed does not swallow it; a lone lead byte
    // at the end is one character. The text ends right after it.
    std::vector<char> text = {'A', '\x81', '\n', 'B', '\x81', '\0'};
    Render(100, 50, 700, 500, text.data());
    ASSERT_EQ(CharBoxCount, 5);
    const int line = GetParam() == Kind::Plain ? FontHeight : FontHeight / 2;
    EXPECT_EQ(CharBoxes[2].Left, 100 + Width("A"));
    EXPECT_EQ(CharBoxes[3].Left, 100);
    EXPECT_EQ(CharBoxes[3].Top, 50 + line);
    EXPECT_EQ(CharBoxes[4].Right - CharBoxes[4].Left, Width("\x81"));
    EXPECT_GT(Width("\x81"), 0);
    EXPECT_GT(Ink(CharBoxes[4]), 0);
    Close();
}

TEST_P(BothKinds, MoreCharactersThanTheTableAreDrawnWithoutOverrunningIt) {
    OpenScreen();
    Open(GetParam());
    const std::string text(4000, '.');
    Render(0, 0, 800, 600, text.c_str());
    EXPECT_EQ(CharBoxCount, CharBoxCapacity);
    // The last character is drawn and lies inside the bounds.
    const CharBox& last = CharBoxes[CharBoxCapacity - 1];
    EXPECT_GT(last.Top, 0);
    EXPECT_GT(CharBoxes[0].Bottom, last.Bottom);
    Close();
}

TEST_P(BothKinds, PreparingRendersWithoutDrawingAndTheBracketStaysHeld) {
    OpenScreen();
    Open(GetParam());
    if (GetParam() == Kind::Plain) PrepareSpriteText(100, 50, 700, 500, "ABC", 0);
    else PrepareSmoothText(100, 50, 700, 500, "ABC", 0);
    EXPECT_EQ(TextDrawNow, 1);
    EXPECT_GT(Ink(CharBoxes[0]), 0);
    EXPECT_EQ(Ink({0, 0, 800, 600}, nullptr), Ink(CharBoxes[0]));
    EXPECT_EQ(TextContext.Surface, GetParam() == Kind::Plain ? BackBuffer : ObjectTable[FontBufferSprite].Surface);
    ASSERT_NE(TextContext.Dc, nullptr);
    Close();
    EXPECT_EQ(TextContext.Dc, nullptr);
    EXPECT_EQ(Ink({0, 0, 800, 600}, BackBuffer), 0);
    // The smoothed buffer is left empty for the next text.
    EXPECT_EQ(Ink({0, 0, 800, 600}, ObjectTable[FontBufferSprite].Surface), 0);
}

INSTANTIATE_TEST_SUITE_P(Calls, BothKinds, ::testing::Values(Kind::Plain, Kind::Smooth),
                         [](const auto& info) { return info.param == Kind::Plain ? "Plain" : "Smooth"; });

TEST_F(SpriteTextTest, TheSmoothFontIsTwiceTheSizeAndHeldOnTheBuffer) {
    static plat::InstalledFont fonts[] = {{"Symbols", plat::SYMBOL_CHARSET}, {"IPAGothic", plat::SHIFTJIS_CHARSET}};
    plat::OverrideInstalledFonts(fonts, 2);
    OpenScreen();
    plat::OverrideInstalledFonts(nullptr, 0);
    plat::LockedRect locked{};
    SetFont(1, 30, 45, 1, 1, 1);
    SetSmoothFont(0, 12);
    EXPECT_STREQ(FontSpec.faceName, "標準明朝");
    EXPECT_EQ(FontSpec.height, 24);
    EXPECT_EQ(FontHeight, 24);
    EXPECT_EQ(FontSpec.weight, 400);
    EXPECT_EQ(FontSpec.escapement, 0);
    EXPECT_EQ(FontSpec.italic, 0);
    EXPECT_EQ(FontSpec.underline, 0);
    EXPECT_EQ(FontSpec.charSet, 128);
    // The back buffer's bracket was let go; the buffer's context is held instead.
    EXPECT_EQ(TextContext.Surface, ObjectTable[FontBufferSprite].Surface);
    ASSERT_EQ(plat::Lock(BackBuffer, nullptr, plat::DDLOCK_WAIT, &locked), plat::DD_OK);
    plat::Unlock(BackBuffer);
    SetSmoothFontByName("Symbols", 10);
    EXPECT_EQ(FontSpec.charSet, plat::SYMBOL_CHARSET);
    EXPECT_EQ(FontHeight, 20);
    EndSmoothText();
    EXPECT_EQ(TextContext.Dc, nullptr);
    ASSERT_EQ(plat::Lock(ObjectTable[FontBufferSprite].Surface, nullptr, plat::DDLOCK_WAIT, &locked), plat::DD_OK);
    plat::Unlock(ObjectTable[FontBufferSprite].Surface);
}

TEST_F(SpriteTextTest, EffectsAddTheirPixelToEveryBox) {
    OpenScreen();
    Open(Kind::Plain, 0xFFFFFF, 0x0000FF);   // white on red
    const int w = Width("H"), h = Height("H");
    struct Case {
        int flags, dw, dh;
    } cases[] = {{0, 0, 0},
                 {TextShadow, 1, 1},
                 {TextWiden, 1, 0},
                 {TextThicken, 0, 1},
                 {TextShadow | TextWiden | TextThicken, 2, 2},
                 {3, 0, 0}};   // spacing alone changes only the lines
    for (const Case& c : cases) {
        Render(100, 50, 700, 500, "HH", c.flags);
        ASSERT_EQ(CharBoxCount, 3);
        EXPECT_EQ(CharBoxes[1], (CharBox{100, 50, 100 + w + c.dw, 50 + h + c.dh})) << c.flags;
        EXPECT_EQ(CharBoxes[2].Left, 100 + w + c.dw) << c.flags;
    }
    // The shadow is the ink one pixel down and right, in the background
    // colour, wherever the ink itself does not cover it.
    Render(100, 50, 700, 500, "H");
    std::vector<std::uint32_t> ink = drawtest::SurfacePixels(ObjectTable[FontSprite].Surface);
    Render(100, 50, 700, 500, "H", TextShadow);
    std::vector<std::uint32_t> shadowed = drawtest::SurfacePixels(ObjectTable[FontSprite].Surface);
    const std::uint32_t white = 0xFFFF, red = 0xF800;
    int shadow = 0;
    for (int y = 1; y < 600; ++y)
        for (int x = 1; x < 800; ++x) {
            const std::size_t at = y * 800 + x;
            const std::uint32_t want = ink[at] ? white : ink[at - 801] ? red : 0;
            ASSERT_EQ(shadowed[at], want) << x << "," << y;
            shadow += want == red;
        }
    EXPECT_GT(shadow, 3);
    Close();
}

TEST_F(SpriteTextTest, LineSpacingAndTheBottomEdge) {
    OpenScreen();
    Open(Kind::Plain);
    const int h = FontHeight;
    // Lines are the font's height plus the spacing apart; a line whose bottom
    // would reach the box's bottom is not started.
    Render(0, 0, 800, 600, "A\nB\nC", 4);
    EXPECT_EQ(CharBoxes[2].Top, h + 4);
    Render(0, 0, 800, 2 * h + 1, "A\nB\nC");
    EXPECT_EQ(CharBoxCount, 3);
    Render(0, 0, 800, 2 * h, "A\nB\nC");
    EXPECT_EQ(CharBoxCount, 2);
    Close();

    Open(Kind::Smooth);
    // A smoothed line partly below the bottom is cut there.
    Render(0, 0, 800, 10, "A\nB");
    EXPECT_EQ(CharBoxCount, 2);
    EXPECT_EQ(CharBoxes[0].Bottom, 10);
    EXPECT_EQ(Ink({0, 10, 800, 600}), 0);
    EXPECT_GT(Ink({0, 0, 800, 10}), 0);
    Close();
}

TEST_F(SpriteTextTest, TheRightEdgeKeepsAPlainCharacterThatEndsOnItButBreaksASmoothedOne) {
    OpenScreen();
    for (Kind kind : {Kind::Plain, Kind::Smooth}) {
        Open(kind);
        const int w = Width("あ");
        Render(100, 50, 100 + 2 * w, 500, "あい");
        EXPECT_EQ(CharBoxes[CharBoxCount - 1].Top, kind == Kind::Plain ? 50 : 50 + FontHeight / 2);
        Close();
    }
}

TEST_F(SpriteTextTest, ACharacterWiderThanTheBoxEndsTheText) {
    OpenScreen();
    for (Kind kind : {Kind::Plain, Kind::Smooth}) {
        Open(kind);
        Render(100, 50, 102, 1 << 30, "AB");
        EXPECT_EQ(CharBoxCount, 1);
        Close();
    }
}

TEST_F(SpriteTextTest, TheSmoothedTextShowsOnlyInsideTheClipAtItsOwnPlace) {
    OpenScreen();
    Open(Kind::Smooth);
    PrepareSmoothText(100, 50, 700, 500, "MMMM", 0);
    std::vector<std::uint32_t> whole = drawtest::SurfacePixels(ObjectTable[FontSprite].Surface);
    SetClipRect(110, 55, 800, 600);
    PrepareSmoothText(100, 50, 700, 500, "MMMM", 0);
    std::vector<std::uint32_t> clipped = drawtest::SurfacePixels(ObjectTable[FontSprite].Surface);
    SetClipRect(0, 0, 800, 600);
    // Along the clip's edges the neighbours outside it are not counted.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            if (x == 110 || y == 55) continue;
            const bool inside = x > 110 && y > 55;
            ASSERT_EQ(clipped[y * 800 + x], inside ? whole[y * 800 + x] : 0u) << x << "," << y;
        }
    EXPECT_GT(Ink({110, 55, 800, 600}), 10);
    Close();
}

TEST_F(SpriteTextTest, TheSmoothedGlyphsHaveNoHolesAndTheirEdgesTakeTheBackground) {
    OpenScreen(32);
    auto render = [&](std::uint32_t text, std::uint32_t ground) {
        FillRect(0, 0, 800, 600, ground);
        Open(Kind::Smooth, text, text);
        SmoothText(100, 50, 700, 500, "永あA", 0);
        Close();
        return drawtest::SurfacePixels(ObjectTable[FontSprite].Surface);
    };
    // The darkest text leaves ink wherever white text does: no pixel inside a glyph is 0.
    std::vector<std::uint32_t> white = render(0xFFFFFF, 0), dark = render(0x000000, 0);
    int lit = 0;
    for (std::size_t i = 0; i < white.size(); ++i) {
        ASSERT_EQ(white[i] != 0, dark[i] != 0) << i % 800 << "," << i / 800;
        lit += white[i] != 0;
    }
    EXPECT_GT(lit, 100);
    // Over white, a glyph's edges are lighter than over black; where eight or
    // nine samples are lit the background has no part. The red channel of
    // blue text shows it: the full-intensity sample alone gives it 255 / 8.
    std::vector<std::uint32_t> blue = render(0xFF0000, 0), blueOnWhite = render(0xFF0000, 0xFFFFFF);
    int edges = 0, solid = 0;
    for (std::size_t i = 0; i < blue.size(); ++i) {
        if (blue[i] == 0) continue;
        const std::uint32_t red = blue[i] >> 16 & 0xFF, redOnWhite = blueOnWhite[i] >> 16 & 0xFF;
        ASSERT_EQ(red, 31u);
        ASSERT_GE(redOnWhite, red);
        edges += redOnWhite > red;
        solid += redOnWhite == red;
    }
    EXPECT_GT(edges, 20);
    EXPECT_GT(solid, 5);
}

// Double-size pixels written straight into FontBufferSprite, reduced by hand.
class ReduceLineTest : public SpriteTextTest, public ::testing::WithParamInterface<int> {
protected:
    void Fill(plat::Surface* s, int x, int y, std::uint32_t color) {
        plat::DeviceContext* dc = nullptr;
        ASSERT_EQ(plat::GetDC(s, &dc), plat::DD_OK);
        plat::SetPixel(dc, x, y, color);
        plat::ReleaseDC(s, dc);
    }
    plat::Surface* Buffer() { return ObjectTable[FontBufferSprite].Surface; }
};

TEST_P(ReduceLineTest, AveragesTheNeighboursWithFullIntensityAndTheBackground) {
    OpenScreen(GetParam());
    const int m = GetParam() == 32 ? 255 : 31;
    const std::uint32_t white = 0xFFFFFF;
    FillRect(0, 0, 800, 600, 0);
    ClearObject(FontSprite);
    ClearObject(FontBufferSprite);
    // Columns 0..9, rows 0..5 of the buffer: a solid 3 x 3 block around (4, 2)
    // and one lone pixel at (8, 4).
    for (int y = 1; y <= 3; ++y)
        for (int x = 3; x <= 5; ++x) Fill(Buffer(), x, y, white);
    Fill(Buffer(), 8, 4, white);
    // Under destination (4, 2) of the lone pixel the back buffer is white.
    Fill(BackBuffer, 10 + 4, 20 + 2, white);
    ASSERT_EQ(ReduceLine(10, 20, 0, 0, 10, 6), 1);
    auto channel = [&](int x, int y) {
        std::uint32_t c = Color(ObjectTable[FontSprite].Surface, x, y) & 0xFF;
        return GetParam() == 32 ? static_cast<int>(c) : static_cast<int>(c >> 3);
    };
    // All nine lit: full strokes stay full.
    EXPECT_EQ(channel(12, 21), m);
    // Destination (1, 1) sees columns 1..3, rows 1..3: three lit of nine.
    EXPECT_EQ(channel(11, 21), (3 * m + m) >> 3);
    // (4, 2) sees only the lone pixel: seven eighths of it is the white background.
    EXPECT_EQ(channel(14, 22), std::min(m, (m + m + 7 * m) >> 3));
    // (4, 1) sees rows 1..3 of columns 7..9: nothing lit, left 0.
    EXPECT_EQ(channel(14, 21), 0);
    // (3, 2) sees (8, 4) too, over black: a quarter.
    EXPECT_EQ(channel(13, 22), (m + m) >> 3);
    // Row -1 and column -1 do not exist: destination (0, 0) sees only the top-left 2 x 2.
    Fill(Buffer(), 0, 0, white);
    ClearObject(FontSprite);
    ReduceLine(10, 20, 0, 0, 10, 6);
    EXPECT_EQ(channel(10, 20), (m + m) >> 3);
}

TEST_P(ReduceLineTest, ALockedSurfaceSkipsTheLineAndAnOversizedOneStaysInside) {
    OpenScreen(GetParam());
    plat::LockedRect locked{};
    ASSERT_EQ(plat::Lock(BackBuffer, nullptr, plat::DDLOCK_WAIT, &locked), plat::DD_OK);
    EXPECT_EQ(ReduceLine(0, 0, 0, 0, 100, 20), 0);
    plat::Unlock(BackBuffer);
    // The other two were let go again.
    ASSERT_EQ(plat::Lock(Buffer(), nullptr, plat::DDLOCK_WAIT, &locked), plat::DD_OK);
    plat::Unlock(Buffer());
    // A source past the buffer's edges and a clip larger than the screen read and write nothing outside.
    SetClipRect(-50, -50, 2000, 2000);
    EXPECT_EQ(ReduceLine(700, 590, 0, 0, 1800, 1300), 1);
    EXPECT_EQ(ReduceLine(-30, -30, 0, 0, 1800, 1300), 1);
    EXPECT_EQ(ReduceLine(10, 10, -6, -6, 40, 40), 1);
    SetClipRect(0, 0, 800, 600);
}

INSTANTIATE_TEST_SUITE_P(Depths, ReduceLineTest, ::testing::Values(16, 32));

TEST_F(SpriteTextTest, TypeTextRevealsOneCharacterPerInterval) {
    OpenScreen();
    Open(Kind::Plain);
    PrepareSpriteText(100, 50, 700, 500, "ABC", 0);
    Close();
    ASSERT_EQ(CharBoxCount, 4);
    elSystem::FrameTime = 0.25f;   // two frames an interval
    auto shown = [&](int k) { return Ink(CharBoxes[k], BackBuffer) > 0; };
    // Step k shows characters 1 to k - 1; one interval after the last, the whole box and 1.
    const bool want[6][3] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 1, 1}};
    for (int step = 0; step < 6; ++step) {
        for (int frame = 0; frame < 2; ++frame) {
            FillRect(0, 0, 800, 600, 0);
            ASSERT_EQ(TypeShown, step);
            EXPECT_EQ(TypeText(0.5f), step == 5 ? 1 : 0) << step;
            for (int k = 1; k <= 3; ++k) EXPECT_EQ(shown(k), want[step][k - 1]) << step << " " << k;
        }
    }
    // Interval 0 shows everything at once, every call.
    PrepareSpriteText(100, 50, 700, 500, "ABC", 0);
    EndText();
    FillRect(0, 0, 800, 600, 0);
    EXPECT_EQ(TypeText(0.0f), 1);
    EXPECT_EQ(Ink(CharBoxes[0], BackBuffer), Ink(CharBoxes[0]));
    EXPECT_EQ(TypeText(0.0f), 1);
}

// Each call clears only what the previous one drew when nothing else wrote
// into the sprite since, so FontSprite must come out as a full clear leaves it.
class SpriteClearTest : public SpriteTextTest {
protected:
    using Call = std::function<void()>;
    static plat::Surface* Sprite() { return ObjectTable[FontSprite].Surface; }
    // The sprite after a full clear and the call alone.
    static std::vector<std::uint32_t> Alone(const Call& call) {
        ClearObject(FontSprite);
        call();
        return drawtest::SurfacePixels(Sprite());
    }
    static Call Text(int left, int top, int right, const char* text, int flags = 0, int angle = 0,
                     int italic = 0, int underline = 0) {
        return [=] {
            SetFont(1, 16, angle, 0, static_cast<std::uint8_t>(italic), static_cast<std::uint8_t>(underline));
            SetTextColors(0xFFFFFF, 0x0000FF, 1);
            SpriteText(left, top, right, 600, text, flags);
            EndText();
        };
    }
};

TEST_F(SpriteClearTest, EachCallLeavesTheSpriteAsAFullClearAndItAloneWould) {
    OpenScreen();
    const Call calls[] = {
        Text(100, 50, 700, "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。\nWWW"),
        Text(300, 200, 700, "ab"),
        Text(0, 0, 800, "影と太さ", TextShadow | TextWiden | TextThicken),
        Text(-7, -5, 800, "端の字"),
        Text(770, 585, 800, "WW\nWW"),
        Text(200, 300, 700, "ffj/ITALIC", 0, 0, 1, 1),   // italic glyphs reach past their cells; rules
        Text(400, 300, 800, "Turned", 0, 450, 0, 1),        // turned glyphs and a turned rule
        Text(100, 100, 700, ""),
        Text(120, 110, 700, "x"),
    };
    const std::size_t n = std::size(calls);
    for (std::size_t i = 0; i < n; ++i) {
        const Call& last = calls[(i + 1) % n];
        const std::vector<std::uint32_t> want = Alone(last);
        ClearObject(FontSprite);
        calls[i]();
        last();
        EXPECT_EQ(drawtest::SurfacePixels(Sprite()), want) << "after call " << i;
    }
}

TEST_F(SpriteClearTest, AnythingElseWritingIntoTheSpriteMeansAFullClear) {
    OpenScreen();
    const Call text = Text(100, 50, 700, "abc");
    const std::vector<std::uint32_t> want = Alone(text);
    auto paintFar = [](plat::DeviceContext* dc) { plat::SetPixel(dc, 700, 500, 0x00FF00); };
    const std::pair<const char*, Call> writers[] = {
        {"lock", [] {
             plat::LockedRect locked{};
             ASSERT_EQ(plat::Lock(Sprite(), nullptr, plat::DDLOCK_WAIT, &locked), plat::DD_OK);
             static_cast<std::uint8_t*>(locked.bits)[500 * locked.pitch + 1400] = 0x5A;
             plat::Unlock(Sprite());
         }},
        {"device context", [&] {
             plat::DeviceContext* dc = nullptr;
             ASSERT_EQ(plat::GetDC(Sprite(), &dc), plat::DD_OK);
             paintFar(dc);
             plat::ReleaseDC(Sprite(), dc);
         }},
        {"text through its context", [] {
             SetFontOn(Sprite(), 1, 16, 0, 0, 0, 0);
             SetTextColors(0xFFFFFF, 0x0000FF, 0);
             PutText(600, 500, "far");
             EndText();
         }},
        {"fill", [] {
             plat::Rect r{600, 400, 610, 410};
             plat::Blt(Sprite(), &r, nullptr, nullptr, plat::DDBLT_COLORFILL | plat::DDBLT_WAIT, 0x1234);
         }},
        {"capture", [] {
             FillRect(0, 0, 800, 600, 0x00FF00);
             CaptureToObject(FontSprite, 500, 400, 600, 500);
         }},
        {"smoothed text", [] {
             SetSmoothFont(1, 16);
             SetTextColors(0xFFFFFF, 0x0000FF, 1);
             SmoothText(300, 300, 700, 600, "smooth", 0);
             EndSmoothText();
         }},
        {"loss and restore", [] {
             hl::LoseAllSurfaces();
             RestoreAll();
         }},
    };
    for (const auto& [name, write] : writers) {
        ClearObject(FontSprite);
        text();
        write();
        text();
        EXPECT_EQ(drawtest::SurfacePixels(Sprite()), want) << name;
    }
}
}  // namespace
