// The copies onto the back buffer: clipping, keys, stretching, capture and fills.
#include <vector>
#include "draw_fixture.h"

namespace hl = plat::headless;
using namespace elDraw;
using drawtest::BackPixel;
using drawtest::ObjectPixel;

namespace {
// Not zero, so a background pixel cannot be mistaken for a copied key pixel.
constexpr std::uint32_t kBackground = 0x1234;

// A 64 x 64 picture whose every pixel differs (never black), with a black
// (key) pixel at (5, 5).
std::uint32_t Tile(int x, int y) {
    if (x == 5 && y == 5) return 0;
    // The constant top part keeps (0, 0) from being black, where both other terms are zero. At 63
    // the product is 252, so the masks cut nothing off.
    return static_cast<std::uint32_t>(((x * 4) & 0xFF) | (((y * 4) & 0xFF) << 8) | 0x800000);
}
}  // namespace

// Every test starts from a 16-bit 800 x 600 screen filled with kBackground and the tile loaded as
// object 4. The screen's own sprites hold slots 0 to 3, so the first object a test creates is
// number 5.
class BlitTest : public DrawTest {
protected:
    // The order matters: the picture is written into the folder that UseProgramFolder sets, and
    // loading it needs both that file and an open screen. A failed assertion here keeps the test
    // body from running.
    void SetUp() override {
        DrawTest::SetUp();
        UseProgramFolder();
        OpenScreen();
        WritePicture("BMP\\tile.bmp", 64, 64, Tile);
        tile_ = LoadObject("BMP\\tile.bmp", 2);
        ASSERT_EQ(tile_, 4);
        FillRect(0, 0, 800, 600, kBackground);
    }

    // Every back-buffer pixel: the object's pixel where (x, y) of dst maps to
    // src + (x - dst.left, y - dst.top), the background elsewhere.
    void ExpectCopied(int object, plat::Rect dst, int srcX, int srcY, bool keyed) {
        // Both surfaces are read once as a whole; asking for single pixels would lock a surface
        // for each of the 480000 positions.
        std::vector<std::uint32_t> back = drawtest::SurfacePixels(BackBuffer);
        std::vector<std::uint32_t> src = drawtest::SurfacePixels(ObjectTable[object].Surface);
        const int sw = ObjectTable[object].Width;
        int wrong = 0;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                std::uint32_t want = kBackground;
                // Right and bottom are exclusive, so the rectangle {0, 0, 0, 0} contains no pixel
                // and the whole buffer has to be background.
                if (x >= dst.left && x < dst.right && y >= dst.top && y < dst.bottom) {
                    // For dst {0, 590, 54, 600} and a source corner of (10, 0), screen pixel (2,
                    // 591) maps to row 1, column 12 of the object: index 1 * 64 + 12 = 76.
                    std::uint32_t s = src[(srcY + y - dst.top) * sw + srcX + x - dst.left];
                    if (!(keyed && s == 0)) want = s;
                }
                // The counter moves on mismatches alone and stops the messages after five, so a
                // wholly wrong picture does not print 480000 lines.
                if (back[y * 800 + x] != want && wrong++ < 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << back[y * 800 + x] << ", not "
                                  << want;
            }
        }
    }

    int tile_ = 0;
};

// One draw call and its expected result: the position x, y, the source rectangle, the screen area
// left after clipping, and the source pixel that lands in that area's top-left corner. With x =
// -10 ten source columns are lost, so the area is 64 - 10 = 54 wide and starts at source column
// 10.
struct ClipCase {
    const char* what;
    int x, y, left, top, right, bottom;
    plat::Rect drawn;   // empty: nothing drawn
    int srcX, srcY;
};

