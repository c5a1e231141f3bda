// Error reports, the formatted boxes, the debug log and the program folder.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "platform/headless/headless.h"
#include "platform/key_codes.h"
#include "platform/paths.h"
#include "support/headless_fixture.h"
#include "support/test_game.h"
#include "system/errors.h"
#include "system/input.h"
#include "system/program_path.h"
#include "system/shell.h"
#include "system/value_files.h"

namespace hl = plat::headless;
using namespace elSystem;

class ReportsTest : public HeadlessTest {};

TEST_F(ReportsTest, ErrorBoxNamesTheOperationBeepsAndRaisesTheFlag) {
    EXPECT_EQ(HasError(), 0);
    EXPECT_EQ(ShowError("elDraw::LoadObject", "BMPファイルを読み込めません"), 0);
    ASSERT_EQ(hl::Boxes().size(), 1u);
    const auto& box = hl::Boxes()[0];
    EXPECT_EQ(box.text, "elDraw::LoadObject : BMPファイルを読み込めません");
    EXPECT_EQ(box.caption, "エラー発生");
    EXPECT_EQ(box.flags, plat::MB_OK | plat::MB_ICONEXCLAMATION | plat::MB_SYSTEMMODAL);
    EXPECT_EQ(hl::Beeps(), 1);
    EXPECT_EQ(HasError(), 1);
    EXPECT_EQ(CursorShown, 1);
    EXPECT_EQ(MessageBoxOpen, 0);
}

TEST_F(ReportsTest, ComposedTextsStayInsideTheirBuffersAndWholeCharacters) {
    // 200 two-byte characters: far more than the buffer, cut between characters.
    std::string kana;
    for (int i = 0; i < 200; ++i) kana += "あ";
    ShowError("elSystem::Test", kana.c_str());
    const std::string& text = hl::Boxes().back().text;
    EXPECT_LE(text.size(), 259u);
    EXPECT_EQ((text.size() - std::string("elSystem::Test : ").size()) % 2, 0u);

    Message("%s", kana.c_str());
    const std::string& note = hl::Boxes().back().text;
    EXPECT_LE(note.size(), 259u);
    EXPECT_EQ(note.substr(note.size() - 2), "\r\n");
    EXPECT_EQ((note.size() - 2) % 2, 0u);
}

TEST_F(ReportsTest, AskAnswersYesAsOneAndNoAsZero) {
    hl::QueueBoxAnswer(plat::IDYES);
    hl::QueueBoxAnswer(plat::IDNO);
    EXPECT_EQ(Ask("続けますか %d", 1), 1);
    EXPECT_EQ(Ask("続けますか %d", 2), 0);
    ASSERT_EQ(hl::Boxes().size(), 2u);
    EXPECT_EQ(hl::Boxes()[1].text, "続けますか 2\r\n");
    EXPECT_EQ(hl::Boxes()[1].caption, "メッセージ");
    EXPECT_EQ(hl::Boxes()[1].flags, plat::MB_YESNO | plat::MB_ICONQUESTION);
}

TEST_F(ReportsTest, ShutdownOnErrorOnlyAfterAnError) {
    EXPECT_EQ(ShutdownOnError(), 0);
    EXPECT_EQ(ShutdownDone, 0);
    ShowError("x", "y");
    EXPECT_EQ(ShutdownOnError(), 1);
    EXPECT_EQ(ShutdownDone, 1);
}

