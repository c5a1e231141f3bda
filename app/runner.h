// The options and the headless runner shared by the programs on the
// framework (the game and the demo): a fixed number of frames, a key script,
// a seed, a trace of the program's records and a screenshot of the last frame.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace runner {

// The names key scripts use: Up Down Left Right V C Esc for the game, and for
// other programs digits, letters, PageUp PageDown Space Return F1-F12 Home
// End Insert Delete Plus Minus. Returns 0 for an unknown name.
int KeyCode(const char* name);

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

// The name messages on standard error start with.
extern const char* ProgramName;

// An option of one program only, taking one value (the demo's --scene).
struct ExtraOption {
    const char* name;
    std::string* value;
};

// Returns false with a message in *error for an unknown or malformed option.
bool ParseOptions(int argc, char** argv, Options* options, std::string* error,
                  const ExtraOption* extra = nullptr, int extraCount = 0);
// One event a line: FRAME KEY down|up, KEY a name of KeyNames ('#' starts a
// comment). Returns false with "line N: ..." in *error.
bool ParseKeyScript(std::FILE* in, std::vector<KeyEvent>* events, std::string* error);

struct Session {
    Options options;
    std::vector<KeyEvent> keys;     // sorted by frame by Start
    // Called after every game frame with its number (tests read records here).
    std::function<void(int frame)> afterFrame;
    // Writes the program's records as one line, for --trace and --dump.
    void (*writeState)(std::FILE* out, int frame) = nullptr;
};

// Installs the session's frame hook, seed and first keys. Call after the
// backend is selected and before WinMain. Returns false with *error when a
// trace file cannot be opened, or a trace or dump is asked of a program
// without records.
bool Start(Session* session, std::string* error);
// Closes the trace; the number of frames that ran.
int Finish();

}  // namespace runner