TEST_F(BlitTest, DrawClipsAgainstTheClipRectangle) {
    const ClipCase cases[] = {
        {"inside", 100, 200, 0, 0, 64, 64, {100, 200, 164, 264}, 0, 0},
        {"bottom-left corner", -10, 590, 0, 0, 64, 64, {0, 590, 54, 600}, 10, 0},
        {"right edge", 780, 10, 8, 8, 40, 20, {780, 10, 800, 22}, 8, 8},
        {"top edge", 3, -60, 0, 0, 64, 64, {3, 0, 67, 4}, 0, 60},
        {"at the right border", 800, 0, 0, 0, 64, 64, {0, 0, 0, 0}, 0, 0},
        {"left of the area", -64, 100, 0, 0, 64, 64, {0, 0, 0, 0}, 0, 0},
        {"below the area", 10, 600, 0, 0, 64, 64, {0, 0, 0, 0}, 0, 0},
        {"right before left", 10, 10, 40, 0, 20, 64, {0, 0, 0, 0}, 0, 0},
        {"bottom before top", 10, 10, 0, 40, 64, 20, {0, 0, 0, 0}, 0, 0},
        {"empty", 10, 10, 20, 0, 20, 64, {0, 0, 0, 0}, 0, 0},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Wipes the previous case's copy, which would otherwise count as wrong pixels in this one.
        FillRect(0, 0, 800, 600, kBackground);
        Draw(c.x, c.y, tile_, c.left, c.top, c.right, c.bottom);
        ExpectCopied(tile_, c.drawn, c.srcX, c.srcY, true);
    }
}

TEST_F(BlitTest, NarrowedClipRectangleBoundsEveryVariant) {
    // The tile would cover 90 to 153 both ways. The 32 x 20 window starts ten pixels in, so its
    // corner shows source pixel (10, 10).
    SetClipRect(100, 100, 132, 120);
    Draw(90, 90, tile_, 0, 0, 64, 64);
    ExpectCopied(tile_, {100, 100, 132, 120}, 10, 10, true);

    ASSERT_EQ(CreateObject(800, 600, 2), 5);
    // The new object's contents are not assumed; the two pixels just outside the window are noted
    // before the draw and compared afterwards.
    const std::uint32_t outside = ObjectPixel(5, 99, 99), beyond = ObjectPixel(5, 132, 119);
    // The clip rectangle holds for object targets as well. The last pixel inside, (131, 119),
    // comes from (131 - 90, 119 - 90) = (41, 29).
    DrawToObjectOpaque(5, 90, 90, tile_, 0, 0, 64, 64);
    EXPECT_EQ(ObjectPixel(5, 99, 99), outside);
    EXPECT_EQ(ObjectPixel(5, 100, 100), ObjectPixel(tile_, 10, 10));
    EXPECT_EQ(ObjectPixel(5, 131, 119), ObjectPixel(tile_, 41, 29));
    EXPECT_EQ(ObjectPixel(5, 132, 119), beyond);
}

TEST_F(BlitTest, KeyColourShowsTheBackgroundOnlyWhenKeyed) {
    Draw(10, 10, tile_, 0, 0, 64, 64);
    // The key pixel (5, 5) drawn at (10, 10) falls on (15, 15), where the background must stay.
    EXPECT_EQ(BackPixel(15, 15), kBackground);
    EXPECT_EQ(BackPixel(16, 15), ObjectPixel(tile_, 6, 5));
    FillRect(0, 0, 800, 600, kBackground);
    DrawOpaque(10, 10, tile_, 0, 0, 64, 64);
    EXPECT_EQ(BackPixel(15, 15), 0u);
    ExpectCopied(tile_, {10, 10, 74, 74}, 0, 0, false);
}

TEST_F(BlitTest, DrawToObjectKeysLikeDraw) {
    ASSERT_EQ(CreateObject(64, 64, 2), 5);
    // Read before the draw, because the key pixel has to leave whatever the object held there.
    const std::uint32_t under = ObjectPixel(5, 5, 5);
    DrawToObject(5, 0, 0, tile_, 0, 0, 64, 64);
    EXPECT_EQ(ObjectPixel(5, 5, 5), under);
    EXPECT_EQ(ObjectPixel(5, 63, 63), ObjectPixel(tile_, 63, 63));
    DrawToObject(999, 0, 0, tile_, 0, 0, 64, 64);   // no such object: nothing
    // A negative source number. No expectation follows; the call just has to come back.
    Draw(0, 0, -3, 0, 0, 64, 64);
}

