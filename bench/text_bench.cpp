// Formatted text on the back buffer against SDL2_ttf in the same process:
// TTF_RenderUTF8_Shaded of the same text in the same face and size, then
// SDL_BlitSurface onto the same back buffer. Both count their heap
// allocations per call (allocs_per_call); SDL2_ttf runs first, so ours
// reports its time as a share of SDL2_ttf's from the same run
// (vs_sdl_ttf; the goal is 0.1 or less).
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <SDL_ttf.h>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fontconfig/fontconfig.h>
#include "draw/display.h"
#include "draw/fonts.h"
#include "draw/text.h"
#include "platform/bitmap.h"
#include "platform/core/font_internal.h"
#include "platform/display.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "system/shell.h"

// Every heap allocation of the process, C and C++ alike, goes through here.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
}
namespace {
std::atomic<long> g_allocations{0};
}
extern "C" void* malloc(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
extern "C" void* calloc(std::size_t n, std::size_t m) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, m);
}
extern "C" void* realloc(void* p, std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}
extern "C" void free(void* p) { __libc_free(p); }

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

struct Depth {
    const char* name;
    int depth;
    Uint32 sdlFormat;
};
const Depth kDepths[] = {{"565", 16, SDL_PIXELFORMAT_RGB565}, {"8888", 32, SDL_PIXELFORMAT_RGB888}};

// SDL2_ttf's time per call for a case and depth, as last measured.
double g_sdlTtfNs[std::size(kDepths)][std::size(kCases)];
double& SdlTtfNs(const Case& c, const Depth& d) {
    std::size_t ci = 0, di = 0;   // the benchmarks hold copies of the table rows
    while (kCases[ci].name != c.name) ++ci;
    while (kDepths[di].depth != d.depth) ++di;
    return g_sdlTtfNs[di][ci];
}

double NowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);   // <chrono> does not build for the CP932 execution set
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// Runs the loop and answers its time per call.
template <typename Draw>
double TimedLoop(benchmark::State& state, Draw draw) {
    double start = NowNs();
    for (auto _ : state) draw();
    return (NowNs() - start) / static_cast<double>(state.iterations());
}

// The framework's screen at a depth, once per depth for the whole run (the
// display keeps one primary per device).
bool OpenScreen(int depth) {
    static int open = 0;
    if (open == depth) return true;
    if (open) elDraw::Release();
    plat::SelectBackend(plat::Backend::Headless);
    plat::SetWindowedDepth(depth);
    static bool window = false;
    if (!window) {
        plat::WindowClass wc{0, plat::DefWindowProc, "DEFAULT", "DEFAULT"};
        plat::RegisterWindowClass(wc);
        elSystem::MainWindow = plat::CreateMainWindow(0, "DEFAULT", "bench", plat::WS_CAPTION, 0, 0, 806, 629);
        window = true;
    }
    open = elDraw::Screen(800, 600, 1) ? depth : 0;
    return open == depth;
}

// The default style's face and pixel size, as our layer chose them.
struct Face {
    char file[512];
    int ppem;
};
Face DefaultFace() {
    Face face{};
    plat::LogFont logFont{};
    logFont.height = 12;
    logFont.weight = plat::FW_NORMAL;
    logFont.charSet = plat::SHIFTJIS_CHARSET;
    std::strcpy(logFont.faceName, "標準ゴシック");
    plat::FontHandle h = plat::CreateFont(logFont);
    plat::detail::Font* f = plat::detail::FontFor(h);
    face.ppem = f->face->size->metrics.y_ppem;
    FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>(f->face->family_name));
    FcConfigSubstitute(nullptr, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result;
    FcPattern* found = FcFontMatch(nullptr, want, &result);
    FcChar8* file = nullptr;
    if (found && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
        std::snprintf(face.file, sizeof face.file, "%s", reinterpret_cast<const char*>(file));
    if (found) FcPatternDestroy(found);
    FcPatternDestroy(want);
    plat::DeleteFont(h);
    return face;
}

void BM_FormatText(benchmark::State& state, const Case& c, const Depth& d) {
    if (!OpenScreen(d.depth)) {
        state.SkipWithError("no screen");
        return;
    }
    for (int i = 0; i < 4; ++i) elDraw::FormatText(400, 300, c.formatCp932, c.value);
    long before = g_allocations.load();
    double ns = TimedLoop(state, [&] { elDraw::FormatText(400, 300, c.formatCp932, c.value); });
    state.counters["allocs_per_call"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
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
    long before = g_allocations.load();
    for (auto _ : state) elDraw::FormatText(400, 300, "PCのHP=%d", 10000 + value++ % 90000);
    state.counters["allocs_per_call"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_SdlTtfText(benchmark::State& state, const Case& c, const Depth& d) {
    if (!OpenScreen(d.depth)) {
        state.SkipWithError("no screen");
        return;
    }
    Face face = DefaultFace();
    if (!TTF_WasInit() && TTF_Init() != 0) {
        state.SkipWithError("TTF_Init");
        return;
    }
    TTF_Font* font = TTF_OpenFont(face.file, face.ppem);
    if (!font) {
        state.SkipWithError("TTF_OpenFont");
        return;
    }
    plat::LockedRect locked{};
    plat::Lock(elDraw::BackBuffer, nullptr, plat::DDLOCK_WAIT, &locked);
    plat::Unlock(elDraw::BackBuffer);   // the headless back buffer's memory stays where it is
    SDL_Surface* back = SDL_CreateRGBSurfaceWithFormatFrom(locked.bits, 800, 600, d.depth, locked.pitch, d.sdlFormat);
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
    long before = g_allocations.load();
    SdlTtfNs(c, d) = TimedLoop(state, draw);
    state.counters["allocs_per_call"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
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
