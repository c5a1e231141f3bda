// What the text benchmarks share: the framework's screen at a depth, the
// face file and pixel size our font layer picked for a description (so that
// SDL2_ttf opens the very same), and a loop's time per call.
#pragma once
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <SDL_ttf.h>
#include "platform/fonts.h"

namespace textpeer {

struct Depth {
    const char* name;
    int depth;
    Uint32 sdlFormat;
};
constexpr Depth kDepths[] = {{"565", 16, SDL_PIXELFORMAT_RGB565}, {"8888", 32, SDL_PIXELFORMAT_RGB888}};

// The headless screen at that depth, kept for the whole run (the display keeps one primary per device).
bool OpenScreen(int depth);

struct Face {
    char file[512];
    int ppem;
};
// A gothic of that cell height, as the default style and the sprite text ask for it.
Face GothicFace(int height);

// The screen at that depth and SDL2_ttf's font of the gothic of that cell
// height; null, the benchmark skipped, when either cannot be had.
TTF_Font* OpenPeerFont(benchmark::State& state, const Depth& d, int height);

// Heap allocations per iteration since the count was `before` (malloc_counter.h).
void CountAllocations(benchmark::State& state, long before);

// The back buffer as an SDL surface on the same memory, for SDL_BlitSurface.
SDL_Surface* BackBufferSurface(const Depth& d);

double NowNs();

// Runs the loop and answers its time per call.
template <typename Draw>
double TimedLoop(benchmark::State& state, Draw draw) {
    double start = NowNs();
    for (auto _ : state) draw();
    return (NowNs() - start) / static_cast<double>(state.iterations());
}

}  // namespace textpeer
