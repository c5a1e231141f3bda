// The window, cursor and scheduled native events without a display.
#include <algorithm>
#include <cstring>
#include "platform/core/backend.h"
#include "platform/core/desktop_state.h"
#include "platform/headless/headless_state.h"

namespace plat::headless {

namespace detail {

// Scripted events wait in the shared schedule until Pump delivers those due by the virtual clock;
// Wait moves that clock to the next event but delivers nothing, so a Pump has to follow. Changes
// of activation go out through SendNative, while other plain messages go through PostNative and
// user actions through DeliverInput. The remaining methods record what the program asked for in
// the shared state, where the test functions at the end read it or script it.
struct HeadlessWindow final : plat::detail::WindowService {
    bool Create(const char* title, int x, int y, int w, int h) override {
        WindowState& ws = S().window;
        // Starting from a fresh state keeps flags such as minimized or topmost of an earlier
        // window from carrying over.
        ws = WindowState{};
        ws.exists = true;
        ws.title = title;
        ws.clientX = x;
        ws.clientY = y;
        ws.width = w;
        ws.height = h;
        return true;
    }
    void Destroy() override { S().window.exists = false; }
    void Show(bool visible) override {
        bool was = S().window.visible;
        S().window.visible = visible;
        // Only the change from hidden to shown activates; showing a visible window again sends
        // nothing.
        if (visible && !was && S().activateOnShow)
            plat::detail::SendNative(WM_ACTIVATEAPP, 1, 0);
    }
    void SetTopmost(bool topmost) override { S().window.topmost = topmost; }
    void Raise() override {
        S().window.raised = true;
        RestoreMinimized();
    }
    // As a window manager does: a minimised window loses the activation, a
    // restored one gets it back.
    void Minimize() override {
        if (!S().window.exists || S().window.minimized) return;
        S().window.minimized = true;
        plat::detail::SendNative(WM_ACTIVATEAPP, 0, 0);
    }
    static void RestoreMinimized() {
        if (!S().window.minimized) return;
        // Cleared before the send, so a Raise made while the message is handled finds nothing to
        // restore and sends no second activation.
        S().window.minimized = false;
        plat::detail::SendNative(WM_ACTIVATEAPP, 1, 0);
    }
    void Pump() override {
        plat::detail::PollPadKeys();
        State& s = S();
        // Deliver in time order; events scheduled for the same time keep their order.
        std::stable_sort(s.scheduled.begin(), s.scheduled.end(),
                         [](const Scheduled& a, const Scheduled& b) {
                             // The signed difference keeps the order across the clock's wrap:
                             // 0xFFFFFFF0 against 0x10 gives -32, so the earlier time sorts first.
                             // This holds for times less than 2^31 ms apart.
                             return static_cast<std::int32_t>(a.at - b.at) < 0;
                         });
        std::size_t n = 0;
        // The size is read again on each pass, and an index is used because an append may move the
        // vector's storage. An event appended behind one not yet due waits for the next Pump,
        // which sorts again.
        while (n < s.scheduled.size() && static_cast<std::int32_t>(s.now - s.scheduled[n].at) >= 0) {
            const Scheduled e = s.scheduled[n];   // a sent message may schedule more
            if (e.kind != EventKind::Message) {
                DeliverInput(e);
                ++n;
                continue;
            }
            if (e.message == WM_MOVE) {
                // Each half is a signed 16-bit coordinate; the cast turns 0xFFF6 into -10, as for
                // a window partly off the screen.
                s.window.clientX = static_cast<std::int16_t>(e.lParam & 0xFFFF);
                s.window.clientY = static_cast<std::int16_t>((e.lParam >> 16) & 0xFFFF);
            }
            if (e.message == WM_ACTIVATEAPP) {
                if (e.wParam != 0) s.window.minimized = false;   // activating a window restores it
                plat::detail::SendNative(e.message, e.wParam, e.lParam);
                ++n;
                continue;
            }
            plat::detail::PostNative(e.message, e.wParam, e.lParam);
            ++n;
        }
        // Delivered events are removed in one go after the loop, so the index holds throughout.
        // Events added meanwhile sit behind the first n and survive.
        s.scheduled.erase(s.scheduled.begin(), s.scheduled.begin() + static_cast<long>(n));
    }
    void Wait() override {
        // Nothing can arrive but scheduled events: jump the clock to the next one.
        State& s = S();
        // With nothing scheduled the clock stands still and the call returns at once.
        if (s.scheduled.empty()) return;
        // Schedule appends without sorting, so the earliest time has to be searched for.
        std::uint32_t next = s.scheduled.front().at;
        for (const auto& e : s.scheduled)
            if (static_cast<std::int32_t>(e.at - next) < 0) next = e.at;
        // An event already due leaves the clock where it is, since time must not run backwards.
        if (static_cast<std::int32_t>(next - s.now) > 0) s.now = next;
    }
    int Metric(int index) override {
        switch (index) {
        case SM_CXSCREEN: return S().screenW;
        case SM_CYSCREEN: return S().screenH;
        default: return 0;
        }
    }
    bool FindRemote(const char* cls, const char* title) override {
        // An empty class means that no other instance has been scripted; otherwise both class and
        // title must match exactly.
        return !S().remoteClass.empty() && S().remoteClass == cls && S().remoteTitle == title;
    }
    bool RaiseRemote() override {
        ++S().remoteRaises;
        return true;
    }
    void SetCursorVisible(bool visible) override { S().cursorVisible = visible; }
    void CursorCountChanged(bool show, int count) override {
        // The record keeps whether the display count leaves the cursor shown, which is at 0 or
        // above.
        S().cursorCalls.push_back({show, count >= 0});
    }
    bool CursorPos(Point* p) override {
        *p = S().cursor;
        return true;
    }
    bool SetCursorPos(int x, int y) override {
        State& s = S();
        if (s.clipped) {
            x = std::clamp(x, s.clip.left, s.clip.right - 1);
            y = std::clamp(y, s.clip.top, s.clip.bottom - 1);
        }
        s.cursor = Point{x, y};
        return true;
    }
    bool ClipCursor(const Rect* r) override {
        // Null ends the clipping but leaves the last rectangle stored, and CursorClipped still
        // reports it beside false.
        S().clipped = r != nullptr;
        if (r) S().clip = *r;
        return true;
    }
    void SetInputMethod(bool on) override { S().imeOn = on; }
    void StartScreenSaver() override { ++S().screenSaver; }
};

plat::detail::WindowService* Window() {
    static HeadlessWindow service;
    return &service;
}

}  // namespace detail

void Schedule(std::uint32_t atMs, std::uint32_t message, std::uintptr_t wParam,
              std::intptr_t lParam) {
    // The kind is left at its default, Message, so Pump treats the event as a native message and
    // not as a user action.
    detail::S().scheduled.push_back({atMs, message, wParam, lParam});
}
void ClickCloseButton() { Schedule(detail::S().now, WM_SYSCOMMAND, SC_CLOSE, 0); }
// The client position changes only when Pump reaches this event, not at the call.
void MoveClient(int x, int y) { Schedule(detail::S().now, WM_MOVE, 0, MakeLParam(x, y)); }
void SetActive(bool active) { Schedule(detail::S().now, WM_ACTIVATEAPP, active ? 1 : 0, 0); }
void RestoreWindow() { SetActive(true); }
// Sets the position directly, with no mouse message and no regard to the clip; MouseMove is the
// way to script a move that the program notices.
void SetCursorScreenPos(int x, int y) { detail::S().cursor = Point{x, y}; }
void SetActivateOnShow(bool on) { detail::S().activateOnShow = on; }
WindowState Window() { return detail::S().window; }
void SetScreenSize(int w, int h) {
    detail::S().screenW = w;
    detail::S().screenH = h;
}
int ScreenSaverStarts() { return detail::S().screenSaver; }
const std::vector<ShowCursorCall>& ShowCursorCalls() { return detail::S().cursorCalls; }
bool CursorVisible() { return detail::S().cursorVisible; }
bool CursorClipped(Rect* rect) {
    if (rect) *rect = detail::S().clip;
    return detail::S().clipped;
}

}  // namespace plat::headless
