// The pixel-effect draws against SDL2 doing the same work on the same
// 256 x 256 sprite in the same run: the alpha blend against
// SDL_SetSurfaceAlphaMod + SDL_BlitSurface, the additive draw against an
// SDL_BLENDMODE_ADD blit, the rotated zoom against SDL2_gfx's
// rotozoomSurface followed by its blit. Both sides skip the sprite's key
// colour (0). SDL2 runs first; ours reports its time as a share of SDL2's
// (vs_sdl; the goal is 0.5 or less).
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <SDL2_rotozoom.h>
#include <cstdint>
#include <cstring>
#include <string>
#include "draw/display.h"
#include "draw/effects.h"
#include "draw/objects.h"
#include "platform/display.h"
#include "text_peer.h"

namespace {

constexpr int kSize = 256;
constexpr int kAngle = 30;
constexpr float kZoom = 1.5f;

using textpeer::Depth;
using textpeer::kDepths;

enum Work { kAlpha, kAdd, kRotoZoom, kWorks };
const char* const kWorkNames[kWorks] = {"Alpha", "Add", "RotatedZoom"};

double g_sdlNs[kWorks][std::size(kDepths)];

template <typename Fn>
double TimedLoop(benchmark::State& state, Fn fn) {
    return textpeer::TimedLoop(state, [&] {
        fn();
        benchmark::ClobberMemory();
    });
}

// A sprite: texture inside a disc, the key colour (0) around it.
std::uint32_t SpritePixel(int depth, int x, int y) {
    const int dx = 2 * x - kSize, dy = 2 * y - kSize;
    if (dx * dx + dy * dy > kSize * kSize) return 0;
    const std::uint32_t v = static_cast<std::uint32_t>(x * 2654435761u ^ y * 40503u) | 0x0841;
    return depth == 32 ? v & 0x00FFFFFF : v & 0xFFFF;
}

void FillPixels(void* bits, int pitch, int depth) {
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const std::uint32_t p = SpritePixel(depth, x, y);
            std::memcpy(static_cast<std::uint8_t*>(bits) + y * pitch + x * (depth / 8), &p, depth / 8);
        }
}

// The framework's screen at a depth (kept for the run) and the sprite on it.
int g_sprite = 0;
bool OpenScreen(int depth) {
    static int spriteDepth = 0;
    if (!textpeer::OpenScreen(depth)) return false;
    if (spriteDepth == depth) return true;
    plat::PixelFormat format{};
    plat::GetPixelFormat(elDraw::BackBuffer, &format);
    if (format.bitsPerPixel != (depth == 32 ? 32 : 16)) return false;
    g_sprite = elDraw::CreateObject(kSize, kSize, 1);
    plat::LockedRect l{};
    plat::Surface* s = elDraw::ObjectTable[g_sprite].Surface;
    if (plat::Lock(s, nullptr, plat::DDLOCK_WAIT, &l) != plat::DD_OK) return false;
    FillPixels(l.bits, l.pitch, depth);
    plat::Unlock(s);
    spriteDepth = depth;
    return true;
}

// The rotated, zoomed sprite's box as rotozoomSurface sizes it.
void RotoZoomBox(int* w, int* h) {
    rotozoomSurfaceSize(kSize, kSize, kAngle, kZoom, w, h);
}

void BM_Sdl(benchmark::State& state, Work work, int di) {
    const Depth& d = kDepths[di];
    SDL_Surface* sprite = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, d.depth, d.sdlFormat);
    SDL_Surface* back = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, d.depth, d.sdlFormat);
    FillPixels(sprite->pixels, sprite->pitch, d.depth);
    SDL_SetColorKey(sprite, SDL_TRUE, 0);
    SDL_Rect at{(800 - kSize) / 2, (600 - kSize) / 2, kSize, kSize};
    double ns = 0;
    if (work == kAlpha) {
        SDL_SetSurfaceBlendMode(sprite, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceAlphaMod(sprite, 128);
        ns = TimedLoop(state, [&] {
            SDL_Rect to = at;
            SDL_BlitSurface(sprite, nullptr, back, &to);
        });
    } else if (work == kAdd) {
        SDL_SetSurfaceBlendMode(sprite, SDL_BLENDMODE_ADD);
        ns = TimedLoop(state, [&] {
            SDL_Rect to = at;
            SDL_BlitSurface(sprite, nullptr, back, &to);
        });
    } else {
        int w = 0, h = 0;
        RotoZoomBox(&w, &h);
        ns = TimedLoop(state, [&] {
            SDL_Surface* turned = rotozoomSurface(sprite, kAngle, kZoom, SMOOTHING_OFF);
            SDL_Rect to{(800 - w) / 2, (600 - h) / 2, w, h};
            SDL_BlitSurface(turned, nullptr, back, &to);
            SDL_FreeSurface(turned);
        });
    }
    g_sdlNs[work][di] = ns;
    SDL_FreeSurface(back);
    SDL_FreeSurface(sprite);
}

void BM_Ours(benchmark::State& state, Work work, int di) {
    const Depth& d = kDepths[di];
    if (!OpenScreen(d.depth)) {
        state.SkipWithError("no screen");
        return;
    }
    const int x = (800 - kSize) / 2, y = (600 - kSize) / 2;
    int w = 0, h = 0;
    RotoZoomBox(&w, &h);
    double ns = TimedLoop(state, [&] {
        int r = 0;
        if (work == kAlpha) r = elDraw::DrawAlpha(x, y, 0.5f, g_sprite, 0, 0, kSize, kSize);
        if (work == kAdd) r = elDraw::DrawAdd(x, y, g_sprite, 0, 0, kSize, kSize);
        if (work == kRotoZoom)
            r = elDraw::DrawRotatedZoom((800 - w) / 2, (600 - h) / 2, w, h, kAngle, kZoom, g_sprite, 0, 0, kSize,
                                        kSize);
        benchmark::DoNotOptimize(r);
    });
    if (g_sdlNs[work][di] > 0) state.counters["vs_sdl"] = ns / g_sdlNs[work][di];
}

int Register() {
    for (int di = 0; di < static_cast<int>(std::size(kDepths)); ++di)
        for (int work = 0; work < kWorks; ++work) {
            const std::string tail = std::string(kWorkNames[work]) + "/" + kDepths[di].name;
            benchmark::RegisterBenchmark(("BM_Sdl" + tail).c_str(), BM_Sdl, static_cast<Work>(work), di);
            benchmark::RegisterBenchmark(("BM_Draw" + tail).c_str(), BM_Ours, static_cast<Work>(work), di);
        }
    return 0;
}
const int kRegistered = Register();

}  // namespace
