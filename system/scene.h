// What the program built on the framework supplies: the game's start-up and
// its frame, called by WinMain and by the main loop for scene 1.
#pragma once

void GameInit();
void GameFrame();

namespace elSystem {

// Set by a program that watches its own frames (the headless game runner):
// called after every GameFrame, before the pacing wait. Null otherwise.
extern void (*FrameHook)();
// Set by the same program: called once when the shutdown starts, before
// anything is released, so a run the user ended keeps its last frame.
extern void (*ShutdownHook)();
// A seed of 0 or more replaces the time as the seed of the random generator.
extern long long FixedSeed;

}  // namespace elSystem
