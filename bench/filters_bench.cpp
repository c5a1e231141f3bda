// The demo's filter page: each back-buffer filter on its own 128 x 128 cell
// with the page's starting settings, over a back buffer of random pixels.
// The time of one page is the figure (the goal is 1 ms or less a frame).
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include "draw/display.h"
#include "draw/filters.h"
#include "platform/display.h"
#include "text_peer.h"

namespace {

using textpeer::Depth;
using textpeer::kDepths;

// Registers one benchmark for each depth in kDepths. Each opens a screen, fills the back buffer
// once and then times repeated calls of Page, which runs the filters in place. The buffer is not
// refilled between pages, so later ones work on what earlier ones left.
constexpr int kSide = 128;

void FillRandom() {
    plat::LockedRect locked{};
    if (plat::Lock(elDraw::BackBuffer, nullptr, plat::DDLOCK_WAIT, &locked) != plat::DD_OK) return;
    // The fixed seed gives the same sequence of values on every run, which keeps the input
    // comparable.
    std::mt19937 random(7);
    for (int y = 0; y < locked.height; ++y) {
        auto* row = static_cast<std::uint8_t*>(locked.bits) + static_cast<std::ptrdiff_t>(y) * locked.pitch;
        for (int i = 0; i < locked.width * 4; i += 4) {
            const std::uint32_t v = random();
            std::memcpy(row + i, &v, 4);
        }
    }
    plat::Unlock(elDraw::BackBuffer);
}

void Page() {
    using namespace elDraw;
    // Lays the cells out five to a row, 152 pixels apart across and 168 down. Cell 7 is column 2
    // of row 1, so x = 8 + 2 * 152 = 312 and y = 60 + 168 = 228.
    auto cell = [](int k, int* x, int* y) { *x = 8 + (k % 5) * (kSide + 24), *y = 60 + (k / 5) * (kSide + 40); };
    int x = 0, y = 0;
    cell(0, &x, &y);
    for (int i = 0; i < 12; ++i) FilterRise(x, y, kSide, kSide);
    cell(1, &x, &y);
    for (int i = 0; i < 12; ++i) FilterRiseRGB(1, 0, 0, x, y, kSide, kSide);
    cell(2, &x, &y);
    for (int i = 0; i < 4; ++i) FilterBlur(x, y, kSide, kSide);
    cell(3, &x, &y);
    for (int i = 0; i < 8; ++i) FilterBlurRGB(0, 0, 1, x, y, kSide, kSide);
    cell(4, &x, &y);
    // A 64-pixel side doubled, like the 32-pixel side times four below, fills the 128-pixel cell.
    Zoom2(x, y, 64, 64, 0);
    cell(5, &x, &y);
    Zoom4(x, y, 32, 32, 1);
    cell(6, &x, &y);
    MosaicCircle(x + 64, y + 64, 56, 8);
    cell(7, &x, &y);
    FilterNoise(2, x, y, kSide, kSide);
    cell(8, &x, &y);
    FilterNoiseRGB(0, 1, 0, 3, x, y, kSide, kSide);
}

void BM_FilterPage(benchmark::State& state, const Depth& d) {
    if (!textpeer::OpenScreen(d.depth)) {
        state.SkipWithError("no screen");
        return;
    }
    FillRandom();
    // One page runs ahead of the timed loop, which keeps first-call costs out of the figure.
    Page();
    textpeer::TimedLoop(state, [] {
        Page();
        benchmark::ClobberMemory();
    });
}

int Register() {
    for (const Depth& d : kDepths)
        benchmark::RegisterBenchmark((std::string("BM_FilterPage/") + d.name).c_str(), BM_FilterPage, d)
            ->Unit(benchmark::kMicrosecond);
    return 0;
}
// Initialising this constant runs Register before main begins.
const int kRegistered = Register();

}  // namespace
