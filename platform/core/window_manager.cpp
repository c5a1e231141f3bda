// The portable half of the window system: the one window's record, the
// message queue and the default processing. Backends only turn native
// events into messages and carry out native requests.
#include <cstring>
#include "platform/clock.h"
#include "platform/core/backend.h"
#include "platform/core/mci_core.h"
#include "platform/cursor.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace plat {
namespace {

constexpr WindowHandle kMainHandle = 1;
constexpr WindowHandle kRemoteHandle = 2;
constexpr int kQueueSize = 4096;

struct WindowRecord {
    bool classRegistered;
    WindowClass cls;
    char className[64];
    bool exists;
    WindowProcFn proc;
    char title[256];
    int clientX, clientY, width, height;
};

// A ring: the oldest message is at head and the next free slot is (head + count) % kQueueSize.
// With head 4095 and count 1 that is slot 0. The quit request is kept beside the ring, so a full
// queue cannot lose it.
struct Queue {
    Msg items[kQueueSize];
    int head, count;
    bool quitPosted;
    int quitCode;
};

WindowRecord g_window;
Queue g_queue;
// Starts at 0, which counts as visible; ShowCursor moves it by one each way.
int g_cursorCount;
bool g_imeOn = true;
int g_screenSaverStarts;

bool Push(const Msg& m) {
    if (g_queue.count == kQueueSize) return false;  // the window manager drops input on overflow too
    g_queue.items[(g_queue.head + g_queue.count) % kQueueSize] = m;
    ++g_queue.count;
    return true;
}

void CopyText(char* dst, std::size_t size, const char* src) {
    std::strncpy(dst, src ? src : "", size - 1);
    dst[size - 1] = 0;
}

// The frame the layer draws around a client area, from the same metrics the
// program adds to get its outer size.
int FrameLeft() {
    // With the metrics below this is 1 + 2 + 3 = 6, the left and right borders together.
    return GetSystemMetrics(SM_CXBORDER) + GetSystemMetrics(SM_CXEDGE) +
           GetSystemMetrics(SM_CXDLGFRAME);
}
int FrameTop() {
    // 23 + 2 + 1 + 3 = 29, the caption and frame heights together.
    return GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYEDGE) +
           GetSystemMetrics(SM_CYBORDER) + GetSystemMetrics(SM_CYDLGFRAME);
}

}  // namespace

namespace detail {

WindowHandle MainWindowHandle() { return g_window.exists ? kMainHandle : 0; }

void PostNative(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (!g_window.exists) return;
    // The origin is updated when the move is queued, not when the program handles it, so
    // ClientOrigin is already current. Each half is a signed 16-bit value: 0xFFF6 reads as -10,
    // for a window partly off the left or top of the desktop.
    if (message == WM_MOVE) {
        g_window.clientX = static_cast<std::int16_t>(lParam & 0xFFFF);
        g_window.clientY = static_cast<std::int16_t>((lParam >> 16) & 0xFFFF);
    }
    Push(Msg{kMainHandle, message, wParam, lParam, TimeMs()});
}

// Calls the window procedure at once, past the queue, and returns its answer; without a window the
// handle is 0 and so is the result.
std::intptr_t SendNative(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    return SendMessage(MainWindowHandle(), message, wParam, lParam);
}

void ResetCore() {
    std::memset(&g_window, 0, sizeof g_window);
    std::memset(&g_queue, 0, sizeof g_queue);
    g_cursorCount = 0;
    g_imeOn = true;
    g_screenSaverStarts = 0;
    ResetKeyboard();
    ResetMci();
}

// Folds a key repeat into the newest queued message, so a slow program does not find the queue
// full of repeats. It merges only with the same message and key, already marked as a repeat; false
// means nothing was changed. A count of 0xFFFF is refused because one more would carry into the
// bits above the low word.
bool AddRepeatToQueued(std::uint32_t message, std::uintptr_t vk) {
    if (g_queue.count == 0) return false;
    Msg& last = g_queue.items[(g_queue.head + g_queue.count - 1) % kQueueSize];
    if (last.message != message || last.wParam != vk || !(last.lParam & KF_REPEAT_BIT) ||
        (last.lParam & 0xFFFF) == 0xFFFF)
        return false;
    ++last.lParam;   // the repeat count is the low word
    return true;
}

}  // namespace detail

