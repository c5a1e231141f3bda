// The headless runner shared by the programs on the framework (the game and
// the demo): a fixed number of frames, a key script, a seed, a trace of the
// program's records and a screenshot of the last frame.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include "runner/options.h"

namespace runner {

// The name messages on standard error start with.
extern const char* ProgramName;

struct Session {
    Options options;
    std::vector<KeyEvent> keys;     // sorted by frame by Start
    // Called after every game frame with its number (tests read records here).
    std::function<void(int frame)> afterFrame;
    // Writes the program's records as one line, for --trace and --dump.
    void (*writeState)(std::FILE* out, int frame) = nullptr;
    // The keys --record watches, 0 at the end; null: every key a script names.
    const int* recordKeys = nullptr;
};

// Installs the session's frame hook, seed and first keys. Call after the
// backend is selected and before WinMain. Returns false with *error when a
// trace file cannot be opened, or a trace or dump is asked of a program
// without records.
bool Start(Session* session, std::string* error);
// Closes the trace; the number of frames that ran.
int Finish();
// Whether a trace, dump or screenshot could not be written (the run then
// ends with a non-zero code).
bool OutputsFailed();
// Writes --audio-out, once the program has ended and its sound device is
// closed; false with *error when the file cannot be written.
bool WriteAudioOut(const Options& options, std::string* error);

}  // namespace runner
