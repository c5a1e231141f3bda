// The program's options and the headless game runner: a fixed number of
// frames, a key script, a seed, a trace of the game's records and a
// screenshot of the last frame.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace runner {

struct KeyEvent {
    int frame;   // the GameFrame (from 0) that first sees the change
    int vk;      // virtual-key code
    bool down;
};

struct Options {
    bool help = false;
    bool headless = false;
    int frames = -1;        // -1: run until the program ends itself
    long seed = -1;         // -1: seeded from the time
    std::string keysFile, traceFile, dumpFile, screenshotFile;
};

extern const char* const HelpText;

// Returns false with a message in *error for an unknown or malformed option.
bool ParseOptions(int argc, char** argv, Options* options, std::string* error);
// One event a line: FRAME KEY down|up, KEY one of Up Down Left Right V C Esc;
// '#' starts a comment. Returns false with "line N: ..." in *error.
bool ParseKeyScript(std::FILE* in, std::vector<KeyEvent>* events, std::string* error);

struct Session {
    Options options;
    std::vector<KeyEvent> keys;     // sorted by frame by Start
    // Called after every game frame with its number (tests read records here).
    std::function<void(int frame)> afterFrame;
};

// Installs the session's frame hook, seed and first keys. Call after the
// backend is selected and before WinMain. Returns false with *error when a
// trace file cannot be opened.
bool Start(Session* session, std::string* error);
// Closes the trace; the number of frames that ran.
int Finish();

}  // namespace runner
