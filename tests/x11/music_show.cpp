// Music on the real path: the framework plays a 1.5 s piece (one hit, then
// silence) looping through the real sound card, stops it after its third
// start and ends; run with SDL's disk audio driver, which writes what
// reaches the card to a file. "--check FILE" then checks that file (32-bit
// float stereo): the hit comes again once a piece length after each start,
// and silence follows the stop.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include "music/pieces.h"
#include "music/smf.h"
#include "platform/audio.h"
#include "platform/paths.h"
#include "sound/midi.h"
#include "support/x11_program.h"
#include "system/pacing.h"
#include "system/program_path.h"
#include "system/scene.h"
#include "draw/display.h"
#include "draw/present.h"

namespace {

constexpr int kRate = 44100;
constexpr double kPiece = 1.5;
constexpr int kStopFrame = 250, kEndFrame = 400;   // at 60 frames a second: 4.2 s and 6.7 s

int CheckCard(const char* path, int rate, double piece) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) {
        std::fprintf(stderr, "FAIL: %s: nothing was written\n", path);
        return 1;
    }
    std::vector<float> left;
    float frame[2];
    while (std::fread(frame, sizeof frame, 1, f) == 1) left.push_back(frame[0]);
    std::fclose(f);

    // A start: loud, with nothing loud in the half second before (the hit
    // itself has faded long before that).
    std::vector<double> starts;
    const long gap = rate / 2;
    long lastHit = -gap, lastSound = 0;
    for (long i = 0; i < static_cast<long>(left.size()); ++i) {
        const float v = std::fabs(left[static_cast<std::size_t>(i)]);
        if (v > 0.05f) {
            if (i - lastHit >= gap) starts.push_back(static_cast<double>(i) / rate);
            lastHit = i;
        }
        if (v > 0.001f) lastSound = i;
    }
    std::printf("%zu frames; starts at", left.size());
    for (double s : starts) std::printf(" %.3f", s);
    std::printf(" s; last sound at %.3f s\n", static_cast<double>(lastSound) / rate);
    if (starts.size() < 2) {
        std::fprintf(stderr, "FAIL: the piece did not start again at its end\n");
        return 1;
    }
    // The next start follows the end through the message loop: a frame and a
    // block late, and more on a loaded machine.
    for (std::size_t i = 1; i < starts.size(); ++i) {
        const double gap = starts[i] - starts[i - 1];
        if (gap < piece - 0.01 || gap > piece + 0.25) {
            std::fprintf(stderr, "FAIL: %.3f s between starts, the piece is %.3f s\n", gap, piece);
            return 1;
        }
    }
    // Stopped: no start where the next one was due, silence to the end.
    const double silentAfter = static_cast<double>(static_cast<long>(left.size()) - lastSound) / rate;
    if (static_cast<double>(left.size()) / rate < starts.back() + piece + 0.3 || silentAfter < 0.5) {
        std::fprintf(stderr, "FAIL: no silence after the stop (%.3f s)\n", silentAfter);
        return 1;
    }
    return 0;
}

int Check(const char* path) { return CheckCard(path, kRate, kPiece); }

}  // namespace

void GameInit() {
    elDraw::Screen(800, 600, 1);   // opens the sound card
    if (plat::SoundDeviceRate() == 0) std::fprintf(stderr, "no sound card\n");
    char piece[512];
    std::string error;
    if (!plat::ResolvePath((std::string(elSystem::ProgramPath(0)) + "pulse.mid").c_str(), piece, sizeof piece) ||
        !WriteSmf(piece, ComposePulse(3), error))
        std::fprintf(stderr, "cannot write the piece: %s\n", error.c_str());
    elSystem::SetFrameRate(60);
    elSystem::Scene = 1;
}

void GameFrame() {
    static int frame = 0;
    if (frame == 0) elSound::PlayMidi("pulse.mid", 1);
    if (frame == kStopFrame) elSound::CloseMidi();
    if (frame == kEndFrame) elSystem::Shutdown();
    ++frame;
    elDraw::Flip();
}

int main(int argc, char** argv) { return RunX11Program(argc, argv, Check); }
