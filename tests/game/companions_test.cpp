// The companions: joining, slots, launches and flights, hurt and panic, and
// the party's way through a room change.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "game/companions.h"
#include "game/player.h"
#include "game/stage.h"
#include "game/world.h"
#include "party_fixture.h"
#include "system/pacing.h"

namespace {

// ---- The companions' tests of reach and slots, on the records alone ----

class CompanionRecords : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPlayer();
        ResetCompanions();
        elSystem::FrameTime = 0.016666668f;
        Hero.HitPoints = 18;
        Hero.X = 100;   // centre (148, 148)
        Hero.Y = 100;
    }
    // Puts companion i's centre at (cx, cy).
    static void Centre(int i, float cx, float cy) {
        Companions[i].X = cx - 28;
        Companions[i].Y = cy - 28;
    }
};

TEST_F(CompanionRecords, ChooseSlotTakesTheNearestFreeSlotAndLowerOnTies) {
    struct Case {
        int taken1, taken2, count;
        float cx, cy;   // companion centre
        int slot;
    };
    const Case cases[] = {
        {0, 0, 0, 220, 148, 1},        // on slot 1
        {1, 0, 1, 220, 148, 0},        // slot 1 taken: slots 0 and 2 tie, the lower wins
        {1, 0, 2, 220, 148, 2},        // 1 and 0 taken
        {3, 1, 1, 220, 148, 1},        // with a count of 1 only the first counts
        {0, 2, 2, 148, 148, 1},        // at the hero: 1 and 3 tie
        {0, 0, 0, 2000, 2000, 0},      // nothing within 800
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseSlot(c.taken1, c.taken2, c.count, c.cx - 28, c.cy - 28), c.slot)
            << c.taken1 << "," << c.taken2 << " count " << c.count << " at " << c.cx << "," << c.cy;
    }
}

TEST_F(CompanionRecords, ThreeCallsNeverShareASlot) {
    // All three stand on slot 1's point; each call must pick a slot the others do not hold.
    for (int i = 0; i < CompanionCount; ++i) {
        Centre(i, 220, 148);
        CompanionState[i] = CompanionWaiting;
        FormationSlot[i] = NoSlot;
    }
    for (int i = 0; i < CompanionCount; ++i) CompanionCall(i);
    EXPECT_EQ(FormationSlot[0], 1);
    EXPECT_EQ(FormationSlot[1], 0);
    EXPECT_EQ(FormationSlot[2], 2);
    for (int i = 0; i < CompanionCount; ++i) EXPECT_EQ(CompanionState[i], CompanionFollowing);
}

TEST_F(CompanionRecords, CallReachesOnlyWithin174) {
    Centre(0, 148 + 173.9f, 148);
    Centre(1, 148 + 174, 148);
    CompanionState[0] = CompanionState[1] = CompanionWaiting;
    CompanionCall(0);
    CompanionCall(1);
    EXPECT_EQ(CompanionState[0], CompanionFollowing);
    EXPECT_EQ(CompanionState[1], CompanionWaiting);
}

TEST_F(CompanionRecords, FollowCheckJoinsBelow76AndFollowsAfterHalfASecondAway) {
    Centre(0, 148 + 76, 148);
    CompanionState[0] = CompanionWaiting;
    CompanionFollowCheck(0);
    EXPECT_EQ(CompanionState[0], CompanionWaiting) << "exactly 76 px is not near";
    Centre(0, 148 + 75.9f, 148);
    CompanionFollowCheck(0);
    EXPECT_EQ(CompanionState[0], CompanionStandingBy);

    // Standing by and the hero 100 px away: following only once near time exceeds 0.5 s.
    Centre(0, 148 + 100, 148);
    int frames = 0;
    while (CompanionState[0] == CompanionStandingBy && frames < 100) {
        CompanionFollowCheck(0);
        ++frames;
    }
    EXPECT_EQ(CompanionState[0], CompanionFollowing);
    // 30 frames to pass 0.5 s, then the frame that acts on it.
    EXPECT_EQ(FramesToPass(0.5f), 30);
    EXPECT_EQ(frames, 31);
    EXPECT_EQ(FormationSlot[0], 1);
}

