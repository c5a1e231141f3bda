// The blitter against baselines run in the same process: SDL2's keyed blit of
// the same pixels, and memcpy/memset of the same bytes. bench/ratios.py
// prints the ratios of the pairs.
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <cstring>
#include <string>
#include <vector>
#include "platform/display.h"
#include "platform/platform.h"

using namespace plat;

namespace {

constexpr int kScreenW = 800, kScreenH = 600;

struct Format {
    const char* name;
    int depth;             // windowed depth setting
    Uint32 sdlFormat;
    std::uint32_t key;     // magenta in that format
};
const Format kFormats[] = {{"565", 16, SDL_PIXELFORMAT_RGB565, 0xF81F},
                           {"8888", 32, SDL_PIXELFORMAT_RGB888, 0x00FF00FF}};

// A sprite-like picture: opaque texture inside a disc, key colour around it
// and in a few holes, so about a third of the pixels are transparent.
std::uint32_t PatternPixel(const Format& f, int x, int y, int w, int h) {
    // Doubling the coordinates puts the centre at 0 without fractions and makes w the radius. With
    // w = h = 64, the corner (0, 0) gives 4096 + 4096 > 4096 and is key; (0, 32) gives 4096 + 0
    // and is inside. A 1 x 1 picture has dx = dy = -1, and 2 > 1 makes its one pixel key.
    const int dx = 2 * x - w, dy = 2 * y - h;
    const bool outside = static_cast<long>(dx) * dx + static_cast<long>(dy) * dy > static_cast<long>(w) * w;
    // 7 and 11 share no factor, so the holes fall on every eleventh pixel along a row.
    if (outside || (x * 7 + y * 3) % 11 == 0) return f.key;
    // Unsigned arithmetic wraps, and the value depends on x and y alone, so each run draws the
    // same texture.
    const std::uint32_t v = static_cast<std::uint32_t>(x * 2654435761u ^ y * 40503u);
    return f.depth == 32 ? v & 0x00FFFFFF : v & 0xFFFF & ~0u;
}

// Holds both sides of a comparison: a back buffer and a sprite on our device, and their SDL twins
// with the same pixels and key. Each benchmark builds its own before the timed loop, so setup
// stays out of the figures.
struct Scene {
    DisplayDevice* device = nullptr;
    Surface* back = nullptr;
    Surface* sprite = nullptr;
    SDL_Surface* sdlBack = nullptr;
    SDL_Surface* sdlSprite = nullptr;

    Scene(const Format& f, int w, int h) {
        SelectBackend(Backend::Headless);
        // No pixel format is passed when the surfaces are created below; the depth set here has to
        // agree with the bytes per pixel the fill loop writes.
        SetWindowedDepth(f.depth);
        CreateDevice(-1, &device);
        CreateSurface(device, SurfaceDesc{DDSCAPS_OFFSCREENPLAIN, kScreenW, kScreenH}, &back);
        CreateSurface(device, SurfaceDesc{DDSCAPS_OFFSCREENPLAIN, w, h}, &sprite);
        LockedRect l{};
        Lock(sprite, nullptr, DDLOCK_WAIT, &l);
        sdlSprite = SDL_CreateRGBSurfaceWithFormat(0, w, h, f.depth == 32 ? 32 : 16, f.sdlFormat);
        sdlBack = SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, f.depth == 32 ? 32 : 16, f.sdlFormat);
        const int bpp = f.depth == 32 ? 4 : 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = PatternPixel(f, x, y, w, h);
                // Copies the low bpp bytes of p, which relies on a little-endian machine: 0xF81F
                // at 16 bits is stored as 1F F8. Rows are stepped by each surface's own pitch,
                // since the two may pad differently.
                std::memcpy(static_cast<std::uint8_t*>(l.bits) + y * l.pitch + x * bpp, &p, bpp);
                std::memcpy(static_cast<std::uint8_t*>(sdlSprite->pixels) + y * sdlSprite->pitch + x * bpp, &p, bpp);
            }
        Unlock(sprite);
        // The same value for both ends of the range keys out exactly one colour.
        SetColorKey(sprite, DDCKEY_SRCBLT, f.key, f.key);
        SDL_SetColorKey(sdlSprite, SDL_TRUE, f.key);
        // With blending off SDL copies the pixels that are not key unchanged, which is the work
        // the keyed BltFast is asked to do.
        SDL_SetSurfaceBlendMode(sdlSprite, SDL_BLENDMODE_NONE);
    }
    ~Scene() {
        SDL_FreeSurface(sdlSprite);
        SDL_FreeSurface(sdlBack);
        // The surfaces go before the device they were created on.
        ReleaseSurface(sprite);
        ReleaseSurface(back);
        ReleaseDevice(device);
    }
};

// Counts the whole rectangle, transparent pixels included, so keyed, opaque and memcpy rates share
// one base: 64 x 64 at 16 bits is 8192 bytes a pass.
void SetBytes(benchmark::State& state, int w, int h, const Format& f) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * w * h * (f.depth == 32 ? 4 : 2));
}

