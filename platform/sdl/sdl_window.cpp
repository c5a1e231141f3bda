// The real window: an SDL window whose native events become window messages.
#include "platform/sdl/sdl_window.h"
#include <algorithm>
#include <cstdlib>
#include <poll.h>
#include <unistd.h>
#include "platform/bitmap.h"
#include "platform/codec.h"
#include "platform/core/backend.h"
#include "platform/core/desktop_state.h"
#include "platform/sdl/sdl_handover.h"
#include "platform/sdl/sdl_keys.h"

namespace plat::sdl {

using plat::detail::Desktop;
using plat::detail::Placement;

plat::Scaling Scaling(SDL_Window* window) {
    const bool full = window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    return full ? Desktop().fullScreenScaling : plat::Scaling::Integer;
}

// The icon: transparent where the picture has its top-left colour.
SDL_Surface* LoadIcon(const char* name) {
    Bitmap* bm = LoadBitmapFile(name);
    int w = 0, h = 0;
    if (!GetBitmapSize(bm, &w, &h)) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) {
        // The top-left pixel is the transparent colour for the whole picture, so any pixel inside
        // the drawing with exactly that value disappears too.
        const std::uint32_t key = BitmapPixel(bm, 0, 0);
        for (int y = 0; y < h; ++y) {
            // Rows are found through pitch, which counts bytes and may exceed w * 4 when SDL pads
            // them.
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < w; ++x) {
                const std::uint32_t c = BitmapPixel(bm, x, y);   // 0x00BBGGRR
                // The key colour becomes 0, fully transparent. Any other pixel swaps red and blue
                // and gets full alpha: 0x00332211 (red 0x11, green 0x22, blue 0x33) becomes
                // 0xFF112233.
                row[x] = c == key ? 0 : 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
            }
        }
    }
    // The pixels have been copied, so the bitmap can go; the surface belongs to the caller, and
    // Create frees it once the icon is set.
    DeleteBitmap(bm);
    return s;
}

struct SdlWindow final : plat::detail::WindowService {
    // Null until Create succeeds and again after Destroy.
    SDL_Window* window = nullptr;
    // Listens for other instances asking this window to come forward. Bound in Create, watched by
    // Wait, emptied by TakeRaiseRequests, closed by Destroy; -1 when there is none.
    int raiseFd = -1;
    // Connection to another instance, opened by FindRemote and used up by RaiseRemote; -1 when
    // there is none.
    int remoteFd = -1;
    // Set by ClipCursor and obeyed by SetCursorPos; clip has a meaning only while this is true.
    bool clipped = false;
    Rect clip{};   // screen coordinates, as the framework sees them
    // The size given to Create. Resizing the window leaves it alone, as it is the fixed side of
    // the coordinate mapping.
    int clientW = 0, clientH = 0;
    bool shownOnce = false;
    // Keys the window kept for itself (full screen, screenshot): their
    // releases are kept too, so the program never sees half a press.
    bool kept[SDL_NUM_SCANCODES] = {};

