// The real window: an SDL window whose native events become window messages.
#include "platform/sdl/sdl_window.h"
#include <poll.h>
#include <unistd.h>
#include "platform/codec.h"
#include "platform/core/backend.h"
#include "platform/sdl/sdl_handover.h"
#include "platform/sdl/sdl_keys.h"

namespace plat::sdl {
namespace {

constexpr int kVkMenu = 0x12;
constexpr int kVkF10 = 0x79;

std::intptr_t KeyLParam(const SDL_KeyboardEvent& k, bool up, bool alt) {
    std::intptr_t lp = 1;  // repeat count
    lp |= static_cast<std::intptr_t>(k.keysym.scancode & 0xFF) << 16;
    if (alt) lp |= KF_ALTDOWN_BIT;
    if (up || k.repeat) lp |= KF_REPEAT_BIT;
    if (up) lp |= static_cast<std::intptr_t>(1u << 31);
    return static_cast<std::intptr_t>(static_cast<std::uint32_t>(lp));
}

std::uintptr_t MouseFlags(std::uint32_t buttons) {
    std::uintptr_t f = 0;
    if (buttons & SDL_BUTTON_LMASK) f |= MK_LBUTTON;
    if (buttons & SDL_BUTTON_RMASK) f |= MK_RBUTTON;
    return f;
}

}  // namespace

struct SdlWindow final : plat::detail::WindowService {
    SDL_Window* window = nullptr;
    int raiseFd = -1;
    int remoteFd = -1;

    bool Create(const char* title, int x, int y, int w, int h) override {
        char utf8[1024];
        Cp932ToUtf8(title, utf8, sizeof utf8);
        window = SDL_CreateWindow(utf8, x, y, w, h, SDL_WINDOW_HIDDEN);
        if (!window) {
            SDL_Log("window: %s", SDL_GetError());
            return false;
        }
        char cls[] = "DEFAULT";
        bool taken = false;
        raiseFd = BindName(ScopedName("window", (std::string(cls) + ":" + title).c_str()), &taken);
        return true;
    }
    void Destroy() override {
        if (raiseFd >= 0) ::close(raiseFd);
        raiseFd = -1;
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
    }
    void Show(bool visible) override {
        if (!window) return;
        if (visible) SDL_ShowWindow(window);
        else SDL_HideWindow(window);
    }
    void SetTopmost(bool topmost) override {
        if (window) SDL_SetWindowAlwaysOnTop(window, topmost ? SDL_TRUE : SDL_FALSE);
    }
    void Raise() override {
        if (window) SDL_RaiseWindow(window);
    }

    void TakeRaiseRequests() {
        for (int fd; (fd = AcceptSameUser(raiseFd)) >= 0;) {
            char buf[16];
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 200) > 0 && ::read(fd, buf, sizeof buf) > 0) Raise();
            ::close(fd);
        }
    }

    void Pump() override {
        TakeRaiseRequests();
        SDL_Event e;
        while (SDL_PollEvent(&e)) Translate(e);
    }

    void Translate(const SDL_Event& e) {
        using plat::detail::PostNative;
        using plat::detail::SendNative;
        switch (e.type) {
        case SDL_QUIT:  // a signal asked us to end: treat it as the close button
            PostNative(WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: PostNative(WM_SYSCOMMAND, SC_CLOSE, 0); break;
            case SDL_WINDOWEVENT_MOVED:
                PostNative(WM_MOVE, 0, MakeLParam(e.window.data1, e.window.data2));
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: SendNative(WM_ACTIVATEAPP, 1, 0); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: SendNative(WM_ACTIVATEAPP, 0, 0); break;
            default: break;
            }
            break;
        case SDL_MOUSEMOTION:
            SendNative(WM_SETCURSOR, plat::detail::MainWindowHandle(),
                       MakeLParam(HTCLIENT, static_cast<int>(WM_MOUSEMOVE)));
            PostNative(WM_MOUSEMOVE, MouseFlags(e.motion.state), MakeLParam(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            bool left = e.button.button == SDL_BUTTON_LEFT;
            if (!left && e.button.button != SDL_BUTTON_RIGHT) break;
            std::uint32_t msg;
            if (down && e.button.clicks >= 2 && e.button.clicks % 2 == 0)
                msg = left ? WM_LBUTTONDBLCLK : WM_RBUTTONDBLCLK;
            else if (down)
                msg = left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
            else
                msg = left ? WM_LBUTTONUP : WM_RBUTTONUP;
            PostNative(msg, MouseFlags(SDL_GetMouseState(nullptr, nullptr)),
                       MakeLParam(e.button.x, e.button.y));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int vk = VirtualKey(e.key.keysym);
            if (!vk) break;
            bool up = e.type == SDL_KEYUP;
            bool alt = (e.key.keysym.mod & KMOD_ALT) != 0 || (vk == kVkMenu && !up);
            // Alt combinations, Alt itself and F10 arrive as system keys.
            bool sys = alt || vk == kVkF10;
            std::uint32_t msg = up ? (sys ? WM_SYSKEYUP : WM_KEYUP) : (sys ? WM_SYSKEYDOWN : WM_KEYDOWN);
            PostNative(msg, static_cast<std::uintptr_t>(vk), KeyLParam(e.key, up, alt));
            break;
        }
        default:
            break;
        }
    }

    void Wait() override {
        if (raiseFd >= 0) {
            // Wake for the hand-over socket as well as for SDL's events.
            for (;;) {
                if (SDL_WaitEventTimeout(nullptr, 50)) return;
                pollfd p{raiseFd, POLLIN, 0};
                if (::poll(&p, 1, 0) > 0) return;
            }
        }
        SDL_WaitEvent(nullptr);
    }

    int Metric(int index) override {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 0;
        if (index == SM_CXSCREEN) return mode.w;
        if (index == SM_CYSCREEN) return mode.h;
        return 0;
    }

    bool FindRemote(const char* cls, const char* title) override {
        if (remoteFd >= 0) ::close(remoteFd);
        remoteFd = ConnectName(ScopedName("window", (std::string(cls) + ":" + title).c_str()));
        return remoteFd >= 0;
    }
    bool RaiseRemote() override {
        if (remoteFd < 0) return false;
        bool ok = ::write(remoteFd, "raise\n", 6) == 6;
        ::close(remoteFd);
        remoteFd = -1;
        return ok;
    }

    void SetCursorVisible(bool visible) override { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }
    bool CursorPos(Point* p) override {
        SDL_GetGlobalMouseState(&p->x, &p->y);
        return true;
    }
    bool SetCursorPos(int x, int y) override { return SDL_WarpMouseGlobal(x, y) == 0; }
    bool ClipCursor(const Rect* r) override {
        if (!window) return false;
        if (!r) return SDL_SetWindowMouseRect(window, nullptr) == 0;
        int wx, wy;
        SDL_GetWindowPosition(window, &wx, &wy);
        SDL_Rect rect{r->left - wx, r->top - wy, r->right - r->left, r->bottom - r->top};
        return SDL_SetWindowMouseRect(window, &rect) == 0;
    }
    void SetInputMethod(bool on) override {
        if (on) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    void StartScreenSaver() override {
        // A request the window let through: allow the desktop's saver again.
        SDL_EnableScreenSaver();
    }
};

plat::detail::WindowService* Window() {
    static SdlWindow service;
    return &service;
}
SDL_Window* MainWindow() { return static_cast<SdlWindow*>(Window())->window; }

}  // namespace plat::sdl
