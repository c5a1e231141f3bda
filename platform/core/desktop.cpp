// Extra keys, the pad as keys and the window's start settings, shared by
// both backends.
#include "platform/desktop.h"
#include <algorithm>
#include "platform/core/backend.h"
#include "platform/core/desktop_state.h"
#include "platform/key_codes.h"

namespace plat {
namespace detail {
namespace {

// Keeps the window's start settings, the key bindings and the pad mapping in three globals, which
// the setters at the end fill in and the detail functions read. A PollPadKeys call merges up to
// kPads pads into one wanted state, compares it with the state held since the last call and posts
// a key only where the two differ. FitPicture and StartSize are plain arithmetic on sizes and use
// none of that state.
constexpr int kKeys = 256;
// A stick pushed this far from rest (SDL's units, of 32767) presses its arrow;
// it lets go only nearer the middle, so a stick held near the edge cannot chatter.
constexpr int kPress = 16384, kRelease = 12288;
constexpr int kPads = 8;

// The pad's keys: the four arrows, then one for each button.
constexpr int kLeft = 0, kRight = 1, kUp = 2, kDown = 3, kFirstButton = 4;
constexpr int kPadKeys = kFirstButton + static_cast<int>(PadButtonCount);

struct PadKeys {
    bool on = false, started = false, arrows = true;
    // Indexed by PadButton. A 0 posts no key, though the button's held state is still tracked.
    int buttonKey[PadButtonCount] = {'C', 'V', 0, 0, VK_ESCAPE, 0, 0};
    bool held[kPadKeys] = {};
    int heldKey[kPadKeys] = {};   // what a held key pressed, so a change of mapping releases the right one
};

DesktopState g_desktop;
int g_bound[kKeys];
PadKeys g_pad;

int PadKey(int slot) {
    static const int arrows[4] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
    return slot < kFirstButton ? arrows[slot] : g_pad.buttonKey[slot - kFirstButton];
}

}  // namespace

DesktopState& Desktop() { return g_desktop; }

Placement FitPicture(int width, int height, int outW, int outH, Scaling scaling) {
    if (width <= 0 || height <= 0 || outW <= 0 || outH <= 0) return Placement{0, 0, width, height};
    int w = width, h = height;
    // Whole division gives the multiple that fits both ways: 640x480 in 1920x1080 gives min(3, 2)
    // = 2, so Integer shows 1280x960 at (320, 60). Fit compares the shapes by cross products, in
    // 64 bits so they cannot overflow, and gives 1440x1080 at (240, 0).
    const int scale = outW / width < outH / height ? outW / width : outH / height;
    if (scaling == Scaling::Integer && scale >= 1) {
        w = width * scale, h = height * scale;
    } else if (static_cast<long long>(outW) * height < static_cast<long long>(outH) * width) {
        // narrower than the picture's shape
        w = outW, h = height * outW / width;
    } else {
        w = width * outH / height, h = outH;
    }
    return Placement{(outW - w) / 2, (outH - h) / 2, w, h};
}

Size StartSize(int width, int height, int scale, int areaW, int areaH) {
    if (width <= 0 || height <= 0) return Size{width, height};
    if (areaW <= 0 || areaH <= 0) return Size{width * (scale > 0 ? scale : 1), height * (scale > 0 ? scale : 1)};
    const int fits = std::min(areaW / width, areaH / height);
    if (fits < 1) {
        const Placement p = FitPicture(width, height, areaW, areaH, Scaling::Fit);
        return Size{p.width, p.height};
    }
    // A 640x480 client in a 1920x1040 area fits twice, so a scale of 3 is cut to 2 and a scale of
    // 0 takes the 2 as it is.
    const int s = scale > 0 ? std::min(scale, fits) : fits;
    return Size{width * s, height * s};
}

int BoundKey(int vk) { return vk >= 0 && vk < kKeys && g_bound[vk] ? g_bound[vk] : vk; }

void PollPadKeys() {
    if (!g_pad.on) return;
    JoystickService* js = Current().joysticks;
    if (!js) return;
    if (!g_pad.started) {
        js->Start();
        g_pad.started = true;
    }
    bool want[kPadKeys] = {};
    int ids[kPads];
    const int n = js->Connected(ids, kPads);
    for (int i = 0; i < n; ++i) {
        NativeJoystick j{};
        // A pad that cannot be read adds nothing to `want`, so its keys are released below unless
        // another pad holds them.
        if (!js->Read(ids[i], &j)) continue;
        // Pushed or still held past the release point.
        auto past = [](int v, int limit, bool held) { return held ? v >= kRelease * limit / kPress : v >= limit; };
        // An arrow not yet held needs 16384; once held it stays down until the stick falls below
        // 12288. The held state is the merged one, so it applies to whichever pad is read.
        if (g_pad.arrows) {
            want[kLeft] |= past(-j.x, kPress, g_pad.held[kLeft]);
            want[kRight] |= past(j.x, kPress, g_pad.held[kRight]);
            want[kUp] |= past(-j.y, kPress, g_pad.held[kUp]);
            want[kDown] |= past(j.y, kPress, g_pad.held[kDown]);
        }
        for (int b = 0; b < 4; ++b) want[kFirstButton + b] |= j.buttons[b];
        want[kFirstButton + static_cast<int>(PadBack)] |= j.back;
        want[kFirstButton + static_cast<int>(PadLeftShoulder)] |= j.leftShoulder;
        want[kFirstButton + static_cast<int>(PadRightShoulder)] |= j.rightShoulder;
    }
    for (int k = 0; k < kPadKeys; ++k) {
        if (want[k] == g_pad.held[k]) continue;
        g_pad.held[k] = want[k];
        // The key is looked up only on a press. The release reuses the stored one, even if
        // SetPadKey has changed the button in between.
        if (want[k]) g_pad.heldKey[k] = PadKey(k);
        if (g_pad.heldKey[k]) PostKey(g_pad.heldKey[k], want[k]);
    }
}

void ResetDesktop() {
    g_desktop = DesktopState{};
    for (int& b : g_bound) b = 0;
    // This also clears `started`, so the next poll with pad keys on calls Start again.
    g_pad = PadKeys{};
}

}  // namespace detail

void SetWindowIdentity(const char* iconFile, const char* className) {
    detail::g_desktop.iconFile = iconFile ? iconFile : "";
    detail::g_desktop.className = className ? className : "";
}

void SetWindowStart(int scale, bool fullScreen) {
    // A negative scale becomes 1, but 0 is kept, since StartSize takes it as the largest multiple
    // that fits.
    detail::g_desktop.startScale = scale < 0 ? 1 : scale;
    detail::g_desktop.startFullScreen = fullScreen;
}

void SetFullScreenScaling(Scaling scaling) { detail::g_desktop.fullScreenScaling = scaling; }

void SetScreenshotKey(void (*save)()) { detail::g_desktop.screenshot = save; }

void BindKey(int from, int to) {
    // Binding to 0 removes a binding, because BoundKey reads 0 as the key itself.
    if (from > 0 && from < detail::kKeys && to >= 0 && to < detail::kKeys) detail::g_bound[from] = to;
}

void SetPadKey(PadButton button, int vk) {
    if (button >= 0 && button < PadButtonCount && vk >= 0 && vk < detail::kKeys) detail::g_pad.buttonKey[button] = vk;
}

void EnablePadKeys(bool on) { detail::g_pad.on = on; }

void SetPadArrows(bool on) { detail::g_pad.arrows = on; }

}  // namespace plat
