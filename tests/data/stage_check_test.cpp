// The stage rules the generator checks, on small fixtures.
#include <gtest/gtest.h>
#include "stage/stage_check.h"

using namespace stage;

namespace {

// An open world walled only at its outer edge: the party in room (0, 0),
// enemies growing from one per room next to it to three in the far rooms,
// the dragon in room (2, 2).
Stage OpenWorld() {
    Stage s;
    s.data = {0, 0, 2, 2};
    for (int c = 0; c < Columns; ++c) s.Attribute(c, 0) = s.Attribute(c, Rows - 1) = BlockWall;
    for (int r = 0; r < Rows; ++r) s.Attribute(0, r) = s.Attribute(Columns - 1, r) = BlockWall;
    s.Spawn(48, 36) = SpawnHero;
    s.Spawn(40, 30) = SpawnCompanion0;
    s.Spawn(56, 30) = SpawnCompanion0 + 1;
    s.Spawn(48, 46) = SpawnCompanion0 + 2;
    auto put = [&s](int i, int j, int count, int code) {
        for (int k = 0; k < count; ++k) s.Spawn(i * RoomColumns + 20 + 12 * k, j * RoomRows + 30) = code;
    };
    put(1, 0, 1, SpawnBrawler), put(0, 1, 1, SpawnArcher);
    put(2, 0, 2, SpawnProwler), put(1, 1, 2, SpawnSentry), put(0, 2, 2, SpawnBrawler);
    put(2, 1, 3, SpawnArcher), put(1, 2, 3, SpawnProwler);
    return s;
}

// A wall along the edge between room columns 0 and 1, two cells on each side,
// with an opening of the given rows.
void WallBetweenColumns01(Stage& s, int openFrom, int openRows) {
    for (int r = 0; r < Rows; ++r)
        for (int c = RoomColumns - 2; c < RoomColumns + 2; ++c)
            if (r < openFrom || r >= openFrom + openRows) s.Attribute(c, r) = BlockWall;
}

bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
    for (const std::string& p : problems)
        if (p.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(StageCheck, AcceptsTheOpenWorld) {
    std::vector<std::string> p = CheckStage(OpenWorld());
    EXPECT_TRUE(p.empty()) << p.front();
}

TEST(StageCheck, FindsAnOpenWorldEdge) {
    Stage s = OpenWorld();
    s.Attribute(Columns - 1, 100) = Open;
    EXPECT_TRUE(Mentions(CheckWorldEdge(s), "cell (287, 100)"));
}

// The foot box spans 49 pixels across and 25 down: a passage needs seven
// cells of width going down, four of height going sideways.
TEST(StageCheck, ReachesRoomsOnlyThroughOpeningsTheFootBoxFits) {
    auto sideways = [](int openRows) {
        Stage s = OpenWorld();
        WallBetweenColumns01(s, 30, openRows);
        return CheckReach(s);
    };
    std::vector<std::string> closed = sideways(0);
    EXPECT_EQ(closed.size(), 6u);
    EXPECT_TRUE(Mentions(closed, "room (1, 0) cannot be reached"));
    EXPECT_EQ(sideways(3).size(), 6u);
    EXPECT_TRUE(sideways(4).empty());

    auto down = [](int openColumns) {
        Stage s = OpenWorld();
        for (int c = 0; c < Columns; ++c)
            for (int r = RoomRows - 2; r < RoomRows + 2; ++r)
                if (c < 40 || c >= 40 + openColumns) s.Attribute(c, r) = BlockWall;
        return CheckReach(s);
    };
    EXPECT_EQ(down(0).size(), 6u);
    EXPECT_TRUE(Mentions(down(6), "room (0, 1) cannot be reached"));
    EXPECT_TRUE(down(7).empty());
}

// Crossing an edge carries the hero 32 px into the new room: a wall just
// inside the opening is a landing on blocked ground.
TEST(StageCheck, FindsABlockedLanding) {
    Stage s = OpenWorld();
    // Cell 5 of room (1, 0) lies beyond the box's reach while crossing, under it on landing.
    for (int r = 0; r < Rows; ++r) s.Attribute(RoomColumns + 5, r) = BlockWall;
    std::vector<std::string> p = CheckReach(s);
    EXPECT_TRUE(Mentions(p, "leaving room (0, 0) right lands on blocked ground"));
    EXPECT_TRUE(Mentions(p, "room (1, 0) cannot be reached"));
}

TEST(StageCheck, ChecksTheStarts) {
    Stage s = OpenWorld();
    EXPECT_TRUE(CheckStarts(s).empty());
    Stage away = s;
    away.Spawn(40, 30) = SpawnNone;
    away.Spawn(140, 30) = SpawnCompanion0;
    EXPECT_TRUE(Mentions(CheckStarts(away), "companion 0 starts outside the start room"));
    Stage missing = s;
    missing.Spawn(48, 46) = SpawnNone;
    EXPECT_TRUE(Mentions(CheckStarts(missing), "start code 4 found 0 times"));
    Stage twice = s;
    twice.Spawn(60, 50) = SpawnHero;
    EXPECT_TRUE(Mentions(CheckStarts(twice), "start code 1 found 2 times"));
    Stage blocked = s;
    blocked.Attribute(50, 40) = BlockTree;  // the bottom side of the hero's foot box
    EXPECT_TRUE(Mentions(CheckStarts(blocked), "hero starts on blocked ground"));
}

TEST(StageCheck, ChecksTheEnemies) {
    Stage s = OpenWorld();
    EXPECT_TRUE(CheckEnemies(s).empty());
    Stage noSentry = s;
    for (auto& v : noSentry.spawns)
        if (v == SpawnSentry) v = SpawnBrawler;
    EXPECT_TRUE(Mentions(CheckEnemies(noSentry), "no sentry"));
    Stage inStart = s;
    inStart.Spawn(20, 60) = SpawnBrawler;
    EXPECT_TRUE(Mentions(CheckEnemies(inStart), "enemy in the start or boss room"));
    Stage inBoss = s;
    inBoss.Spawn(2 * RoomColumns + 40, 2 * RoomRows + 40) = SpawnArcher;
    EXPECT_TRUE(Mentions(CheckEnemies(inBoss), "enemy in the start or boss room"));
    Stage flat = s;
    flat.Spawn(RoomColumns + 60, 50) = SpawnBrawler;  // room (1, 0) now as full as the next ring
    flat.Spawn(60, RoomRows + 50) = SpawnBrawler;
    EXPECT_TRUE(Mentions(CheckEnemies(flat), "do not grow"));
    Stage walled = s;
    walled.Attribute(RoomColumns + 20, 34) = BlockRock;
    EXPECT_TRUE(Mentions(CheckEnemies(walled), "enemy on blocked ground"));
}

TEST(StageCheck, ChecksStageDataAndTheBossRoom) {
    Stage s = OpenWorld();
    Stage differ = s;
    differ.data[3] = 1;
    EXPECT_TRUE(Mentions(CheckStageData(differ), "third and fourth values"));
    Stage offDiagonal = s;
    offDiagonal.data[2] = offDiagonal.data[3] = 3;
    EXPECT_TRUE(Mentions(CheckStageData(offDiagonal), "boss room value"));
    Stage same = s;
    same.data[2] = same.data[3] = 0;
    EXPECT_TRUE(Mentions(CheckStageData(same), "boss room is the start room"));
    Stage pillar = s;
    pillar.Attribute(2 * RoomColumns + 50, 2 * RoomRows + 10) = BlockWall;
    EXPECT_TRUE(Mentions(CheckBossRoom(pillar), "boss room blocked"));
}
