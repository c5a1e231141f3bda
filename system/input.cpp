// The input record and the window messages that fill it.
#include "system/display_state.h"
#include "system/input.h"
#include "platform/keyboard.h"
#include "platform/types.h"
#include "system/pacing.h"
#include "system/shell.h"

namespace elSystem {

int MouseX = 0, MouseY = 0;
int PrevMouseX = 0, PrevMouseY = 0;
int MouseDX = 0, MouseDY = 0;
int LeftButton = 0, RightButton = 0;
int LeftClick = 0, RightClick = 0;
int LeftDoubleClick = 0, RightDoubleClick = 0;
int HeldButton = 0, LastButton = 0;
int HeldKey = 0, LastKey = 0;
int InputLocked = 0;
int SysKeyMode = SysKeysSwallowed;
int CountedKey = 0, KeyReleaseCount = 0;
int CursorClipped = 0;

// The detector is reset together with LastKey and LastButton, because GetReleasedKeyIn compares
// its watched code with them.
void ClearInput() {
    MouseX = MouseY = PrevMouseX = PrevMouseY = MouseDX = MouseDY = 0;
    LeftButton = RightButton = LeftClick = RightClick = 0;
    LeftDoubleClick = RightDoubleClick = 0;
    HeldButton = LastButton = HeldKey = LastKey = 0;
    InputLocked = 0;
    SysKeyMode = SysKeysSwallowed;
    CountedKey = KeyReleaseCount = 0;
    CursorClipped = 0;
    ClearReleasedKey();
}

// While the scroll display is on, the press goes to ScrollKey alone, and HeldKey and LastKey keep
// what they had. Esc shuts down in either case.
void OnKeyDown(int key) {
    if (ScrollOn == 1) {
        ScrollKey = key;
    } else {
        HeldKey = key;
        LastKey = key;
    }
    if (key == plat::VK_ESCAPE) Shutdown();
}

namespace {

void ButtonDown(int button, int* held) {
    if (InputLocked) return;
    *held = 1;
    (button == 1 ? LeftClick : RightClick) = 1;
    HeldButton = button;
    LastButton = button;
}

// Releases count also while input is locked, so nothing stays held.
void ButtonUp(int button, int* held) {
    *held = 0;
    // After left and then right go down, releasing left leaves HeldButton at 2; only the button
    // recorded last clears it.
    if (HeldButton == button) HeldButton = 0;
}

// Both records are checked, since the scroll display may have been switched on or off between the
// press and the release.
void KeyUp(int key) {
    if (key == HeldKey) HeldKey = 0;
    if (key == ScrollKey) ScrollKey = 0;
    if (key == CountedKey) ++KeyReleaseCount;
}

}  // namespace

bool OnInputMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    const int key = static_cast<int>(wParam);
    switch (message) {
    case plat::WM_MOUSEMOVE:
        MouseX = static_cast<int>(lParam & 0xFFFF);
        MouseY = static_cast<int>((lParam >> 16) & 0xFFFF);
        break;
    case plat::WM_LBUTTONDOWN: ButtonDown(1, &LeftButton); break;
    case plat::WM_LBUTTONUP: ButtonUp(1, &LeftButton); break;
    case plat::WM_RBUTTONDOWN: ButtonDown(2, &RightButton); break;
    case plat::WM_RBUTTONUP: ButtonUp(2, &RightButton); break;
    // Windows sends this in place of the second button-down, so the second press of a double click
    // sets only this flag.
    case plat::WM_LBUTTONDBLCLK:
        if (!InputLocked) LeftDoubleClick = 1;
        break;
    case plat::WM_RBUTTONDBLCLK:
        if (!InputLocked) RightDoubleClick = 1;
        break;
    case plat::WM_KEYDOWN:
        if (!InputLocked) OnKeyDown(key);
        break;
    case plat::WM_KEYUP: KeyUp(key); break;
    case plat::WM_SYSKEYDOWN:
        // Swallowing is decided before the lock is looked at, so these keys are withheld from
        // default processing even while input is locked.
        if (SysKeyMode == SysKeysSwallowed) return false;
        if (SysKeyMode == SysKeysAsKeysButAlt && key == plat::VK_MENU) return false;
        if (!InputLocked) OnKeyDown(key);
        break;
    case plat::WM_HOTKEY:
        if (InputLocked) break;
        if (wParam == HotKeySnapshot) OnKeyDown(plat::VK_SNAPSHOT);
        else if (wParam == HotKeyExtra) OnKeyDown(ExtraKeyCode);
        break;
    default: break;
    }
    return true;
}

void InputPassStart() {
    // A move from 100 to 130 since the last pass gives 30, however many messages it took;
    // InputPassEnd then makes 130 the new reference.
    MouseDX = MouseX - PrevMouseX;
    MouseDY = MouseY - PrevMouseY;
}

void InputPassEnd() {
    PrevMouseX = MouseX;
    PrevMouseY = MouseY;
    // Cleared only after the pass, so that it still sees the clicks set by the messages before it.
    LeftClick = RightClick = LeftDoubleClick = RightDoubleClick = 0;
}

void LockInput() { InputLocked = 1; }

void UnlockInput() {
    InputLocked = 0;
    // LastKey is kept. A key still down counts as held again only at its next key-down message.
    HeldKey = 0;
}

void SetSysKeyMode(int mode) { SysKeyMode = mode; }

// Releases are counted, so the repeated key-down messages of a held key add nothing.
void CountKey(int key) {
    CountedKey = key;
    KeyReleaseCount = 0;
}

int GetKeyCount() { return KeyReleaseCount; }

int ResetState() {
    ResetWaits();
    UnlockInput();
    SetSysKeyMode(SysKeysSwallowed);
    if (FullScreen) ClipCursorToWindow();
    return 1;
}

}  // namespace elSystem
