// The pixel-effect draws against the fastest way SDL2 offers a user for the
// same work on the same 256 x 256 sprite, in the same run:
//  - DrawAlpha against SDL_BLENDMODE_BLEND of an ARGB8888 sprite whose
//    alpha is 128 inside the disc and 0 around it. A colour key or a
//    surface alpha-mod sends SDL down its generic per-pixel blitter; per-pixel
//    alpha from ARGB8888 is the one blend SDL has hand-written loops for, to
//    565 as to 32-bit targets.
//  - DrawAdd against SDL_BLENDMODE_ADD of the same sprite with alpha 255
//    inside the disc: ARGB8888 to RGB888 is one of SDL's generated blitters,
//    and without a colour key no test is added to its loop.
//  - DrawRotatedZoom against SDL2_gfx's rotozoomSurface of a 32-bit sprite
//    (any other depth is first converted to 32 bits) and the blit of its
//    result, which keeps the sprite's format: on a 32-bit screen an RGB888
//    sprite keyed with 0, whose keyed same-format copy beats the alpha loop
//    there (about 300 against 410 us); on 565 the ARGB8888 sprite with alpha
//    255, whose per-pixel-alpha loop beats the keyed conversion (about 430
//    against 460 us).
// Ours draws the sprite with its key colour (0) around the disc, as the
// framework's objects are. Pairs: BM_Effect<member>/<format> against
// BM_Peer<member>/<format>; bench/ratios.py prints the ratios.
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
const char* const kWorkNames[kWorks] = {"DrawAlpha", "DrawAdd", "DrawRotatedZoom"};

bool InDisc(int x, int y) {
    const int dx = 2 * x - kSize, dy = 2 * y - kSize;
    return dx * dx + dy * dy <= kSize * kSize;
}

// A sprite: texture inside a disc, the key colour (0) around it.
std::uint32_t SpritePixel(int depth, int x, int y) {
    if (!InDisc(x, y)) return 0;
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

// The same texture as ARGB8888 with the given alpha inside the disc, 0 around it.
SDL_Surface* AlphaSprite(std::uint32_t alpha) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const std::uint32_t p = InDisc(x, y) ? SpritePixel(32, x, y) | alpha << 24 : 0;
            std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4, &p, 4);
        }
    return s;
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

void BM_Peer(benchmark::State& state, Work work, int di) {
    const Depth& d = kDepths[di];
    SDL_Surface* sprite = nullptr;
    const bool keyed = work == kRotoZoom && d.depth == 32;
    if (keyed) {
        sprite = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, d.sdlFormat);
        FillPixels(sprite->pixels, sprite->pitch, 32);
        SDL_SetColorKey(sprite, SDL_TRUE, 0);
    } else {
        sprite = AlphaSprite(work == kAlpha ? 128 : 255);
        SDL_SetSurfaceBlendMode(sprite, work == kAdd ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    }
    SDL_Surface* back = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, d.depth, d.sdlFormat);
    const SDL_Rect at{(800 - kSize) / 2, (600 - kSize) / 2, kSize, kSize};
    int w = 0, h = 0;
    RotoZoomBox(&w, &h);
    for (auto _ : state) {
        if (work == kRotoZoom) {
            SDL_Surface* turned = rotozoomSurface(sprite, kAngle, kZoom, SMOOTHING_OFF);
            if (!keyed) SDL_SetSurfaceBlendMode(turned, SDL_BLENDMODE_BLEND);
            SDL_Rect to{(800 - w) / 2, (600 - h) / 2, w, h};
            SDL_BlitSurface(turned, nullptr, back, &to);
            SDL_FreeSurface(turned);
        } else {
            SDL_Rect to = at;
            SDL_BlitSurface(sprite, nullptr, back, &to);
        }
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(back);
    SDL_FreeSurface(sprite);
}

void BM_Effect(benchmark::State& state, Work work, int di) {
    const Depth& d = kDepths[di];
    if (!OpenScreen(d.depth)) {
        state.SkipWithError("no screen");
        return;
    }
    const int x = (800 - kSize) / 2, y = (600 - kSize) / 2;
    int w = 0, h = 0;
    RotoZoomBox(&w, &h);
    for (auto _ : state) {
        int r = 0;
        if (work == kAlpha) r = elDraw::DrawAlpha(x, y, 0.5f, g_sprite, 0, 0, kSize, kSize);
        if (work == kAdd) r = elDraw::DrawAdd(x, y, g_sprite, 0, 0, kSize, kSize);
        if (work == kRotoZoom)
            r = elDraw::DrawRotatedZoom((800 - w) / 2, (600 - h) / 2, w, h, kAngle, kZoom, g_sprite, 0, 0, kSize,
                                        kSize);
        benchmark::DoNotOptimize(r);
        benchmark::ClobberMemory();
    }
}

int Register() {
    for (int di = 0; di < static_cast<int>(std::size(kDepths)); ++di)
        for (int work = 0; work < kWorks; ++work) {
            const std::string tail = std::string(kWorkNames[work]) + "/" + kDepths[di].name;
            benchmark::RegisterBenchmark(("BM_Peer" + tail).c_str(), BM_Peer, static_cast<Work>(work), di);
            benchmark::RegisterBenchmark(("BM_Effect" + tail).c_str(), BM_Effect, static_cast<Work>(work), di);
        }
    return 0;
}
const int kRegistered = Register();

}  // namespace
