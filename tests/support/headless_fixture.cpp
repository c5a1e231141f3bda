#include "support/headless_fixture.h"
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/types.h"
#include "system/errors.h"
#include "system/program_path.h"
#include "system/shell.h"

namespace {
void (*g_extraReset)() = nullptr;
}

void RegisterFixtureReset(void (*reset)()) { g_extraReset = reset; }

void HeadlessTest::SetUp() {
    ASSERT_TRUE(plat::SelectBackend(plat::Backend::Headless));
    plat::headless::Reset();
    if (g_extraReset) g_extraReset();
    elSystem::ErrorFlag = 0;
    elSystem::AltRoot[0] = 0;
    elSystem::InitGlobals();
}

void HeadlessTest::TearDown() {
    if (!oldCwd_.empty()) {
        if (::chdir(oldCwd_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << oldCwd_;
    }
    if (!tempDir_.empty()) std::filesystem::remove_all(tempDir_);
}

std::string HeadlessTest::MakeTempDir() {
    char tmpl[] = "/tmp/rapitum-test-XXXXXX";
    char* dir = ::mkdtemp(tmpl);
    if (!dir) {
        ADD_FAILURE() << "mkdtemp";
        return "";
    }
    tempDir_ = dir;
    oldCwd_ = std::filesystem::current_path().string();
    std::filesystem::current_path(tempDir_);
    return tempDir_;
}

int HeadlessTest::RunProgram() { return WinMain(1, 0, "", plat::SW_SHOWDEFAULT); }
