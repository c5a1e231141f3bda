// The SDL backend's present of an 800 x 600 frame (5-6-5 and 8888, converted
// by the layer itself, as the real window shows it) against the smallest
// SDL2 present of the same picture, already in the texture's format: update
// the streaming texture, clear, copy, present. Both on SDL's dummy video
// driver (software renderer) in the same process; bench/ratios.py prints the
// ratios.
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "platform/core/backend.h"
#include "platform/frame.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "platform/window.h"

namespace {

constexpr int kW = 800, kH = 600;

std::intptr_t Proc(plat::WindowHandle w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
    return plat::DefWindowProc(w, m, wp, lp);
}

// The backend, with the program's window, started once for every benchmark.
bool OpenSdl() {
    static bool open = [] {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (!plat::SelectBackend(plat::Backend::Native)) return false;
        plat::RegisterWindowClass(plat::WindowClass{0, &Proc, "DEFAULT", "DEFAULT"});
        // The outer size whose client area is 800 x 600, as the shell makes it.
        return plat::CreateMainWindow(0, "DEFAULT", "bench", plat::WS_CAPTION, 0, 0, kW + 6, kH + 29) != 0;
    }();
    return open;
}

struct Format {
    const char* name;
    plat::PixelFormat format;
};
const Format kFormats[] = {{"565", {16, 0xF800, 0x07E0, 0x001F}}, {"8888", {32, 0x00FF0000, 0x0000FF00, 0x000000FF}}};

// A busy picture: every pixel different from its neighbours.
std::vector<std::uint8_t> Picture(const plat::PixelFormat& f) {
    const int bpp = f.bitsPerPixel / 8;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(kW) * kH * bpp);
    for (int i = 0; i < kW * kH; ++i) {
        const std::uint32_t v = static_cast<std::uint32_t>(i) * 2654435761u >> 7;
        std::memcpy(bits.data() + static_cast<std::size_t>(i) * bpp, &v, bpp);
    }
    return bits;
}

void BackendPresent(benchmark::State& state, Format f) {
    if (!OpenSdl()) return state.SkipWithError("no SDL display");
    const std::vector<std::uint8_t> bits = Picture(f.format);
    plat::detail::DisplayService* display = plat::detail::Current().display;
    for (auto _ : state) display->Present(bits.data(), kW * f.format.bitsPerPixel / 8, kW, kH, f.format);
    if (!plat::PresentedFrame().pixels) state.SkipWithError("nothing presented");
}

void MinimalPresent(benchmark::State& state, Format f) {
    if (!OpenSdl()) return state.SkipWithError("no SDL display");
    std::vector<std::uint32_t> xrgb(static_cast<std::size_t>(kW) * kH);
    const std::vector<std::uint8_t> bits = Picture(f.format);
    plat::ConvertToXrgb(bits.data(), kW * f.format.bitsPerPixel / 8, kW, kH, f.format, xrgb.data());
    SDL_Window* window = SDL_CreateWindow("minimal", 0, 0, kW, kH, 0);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kW, kH) : nullptr;
    if (!texture) {
        state.SkipWithError(SDL_GetError());
    } else {
        SDL_RenderSetLogicalSize(renderer, kW, kH);
        for (auto _ : state) {
            SDL_UpdateTexture(texture, nullptr, xrgb.data(), kW * 4);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
        }
    }
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
}

const int registered = [] {
    for (const Format& f : kFormats) {
        const std::string n = f.name;
        benchmark::RegisterBenchmark(("BM_SdlPresent/" + n).c_str(), BackendPresent, f);
        benchmark::RegisterBenchmark(("BM_MinimalSdlPresent/" + n).c_str(), MinimalPresent, f);
    }
    return 0;
}();

}  // namespace
