// Room changes: the edge tests, the gathering, the scroll and the formation.
#include <gtest/gtest.h>
#include <cmath>
#include "game/brawler.h"
#include "game/companions.h"
#include "game/player.h"
#include "game/stage.h"
#include "game/world.h"
#include "game_runner.h"
#include "support/headless_fixture.h"

class WorldTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        MakeTempDir();
    }
    // Starts in `room`, puts the hero at (x, y) after the first frame and
    // reports the room and transition after the second.
    void StepFrom(int roomX, int roomY, float x, float y, int* outRoomX, int* outRoomY, int* transition) {
        StageFiles stage;
        stage.data[0] = roomX;
        stage.data[1] = roomY;
        stage.Write();
        RunGame(Frames(2, [&](int frame) {
            if (frame == 0) {
                Hero.X = x;
                Hero.Y = y;
            } else {
                *outRoomX = RoomX;
                *outRoomY = RoomY;
                *transition = RoomTransition;
            }
        }));
    }
};

TEST_F(WorldTest, EdgeTestsInTheirOrderAndNotAtTheWorldsEdge) {
    struct Case { int roomX, roomY; float x, y; int toX, toY, transition; };
    const Case cases[] = {
        {2, 1, 740, 100, 2, 1, TransitionNone},    // the world ends on the right
        {0, 1, 740, -40, 0, 0, TransitionUp},      // up before right
        {0, 0, 740, -40, 1, 0, TransitionRight},   // no room above: right
        {1, 1, -33, 541, 1, 2, TransitionDown},    // down before left
        {1, 1, -33, 100, 0, 1, TransitionLeft},
        {0, 0, -40, -40, 0, 0, TransitionNone},
        {1, 1, 736, 540, 1, 1, TransitionNone},    // on the edges themselves: nothing yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.roomX << "," << c.roomY << " at " << c.x << "," << c.y);
        int rx = -1, ry = -1, t = -1;
        StepFrom(c.roomX, c.roomY, c.x, c.y, &rx, &ry, &t);
        EXPECT_EQ(rx, c.toX);
        EXPECT_EQ(ry, c.toY);
        EXPECT_EQ(t, c.transition);
    }
}

TEST_F(WorldTest, WalkingRightGathersScrollsOneRoomAndPlacesItsEnemies) {
    StageFiles stage;
    stage.Spawn(96 + 40, 30) = 5;   // a brawler in room (1, 0)
    stage.Write();
    int changeFrame = -1, firstScroll = -1, lastScroll = -1, endFrame = -1;
    float endX = 0, endCameraX = 0, endCameraY = 0;
    bool brawlerBeforeEnd = false, brawlerAtEnd = false;
    RunGame(Frames(200, [&](int frame) {
        if (frame == 0) {
            Hero.X = 740;
            Hero.Y = 200;
            return;
        }
        if (changeFrame < 0 && RoomX == 1) changeFrame = frame;
        if (CameraVelocity.x != 0) {
            if (firstScroll < 0) firstScroll = frame;
            lastScroll = frame;
        }
        if (endFrame < 0 && RoomTransition != TransitionNone && Brawlers[0].State != EnemyInactive)
            brawlerBeforeEnd = true;
        if (endFrame < 0 && firstScroll >= 0 && RoomTransition == TransitionNone) {
            endFrame = frame;
            brawlerAtEnd = Brawlers[0].State != EnemyInactive;
            endX = Hero.X;
            endCameraX = Camera.x;
            endCameraY = Camera.y;
        }
    }));
    EXPECT_EQ(changeFrame, 1);
    ASSERT_GT(firstScroll, 1);   // the companions gather first
    int scrollFrames = endFrame - firstScroll + 1;
    EXPECT_TRUE(scrollFrames == 60 || scrollFrames == 61) << scrollFrames;
    EXPECT_EQ(lastScroll, endFrame - 1);
    EXPECT_EQ(endCameraX, 768.0f);
    EXPECT_EQ(endCameraY, 0.0f);
    // One frame's carry of the -740 px shift is about 12 px.
    EXPECT_NEAR(endX, 0.0f, 12.5f);
    EXPECT_EQ(Hero.InputLock, 0);
    EXPECT_FALSE(brawlerBeforeEnd);   // the new room's enemies appear when the scroll ends
    EXPECT_TRUE(brawlerAtEnd);
}