bool RegisterWindowClass(const WindowClass& wc) {
    if (!wc.proc || !wc.className) return false;
    g_window.cls = wc;
    CopyText(g_window.className, sizeof g_window.className, wc.className);
    g_window.classRegistered = true;
    return true;
}

WindowHandle CreateMainWindow(std::uint32_t, const char* className, const char* title,
                              std::uint32_t, int x, int y, int width, int height) {
    // There is one window at most, and its class must be registered first.
    if (!g_window.classRegistered || g_window.exists || !className ||
        std::strcmp(className, g_window.className) != 0)
        return 0;
    auto& native = *detail::Current().window;
    int left = FrameLeft(), top = FrameTop();
    // The program passes the outer size: 806 x 629 leaves a client of 800 x 600.
    int cw = width - left, ch = height - top;
    if (cw <= 0 || ch <= 0) return 0;
    // The frame is centred horizontally; caption and frame sit above the client.
    int cx = x + left / 2, cy = y + top;
    if (!native.Create(title ? title : "", cx, cy, cw, ch)) return 0;
    g_window.exists = true;
    // The procedure is copied here, so registering a class again does not change that of the live
    // window. It must be set before the WM_MOVE below, which SendMessage would otherwise drop.
    g_window.proc = g_window.cls.proc;
    CopyText(g_window.title, sizeof g_window.title, title);
    g_window.clientX = cx;
    g_window.clientY = cy;
    g_window.width = cw;
    g_window.height = ch;
    SendMessage(kMainHandle, WM_MOVE, 0, MakeLParam(cx, cy));
    detail::SendHeldKeys();
    return kMainHandle;
}

bool ShowWindow(WindowHandle window, int showCommand) {
    if (window != kMainHandle || !g_window.exists) return false;
    detail::Current().window->Show(showCommand != SW_HIDE);
    return true;
}

bool UpdateWindow(WindowHandle window) { return window == kMainHandle && g_window.exists; }

bool SetWindowPos(WindowHandle window, WindowHandle insertAfter, int, int, int, int,
                  std::uint32_t) {
    if (window != kMainHandle || !g_window.exists) return false;
    // Topmost is the one request carried out; position, size and flags are ignored.
    if (insertAfter == HWND_TOPMOST) detail::Current().window->SetTopmost(true);
    return true;
}

bool CloseWindow(WindowHandle window) {
    if (window != kMainHandle || !g_window.exists) return false;
    detail::Current().window->Minimize();
    return true;
}

bool DestroyWindow(WindowHandle window) {
    if (window != kMainHandle || !g_window.exists) return false;
    // Sent while the window still exists, so the handler can use its handle, and a PostQuitMessage
    // made there survives the emptying of the queue below.
    SendMessage(kMainHandle, WM_DESTROY, 0, 0);
    detail::Current().window->Destroy();
    g_window.exists = false;
    // Messages still queued for the window die with it; the quit request stays.
    g_queue.count = 0;
    return true;
}

bool IsWindow(WindowHandle window) { return window == kMainHandle && g_window.exists; }

WindowHandle FindWindow(const char* className, const char* title) {
    if (!className || !title) return 0;
    if (g_window.exists && std::strcmp(className, g_window.className) == 0 &&
        std::strcmp(title, g_window.title) == 0)
        return kMainHandle;
    // Our own window is looked for first, then another program's through the backend. Of the
    // functions here, only SetForegroundWindow acts on the remote handle.
    return detail::Current().window->FindRemote(className, title) ? kRemoteHandle : 0;
}

bool SetForegroundWindow(WindowHandle window) {
    if (window == kMainHandle && g_window.exists) {
        detail::Current().window->Raise();
        return true;
    }
    if (window == kRemoteHandle) return detail::Current().window->RaiseRemote();
    return false;
}

int GetSystemMetrics(int index) {
    // Both backends draw the same frame model, so a program that adds these
    // to its client size gets that client size back.
    switch (index) {
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    default: return detail::Current().window->Metric(index);
    }
}

Point ClientOrigin(WindowHandle window) {
    if (window != kMainHandle) return Point{0, 0};
    return Point{g_window.clientX, g_window.clientY};
}

void EnableInputMethod(bool on) {
    g_imeOn = on;
    detail::Current().window->SetInputMethod(on);
}
bool InputMethodEnabled() { return g_imeOn; }

