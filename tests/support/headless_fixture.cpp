// A fresh headless machine for every test.
#include "support/headless_fixture.h"
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/types.h"
#include "draw/display.h"
#include "draw/objects.h"
#include "draw/packs.h"
#include "draw/present.h"
#include "system/errors.h"
#include "system/program_path.h"
#include "system/shell.h"

namespace {
// Holds one function, so a later registration replaces an earlier one. The null is set before any
// static constructor runs and cannot wipe a registration made by one.
void (*g_extraReset)() = nullptr;
}

void RegisterFixtureReset(void (*reset)()) { g_extraReset = reset; }

void HeadlessTest::SetUp() {
    ASSERT_TRUE(plat::SelectBackend(plat::Backend::Headless));
    // What an earlier test in this process left of the display goes first.
    elDraw::Release();
    // These globals outlive a test in the same process, so each is put back by hand.
    elDraw::ScreenWidth = elDraw::ScreenHeight = 0;
    elDraw::KeyColor = 0;
    elDraw::KeyTopLeft = 0;
    elDraw::PackFilePath[0] = 0;
    elDraw::TransitionPattern = elDraw::TransitionLevel = elDraw::TransitionStep = 0;
    elDraw::ScrollOn = elDraw::ScrollImage = elDraw::ScrollTile = elDraw::ScrollHeight = elDraw::ScrollKey = 0;
    elDraw::ScrollPos = elDraw::ScrollTileX = elDraw::ScrollTileY = 0;
    plat::headless::Reset();
    if (g_extraReset) g_extraReset();
    elSystem::ErrorFlag = 0;
    elSystem::AltRoot[0] = 0;
    elSystem::InitGlobals();
}

void HeadlessTest::TearDown() {
    // Both strings stay empty unless MakeTempDir ran. The test leaves the folder before deleting
    // it, because Windows refuses to remove a current directory.
    if (!oldCwd_.empty()) {
        std::error_code ec;
        std::filesystem::current_path(oldCwd_, ec);
        if (ec) ADD_FAILURE() << "cannot go back to " << oldCwd_;
    }
    if (!tempDir_.empty()) std::filesystem::remove_all(tempDir_);
}

std::string HeadlessTest::MakeTempDir() {
#ifdef _WIN32
    // A folder of the system's temporary folder no other run has.
    const auto base = std::filesystem::temp_directory_path();
    std::filesystem::path made;
    for (unsigned n = static_cast<unsigned>(std::rand()); made.empty(); ++n) {
        const auto candidate = base / ("rapitum-test-" + std::to_string(n));
        std::error_code ec;
        // An existing folder gives false without an error, so the loop tries the next number; a
        // real error ends it.
        if (std::filesystem::create_directory(candidate, ec)) made = candidate;
        else if (ec) {
            ADD_FAILURE() << "cannot make a folder in " << base.string();
            return "";
        }
    }
    tempDir_ = made.string();
#else
    // mkdtemp writes the name over the X's, so this must be a writable array, and `dir` points
    // into it until the copy below.
    char tmpl[] = "/tmp/rapitum-test-XXXXXX";
    char* dir = ::mkdtemp(tmpl);
    if (!dir) {
        ADD_FAILURE() << "mkdtemp";
        return "";
    }
    tempDir_ = dir;
#endif
    // Meant for one call per test: a second would overwrite both remembered folders, and the first
    // would be neither returned to nor removed.
    oldCwd_ = std::filesystem::current_path().string();
    std::filesystem::current_path(tempDir_);
    return tempDir_;
}

int HeadlessTest::RunProgram() { return WinMain(1, 0, "", plat::SW_SHOWDEFAULT); }
