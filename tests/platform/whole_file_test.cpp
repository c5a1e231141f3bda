// Files written whole: the old file stays until the new one is complete.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include "platform/whole_file.h"
#include "support/headless_fixture.h"

namespace {

// Binary mode gives the bytes as stored. A file that can't be opened reads as an empty string, so
// it shows up as a mismatch in the caller's comparison.
std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class WholeFileTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        dir_ = MakeTempDir();
        file_ = dir_ + "/value.txt";
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // a test opens the path.
        std::ofstream(file_) << "old";
    }
    // The folder holds only the file itself: no temporary one is left.
    void ExpectOnlyTheFile() {
        int entries = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) {
            ++entries;
            EXPECT_EQ(e.path().string(), file_);
        }
        // An empty folder passes the loop with nothing checked, so this count is what catches a
        // lost file.
        EXPECT_EQ(entries, 1);
    }
    std::string dir_, file_;
};

TEST_F(WholeFileTest, ReplacesTheOldFileOnlyWhenCommitted) {
    ::chmod(file_.c_str(), 0640);
    plat::WholeFile w;
    std::FILE* f = plat::BeginWholeFile(&w, file_.c_str());
    ASSERT_NE(f, nullptr);
    std::fputs("new", f);
    // Pushes "new" out of stdio's buffer. Without this the old text below could only mean that
    // nothing had been written yet.
    std::fflush(f);
    EXPECT_EQ(Read(file_), "old");
    ASSERT_TRUE(plat::CommitWholeFile(&w));
    EXPECT_EQ(Read(file_), "new");
    struct stat st;
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    // The mask drops the file type bits. The new file must carry the 0640 of the old one, not the
    // mode the umask would give.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ExpectOnlyTheFile();

    // The same WholeFile serves again after a commit, this time ending in a discard.
    ASSERT_NE(plat::BeginWholeFile(&w, file_.c_str()), nullptr);
    std::fputs("dropped", w.file);
    plat::DiscardWholeFile(&w);
    EXPECT_EQ(Read(file_), "new");
    ExpectOnlyTheFile();
}

TEST_F(WholeFileTest, KeptContentsAreAddedTo) {
    plat::WholeFile w;
    // With true the writer starts behind the old contents, so "+more" lands after "old" instead of
    // replacing it.
    ASSERT_NE(plat::BeginWholeFile(&w, file_.c_str(), true), nullptr);
    std::fputs("+more", w.file);
    ASSERT_TRUE(plat::CommitWholeFile(&w));
    EXPECT_EQ(Read(file_), "old+more");
    // A new file kept from nothing starts empty.
    const std::string fresh = dir_ + "/fresh.bin";
    ASSERT_NE(plat::BeginWholeFile(&w, fresh.c_str(), true), nullptr);
    std::fputs("x", w.file);
    ASSERT_TRUE(plat::CommitWholeFile(&w));
    EXPECT_EQ(Read(fresh), "x");
}

TEST_F(WholeFileTest, AFullDiskLeavesTheOldFile) {
    // A file size limit stands for the disk filling up under the write.
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going past the limit raises SIGXFSZ, which ends the process by default. Ignored, the write
    // fails with EFBIG instead.
    auto handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit drops. The hard one stays, so the process may raise it again afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    plat::WholeFile w;
    std::FILE* f = plat::BeginWholeFile(&w, file_.c_str());
    bool committed = true;
    if (f) {
        const std::string block(100000, 'x');
        std::fwrite(block.data(), 1, block.size(), f);
        committed = plat::CommitWholeFile(&w);
    }
    // errno is saved before the next calls can change it. The limit and handler go back before the
    // first check, because a failed ASSERT returns and would leave them to later tests.
    const int reason = errno;
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, handler);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(committed);
    EXPECT_EQ(reason, EFBIG);
    EXPECT_EQ(Read(file_), "old");
    ExpectOnlyTheFile();
}

TEST_F(WholeFileTest, PlacesThatTakeNoFile) {
    plat::WholeFile w;
    EXPECT_EQ(plat::BeginWholeFile(&w, dir_.c_str()), nullptr);
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(plat::BeginWholeFile(&w, (dir_ + "/no/such/file").c_str()), nullptr);
    EXPECT_EQ(errno, ENOENT);
    // A device is written in place; /dev/full refuses at the commit.
    ASSERT_NE(plat::BeginWholeFile(&w, "/dev/null"), nullptr);
    std::fputs("x", w.file);
    EXPECT_TRUE(plat::CommitWholeFile(&w));
    // /dev/full opens normally and fails on writing. The single byte waits in stdio's buffer, so
    // the error comes with the flush in the commit.
    ASSERT_NE(plat::BeginWholeFile(&w, "/dev/full"), nullptr);
    std::fputs("x", w.file);
    EXPECT_FALSE(plat::CommitWholeFile(&w));
    EXPECT_EQ(errno, ENOSPC);
}

TEST_F(WholeFileTest, ALinkKeepsPointingAtTheNewFile) {
    const std::string link = dir_ + "/link";
    // The target is relative, so it counts from the link's own folder, not from the working
    // directory.
    ASSERT_EQ(::symlink("value.txt", link.c_str()), 0);
    plat::WholeFile w;
    ASSERT_NE(plat::BeginWholeFile(&w, link.c_str()), nullptr);
    std::fputs("through", w.file);
    ASSERT_TRUE(plat::CommitWholeFile(&w));
    // A rename onto the link's path would replace the link itself and leave value.txt old; this
    // check and the next rule that out.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Read(file_), "through");
}

}  // namespace
