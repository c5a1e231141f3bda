// The message queue and the window manager's default processing.
#pragma once
#include <cstdint>
#include "platform/types.h"

namespace plat {

// Takes the next message (remove) or looks at it. Native events are turned
// into messages first. Returns false when nothing is waiting.
bool PeekMessage(Msg* msg, bool remove);
// Blocks until a message may be waiting.
void WaitMessage();
bool PostMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                 std::intptr_t lParam);
void PostQuitMessage(int exitCode);
// Calls the window procedure at once, as the window manager does for sent messages.
std::intptr_t SendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                          std::intptr_t lParam);
// Key messages carry no characters in this program; kept so the loop reads as written.
bool TranslateMessage(const Msg* msg);
std::intptr_t DispatchMessage(const Msg* msg);

// Default processing: WM_CLOSE destroys the window, Alt+F4 and the close
// button become WM_SYSCOMMAND/SC_CLOSE and then WM_CLOSE, a screen-saver
// request starts the screen saver, WM_SETCURSOR puts up the class cursor.
std::intptr_t DefWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam);

// Screen-saver starts that default processing let through (the SDL backend
// keeps the real screen saver inhibited while the window is open).
int ScreenSaverStarts();

}  // namespace plat
