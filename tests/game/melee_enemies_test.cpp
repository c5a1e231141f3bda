// The Brawler and the Prowler: wandering, sight and chase, the blow, the
// landing hold, dying, and the companions' killing flight.
#include <gtest/gtest.h>
#include <cmath>
#include "enemy_fixture.h"
#include "game/brawler.h"
#include "game/companions.h"
#include "game/player.h"
#include "game/prowler.h"
#include "game/sentry.h"
#include "game/stage.h"

class MeleeEnemiesTest : public EnemyTest {
protected:
    // A walker of a kind placed at stage (x, y) in `state`, facing down, standing.
    static Brawler& Place(void (*spawn)(int, float, float), Brawler (&records)[EnemySlots], int slot, float x,
                          float y, int state) {
        spawn(slot, x, y);
        Brawler& e = records[slot];
        e.State = state;
        e.Direction = 0;
        return e;
    }
    // Stands through the current wander cycle with pattern p.
    static void Cycle(Brawler& e, int pattern) {
        e.CycleFlag = 1;
        e.CycleTime = 0;
        e.Pattern = pattern;
    }
    // Companion i flying in direction 0 (right) from window (x, y).
    static void Launch(int i, float x, float y) {
        Companion& c = Companions[i];
        c.X = x;
        c.Y = y;
        c.Boosted = 0;
        c.HurtStep = CompanionUnhurt;
        LaunchCompanion(i, FacingRight, 0);
    }
};

TEST_F(MeleeEnemiesTest, SpawnPlacesAnAppearingEnemyAndRefusesSlotsOutsideThePool) {
    Brawlers[3].HoldFlag = 1;
    Brawlers[3].HoldTime = 1.5f;
    Brawlers[3].Seen[2] = 1;
    BrawlerSpawn(3, 80, 96);
    EXPECT_EQ(Brawlers[3].State, EnemyAppearing);
    EXPECT_EQ(Brawlers[3].Direction, 4);
    EXPECT_EQ(Brawlers[3].X, 80.0f);
    EXPECT_EQ(Brawlers[3].Seen[2], 0);
    EXPECT_EQ(Brawlers[3].HoldFlag, 1);   // the hold runs on
    EXPECT_EQ(Brawlers[3].HoldTime, 1.5f);
    ResetBrawlers();
    ResetProwlers();
    for (int slot : {-1, 100, 1000}) {
        BrawlerSpawn(slot, 1, 1);
        ProwlerSpawn(slot, 1, 1);
    }
    for (int i = 0; i < EnemySlots; ++i) {
        EXPECT_EQ(Brawlers[i].State, EnemyInactive);
        EXPECT_EQ(Prowlers[i].State, EnemyInactive);
    }
}

TEST_F(MeleeEnemiesTest, AppearingShowsFrame0ThenFrames5To7ThenWanders) {
    stage.Write();
    std::vector<int> frames;
    int stateAt = -1;
    RunGame(GameRun{125, 1, {}, [&](int frame) {
        if (frame == 0) {
            BrawlerSpawn(0, 500, 400);
            return;
        }
        if (Brawlers[0].State == EnemyAppearing && (frames.empty() || frames.back() != Brawlers[0].Frame))
            frames.push_back(Brawlers[0].Frame);
        if (frame == 124) stateAt = Brawlers[0].State;
    }});
    EXPECT_EQ(frames, (std::vector<int>{0, 5, 6, 7}));
    EXPECT_EQ(stateAt, EnemyWandering);
}

// After losing its target a Brawler drifts on its last chase velocity until a
// wall stops that axis; a Prowler goes back to wandering.
// A walker sees a target nearer than 150 px: the hero led away from a
// brawler a pixel a frame, through that distance.
TEST_F(MeleeEnemiesTest, AWalkerSeesTheHeroNearerThan150) {
    stage.Write();
    int wrong = 0, nearSeen = 0, farUnseen = 0;
    RunGame(GameRun{120, 1, {}, [&](int frame) {
        if (frame == 0) {
            Hero.Y = 200;
            Place(BrawlerSpawn, Brawlers, 0, 300, 200, EnemyWandering);
            Cycle(Brawlers[0], 0);
        }
        if (frame > 0) {
            const Brawler& e = Brawlers[0];
            const float d = std::sqrt(e.Dx[0] * e.Dx[0] + e.Dy[0] * e.Dy[0]);
            if (e.Seen[0] != (d < 150.0f ? 1 : 0) && wrong++ < 5) ADD_FAILURE() << "frame " << frame << ": " << d;
            nearSeen += d >= 140.0f && d < 150.0f && e.Seen[0] == 1;
            farUnseen += d >= 150.0f && d < 160.0f && e.Seen[0] == 0;
        }
        Hero.X = Brawlers[0].X + 60.0f + static_cast<float>(frame);
    }});
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(nearSeen, 0);
    EXPECT_GT(farUnseen, 0);
}

