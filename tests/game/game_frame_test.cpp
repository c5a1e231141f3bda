// The game's frame: a fixed step whatever time the machine took.
#include <gtest/gtest.h>
#include <vector>
#include "game/player.h"
#include "game_runner.h"
#include "platform/headless/headless.h"
#include "support/headless_fixture.h"
#include "system/input.h"
#include "system/pacing.h"

class GameFrameTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        MakeTempDir();
    }

    // The hero's x after each frame, walking right from frame 2 to 27; every frame
    // takes the machine `extraMs` more.
    std::vector<float> Walk(std::uint32_t extraMs) {
        StageFiles stage;
        stage.Spawn(20, 30) = 1;
        stage.Write();
        GameRun run;
        run.frames = 30;
        run.keys = {{2, 0x27, true}, {28, 0x27, false}};   // up again for the next run
        std::vector<float> xs;
        run.afterFrame = [&](int) {
            xs.push_back(Hero.X);
            EXPECT_EQ(elSystem::FrameTime, 0.016666668f);
            plat::headless::AdvanceClock(extraMs);
        };
        RunGame(run);
        return xs;
    }
};

TEST_F(GameFrameTest, ASlowFrameStillAdvancesTheGameBySixtiethOfASecond) {
    std::vector<float> paced = Walk(0), slow = Walk(40);
    ASSERT_EQ(paced.size(), 30u);
    EXPECT_GT(paced.back(), paced.front());
    EXPECT_EQ(slow, paced);
}

// A script's key pressed at frame F is down when frame F polls it, the first
// frame included (its press is sent before the window exists).
TEST_F(GameFrameTest, AScriptedPressIsSeenByTheFrameItNames) {
    StageFiles stage;
    stage.Spawn(20, 30) = 1;
    stage.Write();
    for (int pressAt : {0, 1, 4}) {
        GameRun run;
        run.frames = 6;
        run.keys = {{pressAt, 0x25, true}, {5, 0x25, false}};   // up again for the next run
        int firstSeen = -1;
        run.afterFrame = [&](int frame) {
            if (firstSeen < 0 && Hero.KeyLeft != elSystem::KeyIsUp) firstSeen = frame;
        };
        RunGame(run);
        EXPECT_EQ(firstSeen, pressAt);
    }
}
