// The display in a page: each present converted once to the canvas's bytes
// and drawn at once; the browser shows it on its next refresh. Full screen
// is the page's (the Fullscreen API), the mode stays the program's.
#include <vector>
#include "platform/clock.h"
#include "platform/core/backend.h"
#include "platform/web/web.h"
#include "platform/web/web_window.h"

namespace plat::web {
namespace {

constexpr std::uint32_t kCaps = DDCAPS_3D | DDCAPS_BLT | DDCAPS_BLTSTRETCH | DDCAPS_COLORKEY;

struct PageDisplay final : plat::detail::DisplayService {
    std::vector<std::uint32_t> xrgb;   // the last present, as LastFrame gives it
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    bool fullScreen = false;
    int modeW = 0, modeH = 0;

    bool ClientArea(Rect* r) override {
        if (fullScreen) {
            *r = Rect{0, 0, modeW, modeH};
            return true;
        }
        return web::ClientArea(r);
    }
    void ScreenSize(int* w, int* h) override {
        *w = web_screen_width();
        *h = web_screen_height();
    }
    bool EnterFullScreen(int w, int h, int) override {
        fullScreen = true;
        modeW = w, modeH = h;
        web_request_full_screen(1);
        return true;
    }
    void LeaveFullScreen() override {
        fullScreen = false;
        web_request_full_screen(0);
    }
    void Present(const void* bits, int pitch, int w, int h, const PixelFormat& format) override {
        const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        if (xrgb.size() != n) {
            xrgb.resize(n);
            rgba.resize(n * 4);
        }
        width = w, height = h;
        ConvertToXrgb(bits, pitch, w, h, format, xrgb.data());
        std::uint8_t* out = rgba.data();
        for (std::uint32_t c : xrgb) {
            out[0] = static_cast<std::uint8_t>(c >> 16);
            out[1] = static_cast<std::uint8_t>(c >> 8);
            out[2] = static_cast<std::uint8_t>(c);
            out[3] = 255;
            out += 4;
        }
        web_present(rgba.data(), w, h);
    }
    Frame LastFrame() override {
        if (xrgb.empty()) return Frame{nullptr, 0, 0};
        return Frame{xrgb.data(), width, height};
    }
    // The canvas shows a copy already.
    void KeepPresented() override {}
    // The page draws on the display's refresh; a wait is the rest of a 1/60 s.
    void WaitVerticalBlank() override {
        const std::uint64_t now = plat::TimeMs();
        const std::uint64_t at = ((now * 60 / 1000 + 1) * 1000 + 59) / 60;
        if (at > now) plat::SleepMs(static_cast<std::uint32_t>(at - now));
    }
    void ReleasePresentation() override {}
    void Caps(DeviceCaps* hardware, DeviceCaps* emulation) override {
        *hardware = DeviceCaps{kCaps, DDSCAPS_TEXTURE | DDSCAPS_OFFSCREENPLAIN};
        *emulation = DeviceCaps{kCaps, DDSCAPS_TEXTURE | DDSCAPS_OFFSCREENPLAIN};
    }
};

}  // namespace

plat::detail::DisplayService* Display() {
    static PageDisplay service;
    return &service;
}

}  // namespace plat::web
