// The headless display: the primary's last presented image kept in memory,
// a vertical blank every 1/60 s of the virtual clock, and the test hooks
// for loss, refused modes, busy blits and failing calls.
#include <cstring>
#include <vector>
#include "platform/clock.h"
#include "platform/core/backend.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_state.h"

namespace plat::headless {
namespace {

// Presenting stores only the caller's pointer, layout and format; the pixels are read later, when
// Presented or LastFrame asks through Shown. KeepPresented therefore has to run while the old
// pixels are still intact, and from then on the copy it takes is shown. The service methods and
// the test hooks share one DisplayState: hooks set refusals, busy counts and failures, and the
// service calls consume or obey them. WaitVerticalBlank marks the state so that the next Present
// counts as made on a refresh.
constexpr std::uint32_t kAllCaps = DDCAPS_3D | DDCAPS_BLT | DDCAPS_BLTSTRETCH | DDCAPS_COLORKEY;

struct DisplayState {
    const std::uint8_t* live = nullptr;   // the primary's memory, while it holds the last present
    std::vector<std::uint8_t> image;      // a copy, once the primary changed or went
    int width = 0, height = 0, pitch = 0, bpp = 0;
    int presents = 0, vblankWaits = 0;
    bool blankWaited = false, presentedOnRefresh = false;   // the virtual refresh's
    PixelFormat format{};
    std::vector<std::uint32_t> converted;
    int convertedAt = -1;
    bool fullScreen = false;
    int modeW = 0, modeH = 0, modeBpp = 0;
    int refusedDepth = 0;
    int busy = 0;
    int failIn[static_cast<int>(DisplayCall::Count)] = {};
    DeviceCaps hardware{kAllCaps, DDSCAPS_TEXTURE | DDSCAPS_OFFSCREENPLAIN};
    DeviceCaps emulation{kAllCaps, DDSCAPS_TEXTURE | DDSCAPS_OFFSCREENPLAIN};
};

DisplayState& D() {
    static DisplayState state;
    return state;
}

// The live pointer wins over the copy, because the image from an earlier KeepPresented stays in
// place when a newer Present arrives. Null means that nothing has been presented since the last
// reset.
const std::uint8_t* Shown(const DisplayState& d) {
    if (d.live) return d.live;
    return d.image.empty() ? nullptr : d.image.data();
}

struct HeadlessDisplay final : plat::detail::DisplayService {
    bool ClientArea(Rect* r) override {
        const WindowState& w = detail::S().window;
        if (!w.exists) return false;
        // In full screen the client area starts at the screen's origin with the mode's size,
        // wherever the window itself was placed.
        if (D().fullScreen) {
            *r = Rect{0, 0, D().modeW, D().modeH};
            return true;
        }
        *r = Rect{w.clientX, w.clientY, w.clientX + w.width, w.clientY + w.height};
        return true;
    }
    void ScreenSize(int* width, int* height) override {
        *width = detail::S().screenW;
        *height = detail::S().screenH;
    }
    bool EnterFullScreen(int width, int height, int bpp) override {
        // With the default refusedDepth of 0 no real colour depth is turned down. A refusal
        // returns before the state changes, so an earlier mode stays in force.
        if (bpp == D().refusedDepth) return false;
        D().fullScreen = true;
        D().modeW = width, D().modeH = height, D().modeBpp = bpp;
        return true;
    }
    void LeaveFullScreen() override { D().fullScreen = false; }
    void Present(const void* bits, int pitch, int width, int height,
                 const PixelFormat& format) override {
        DisplayState& d = D();
        // What the window shows is the primary itself until it changes otherwise.
        d.live = static_cast<const std::uint8_t*>(bits);
        d.width = width, d.height = height, d.pitch = pitch, d.bpp = format.bitsPerPixel;
        d.format = format;
        ++d.presents;
        // The mark is used up by one present: wait, present, present gives true after the first
        // present and false after the second.
        d.presentedOnRefresh = d.blankWaited;
        d.blankWaited = false;
    }
    bool PresentedOnRefresh() override { return D().presentedOnRefresh; }
    Frame LastFrame() override {
        DisplayState& d = D();
        const std::uint8_t* shown = Shown(d);
        if (!shown) return Frame{nullptr, 0, 0};
        // Converted when asked: the headless frame stays a plain copy.
        if (d.convertedAt != d.presents) {
            d.converted.resize(static_cast<std::size_t>(d.width) * d.height);
            ConvertToXrgb(shown, d.pitch, d.width, d.height, d.format, d.converted.data());
            d.convertedAt = d.presents;
        }
        return Frame{d.converted.data(), d.width, d.height};
    }
    void KeepPresented() override {
        DisplayState& d = D();
        // Without a live pointer the image may already hold the last present, so it is left alone
        // and a second call does no harm.
        if (!d.live) return;
        // Whole rows are copied, padding included, so the stored pitch still describes the copy.
        d.image.assign(d.live, d.live + static_cast<std::size_t>(d.pitch) * d.height);
        d.live = nullptr;
    }
    void WaitVerticalBlank() override {
        ++D().vblankWaits;
        D().blankWaited = true;
        // The next 1/60 s boundary of the virtual clock.
        const std::uint64_t now = plat::TimeMs();
        // The division drops the blank already reached and the 1 picks the following one; adding
        // 59 below rounds its time up to a whole millisecond. At 1000 ms the frame is 61 and the
        // time 61059 / 60 = 1017, so the wait is 17 ms. At 1017 the next is 1034.
        const std::uint64_t frame = now * 60 / 1000 + 1;
        const std::uint64_t at = (frame * 1000 + 59) / 60;
        if (at > now) plat::SleepMs(static_cast<std::uint32_t>(at - now));
    }
    void ReleasePresentation() override {}
    bool TakeBusy() override {
        if (D().busy <= 0) return false;
        --D().busy;
        return true;
    }
    bool Fails(DisplayCall call) override {
        // This is a countdown: with 3 set, two calls pass, the third fails, and the counter then
        // rests at 0 so that later calls pass.
        int& n = D().failIn[static_cast<int>(call)];
        if (n <= 0) return false;
        return --n == 0;
    }
    void Caps(DeviceCaps* hardware, DeviceCaps* emulation) override {
        *hardware = D().hardware;
        *emulation = D().emulation;
    }
};

}  // namespace

namespace detail {
plat::detail::DisplayService* Display() {
    static HeadlessDisplay display;
    return &display;
}
void ResetDisplay() {
    // This drops the presented pointer, the counters, the scripted failures and any capabilities a
    // test has set.
    D() = DisplayState{};
    plat::detail::ResetDisplayCore();
}
}  // namespace detail

void LoseAllSurfaces() { plat::detail::LoseAllSurfaces(true); }
void RefuseDisplayDepth(int bpp) { D().refusedDepth = bpp; }
void SetBusy(int count) { D().busy = count; }
void FailDisplayCall(DisplayCall call, int nth) {
    // Count is the length of failIn, so as an index it would lie one past the end.
    if (call != DisplayCall::Count) D().failIn[static_cast<int>(call)] = nth;
}
void SetDeviceCaps(const DeviceCaps& hardware, const DeviceCaps& emulation) {
    D().hardware = hardware;
    D().emulation = emulation;
}

ScreenImage Presented() {
    const DisplayState& d = D();
    return ScreenImage{Shown(d), d.width, d.height, d.pitch, d.bpp};
}
int Presents() { return D().presents; }
int VerticalBlankWaits() { return D().vblankWaits; }
// The mode's figures stay after LeaveFullScreen; only the return value tells whether they are in
// force.
bool FullScreen(int* width, int* height, int* bpp) {
    if (width) *width = D().modeW;
    if (height) *height = D().modeH;
    if (bpp) *bpp = D().modeBpp;
    return D().fullScreen;
}

}  // namespace plat::headless