TEST_F(CompanionRecords, HitTestReachPerCompanion) {
    // A 48 x 48 enemy; companion 0 reaches 24 + 4 (24 + 8 boosted) from its lead point,
    // companions 1 and 2 reach 24 + 24 from their centre.
    struct Case {
        int i;
        int boosted;
        float gap;   // distance of the enemy's centre from the contact point
        bool hit;
    };
    const Case cases[] = {
        {0, 0, 27.9f, true}, {0, 0, 28, false}, {0, 1, 31.9f, true}, {0, 1, 32, false},
        {1, 0, 47.9f, true}, {1, 0, 48, false}, {2, 1, 47.9f, true}, {2, 1, 48, false},
    };
    for (const Case& c : cases) {
        ResetCompanions();
        Companion& comp = Companions[c.i];
        comp.X = 300;
        comp.Y = 300;   // centre (328, 328)
        comp.LeadOffsetX = 52;
        comp.Boosted = c.boosted;
        CompanionState[c.i] = CompanionFlying;
        float contactX = 328 + (c.i == 0 ? 52 : 0);
        // Through the table the enemies call: each entry asks its own companion only.
        for (int j = 0; j < CompanionCount; ++j) {
            if (j == c.i) continue;
            EXPECT_FALSE(CompanionHitTable[j](48, 48, contactX + c.gap - 24, 328 - 24, 0, 0)) << j;
        }
        bool hit = CompanionHitTable[c.i](48, 48, contactX + c.gap - 24, 328 - 24, 0, 0);
        EXPECT_EQ(hit, c.hit) << "companion " << c.i << " boosted " << c.boosted << " gap " << c.gap;
        // Companion 0 flies on through enemies; 1 and 2 land on the first.
        int expected = (hit && c.i != 0) ? CompanionLanded : CompanionFlying;
        EXPECT_EQ(CompanionState[c.i], expected) << "companion " << c.i << " gap " << c.gap;
    }
}

TEST_F(CompanionRecords, HitTestBoxModeAndStopFlag) {
    Companion& c = Companions[0];
    c.X = 300;
    c.Y = 300;   // centre (328, 328), lead (0, -52): contact (328, 276)
    c.LeadOffsetY = -52;
    c.LandingTime = 0.7f;
    CompanionState[0] = CompanionFlying;
    // A 100 x 50 box: |dx| < 50 + 4 and |dy| < 25 + 4.
    EXPECT_FALSE(CompanionHitTest(0, 100, 50, 328 + 54 - 50, 276 - 25, 1, 1));
    EXPECT_EQ(CompanionState[0], CompanionFlying);
    EXPECT_TRUE(CompanionHitTest(0, 100, 50, 328 + 53 - 50, 276 + 28 - 25, 1, 1));
    EXPECT_EQ(CompanionState[0], CompanionLanded) << "companion 0 stops at the boss";
    EXPECT_EQ(c.LandingTime, 0);
    // Only a flying companion hits.
    EXPECT_FALSE(CompanionHitTest(0, 100, 50, 328 - 50, 276 - 25, 1, 1));
    EXPECT_FALSE(CompanionHitTest(3, 100, 50, 0, 0, 1, 1));
}

// ---- On the running game ----

class CompanionsTest : public PartyTest {};

TEST_F(CompanionsTest, AWaitingCompanionJoinsWhenTheHeroComesWithin76) {
    // The hero walks right toward companion 0; the follow check, before the
    // hero moves, sees the distance left by the previous frame.
    Press(1, VkRight);
    std::vector<float> distances;
    int joined = -1;
    Run(120, [] {
        OnlyCompanionZero();
        HeroAt(100, 300);
        CompanionAt(0, 148 + 150, 348);
    }, [&](int frame) {
        distances.push_back(HeroDistance(0));
        if (joined < 0 && CompanionState[0] != CompanionWaiting) joined = frame;
    });
    ASSERT_GT(joined, 2);
    EXPECT_EQ(CompanionState[0], CompanionStandingBy);
    EXPECT_LT(distances[joined - 2], 76.0f);    // after frame joined - 1
    EXPECT_GE(distances[joined - 3], 76.0f);    // after frame joined - 2
}