// Native events and MCI are pumped first, so what they post can be returned by this same call.
// With remove false the message stays at the head, and TakeInputMessage is not told of it until it
// is really taken.
bool PeekMessage(Msg* msg, bool remove) {
    detail::Current().window->Pump();
    detail::PumpMci();
    if (g_queue.count > 0) {
        *msg = g_queue.items[g_queue.head];
        if (remove) {
            g_queue.head = (g_queue.head + 1) % kQueueSize;
            --g_queue.count;
            detail::TakeInputMessage(*msg);
        }
        return true;
    }
    // WM_QUIT is made up here once the queue is empty, so messages posted before or after the quit
    // request are still delivered first.
    if (g_queue.quitPosted) {
        *msg = Msg{0, WM_QUIT, static_cast<std::uintptr_t>(g_queue.quitCode), 0, TimeMs()};
        if (remove) g_queue.quitPosted = false;
        return true;
    }
    return false;
}

void WaitMessage() {
    detail::Current().window->Pump();
    detail::PumpMci();
    // Pumping may have queued something already; waiting for a further native event would then
    // leave it lying.
    if (g_queue.count > 0 || g_queue.quitPosted) return;
    if (detail::MciAwaitingEnd()) {
        // The end of a piece is no native event: look again shortly, so a
        // looping piece restarts while the program waits (inactive) too.
        detail::Current().clock->Sleep(10);
        return;
    }
    detail::Current().window->Wait();
}

bool PostMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                 std::intptr_t lParam) {
    if (window != kMainHandle || !g_window.exists) return false;
    return Push(Msg{window, message, wParam, lParam, TimeMs()});
}

// Only a flag and a code are kept, so a second call before WM_QUIT is taken replaces the code.
void PostQuitMessage(int exitCode) {
    g_queue.quitPosted = true;
    g_queue.quitCode = exitCode;
}

std::intptr_t SendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                          std::intptr_t lParam) {
    if (window != kMainHandle || !g_window.proc) return 0;
    return g_window.proc(window, message, wParam, lParam);
}

bool TranslateMessage(const Msg*) { return false; }

std::intptr_t DispatchMessage(const Msg* msg) {
    // WM_QUIT carries window 0 and stops here; it is for the program's loop, not the procedure.
    if (!msg || msg->window != kMainHandle || !g_window.exists) return 0;
    return g_window.proc(msg->window, msg->message, msg->wParam, msg->lParam);
}

// Alt+F4 goes in steps: WM_SYSKEYDOWN sends WM_SYSCOMMAND, that sends WM_CLOSE, and that destroys
// the window. Each step passes through the program's own procedure, which can stop it by not
// calling this function.
std::intptr_t DefWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam) {
    constexpr std::uintptr_t kVkF4 = 0x73;
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == kVkF4 && (lParam & KF_ALTDOWN_BIT))
            SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits are not part of the command: 0xF063 is handled as 0xF060.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            SendMessage(window, WM_CLOSE, 0, 0);
            break;
        case SC_SCREENSAVE:
            ++g_screenSaverStarts;
            detail::Current().window->StartScreenSaver();
            break;
        default:
            break;
        }
        return 0;
    case WM_SETCURSOR:
        // The low word says where the pointer is; outside the client area the message is left
        // unhandled.
        if ((lParam & 0xFFFF) == HTCLIENT) {
            SetCursor(true);
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}

int ScreenSaverStarts() { return g_screenSaverStarts; }

// Calls must balance: after two hides the count is -2, and it takes two shows to bring the cursor
// back.
int ShowCursor(bool show) {
    g_cursorCount += show ? 1 : -1;
    detail::Current().window->CursorCountChanged(show, g_cursorCount);
    detail::Current().window->SetCursorVisible(g_cursorCount >= 0);
    return g_cursorCount;
}

// The count is left as it is, so a later ShowCursor that leaves it at 0 or more shows the cursor
// again even after SetCursor(false).
void SetCursor(bool arrow) {
    // The shape only matters while the count lets the cursor show.
    detail::Current().window->SetCursorVisible(arrow && g_cursorCount >= 0);
}

bool GetCursorPos(Point* screenPos) {
    return screenPos && detail::Current().window->CursorPos(screenPos);
}

bool SetCursorPos(int screenX, int screenY) {
    return detail::Current().window->SetCursorPos(screenX, screenY);
}

bool ClipCursor(const Rect* screenRect) { return detail::Current().window->ClipCursor(screenRect); }

}  // namespace plat
