// The Archer and the Sentry: the shot cycle, the held jitter, enemy contact
// and dying.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "enemy_fixture.h"
#include "game/archer.h"
#include "game/companions.h"
#include "game/enemy_touch.h"
#include "game/player.h"
#include "game/sentry.h"
#include "game/shots.h"
#include "game/stage.h"

class RangedEnemiesTest : public EnemyTest {
protected:
    static void LandCompanion2(float x, float y, int boosted) {
        CompanionState[2] = CompanionLanded;
        Companions[2].X = x;
        Companions[2].Y = y;
        Companions[2].Boosted = boosted;
        Companions[2].HurtStep = CompanionUnhurt;
    }
};

// With the hero in range the archer turns to it and runs frames 1 to 4 at
// 0.5 s each, loosing an arrow on frame 4: one every 2.5 s. It never walks.
TEST_F(RangedEnemiesTest, AnArcherFacingTheHeroShowsFrames1To4AndShootsOnFrame4) {
    StartIn(1, 1);
    stage.Write();
    const float ax = 768 + 400, ay = 576 + 200;
    std::vector<int> shotFrames, frameSequence;
    std::vector<bool> wasActive(ShotSlots, false);
    bool firstArrowChecked = false;
    RunGame(GameRun{700, 1, {}, [&](int frame) {
        if (frame == 0) {
            ArcherSpawn(0, ax, ay);
            return;
        }
        const Archer& a = Archers[0];
        EXPECT_EQ(a.X, ax);
        EXPECT_EQ(a.Y, ay);
        if (frameSequence.empty() || frameSequence.back() != a.Frame) frameSequence.push_back(a.Frame);
        for (int i = 0; i < ShotSlots; ++i) {
            if (Shots[i].Active && !wasActive[i]) {
                shotFrames.push_back(frame);
                EXPECT_EQ(a.Frame, 4);
                EXPECT_EQ(a.Direction, 1);   // the hero is to its left
                if (!firstArrowChecked) {
                    firstArrowChecked = true;
                    // Fired at (archer + 24) on screen, then moved once in the same frame.
                    EXPECT_NEAR(Shots[i].X - Shots[i].Vx * 0.016666668f, 424.0f, 0.001f);
                    EXPECT_NEAR(Shots[i].Y - Shots[i].Vy * 0.016666668f, 224.0f, 0.001f);
                    EXPECT_EQ(Shots[i].Type, ShotArrow);
                }
            }
            wasActive[i] = Shots[i].Active != 0;
        }
    }});
    ASSERT_GE(shotFrames.size(), 4u);
    for (std::size_t i = 1; i < shotFrames.size(); ++i) EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], 150);
    // The frames after the first cycle: 0, 1, 2, 3, 4 over and over.
    auto from = std::find(frameSequence.begin() + 1, frameSequence.end(), 0);
    ASSERT_NE(from, frameSequence.end());
    for (std::size_t k = 0; from + k != frameSequence.end(); ++k) EXPECT_EQ(from[k], static_cast<int>(k % 5));
}

TEST_F(RangedEnemiesTest, AnArcherLooksOnlyAsFarAs273Px) {
    // The hero's centre is at (248, 248); the archer's centre straight to its right.
    struct Case { float distance; bool alert; };
    for (const Case& c : {Case{275, false}, Case{272, true}}) {
        SCOPED_TRACE(c.distance);
        StartIn(0, 0);
        stage.Write();
        int shots = 0;
        bool alerted = false;
        RunGame(GameRun{200, 1, {}, [&](int frame) {
            if (frame == 0) ArcherSpawn(0, 248 + c.distance - 24, 224);
            alerted = alerted || Archers[0].Alert;
            shots = 0;
            for (const Shot& s : Shots) shots += s.Active;
        }});
        EXPECT_EQ(alerted, c.alert);
        EXPECT_EQ(shots, c.alert ? 1 : 0);
    }
}