TEST_F(CompanionsTest, VCallsCompanionsWithin174Only) {
    Press(3, VkV);
    std::vector<int> states[3];
    Run(6, [] {
        HeroAt(300, 200);
        CompanionAt(0, 348 + 173, 248);
        CompanionAt(1, 348, 248 + 180);
        CompanionAt(2, 348 - 120, 248 - 120);
    }, [&](int) {
        for (int i = 0; i < 3; ++i) states[i].push_back(CompanionState[i]);
    });
    // Frame 3 polls V: companions 0 and 2 follow, then head for their slots.
    EXPECT_EQ(states[0][1], CompanionWaiting);
    EXPECT_EQ(states[0][2], CompanionFollowing);
    EXPECT_EQ(states[2][2], CompanionFollowing);
    EXPECT_EQ(states[1][4], CompanionWaiting);
    EXPECT_NE(FormationSlot[0], FormationSlot[2]);
}

TEST_F(CompanionsTest, FollowingCompanionsNeverShareASlot) {
    // All three join, then the hero walks a square; every following pair
    // holds different slots in every frame.
    Press(2, VkV);
    Press(40, VkRight);
    Release(120, VkRight);
    Press(120, VkDown);
    Release(200, VkDown);
    Press(200, VkLeft);
    Release(280, VkLeft);
    Press(280, VkUp);
    int followingFrames = 0;
    Run(360, [] {
        HeroAt(300, 200);
        CompanionAt(0, 348 + 100, 248);
        CompanionAt(1, 348 + 100, 248 + 10);
        CompanionAt(2, 348 + 110, 248);
    }, [&](int frame) {
        for (int i = 0; i < 3; ++i) {
            for (int j = i + 1; j < 3; ++j) {
                if (CompanionState[i] == CompanionFollowing && CompanionState[j] == CompanionFollowing) {
                    ++followingFrames;
                    EXPECT_NE(FormationSlot[i], FormationSlot[j]) << frame << ": " << i << "," << j;
                }
            }
        }
    });
    EXPECT_GT(followingFrames, 100);
}

// Frames from the last launch to the landing, and the distance flown.
struct Flight {
    int launched = -1, landed = -1, waiting = -1;   // waiting: the frame the landed wait ends
    float fromX = 0, landX = 0, landY = 0;
    int boosted = 0;
};

class LaunchTest : public PartyTest {
protected:
    // The hero at (hx, hy) facing `facing` swings at frame 2; companion 0's
    // centre is at `offset` from the hero's centre.
    Flight Launch(float hx, float hy, int facing, float ox, float oy, int frames = 200) {
        keys.clear();
        Press(2, VkC);
        Release(3, VkC);
        Flight f;
        float lastDistance = 0;
        Run(frames, [&] {
            OnlyCompanionZero();
            HeroAt(hx, hy);
            Hero.Facing = facing;
            CompanionAt(0, hx + 48 + ox, hy + 48 + oy);
        }, [&](int frame) {
            Companion& c = Companions[0];
            if (CompanionState[0] == CompanionFlying && (f.launched < 0 || c.FlightDistance <= lastDistance)) {
                f.launched = frame;   // launched again while still in reach
                f.fromX = c.X;
                f.boosted = c.Boosted;
            }
            lastDistance = c.FlightDistance;
            if (f.launched >= 0 && f.landed < 0 && CompanionState[0] == CompanionLanded) {
                f.landed = frame;
                f.landX = c.X;
                f.landY = c.Y;
            }
            if (f.landed >= 0 && f.waiting < 0 && CompanionState[0] == CompanionWaiting) f.waiting = frame;
        });
        return f;
    }
};

TEST_F(LaunchTest, ASweetSpotLaunchFlies300PixelsInOneSecondInsteadOfOneAndAHalf) {
    struct Case {
        float ox, oy;   // companion centre from the hero's centre, facing right
        int boosted, frames;
    };
    const Case cases[] = {
        {0, 36, 1, 60},    // on the sweet spot, 36 px below the hero's centre
        {52, 36, 0, 91},   // in the swing's box only (90 steps of 3.33 fall a hair short of 300)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ox << "," << c.oy);
        Flight f = Launch(100, 200, FacingRight, c.ox, c.oy);
        ASSERT_GE(f.landed, 0);
        EXPECT_EQ(f.boosted, c.boosted);
        // The distance grows by the frame time x 200 (x 1.5 boosted) a frame up
        // to 300; the launch frame flies the first step.
        float distance = 0;
        int frames = 0;
        while (distance < 300.0f) distance += c.boosted ? Step60 * 200.0f * 1.5f : Step60 * 200.0f, ++frames;
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(f.landed - f.launched, frames - 1);
        // Landed, it waits until its landing time passes 1 s, counted from the
        // landing frame itself, then waits for the hero.
        EXPECT_EQ(f.waiting - f.landed, FramesToPass(1.0f) - 1);
        // Flown from the last launch, less the launch frame's own step.
        EXPECT_NEAR(f.landX - f.fromX, 300, 6);
    }
}

