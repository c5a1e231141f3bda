// The main window: made with the system's own calls, resizable (the client
// the program sees keeps its size; the picture is scaled), and its window
// procedure turning the system's messages into the layer's.
#include <cwchar>
#include "platform/core/backend.h"
#include "platform/core/desktop_state.h"
#include "platform/win32/win32_window.h"
#include <imm.h>

namespace plat::win32 {
namespace {

// Runs the program's main window and translates between its real size and the client size the
// program believes in. Pump takes messages from the queue and dispatches them to Procedure, which
// passes keys, mouse, moves, activation and close requests on to the layer and paints through
// Repaint. The service calls and Procedure share their state in g_window. Mouse messages and
// cursor calls take their geometry from PictureIn, so they agree on where the picture lies in the
// window.
constexpr wchar_t kClass[] = L"RapitumWindow";

struct Win32Window final : plat::detail::WindowService {
    HWND window = nullptr;
    // The window FindRemote last found, kept for RaiseRemote.
    HWND remote = nullptr;
    // Size in the program's pixels, whatever the window's real size is.
    int clientW = 800, clientH = 600;
    bool fullScreen = false;
    // Makes the full-screen start setting count for the first Show only. Destroy leaves it set, so
    // a later window does not apply the setting again.
    bool shownOnce = false;
    // Place and style of the window before full screen; they mean something only while fullScreen
    // is set.
    RECT windowed{};
    LONG windowedStyle = 0;

    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // Window coordinates to the program's client through the scale.
    void ToClient(LPARAM lParam, int* x, int* y) {
        // With the picture at x 100 and 1600 wide for a client of 800, window x 500 becomes (500 -
        // 100) * 800 / 1600 = 200. Positions over the bars are not clamped to the client.
        RECT r;
        GetClientRect(window, &r);
        const auto p = PictureIn(clientW, clientH, r.right, r.bottom);
        // The halves are signed: 0xFFFF is -1, a point just left of the client, not 65535.
        const int wx = static_cast<short>(LOWORD(lParam)), wy = static_cast<short>(HIWORD(lParam));
        *x = p.width > 0 ? (wx - p.x) * clientW / p.width : wx;
        *y = p.height > 0 ? (wy - p.y) * clientH / p.height : wy;
    }

