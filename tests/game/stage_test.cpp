// The stage files, the room pictures, the camera and enemy placement.
#include <gtest/gtest.h>
#include <fstream>
#include <string>
#include "game/companions.h"
#include "game/player.h"
#include "game/stage.h"
#include "game_runner.h"
#include "support/headless_fixture.h"

class StageTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        MakeTempDir();
    }
};

TEST_F(StageTest, StageDataChoosesTheStartRoomAndCamera) {
    StageFiles stage;
    stage.data[0] = 1;
    stage.data[1] = 2;
    stage.Write();
    RunGame(GameRun{});
    EXPECT_EQ(RoomX, 1);
    EXPECT_EQ(RoomY, 2);
    EXPECT_EQ(Camera.x, 768.0f);
    EXPECT_EQ(Camera.y, 1152.0f);
    EXPECT_EQ(Hero.HitPoints, 18);
}

// A start room outside the stage would show nothing and lose the hero: the
// nearest room of the stage is taken, and the values stay as read.
TEST_F(StageTest, AStartRoomOutsideTheStageIsHeldToTheNearestRoom) {
    struct Case { std::int32_t column, row; int roomX, roomY; };
    for (const Case& c : {Case{7, -3, 2, 0}, Case{2000000000, 1, 2, 1}, Case{-2147483647 - 1, 2147483647, 0, 2}}) {
        SCOPED_TRACE(testing::Message() << c.column << " " << c.row);
        StageFiles stage;
        stage.data[0] = c.column;
        stage.data[1] = c.row;
        stage.Spawn(96 * c.roomX + 40, 72 * c.roomY + 30) = 1;
        stage.Write();
        RunGame(Frames(3));
        EXPECT_EQ(RoomX, c.roomX);
        EXPECT_EQ(RoomY, c.roomY);
        EXPECT_EQ(Camera.x, 768.0f * c.roomX);
        EXPECT_EQ(Camera.y, 576.0f * c.roomY);
        EXPECT_EQ(StageData[0], c.column);
        EXPECT_EQ(Hero.X, 8.0f * 40 - 24);
    }
}

// fscanf stops at the end or at anything that is not a number; the rest of
// the layer keeps the last value read. The file is read through a buffer of
// 8192 bytes: a number may straddle two fills.
TEST_F(StageTest, LayersEndAtTheLastValueRead) {
    struct Case { std::string text; std::int32_t first, second, rest; };
    const Case cases[] = {
        {"7\n\t 9  ", 7, 9, 9},
        {"3 4 x 5", 3, 4, 4},
        {"12abc", 12, 12, 12},
        {"", 0, 0, 0},
        {"-2 99999999999", -2, 2147483647, 2147483647},
        {std::string(8190, ' ') + "-123456 7", -123456, 7, 7},
        {std::string(8191, ' ') + "+5\n", 5, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - cases);
        { std::ofstream("map01_zk.txt") << c.text; }
        RunGame(GameRun{});
        EXPECT_EQ(AttributeLayer[0][0], c.first);
        EXPECT_EQ(AttributeLayer[0][1], c.second);
        EXPECT_EQ(AttributeLayer[215][287], c.rest);
    }
}

// Start codes act while the file is read, seen from the start room's camera;
// of two cells with one code the later in the file wins.
TEST_F(StageTest, StartCodesPlaceThePartyAndTheLastCellWins) {
    StageFiles stage;
    stage.data[0] = 1;
    stage.data[1] = 1;
    stage.Spawn(100, 80) = 1;
    stage.Spawn(140, 90) = 1;
    stage.Spawn(110, 100) = 3;
    stage.Spawn(10, 5) = 3;   // earlier in the file than the cell above
    stage.Write();
    RunGame(GameRun{});
    EXPECT_EQ(Hero.X, 8.0f * 140 - 24 - 768);
    EXPECT_EQ(Hero.Y, 8.0f * 90 - 24 - 576);
    EXPECT_EQ(Companions[1].X, 8.0f * 110 - 768);
    EXPECT_EQ(Companions[1].Y, 8.0f * 100 - 576);
    EXPECT_EQ(CompanionState[0], CompanionAbsent);
    EXPECT_EQ(SpawnLayer[80][100], 1);
}

TEST_F(StageTest, MissingSpawnFilePlacesNobody) {
    StageFiles stage;
    stage.writeSpawns = false;
    stage.Write();
    RunGame(Frames(3, [&](int) {
        for (int i = 0; i < CompanionCount; ++i) EXPECT_EQ(CompanionState[i], CompanionAbsent);
    }));
    for (auto& row : SpawnLayer)
        for (std::int32_t v : row) ASSERT_EQ(v, 0);
}