TEST_F(BlitTest, StretchedDrawsScaleAndTheFallbackGivesTheSamePixels) {
    // A 32 x 32 source onto 64 x 64, so each source pixel covers a 2 x 2 block: offset 63 comes
    // from 63 / 2 = 31.
    DrawStretchedOpaque(100, 100, tile_, 0, 0, 32, 32, 64, 64);
    std::vector<std::uint32_t> direct = drawtest::SurfacePixels(BackBuffer);
    EXPECT_EQ(BackPixel(100, 100), ObjectPixel(tile_, 0, 0));
    EXPECT_EQ(BackPixel(163, 163), ObjectPixel(tile_, 31, 31));
    EXPECT_EQ(BackPixel(164, 100), kBackground);

    FillRect(0, 0, 800, 600, kBackground);
    // Turns the direct stretch off, so the same call goes through the fallback and must match the
    // saved picture pixel for pixel.
    CanStretch = 0;
    DrawStretchedOpaque(100, 100, tile_, 0, 0, 32, 32, 64, 64);
    EXPECT_EQ(drawtest::SurfacePixels(BackBuffer), direct);

    // Keyed: the key pixel at (5, 5) becomes a transparent 2 x 2 block, both ways.
    for (int stretch : {1, 0}) {
        SCOPED_TRACE(stretch);
        CanStretch = stretch;
        FillRect(0, 0, 800, 600, kBackground);
        DrawStretched(0, 0, tile_, 0, 0, 32, 32, 64, 64);
        // Source pixel 5 at double size covers 10 and 11, and 12 is the first pixel taken from
        // source pixel 6.
        EXPECT_EQ(BackPixel(10, 10), kBackground);
        EXPECT_EQ(BackPixel(11, 11), kBackground);
        EXPECT_EQ(BackPixel(12, 12), ObjectPixel(tile_, 6, 6));
    }
}

TEST_F(BlitTest, StretchFallbackClipsWhereTheBlitterDoesNot) {
    CanStretch = 0;
    DrawStretchedOpaque(780, 590, tile_, 0, 0, 16, 16, 32, 32);
    // The destination would reach (812, 622) and is cut at the screen's edge. The corner shows
    // source ((799 - 780) / 2, (599 - 590) / 2) = (9, 4).
    EXPECT_EQ(BackPixel(799, 599), ObjectPixel(tile_, 9, 4));
    EXPECT_EQ(BackPixel(779, 599), kBackground);

    // A source the scaler refuses draws nothing, not what an earlier stretch left in the buffer.
    FillRect(0, 0, 800, 600, kBackground);
    DrawStretchedOpaque(100, 100, tile_, 16, 0, 0, 16, 32, 32);
    EXPECT_EQ(BackPixel(100, 100), kBackground);
    hl::LoseAllSurfaces();   // the fallback meets the loss in its scaled copy and restores
    DrawStretchedOpaque(100, 100, tile_, 0, 0, 16, 16, 32, 32);
    EXPECT_EQ(plat::IsLost(BackBuffer), plat::DD_OK);
    EXPECT_EQ(plat::IsLost(ObjectTable[tile_].Surface), plat::DD_OK);

    // The blitter refuses a destination that leaves the back buffer.
    FillRect(0, 0, 800, 600, kBackground);
    CanStretch = 1;
    DrawStretchedOpaque(780, 590, tile_, 0, 0, 16, 16, 32, 32);
    EXPECT_EQ(BackPixel(799, 599), kBackground);
}

TEST_F(BlitTest, CaptureCopiesPartOfTheBackBufferToTheObjectsCorner) {
    DrawOpaque(100, 50, tile_, 0, 0, 64, 64);
    ASSERT_EQ(CreateObject(32, 32, 2), 5);
    // The area is 32 x 32, exactly the object's size. The tile sits at (100, 50), so the captured
    // corner (110, 60) is its pixel (10, 10).
    CaptureToObject(5, 110, 60, 142, 92);
    EXPECT_EQ(ObjectPixel(5, 0, 0), ObjectPixel(tile_, 10, 10));
    EXPECT_EQ(ObjectPixel(5, 31, 31), ObjectPixel(tile_, 41, 41));
}