    bool Create(const char* titleCp932, int clientX, int clientY, int width, int height) override {
        // The class outlives the window, and registering it twice would fail. The flag is set only
        // after success, so a failed attempt can be repeated.
        static bool registered = false;
        if (!registered) {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof wc;
            // Without this style Windows sends no double-click messages.
            wc.style = CS_DBLCLKS;
            wc.lpfnWndProc = Procedure;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
            wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
            wc.lpszClassName = kClass;
            if (!RegisterClassExW(&wc)) return false;
            registered = true;
        }
        clientW = width, clientH = height;
        const int scale = plat::detail::Desktop().startScale > 0 ? plat::detail::Desktop().startScale : 1;
        // The caller gives the client's corner and size, and AdjustWindowRectEx grows the box
        // outwards by the frame. At scale 2 a client of 800 x 600 takes 1600 x 1200 inside that
        // frame.
        RECT r{clientX, clientY, clientX + width * scale, clientY + height * scale};
        const DWORD style = WS_OVERLAPPEDWINDOW;
        AdjustWindowRectEx(&r, style, FALSE, 0);
        wchar_t title[512];
        WidenCp932(titleCp932 ? titleCp932 : "", title, 512);
        window = CreateWindowExW(0, kClass, title, style, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
        return window != nullptr;
    }
    void Destroy() override {
        if (window) DestroyWindow(window);
        window = nullptr;
        // The next window is created with a frame, so the flag must not carry over.
        fullScreen = false;
    }
    void Show(bool visible) override {
        if (!window) return;
        ShowWindow(window, visible ? SW_SHOW : SW_HIDE);
        if (visible && !shownOnce && plat::detail::Desktop().startFullScreen) ToggleFull();
        if (visible) shownOnce = true;
    }
    void SetTopmost(bool topmost) override {
        if (window)
            SetWindowPos(window, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    void Raise() override {
        if (!window) return;
        // SW_RESTORE is kept for a minimised window, since it would also shrink a maximised one
        // back to its normal size.
        ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
        SetForegroundWindow(window);
    }
    void Minimize() override {
        if (window) ShowWindow(window, SW_MINIMIZE);
    }
    // The pad is polled once per pump, before the queue is emptied. TranslateMessage is not
    // called, so keys arrive as key codes and no WM_CHAR is made from them.
    void Pump() override {
        plat::detail::PollPadKeys();
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    }
    // Sleeps until a new message is queued but does not take it; that is left to Pump.
    void Wait() override { WaitMessage(); }
    int Metric(int index) override {
        if (index == 0) return GetSystemMetrics(SM_CXSCREEN);   // SM_CXSCREEN
        if (index == 1) return GetSystemMetrics(SM_CYSCREEN);   // SM_CYSCREEN
        return 0;
    }
    // The class name passed in is ignored; the search uses this window class and the title.
    bool FindRemote(const char*, const char* title) override {
        wchar_t wide[512];
        WidenCp932(title ? title : "", wide, 512);
        remote = FindWindowW(kClass, wide);
        // The search can return this process's own window, which does not count as another one.
        if (remote == window) remote = nullptr;
        return remote != nullptr;
    }
    bool RaiseRemote() override {
        // The other window may have closed since it was found.
        if (!remote || !IsWindow(remote)) return false;
        ShowWindow(remote, IsIconic(remote) ? SW_RESTORE : SW_SHOW);
        SetForegroundWindow(remote);
        return true;
    }
    // The cursor shows while the system's count is 0 or more, so looping to that edge works from
    // any count: from -3 three shows reach 0, and from 2 three hides reach -1.
    void SetCursorVisible(bool visible) override {
        // The system counts shows and hides; the layer keeps its own count.
        if (visible) while (ShowCursor(TRUE) < 0) {}
        else while (ShowCursor(FALSE) >= 0) {}
    }
    // The framework's screen has the client at the window's client position
    // and its own size: positions go through the scale both ways.
    bool CursorPos(Point* p) override {
        POINT c;
        if (!GetCursorPos(&c)) return false;
        *p = Point{c.x, c.y};
        if (!window) return true;
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        RECT r;
        GetClientRect(window, &r);
        const auto f = PictureIn(clientW, clientH, r.right, r.bottom);
        // A minimised window has an empty client and no picture to scale by, so the real position
        // stands. Otherwise, with the client at screen x 100 and an 800 client drawn 1600 wide
        // from its left edge, screen x 900 is reported as 100 + 800 * 800 / 1600 = 500.
        if (f.width > 0 && f.height > 0) {
            p->x = origin.x + (c.x - origin.x - f.x) * clientW / f.width;
            p->y = origin.y + (c.y - origin.y - f.y) * clientH / f.height;
        }
        return true;
    }
    bool SetCursorPos(int x, int y) override {
        if (!window) return ::SetCursorPos(x, y) != 0;
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        RECT r;
        GetClientRect(window, &r);
        const auto f = PictureIn(clientW, clientH, r.right, r.bottom);
        // The reverse of CursorPos: in the same example 500 goes back to 100 + 400 * 1600 / 800 =
        // 900.
        const int sx = origin.x + f.x + (x - origin.x) * f.width / clientW;
        const int sy = origin.y + f.y + (y - origin.y) * f.height / clientH;
        return ::SetCursorPos(sx, sy) != 0;
    }
    bool ClipCursor(const Rect* screenRect) override {
        if (!screenRect) return ::ClipCursor(nullptr) != 0;
        RECT r{screenRect->left, screenRect->top, screenRect->right, screenRect->bottom};
        return ::ClipCursor(&r) != 0;
    }
    void SetInputMethod(bool on) override {
        // IACE_DEFAULT gives the window its default input context back; a null context with 0
        // detaches it, so the input method no longer takes the keys.
        if (window) ImmAssociateContextEx(window, nullptr, on ? IACE_DEFAULT : 0);
    }
    void StartScreenSaver() override {
        if (window) DefWindowProcW(window, WM_SYSCOMMAND, SC_SCREENSAVE, 0);
    }

    // Full screen as the desktop is: a borderless window over the monitor.
    void ToggleFull() {
        if (!window) return;
        if (!fullScreen) {
            // Saved before the style and size change, as afterwards the old values could not be
            // read back.
            GetWindowRect(window, &windowed);
            windowedStyle = GetWindowLongW(window, GWL_STYLE);
            MONITORINFO mi{};
            mi.cbSize = sizeof mi;
            GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &mi);
            // Only the frame's bits are swapped for WS_POPUP; others, such as visibility, stay as
            // they were.
            SetWindowLongW(window, GWL_STYLE, (windowedStyle & ~WS_OVERLAPPEDWINDOW) | WS_POPUP);
            // rcMonitor is the whole monitor, taskbar included. SWP_FRAMECHANGED is needed for the
            // new style to take effect.
            SetWindowPos(window, HWND_TOP, mi.rcMonitor.left, mi.rcMonitor.top, mi.rcMonitor.right - mi.rcMonitor.left,
                         mi.rcMonitor.bottom - mi.rcMonitor.top, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
        } else {
            SetWindowLongW(window, GWL_STYLE, windowedStyle);
            SetWindowPos(window, HWND_NOTOPMOST, windowed.left, windowed.top, windowed.right - windowed.left,
                         windowed.bottom - windowed.top, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
        }
        // PictureIn reads this flag, so the whole window is repainted after it flips.
        fullScreen = !fullScreen;
        InvalidateRect(window, nullptr, TRUE);
    }
};

Win32Window g_window;

LRESULT CALLBACK Win32Window::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Win32Window& w = g_window;
    // CreateWindowExW sends messages before it returns, when the member is still null, so the
    // handle is taken from the first of them.
    if (!w.window) w.window = hwnd;
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            // Bit 29 tells that Alt is held. Bit 30, tested below, tells that the key was already
            // down, as it is in auto-repeats.
            const bool alt = (lParam >> 29) & 1;
            if (wParam == VK_F11 || (wParam == VK_RETURN && alt)) {
                if (!((lParam >> 30) & 1)) w.ToggleFull();   // not for the auto-repeats
                return 0;
            }
            if (wParam == VK_F12 && plat::detail::Desktop().screenshot) {
                if (!((lParam >> 30) & 1)) plat::detail::Desktop().screenshot();
                return 0;
            }
            // Alt and F10 come as system keys; by not calling DefWindowProcW they reach the
            // program as ordinary keys and do not open the window's menu.
            plat::detail::PostKey(static_cast<int>(wParam), true);
            return 0;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP:
            if (wParam == VK_F11 || wParam == VK_F12 || (wParam == VK_RETURN && message == WM_SYSKEYUP)) return 0;
            plat::detail::PostKey(static_cast<int>(wParam), false);
            return 0;
        case WM_MOUSEMOVE: {
            int x, y;
            w.ToClient(lParam, &x, &y);
            plat::detail::PostMouseMove(x, y);
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK: {
            int x, y;
            w.ToClient(lParam, &x, &y);
            // The three left-button messages are numbered just below the three right-button ones,
            // so one comparison tells them apart.
            const bool left = message <= WM_LBUTTONDBLCLK;
            // The second press of a double click comes as the double-click message instead of a
            // button-down, so it has to count as a press too.
            const bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_LBUTTONDBLCLK ||
                              message == WM_RBUTTONDBLCLK;
            const bool dbl = message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK;
            plat::detail::PostMouseButton(left ? 1 : 2, down, dbl, x, y);
            return 0;
        }
        // DefWindowProcW would destroy the window here, so the message must not reach it.
        case WM_CLOSE:
            // The close button asks; the program decides.
            plat::detail::PostNative(0x0112, 0xF060, 0);   // WM_SYSCOMMAND, SC_CLOSE
            return 0;
        case WM_ACTIVATEAPP:
            plat::detail::SendNative(WM_ACTIVATEAPP, wParam, 0);
            return 0;
        case WM_MOVE: {
            POINT origin{0, 0};
            ClientToScreen(hwnd, &origin);
            // The origin is packed into two 16-bit halves, negative on a monitor left of or above
            // the main one.
            plat::detail::PostNative(WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
            return 0;
        }
        case WM_SIZE:
            // A new size changes the picture's scale and place, so the whole client is redrawn,
            // not just the uncovered strip.
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_ERASEBKGND:
            return 1;   // the paint covers the bars too
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // BeginPaint marks the area as painted; without it Windows would keep sending
            // WM_PAINT.
            HDC dc = BeginPaint(hwnd, &ps);
            Repaint(dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

plat::detail::WindowService* Window() { return &g_window; }

HWND MainWindow() { return g_window.window; }

void ClientSize(int* width, int* height) {
    *width = g_window.clientW;
    *height = g_window.clientH;
}

void ToggleFullScreen() { g_window.ToggleFull(); }

// Worked out afresh on each call, so a resize or a switch of mode needs no stored result updated.
plat::detail::Placement PictureIn(int width, int height, int outW, int outH) {
    const Scaling scaling = g_window.fullScreen ? plat::detail::Desktop().fullScreenScaling : Scaling::Integer;
    return plat::detail::FitPicture(width, height, outW, outH, scaling);
}

}  // namespace plat::win32
