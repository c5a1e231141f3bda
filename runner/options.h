// The options and the key scripts of the programs on the framework: the
// readers of what the command line and a script file hand them (the fuzz
// target key_script_fuzz runs them alone).
#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace runner {

// The names key scripts use: Up Down Left Right V C Esc for the game, and for
// other programs digits, letters, PageUp PageDown Space Return F1-F12 Home
// End Insert Delete Plus Minus. Returns 0 for an unknown name.
int KeyCode(const char* name);
// The script name of a key code, or null for a key scripts cannot name.
const char* KeyNameOf(int vk);

struct KeyEvent {
    int frame;   // the GameFrame (from 0) that first sees the change
    int vk;      // virtual-key code
    bool down;
};

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    int frames = -1;        // -1: run until the program ends itself
    long long seed = -1;    // -1: seeded from the time (a long has 32 bits on Windows)
    std::string keysFile, traceFile, dumpFile, screenshotFile, recordFile, audioOutFile;
    std::string pictureHashesFile;
    std::vector<int> pictureFrames;   // ascending; the frames --picture-hashes hashes
};

// An option of one program only, taking one value (the demo's --scene).
struct ExtraOption {
    const char* name;
    std::string* value;
};

// Returns false with a message in *error for an unknown or malformed option.
bool ParseOptions(int argc, char** argv, Options* options, std::string* error,
                  const ExtraOption* extra = nullptr, int extraCount = 0);
// One event a line: FRAME KEY down|up, KEY a name of KeyCode ('#' starts a
// comment); lines of any length, LF or CRLF, a UTF-8 byte order mark first. A comment "# PROGRAM VERSION seed S", as --record writes first,
// gives *seed (when asked) the seed the recorded run used. Returns false with
// "line N: ..." in *error.
bool ParseKeyScript(std::FILE* in, std::vector<KeyEvent>* events, std::string* error, long long* seed = nullptr);
// A record cut short (the program killed, the X server lost) has no Esc at
// its end and would replay for ever: Esc goes down the frame after its last
// event. Returns that frame, or -1 when the record ends itself.
int EndUnendedRecord(std::vector<KeyEvent>* events);

}  // namespace runner
