// The real window: an SDL window whose native events become window messages.
#include "platform/sdl/sdl_window.h"
#include <algorithm>
#include <poll.h>
#include <unistd.h>
#include "platform/codec.h"
#include "platform/core/backend.h"
#include "platform/sdl/sdl_handover.h"
#include "platform/sdl/sdl_keys.h"

namespace plat::sdl {

struct SdlWindow final : plat::detail::WindowService {
    SDL_Window* window = nullptr;
    int raiseFd = -1;
    int remoteFd = -1;
    bool clipped = false;
    Rect clip{};   // screen coordinates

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
        if (!window) return;
        if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window);
        SDL_RaiseWindow(window);
    }
    // The window manager takes the focus away, which arrives as WM_ACTIVATEAPP.
    void Minimize() override {
        if (window) SDL_MinimizeWindow(window);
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
            plat::detail::PostMouseMove(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 0;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // SDL counts clicks within the double-click time; every second one is a double click.
            bool doubleClick = down && e.button.clicks >= 2 && e.button.clicks % 2 == 0;
            plat::detail::PostMouseButton(button, down, doubleClick, e.button.x, e.button.y);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            plat::detail::PostKey(VirtualKey(e.key.keysym), e.type == SDL_KEYDOWN);
            break;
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
    bool SetCursorPos(int x, int y) override {
        // A warp passes the confinement's barriers, so keep it inside as the clip would.
        if (clipped) {
            x = std::clamp(x, clip.left, std::max(clip.left, clip.right - 1));
            y = std::clamp(y, clip.top, std::max(clip.top, clip.bottom - 1));
        }
        return SDL_WarpMouseGlobal(x, y) == 0;
    }
    bool ClipCursor(const Rect* r) override {
        if (!window) return false;
        clipped = r != nullptr;
        if (r) clip = *r;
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
