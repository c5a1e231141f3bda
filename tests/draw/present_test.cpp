// Presenting the back buffer, the transition and scroll overlays, and the
// main loop around them.
#include <cmath>
#include "draw_fixture.h"
#include "support/test_game.h"
#include "system/pacing.h"

namespace hl = plat::headless;
using namespace elDraw;
using drawtest::BackPixel;
using drawtest::ObjectPixel;
using drawtest::PresentedPixel;

namespace {
// Its low five bits, the blue of a 565 pixel, are not 0, while Strip uses blue 0, so no transition
// frame can pass for the background.
constexpr std::uint32_t kBackground = 0x1234;

// Frame k of the transition strip in its own colour (never black).
std::uint32_t Strip(int x, int) { return plat::Rgb(16 * (x / 64 + 1), 0x40, 0); }
// Row y of the tall picture, readable back from a 565 pixel.
std::uint32_t Tall(int, int y) { return plat::Rgb((y & 31) * 8, ((y >> 5) & 63) * 4, 0x80); }
// The game's start-up in short: the screen, the frame rate, scene 1.
void StartScene() {
    // A failing ASSERT leaves this helper alone, not the test that called it, so the caller still
    // carries on.
    ASSERT_EQ(Screen(800, 600, 1), 1);
    elSystem::SetFrameRate(75);
    elSystem::Scene = 1;
}
// Undoes Tall: red holds the low five bits of the row, green the next six. Row 599 is 18 * 32 +
// 23, so it is stored as red 23 and green 18 and comes back as 23 | 18 << 5 = 599.
std::uint32_t TallRow(std::uint32_t pixel565) { return ((pixel565 >> 11) & 31) | (((pixel565 >> 5) & 63) << 5); }
}  // namespace

class PresentTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        UseProgramFolder();
        // Ten frames of 64 x 48 side by side; a column x belongs to frame x / 64.
        WritePicture("BMP\\wipe.bmp", 640, 48, Strip);
        WritePicture("BMP\\tall.bmp", 800, 1000, Tall);
        WritePicture("BMP\\tile.bmp", 64, 48, [](int, int) { return plat::Rgb(0, 0, 255); });
        // Lower than the 600-line screen, which gives the scroll a negative end position.
        WritePicture("BMP\\short.bmp", 800, 300, Tall);
    }
};

TEST_F(PresentTest, FlipShowsTheBackBufferInTheWindow) {
    OpenScreen();
    FillRect(0, 0, 800, 600, kBackground);
    // Right and bottom are exclusive, so this paints the single pixel in the far corner and shows
    // that the present reaches the whole window.
    FillRect(799, 599, 800, 600, 0xFFFF);
    VSyncWait = 0;
    Flip();
    EXPECT_EQ(hl::Presents(), 1);
    EXPECT_EQ(hl::VerticalBlankWaits(), 0);
    EXPECT_EQ(PresentedPixel(0, 0), kBackground);
    EXPECT_EQ(PresentedPixel(799, 599), 0xFFFFu);
    VSyncWait = 1;
    Flip();
    EXPECT_EQ(hl::VerticalBlankWaits(), 1);
    EXPECT_EQ(BackPixel(0, 0), kBackground);   // presenting leaves the back buffer alone
}

// Pacing off: each present waits for the refresh; pacing on: none does.
TEST_F(PresentTest, ThePacingSwitchDecidesWhetherPresentsWaitForTheRefresh) {
    OpenScreen();
    elSystem::SetFramePacing(0);
    Flip();
    EXPECT_TRUE(plat::PresentedOnRefresh());
    elSystem::SetFramePacing(1);
    Flip();
    EXPECT_FALSE(plat::PresentedOnRefresh());
    EXPECT_EQ(hl::VerticalBlankWaits(), 1);
}

TEST_F(PresentTest, FlipAfterALossRestoresInsteadOfPresenting) {
    // Each test's first loaded picture gets object number 4, here and in the transition and scroll
    // tests.
    OpenScreen();
    ASSERT_EQ(LoadObject("BMP\\tile.bmp", 2), 4);
    hl::LoseAllSurfaces();
    Flip();
    EXPECT_EQ(hl::Presents(), 0);
    EXPECT_EQ(plat::IsLost(BackBuffer), plat::DD_OK);
    // The tile's blue is back, so the restore reloads the picture's contents and not just the
    // surface's memory.
    EXPECT_EQ(ObjectPixel(4, 0, 0), 0x001Fu);
    Flip();
    EXPECT_EQ(hl::Presents(), 1);
}

