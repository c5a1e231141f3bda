// Value files in the program folder, and what bad ones read as.
#include <gtest/gtest.h>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "draw/display.h"
#include "platform/headless/headless.h"
#include "support/headless_fixture.h"
#include "system/program_path.h"
#include "system/shell.h"
#include "system/value_files.h"

namespace hl = plat::headless;
using namespace elSystem;

namespace {

// Checks that integers saved as decimal text in the program folder load back unchanged, and that
// damaged, missing or blocked files give a defined number. SetUp points the module name into a
// fresh temporary folder, so the plain file names used by the tests resolve there. Write and
// Contents reach the same files without the code under test, which lets a test plant bad bytes or
// see exactly what was saved. Later tests move the target folder, and check a setting saved by the
// display code.
class ValueFilesTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        dir_ = MakeTempDir();
        hl::SetModuleFileName((dir_ + "/prog").c_str());
    }
    // Binary mode keeps every byte as stored. A file that cannot be opened gives an empty string,
    // just as an empty file does, so only a match with non-empty text proves that the file exists.
    std::string Contents(const std::string& name) {
        std::ifstream in(dir_ + "/" + name, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // The temporary stream closes at the end of the statement, so the bytes are on hand for the
    // next load. Opening it truncates an older file, so no case sees the one before.
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
    }
    std::string dir_;
};

TEST_F(ValueFilesTest, SavedValueIsItsDigitsAloneAndLoadsBack) {
    EXPECT_EQ(SaveValue("score.dat", -12), 0);
    EXPECT_EQ(Contents("score.dat"), "-12");
    EXPECT_EQ(LoadValue("score.dat"), -12);
    // The second pair reads and writes the same files.
    EXPECT_EQ(SaveInt("score.dat", INT_MAX), 0);
    EXPECT_EQ(LoadValue("score.dat"), INT_MAX);
    SaveValue("SCORE.DAT", INT_MIN);   // names match without regard to case
    EXPECT_EQ(LoadInt("score.dat"), INT_MIN);
    // Contents opens the lower-case name exactly, so this shows that saving as SCORE.DAT replaced
    // the existing file and did not make a second one.
    EXPECT_EQ(Contents("score.dat"), "-2147483648");
}

TEST_F(ValueFilesTest, BadFilesReadAsDocumented) {
    struct Case { const char* name; std::string bytes; int value; };
    // The byte-order mark and the "9" are separate literals because a hex escape would take in the
    // digit after it. The NUL case gives its length of 2, since a string built from the pointer
    // alone would stop at the NUL and repeat the empty case.
    const Case cases[] = {
        {"empty", "", 0},
        {"text", "abc", 0},
        {"a sign alone", "-", 0},
        {"white space and a line end", " \t\r\n42\r\n", 42},
        {"trailing text", "17 apples", 17},
        {"a plus sign", "+5", 5},
        {"byte-order mark", "\xEF\xBB\xBF" "9", 9},
        {"half a byte-order mark", "\xEF\xBB" "9", 0},
        {"too large", "99999999999999999999999", INT_MAX},
        {"one past the top", "2147483648", INT_MAX},
        {"too small", "-2147483649", INT_MIN},
        {"the bottom", "-2147483648", INT_MIN},
        {"a NUL first", std::string("\0" "5", 2), 0},
    };
    for (const Case& c : cases) {
        Write("bad.dat", c.bytes);
        EXPECT_EQ(LoadValue("bad.dat"), c.value) << c.name;
    }
    EXPECT_EQ(LoadValue("missing.dat"), 0);
    std::filesystem::create_directory(dir_ + "/folder.dat");
    EXPECT_EQ(LoadValue("folder.dat"), 0);
    // A folder in the way, or a name that cannot fit the path, writes nothing.
    EXPECT_EQ(SaveValue("folder.dat", 5), 0);
    // SaveValue returned 0 here as it does after a successful save, so its result cannot reveal a
    // failure. The folder still standing is the evidence.
    EXPECT_TRUE(std::filesystem::is_directory(dir_ + "/folder.dat"));
    EXPECT_EQ(SaveValue(std::string(300, 'a').c_str(), 5), 0);
    EXPECT_EQ(LoadValue(std::string(300, 'a').c_str()), 0);
}

TEST_F(ValueFilesTest, AlternateRootAndClosedProgramFolder) {
    // Redirected: the folder's own name under the alternate root.
    std::filesystem::create_directories(dir_ + "/saves/app");
    std::filesystem::create_directories(dir_ + "/app");
    hl::SetModuleFileName((dir_ + "/app/prog").c_str());
    std::snprintf(AltRoot, sizeof AltRoot, "%s/saves", dir_.c_str());
    SaveValue("hi.dat", 3);
    EXPECT_EQ(Contents("saves/app/hi.dat"), "3");
    EXPECT_EQ(LoadValue("hi.dat"), 3);
    AltRoot[0] = 0;
    // With the redirection cleared, the lookup goes back to the app folder. Reading 0 there shows
    // that the earlier save went to the alternate root alone.
    EXPECT_EQ(LoadValue("hi.dat"), 0);

    // A program folder nobody may write: the user's data folder holds the file.
    ::setenv("XDG_DATA_HOME", (dir_ + "/data").c_str(), 1);
    // /proc takes no new files even from root, so this case holds whichever user runs the tests.
    hl::SetModuleFileName("/proc/rapitum");
    SaveValue("hi.dat", 8);
    EXPECT_EQ(Contents("data/rapitum/hi.dat"), "8");
    EXPECT_EQ(LoadValue("hi.dat"), 8);
    ::unsetenv("XDG_DATA_HOME");
}

TEST_F(ValueFilesTest, ColourDepthCheckSavesTheAnswerUnderItsSettingName) {
    elDraw::ColorDepth = 32;
    elSystem::FullScreen = 0;
    // Both answers must be waiting before the call: OK for the first box, then Yes for the second,
    // which turns full screen on.
    hl::QueueBoxAnswer(plat::IDOK);
    hl::QueueBoxAnswer(plat::IDYES);
    // The headless display runs at 16 bits, below the 32 asked for.
    ASSERT_EQ(elDraw::CheckColorDepth("fullscreen.dat"), 1);
    EXPECT_EQ(elSystem::FullScreen, 1);
    EXPECT_EQ(Contents("fullscreen.dat"), "1");

    elSystem::FullScreen = 0;
    hl::QueueBoxAnswer(plat::IDOK);
    hl::QueueBoxAnswer(plat::IDYES);
    // The name "*" asks the same two questions and returns the same result, but leaves no file
    // behind.
    ASSERT_EQ(elDraw::CheckColorDepth("*"), 1);
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/*"));
    // These are globals that outlive the test, so they are set back for whatever runs next.
    elDraw::ColorDepth = 16;
    elSystem::FullScreen = 0;
}

}  // namespace
