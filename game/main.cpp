// The game's entry: its options and its records for the trace.
#include "runner/program_main.h"
#include "game/trace.h"
#include "system/key_codes.h"

namespace {

// The keys the game polls, and Esc, which ends it.
const int kGameKeys[] = {elSystem::VK_UP, elSystem::VK_DOWN, elSystem::VK_LEFT, elSystem::VK_RIGHT, 'V', 'C',
                         elSystem::VK_ESCAPE, 0};

// Adjacent literals join into one string, so each line needs its own \n. The key names given for
// --keys are those of kGameKeys, four arrows, V, C and Esc; a key added to one belongs in the
// other too.
const char* const kHelpText =
    "usage: rapitum [options]\n"
    "  --headless          run without a display, on a virtual clock, as fast as it goes;\n"
    "                      without --frames it runs until the key script ends the game (Esc)\n"
    "  --frames N          stop after N game frames (exit code 0)\n"
    "  --seed S            seed the random generator with S instead of the time\n"
    "  --keys FILE         key script (headless): lines 'FRAME KEY down|up', KEY one of\n"
    "                      Up Down Left Right V C Esc; '#' starts a comment; a key\n"
    "                      pressed at frame F is down when game frame F polls it\n"
    "  --trace FILE        one JSON object a line after every game frame\n"
    "  --dump FILE         the same object once, after the last frame\n"
    "  --screenshot FILE   the last presented frame as a PNG\n"
    "  --record FILE       write the keys each frame saw as a key script (with the seed):\n"
    "                      --headless --keys FILE replays the game frame for frame\n"
    "  --audio-out FILE    everything the sound card was given, as a 16-bit stereo WAV\n"
    "  --picture-hashes FILE  a line 'FRAME HASH' for the presented picture of every\n"
    "                      frame (the replay test's check, tests/game/golden_replay.sh)\n"
    "  --picture-frames LIST  only of these frames, e.g. 0,168,2443\n"
    "  --help              this text\n"
    "  --version           the version\n"
    "Keys: the arrows move the hero, C swings (launches a companion), V calls the\n"
    "companions back, Esc ends the game; a game pad's d-pad or stick, A, B and Back\n"
    "do the same. Alt+Enter or F11 switch full screen, F12 saves a screenshot in the\n"
    "pictures folder. Extra keys, the pad's buttons, full screen and the window's\n"
    "scale at start, full screen's scaling: ~/.config/rapitum/settings.conf.\n";

}  // namespace

// Describes the game to the runner in one record, then hands control over; the value RunProgram
// returns becomes the exit code of the process.
int main(int argc, char** argv) {
    runner::Program program{"rapitum", kHelpText};
    // Only the function is handed over here; no state is written at this point.
    program.writeState = WriteGameState;
    // The 0 that closes kGameKeys is an end mark and not a key, so new keys go in before it. The
    // others are the six that PollKeys reads for the hero, plus Esc.
    program.recordKeys = kGameKeys;
    program.desktopSettings = true;
    return runner::RunProgram(argc, argv, program);
}