// Held records shake 2 px left and back every 0.5 s. A 4 s hold shakes eight
// times and ends where it began; the boosted 6 s hold shakes eleven times at
// the game's step and ends 2 px to the left. A held record struck meanwhile
// dies and stays dead.
TEST_F(RangedEnemiesTest, HeldArchersAndSentriesJitterAndStandAgainAtTheEnd) {
    struct Case { int boosted; int releaseFrame; int shakes; float endOffset; };
    const Case cases[] = {{0, 241, 8, 0}, {1, 360, 11, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "boosted " << c.boosted);
        StartIn(0, 0);
        stage.Write();
        float archerMin = 1e9, archerMax = -1e9, sentryMin = 1e9, sentryMax = -1e9;
        int archerMoves = 0, releasedAt = -1, revived = 0;
        float lastArcherX = 400;
        RunGame(GameRun{c.releaseFrame + 2, 1, {}, [&](int frame) {
            if (frame == 0) {
                ArcherSpawn(0, 400, 300);
                SentrySpawn(0, 460, 300);
                SentrySpawn(1, 380, 340);
                LandCompanion2(420, 300, c.boosted);
                return;
            }
            if (frame == 60) {
                EXPECT_EQ(Sentries[1].State, EnemyHeld);
                Sentries[1].State = EnemyDying;   // struck by a flying companion
                Sentries[1].IdleTimer = 0;
            }
            if (frame > 60 && Sentries[1].State == EnemyStanding) ++revived;
            if (releasedAt < 0 && Archers[0].State == EnemyStanding) releasedAt = frame;
            if (releasedAt >= 0) return;
            EXPECT_EQ(Archers[0].State, EnemyHeld);
            EXPECT_EQ(Sentries[0].State, EnemyHeld);
            EXPECT_EQ(Archers[0].Direction, 4);
            if (Archers[0].X != lastArcherX) ++archerMoves;
            lastArcherX = Archers[0].X;
            archerMin = std::min(archerMin, Archers[0].X);
            archerMax = std::max(archerMax, Archers[0].X);
            sentryMin = std::min(sentryMin, Sentries[0].X);
            sentryMax = std::max(sentryMax, Sentries[0].X);
        }});
        EXPECT_EQ(releasedAt, c.releaseFrame);
        EXPECT_EQ(archerMoves, c.shakes);
        EXPECT_EQ(archerMin, 398.0f);
        EXPECT_EQ(archerMax, 400.0f);
        EXPECT_EQ(sentryMin, 458.0f);
        EXPECT_EQ(sentryMax, 460.0f);
        EXPECT_EQ(Archers[0].X, 400 + c.endOffset);
        EXPECT_EQ(Sentries[0].X, 460 + c.endOffset);
        EXPECT_EQ(Sentries[0].State, EnemyStanding);
        EXPECT_EQ(Sentries[0].Direction, 0);
        EXPECT_EQ(Archers[0].HoldFlag, 0);
        EXPECT_EQ(revived, 0);
        EXPECT_EQ(Sentries[1].State, EnemyInactive);
    }
}

// A companion's predicted centre within 39 px of an active enemy's centre is
// in contact; the camera turns the enemies' stage positions into window ones.
TEST_F(RangedEnemiesTest, EnemyContactWithinThirtyNinePixels) {
    struct Case { const char* what; float nx, ny; int enemyState, companionState; bool touch; };
    const Case cases[] = {
        {"centres 38 px apart", 400 + 24 - 28 - 38, 300 + 24 - 28, EnemyStanding, CompanionFollowing, true},
        {"centres 39 px apart", 400 + 24 - 28 - 39, 300 + 24 - 28, EnemyStanding, CompanionFollowing, false},
        {"dying enemies still block", 400 - 4, 300 - 4, EnemyDying, CompanionRegrouping, true},
        {"inactive enemies do not", 400 - 4, 300 - 4, EnemyInactive, CompanionFollowing, false},
        {"absent companions touch nothing", 400 - 4, 300 - 4, EnemyStanding, CompanionAbsent, false},
    };
    Camera = Vec2{768, 576};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetArchers();
        ResetSentries();
        Archers[7].State = c.enemyState;
        Archers[7].X = 768 + 400;
        Archers[7].Y = 576 + 300;
        Sentries[99] = Sentry{};
        Sentries[99].State = c.enemyState;
        Sentries[99].X = 768 + 400;
        Sentries[99].Y = 576 + 300;
        CompanionState[1] = c.companionState;
        EXPECT_EQ(ArcherTouch(c.nx, c.ny, 1), c.touch);
        EXPECT_EQ(SentryTouch(c.nx, c.ny, 1), c.touch);
    }
    Camera = Vec2{0, 0};
}

TEST_F(RangedEnemiesTest, DyingArchersAndSentriesBlinkAndMayLeaveAnItem) {
    {
        SCOPED_TRACE("archer");
        ExpectDyingBlinks(
            [] {
                ArcherSpawn(0, 500, 400);
                Archers[0].State = EnemyDying;
                Archers[0].Direction = 2;
            },
            [] { return Archers[0].State; }, 520, 420);
    }
    {
        SCOPED_TRACE("sentry");
        ExpectDyingBlinks(
            [] {
                SentrySpawn(3, 500, 400);
                Sentries[3].State = EnemyDying;
            },
            [] { return Sentries[3].State; }, 520, 420);
    }
}
