// Formatted text on the back buffer against SDL2_ttf in the same process:
// TTF_RenderUTF8_Shaded of the same text in the same face and size, then
// SDL_BlitSurface onto the same back buffer. Both count their heap
// allocations per call (allocs_per_call); SDL2_ttf runs first, so ours
// reports its time as a share of SDL2_ttf's from the same run
// (vs_sdl_ttf; the goal is 0.1 or less).
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdio>
#include <cstring>
#include "draw/display.h"
#include "draw/fonts.h"
#include "draw/text.h"
#include "malloc_counter.h"
#include "text_peer.h"

namespace {

struct Case {
    const char* name;
    const char* formatCp932;
    const char* formatUtf8;
    int value;
};
const Case kCases[] = {
    {"hp", "PCのHP=%d", reinterpret_cast<const char*>(u8"PCのHP=%d"), 18},
    {"dragon", "ドラゴンのHP=%d", reinterpret_cast<const char*>(u8"ドラゴンのHP=%d"), 12},
    {"hit", "あたった！！", reinterpret_cast<const char*>(u8"あたった！！"), 0},
};

using textpeer::Depth;
using textpeer::kDepths;
using textpeer::OpenScreen;
using textpeer::TimedLoop;

// SDL2_ttf's time per call for a case and depth, as last measured.
double g_sdlTtfNs[std::size(kDepths)][std::size(kCases)];
double& SdlTtfNs(const Case& c, const Depth& d) {
    std::size_t ci = 0, di = 0;   // the benchmarks hold copies of the table rows
    while (kCases[ci].name != c.name) ++ci;
    while (kDepths[di].depth != d.depth) ++di;
    return g_sdlTtfNs[di][ci];
}

void BM_FormatText(benchmark::State& state, const Case& c, const Depth& d) {
    if (!OpenScreen(d.depth)) {
        state.SkipWithError("no screen");
        return;
    }
    for (int i = 0; i < 4; ++i) elDraw::FormatText(400, 300, c.formatCp932, c.value);
    long before = MallocCount();
    double ns = TimedLoop(state, [&] { elDraw::FormatText(400, 300, c.formatCp932, c.value); });
    textpeer::CountAllocations(state, before);
    if (SdlTtfNs(c, d) > 0) state.counters["vs_sdl_ttf"] = ns / SdlTtfNs(c, d);
}

// A value that changes every call, so the line is never the same twice: the
// glyph painter's time, with what looking the line up costs.
void BM_FormatTextChanging(benchmark::State& state, const Depth& d) {
    if (!OpenScreen(d.depth)) {
        state.SkipWithError("no screen");
        return;
    }
    int value = 0;
    for (int i = 0; i < 4; ++i) elDraw::FormatText(400, 300, "PCのHP=%d", value++);
    long before = MallocCount();
    for (auto _ : state) elDraw::FormatText(400, 300, "PCのHP=%d", 10000 + value++ % 90000);
    textpeer::CountAllocations(state, before);
}

void BM_SdlTtfText(benchmark::State& state, const Case& c, const Depth& d) {
    TTF_Font* font = textpeer::OpenPeerFont(state, d, 12);
    if (!font) return;
    SDL_Surface* back = textpeer::BackBufferSurface(d);
    const SDL_Color white{255, 255, 255, 255}, blue{0, 0, 128, 255};
    char text[260];
    auto draw = [&] {
        std::snprintf(text, sizeof text, c.formatUtf8, c.value);
        SDL_Surface* s = TTF_RenderUTF8_Shaded(font, text, white, blue);
        SDL_Rect at{400, 300, 0, 0};
        SDL_BlitSurface(s, nullptr, back, &at);
        SDL_FreeSurface(s);
    };
    for (int i = 0; i < 4; ++i) draw();
    long before = MallocCount();
    SdlTtfNs(c, d) = TimedLoop(state, draw);
    textpeer::CountAllocations(state, before);
    SDL_FreeSurface(back);
    TTF_CloseFont(font);
}

int Register() {
    for (const Depth& d : kDepths) {
        for (const Case& c : kCases) {
            std::string tail = std::string(c.name) + "/" + d.name;
            benchmark::RegisterBenchmark(("BM_SdlTtfText/" + tail).c_str(), BM_SdlTtfText, c, d);
            benchmark::RegisterBenchmark(("BM_FormatText/" + tail).c_str(), BM_FormatText, c, d);
        }
        benchmark::RegisterBenchmark((std::string("BM_FormatTextChanging/") + d.name).c_str(), BM_FormatTextChanging, d);
    }
    return 0;
}
const int kRegistered = Register();

}  // namespace
