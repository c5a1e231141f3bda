// One second of the generated march through our music path (the device's
// open and play commands, then the mixer of the headless sound card in the
// card's blocks, which calls the sequencer as its music source) against
// FluidSynth alone: the same soundfont, settings and piece,
// its own player and fluid_synth_write_float. FluidSynth runs first; ours
// reports its time as a share of FluidSynth's from the same run
// (vs_fluidsynth; the goal is 1.1 or less). Each second starts the piece
// from its beginning, so both render the same notes. Ours also counts the
// heap allocations made while the card renders (render_allocs; the audio
// callback must make none).
#include <benchmark/benchmark.h>
#include <fluidsynth.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>
#include "malloc_counter.h"
#include "music/pieces.h"
#include "music/smf.h"
#include "platform/audio.h"
#include "platform/core/backend.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/mci.h"

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 1024;   // what the sound card asks for at a time
const char* const kFont = "/usr/share/sounds/sf2/default-GM.sf2";

double g_fluidNs = 0;

const std::string& PiecePath() {
    static std::string path = [] {
        std::string p = "/tmp/rapitum-bench-march.mid", error;
        WriteSmf(p, ComposeMarch(), error);
        return p;
    }();
    return path;
}

template <typename F>
double TimedSeconds(benchmark::State& state, F&& second) {
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        second();
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    }
    return total / static_cast<double>(state.iterations());
}

void BM_FluidSynthWrite(benchmark::State& state) {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_settings_setnum(settings, "synth.gain", 0.6);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (fluid_synth_sfload(synth, kFont, 1) == FLUID_FAILED) {
        state.SkipWithError("no soundfont");
        return;
    }
    std::vector<float> left(kBlock), right(kBlock);
    const std::string& path = PiecePath();
    g_fluidNs = TimedSeconds(state, [&] {
        fluid_player_t* player = new_fluid_player(synth);
        fluid_player_add(player, path.c_str());
        fluid_player_play(player);
        for (int done = 0; done < kRate; done += kBlock)
            fluid_synth_write_float(synth, std::min(kBlock, kRate - done), left.data(), 0, 1, right.data(), 0, 1);
        fluid_player_stop(player);
        delete_fluid_player(player);
        fluid_synth_all_sounds_off(synth, -1);
        benchmark::DoNotOptimize(left.data());
    });
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
}

void BM_MusicRender(benchmark::State& state) {
    plat::SelectBackend(plat::Backend::Headless);
    plat::headless::Reset();
    plat::SoundDevice* card = nullptr;
    if (plat::CreateSoundDevice(&card) != plat::DS_OK || plat::SoundDeviceRate() != kRate) {
        state.SkipWithError("no headless card at 44100 Hz");
        return;
    }
    const std::string open = "open \"" + PiecePath() + "\" type sequencer alias midi";
    if (plat::MciSendString(open.c_str(), nullptr, 0, 0) != 0) {
        state.SkipWithError("open failed");
        return;
    }
    std::vector<float> mix(2 * kBlock);
    long renderAllocs = 0;
    const double ns = TimedSeconds(state, [&] {
        plat::MciSendString("seek midi to start", nullptr, 0, 0);
        plat::MciSendString("play midi", nullptr, 0, 0);
        const long before = MallocCount();
        for (int done = 0; done < kRate; done += kBlock)
            plat::detail::MixAudio(mix.data(), std::min(kBlock, kRate - done));
        renderAllocs += MallocCount() - before;
        plat::MciSendString("stop midi", nullptr, 0, 0);
        benchmark::DoNotOptimize(mix.data());
    });
    plat::MciSendString("close midi", nullptr, 0, 0);
    plat::ReleaseSoundDevice(card);
    if (g_fluidNs > 0) state.counters["vs_fluidsynth"] = ns / g_fluidNs;
    state.counters["render_allocs"] = static_cast<double>(renderAllocs);
}

}  // namespace

BENCHMARK(BM_FluidSynthWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MusicRender)->Unit(benchmark::kMillisecond);
