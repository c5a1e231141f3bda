// The program's top-level window, its class and the system metrics that size it.
#pragma once
#include <cstdint>
#include "platform/types.h"

namespace plat {

struct WindowClass {
    std::uint32_t style;
    WindowProcFn proc;
    const char* className;   // CP932
    const char* menuName;    // CP932, kept for the record
};

// Called by WinMain. One class and one window per process are supported,
// which is all the program needs.
bool RegisterWindowClass(const WindowClass& wc);

// Outer position and size, as computed from the metrics below; the client
// area is the outer box less the frame those metrics describe. Sends WM_MOVE
// with the client origin before it returns. Returns 0 on failure.
WindowHandle CreateMainWindow(std::uint32_t exStyle, const char* className, const char* title,
                              std::uint32_t style, int x, int y, int width, int height);

// Shows or hides; showing the window also activates it (WM_ACTIVATEAPP).
bool ShowWindow(WindowHandle window, int showCommand);
bool UpdateWindow(WindowHandle window);
// insertAfter == HWND_TOPMOST keeps the window above the others.
bool SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int cx, int cy,
                  std::uint32_t flags);
// Minimises the window (it loses the activation); brought back by the user,
// or by SetForegroundWindow, it is activated again. Called by the display's
// release after full screen.
bool CloseWindow(WindowHandle window);
// Sends WM_DESTROY to the window procedure, then removes the native window.
bool DestroyWindow(WindowHandle window);
bool IsWindow(WindowHandle window);

// Finds a window by class and title, in this process or (through the
// backend's hand-over channel) in another instance of the program.
WindowHandle FindWindow(const char* className, const char* title);
// Brings the window to the front, restored if it was minimised; for a window
// of another process this asks that process to raise itself.
bool SetForegroundWindow(WindowHandle window);

int GetSystemMetrics(int index);

// Client origin of the window in screen coordinates.
Point ClientOrigin(WindowHandle window);

// The input-method switch; the game turns it off so keys arrive as key messages.
void EnableInputMethod(bool on);
bool InputMethodEnabled();

}  // namespace plat
