// Healing items and the shot pool: drops, pick-up, aiming, the flight band.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include "enemy_fixture.h"
#include "game/items.h"
#include "game/maths.h"
#include "game/player.h"
#include "game/shots.h"
#include "game/stage.h"
#include "system/random.h"

class ItemsShotsTest : public EnemyTest {};

// The kind a drop gives from its two draws, row first.
static int KindOf(int row, int column) {
    // Rows 3 to 9 give nothing, so of the 100 cells 15 give kind 0, 5 give kind 1 and 80 give
    // nothing. The table is not symmetric: draws 0 then 7 give kind 0, but 7 then 0 give nothing.
    if (row == 0) return 0;
    if (row == 1) return column < 5 ? 0 : -1;
    if (row == 2) return column < 5 ? 1 : -1;
    return -1;
}

TEST_F(ItemsShotsTest, DropsTakeTheRowFromTheFirstDrawAndFollowTheTable) {
    // Seeds whose two draws give a different kind when taken the other way round.
    int checked = 0;
    for (unsigned seed = 1; seed < 2000 && checked < 20; ++seed) {
        elSystem::Srand(seed);
        int first = elSystem::Rand() % 10, second = elSystem::Rand() % 10;
        // Draws that give the same kind both ways can't tell which one picks the row, so such
        // seeds are passed over and don't count toward the 20.
        if (KindOf(first, second) == KindOf(second, first)) continue;
        ++checked;
        ResetItems();
        // Seeding again hands ItemDrop the same two draws that were just read for the prediction.
        elSystem::Srand(seed);
        ItemDrop(10.5, 20.25);
        int expected = KindOf(first, second);
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        EXPECT_EQ(Items[0].Active, expected >= 0 ? 1 : 0);
        if (expected >= 0) {
            EXPECT_EQ(Items[0].Kind, expected);
            EXPECT_EQ(Items[0].X, 10.5);
            EXPECT_EQ(Items[0].Y, 20.25);
        }
    }
    // Fails if the seeds ran out early, which would leave the loop above proving little.
    EXPECT_EQ(checked, 20);

    // A long run gives each kind as often as the table says for its draws,
    // every one of the 100 cells among them.
    const int drops = 20000;
    int want[3] = {0, 0, 0}, counts[3] = {0, 0, 0};   // kind 0, kind 1, nothing
    bool cells[10][10] = {};
    elSystem::Srand(12345);
    for (int i = 0; i < drops; ++i) {
        int row = elSystem::Rand() % 10, column = elSystem::Rand() % 10, kind = KindOf(row, column);
        cells[row][column] = true;
        ++want[kind >= 0 ? kind : 2];
    }
    // The same seed replays the stream that the prediction read two draws at a time. A drop that
    // took more or fewer than two would fall out of step for all later ones.
    elSystem::Srand(12345);
    for (int i = 0; i < drops; ++i) {
        // An empty pool each time puts the drop in slot 0 and keeps 20000 drops from filling the
        // slots.
        ResetItems();
        ItemDrop(0, 0);
        ++counts[Items[0].Active ? Items[0].Kind : 2];
    }
    EXPECT_EQ(counts[0], want[0]);
    EXPECT_EQ(counts[1], want[1]);
    EXPECT_EQ(counts[2], want[2]);
    int seen = 0;
    for (const auto& row : cells)
        for (bool c : row) seen += c;
    EXPECT_EQ(seen, 100);
}

