// A stand-in for the game, so framework tests can run WinMain and the loop:
// its start-up does what the game's does, its frame calls a test's hook.
#pragma once
#include <functional>

namespace testgame {

extern std::function<void()> OnInit;    // replaces the default start-up when set
extern std::function<void(int frame)> OnFrame;
extern int InitCalls;
extern int Frames;

void Reset();

}  // namespace testgame
