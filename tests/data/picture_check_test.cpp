// The picture rules the generator checks, on small fixtures.
#include <gtest/gtest.h>
#include "art/picture_check.h"
#include "art/raster.h"

namespace {

Image Blank() { return Image(8, 8); }

// A 16 x 8 sheet of two 8 x 8 cells, both listed as drawable: cell (0, 0) covers x 0..7 and cell
// (1, 0) covers x 8..15.
PictureSpec TwoCells(Key key) {
    return {"test.bmp", 16, 8, 8, 8, key, Layout::Sprites, {{0, 0}, {1, 0}}, Blank};
}

bool Mentions(const std::vector<std::string>& problems, const std::string& word) {
    for (const std::string& p : problems)
        if (p.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace

// Each figure stays inside its own cell with a margin of background. The first is nearly black,
// showing that 8, 8, 8 does not count as the black key.
TEST(PictureCheck, AcceptsFiguresWithoutHoles) {
    Image img(16, 8);
    FillRect(img, 1, 1, 6, 6, Rgb{8, 8, 8});
    FillRect(img, 9, 2, 5, 5, Rgb{200, 0, 0});
    EXPECT_TRUE(CheckPicture(TwoCells(Key::Black), img).empty());
}

// A key-coloured pixel walled in by the figure would show through it.
TEST(PictureCheck, FindsKeyColourInsideAFigure) {
    for (Key key : {Key::Black, Key::TopLeft}) {
        Rgb bg = key == Key::Black ? Black : Magenta;
        Image img(16, 8, bg);
        FillRect(img, 1, 1, 6, 6, Rgb{90, 90, 90});
        FillRect(img, 9, 1, 6, 6, Rgb{90, 90, 90});
        // Pixel (11, 3) lies in cell (1, 0) with figure on all sides. The single expected problem
        // also proves that the margins and cell (0, 0) raise none.
        img.Set(11, 3, bg);
        std::vector<std::string> p = CheckPicture(TwoCells(key), img);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_NE(p[0].find("cell (1, 0)"), std::string::npos) << p[0];
    }
}

TEST(PictureCheck, FindsEmptyDrawableCells) {
    Image img(16, 8);
    FillRect(img, 1, 1, 6, 6, Rgb{90, 90, 90});
    img.Set(12, 4, Rgb{90, 90, 90});  // one stray pixel is no frame
    std::vector<std::string> p = CheckPicture(TwoCells(Key::Black), img);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NE(p[0].find("cell (1, 0)"), std::string::npos);
    EXPECT_NE(p[0].find("empty"), std::string::npos);
}

TEST(PictureCheck, FindsAWrongSize) {
    // One row too many. Searching the list for the size text leaves room for other complaints
    // about the same picture.
    EXPECT_TRUE(Mentions(CheckPicture(TwoCells(Key::Black), Image(16, 9, Rgb{1, 1, 1})), "size 16 x 9"));
}

TEST(PictureCheck, TilesNeverUseTheKey) {
    PictureSpec tiles{"t.bmp", 16, 8, 8, 8, Key::Black, Layout::Tiles, {}, Blank};
    Image img(16, 8, Rgb{8, 8, 8});
    EXPECT_TRUE(CheckPicture(tiles, img).empty());
    // The last pixel of the last tile, so the check has to reach the far corner to find it.
    img.Set(15, 7, Black);
    EXPECT_TRUE(Mentions(CheckPicture(tiles, img), "key colour in a tile"));
}

TEST(PictureCheck, BorderIsOpaqueAroundATransparentPlayfield) {
    PictureSpec border{"w.bmp", 800, 600, 800, 600, Key::Black, Layout::Border, {}, Blank};
    Image img(800, 600, Rgb{30, 30, 60});
    // The right and bottom limits are exclusive: PlayfieldRight is the frame's first column, and
    // PlayfieldRight - 1 the playfield's last. The two cases below change one pixel on either side
    // of that boundary, so a limit off by one would be caught.
    FillRect(img, PlayfieldLeft, PlayfieldTop, PlayfieldRight - PlayfieldLeft, PlayfieldBottom - PlayfieldTop, Black);
    EXPECT_TRUE(CheckPicture(border, img).empty());
    Image frameHole = img;
    frameHole.Set(PlayfieldRight, 300, Black);
    EXPECT_TRUE(Mentions(CheckPicture(border, frameHole), "key colour in the frame"));
    Image covered = img;
    covered.Set(PlayfieldRight - 1, PlayfieldBottom - 1, Rgb{1, 1, 1});
    EXPECT_TRUE(Mentions(CheckPicture(border, covered), "playfield not transparent"));
}
