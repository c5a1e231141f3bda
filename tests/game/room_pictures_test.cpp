// What the room pictures show: tiles from the map-tile picture, and the nine
// rooms placed by the camera.
#include <gtest/gtest.h>
#include <cstring>
#include "game/stage.h"
#include "game_runner.h"
#include "platform/headless/headless.h"
#include "support/bmp_file.h"
#include "support/headless_fixture.h"

namespace {

// A tile picture whose 8 x 8 piece at column c, row r has colour (c * 3, r * 20 + 10, 200).
std::uint32_t TileColour(int column, int row) {
    return (static_cast<std::uint32_t>(column * 3) << 16) | (static_cast<std::uint32_t>(row * 20 + 10) << 8) | 200u;
}

// The presented pixel at window (x, y) as 0xRRGGBB, from the 16-bit 565 screen.
std::uint32_t PresentedRgb(int x, int y) {
    plat::headless::ScreenImage img = plat::headless::Presented();
    EXPECT_NE(img.bits, nullptr);
    if (!img.bits) return 0;
    EXPECT_EQ(img.bitsPerPixel, 16);
    std::uint16_t p;
    std::memcpy(&p, img.bits + static_cast<std::size_t>(y) * img.pitch + 2 * x, 2);
    return (static_cast<std::uint32_t>(p >> 11) << 19) | (static_cast<std::uint32_t>((p >> 5) & 63) << 10) |
           (static_cast<std::uint32_t>(p & 31) << 3);
}

// The colour as a 565 screen keeps it.
std::uint32_t As565(std::uint32_t rgb) { return rgb & 0xF8FCF8u; }

}  // namespace

class RoomPicturesTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        dir = MakeTempDir();
        plat::headless::SetProgramIn(dir);
        WriteBmp24(dir + "/BMP/m_cp.bmp", 640, 16, [](int x, int y) { return TileColour(x / 8, y / 8); });
    }

    std::string dir;
};

TEST_F(RoomPicturesTest, TileNumberPicksItsPieceOfTheMapTiles) {
    StageFiles stage;
    for (int r = 0; r < 72; ++r)
        for (int c = 0; c < 96; ++c) stage.Tile(c, r) = 85;   // column 5 of the second row
    stage.Tile(1, 0) = 3;
    stage.Write();
    RunGame(Frames(1));
    EXPECT_EQ(PresentedRgb(16 + 2, 12 + 2), As565(TileColour(5, 1)));
    EXPECT_EQ(PresentedRgb(16 + 8 + 3, 12 + 5), As565(TileColour(3, 0)));
}

TEST_F(RoomPicturesTest, CameraPlacesTheRoomsAroundThePlayfield) {
    StageFiles stage;
    for (int r = 0; r < 216; ++r)
        for (int c = 0; c < 288; ++c) stage.Tile(c, r) = (c / 96) + 3 * (r / 72);   // room (i, j) shows tile i + 3j
    stage.Write();
    RunGame(Frames(2, [](int frame) {
        if (frame == 0) Camera = Vec2{384.5f, 0.0f};
    }));
    // Room (0, 0) starts at x = -368, so room (1, 0) starts at 400.
    EXPECT_EQ(PresentedRgb(399, 100), As565(TileColour(0, 0)));
    EXPECT_EQ(PresentedRgb(400, 100), As565(TileColour(1, 0)));
    EXPECT_EQ(PresentedRgb(783, 587), As565(TileColour(1, 0)));
    EXPECT_EQ(Camera.x, 384.5f);
}

TEST_F(RoomPicturesTest, TheBorderCoversTheEdgesAndThePlayfieldShowsThroughIt) {
    // Black inside the playfield is the key colour; the frame is green.
    WriteBmp24(dir + "/BMP/waku.BMP", 800, 600, [](int x, int y) {
        return x >= 16 && x < 784 && y >= 12 && y < 588 ? 0u : 0x00FF00u;
    });
    StageFiles stage;
    for (int r = 0; r < 72; ++r)
        for (int c = 0; c < 96; ++c) stage.Tile(c, r) = 85;
    stage.Write();
    RunGame(Frames(1));
    struct Case { int x, y; bool border; };
    for (const Case& c : {Case{0, 0, true}, Case{15, 300, true}, Case{400, 11, true}, Case{784, 300, true},
                          Case{400, 588, true}, Case{799, 599, true}, Case{16, 12, false}, Case{783, 587, false}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(PresentedRgb(c.x, c.y), c.border ? As565(0x00FF00u) : As565(TileColour(5, 1)));
    }
}