TEST_F(PresentTest, TransitionRunsTenFramesForwardAndBack) {
    OpenScreen();
    LoadTransitionPattern("BMP\\wipe.bmp");
    ASSERT_EQ(TransitionPattern, 4);
    FillRect(0, 0, 800, 600, kBackground);

    // The level starts at 1. Each Flip draws frame level - 1 and then raises the level; after the
    // tenth frame level and step both return to 0, which ends the transition.
    TransitionForward();
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(TransitionLevel, k + 1);
        Flip();
        // The expected colour is read from the loaded strip at the left edge of frame k, so for k
        // = 3 it comes from column 192.
        const std::uint32_t frame = ObjectPixel(TransitionPattern, 64 * k, 0);
        EXPECT_EQ(PresentedPixel(0, 0), frame);
        EXPECT_EQ(PresentedPixel(639, 479), frame);
        EXPECT_EQ(PresentedPixel(300, 200), frame);
        EXPECT_EQ(PresentedPixel(640, 0), kBackground);   // the grid ends at 640 x 480
        EXPECT_EQ(PresentedPixel(0, 480), kBackground);
    }
    EXPECT_EQ(TransitionLevel, 0);
    EXPECT_EQ(TransitionStep, 0);

    // Starts at level 10 and counts down, so the first Flip shows frame 9 and the last shows frame
    // 0.
    TransitionBackward();
    for (int k = 9; k >= 0; --k) {
        SCOPED_TRACE(k);
        Flip();
        EXPECT_EQ(PresentedPixel(320, 240), ObjectPixel(TransitionPattern, 64 * k, 0));
    }
    EXPECT_EQ(TransitionLevel, 0);
    EXPECT_EQ(TransitionStep, 0);
    const int presents = hl::Presents();
    Flip();   // nothing more is drawn
    EXPECT_EQ(hl::Presents(), presents + 1);
    // Frame 0 is still on the back buffer from the last step, since nothing has painted over it.
    EXPECT_EQ(PresentedPixel(0, 0), ObjectPixel(TransitionPattern, 0, 0));
}

TEST_F(PresentTest, ScrollNeedsAPictureBeforeItTurnsOn) {
    OpenScreen();
    ToggleScroll();
    EXPECT_EQ(ScrollOn, 0);
    LoadScroll("BMP\\tall.bmp", "BMP\\tile.bmp", 1000);
    EXPECT_EQ(ScrollImage, 4);
    EXPECT_EQ(ScrollTile, 5);
    ToggleScroll();
    EXPECT_EQ(ScrollOn, 1);
    ToggleScroll();
    EXPECT_EQ(ScrollOn, 0);
}

TEST_F(PresentTest, ScrollMovesWithTheHeldKeyAndStopsAtItsEnds) {
    OpenScreen();
    LoadScroll("BMP\\tall.bmp", "BMP\\tile.bmp", 1000);
    ToggleScroll();
    // At 60 frames a second, 60 flips are one second of movement, which makes the scroll speed 100
    // pixels a second.
    elSystem::FrameTime = 1.0f / 60.0f;
    ScrollKey = 0x28;   // down arrow
    for (int i = 0; i < 60; ++i) Flip();
    EXPECT_NEAR(ScrollPos, 100.0f, 0.01f);
    // The row shown at the top is the position truncated when the frame was drawn.
    const std::uint32_t top = static_cast<std::uint32_t>(ScrollPos);
    // Flip draws first and moves afterwards, so the expected row has to be taken from ScrollPos
    // before this call.
    Flip();
    EXPECT_EQ(TallRow(PresentedPixel(0, 0)), top);
    EXPECT_EQ(TallRow(PresentedPixel(400, 599)), TallRow(PresentedPixel(0, 0)) + 599);

    // 300 flips would move 500 pixels, more than the 300 or so that are left, so the position has
    // to stop at its end.
    for (int i = 0; i < 300; ++i) Flip();
    EXPECT_EQ(ScrollPos, 400.0f);   // 1000 - 600
    ScrollKey = 0x25;   // left arrow: three times as fast, upward
    // At 300 pixels a second this is 500 pixels upward from 400, enough to run into the upper end
    // at 0.
    for (int i = 0; i < 100; ++i) Flip();
    EXPECT_EQ(ScrollPos, 0.0f);

    EXPECT_GT(ScrollTileX, -64.0f);
    EXPECT_LE(ScrollTileX, 0.0f);
    EXPECT_GT(ScrollTileY, -48.0f);

    LoadScroll("BMP\\short.bmp", "BMP\\tile.bmp", 300);   // replaced in place
    EXPECT_EQ(ScrollImage, 4);
    EXPECT_EQ(ScrollPos, 0.0f);
    ScrollKey = 0;
    // Even with no key held, one Flip brings the position to the end: 300 - 600 = -300.
    Flip();
    EXPECT_EQ(ScrollPos, -300.0f);   // shorter than the screen: a negative end
}

