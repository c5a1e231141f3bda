// The stand-in game of the framework tests.
#include "support/test_game.h"
#include "support/headless_fixture.h"
#include "system/pacing.h"
#include "system/scene.h"
#include "system/shell.h"

namespace testgame {
std::function<void()> OnInit;
std::function<void(int)> OnFrame;
int InitCalls = 0;
int Frames = 0;

void Reset() {
    OnInit = nullptr;
    OnFrame = nullptr;
    InitCalls = 0;
    Frames = 0;
}

// The comma expression is there for its side effect: initialising the constant registers Reset
// before main runs.
const bool kRegistered = (RegisterFixtureReset(Reset), true);
}  // namespace testgame

void GameInit() {
    ++testgame::InitCalls;
    if (testgame::OnInit) {
        // The hook replaces the defaults below, so a test that sets it must choose its own frame
        // rate and scene.
        testgame::OnInit();
        return;
    }
    elSystem::SetFrameRate(75);
    elSystem::Scene = 1;
}

void GameFrame() {
    // The first frame is number 0, and Frames already counts the current one while the hook runs.
    int frame = testgame::Frames++;
    if (testgame::OnFrame) testgame::OnFrame(frame);
}