TEST_F(LaunchTest, ALaunchTowardAWallLandsAtTheWall) {
    // A wall from column 60 on: the right probes (dx = 56) reach it at x = 480 - 40.
    for (int r = 0; r < RoomRows; ++r)
        for (int c = 60; c < 64; ++c) stage.Attribute(c, r) = 1;
    Flight f = Launch(200, 200, FacingRight, 52, 36);
    ASSERT_GE(f.landed, 0);
    EXPECT_GE(f.landX, 440.0f);
    EXPECT_LT(f.landX, 440.0f + 200 * Step60);
    EXPECT_LT(f.landX - f.fromX, 300.0f);
}

TEST_F(LaunchTest, ALaunchTowardTheWindowEdgeStopsAtTheClamp) {
    // In room (1, 0), so that the cells left of the window are room (0, 0)'s
    // and not the blocking outside of the stage. Facing left, the sweet spot
    // lies 36 px above the hero's centre.
    StartInRoom(1, 0);
    Flight f = Launch(60, 300, FacingLeft, 0, -36);
    ASSERT_GE(f.landed, 0);
    EXPECT_EQ(f.landX, -4.0f);
    EXPECT_EQ(f.boosted, 1);
}

TEST_F(LaunchTest, AHurtCompanionCannotBeLaunchedForSixTenthsOfASecond) {
    // Struck by an enemy just as the swing reaches its hitting frame.
    Press(2, VkC);
    Release(3, VkC);
    int hurtFrames = 0, launchedWhileHurt = 0, hurtEnd = -1;
    float invulnerableAtEnd = 0;
    bool struck = false;
    std::vector<int> blinks;   // after the hurt steps
    Run(330, [] {
        OnlyCompanionZero();
        HeroAt(100, 200);
        Hero.Facing = FacingRight;
        CompanionAt(0, 148, 248 + 36);
    }, [&](int frame) {
        Companion& c = Companions[0];
        if (!struck && Hero.Swinging && Hero.Step == 2) {
            struck = true;
            c.HurtFlag = 1;
            c.HurtStep = 0;
            c.HurtAngle = 0;
            c.InvulnerabilityTime = 4.0f;
            c.AnimationTimer = 0;
            return;
        }
        if (!struck) return;
        if (hurtEnd >= 0) blinks.push_back(c.Blink);
        if (c.HurtStep != CompanionUnhurt) {
            ++hurtFrames;
            if (CompanionState[0] == CompanionFlying) ++launchedWhileHurt;
            EXPECT_EQ(c.InvulnerabilityTime, 4.0f);
            EXPECT_EQ(c.Column, c.HurtStep + 6);
        } else if (hurtEnd < 0) {
            hurtEnd = frame;
            invulnerableAtEnd = c.InvulnerabilityTime;
        }
    });
    ASSERT_TRUE(struck);
    EXPECT_EQ(launchedWhileHurt, 0);
    // Two steps of 0.3 s from the frame after the blow; on the frame the second
    // passes it is whole again.
    EXPECT_EQ(hurtFrames, 2 * FramesToPass(0.3f) - 1);
    EXPECT_EQ(CompanionState[0], CompanionStandingBy) << "the swing ended while it was hurt";
    // Then the four seconds run down, from the frame after, the companion
    // blinking at trunc(time x 10) mod 2.
    EXPECT_EQ(invulnerableAtEnd, 4.0f);
    std::vector<int> want;
    float time = 4.0f;
    for (std::size_t f = 0; f < blinks.size(); ++f) {
        if (time > 0) time -= Step60;
        want.push_back(time > 0 ? static_cast<int>(time * 10) % 2 : 0);
    }
    EXPECT_EQ(blinks, want);
}

