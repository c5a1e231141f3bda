// The replay of the generated stage: where it runs and how its key script is
// played, shared by the replay test and the recorder that writes the script.
#pragma once
#include <unistd.h>
#include <cstdio>
#include <string>
#include <vector>
#include "runner/runner.h"
#include "game/game.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/types.h"
#include "system/errors.h"
#include "system/program_path.h"
#include "system/shell.h"

namespace replay {

constexpr long Seed = 1;
// A safety limit; the script ends the game itself with Esc.
constexpr int MaxFrames = 60000;

// A fresh headless machine in the build folder, which holds the generated
// pictures (program folder) and stage files (current folder).
inline bool EnterBuildFolder(const char* buildDir) {
    if (::chdir(buildDir) != 0) return false;
    if (!plat::SelectBackend(plat::Backend::Headless)) return false;
    plat::headless::Reset();
    elSystem::ErrorFlag = 0;
    elSystem::AltRoot[0] = 0;
    elSystem::InitGlobals();
    plat::headless::SetProgramIn(buildDir);
    return true;
}

// Runs the game with `session` (keys may still be appended by its hook, for
// frames after the one it is called for) for at most `frames` frames.
// Returns the frames that ran.
inline int Play(runner::Session* session, int frames = MaxFrames) {
    ResetGame();
    session->options.headless = true;
    session->options.frames = frames;
    session->options.seed = Seed;
    std::string error;
    if (!runner::Start(session, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 0;
    }
    WinMain(1, 0, "", plat::SW_SHOWDEFAULT);
    return runner::Finish();
}

}  // namespace replay
