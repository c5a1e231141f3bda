// The window as the page shows it: the canvas, and the page's keyboard,
// mouse and focus events turned into window messages.
#include <emscripten.h>
#include <algorithm>
#include "platform/codec.h"
#include "platform/core/backend.h"
#include "platform/core/desktop_state.h"
#include "platform/web/web.h"
#include "platform/web/web_window.h"

namespace plat::web {
namespace {

// The page's events (web_library.js queues them in this form).
enum EventKind { KeyEvent = 1, MouseMove = 2, MouseButton = 3, Focus = 4 };

struct PageWindow final : plat::detail::WindowService {
    bool exists = false;
    int x = 0, y = 0, width = 0, height = 0;
    // The pointer as the program sees it, in screen coordinates: the page
    // cannot move the real one, so a position set holds until the mouse moves.
    Point cursor{0, 0};
    bool clipped = false;
    Rect clip{};

    void MoveCursor(int sx, int sy) {
        if (clipped) {
            sx = std::clamp(sx, clip.left, std::max(clip.left, clip.right - 1));
            sy = std::clamp(sy, clip.top, std::max(clip.top, clip.bottom - 1));
        }
        cursor = Point{sx, sy};
    }

    bool Create(const char* title, int clientX, int clientY, int w, int h) override {
        char utf8[1024];
        Cp932ToUtf8(title, utf8, sizeof utf8);
        web_window_create(utf8, w, h);
        exists = true;
        x = clientX, y = clientY, width = w, height = h;
        return true;
    }
    void Destroy() override {
        if (exists) web_window_destroy();
        exists = false;
    }
    // A page is always shown, on top and in front while its tab is.
    void Show(bool visible) override {
        if (visible && exists) plat::detail::SendNative(WM_ACTIVATEAPP, 1, 0);
    }
    void SetTopmost(bool) override {}
    void Raise() override {}
    void Minimize() override {}

    void Pump() override {
        plat::detail::PollPadKeys();
        int kind = 0, a = 0, b = 0, c = 0;
        while (web_next_event(&kind, &a, &b, &c)) {
            switch (kind) {
            case KeyEvent: plat::detail::PostKey(a, b != 0); break;
            case MouseMove:
                MoveCursor(x + a, y + b);
                plat::detail::PostMouseMove(cursor.x - x, cursor.y - y);
                break;
            case MouseButton:
                MoveCursor(x + (c & 0xFFFF), y + (c >> 16));
                plat::detail::PostMouseButton(a, (b & 1) != 0, (b & 2) != 0, cursor.x - x, cursor.y - y);
                break;
            case Focus: plat::detail::SendNative(WM_ACTIVATEAPP, a ? 1 : 0, 0); break;
            default: break;
            }
        }
    }
    // The page's turn until something happened, a frame at a time.
    void Wait() override { emscripten_sleep(16); }
    int Metric(int index) override {
        if (index == SM_CXSCREEN) return web_screen_width();
        if (index == SM_CYSCREEN) return web_screen_height();
        return 0;
    }
    // Each tab is a program of its own; none hands over to another.
    bool FindRemote(const char*, const char*) override { return false; }
    bool RaiseRemote() override { return false; }
    void SetCursorVisible(bool visible) override { web_set_cursor_visible(visible ? 1 : 0); }
    // The client sits where the program put it on its screen.
    bool CursorPos(Point* p) override {
        *p = cursor;
        return true;
    }
    bool SetCursorPos(int sx, int sy) override {
        MoveCursor(sx, sy);
        return true;
    }
    bool ClipCursor(const Rect* r) override {
        clipped = r != nullptr;
        if (r) {
            clip = *r;
            MoveCursor(cursor.x, cursor.y);
        }
        return true;
    }
    void SetInputMethod(bool) override {}
    void StartScreenSaver() override {}
};

}  // namespace

plat::detail::WindowService* Window() {
    static PageWindow service;
    return &service;
}

bool ClientArea(Rect* r) {
    const auto* w = static_cast<PageWindow*>(Window());
    if (!w->exists) return false;
    *r = Rect{w->x, w->y, w->x + w->width, w->y + w->height};
    return true;
}

}  // namespace plat::web
