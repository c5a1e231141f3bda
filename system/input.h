// Keyboard and mouse: the input record the window procedure fills from its
// messages, polled key states with press and release edges, the
// press-and-release detector, the input lock, the system-key modes, key
// counting, and cursor moves and clips.
#pragma once
#include <cstdint>

namespace elSystem {

// Mouse, in client coordinates; buttons are 1 (left) and 2 (right).
extern int MouseX, MouseY;
extern int PrevMouseX, PrevMouseY;   // as at the end of the previous pass
extern int MouseDX, MouseDY;         // movement since the previous pass
extern int LeftButton, RightButton;  // held
extern int LeftClick, RightClick;    // went down: set for one pass
extern int LeftDoubleClick, RightDoubleClick;
extern int HeldButton;   // the last pressed button while it is held
extern int LastButton;   // the last pressed button until GetReleasedKey takes it
// Keys, as virtual-key codes.
extern int HeldKey;      // the last pressed key while it is held
extern int LastKey;      // the last pressed key until GetReleasedKey takes it
extern int InputLocked;
extern int SysKeyMode;
extern int CountedKey, KeyReleaseCount;
extern int CursorClipped;

// Polled key states.
constexpr int KeyIsUp = 0;
constexpr int KeyWentDown = 1;
constexpr int KeyWentUp = 2;
constexpr int KeyIsHeld = 3;

// System-key modes.
constexpr int SysKeysSwallowed = 0;
constexpr int SysKeysAsKeys = 1;
constexpr int SysKeysAsKeysButAlt = 2;

// Hot-key identifiers that stand for key presses.
constexpr std::uintptr_t HotKeySnapshot = 0xBF01;   // taken as Print Screen (44)
constexpr std::uintptr_t HotKeyExtra = 0xBF02;      // taken as code 257
constexpr int ExtraKeyCode = 257;

// Advances the caller's state of one key (KeyIsUp .. KeyIsHeld) from the key
// state of the messages taken so far. Called by the game once a frame per key.
void PollKey(int key, int* state);
// The edge table behind PollKey, shared with the joystick buttons: the next
// state of one that is `down` now, blocked to up during a transition, the
// scroll display or the input lock.
int NextEdgeState(int state, bool down);
// Records a key press; Esc ends the program.
void OnKeyDown(int key);

// Press-and-release detector over a list of codes ended by 0 (1 and 2 are
// the mouse buttons): the code whose press and release completed, else 0.
int GetReleasedKeyIn(const int* codes);
// The same over its arguments, as in GetReleasedKey(13, 32, 0); the list
// always gets its end, so a call that forgets the 0 is still safe.
template <typename... Codes>
int GetReleasedKey(Codes... codes) {
    const int list[] = {static_cast<int>(codes)..., 0};
    return GetReleasedKeyIn(list);
}

void LockInput();
void UnlockInput();
void SetSysKeyMode(int mode);
void CountKey(int key);
int GetKeyCount();

// Cursor: positions and rectangles in client (MoveCursor) and screen coordinates.
int MoveCursor(int x, int y);
int ClipCursorRect(int left, int top, int right, int bottom);
void ClipCursorToWindow();
void ReleaseCursorClip();
int IsCursorClipped();

// The shell reset the screen creation calls: wait slots idle, input
// unlocked, system keys swallowed. Returns 1.
int ResetState();

// The window procedure's input rows. Returns false when the message is
// swallowed (a system key), true when default processing should follow.
bool OnInputMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
// The main loop's steps around each pass.
void InputPassStart();
void InputPassEnd();
// Every field to 0, and the detector idle (part of InitGlobals).
void ClearInput();
void ClearReleasedKey();

}  // namespace elSystem
