// The window as the page shows it: the canvas, and the page's keyboard,
// mouse and focus events turned into window messages.
#include <emscripten.h>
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
    Point mouse{0, 0};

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
                mouse = Point{a, b};
                plat::detail::PostMouseMove(a, b);
                break;
            case MouseButton:
                mouse = Point{c & 0xFFFF, c >> 16};
                plat::detail::PostMouseButton(a, (b & 1) != 0, (b & 2) != 0, mouse.x, mouse.y);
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
        *p = Point{x + mouse.x, y + mouse.y};
        return true;
    }
    // A page may not move the pointer nor hold it.
    bool SetCursorPos(int, int) override { return false; }
    bool ClipCursor(const Rect*) override { return true; }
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
