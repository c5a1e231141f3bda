// One game frame of the generated stage on the headless backend (present
// included), against copying three back buffers; and the start-up (GameInit
// and the first frame) against reading the same files' bytes.
#include <benchmark/benchmark.h>
#include "alloc_counter.h"
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>
#include "game/companions.h"
#include "game/game.h"
#include "game/player.h"
#include "game/stage.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/types.h"
#include "system/scene.h"
#include "system/shell.h"

namespace {

// The generated stage and pictures live in the build folder.
void EnterBuildFolder() {
    static bool done = false;
    if (done) return;
    done = true;
    if (::chdir(RAPITUM_BUILD_DIR) != 0) std::perror(RAPITUM_BUILD_DIR);
    plat::SelectBackend(plat::Backend::Headless);
    plat::headless::Reset();
    plat::headless::SetProgramIn(RAPITUM_BUILD_DIR);
}

// Runs the game until frame `warmFrames`, then hands the running game to `body`.
benchmark::State* g_state;
void (*g_body)(benchmark::State&);
int g_warmFrames;
int g_frame;

void Hook() {
    if (g_frame++ != g_warmFrames) return;
    g_body(*g_state);
    elSystem::Shutdown();
}

void RunInGame(benchmark::State& state, int warmFrames, void (*body)(benchmark::State&)) {
    EnterBuildFolder();
    plat::headless::Reset();
    plat::headless::SetProgramIn(RAPITUM_BUILD_DIR);
    ResetGame();
    g_state = &state;
    g_body = body;
    g_warmFrames = warmFrames;
    g_frame = 0;
    elSystem::FixedSeed = 1;
    elSystem::FrameHook = Hook;
    WinMain(1, 0, "", plat::SW_SHOWDEFAULT);
    elSystem::FrameHook = nullptr;
}

void Frames(benchmark::State& state) {
    long before = AllocationCount();
    for (auto _ : state) GameFrame();
    state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
}

void BM_GameFrame(benchmark::State& state) { RunInGame(state, 2, Frames); }
BENCHMARK(BM_GameFrame)->Name("BM_GameFrame/start_room")->Unit(benchmark::kMicrosecond);

void BM_FrameBaseline(benchmark::State& state) {
    constexpr std::size_t kBytes = 800 * 600 * 2;   // a 16-bit back buffer
    std::vector<char> a(kBytes, 1), b(kBytes, 2);
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            std::memcpy(b.data(), a.data(), kBytes);
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(BM_FrameBaseline)->Name("BM_FrameBaseline/start_room")->Unit(benchmark::kMicrosecond);

// The party put into the boss room, regrouping, so the fight starts; timed
// once the entrance is over and the dragon steps and spits.
void DragonFight(benchmark::State& state) {
    RoomX = RoomY = 2;
    Camera = Vec2{768.0f * 2, 576.0f * 2};
    Hero.X = 352;
    Hero.Y = 400;
    for (int i = 0; i < CompanionCount; ++i) {
        CompanionState[i] = CompanionRegrouping;
        Companions[i].X = 200.0f + 150.0f * static_cast<float>(i);
        Companions[i].Y = 500;
    }
    for (int i = 0; i < 1100; ++i) GameFrame();
    Frames(state);
}
void BM_GameFrameDragon(benchmark::State& state) { RunInGame(state, 2, DragonFight); }
BENCHMARK(BM_GameFrameDragon)->Name("BM_GameFrame/dragon_fight")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameBaseline)->Name("BM_FrameBaseline/dragon_fight")->Unit(benchmark::kMicrosecond);

void BM_Startup(benchmark::State& state) {
    for (auto _ : state) RunInGame(state, 0, [](benchmark::State&) {});
}
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartupBaseline(benchmark::State& state) {
    EnterBuildFolder();
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::recursive_directory_iterator("BMP"))
        if (e.is_regular_file()) files.push_back(e.path());
    for (const char* f : {"map01_data.txt", "map01_zk.txt", "map01_teki.txt", "stagedata.txt"}) files.push_back(f);
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        std::size_t total = 0;
        for (const auto& f : files) {
            std::FILE* in = std::fopen(f.c_str(), "rb");
            if (!in) continue;
            while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in)) total += n;
            std::fclose(in);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_StartupBaseline)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