TEST_F(CompanionsTest, OnTheHerosDeathTheyStandScaredThenFleeAndAreGone) {
    Press(2, VkV);
    int deathFrame = 20;
    float startX[3] = {}, startY[3] = {};
    float lastX[3] = {}, lastY[3] = {};
    int goneFrame[3] = {-1, -1, -1};
    Run(300, [] {
        HeroAt(300, 200);
        CompanionAt(0, 348 + 72, 248);
        CompanionAt(1, 348 - 72, 248);
        CompanionAt(2, 348, 248 + 72);
    }, [&](int frame) {
        if (frame == deathFrame) {
            Hero.HitPoints = 0;
            return;
        }
        for (int i = 0; i < 3; ++i) {
            Companion& c = Companions[i];
            if (frame == deathFrame + 1) {
                startX[i] = c.X;
                startY[i] = c.Y;
            }
            if (frame <= deathFrame) continue;
            if (CompanionState[i] == CompanionAbsent) {
                if (goneFrame[i] < 0) goneFrame[i] = frame;
                continue;
            }
            if (c.PanicTime < 1) {
                EXPECT_EQ(c.X, startX[i]) << frame;
                EXPECT_EQ(c.Y, startY[i]) << frame;
                EXPECT_TRUE(c.Column == 9 || c.Column == 10) << c.Column;
            } else if (frame > deathFrame + 62) {
                EXPECT_NEAR(Distance(c.X - lastX[i], c.Y - lastY[i]), 400 * Step60, 0.01f) << frame;
                EXPECT_TRUE(c.Column == 11 || c.Column == 12) << c.Column;
            }
            lastX[i] = c.X;
            lastY[i] = c.Y;
        }
    });
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(goneFrame[i], deathFrame + 60) << i;
        // From the playfield to the band's edge is at most about 1000 px: 2.5 s.
        EXPECT_LT(goneFrame[i], deathFrame + 60 + 160) << i;
    }
}

TEST_F(CompanionsTest, ARoomChangeCarriesThePartyAndRegroupsItInFormation) {
    // Walking right out of room (0, 0) with the three following.
    Press(2, VkV);
    Press(30, VkRight);
    Release(60, VkRight);
    std::vector<int> seen[3];
    int allCarried = -1, scrollStart = -1, unlocked = -1;
    bool gluedDuringScroll = true;
    Run(260, [] {
        HeroAt(700, 200);
        CompanionAt(0, 748, 248 - 72);
        CompanionAt(1, 748 - 72, 248);
        CompanionAt(2, 748, 248 + 72);
    }, [&](int frame) {
        for (int i = 0; i < 3; ++i)
            if (seen[i].empty() || seen[i].back() != CompanionState[i]) seen[i].push_back(CompanionState[i]);
        bool carried = true;
        for (int i = 0; i < 3; ++i) carried = carried && CompanionState[i] == CompanionCarried;
        if (carried && allCarried < 0) allCarried = frame;
        if (scrollStart < 0 && CameraVelocity.x != 0) scrollStart = frame;
        if (scrollStart >= 0 && RoomTransition != TransitionNone) {
            for (int i = 0; i < 3; ++i)
                if (Companions[i].X != Hero.X + 24 || Companions[i].Y != Hero.Y + 24) gluedDuringScroll = false;
        }
        if (scrollStart >= 0 && unlocked < 0 && Hero.InputLock == 0) unlocked = frame;
    });
    ASSERT_GE(allCarried, 0);
    EXPECT_LE(allCarried, scrollStart);
    EXPECT_TRUE(gluedDuringScroll);
    ASSERT_GE(unlocked, 0);
    EXPECT_EQ(RoomX, 1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // ... 6 gathering, 7 carried, 8 regrouping, 2 standing by at the slot.
        ASSERT_GE(seen[i].size(), 4u);
        std::vector<int> tail(seen[i].end() - 4, seen[i].end());
        EXPECT_EQ(tail, (std::vector<int>{CompanionGathering, CompanionCarried, CompanionRegrouping,
                                          CompanionStandingBy}));
        EXPECT_NEAR(HeroDistance(i), 72, 2.5f);
    }
    // Going right, the highest companion goes above, the lowest below, the middle one ahead.
    EXPECT_EQ(Companions[0].Y + 28 < Hero.Y + 48, true);
    EXPECT_NEAR(Companions[2].Y + 28, Hero.Y + 48 + 72, 2.5f);
    EXPECT_NEAR(Companions[1].X + 28, Hero.X + 48 + 72, 2.5f);
}

}  // namespace
