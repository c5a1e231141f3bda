// Folder searches by wildcard and file removal, by Windows-style names.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "platform/paths.h"
#include "support/headless_fixture.h"

namespace {

class FileSearchTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        dir_ = MakeTempDir();
        std::filesystem::create_directories(dir_ + "/Pics/a.bmp.d");
        for (const char* n : {"b.BMP", "A.bmp", "c.txt", "a.bmp.old", "Ab.Bmp", "x.bmp.bmp"}) std::ofstream(dir_ + "/Pics/" + n) << n;
        std::filesystem::create_directory(dir_ + "/Pics/dir.bmp");
    }
    std::vector<std::string> Found(const std::string& pattern, std::size_t size = 64) {
        std::vector<std::string> names;
        std::vector<char> name(size);
        plat::FileSearch* s = plat::FindFirstFile(pattern.c_str(), name.data(), name.size());
        if (!s) return names;
        do names.push_back(name.data());
        while (plat::FindNextFile(s, name.data(), name.size()));
        plat::FindClose(s);
        return names;
    }
    std::string dir_;
};

TEST_F(FileSearchTest, MatchesTheLastComponentWithoutRegardToCase) {
    using Names = std::vector<std::string>;
    // Upper-cased name order; folders are never found.
    EXPECT_EQ(Found(dir_ + "\\PICS\\*.BMP"), (Names{"A.bmp", "Ab.Bmp", "b.BMP", "x.bmp.bmp"}));
    EXPECT_EQ(Found("pics\\?.bmp"), (Names{"A.bmp", "b.BMP"}));   // relative to the current folder
    EXPECT_EQ(Found("pics/a*"), (Names{"A.bmp", "a.bmp.old", "Ab.Bmp"}));
    EXPECT_EQ(Found("Pics\\*.wav"), Names{});
    EXPECT_EQ(Found("nowhere\\*.bmp"), Names{});
    EXPECT_EQ(Found("Pics\\*.bmp", 6), (Names{"A.bmp", "b.BMP"}));   // names that do not fit are passed over
}

TEST_F(FileSearchTest, DeleteRemovesOnlyFiles) {
    EXPECT_TRUE(plat::DeleteFile("PICS\\C.TXT"));
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/Pics/c.txt"));
    EXPECT_FALSE(plat::DeleteFile("Pics\\c.txt"));
}

}  // namespace

// Names resolve without regard to case, the exact spelling first; the last
// folded answer is reused, and must give way when the folder is renamed.
TEST_F(FileSearchTest, NamesFollowAFolderRenamedToAnotherCase) {
    char path[256];
    ASSERT_TRUE(plat::ResolvePath("pics\\AB.bmp", path, sizeof path));
    EXPECT_STREQ(path, "Pics/Ab.Bmp");
    // Only the folder is folded from here on, so its answer is the one kept.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(plat::ResolvePath("pics\\Ab.Bmp", path, sizeof path));
        EXPECT_STREQ(path, "Pics/Ab.Bmp");
    }
    std::filesystem::rename(dir_ + "/Pics", dir_ + "/PICS");
    ASSERT_TRUE(plat::ResolvePath("pics\\Ab.Bmp", path, sizeof path));
    EXPECT_STREQ(path, "PICS/Ab.Bmp");
    std::filesystem::create_directory(dir_ + "/pics");
    ASSERT_TRUE(plat::ResolvePath("pics\\Ab.Bmp", path, sizeof path));
    EXPECT_STREQ(path, "pics/Ab.Bmp");   // the exact folder, which has no such file
}

// A name that is there as written and one that must be folded come out in
// the same form: one '/' between components, none at the end.
TEST_F(FileSearchTest, NamesComeOutInOneFormWhetherFoldedOrNot) {
    const struct {
        const char* name;
        const char* path;
    } cases[] = {
        {"Pics\\\\A.bmp", "Pics/A.bmp"},           {"PICS\\\\A.BMP", "Pics/A.bmp"},
        {"Pics\\a.bmp.d\\", "Pics/a.bmp.d"},       {"pics\\A.BMP.D\\\\", "Pics/a.bmp.d"},
        {"Pics/./A.bmp", "Pics/./A.bmp"},          {"pics/./a.BMP", "Pics/./A.bmp"},
        {"Pics\\a.bmp.d\\..\\A.bmp", "Pics/a.bmp.d/../A.bmp"},
        {"", "."},                                 {"\\\\", "/"},
    };
    for (const auto& c : cases) {
        char path[256];
        ASSERT_TRUE(plat::ResolvePath(c.name, path, sizeof path)) << c.name;
        EXPECT_STREQ(path, c.path) << c.name;
    }
    char path[512];
    ASSERT_TRUE(plat::ResolvePath((dir_ + "\\pics\\a.bmp").c_str(), path, sizeof path));
    EXPECT_EQ(std::string(path), dir_ + "/Pics/A.bmp");
}

// A file is read under its name as written or folded; one written under a
// folded name is the file already there, not a second one beside it.
TEST_F(FileSearchTest, FilesOpenUnderWrittenAndFoldedNames) {
    auto read = [](const char* name) {
        std::FILE* f = plat::OpenFile(name, "rt");
        if (!f) return std::string("(none)");
        char text[32] = {};
        const std::size_t n = std::fread(text, 1, sizeof text - 1, f);
        std::fclose(f);
        return std::string(text, n);
    };
    EXPECT_EQ(read("Pics\\Ab.Bmp"), "Ab.Bmp");
    EXPECT_EQ(read("PICS\\AB.BMP"), "Ab.Bmp");
    EXPECT_EQ(read("Pics\\none.bmp"), "(none)");
    std::FILE* f = plat::OpenFile("pics\\AB.BMP", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("new", f);
    std::fclose(f);
    EXPECT_EQ(read("Pics\\Ab.Bmp"), "new");
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/pics"));
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/Pics/AB.BMP"));
}
