// The stage files the generator writes, read back.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include "stage/stage_files.h"

namespace {

// Each test gets a folder of its own on disk: SetUp makes it, the writer and reader under test
// share it through Dir(), and TearDown removes it with whatever the test left there.
class StageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so two tests of this fixture do not meet in one
        // folder when they run at the same time.
        dir_ = std::filesystem::temp_directory_path() /
               ("rapitum_stage_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Dir() const { return dir_.string(); }
    // The stream is a temporary: it truncates the old file and closes at the end of the statement,
    // so the text is on disk before the next read.
    void Overwrite(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

    std::filesystem::path dir_;
};

Stage Sample() {
    Stage s;
    for (std::size_t i = 0; i < s.tiles.size(); ++i) {
        s.tiles[i] = static_cast<std::int32_t>(i % 160);
        s.attributes[i] = static_cast<std::int32_t>(i % 7 == 0);
    }
    // The last column of the last row, so the 8 must come out as the very last number of the spawn
    // file.
    s.Spawn(287, 215) = 8;
    s.data = {1, 2, 2, 2};
    return s;
}

}  // namespace

TEST_F(StageFiles, RoundTrip) {
    Stage in = Sample(), out;
    std::string error;
    ASSERT_TRUE(WriteStageFiles(Dir(), in, error)) << error;
    ASSERT_TRUE(ReadStageFiles(Dir(), out, error)) << error;
    EXPECT_EQ(out.tiles, in.tiles);
    EXPECT_EQ(out.attributes, in.attributes);
    EXPECT_EQ(out.spawns, in.spawns);
    EXPECT_EQ(out.data, in.data);
}

// The game reads whitespace-separated numbers: one line of 288 per row.
TEST_F(StageFiles, WritesOneRowALine) {
    std::string error;
    ASSERT_TRUE(WriteStageFiles(Dir(), Sample(), error)) << error;
    std::ifstream f(dir_ / "map01_teki.txt");
    std::string line;
    int lines = 0;
    std::string last;
    while (std::getline(f, line)) ++lines, last = line;
    EXPECT_EQ(lines, 216);
    // The leading space belongs to the check: a separator after the last number would make these
    // two characters "8 " instead.
    EXPECT_EQ(last.substr(last.size() - 2), " 8");
    std::ifstream d(dir_ / "stagedata.txt");
    std::getline(d, line);
    EXPECT_EQ(line, "1 2 2 2");
}

TEST_F(StageFiles, RejectsShortLongAndNonNumericFiles) {
    std::string error;
    Stage out;
    ASSERT_TRUE(WriteStageFiles(Dir(), Sample(), error)) << error;
    Overwrite("stagedata.txt", "1 2 2");
    EXPECT_FALSE(ReadStageFiles(Dir(), out, error));
    EXPECT_NE(error.find("3 numbers, wanted 4"), std::string::npos) << error;
    // One number too many is refused as well, although the first four are good.
    Overwrite("stagedata.txt", "1 2 2 2 5");
    EXPECT_FALSE(ReadStageFiles(Dir(), out, error));
    Overwrite("stagedata.txt", "1 2 x 2");
    EXPECT_FALSE(ReadStageFiles(Dir(), out, error));
    // 99999999999 is all digits but exceeds 2147483647, the largest 32-bit signed value.
    Overwrite("stagedata.txt", "1 2 99999999999 2");
    EXPECT_FALSE(ReadStageFiles(Dir(), out, error));
    // Puts the good data back, so that the missing map file is the one thing left to fail on.
    Overwrite("stagedata.txt", "1 2 2 2");
    std::filesystem::remove(dir_ / "map01_zk.txt");
    EXPECT_FALSE(ReadStageFiles(Dir(), out, error));
    EXPECT_NE(error.find("map01_zk.txt"), std::string::npos);
}