TEST_F(MeleeEnemiesTest, LosingSightBrawlerDriftsProwlerWanders) {
    for (int r = 0; r < 72; ++r) stage.Attribute(25, r) = 1;   // a wall at stage x 200..207
    stage.Write();
    Vec2 velocity{0, 0};
    float xAtWall = 0, yAtWall = 0, yLater = 0;
    int stateAfter = -1, prowlerState = -1;
    RunGame(GameRun{260, 1, {}, [&](int frame) {
        if (frame == 0) {
            Hero.Y = 260;
            Place(BrawlerSpawn, Brawlers, 0, 300, 200, EnemyWandering);
            Place(ProwlerSpawn, Prowlers, 0, 300, 400, EnemyWandering);
            Cycle(Brawlers[0], 0);
            Cycle(Prowlers[0], 0);
            return;
        }
        if (frame == 10) {
            EXPECT_EQ(Brawlers[0].State, EnemyChasing);
            EXPECT_EQ(Prowlers[0].State, EnemyChasing);
            Hero.X = 0;   // out of everyone's sight, down and to the left
            Hero.Y = 500;
        }
        if (frame == 11) {
            // The chase runs before sight: this frame still aims at the hero's new place.
            stateAfter = Brawlers[0].State;
            prowlerState = Prowlers[0].State;
            velocity = Vec2{Brawlers[0].Vx, Brawlers[0].Vy};
            EXPECT_LT(velocity.x, -30.0f);
            EXPECT_GT(velocity.y, 30.0f);
        }
        if (frame > 11 && frame < 200) {
            EXPECT_EQ(Brawlers[0].State, EnemyChasing);
            EXPECT_EQ(Brawlers[0].Vx, velocity.x);
            EXPECT_EQ(Brawlers[0].Vy, velocity.y);
        }
        if (frame == 200) {
            xAtWall = Brawlers[0].X;
            yAtWall = Brawlers[0].Y;
        }
        if (frame == 230) {
            EXPECT_EQ(Brawlers[0].X, xAtWall);
            yLater = Brawlers[0].Y;
        }
    }});
    EXPECT_EQ(stateAfter, EnemyChasing);
    EXPECT_EQ(prowlerState, EnemyWandering);
    // Stopped by the wall's left probe (column 25 at x - 16 < 208), still sliding down.
    EXPECT_GE(xAtWall, 216.0f);
    EXPECT_LT(xAtWall, 224.0f);
    EXPECT_NEAR(yLater - yAtWall, 30 * 0.016666668f * velocity.y, 0.01f);
}

TEST_F(MeleeEnemiesTest, AWanderPatternTowardABlockedSideStandsStill) {
    // Brawler at stage (400, 300): right probes at column 54, top probes on row 39.
    struct Case { int pattern; bool rightWall, topWall; float dx, dy; };
    const float step = 50 * 0.016666668f * 60;   // one second of walking
    const Case cases[] = {
        {1, true, false, 0, 0},             // right, blocked
        {1, false, false, step, 0},         // right, free
        {5, false, true, 0, 0},             // up-right needs both sides
        {5, true, false, 0, 0},
        {5, false, false, step * 0.7071f, -step * 0.7071f},
        {2, true, false, -step, 0},         // left, the right wall does not matter
        {8, true, true, -step * 0.7071f, step * 0.7071f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " right " << c.rightWall << " top " << c.topWall);
        StartIn(0, 0);
        if (c.rightWall) stage.Attribute(54, 40) = 1;
        if (c.topWall) stage.Attribute(50, 39) = 1;
        stage.Write();
        int code = -1, mode = -1;
        Vec2 end{0, 0};
        RunGame(GameRun{61, 1, {}, [&](int frame) {
            if (frame == 0) {
                Cycle(Place(BrawlerSpawn, Brawlers, 0, 400, 300, EnemyWandering), c.pattern);
                return;
            }
            if (frame == 30) {
                code = Brawlers[0].DirectionCode;
                mode = Brawlers[0].Mode;
            }
            end = Vec2{Brawlers[0].X, Brawlers[0].Y};
        }});
        bool stands = c.dx == 0 && c.dy == 0;
        EXPECT_EQ(code == 0, stands);
        EXPECT_EQ(mode, stands ? 0 : 1);
        EXPECT_NEAR(end.x - 400, c.dx, 0.05f);
        EXPECT_NEAR(end.y - 300, c.dy, 0.05f);
    }
}