// A file saved with a UTF-8 byte-order mark loads whole; what is wrong with
// a file is said on standard error with its name, line and value, and the
// game goes on with what was read.
TEST_F(StageTest, ByteOrderMarksAreSkippedAndBadValuesNamed) {
    StageFiles stage;
    stage.Spawn(20, 10) = 1;
    stage.Spawn(21, 10) = 12;   // no such code
    stage.Write();
    std::string teki;
    {
        std::ifstream in("map01_teki.txt");
        teki.assign(std::istreambuf_iterator<char>(in), {});
    }
    { std::ofstream("map01_teki.txt") << "\xEF\xBB\xBF" << teki; }
    { std::ofstream("map01_zk.txt") << "\xEF\xBB\xBF" << "0 1\n2 x3 4\n"; }
    { std::ofstream("stagedata.txt") << "\xEF\xBB\xBF" << "1 7 0 0"; }
    std::remove("map01_data.txt");
    testing::internal::CaptureStderr();
    RunGame(GameRun{});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(SpawnLayer[10][20], 1);
    EXPECT_EQ(Hero.X, 8.0f * 20 - 24 - 768);
    EXPECT_EQ(StageData[1], 7);
    EXPECT_EQ(AttributeLayer[0][1], 1);
    EXPECT_EQ(AttributeLayer[215][287], 2);
    for (const char* line : {"map01_teki.txt: line 11: spawn code 12 is outside 0 to 8 (1 such values)",
                             "map01_zk.txt: line 2: \"x3\" is not a number",
                             "stagedata.txt: start room row 7 is outside the stage",
                             "map01_data.txt: cannot be opened"})
        EXPECT_NE(err.find(line), std::string::npos) << line << "\n" << err;
}

namespace {
struct Spawned { int code, slot; float x, y; };
std::vector<Spawned> g_spawned;
template <int Code>
void Record(int slot, float x, float y) { g_spawned.push_back({Code, slot, x, y}); }
}  // namespace

TEST_F(StageTest, EnemySlotsFollowReadingOrderPerRoomAndKind) {
    for (auto& row : SpawnLayer)
        for (auto& v : row) v = 0;
    EnemySpawnTable[0] = Record<5>;
    EnemySpawnTable[1] = Record<6>;
    EnemySpawnTable[2] = Record<7>;
    EnemySpawnTable[3] = Record<8>;
    // Room (1, 0): three code-5 cells, one code-6 cell between them.
    SpawnLayer[10][100] = 5;
    SpawnLayer[10][120] = 6;
    SpawnLayer[5][190] = 5;
    SpawnLayer[30][96] = 5;
    SpawnLayer[71][191] = 9;   // not a spawn code
    // Room (0, 1): one code-5 cell.
    SpawnLayer[80][3] = 5;
    g_spawned.clear();
    RoomX = 1;
    RoomY = 0;
    SpawnRoomEnemies();
    ASSERT_EQ(g_spawned.size(), 4u);
    EXPECT_EQ(g_spawned[0].slot, 0);
    EXPECT_EQ(g_spawned[0].x, 8.0f * 190);
    EXPECT_EQ(g_spawned[0].y, 8.0f * 5);
    EXPECT_EQ(g_spawned[1].slot, 1);
    EXPECT_EQ(g_spawned[1].x, 8.0f * 100);
    EXPECT_EQ(g_spawned[2].code, 6);
    EXPECT_EQ(g_spawned[2].slot, 0);
    EXPECT_EQ(g_spawned[3].slot, 2);
    EXPECT_EQ(g_spawned[3].y, 8.0f * 30);

    g_spawned.clear();
    RoomX = 0;
    RoomY = 1;
    SpawnRoomEnemies();
    ASSERT_EQ(g_spawned.size(), 1u);
    EXPECT_EQ(g_spawned[0].slot, 0);
    EXPECT_EQ(g_spawned[0].y, 8.0f * 80);
}

TEST_F(StageTest, AKindGetsAtMostAHundredSlotsPerRoom) {
    for (auto& row : SpawnLayer)
        for (auto& v : row) v = 0;
    for (int c = 0; c < 96; ++c) SpawnLayer[0][c] = SpawnLayer[1][c] = 7;   // 192 cells
    EnemySpawnTable[2] = Record<7>;
    g_spawned.clear();
    RoomX = RoomY = 0;
    SpawnRoomEnemies();
    ASSERT_EQ(g_spawned.size(), 100u);
    EXPECT_EQ(g_spawned.back().slot, 99);
}

TEST_F(StageTest, CellsOutsideTheStageBlock) {
    AttributeLayer[0][0] = 0;
    EXPECT_EQ(AttributeAt(0, 0), 0);
    EXPECT_NE(AttributeAt(-1, 0), 0);
    EXPECT_NE(AttributeAt(0, -1), 0);
    EXPECT_NE(AttributeAt(288, 5), 0);
    EXPECT_NE(AttributeAt(5, 216), 0);
}
