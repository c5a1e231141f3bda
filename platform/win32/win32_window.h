// The main window the win32 services share.
#pragma once
#include "platform/core/desktop_state.h"
#include "platform/win32/win32_system.h"

namespace plat::win32 {

// Null before Create and after Destroy.
HWND MainWindow();
// The client's size the program sees (the window may be scaled).
void ClientSize(int* width, int* height);
// Alt+Enter and F11 between the window and full screen.
void ToggleFullScreen();
// Where a picture of width x height shows in an output of outW x outH now:
// full screen as the program's settings say, a window at whole multiples.
plat::detail::Placement PictureIn(int width, int height, int outW, int outH);
// Repaints the window from the last present (WM_PAINT, a resize).
void Repaint(HDC dc);

}  // namespace plat::win32
