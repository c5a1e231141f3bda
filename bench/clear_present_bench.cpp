// A frame's clear and present of the 800 x 600 back buffer on the headless
// backend, against memset + memcpy of the same bytes in the same process.
// bench/ratios.py prints the ratio of the pair.
#include <benchmark/benchmark.h>
#include <cstring>
#include <string>
#include <vector>
#include "draw/display.h"
#include "draw/fill.h"
#include "draw/present.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "system/shell.h"

// The framework's loop wants a game; nothing here runs it.
void GameInit() {}
void GameFrame() {}

namespace {

struct Format {
    const char* name;
    int depth;
    int bytesPerPixel;
};
const Format kFormats[] = {{"565", 16, 2}, {"8888", 32, 4}};

// A fresh headless machine with the shell's window and a screen at that depth.
bool OpenScreen(const Format& f) {
    elDraw::Release();
    plat::SelectBackend(plat::Backend::Headless);
    plat::headless::Reset();
    elSystem::InitGlobals();
    plat::SetWindowedDepth(f.depth);
    plat::RegisterWindowClass(plat::WindowClass{0, elSystem::WindowProc, "DEFAULT", "DEFAULT"});
    elSystem::FullScreen = 0;
    elSystem::MainWindow = plat::CreateMainWindow(0, "DEFAULT", "bench", plat::WS_CAPTION, 0, 0, 806, 629);
    if (!elSystem::MainWindow || elDraw::Screen(800, 600, 1) != 1) return false;
    elDraw::VSyncWait = 0;
    return true;
}

void ClearPresent(benchmark::State& state, Format f) {
    if (!OpenScreen(f)) {
        state.SkipWithError("no screen");
        return;
    }
    for (auto _ : state) {
        elDraw::Clear();
        elDraw::Flip();
    }
    if (plat::headless::Presents() != static_cast<int>(state.iterations())) state.SkipWithError("missed presents");
    state.SetBytesProcessed(state.iterations() * 800 * 600 * f.bytesPerPixel);
    elDraw::Release();
}

void ClearPresentBaseline(benchmark::State& state, Format f) {
    const std::size_t bytes = static_cast<std::size_t>(800) * 600 * f.bytesPerPixel;
    std::vector<std::uint8_t> back(bytes, 1), front(bytes, 2);
    for (auto _ : state) {
        std::memset(back.data(), 0, bytes);
        benchmark::ClobberMemory();
        std::memcpy(front.data(), back.data(), bytes);
        benchmark::DoNotOptimize(front.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

const int registered = [] {
    for (const Format& f : kFormats) {
        const std::string n = f.name;
        benchmark::RegisterBenchmark(("BM_ClearPresent/" + n).c_str(), ClearPresent, f);
        benchmark::RegisterBenchmark(("BM_ClearPresentBaseline/" + n).c_str(), ClearPresentBaseline, f);
    }
    return 0;
}();

}  // namespace
