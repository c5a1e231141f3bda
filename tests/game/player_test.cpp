// The hero: keys, walking, the swing, walls, knock-back, blinking and death.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>
#include "draw/display.h"
#include "game/player.h"
#include "party_fixture.h"
#include "platform/display.h"
#include "platform/headless/headless.h"
#include "support/bmp_file.h"

namespace {

class PlayerTest : public PartyTest {
protected:
    // Frames during which a swing that starts with C at frame 10 runs, with
    // Right held from frame 1 (and `extraKey` pressed at `extraFrame`, if any).
    struct Swing {
        int first = -1, end = -1;   // first frame of the swing, frame in which it ends
        bool walkedDuring = false, walksAfter = false;
    };
    Swing RunSwing(int extraFrame, int extraKey) {
        Press(1, VkRight);
        Press(10, VkC);
        Release(11, VkC);
        if (extraFrame >= 0) Press(extraFrame, extraKey);
        Swing s;
        float lastX = 0;
        Run(90, [] { HeroAt(200, 300); }, [&](int frame) {
            if (Hero.Swinging) {
                if (s.first < 0) s.first = frame;
                if (frame > s.first && Hero.X != lastX) s.walkedDuring = true;
            } else if (s.first >= 0) {
                if (s.end < 0) s.end = frame;
                else if (Hero.X != lastX) s.walksAfter = true;
            }
            lastX = Hero.X;
        });
        return s;
    }
};

TEST_F(PlayerTest, OppositeArrowsGiveCode1010AndNoMotion) {
    Press(1, VkRight);
    Press(1, VkLeft);
    std::vector<int> codes;
    Run(8, [] { HeroAt(300, 300); }, [&](int frame) {
        if (frame < 2) return;
        codes.push_back(Hero.DirectionCode);
        EXPECT_EQ(Hero.X, 300.0f);
        EXPECT_EQ(Hero.Y, 300.0f);
        EXPECT_EQ(Hero.Facing, FacingDown);
        EXPECT_EQ(Hero.Heading, NoHeading);
    });
    EXPECT_EQ(codes, std::vector<int>(6, 1010));
}

TEST_F(PlayerTest, AnArrowMovesTheHeroFromItsSecondFrame) {
    Press(5, VkDown);
    std::vector<float> ys;
    Run(8, [] { HeroAt(300, 300); }, [&](int) { ys.push_back(Hero.Y); });
    // Frames 1..7: still through frame 5 (the key's first frame), then 100 px/s.
    ASSERT_EQ(ys.size(), 7u);
    for (int f = 1; f <= 5; ++f) EXPECT_EQ(ys[f - 1], 300.0f) << f;
    EXPECT_FLOAT_EQ(ys[5], 300 + Step60 * 100);
    EXPECT_FLOAT_EQ(ys[6], 300 + 2 * Step60 * 100);
}

TEST_F(PlayerTest, ASwingFreezesTheWalkForSixTenthsOfASecond) {
    Swing s = RunSwing(-1, 0);
    EXPECT_EQ(s.first, 10);
    // Three picture frames of 0.2 s: the timer must exceed 0.2, which takes
    // 13 steps of 1/60 s each, so 39 frames.
    EXPECT_EQ(FramesToPass(0.2f), 13);
    EXPECT_EQ(s.end - s.first + 1, 39);
    EXPECT_FALSE(s.walkedDuring);
    EXPECT_TRUE(s.walksAfter);
}

TEST_F(PlayerTest, AnArrowGoingDownDuringTheSwingRestartsItsFrames) {
    Swing s = RunSwing(30, VkUp);
    int frames = s.end - s.first + 1;
    // 20 frames into the swing its frames start again from the first; the
    // timer runs on, so the first of them is shortened: 20 + 4 + 2 x 13.
    EXPECT_GE(frames, 48);
    EXPECT_LE(frames, 52);
    EXPECT_FALSE(s.walkedDuring);
}

TEST_F(PlayerTest, WalkFramesStayOnTheWalkAfterASwingCutTheWalkShort) {
    // A swing while the walk runs backwards (4, 3, 2) leaves step 0 with the
    // backward increment; the next walking step must still show a walk frame.
    Press(1, VkRight);
    Press(70, VkC);
    Release(71, VkC);
    int backwardAtSwing = 0;
    bool swungBefore = false;
    std::vector<int> walkFrames;
    Run(200, [] { HeroAt(100, 300); }, [&](int frame) {
        if (frame == 69) backwardAtSwing = Hero.StepIncrement;
        // The frame in which the swing ends still shows its last picture.
        if (!Hero.Swinging && !swungBefore) walkFrames.push_back(Hero.Frame);
        swungBefore = Hero.Swinging != 0;
    });
    ASSERT_EQ(backwardAtSwing, -1);
    for (int f : walkFrames) EXPECT_TRUE(f >= 2 && f <= 5) << f;
}

TEST_F(PlayerTest, TheHeroSlidesAlongAWall) {
    // Hero at x = 304: its right probes (dx = 72) read column (304 - 16 + 72) / 8 = 45,
    // the top and bottom probes end at (304 - 16 + 68) / 8 = 44.
    for (int r = 0; r < RoomRows; ++r) stage.Attribute(45, r) = 1;
    Press(1, VkRight);
    Press(1, VkDown);
    float lastY = 0;
    Run(40, [] { HeroAt(304, 200); }, [&](int frame) {
        EXPECT_EQ(Hero.X, 304.0f) << frame;
        if (frame >= 3) {
            EXPECT_GT(Hero.Y, lastY) << frame;
        }
        lastY = Hero.Y;
    });
    EXPECT_NEAR(lastY, 200 + 38 * Step60 * 100 * 0.7071068f, 0.01f);
}

TEST_F(PlayerTest, KnockBackStopsAtTheWindowBand) {
    struct Case {
        float x, y, angle;   // the blow comes from `angle`; the hero goes the other way
        bool horizontal;
        float limit;
    };
    const Case cases[] = {
        {10, 300, 0, true, -8},              // pushed left
        {700, 300, Pi, true, 712},           // pushed right
        {300, 5, Pi / 2, false, -10},        // pushed up
        {300, 505, 3 * Pi / 2, false, 514},  // pushed down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        std::vector<float> track;
        int controlBack = -1;
        Run(40, [&] {
            HeroAt(c.x, c.y);
            Hero.Control = 0;
            Hero.AnimationTimer = 0;
            Hero.KnockBackAngle = c.angle;
            Hero.HitFlag = 1;
            Hero.InvulnerabilityTime = 1.0f;
        }, [&](int frame) {
            track.push_back(c.horizontal ? Hero.X : Hero.Y);
            if (controlBack < 0 && Hero.Control == 1) controlBack = frame;
        });
        float end = track.back();
        // Past the band by less than one frame's step, and still from then on.
        bool below = c.limit < 0;
        EXPECT_TRUE(below ? end <= c.limit : end >= c.limit) << end;
        EXPECT_LT(std::fabs(end - c.limit), 100 * Step60 + 0.001f) << end;
        int firstOut = -1;
        for (std::size_t f = 0; f < track.size(); ++f)
            if (firstOut < 0 && (below ? track[f] <= c.limit : track[f] >= c.limit)) firstOut = static_cast<int>(f);
        ASSERT_GE(firstOut, 0);
        for (std::size_t f = firstOut; f < track.size(); ++f) EXPECT_EQ(track[f], end);
        EXPECT_GE(controlBack, 30);   // 0.5 s
        EXPECT_LE(controlBack, 32);
    }
}

TEST_F(PlayerTest, BlinksAtFiveHertzWhileInvulnerable) {
    std::vector<int> blinks;
    Run(70, [] {
        HeroAt(300, 300);
        Hero.HitFlag = 1;
        Hero.InvulnerabilityTime = 1.0f;
    }, [&](int) { blinks.push_back(Hero.Blink); });
    // Each frame the time runs down by the frame time and the blink is
    // trunc(time x 10) mod 2: runs of about 6 frames (0.1 s), starting lit
    // (trunc(9.8) mod 2 = 1), then unlit once the time is out.
    std::vector<int> want;
    float time = 1.0f;
    for (std::size_t f = 0; f < blinks.size(); ++f) {
        if (time > 0) {
            time -= Step60;
            want.push_back(static_cast<int>(time * 10) % 2);
        } else {
            want.push_back(0);
        }
    }
    EXPECT_EQ(blinks, want);
    EXPECT_EQ(blinks[0], 1);
    EXPECT_EQ(blinks.back(), 0);
    EXPECT_EQ(Hero.HitFlag, 0);
}

// The bytes of a rectangle of the back buffer.
std::vector<std::uint8_t> ReadBackBuffer(int left, int top, int right, int bottom) {
    std::vector<std::uint8_t> bytes;
    plat::PixelFormat format{};
    plat::LockedRect locked{};
    if (plat::GetPixelFormat(elDraw::BackBuffer, &format) != plat::DD_OK) return bytes;
    if (plat::Lock(elDraw::BackBuffer, nullptr, plat::DDLOCK_WAIT, &locked) != plat::DD_OK) return bytes;
    const auto* base = static_cast<const std::uint8_t*>(locked.bits);
    int bpp = format.bitsPerPixel / 8;
    for (int y = top; y < bottom; ++y)
        for (int x = left * bpp; x < right * bpp; ++x) bytes.push_back(base[y * locked.pitch + x]);
    plat::Unlock(elDraw::BackBuffer);
    return bytes;
}

// The shadow lies at (x + 24, y + 36 + 24) of the hero's place: with the hero
// hidden by its blink, the screen rows that differ between the hero at y and
// at y - 200 are those of the shadow's picture from y + 60 down.
TEST_F(PlayerTest, TheShadowLiesUnderTheHerosFeet) {
    // A shadow picture of its own, inked in rows 3 to 12 (black is the key).
    std::string program = MakeTempDir() + "/rapitum";
    ASSERT_TRUE(WriteBmp24(program.substr(0, program.size() - 8) + "/BMP/kake.bmp", 48, 16,
                           [](int, int y) { return y >= 3 && y <= 12 ? 0xFF0000u : 0u; }));
    for (char& c : program)
        if (c == '/') c = '\\';
    plat::headless::SetModuleFileName(program.c_str());
    const std::vector<int> inked = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::vector<std::uint8_t> seen[2];
    for (int k = 0; k < 2; ++k) {
        Run(3, [k] {
            HeroAt(300, k == 0 ? 300.0f : 100.0f);
            Hero.HitFlag = 1;
            Hero.InvulnerabilityTime = 0.95f;   // blinking, unlit, for the next frames
            for (int i = 0; i < CompanionCount; ++i) {
                CompanionState[i] = CompanionAbsent;
                Companions[i].X = 700;
                Companions[i].Y = 500;
            }
        }, [&](int frame) {
            if (frame != 2) return;
            EXPECT_EQ(Hero.Blink, 1);
            seen[k] = ReadBackBuffer(300, 340, 400, 400);
        });
    }
    ASSERT_EQ(seen[0].size(), seen[1].size());
    ASSERT_FALSE(seen[0].empty());
    const std::size_t rowBytes = seen[0].size() / 60;
    std::vector<int> differing, want;
    for (int y = 0; y < 60; ++y)
        for (std::size_t b = 0; b < rowBytes; ++b)
            if (seen[0][y * rowBytes + b] != seen[1][y * rowBytes + b]) {
                differing.push_back(340 + y);
                break;
            }
    for (int r : inked) want.push_back(300 + 36 + 24 + r);
    EXPECT_EQ(differing, want);
}

TEST_F(PlayerTest, DeathAtZeroHitPointsAndGameOverFromElevenSeconds) {
    std::vector<std::uint8_t> before, after;
    std::vector<int> frames;
    Run(680, [] {
        HeroAt(100, 100);
        Hero.HitPoints = 0;
    }, [&](int frame) {
        EXPECT_EQ(Hero.Facing, FacingDying);
        if (Hero.DeathTime < 1) {
            EXPECT_TRUE(Hero.Frame == 0 || Hero.Frame == 1) << frame;
        } else if (Hero.DeathTime < 11) {
            EXPECT_TRUE(Hero.Frame >= 2 && Hero.Frame <= 5) << frame;
        }
        frames.push_back(Hero.Frame);
        if (Hero.DeathTime < 11 && Hero.DeathTime > 10.9f) before = ReadBackBuffer(400, 350, 560, 380);
        if (Hero.DeathTime >= 11 && after.empty()) after = ReadBackBuffer(400, 350, 560, 380);
    });
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(before.size(), after.size());
    EXPECT_NE(before, after) << "GAME_OVER drawn from 11 s on";
    // After the first second the dying frames climb to 5, then rock between 4 and 5.
    std::vector<int> tail(frames.end() - 100, frames.end() - 40);
    for (int f : tail) EXPECT_TRUE(f == 4 || f == 5) << f;
}

// A blow that takes the last hit point while the hero blinks must not hide the whole death.
TEST_F(PlayerTest, AHeroThatDiesBlinkingIsDrawnWhileDying) {
    int hiddenFrames = 0;
    Run(120, [] {
        HeroAt(100, 100);
        Hero.HitFlag = 1;
        Hero.InvulnerabilityTime = 0.95f;
        Hero.Blink = 1;
        Hero.HitPoints = 0;
    }, [&](int) {
        if (Hero.Blink == 1 && Hero.Control == 1) ++hiddenFrames;
    });
    EXPECT_EQ(hiddenFrames, 0);
}

// ---- The swing's reach, on the record alone ----

TEST(PlayerSwing, SweetSpotBoxesAndTheHitStep) {
    struct Case {
        int facing;
        int tx, ty;   // target centre; the hero's centre is (148, 148)
        int result;
    };
    const Case cases[] = {
        {FacingRight, 148, 215, 2},     // 31 px below the sweet spot (148, 184)
        {FacingRight, 148, 216, 1},     // exactly 32 px: not sweet, still in box A
        {FacingRight, 148, 221, 0},     // out of box A too (|184 - 221| = 37 >= 36)
        {FacingDown, 112, 148, 2},      // the sweet spot of facing down lies at (-36, 0)
        {FacingDownRight, 166, 184, 1}, // only in box B of the diagonal
        {FacingDownRight, 173, 184, 0},
        {FacingUpLeft, 184, 112, 2},
    };
    for (const Case& c : cases) {
        ResetPlayer();
        Hero.X = 100;
        Hero.Y = 100;
        Hero.Swinging = 1;
        Hero.Step = 2;
        Hero.Facing = c.facing;
        int facing = -1;
        EXPECT_EQ(PlayerSwingHit(c.tx - 28, c.ty - 28, 56, 56, 48, 48, &facing), c.result)
            << "facing " << c.facing << " target " << c.tx << "," << c.ty;
        EXPECT_EQ(facing, c.facing);
    }
}

TEST(PlayerSwing, HitsOnlyOnStepTwoOfASwing) {
    ResetPlayer();
    Hero.X = 100;
    Hero.Y = 100;
    Hero.Facing = FacingRight;
    int facing = -1;
    Hero.Swinging = 1;
    for (int step : {0, 1, 3}) {
        Hero.Step = step;
        EXPECT_EQ(PlayerSwingHit(120, 156, 56, 56, 48, 48, &facing), 0) << step;
    }
    Hero.Swinging = 0;
    Hero.Step = 2;
    EXPECT_EQ(PlayerSwingHit(120, 156, 56, 56, 48, 48, &facing), 0);
    Hero.Swinging = 1;
    Hero.Facing = FacingDying;
    EXPECT_EQ(PlayerSwingHit(120, 156, 56, 56, 48, 48, &facing), 0);
    EXPECT_EQ(facing, FacingDying);
}

}  // namespace