TEST_F(PresentTest, ScrollTilesWrapTheirOffsets) {
    OpenScreen();
    LoadScroll("BMP\\tall.bmp", "BMP\\tile.bmp", 1000);
    ToggleScroll();
    // One-second frames make each Flip move the tiles 10 pixels. After 70 pixels the offsets have
    // wrapped once: 70 - 64 = 6 across and 70 - 48 = 22 down, both kept negative.
    elSystem::FrameTime = 1.0f;
    for (int i = 0; i < 7; ++i) Flip();   // 70 pixels: past one tile height and one width
    EXPECT_NEAR(ScrollTileX, -6.0f, 1e-4);
    EXPECT_NEAR(ScrollTileY, -22.0f, 1e-4);
}

TEST_F(PresentTest, ForwardTransitionReplacesTheSceneUntilTheNextSceneTakesOver) {
    testgame::OnInit = [] {
        StartScene();
        LoadTransitionPattern("BMP\\wipe.bmp");
    };
    testgame::OnFrame = [](int frame) {
        if (frame != 0) return;
        FillRect(0, 0, 800, 600, kBackground);
        elSystem::NextScene = 2;
        TransitionForward();
        // Ten frames at 75 a second take about 133 ms, so the transition is over well before the
        // close message arrives at 500 ms.
        hl::Schedule(hl::Now() + 500, plat::WM_CLOSE, 0, 0);
    };
    EXPECT_EQ(RunProgram(), 0);
    // The ten presents come from a single game frame: the transition runs without calling the
    // scene's frame function again, and then NextScene becomes the current scene.
    EXPECT_EQ(testgame::Frames, 1);
    EXPECT_EQ(hl::Presents(), 10);
    EXPECT_EQ(elSystem::Scene, 2);
    EXPECT_EQ(TransitionStep, 0);
}

TEST_F(PresentTest, BackwardTransitionRunsInsideTheScenesOwnFrames) {
    testgame::OnInit = [] {
        StartScene();
        LoadTransitionPattern("BMP\\wipe.bmp");
        TransitionBackward();
    };
    // One entry for each frame up to the shutdown in frame 3. The array is captured by reference,
    // so it must outlive RunProgram.
    int levels[4] = {};
    testgame::OnFrame = [&](int frame) {
        levels[frame] = TransitionLevel;
        Flip();
        if (frame == 3) elSystem::Shutdown();
    };
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(testgame::Frames, 4);
    EXPECT_EQ(levels[0], 10);
    // Each frame's own Flip lowers the level by one: 10, 9, 8, 7. Unlike the forward transition,
    // this one lets the scene's frames go on.
    EXPECT_EQ(levels[3], 7);
}

TEST_F(PresentTest, AMissingPictureAtStartUpDoesNotStopTheProgram) {
    testgame::OnInit = [] {
        StartScene();
        LoadObject("BMP\\absent.bmp", 2);
    };
    testgame::OnFrame = [](int frame) {
        Clear();
        Flip();
        if (frame == 2) elSystem::Shutdown();
    };
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(testgame::Frames, 3);
    // An ASSERT, because the lines below index the first box and must not run on an empty list.
    ASSERT_EQ(hl::Boxes().size(), 1u);
    EXPECT_EQ(hl::Boxes()[0].text, "elDraw::LoadObject : BMPファイルを読み込めません");
    EXPECT_EQ(hl::Boxes()[0].caption, "エラー発生");
    EXPECT_EQ(hl::Presents(), 3);
    EXPECT_EQ(DirectDrawObject, nullptr);   // the shutdown released the display
}
