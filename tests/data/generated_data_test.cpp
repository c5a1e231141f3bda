// The generated pictures and stage, read from the build folder where the game
// finds them.
#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include "art/bmp.h"
#include "art/picture_check.h"
#include "art/tiles.h"
#include "stage/stage_check.h"
#include "stage/stage_files.h"

namespace {

// The folder is fixed when the test is built, so the working directory does not matter if the path
// is absolute.
const std::string DataDir = RAPITUM_DATA_DIR;

std::string Lower(std::string s) {
    // Taking unsigned char matters: std::tolower is undefined for negative values, which plain
    // char can give for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

// An unreadable picture ends the test, but broken rules are added up, so one run lists every
// problem in the pictures it reads.
TEST(GeneratedPictures, EveryPictureOnDiskKeepsItsSizeAndKeyRules) {
    for (const PictureSpec& picture : Pictures()) {
        Image img;
        std::string error;
        ASSERT_TRUE(ReadBmp(DataDir + "/" + picture.path, img, error)) << error;
        for (const std::string& p : CheckPicture(picture, img)) ADD_FAILURE() << p;
    }
}

// The game names the folder "BMP" and "bmp": the loader ignores case, so
// there must be just one way to read each name.
TEST(GeneratedPictures, NoTwoNamesDifferOnlyInCase) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DataDir + "/BMP")) {
        if (!entry.is_directory()) continue;
        std::map<std::string, std::string> seen;
        for (const auto& child : std::filesystem::directory_iterator(entry.path())) {
            std::string name = child.path().filename().string();
            // emplace keeps the first entry on a clash: "A.bmp" and "a.bmp" share a key, so the
            // second is not fresh and the message can show both spellings.
            auto [it, fresh] = seen.emplace(Lower(name), name);
            EXPECT_TRUE(fresh) << it->second << " and " << name << " in " << entry.path();
        }
    }
    // Where the file system ignores case, both paths exist but are the same folder, which is fine;
    // two separate folders fail.
    EXPECT_FALSE(std::filesystem::exists(DataDir + "/bmp") && !std::filesystem::equivalent(DataDir + "/bmp", DataDir + "/BMP"));
}

TEST(GeneratedStage, IsPlayable) {
    Stage s;
    std::string error;
    ASSERT_TRUE(ReadStageFiles(DataDir, s, error)) << error;
    for (const std::string& p : CheckStage(s)) ADD_FAILURE() << p;
    EXPECT_EQ(s.data[2], s.data[3]);
}

TEST(GeneratedStage, DrawsOnlyTilesThePictureHolds) {
    Stage s;
    std::string error;
    ASSERT_TRUE(ReadStageFiles(DataDir, s, error)) << error;
    const PictureSpec* tiles = FindPicture("BMP/m_cp.bmp");
    ASSERT_NE(tiles, nullptr);
    // Counts whole tiles, columns times rows. A picture 4 tiles wide and 3 high would allow
    // indices 0 to 11.
    int count = tiles->width / tile::Size * (tiles->height / tile::Size);
    for (std::int32_t t : s.tiles) {
        ASSERT_GE(t, 0);
        ASSERT_LT(t, count);
    }
}
