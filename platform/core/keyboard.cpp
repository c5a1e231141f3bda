// Keys and mouse buttons: the messages the window system posts for what the
// user does, and the key state as the program has taken those messages.
// Both backends report through here, so a scripted key press and a real one
// produce the same messages.
#include <cstring>
#include "platform/core/backend.h"
#include "platform/core/desktop_state.h"
#include "platform/keyboard.h"

namespace plat {
namespace {

constexpr int kKeys = 256;
constexpr int kHeldChanges = 256;
constexpr std::uint8_t kDown = 0x80;
constexpr std::uint8_t kToggled = 0x01;

struct HeldChange {
    std::uint8_t vk;
    bool down;
};

struct Keyboard {
    bool posted[kKeys];            // down as last reported by the backend
    std::uint8_t taken[kKeys];     // as of the last message taken from the queue
    bool altAlone;                 // Alt went down and no other key since
    std::uintptr_t buttons;        // MK_ flags as last reported
    HeldChange held[kHeldChanges]; // sent before the window existed, in order
    int heldCount;
};
Keyboard g_kb;

bool ValidKey(int vk) { return vk > 0 && vk < kKeys; }

std::uintptr_t MouseFlags() {
    std::uintptr_t f = g_kb.buttons;
    if (g_kb.posted[VK_SHIFT]) f |= MK_SHIFT;
    if (g_kb.posted[VK_CONTROL]) f |= MK_CONTROL;
    return f;
}

void Press(int vk) {
    if (!(g_kb.taken[vk] & kDown)) g_kb.taken[vk] ^= kToggled;
    g_kb.taken[vk] |= kDown;
}
void Release(int vk) { g_kb.taken[vk] &= static_cast<std::uint8_t>(~kDown); }

}  // namespace

namespace detail {

void PostKey(int vk, bool down) {
    vk = BoundKey(vk);
    if (!ValidKey(vk)) return;
    // The window system keeps the Print Screen press for itself: only the release arrives.
    if (vk == VK_SNAPSHOT && down) return;
    const bool wasDown = g_kb.posted[vk];
    g_kb.posted[vk] = down;
    const bool alt = g_kb.posted[VK_MENU];
    bool sys;
    if (down) {
        if (vk == VK_MENU) {
            if (!wasDown) g_kb.altAlone = true;
        } else {
            g_kb.altAlone = false;
        }
        // Alt with Ctrl is AltGr: plain key messages.
        sys = (alt && !g_kb.posted[VK_CONTROL]) || vk == VK_F10;
    } else if (vk == VK_MENU) {
        // Alt released on its own is a system key (it would open the menu);
        // after a combination it is a plain release.
        sys = g_kb.altAlone;
        g_kb.altAlone = false;
    } else {
        sys = (alt && !g_kb.posted[VK_CONTROL]) || vk == VK_F10;
    }
    const std::uint32_t message =
        down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    const auto wParam = static_cast<std::uintptr_t>(vk);
    if (down && wasDown && AddRepeatToQueued(message, wParam)) return;
    std::uint32_t lp = 1;   // repeat count
    if (alt || (vk == VK_MENU && sys)) lp |= KF_ALTDOWN_BIT;
    if (!down || wasDown) lp |= KF_REPEAT_BIT;
    if (!down) lp |= 0x80000000u;
    PostNative(message, wParam, static_cast<std::intptr_t>(lp));
}

void PostMouseMove(int x, int y) {
    // The cursor shape is asked for before every move over the client.
    SendNative(WM_SETCURSOR, MainWindowHandle(), MakeLParam(HTCLIENT, static_cast<int>(WM_MOUSEMOVE)));
    PostNative(WM_MOUSEMOVE, MouseFlags(), MakeLParam(x, y));
}

void PostMouseButton(int button, bool down, bool doubleClick, int x, int y) {
    const bool left = button == 1;
    if (!left && button != 2) return;
    const std::uintptr_t flag = left ? MK_LBUTTON : MK_RBUTTON;
    if (down) g_kb.buttons |= flag;
    else g_kb.buttons &= ~flag;
    std::uint32_t message;
    if (!down) message = left ? WM_LBUTTONUP : WM_RBUTTONUP;
    else if (doubleClick) message = left ? WM_LBUTTONDBLCLK : WM_RBUTTONDBLCLK;
    else message = left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
    PostNative(message, MouseFlags(), MakeLParam(x, y));
}

void TakeInputMessage(const Msg& msg) {
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (ValidKey(static_cast<int>(msg.wParam))) Press(static_cast<int>(msg.wParam));
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (ValidKey(static_cast<int>(msg.wParam))) Release(static_cast<int>(msg.wParam));
        break;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: Press(VK_LBUTTON); break;
    case WM_LBUTTONUP: Release(VK_LBUTTON); break;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: Press(VK_RBUTTON); break;
    case WM_RBUTTONUP: Release(VK_RBUTTON); break;
    default: break;
    }
}

void SendHeldKeys() {
    const int count = g_kb.heldCount;
    g_kb.heldCount = 0;
    for (int i = 0; i < count; ++i) PostKey(g_kb.held[i].vk, g_kb.held[i].down);
}

void ResetKeyboard() { std::memset(&g_kb, 0, sizeof g_kb); }

}  // namespace detail

std::int16_t GetKeyState(int vk) {
    if (!ValidKey(vk)) return 0;
    return static_cast<std::int16_t>(static_cast<std::int8_t>(g_kb.taken[vk]));
}

void SendUserKey(int vk, bool down) {
    // A key changed before the window exists (a script's first frame, a key
    // held while the program starts) reaches the window when it appears.
    if (!detail::MainWindowHandle()) {
        if (ValidKey(vk) && g_kb.heldCount < kHeldChanges)
            g_kb.held[g_kb.heldCount++] = HeldChange{static_cast<std::uint8_t>(vk), down};
        return;
    }
    detail::PostKey(vk, down);
}

}  // namespace plat