// A Brawler facing down strikes at (x - 24, y) of its window position, 48 px each way.
TEST_F(MeleeEnemiesTest, TheBlowHitsTheHeroAndEveryCompanionInRangeInOneFrame) {
    struct Case { const char* what; bool companion1Flies; int hitPoints, state; };
    const Case cases[] = {
        {"all four in range", false, 18 - 4, EnemyChasing},
        // Companion 1 flies into the brawler during its blow frame: the brawler
        // still strikes (a flying companion is spared) and then dies.
        {"struck during its blow", true, 18 - 3, EnemyDying},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartIn(0, 0);
        stage.Write();
        int hp = -1, state = -1, hurt[3] = {-1, -1, -1};
        bool blowShown = false;
        RunGame(GameRun{2, 1, {}, [&](int frame) {
            if (frame == 0) {
                Brawler& e = Place(BrawlerSpawn, Brawlers, 0, 400, 300, EnemyChasing);
                e.Mode = 2;
                e.Frame = 5;
                e.AnimationTimer = 0.49f;   // frame 6 comes in the next update
                Hero.X = 380;
                Hero.Y = 330;
                const float at[3][2] = {{340, 300}, {390, 290}, {410, 260}};
                for (int i = 0; i < 3; ++i) {
                    CompanionState[i] = CompanionStandingBy;
                    Companions[i].X = at[i][0];
                    Companions[i].Y = at[i][1];
                    Companions[i].HurtStep = CompanionUnhurt;
                }
                if (c.companion1Flies) Launch(1, 390, 290);
                return;
            }
            hp = Hero.HitPoints;
            state = Brawlers[0].State;
            for (int i = 0; i < 3; ++i) hurt[i] = Companions[i].HurtFlag;
            blowShown = Shows(410, 352);   // the downward blow picture at (400, 324), below the brawler
        }});
        EXPECT_EQ(hp, c.hitPoints);
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(hurt[0], 1);
        EXPECT_EQ(hurt[1], c.companion1Flies ? 0 : 1);
        EXPECT_EQ(hurt[2], 1);
        EXPECT_EQ(Hero.HitFlag, 1);
        // A second for the hero, four seconds for each struck companion, from the blow on.
        EXPECT_EQ(Hero.InvulnerabilityTime, 1.0f);
        EXPECT_EQ(Companions[0].InvulnerabilityTime, 4.0f);
        EXPECT_EQ(Companions[2].InvulnerabilityTime, 4.0f);
        EXPECT_EQ(Hero.Control, 0);
        EXPECT_FLOAT_EQ(Hero.KnockBackAngle, 4.712388f);
        EXPECT_FLOAT_EQ(Companions[0].HurtAngle, 4.712388f);
        EXPECT_TRUE(blowShown);
    }
}

TEST_F(MeleeEnemiesTest, ADyingBrawlerIsHiddenFromHalfToOneAndFromOneAndAHalfToTwoSeconds) {
    ExpectDyingBlinks(
        [] {
            Brawler& e = Place(BrawlerSpawn, Brawlers, 0, 500, 400, EnemyDying);
            e.Direction = 2;
        },
        [] { return Brawlers[0].State; }, 520, 420);
    EXPECT_EQ(Brawlers[0].Direction, 0);
}