TEST_F(ItemsShotsTest, FullPoolsLoseNewItemsAndShotsSilently) {
    // Each item has its own X, so a drop that overwrote or moved one would show in the byte
    // comparison.
    for (int i = 0; i < ItemSlots; ++i) Items[i] = Item{1, double(i), 0, 1};
    Item before[ItemSlots];
    std::memcpy(before, Items, sizeof Items);
    // Most draws give nothing and would leave the pool alone anyway, so one seed would prove
    // little; 49 are tried.
    for (unsigned seed = 1; seed < 50; ++seed) {
        elSystem::Srand(seed);
        ItemDrop(999, 999);
    }
    EXPECT_EQ(std::memcmp(before, Items, sizeof Items), 0);

    ResetItems();
    // Slot 0 is taken beforehand, so the first drop that yields an item has to land in slot 1.
    Items[0].Active = 1;
    elSystem::Srand(1);
    for (int i = 0; i < 200; ++i) ItemDrop(i, i);   // only the free slots fill, in order
    int active = 0;
    for (const Item& item : Items) active += item.Active;
    EXPECT_GT(active, 1);
    EXPECT_EQ(Items[1].Active, 1);

    for (int i = 0; i < ShotSlots; ++i) Shots[i] = Shot{1, 7, 1, 2, 3, 4, ShotArrow, 12};
    static Shot shotsBefore[ShotSlots];
    std::memcpy(shotsBefore, Shots, sizeof Shots);
    ShotFire(100, 100, ShotFireball, 300, 300);
    ShotFire(100, 100, ShotArrow, 0, 0);
    EXPECT_EQ(std::memcmp(shotsBefore, Shots, sizeof Shots), 0);

    ResetShots();
    ShotFire(100, 100, 402, 300, 300);   // not a shot type
    EXPECT_EQ(Shots[0].Active, 0);
}

TEST_F(ItemsShotsTest, TwoItemsPickedUpInOneFrameBothHealWithoutLimit) {
    stage.Write();
    int hpAfterPickUp = -1, activeAfter = -1, activeFar = -1;
    // The hook runs after a frame, so what it places after frame 0 is first acted on in frame 1,
    // where the results are read.
    RunGame(GameRun{2, 1, {}, [&](int frame) {
        if (frame == 0) {
            // The hero's centre is at (248, 248); items within 72 px of it.
            Hero.HitPoints = 17;
            Items[0] = Item{1, 224, 224, 0};
            Items[5] = Item{1, 270, 240, 1};
            Items[7] = Item{1, 300, 300, 1};   // 76 px away: stays
            return;
        }
        hpAfterPickUp = Hero.HitPoints;
        activeAfter = Items[0].Active + Items[5].Active;
        activeFar = Items[7].Active;
    }});
    // Stopping after the first pick-up would leave 20 or 22 instead of 25.
    EXPECT_EQ(hpAfterPickUp, 17 + 3 + 5);
    EXPECT_EQ(activeAfter, 0);
    EXPECT_EQ(activeFar, 1);
}

TEST_F(ItemsShotsTest, ItemsStayAtTheirStagePositionAndShow) {
    StartIn(1, 0);
    stage.Write();
    bool shown = false, hiddenOutside = true;
    RunGame(GameRun{2, 1, {}, [&](int frame) {
        if (frame == 0) {
            Items[3] = Item{1, 768 + 500.7, 400.2, 0};   // drawn at window (500, 400)
            return;
        }
        // The 48 px picture covers columns 500 to 547 and rows 400 to 447. The fraction of 500.7
        // is cut off: rounded up to 501, the picture would reach column 548, which must stay
        // clear.
        shown = Shows(501, 401) && Shows(547, 447);
        hiddenOutside = !Shows(499, 420) && !Shows(548, 420);
    }});
    EXPECT_TRUE(shown);
    EXPECT_TRUE(hiddenOutside);
}

