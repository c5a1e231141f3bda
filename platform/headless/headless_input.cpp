// The scripted user at keyboard and mouse.
#include <algorithm>
#include "platform/core/backend.h"
#include "platform/headless/headless_state.h"

namespace plat::headless {

namespace detail {

namespace {
// The scripting functions only append events stamped with the current clock, and nothing reaches
// the program until the window service's Pump hands the due ones to DeliverInput. DeliverInput
// turns them into the core's key and mouse posts and keeps the cursor and the held buttons in the
// shared state. A button event carries no position, so it lands wherever the moves delivered
// before it left the cursor.
bool Over(int clientX, int clientY) {
    const WindowState& w = S().window;
    return clientX >= 0 && clientY >= 0 && clientX < w.width && clientY < w.height;
}
}  // namespace

void DeliverInput(const Scheduled& e) {
    State& s = S();
    switch (e.kind) {
    case EventKind::Key:
        plat::detail::PostKey(static_cast<int>(e.wParam), e.message != 0);
        break;
    case EventKind::MouseMove: {
        // The signed cast brings back a negative x that MouseMove stored in the unsigned wParam.
        // Adding the client origin gives screen coordinates, which the clip and the cursor use.
        int x = s.window.clientX + static_cast<int>(static_cast<std::intptr_t>(e.wParam));
        int y = s.window.clientY + static_cast<int>(e.lParam);
        if (s.clipped) {
            // The right and bottom edges are exclusive: with a clip from 100 to 300, x = 350
            // becomes 299. The inner max keeps the upper bound from falling below the lower one
            // when the rectangle is empty, which std::clamp does not allow.
            x = std::clamp(x, s.clip.left, std::max(s.clip.left, s.clip.right - 1));
            y = std::clamp(y, s.clip.top, std::max(s.clip.top, s.clip.bottom - 1));
        }
        s.cursor = Point{x, y};
        x -= s.window.clientX;
        y -= s.window.clientY;
        // Moves reach the window over its client, or anywhere while a button is held.
        if (Over(x, y) || s.buttonsHeld) plat::detail::PostMouseMove(x, y);
        break;
    }
    case EventKind::MouseButton: {
        int button = static_cast<int>(e.wParam);
        unsigned bit = button == 1 ? 1u : button == 2 ? 2u : 0u;
        int x = s.cursor.x - s.window.clientX, y = s.cursor.y - s.window.clientY;
        bool down = e.message != 0;
        // A press elsewhere belongs to another window; the release of a press
        // the window got comes back to it wherever it happens.
        if (down ? !Over(x, y) : !(s.buttonsHeld & bit)) break;
        if (down) s.buttonsHeld |= bit;
        else s.buttonsHeld &= ~bit;
        // A double click has message 2, so it counts as down as well as double.
        plat::detail::PostMouseButton(button, down, e.message == 2, x, y);
        break;
    }
    // Pump posts plain messages itself and does not pass them here.
    case EventKind::Message:
        break;
    }
}

}  // namespace detail

namespace {
void Action(detail::EventKind kind, std::uint32_t what, std::uintptr_t wParam, std::intptr_t lParam = 0) {
    // Events made at one clock reading share a time; Pump's stable sort then delivers them in call
    // order, so a press stays ahead of its release.
    detail::S().scheduled.push_back({detail::S().now, what, wParam, lParam, kind});
}
}  // namespace

void KeyDown(int vk) { Action(detail::EventKind::Key, 1, static_cast<std::uintptr_t>(vk)); }
void KeyUp(int vk) { Action(detail::EventKind::Key, 0, static_cast<std::uintptr_t>(vk)); }
void KeyRepeat(int vk, int times) {
    for (int i = 0; i < times; ++i) KeyDown(vk);
}
void KeyPress(int vk) {
    KeyDown(vk);
    KeyUp(vk);
}

void MouseMove(int x, int y) {
    Action(detail::EventKind::MouseMove, 0, static_cast<std::uintptr_t>(static_cast<std::intptr_t>(x)), y);
}
void ButtonDown(int button) { Action(detail::EventKind::MouseButton, 1, static_cast<std::uintptr_t>(button)); }
void ButtonUp(int button) { Action(detail::EventKind::MouseButton, 0, static_cast<std::uintptr_t>(button)); }
void Click(int button) {
    ButtonDown(button);
    ButtonUp(button);
}
void DoubleClick(int button) {
    Click(button);
    // The second press carries the double-click mark in place of a plain press, giving down, up,
    // double, up.
    Action(detail::EventKind::MouseButton, 2, static_cast<std::uintptr_t>(button));
    ButtonUp(button);
}

void HotKey(int id, unsigned modifiers, int vk) {
    // A hot key is scheduled as a plain message and so bypasses the core's key reporting.
    Schedule(detail::S().now, WM_HOTKEY, static_cast<std::uintptr_t>(id),
             MakeLParam(static_cast<int>(modifiers), vk));
}

}  // namespace plat::headless
