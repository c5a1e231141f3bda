// The real display: the primary's client image shown through an SDL
// streaming texture at the largest whole multiple that fits the window, or
// as full screen's scaling says, with black bars; a reset of the renderer's device or targets
// loses every surface.
#include <errno.h>
#include <SDL.h>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>
#include "platform/core/backend.h"
#include "platform/sdl/sdl_window.h"

namespace plat::sdl {
namespace {

constexpr std::uint32_t kAllCaps = DDCAPS_3D | DDCAPS_BLT | DDCAPS_BLTSTRETCH | DDCAPS_COLORKEY;

struct SdlDisplay final : plat::detail::DisplayService {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureW = 0, textureH = 0;
    // What the window shows, converted by the layer itself straight into the
    // texture, so that it equals the headless backend's image pixel for
    // pixel. The primary's bits stay what was shown until it changes without
    // a present; only then, or when a screenshot asks, are they converted
    // into frame as well.
    const void* shown = nullptr;
    int shownPitch = 0;
    PixelFormat shownFormat{};
    std::vector<std::uint32_t> frame;
    int frameW = 0, frameH = 0;
    bool frameCurrent = false;
    bool fullScreen = false;
    int modeW = 0, modeH = 0;
    bool watching = false;
    bool reported = false;
    Uint64 vblankPhase = 0;
    bool vsyncOn = false;
    bool blankAsked = false;          // a wait for the blank since the last present
    bool presentedOnRefresh = false;

    // SDL 2 counts the bytes of a window's X11 framebuffer in an int, and a
    // window past that (made so from outside with no window manager; the
    // window service brings it back within the screen) would have it ask
    // for an overflowed size: no renderer is kept for such a window.
    static bool FitsFramebuffer(int width, int height) {
        return static_cast<std::int64_t>(width) * height * 4 <= INT_MAX;
    }

    static int Watch(void* self, SDL_Event* e) {
        // Added before the renderer is made, so called before the renderer's
        // own watch, which would size its output.
        if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
            SDL_GetWindowFromID(e->window.windowID) == MainWindow() &&
            !FitsFramebuffer(e->window.data1, e->window.data2)) {
            auto* d = static_cast<SdlDisplay*>(self);
            if (d->texture) SDL_DestroyTexture(d->texture);
            if (d->renderer) SDL_DestroyRenderer(d->renderer);
            d->texture = nullptr;
            d->renderer = nullptr;
        }
        if (e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET) {
            auto* d = static_cast<SdlDisplay*>(self);
            // The texture's memory is gone; a device reset takes the renderer too.
            if (d->texture) SDL_DestroyTexture(d->texture);
            d->texture = nullptr;
            if (e->type == SDL_RENDER_DEVICE_RESET) {
                if (d->renderer) SDL_DestroyRenderer(d->renderer);
                d->renderer = nullptr;
            }
            plat::detail::LoseAllSurfaces(false);
        }
        return 0;
    }

    bool ClientArea(Rect* r) override {
        SDL_Window* w = MainWindow();
        if (!w) return false;
        if (fullScreen) {
            *r = Rect{0, 0, modeW, modeH};
            return true;
        }
        // The client keeps its size however the window is scaled.
        int x, y, width, height;
        SDL_GetWindowPosition(w, &x, &y);
        ClientSize(&width, &height);
        *r = Rect{x, y, x + width, y + height};
        return true;
    }

    void ScreenSize(int* width, int* height) override {
        SDL_DisplayMode mode;
        SDL_Window* w = MainWindow();
        const int index = w ? SDL_GetWindowDisplayIndex(w) : 0;
        if (SDL_GetDesktopDisplayMode(index < 0 ? 0 : index, &mode) == 0) {
            *width = mode.w;
            *height = mode.h;
        } else {
            *width = 1920;
            *height = 1080;
        }
    }

