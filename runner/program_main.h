// The Linux entry shared by the programs on the framework: options, the key
// script, the backend, then WinMain with the command line.
#pragma once
#include <cstdio>
#include <string>
#include "runner/options.h"
#include "runner/runner.h"

namespace runner {

struct Program {
    const char* name;       // in messages, the usage line, and the user's folders of the program
    const char* helpText;   // printed by --help and after a bad option
    const ExtraOption* extra = nullptr;
    int extraCount = 0;
    void (*writeState)(std::FILE* out, int frame) = nullptr;
    const int* recordKeys = nullptr;   // see Session
    // The class name desktops group the window by, and whether the player's
    // settings file (extra keys, the pad as keys, the window at start) applies.
    const char* className = nullptr;
    bool desktopSettings = false;
    // The window's title (CP932), which also names its single-instance
    // lock; null keeps the framework's.
    const char* title = nullptr;
    // A pad's shoulder buttons press Page Up and Page Down, and nothing else of
    // the pad presses keys (the demo reads its pads as joysticks).
    bool padPages = false;
    // Called once the backend is chosen, before WinMain; false ends the run
    // with *error.
    bool (*prepare)(const Options& options, std::string* error) = nullptr;
};

// The pad as padPages sets it up. Called by RunProgram.
void UsePadForPages();

// What main returns.
int RunProgram(int argc, char** argv, const Program& program);

}  // namespace runner