// Each direction carries the hero to 32 px inside the edge it entered by
// (36 px below the top going down) and leaves the camera on the new room.
TEST_F(WorldTest, EachDirectionEndsOnTheNewRoomWithTheHeroInsideItsEntryEdge) {
    struct Case { int roomX, roomY; float x, y; int toX, toY; bool horizontal; float end; };
    const Case cases[] = {
        {0, 1, 300, -40, 0, 0, false, 508},   // upward
        {0, 0, 300, 541, 0, 1, false, 0},     // downward
        {1, 0, -33, 200, 0, 0, true, 704},    // to the left
        {0, 0, 737, 200, 1, 0, true, 0},      // to the right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.roomX << "," << c.roomY << " at " << c.x << "," << c.y);
        StageFiles stage;
        stage.data[0] = c.roomX;
        stage.data[1] = c.roomY;
        stage.Write();
        bool ended = false, started = false;
        float end = 0, otherAxis = 0;
        Vec2 camera{};
        RunGame(Frames(300, [&](int frame) {
            if (frame == 0) {
                Hero.X = c.x;
                Hero.Y = c.y;
                return;
            }
            if (RoomTransition != TransitionNone) started = true;
            if (started && !ended && RoomTransition == TransitionNone) {
                ended = true;
                end = c.horizontal ? Hero.X : Hero.Y;
                otherAxis = c.horizontal ? Hero.Y : Hero.X;
                camera = Camera;
            }
        }));
        ASSERT_TRUE(ended);
        EXPECT_EQ(RoomX, c.toX);
        EXPECT_EQ(RoomY, c.toY);
        EXPECT_EQ(camera.x, 768.0f * c.toX);
        EXPECT_EQ(camera.y, 576.0f * c.toY);
        // On the mark, or one frame's carry past it when the scroll takes 61 frames.
        float start = c.horizontal ? c.x : c.y;
        float past = (c.end - start) / 60;
        EXPECT_TRUE(std::fabs(end - c.end) < 0.05f || std::fabs(end - (c.end + past)) < 0.05f) << end;
        EXPECT_EQ(otherAxis, c.horizontal ? c.y : c.x);
    }
}

TEST_F(WorldTest, FormationSlotsAcrossTheDirectionOfTravel) {
    struct Case { int direction; float a0, a1, a2; int s0, s1, s2; };
    const Case cases[] = {
        {TransitionUp, 100, 300, 200, 3, 1, 0},
        {TransitionUp, 100, 200, 300, 3, 0, 1},
        {TransitionDown, 100, 200, 300, 3, 2, 1},
        {TransitionRight, 100, 200, 300, 0, 1, 2},
        {TransitionLeft, 300, 200, 100, 2, 3, 0},
        {TransitionUp, 50, 50, 50, 1, 0, 0},   // ties: the lowest number is largest and smallest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        bool vertical = c.direction == TransitionUp || c.direction == TransitionDown;
        float across[3] = {c.a0, c.a1, c.a2};
        for (int i = 0; i < 3; ++i) {
            Companions[i].X = vertical ? across[i] : 0;
            Companions[i].Y = vertical ? 0 : across[i];
        }
        AssignFormation(c.direction);
        EXPECT_EQ(FormationSlot[0], c.s0);
        EXPECT_EQ(FormationSlot[1], c.s1);
        EXPECT_EQ(FormationSlot[2], c.s2);
    }
}

// Gather steps are a fixed share of the starting gap; from far away they are
// longer than the 8 px the arrival test allows, and must still arrive.
TEST_F(WorldTest, FarCompanionsStillGatherAndTheScrollRuns) {
    StageFiles stage;
    stage.Write();
    int endFrame = -1;
    RunGame(Frames(400, [&](int frame) {
        if (frame == 0) {
            Hero.X = 740;
            Hero.Y = 250;
            // 800 px away: each step covers about 27 px of the gap.
            for (int i = 0; i < CompanionCount; ++i) {
                Companions[i].X = -40.0f;
                Companions[i].Y = 288.0f;
            }
        }
        if (endFrame < 0 && frame > 1 && RoomTransition == TransitionNone) endFrame = frame;
    }));
    EXPECT_GT(endFrame, 0) << "the party never finished the room change";
    EXPECT_EQ(RoomX, 1);
}