TEST_F(ItemsShotsTest, AnArrowStartsAtTheArchersCornerPlus24InEveryRoom) {
    Hero.X = 100;
    Hero.Y = 500;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE(testing::Message() << "room " << i << "," << j);
            Camera = Vec2{768.0f * i, 576.0f * j};
            ResetShots();
            float archerX = 768.0f * i + 300, archerY = 576.0f * j + 200;
            ShotFire(archerX + 24, archerY + 24, ShotArrow, 0, 0);
            ASSERT_EQ(Shots[0].Active, 1);
            // Shots are kept in window coordinates: in room 2,0 the arrow starts at stage x 1536 +
            // 300 + 24 = 1860, and taking off the camera's 1536 leaves 324.
            EXPECT_EQ(Shots[0].X, 324.0f);
            EXPECT_EQ(Shots[0].Y, 224.0f);
            EXPECT_EQ(Shots[0].Type, ShotArrow);
            EXPECT_EQ(Shots[0].Size, 12);
            // Aimed at (hero + 43): down and to the left.
            EXPECT_GT(Shots[0].Angle, 90);
            // From (324, 224) to (143, 543) is 181 left and 319 down, about 120 degrees with y
            // growing downward. Aiming at the (0, 0) passed in would point up and to the left
            // instead.
            EXPECT_LT(Shots[0].Angle, 180);
        }
    }
    Camera = Vec2{0, 0};
}

TEST_F(ItemsShotsTest, ShotsInLineVerticallyFlyStraightDownOrUp) {
    struct Case { int type; double sx, sy, tx, ty; float heroX, heroY; int angle; float vy; };
    // With no horizontal distance a slope dy / dx would divide by zero, and only the sign of dy
    // tells 90 from -90. A fireball aims at the target passed in, an arrow at the hero, so the
    // arrow rows leave tx and ty at 0.
    const Case cases[] = {
        {ShotFireball, 400, 300, 385, 500, 0, 0, 90, 300},    // tx + 43 == sx + 28
        {ShotFireball, 400, 300, 385, 100, 0, 0, -90, -300},
        {ShotArrow, 300, 100, 0, 0, 257, 400, 90, 100},       // hero x + 43 == sx
        {ShotArrow, 300, 500, 0, 0, 257, 100, -90, -100},
    };
    Camera = Vec2{0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " to " << c.ty);
        ResetShots();
        Hero.X = c.heroX;
        Hero.Y = c.heroY;
        ShotFire(c.sx, c.sy, c.type, c.tx, c.ty);
        ASSERT_EQ(Shots[0].Active, 1);
        EXPECT_EQ(Shots[0].Angle, c.angle);
        // The cosine of 90 degrees in float radians is not exactly zero, so a tiny sideways speed
        // may remain.
        EXPECT_NEAR(Shots[0].Vx, 0.0f, 0.001f);
        EXPECT_NEAR(Shots[0].Vy, c.vy, 0.001f);
    }
    // Whole degrees: a shot toward 45.9 degrees flies at 45.
    ResetShots();
    // The aim runs from (28, 28) to (1043, 1075.3), a slope of about 1.032. The angle is cut, not
    // rounded, which would give 46.
    ShotFire(0, 0, ShotFireball, 1000, 1000 * 1.0323);
    EXPECT_EQ(Shots[0].Angle, 45);
    EXPECT_FLOAT_EQ(Shots[0].Vx, Cos(45 * 3.141592f / 180) * 300);
}

TEST_F(ItemsShotsTest, AShotLeavingTheBandIsDrawnOnceMoreThenFreed) {
    stage.Write();
    int active[4] = {-1, -1, -1, -1};
    bool shown[4] = {};
    RunGame(GameRun{4, 1, {}, [&](int frame) {
        if (frame == 0) {
            // A fireball flying left: at -36 after one frame, past -40 after two.
            Shots[0] = Shot{1, 180, -300, 0, -31, 300, ShotFireball, 56};
            return;
        }
        active[frame] = Shots[0].Active;
        // Column 5 tells the cases apart: the 56 px picture spans -36 to 19 in frame 1 and -41 to
        // 14 in frame 2, at 300 / 60 = 5 px a frame.
        shown[frame] = Shows(5, 320);
    }});
    EXPECT_EQ(active[1], 1);
    EXPECT_TRUE(shown[1]);
    // The slot is already free after the frame that still draws the shot, so Active alone does not
    // tell whether it was on screen.
    EXPECT_EQ(active[2], 0);
    EXPECT_TRUE(shown[2]);    // drawn at x = -41, its right 15 columns on screen
    EXPECT_EQ(active[3], 0);
    EXPECT_FALSE(shown[3]);
}
