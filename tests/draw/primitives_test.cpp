// Vector primitives and single pixels on the back buffer, compared pixel for
// pixel with small pictures drawn by hand: '#' the drawing colour, '-' the
// background colour of a hatch, '.' the untouched back buffer.
#include <algorithm>
#include <string>
#include <vector>
#include "draw/primitives.h"
#include "draw_fixture.h"

using namespace elDraw;
using drawtest::BackPixel;

namespace {

using Rows = std::vector<std::string>;

// Draws lines, polygons, rectangles and Bezier curves on a grey 16-bit back buffer and reads the
// result back pixel by pixel. The fixture opens the screen and paints it grey before a test body
// runs, so a pixel that is still grey was left alone. Region turns a patch into rows of text to
// compare with a picture, while HatchAt gives the expected hatch by formula. Drawing colours go in
// as 0x00BBGGRR but pixels come back in the surface's own layout, so red is passed as 0x0000FF and
// read as 0xF800.
constexpr int kInk = 0x0000FF;     // red
constexpr int kBack = 0xFF0000;    // blue
// A raw 565 pixel, not a 0x00BBGGRR colour: FillRect stores it as it stands and BackPixel returns
// the same number.
constexpr std::uint32_t kGrey565 = 0x8410;

// The w x h region at (x0, y0) as characters.
Rows Region(int x0, int y0, int w, int h) {
    // kInk and kBack as 565 pixels, red in the top five bits and blue in the bottom five. Region
    // therefore fits the fixture's 16-bit screen, not the depths set by ReopenScreen.
    const std::uint32_t ink = 0xF800, back = 0x001F;
    Rows rows;
    for (int y = y0; y < y0 + h; ++y) {
        std::string row;
        for (int x = x0; x < x0 + w; ++x) {
            const std::uint32_t v = BackPixel(x, y);
            // Any other value becomes '?', which no expected picture contains, so a blended or
            // wrongly converted pixel fails the comparison.
            row += v == ink ? '#' : v == back ? '-' : v == kGrey565 ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// The hatch is the two diagonals of an 8 x 8 cell. At (17, 22) the low bits are 1 and 6, and 1 ==
// 7 - 6 puts it on a diagonal; (17, 19) gives 1 and 3 and is a gap.
bool HatchAt(int x, int y) { return (x & 7) == (y & 7) || (x & 7) == 7 - (y & 7); }

}  // namespace

class PrimitivesTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        OpenScreen();
        FillRect(0, 0, 800, 600, kGrey565);
    }
};

TEST_F(PrimitivesTest, OnePixelLinesLeaveOutTheirEndPoint) {
    EXPECT_EQ(DrawLine(1, 1, 6, 1, kInk, 1), plat::DD_OK);
    EXPECT_EQ(DrawLine(1, 3, 5, 7, kInk, 0), plat::DD_OK);   // width 0 is one pixel too
    EXPECT_EQ(DrawLine(7, 7, 7, 3, kInk, 1), plat::DD_OK);
    // The ideal row is 3.33 at x = 10 and 3.67 at x = 11, so the nearest rows for x = 9 to 11 are
    // 3, 3 and 4.
    EXPECT_EQ(DrawLine(9, 3, 12, 4, kInk, 1), plat::DD_OK);
    EXPECT_EQ(Region(0, 0, 13, 8), (Rows{
                                       ".............",
                                       ".#####.......",
                                       ".............",
                                       ".#.......##..",
                                       "..#....#...#.",
                                       "...#...#.....",
                                       "....#..#.....",
                                       ".......#.....",
                                   }));
}

TEST_F(PrimitivesTest, WidePensAreExactlyTheirWidthAcrossWithRoundEnds) {
    // Width 3 reaches one pixel to every side: rows 2 to 4 and columns 3 to 11. Unlike a one-pixel
    // line, the round end covers the end point.
    DrawLine(4, 3, 10, 3, kInk, 3);
    // An even width has no middle pixel and takes the extra one above and to the left: rows 6 to 9
    // around y = 8, columns 2 to 11 for x from 4 to 10.
    DrawLine(4, 8, 10, 8, kInk, 4);
    EXPECT_EQ(Region(0, 0, 15, 12), (Rows{
                                        "...............",
                                        "...............",
                                        "...#########...",
                                        "...#########...",
                                        "...#########...",
                                        "...............",
                                        "...########....",
                                        "..##########...",
                                        "..##########...",
                                        "...########....",
                                        "...............",
                                        "...............",
                                    }));
    // Across a vertical line too.
    DrawLine(50, 20, 50, 40, kInk, 5);
    EXPECT_EQ(Region(46, 30, 9, 1), (Rows{"..#####.."}));
}

TEST_F(PrimitivesTest, PolygonOutlineOnlyLeavesTheInsideAlone) {
    // The first point is not repeated at the end; the call itself adds the closing edge from (2,
    // 6) back to (2, 1).
    const elDraw::Point square[] = {{2, 1}, {9, 1}, {9, 6}, {2, 6}};
    EXPECT_EQ(DrawPolygon(square, 4, kInk, kBack, 1, 0), plat::DD_OK);
    EXPECT_EQ(Region(0, 0, 12, 8), (Rows{
                                       "............",
                                       "..########..",
                                       "..#......#..",
                                       "..#......#..",
                                       "..#......#..",
                                       "..#......#..",
                                       "..########..",
                                       "............",
                                   }));
}

TEST_F(PrimitivesTest, HatchedPolygonShowsTheCrossHatchOverItsGaps) {
    // fill 2: gaps transparent; fill 1: gaps in the background colour.
    const elDraw::Point left[] = {{16, 16}, {48, 16}, {48, 48}, {16, 48}};
    const elDraw::Point right[] = {{64, 16}, {96, 16}, {96, 48}, {64, 48}};
    DrawPolygon(left, 4, kInk, kBack, 1, 2);
    DrawPolygon(right, 4, kInk, kBack, 1, 1);
    // 17 to 47 keeps off the one-pixel outline, which runs along 16 and 48.
    for (int y = 17; y < 48; ++y)
        for (int x = 17; x < 48; ++x) {
            ASSERT_EQ(Region(x, y, 1, 1)[0], HatchAt(x, y) ? "#" : ".") << x << "," << y;
            ASSERT_EQ(Region(x + 48, y, 1, 1)[0], HatchAt(x + 48, y) ? "#" : "-") << x + 48 << "," << y;
        }
    // 24 is a multiple of 8, so this patch is exactly one hatch cell.
    EXPECT_EQ(Region(24, 24, 8, 8), (Rows{
                                        "#......#",
                                        ".#....#.",
                                        "..#..#..",
                                        "...##...",
                                        "...##...",
                                        "..#..#..",
                                        ".#....#.",
                                        "#......#",
                                    }));
}

TEST_F(PrimitivesTest, SelfCrossingPolygonFillsByTheAlternateRule) {
    // A square drawn twice round, the second time inside the first: the
    // ring between them is inside once, the middle twice (outside).
    const elDraw::Point rings[] = {{0, 0}, {12, 0}, {12, 12}, {0, 12}, {0, 0}, {4, 4}, {4, 8}, {8, 8}, {8, 4}, {4, 4}};
    DrawPolygon(rings, 10, kInk, kBack, 1, 1);
    const Rows r = Region(0, 0, 13, 13);
    EXPECT_EQ(r[6].substr(5, 3), "...");     // the hole keeps the back buffer
    // Row 2 lies above the inner square, in the ring. Hatch lines and gaps are both accepted; a
    // grey pixel would mean the ring was not filled.
    EXPECT_EQ(r[2].substr(1, 11).find('.'), std::string::npos);
}

TEST_F(PrimitivesTest, RectangleIsFilledAndOutlinedInsideItsBox) {
    // The fill colour comes before the outline colour here, the reverse of DrawPolygon. Right and
    // bottom are exclusive: 8 and 6 give columns 1 to 7 and rows 1 to 5.
    EXPECT_EQ(DrawRectangle(1, 1, 8, 6, kBack, kInk, 1), plat::DD_OK);
    DrawRectangle(10, 1, 9, 3, kBack, kInk, 1);   // corners in any order; 1 wide
    EXPECT_EQ(Region(0, 0, 12, 7), (Rows{
                                       "............",
                                       ".#######.#..",
                                       ".#-----#.#..",
                                       ".#-----#....",
                                       ".#-----#....",
                                       ".#######....",
                                       "............",
                                   }));
}

// A wide pen is centred on the box's outermost pixels: it straddles the edge.
TEST_F(PrimitivesTest, AWidePenOutlineStraddlesTheBoxEdge) {
    DrawRectangle(10, 10, 30, 30, kBack, kInk, 5);
    // The outermost column is 10, so five pixels centred on it are 8 to 12, and the fill shows
    // from 13 on.
    EXPECT_EQ(Region(5, 20, 12, 1), (Rows{"...#####----"}));
}

TEST_F(PrimitivesTest, BezierThroughCollinearPointsIsTheStraightLine) {
    // Four points are one cubic segment. The end point is left out as for a line, so columns 1 to
    // 9 are drawn.
    const elDraw::Point straight[] = {{1, 2}, {4, 2}, {7, 2}, {10, 2}};
    EXPECT_EQ(DrawBezier(straight, 4, kInk, 1), plat::DD_OK);
    EXPECT_EQ(Region(0, 1, 12, 3), (Rows{"............", ".#########..", "............"}));
}

TEST_F(PrimitivesTest, BezierCurvesShowNoGapsAndNoBlendedPixels) {
    // Two segments, the first steep, the second wide.
    const elDraw::Point curve[] = {{20, 300}, {60, 20}, {140, 580}, {200, 300}, {260, 20}, {400, 580}, {500, 300}};
    DrawBezier(curve, 7, kInk, 1);
    // Eight-connected from end to end: every drawn pixel of a column
    // touches one of the next column's.
    std::vector<std::vector<int>> columns(501);
    for (int x = 0; x <= 500; ++x)
        for (int y = 0; y < 600; ++y) {
            const std::uint32_t v = BackPixel(x, y);
            ASSERT_TRUE(v == 0xF800 || v == kGrey565) << x << "," << y;
            if (v == 0xF800) columns[x].push_back(y);
        }
    EXPECT_NE(std::find(columns[20].begin(), columns[20].end(), 300), columns[20].end());
    // Stops with the pair 498 and 499, because column 500 holds just the end point, which is not
    // drawn.
    for (int x = 20; x < 499; ++x) {
        ASSERT_FALSE(columns[x].empty()) << x;
        bool touches = false;
        for (int a : columns[x])
            for (int b : columns[x + 1]) touches |= a - b <= 1 && b - a <= 1;
        ASSERT_TRUE(touches) << x;
    }
    // A wide pen keeps its width along the curve and stays unblended.
    FillRect(0, 0, 800, 600, kGrey565);
    DrawBezier(curve, 7, kInk, 6);
    for (int x = 0; x < 800; x += 3)
        for (int y = 0; y < 600; ++y) ASSERT_TRUE(BackPixel(x, y) == 0xF800 || BackPixel(x, y) == kGrey565);
    // Along a straight path it is the wide line itself.
    FillRect(0, 0, 800, 600, kGrey565);
    const elDraw::Point straight[] = {{10, 20}, {20, 20}, {30, 20}, {40, 20}};
    DrawBezier(straight, 4, kInk, 4);
    DrawLine(10, 40, 40, 40, kInk, 4);
    // Both patches start six rows above their path, so equal pictures mean equal shapes, round
    // ends included.
    EXPECT_EQ(Region(0, 14, 50, 12), Region(0, 34, 50, 12));
    EXPECT_EQ(Region(25, 17, 1, 6), (Rows{".", "#", "#", "#", "#", "."}));
}

TEST_F(PrimitivesTest, ShapesAreClippedToTheBackBufferOnly) {
    SetClipRect(100, 100, 200, 200);   // the clip rectangle does not apply
    // The ends are 4,000,000,000 apart, more than a 32-bit int holds, so the clipping has to work
    // in a wider type.
    DrawLine(-2000000000, 5, 2000000000, 5, kInk, 1);
    DrawLine(-2000000000, -2000000000, 2000000000, 2000000000, kInk, 9);
    const elDraw::Point far[] = {{-2000000000, 590}, {2000000000, 590}, {0, 2000000000}};
    DrawPolygon(far, 3, kInk, kBack, 1, 1);
    EXPECT_EQ(Region(0, 5, 4, 1)[0], "####");
    EXPECT_EQ(Region(796, 5, 4, 1)[0], "####");
    // (300, 300) is on the diagonal but outside the clip rectangle, which ends at 200.
    EXPECT_EQ(Region(300, 300, 1, 1)[0], "#");
    // The point is inside the huge triangle, where either a hatch line or its background will do.
    EXPECT_EQ(Region(10, 595, 1, 1)[0].find('.'), std::string::npos);
    EXPECT_EQ(Region(10, 0, 1, 1)[0], ".");
}

TEST_F(PrimitivesTest, PixelsInvertAndReadBack) {
    EXPECT_EQ(PutPixel(5, 5, 0x00FF8040), plat::DD_OK);
    int r = -1, g = -1, b = -1;
    GetPixelColor(5, 5, &r, &g, &b);
    // Reading shifts the stored bits back up without copying high bits into the low ones, so 0x40
    // stays 0x40 and does not become 0x42.
    EXPECT_EQ(r, 0x40);
    EXPECT_EQ(g, 0x80);
    EXPECT_EQ(b, 0xF8);   // the top five bits of 0xFF
    ClearRect(0, 0, 1, 1);
    GetPixelColor(0, 0, &r, &g, &b);
    EXPECT_EQ(r + g + b, 0);
    GetPixelColor(800, 0, &r, &g, &b);
    // Column 800 is one past the edge, and such a read gives 255 in all three channels.
    EXPECT_EQ(r & g & b, 255);

    // Right and bottom are exclusive, so just (10, 10) and (11, 10) change.
    EXPECT_EQ(InvertArea(10, 10, 12, 11), plat::DD_OK);
    EXPECT_EQ(BackPixel(10, 10), 0xFFFFu ^ kGrey565);
    EXPECT_EQ(BackPixel(11, 10), 0xFFFFu ^ kGrey565);
    EXPECT_EQ(BackPixel(12, 10), kGrey565);
    EXPECT_EQ(BackPixel(10, 11), kGrey565);
    // The part left of and above the screen is cut off; the rest still reaches (11, 10).
    InvertArea(-5, -5, 12, 11);
    EXPECT_EQ(BackPixel(10, 10), kGrey565);   // twice is the original
    EXPECT_EQ(BackPixel(0, 0), 0xFFFFu);
}

TEST_F(PrimitivesTest, OtherDepthsGetTheColourInTheirOwnFormat) {
    ReopenScreen(32);
    // Blue 0x33, green 0x66 and red 0x99 swap ends on the way to a 32-bit pixel, 0x996633.
    DrawLine(0, 0, 3, 0, 0x00336699, 1);
    EXPECT_EQ(BackPixel(2, 0), 0x996633u);
    InvertArea(0, 0, 1, 1);
    EXPECT_EQ(BackPixel(0, 0), 0x6699CCu);   // the unused top byte stays 0
    ReopenScreen(15);
    PutPixel(1, 1, 0x00FFFFFF);
    EXPECT_EQ(BackPixel(1, 1), 0x7FFFu);
    InvertArea(1, 1, 2, 2);
    // Inverting 0x7FFF gives 0 when just the 15 colour bits flip; flipping all sixteen would leave
    // 0x8000.
    EXPECT_EQ(BackPixel(1, 1), 0u);
}

TEST_F(PrimitivesTest, WithoutABackBufferNothingIsDrawn) {
    elDraw::Release();
    EXPECT_NE(DrawLine(0, 0, 5, 5, kInk, 1), plat::DD_OK);
    const elDraw::Point p[] = {{0, 0}, {5, 0}, {5, 5}};
    EXPECT_NE(DrawPolygon(p, 3, kInk, kBack, 1, 1), plat::DD_OK);
    int r = 0, g = 0, b = 0;
    GetPixelColor(0, 0, &r, &g, &b);
    // With no surface the read gives the same 255 as a point off the screen.
    EXPECT_EQ(r, 255);
}
