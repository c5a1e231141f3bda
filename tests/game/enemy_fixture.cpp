// The enemy tests' fixture: a stage and pictures of known colours.
#include "enemy_fixture.h"
#include <cstdlib>
#include <string>
#include "draw/display.h"
#include "game/items.h"
#include "platform/display.h"
#include "platform/headless/headless.h"
#include "support/back_buffer.h"
#include "support/bmp_file.h"
#include "system/random.h"

namespace {

// A picture of cells in one colour; its top-left pixel black, so that it is
// keyed the same whether it is keyed on black or on its own corner.
void WritePicture(const std::string& dir, const char* name, int width, int height, std::uint32_t colour) {
    ASSERT_TRUE(WriteBmp24(dir + "/BMP/" + name, width, height,
                           [colour](int x, int y) { return x == 0 && y == 0 ? 0u : colour; }));
}

}  // namespace

void EnemyTest::SetUp() {
    HeadlessTest::SetUp();
    std::string dir = MakeTempDir();
    std::string program = dir + "/rapitum";
    for (char& c : program)
        if (c == '/') c = '\\';
    plat::headless::SetModuleFileName(program.c_str());
    WritePicture(dir, "boss01/dragon_fireball.BMP", 56, 56, FireballColour);
    WritePicture(dir, "item.bmp", 96, 48, ItemColour);
    WritePicture(dir, "g_a1.bmp", 48, 32, BlowColour);
    WritePicture(dir, "g_a2.bmp", 32, 48, BlowColour);
    WritePicture(dir, "Ya.bmp", 48, 12, ArrowColour);
    WritePicture(dir, "atya.bmp", 5 * 48, 5 * 48, ArcherColour);
    WritePicture(dir, "tate1.bmp", 2 * 48, 5 * 48, SentryColour);
    WritePicture(dir, "enemy00_00.bmp", 7 * 48, 5 * 48, BrawlerColour);
    WritePicture(dir, "enemy00_01.bmp", 7 * 48, 5 * 48, ProwlerColour);
    StartIn(0, 0);
}

void EnemyTest::StartIn(int roomX, int roomY) {
    stage = StageFiles();
    stage.data[0] = roomX;
    stage.data[1] = roomY;
    // PlayerStart puts the hero 24 px up and left of its cell.
    stage.Spawn(StageColumn(roomX, 224), StageRow(roomY, 224)) = 1;
}

bool EnemyTest::Shows(int x, int y) { return BackBufferValue(x, y) != 0; }

void EnemyTest::ExpectDyingBlinks(const std::function<void()>& kill, const std::function<int()>& state, int x,
                                  int y) {
    stage.Write();
    // A seed whose first draw picks row 0 of the drop table: the end leaves an item.
    unsigned dropSeed = 1;
    for (;; ++dropSeed) {
        elSystem::Srand(dropSeed);
        if (elSystem::Rand() % 10 == 0) break;
    }
    float dyingTime = 0;
    int shownFrames = 0, hiddenFrames = 0, endFrame = -1;
    RunGame(GameRun{140, 1, {}, [&](int frame) {
        if (frame == 0) {
            kill();
            return;
        }
        if (endFrame >= 0) return;
        dyingTime += 0.016666668f;
        if (dyingTime > 2.0f) {
            endFrame = frame;
            EXPECT_EQ(state(), 0);
            // The item lies at the enemy's stage position (the camera is at 0, 0).
            EXPECT_EQ(Items[0].Active, 1);
            EXPECT_EQ(Items[0].Kind, 0);
            EXPECT_EQ(static_cast<int>(Items[0].X) + 20, x);
            EXPECT_EQ(static_cast<int>(Items[0].Y) + 20, y);
            return;
        }
        if (dyingTime + 0.016666668f > 2.0f) elSystem::Srand(dropSeed);
        bool expected = dyingTime < 0.5f || (dyingTime > 1.0f && dyingTime < 1.5f);
        EXPECT_EQ(Shows(x, y), expected) << "at " << dyingTime << " s";
        EXPECT_EQ(state(), 99) << "at " << dyingTime << " s";
        (expected ? shownFrames : hiddenFrames) += 1;
    }});
    EXPECT_EQ(endFrame, 121);
    EXPECT_GT(shownFrames, 55);
    EXPECT_GT(hiddenFrames, 55);
}
