// The demo's entry: the shared options plus --scene.
#include <string>
#include "runner/program_main.h"
#include "demo/demo.h"

namespace {

// Starts the demo: main fills a runner::Program with the help text, the extra option and a check
// of the scene name, then returns what runner::RunProgram answers as the exit code. The option's
// text travels through g_scene, which Prepare turns into the index in DemoStartScene.
const char* const kHelpText =
    "usage: eldemo [options]\n"
    "  --scene NAME        start in the scene NAME (the first scene lists them)\n"
    "  --headless          run without a display, on a virtual clock, as fast as it goes\n"
    "  --frames N          stop after N frames (exit code 0)\n"
    "  --seed S            seed the random generator with S instead of the time\n"
    "  --keys FILE         key script (headless): lines 'FRAME KEY down|up'; KEY is Up Down\n"
    "                      Left Right Esc PageUp PageDown Space Return Home End Insert\n"
    "                      Delete Plus Minus, F1-F12, a digit or a capital letter\n"
    "  --screenshot FILE   the last presented frame as a PNG\n"
    "  --audio-out FILE    everything the sound card was given, as a 16-bit stereo WAV\n"
    "  --help              this text\n"
    "  --version           the version\n"
    "Keys: Page Up / Page Down change the scene, Esc ends; each scene says what its keys do.\n"
    "Alt+Enter or F11 switch full screen, F12 saves a screenshot in the pictures folder.\n";

std::string g_scene;
// Holds the address of g_scene, so the string must outlive the option parsing.
const runner::ExtraOption kExtra[] = {{"--scene", &g_scene}};

// An empty name leaves DemoStartScene as it stands. An unknown one leaves -1 there, so the index
// is usable only after a true return.
bool Prepare(const runner::Options&, std::string* error) {
    if (g_scene.empty()) return true;
    DemoStartScene = FindDemoScene(g_scene.c_str());
    if (DemoStartScene >= 0) return true;
    *error = "no scene called " + g_scene + "; scenes:";
    // Each name brings its own leading space, so the message runs on from the colon as "scenes:
    // about" and so forth.
    for (int i = 0; i < DemoSceneCount; ++i) *error += std::string(" ") + DemoScenes[i]->name;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    runner::Program program{"eldemo", kHelpText};
    program.extra = kExtra;
    // Taken from the array, so an option added to kExtra is counted without a change here.
    program.extraCount = sizeof kExtra / sizeof kExtra[0];
    program.prepare = Prepare;
    program.padPages = true;
    // A window and a single-instance lock of its own: the game may run beside it.
    program.title = "ラピトゥム！のフレームワーク デモ";
    return runner::RunProgram(argc, argv, program);
}