TEST_F(BlitTest, FillsWriteTheirValues) {
    Clear();
    EXPECT_EQ(BackPixel(0, 0), 0u);
    EXPECT_EQ(BackPixel(799, 599), 0u);
    FillWhite();
    EXPECT_EQ(BackPixel(400, 300), 0xFFFFu);
    FillRect(10, 10, 20, 20, 0x07E0);
    EXPECT_EQ(BackPixel(10, 10), 0x07E0u);
    EXPECT_EQ(BackPixel(19, 19), 0x07E0u);
    // Fills stop before right and bottom: 19 is the last filled pixel, and (20, 20) keeps the
    // earlier white.
    EXPECT_EQ(BackPixel(20, 20), 0xFFFFu);
    ClearRect(12, 12, 14, 14);
    EXPECT_EQ(BackPixel(13, 13), 0u);
    FillRectWhite(10, 10, 20, 20);
    EXPECT_EQ(BackPixel(13, 13), 0xFFFFu);

    FrameRect(100, 100, 110, 120);
    // Unlike the fills, the frame's right and bottom lines lie on x = 110 and y = 120 themselves.
    // Each line stops one short of its end, which leaves the corner (110, 120) untouched.
    for (auto [x, y] : {std::pair{100, 100}, {109, 100}, {100, 120}, {109, 120}, {100, 119}, {110, 100},
                        {110, 119}}) {
        EXPECT_EQ(BackPixel(x, y), 0u) << x << ", " << y;
    }
    EXPECT_EQ(BackPixel(105, 110), 0xFFFFu);   // inside stays
    EXPECT_EQ(BackPixel(110, 120), 0xFFFFu);   // the corner beyond both edges
}

TEST_F(BlitTest, BlendWithZeroHalvesEveryChannel) {
    DrawOpaque(0, 0, tile_, 0, 0, 64, 64);
    std::vector<std::uint32_t> before = drawtest::SurfacePixels(BackBuffer);
    // The negative corner is clipped to (0, 0) and still counts as success.
    EXPECT_EQ(BlendRect(-5, -5, 40, 30, 0), 1);
    std::vector<std::uint32_t> after = drawtest::SurfacePixels(BackBuffer);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            std::uint32_t p = before[y * 800 + x];
            // The shift pushes each channel's low bit into the top of its neighbour; 0x7BEF clears
            // those three places (bits 15, 10 and 4). Blending with zero adds nothing to the
            // halves.
            std::uint32_t want = (x < 40 && y < 30) ? (p >> 1) & 0x7BEF : p;
            ASSERT_EQ(after[y * 800 + x], want) << x << ", " << y;
        }
    }
    // Half of white with white is white less each channel's low bit.
    FillWhite();
    EXPECT_EQ(BlendRect(0, 0, 1, 1, 0xFFFF), 1);
    // Both halves of 0xFFFF are 0x7BEF, and their sum is 0xF7DE.
    EXPECT_EQ(BackPixel(0, 0), 0x7BEFu + 0x7BEFu);
    EXPECT_EQ(BlendRect(50, 50, 40, 60, 0), 1);   // inverted: nothing, still 1
}

TEST_F(BlitTest, BlendOnXrgbHalvesEachByte) {
    ReopenScreen(32);
    FillRect(0, 0, 800, 600, 0xFF8040);
    EXPECT_EQ(BlendRect(0, 0, 2, 2, 0), 1);
    // Byte by byte: 0xFF becomes 0x7F, 0x80 becomes 0x40 and 0x40 becomes 0x20.
    EXPECT_EQ(BackPixel(1, 1), 0x7F4020u);
    EXPECT_EQ(BackPixel(2, 1), 0xFF8040u);
}

TEST_F(BlitTest, BlendReportsALockedOutBackBuffer) {
    // Makes the next lock fail. Reading a pixel locks too, so nothing may be read between this and
    // the blend.
    hl::FailDisplayCall(plat::DisplayCall::Lock, 1);
    EXPECT_EQ(BlendRect(0, 0, 10, 10, 0), 0);
}

TEST_F(BlitTest, DrawsOnXrgbAnd555KeepTheirPixels) {
    for (int depth : {15, 32}) {
        SCOPED_TRACE(depth);
        ReopenScreen(depth);
        // Reopening the screen released every object, so the tile is loaded again and must get the
        // same slot.
        ASSERT_EQ(LoadObject("BMP\\tile.bmp", 2), tile_);
        FillRect(0, 0, 800, 600, kBackground);
        Draw(-10, 590, tile_, 0, 0, 64, 64);
        ExpectCopied(tile_, {0, 590, 54, 600}, 10, 0, true);
    }
}