void KeyedDraw(benchmark::State& state, Format f, int w, int h) {
    Scene s(f, w, h);
    // Centres the sprite: 64 x 64 lands at (368, 268), and a full-screen one at (0, 0).
    const int x = (kScreenW - w) / 2, y = (kScreenH - h) / 2;
    for (auto _ : state) {
        DdResult r = BltFast(s.back, x, y, s.sprite, nullptr, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
        benchmark::DoNotOptimize(r);
        // Makes the compiler treat the written pixels as read, so the drawing cannot be dropped or
        // moved out of the loop.
        benchmark::ClobberMemory();
    }
    SetBytes(state, w, h, f);
}

void SdlKeyedBlit(benchmark::State& state, Format f, int w, int h) {
    Scene s(f, w, h);
    SDL_Rect to{(kScreenW - w) / 2, (kScreenH - h) / 2, w, h};
    for (auto _ : state) {
        // SDL_BlitSurface writes the clipped rectangle back into its argument, so each pass gets a
        // new copy of the target.
        SDL_Rect d = to;
        int r = SDL_BlitSurface(s.sdlSprite, nullptr, s.sdlBack, &d);
        benchmark::DoNotOptimize(r);
        benchmark::ClobberMemory();
    }
    SetBytes(state, w, h, f);
}

void OpaqueDraw(benchmark::State& state, Format f) {
    Scene s(f, kScreenW, kScreenH);
    for (auto _ : state) {
        // The sprite still has its colour key set, but without DDBLTFAST_SRCCOLORKEY the draw does
        // not ask for it, leaving a plain copy to hold against FullMemcpy.
        DdResult r = BltFast(s.back, 0, 0, s.sprite, nullptr, DDBLTFAST_WAIT);
        benchmark::DoNotOptimize(r);
        benchmark::ClobberMemory();
    }
    SetBytes(state, kScreenW, kScreenH, f);
}

void Fill(benchmark::State& state, Format f) {
    // The fill reads no sprite, so the smallest one keeps the setup short.
    Scene s(f, 1, 1);
    for (auto _ : state) {
        // Null rectangles mean the whole back buffer, and colour 0 matches the bytes FullMemset
        // writes.
        DdResult r = Blt(s.back, nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, 0);
        benchmark::DoNotOptimize(r);
        benchmark::ClobberMemory();
    }
    SetBytes(state, kScreenW, kScreenH, f);
}

void FullMemcpy(benchmark::State& state, Format f) {
    const std::size_t n = static_cast<std::size_t>(kScreenW) * kScreenH * (f.depth == 32 ? 4 : 2);
    // Filling both buffers with non-zero values touches their pages before timing starts, so page
    // faults do not count against the copy.
    std::vector<std::uint8_t> a(n, 1), b(n, 2);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), n);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    SetBytes(state, kScreenW, kScreenH, f);
}

void FullMemset(benchmark::State& state, Format f) {
    const std::size_t n = static_cast<std::size_t>(kScreenW) * kScreenH * (f.depth == 32 ? 4 : 2);
    std::vector<std::uint8_t> a(n, 1);
    for (auto _ : state) {
        std::memset(a.data(), 0, n);
        benchmark::DoNotOptimize(a.data());
        benchmark::ClobberMemory();
    }
    SetBytes(state, kScreenW, kScreenH, f);
}

// Runs during static initialisation, so the benchmarks are registered before main starts; the
// returned 0 only gives the constant a value.
const int registered = [] {
    for (const Format& f : kFormats) {
        const std::string n = f.name;
        for (auto [w, h] : {std::pair{1, 1}, std::pair{64, 64}, std::pair{kScreenW, kScreenH}}) {
            const std::string size = std::to_string(w) + "x" + std::to_string(h);
            benchmark::RegisterBenchmark(("BM_KeyedDraw/" + n + "/" + size).c_str(), KeyedDraw, f, w, h);
            benchmark::RegisterBenchmark(("BM_SdlKeyedBlit/" + n + "/" + size).c_str(), SdlKeyedBlit, f, w, h);
        }
        // The same function and size as the 800x600 case above, under a name that pairs with
        // BM_FullMemcpy.
        benchmark::RegisterBenchmark(("BM_FullKeyedDraw/" + n).c_str(), KeyedDraw, f, kScreenW, kScreenH);
        benchmark::RegisterBenchmark(("BM_FullMemcpy/" + n).c_str(), FullMemcpy, f);
        benchmark::RegisterBenchmark(("BM_FullOpaqueDraw/" + n).c_str(), OpaqueDraw, f);
        benchmark::RegisterBenchmark(("BM_FullFill/" + n).c_str(), Fill, f);
        benchmark::RegisterBenchmark(("BM_FullMemset/" + n).c_str(), FullMemset, f);
    }
    return 0;
}();

}  // namespace