TEST_F(ReportsTest, LogAppendsLinesEndedByCrLf) {
    MakeTempDir();
    { std::ofstream("DEBUG.TXT", std::ios::binary) << "old\r\n"; }
    EXPECT_EQ(Log("a=%d", 1), 0);
    EXPECT_EQ(Log("a=%d", 2), 0);
    std::ifstream in("DEBUG.TXT", std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_EQ(all.str(), "old\r\na=1\r\na=2\r\n");
}

TEST_F(ReportsTest, ProgramPathWithAndWithoutAlternateRoot) {
    struct Case { const char* module; const char* alt; const char* plain; const char* redirected; };
    const Case cases[] = {
        {"\\Games\\Act\\prog", "", "\\Games\\Act\\", "\\Games\\Act\\"},
        {"\\Games\\Act\\prog", "E:\\Saves", "\\Games\\Act\\", "E:\\Saves\\Act\\"},
        {"\\prog", "E:\\Saves", "\\", "E:\\Saves\\"},
        // "表" ends in the backslash byte: it is a name, not a separator.
        {"\\Games\\表\\prog", "E:\\Saves", "\\Games\\表\\", "E:\\Saves\\表\\"},
        {"\\Games\\Act\\表", "", "\\Games\\Act\\", "\\Games\\Act\\"},
    };
    for (const Case& c : cases) {
        hl::SetModuleFileName(c.module);
        std::snprintf(AltRoot, sizeof AltRoot, "%s", c.alt);
        EXPECT_STREQ(ProgramPath(0), c.plain) << c.module << " " << c.alt;
        EXPECT_STREQ(ProgramPath(1), c.redirected) << c.module << " " << c.alt;
    }
    // Installed in <prefix>/bin or <prefix>/games, the data lives in
    // <prefix>/share/rapitum or <prefix>/share/games/rapitum once it is there.
    struct Install { const char* folder; const char* data; const char* suffix; };
    const Install installs[] = {{"bin", "share/rapitum", "\\share\\rapitum\\"},
                                {"games", "share/games/rapitum", "\\share\\games\\rapitum\\"}};
    for (const Install& in : installs) {
        std::string prefix = MakeTempDir();
        std::filesystem::create_directories(prefix + "/" + in.folder);
        hl::SetModuleFileName((prefix + "/" + in.folder + "/rapitum").c_str());
        std::string alone = ProgramPath(0);
        EXPECT_EQ(alone.substr(alone.size() - std::strlen(in.folder) - 2), std::string("\\") + in.folder + "\\");
        std::filesystem::create_directories(prefix + "/" + in.data);
        std::string installed = ProgramPath(0);
        ASSERT_GT(installed.size(), std::strlen(in.suffix));
        EXPECT_EQ(installed.substr(installed.size() - std::strlen(in.suffix)), in.suffix) << installed;
    }
    // The real program file: its folder, ending with the separator.
    hl::SetModuleFileName("");
    std::string real = ProgramPath(0);
    ASSERT_FALSE(real.empty());
    EXPECT_EQ(real.back(), '\\');
}

TEST_F(ReportsTest, AlternateRootFromTheFirstLineOfItsFile) {
    std::string dir = MakeTempDir();
    ::setenv("RAPITUM_WINDIR", dir.c_str(), 1);
    struct Case { const char* content; const char* root; };
    const Case cases[] = {
        {"E:\\Saves\\\nsecond line\n", "E:\\Saves"},
        {"E:\\Saves\\\r\n", "E:\\Saves"},
        {"/srv/saves", "/srv/saves"},
        {"", ""},
    };
    for (const Case& c : cases) {
        { std::ofstream(dir + "/altroot.txt", std::ios::binary) << c.content; }
        LoadAltRoot("altroot.txt");
        EXPECT_STREQ(AltRoot, c.root) << c.content;
    }
    std::snprintf(AltRoot, sizeof AltRoot, "left over");
    LoadAltRoot("missing.txt");
    EXPECT_STREQ(AltRoot, "");
    ::unsetenv("RAPITUM_WINDIR");
}

// A program folder the user may not write (here /proc, which not even root
// can) sends value files and captures to the user's data folder; the current
// folder likewise sends the debug log to the state folder.
TEST_F(ReportsTest, WritesGoUnderTheUsersFoldersWhereTheProgramFolderIsClosed) {
    std::string dir = MakeTempDir();
    ::setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (dir + "/state").c_str(), 1);
    char path[260];

    hl::SetModuleFileName((dir + "/prog").c_str());
    ASSERT_TRUE(WritePath("score.dat", 0, path, sizeof path));
    EXPECT_EQ(std::string(path), ProgramPath(0) + std::string("score.dat"));

    hl::SetModuleFileName("/proc/rapitum");
    ASSERT_TRUE(WritePath("score.dat", 0, path, sizeof path));
    std::string user = path;
    EXPECT_NE(user.find("data\\rapitum\\score.dat"), std::string::npos) << user;
    // Nothing written yet: reads come from the program folder.
    ASSERT_TRUE(ReadPath("score.dat", 0, path, sizeof path));
    EXPECT_STREQ(path, "\\proc\\score.dat");
    { std::ofstream(dir + "/data/rapitum/score.dat") << -12; }
    ASSERT_TRUE(ReadPath("score.dat", 0, path, sizeof path));
    EXPECT_EQ(std::string(path), user);
    // A name in a folder of the program's gets that folder in the user's.
    ASSERT_TRUE(WritePath("demo\\converted.pak", 0, path, sizeof path));
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/data/rapitum/demo"));
    EXPECT_NE(std::string(path).find("data\\rapitum\\demo\\converted.pak"), std::string::npos) << path;
    // A path that cannot fit is refused whole, not cut.
    EXPECT_FALSE(WritePath(std::string(300, 'a').c_str(), 0, path, sizeof path));
    EXPECT_STREQ(path, "");

    ASSERT_EQ(::chdir("/proc"), 0);
    Log("from /proc");
    std::ifstream in(dir + "/state/rapitum/DEBUG.TXT", std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_EQ(all.str(), "from /proc\r\n");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_STATE_HOME");
}

// The user's folders are named after the program: the name it set, else its
// file's name, so two programs on the framework keep their files apart.
TEST_F(ReportsTest, TheUsersFoldersAreNamedAfterTheProgram) {
    std::string dir = MakeTempDir();
    ::setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
    struct Case {
        const char* module;
        const char* set;   // the name the program set, or null
        const char* folder;
    };
    const Case cases[] = {
        {"/proc/rapitum", nullptr, "rapitum"},
        {"/proc/eldemo", nullptr, "eldemo"},
        {"/proc/eldemo-1.0", "mygame", "mygame"},
        {"/proc/hello", "../up", "hello"},      // not one component: the file's name
        {"/proc/hello", "a/b", "hello"},
    };
    for (const Case& c : cases) {
        hl::SetModuleFileName(c.module);
        plat::SetProgramName(c.set);
        char path[260];
        ASSERT_TRUE(WritePath("score.dat", 0, path, sizeof path));
        const std::string expected = "\\data\\" + std::string(c.folder) + "\\score.dat";
        EXPECT_EQ(std::string(path).substr(std::strlen(path) - expected.size()), expected) << c.module;
        EXPECT_TRUE(std::filesystem::is_directory(dir + "/data/" + c.folder)) << c.module;
    }
    plat::SetProgramName(nullptr);
    ::unsetenv("XDG_DATA_HOME");
}

// An installed program's data folder is the system's: its writes go to the
// user's data folder even when it could write there (as root can).
TEST_F(ReportsTest, AnInstalledProgramNeverWritesBesideItself) {
    std::string dir = MakeTempDir();
    ::setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
    std::filesystem::create_directories(dir + "/usr/bin");
    std::filesystem::create_directories(dir + "/usr/share/rapitum");
    hl::SetModuleFileName((dir + "/usr/bin/eldemo").c_str());
    ASSERT_TRUE(plat::FolderWritable(ProgramPath(0)));
    char path[260];
    ASSERT_TRUE(WritePath("demo_starts.dat", 0, path, sizeof path));
    const std::string user = path;
    EXPECT_EQ(user.substr(user.size() - 28), "\\data\\eldemo\\demo_starts.dat") << user;
    SaveValue("demo_starts.dat", 3);
    EXPECT_FALSE(std::filesystem::exists(dir + "/usr/share/rapitum/demo_starts.dat"));
    EXPECT_EQ(LoadValue("demo_starts.dat"), 3);
    // The installed data are still read from the program's folder.
    { std::ofstream(dir + "/usr/share/rapitum/shipped.dat") << 5; }
    EXPECT_EQ(LoadValue("shipped.dat"), 5);
    ::unsetenv("XDG_DATA_HOME");
}

// While a box is open the window procedure gets the window's messages at
// their time, keys and clicks excepted, and no pass of the loop runs; a close
// request waits until the box is answered.
TEST_F(ReportsTest, WindowProcedureKeepsGettingMessagesWhileABoxIsOpen) {
    int activeAfter = -1, xAfter = -1, heldKeyAfter = -1, framesAfter = -1, shutdownAfter = -1;
    std::uint32_t boxOpened = 0;
    testgame::OnFrame = [&](int frame) {
        if (frame != 0) return;
        hl::SetBoxDuration(500);
        boxOpened = hl::Now();
        hl::Schedule(boxOpened + 100, plat::WM_ACTIVATEAPP, 0, 0);
        hl::Schedule(boxOpened + 200, plat::WM_MOVE, 0, 50 | (60 << 16));
        hl::KeyDown(plat::VK_ESCAPE);   // answering the box with Esc
        hl::ClickCloseButton();
        hl::Schedule(boxOpened + 900, plat::WM_MOVE, 0, 70 | (80 << 16));   // after it closed
        Message("見てください");
        activeAfter = ActiveApp;
        xAfter = WindowX;
        heldKeyAfter = HeldKey;
        framesAfter = testgame::Frames;
        shutdownAfter = ShutdownDone;
    };
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(activeAfter, 0);
    EXPECT_EQ(xAfter, 50);
    EXPECT_EQ(heldKeyAfter, 0);
    EXPECT_EQ(framesAfter, 1);     // still inside the first pass
    EXPECT_EQ(shutdownAfter, 0);   // neither Esc nor the close button ended the program meanwhile...
    EXPECT_EQ(testgame::Frames, 1);   // ...but the close request did right after
    EXPECT_EQ(ShutdownDone, 1);
    EXPECT_EQ(hl::Now() - boxOpened, 500u);
}