    // The desktop keeps its mode; the picture is scaled to fill the screen.
    bool EnterFullScreen(int width, int height, int) override {
        SDL_Window* w = MainWindow();
        if (!w || SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
        fullScreen = true;
        modeW = width;
        modeH = height;
        return true;
    }

    void LeaveFullScreen() override {
        if (SDL_Window* w = MainWindow()) SDL_SetWindowFullscreen(w, 0);
        fullScreen = false;
    }

    bool EnsureRenderer() {
        if (renderer) return true;
        SDL_Window* w = MainWindow();
        if (!w) return false;
        int windowW = 0, windowH = 0;
        SDL_GetWindowSize(w, &windowW, &windowH);
        if (!FitsFramebuffer(windowW, windowH)) return false;
        if (!watching) {
            SDL_AddEventWatch(&SdlDisplay::Watch, this);
            watching = true;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        // SDL's software renderer (no GL, or asked for) would hand its
        // picture to X11 through a GL texture, which under Mesa's software
        // rasteriser costs several times our whole frame; X11 takes it
        // straight from shared memory instead. A user's own setting wins.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && !std::strcmp(driver, "x11")) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(w, -1, 0);
        if (!renderer && !reported) {
            std::fprintf(stderr, "%s: no renderer for the window: %s\n", program_invocation_short_name,
                         SDL_GetError());
            reported = true;
        }
        // Whatever a renderer reports as created (SDL's software one reports
        // vertical sync without keeping it), it starts off for certain.
        vsyncOn = true;
        if (renderer) SetVSync(false);
        return renderer != nullptr;
    }

    void SetVSync(bool on) {
        if (on == vsyncOn) return;
        if (SDL_RenderSetVSync(renderer, on ? 1 : 0) == 0) vsyncOn = on;
    }

    void Present(const void* bits, int pitch, int width, int height,
                 const PixelFormat& format) override {
        shown = bits, shownPitch = pitch, shownFormat = format;
        frameW = width, frameH = height;
        frameCurrent = false;
        if (!EnsureRenderer()) return;
        if (!texture || width != textureW || height != textureH) {
            if (texture) SDL_DestroyTexture(texture);
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
            if (!texture) return;
            textureW = width, textureH = height;
        }
        void* pixels = nullptr;
        int texturePitch = 0;
        if (SDL_LockTexture(texture, nullptr, &pixels, &texturePitch) != 0) return;
        ConvertToXrgb(bits, pitch, width, height, format, static_cast<std::uint32_t*>(pixels), texturePitch);
        SDL_UnlockTexture(texture);
        CopyToOutput();
        // A present right after a wait for the blank is held to the refresh
        // by the renderer itself; any other present goes out at once.
        SetVSync(blankAsked);
        if (blankAsked && !vsyncOn) WaitForRefreshPeriod();   // a renderer that cannot
        SDL_RenderPresent(renderer);
        SDL_RendererInfo info{};
        presentedOnRefresh = blankAsked && SDL_GetRendererInfo(renderer, &info) == 0 &&
                             (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        blankAsked = false;
    }

    // The texture at its place in the output, nearest-neighbour, bars black.
    void CopyToOutput() {
        int outW = 0, outH = 0;
        if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0) outW = textureW, outH = textureH;
        const plat::detail::Placement p =
            plat::detail::FitPicture(textureW, textureH, outW, outH, Scaling(SDL_RenderGetWindow(renderer)));
        const SDL_Rect dst{p.x, p.y, p.width, p.height};
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
    }

    // The last frame again, at the window's new size; no frame of the
    // program's, so the pacing's bookkeeping is left alone.
    void Show() {
        if (!renderer || !texture) return;
        CopyToOutput();
        SDL_RenderPresent(renderer);
    }

    void ConvertShown() {
        if (!shown || frameCurrent) return;
        frame.resize(static_cast<std::size_t>(frameW) * frameH);
        ConvertToXrgb(shown, shownPitch, frameW, frameH, shownFormat, frame.data());
        frameCurrent = true;
    }

    void KeepPresented() override {
        ConvertShown();
        shown = nullptr;
    }

    Frame LastFrame() override {
        ConvertShown();
        return Frame{frame.empty() ? nullptr : frame.data(), frameW, frameH};
    }

    // SDL has no wait for the blank itself: the present that follows waits
    // with the renderer's vertical sync. A second wait with no present in
    // between still takes its time, so a loop that waits without drawing
    // keeps its pace.
    void WaitVerticalBlank() override {
        if (!blankAsked) {
            blankAsked = true;
            return;
        }
        WaitForRefreshPeriod();
    }

    bool PresentedOnRefresh() override { return presentedOnRefresh; }

    // The next refresh period of the window's display, counted from the first wait.
    void WaitForRefreshPeriod() {
        SDL_DisplayMode mode;
        SDL_Window* w = MainWindow();
        int hz = 60;
        if (w && SDL_GetWindowDisplayMode(w, &mode) == 0 && mode.refresh_rate > 0) hz = mode.refresh_rate;
        const Uint64 freq = SDL_GetPerformanceFrequency();
        const Uint64 now = SDL_GetPerformanceCounter();
        if (vblankPhase == 0) vblankPhase = now;
        const Uint64 period = freq / static_cast<Uint64>(hz);
        const Uint64 next = vblankPhase + ((now - vblankPhase) / period + 1) * period;
        const Uint64 ms = (next - now) * 1000 / freq;
        if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
        while (SDL_GetPerformanceCounter() < next) {
        }
    }

    void ReleasePresentation() override {
        blankAsked = presentedOnRefresh = false;
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        texture = nullptr;
        renderer = nullptr;
        if (watching) SDL_DelEventWatch(&SdlDisplay::Watch, this);
        watching = false;
    }

    void Caps(DeviceCaps* hardware, DeviceCaps* emulation) override {
        *hardware = DeviceCaps{kAllCaps, DDSCAPS_TEXTURE | DDSCAPS_OFFSCREENPLAIN};
        *emulation = *hardware;
    }
};

}  // namespace

plat::detail::DisplayService* Display() {
    static SdlDisplay display;
    return &display;
}

void Repaint() { static_cast<SdlDisplay*>(Display())->Show(); }

}  // namespace plat::sdl