// Companion 0 flies through a row of enemies and kills them all; companions 1
// and 2 stop at the first.
TEST_F(MeleeEnemiesTest, Companion0KillsARowCompanions1And2StopAtTheFirst) {
    for (int i = 0; i < CompanionCount; ++i) {
        for (bool sentries : {false, true}) {
            SCOPED_TRACE(testing::Message() << "companion " << i << (sentries ? " sentries" : " brawlers"));
            StartIn(0, 0);
            stage.Write();
            int states[3] = {-1, -1, -1};
            int companionState = -1;
            RunGame(GameRun{60, 1, {}, [&](int frame) {
                if (frame == 0) {
                    Hero.X = 600;   // out of the brawlers' sight
                    Hero.Y = 480;
                    for (int k = 0; k < 3; ++k) {
                        if (sentries) SentrySpawn(k, 300.0f + 60 * k, 300);
                        else Place(BrawlerSpawn, Brawlers, k, 300.0f + 60 * k, 300, EnemyHeld);
                    }
                    Launch(i, 200, 296);
                    return;
                }
                if (frame < 59) return;
                for (int k = 0; k < 3; ++k) states[k] = sentries ? Sentries[k].State : Brawlers[k].State;
                companionState = CompanionState[i];
            }});
            if (i == 0) {
                for (int k = 0; k < 3; ++k) EXPECT_EQ(states[k], EnemyDying) << k;
            } else {
                EXPECT_EQ(states[0], EnemyDying);
                EXPECT_NE(states[1], EnemyDying);
                EXPECT_NE(states[2], EnemyDying);
                EXPECT_EQ(companionState, CompanionLanded);
            }
        }
    }
}

// Companion 2's landing holds the enemies within half the range of its
// position; when the hold ends every record that took the hold flag wanders
// again, held or not, unless it is dying.
TEST_F(MeleeEnemiesTest, TheLandingHoldsNearbyEnemiesAndItsEndReleasesEveryFlaggedOne) {
    struct Case { int boosted; float nearDistance; bool nearHeld; int endFrame; };
    const Case cases[] = {
        {0, 100, true, 241},
        {0, 150, false, 241},
        {1, 150, true, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "boosted " << c.boosted << " at " << c.nearDistance);
        StartIn(0, 0);
        stage.Write();
        int heldFrames = 0, releasedAt = -1, chaserDuringHold = -1, nearMode = -1;
        RunGame(GameRun{c.endFrame + 3, 1, {}, [&](int frame) {
            if (frame == 0) {
                Hero.X = 650;   // far from all of them
                Hero.Y = 480;
                CompanionState[2] = CompanionLanded;
                Companions[2].X = 300;
                Companions[2].Y = 250;
                Companions[2].Boosted = c.boosted;
                Companions[2].HurtStep = CompanionUnhurt;
                // Measured between (x + 24) of both: near one straight to the right.
                Cycle(Place(BrawlerSpawn, Brawlers, 0, 300 + c.nearDistance, 250, EnemyWandering), 0);
                Place(BrawlerSpawn, Brawlers, 1, 700, 60, EnemyChasing);   // outside, chasing nothing
                Place(BrawlerSpawn, Brawlers, 2, 320, 260, EnemyDying);
                Place(ProwlerSpawn, Prowlers, 0, 310, 240, EnemyWandering);
                Cycle(Prowlers[0], 0);
                Prowlers[0].Direction = 3;
                return;
            }
            if (frame == 1) nearMode = Brawlers[0].Mode;
            // Until its wander cycle ends at 3 s and it may walk into the radius.
            if (frame < 170 && Brawlers[0].State == EnemyHeld) ++heldFrames;
            if (frame == 100) {
                chaserDuringHold = Brawlers[1].State;
                EXPECT_EQ(Prowlers[0].State, EnemyHeld);
                EXPECT_EQ(Prowlers[0].Mode, 4);   // held facing up
                EXPECT_EQ(Brawlers[0].HoldFlag, 1);
                EXPECT_EQ(Brawlers[1].HoldFlag, 1);
            }
            if (releasedAt < 0 && Brawlers[1].State == EnemyWandering) releasedAt = frame;
        }});
        EXPECT_EQ(chaserDuringHold, EnemyChasing);
        EXPECT_EQ(releasedAt, c.endFrame);
        EXPECT_EQ(heldFrames, c.nearHeld ? 169 : 0);
        if (c.nearHeld) {
            EXPECT_EQ(nearMode, 3);
        }
        for (const Brawler* e : {&Brawlers[0], &Brawlers[1], &Prowlers[0]}) {
            EXPECT_EQ(e->HoldFlag, 0);
            EXPECT_EQ(e->HoldTime, 0.0f);
            EXPECT_NE(e->State, EnemyHeld);
        }
        EXPECT_EQ(Brawlers[2].State, EnemyInactive);   // died meanwhile, never held
    }
}
