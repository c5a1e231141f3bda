// The window procedure: the rows the shell handles itself.
#include "platform/cursor.h"
#include "platform/mci.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "system/input.h"
#include "system/pacing.h"
#include "system/shell.h"
#include "system/sound_hooks.h"

namespace elSystem {

namespace {
// A screen word above 32768 is a negative coordinate.
int SignedWord(std::uint32_t w) { return w > 32768 ? static_cast<int>(w) - 65536 : static_cast<int>(w); }
}  // namespace

std::intptr_t WindowProc(plat::WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                         std::intptr_t lParam) {
    switch (message) {
    case plat::WM_MOVE: {
        auto lp = static_cast<std::uint32_t>(lParam);
        WindowX = SignedWord(lp & 0xFFFF);
        WindowY = SignedWord(lp >> 16);
        UpdateClientRect();
        break;
    }
    case plat::WM_CLOSE:
        if (CloseState == 0) CloseState = 1;
        if (CloseState < 2) Shutdown();
        plat::DestroyWindow(window);
        return 0;
    case plat::WM_DESTROY:
        plat::PostQuitMessage(0);
        return 0;
    case plat::WM_ACTIVATEAPP:
        if (wParam == 0) {
            ActiveApp = 0;
            if (!CursorShown) {
                plat::ShowCursor(true);
                CursorShown = 1;
            }
        } else {
            ActiveApp = 1;
            ResetFrameClock();   // the time spent inactive is not a frame
        }
        return 0;
    case plat::WM_SETCURSOR:
        if (FullScreen == 1 && MessageBoxOpen == 0) {
            plat::SetCursor(false);
            return 1;
        }
        break;
    case plat::WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == plat::SC_SCREENSAVE) return 0;
        break;
    case plat::WM_KEYDOWN:
    case plat::WM_KEYUP:
    case plat::WM_MOUSEMOVE:
    case plat::WM_LBUTTONDOWN:
    case plat::WM_LBUTTONUP:
    case plat::WM_RBUTTONDOWN:
    case plat::WM_RBUTTONUP:
        OnInputMessage(message, wParam, lParam);
        break;
    case plat::WM_SYSKEYDOWN:
        if (!OnInputMessage(message, wParam, lParam)) return 0;   // swallowed: Alt, F10, Alt+F4 do nothing
        break;
    case plat::WM_LBUTTONDBLCLK:
    case plat::WM_RBUTTONDBLCLK:
    case plat::WM_HOTKEY:
        OnInputMessage(message, wParam, lParam);
        return 0;
    case plat::MM_MCINOTIFY:
        // Only a play that ran to its end; a stopped or superseded one says so with another code.
        if (wParam == plat::MCI_NOTIFY_SUCCESSFUL) SoundHooks.musicEnded();
        break;
    default:
        break;
    }
    return plat::DefWindowProc(window, message, wParam, lParam);
}

}  // namespace elSystem