    bool Create(const char* title, int x, int y, int w, int h) override {
        char utf8[1024];
        Cp932ToUtf8(title, utf8, sizeof utf8);
        const auto& desktop = Desktop();
        clientW = w, clientH = h;
        SDL_Rect usable{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
        const plat::detail::Size size = plat::detail::StartSize(w, h, desktop.startScale, usable.w, usable.h);
        // Another size keeps the centre the program chose.
        x -= (size.width - w) / 2, y -= (size.height - h) / 2;
        window = SDL_CreateWindow(utf8, x, y, size.width, size.height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        if (!window) {
            SDL_Log("window: %s", SDL_GetError());
            return false;
        }
        const plat::detail::Size most = LargestSize();
        SDL_SetWindowMaximumSize(window, most.width, most.height);
        if (!desktop.iconFile.empty()) {
            if (SDL_Surface* icon = LoadIcon(desktop.iconFile.c_str())) {
                SDL_SetWindowIcon(window, icon);
                SDL_FreeSurface(icon);
            }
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
        if (visible && !shownOnce && Desktop().startFullScreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        shownOnce = shownOnce || visible;
    }

    // What the screens span together: a window past it shows nothing more,
    // and presenting one far past it (32767 pixels a side) fails inside the
    // X library and takes the program with it.
    static plat::detail::Size LargestSize() {
        SDL_Rect all{0, 0, 0, 0};
        for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
            SDL_Rect b;
            if (SDL_GetDisplayBounds(i, &b) == 0) SDL_UnionRect(&all, &b, &all);
        }
        if (all.w <= 0 || all.h <= 0) return plat::detail::Size{8192, 8192};
        return plat::detail::Size{all.w, all.h};
    }

    // A window made larger than the screens (the window manager ignored the
    // limit, or there is none) is asked back within them before it is drawn
    // at that size. True when it was.
    bool KeepWithinScreens() {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        const plat::detail::Size most = LargestSize();
        if (w <= most.width && h <= most.height) return false;
        SDL_SetWindowSize(window, std::min(w, most.width), std::min(h, most.height));
        return true;
    }

    void ToggleFullScreen() {
        // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test also
        // recognises the desktop mode set below.
        const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    // Alt+Enter and F11 switch full screen; F12 saves a screenshot when the
    // program asked for one. True when the key was the window's.
    bool KeepKey(const SDL_KeyboardEvent& k) {
        const SDL_Scancode code = k.keysym.scancode;
        // The scancode indexes kept, so a value outside the array is left to the program.
        if (code < 0 || code >= SDL_NUM_SCANCODES) return false;
        // A release is judged by what its press did, not by the modifiers held now: if Alt goes up
        // before Enter, the Enter release is still swallowed.
        if (k.type == SDL_KEYUP) {
            const bool was = kept[code];
            kept[code] = false;
            return was;
        }
        const SDL_Keycode sym = k.keysym.sym;
        const bool toggle = sym == SDLK_F11 || (sym == SDLK_RETURN && (k.keysym.mod & KMOD_ALT));
        const bool shot = sym == SDLK_F12 && Desktop().screenshot;
        if (!toggle && !shot) return false;
        // Marked before the repeat test, so auto-repeat of a held key is swallowed without
        // switching the mode again.
        kept[code] = true;
        if (k.repeat) return true;
        if (toggle) ToggleFullScreen();
        else Desktop().screenshot();
        return true;
    }

    // A window position to the client's 800 x 600 position, through the scale.
    Point ToClient(int wx, int wy) const {
        const Placement p = PlacementNow();
        return Point{(wx - p.x) * clientW / std::max(1, p.width), (wy - p.y) * clientH / std::max(1, p.height)};
    }
    Point ToWindow(int cx, int cy) const {
        const Placement p = PlacementNow();
        return Point{p.x + cx * p.width / std::max(1, clientW), p.y + cy * p.height / std::max(1, clientH)};
    }
    Placement PlacementNow() const {
        int w = clientW, h = clientH;
        if (window) SDL_GetWindowSize(window, &w, &h);
        return plat::detail::FitPicture(clientW, clientH, w, h, Scaling(window));
    }
    static int Clamp(int v, int size) { return std::clamp(v, 0, std::max(0, size - 1)); }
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
        // Takes every waiting connection, not just one, until AcceptSameUser returns a negative
        // value.
        for (int fd; (fd = AcceptSameUser(raiseFd)) >= 0;) {
            char buf[16];
            pollfd p{fd, POLLIN, 0};
            // Allows the sender up to 200 ms to write. The content is not compared: any byte
            // raises the window, while a connection closed without writing, as when FindRemote is
            // not followed by RaiseRemote, does nothing.
            if (::poll(&p, 1, 200) > 0 && ::read(fd, buf, sizeof buf) > 0) Raise();
            ::close(fd);
        }
    }

    void Pump() override {
        plat::detail::PollPadKeys();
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
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (!KeepWithinScreens()) Repaint();
                break;
            case SDL_WINDOWEVENT_EXPOSED: Repaint(); break;
            default: break;
            }
            break;
        case SDL_MOUSEMOTION: {
            const Point c = ToClient(e.motion.x, e.motion.y);
            plat::detail::PostMouseMove(Clamp(c.x, clientW), Clamp(c.y, clientH));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 0;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // SDL counts clicks within the double-click time; every second one is a double click.
            bool doubleClick = down && e.button.clicks >= 2 && e.button.clicks % 2 == 0;
            const Point c = ToClient(e.button.x, e.button.y);
            plat::detail::PostMouseButton(button, down, doubleClick, Clamp(c.x, clientW), Clamp(c.y, clientH));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (KeepKey(e.key)) break;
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
                // The null argument leaves the event in SDL's queue for Pump. The 50 ms limit is
                // how long a raise request may go unnoticed.
                if (SDL_WaitEventTimeout(nullptr, 50)) return;
                pollfd p{raiseFd, POLLIN, 0};
                if (::poll(&p, 1, 0) > 0) return;
            }
        }
        SDL_WaitEvent(nullptr);
    }

    int Metric(int index) override {
        SDL_DisplayMode mode;
        // Only the first display is measured; a failed query or any other index gives 0.
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 0;
        if (index == SM_CXSCREEN) return mode.w;
        if (index == SM_CYSCREEN) return mode.h;
        return 0;
    }

    bool FindRemote(const char* cls, const char* title) override {
        // Drops the connection of an earlier search. The new one stays open, since RaiseRemote
        // writes to it.
        if (remoteFd >= 0) ::close(remoteFd);
        remoteFd = ConnectName(ScopedName("window", (std::string(cls) + ":" + title).c_str()));
        return remoteFd >= 0;
    }
    bool RaiseRemote() override {
        if (remoteFd < 0) return false;
        // A short write counts as failure. The connection is closed either way, so another request
        // needs a new FindRemote.
        bool ok = ::write(remoteFd, "raise\n", 6) == 6;
        ::close(remoteFd);
        remoteFd = -1;
        return ok;
    }

    void SetCursorVisible(bool visible) override { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }
    // The framework's screen has the client at the window's position and
    // 800 x 600 in size: positions are mapped through the scale both ways.
    bool CursorPos(Point* p) override {
        SDL_GetGlobalMouseState(&p->x, &p->y);
        if (!window) return true;
        int wx, wy;
        SDL_GetWindowPosition(window, &wx, &wy);
        // With the window at (100, 50) and the picture filling it at double size, a pointer at
        // (900, 650) is client (400, 300) and is reported as (500, 350). Nothing is clamped, so a
        // pointer outside the client still reads as outside.
        const Point c = ToClient(p->x - wx, p->y - wy);
        *p = Point{wx + c.x, wy + c.y};
        return true;
    }
    bool SetCursorPos(int x, int y) override {
        // A warp passes the confinement's barriers, so keep it inside as the clip would.
        if (clipped) {
            // Right and bottom are exclusive, hence the - 1; the max keeps the range valid for an
            // empty rectangle. This comes before the mapping because clip is in the framework's
            // coordinates.
            x = std::clamp(x, clip.left, std::max(clip.left, clip.right - 1));
            y = std::clamp(y, clip.top, std::max(clip.top, clip.bottom - 1));
        }
        if (!window) return SDL_WarpMouseGlobal(x, y) == 0;
        int wx, wy;
        SDL_GetWindowPosition(window, &wx, &wy);
        // Undoes the mapping of CursorPos: (500, 350) in its example goes back to (900, 650).
        const Point w = ToWindow(x - wx, y - wy);
        return SDL_WarpMouseGlobal(wx + w.x, wy + w.y) == 0;
    }
    bool ClipCursor(const Rect* r) override {
        if (!window) return false;
        // Remembered before SDL is asked, so SetCursorPos respects the clip even if SDL refuses
        // the confinement. Null lifts it.
        clipped = r != nullptr;
        if (r) clip = *r;
        if (!r) return SDL_SetWindowMouseRect(window, nullptr) == 0;
        int wx, wy;
        SDL_GetWindowPosition(window, &wx, &wy);
        const Point a = ToWindow(r->left - wx, r->top - wy), b = ToWindow(r->right - wx, r->bottom - wy);
        // SDL wants this rectangle relative to the window; at least one pixel each way remains
        // after scaling.
        SDL_Rect rect{a.x, a.y, std::max(1, b.x - a.x), std::max(1, b.y - a.y)};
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

// The one instance, built on the first call. The functions below cast its pointer back to
// SdlWindow, which holds only while this returns that type.
plat::detail::WindowService* Window() {
    static SdlWindow service;
    return &service;
}
// Null before Create and after Destroy, so callers must be ready for it.
SDL_Window* MainWindow() { return static_cast<SdlWindow*>(Window())->window; }
void ClientSize(int* width, int* height) {
    const auto* w = static_cast<SdlWindow*>(Window());
    *width = w->clientW, *height = w->clientH;
}
plat::detail::Placement PicturePlacement() { return static_cast<SdlWindow*>(Window())->PlacementNow(); }

}  // namespace plat::sdl
