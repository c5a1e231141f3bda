// Control of the headless backend: a virtual clock, scripted native events,
// recorded message boxes with scripted answers, and an instance lock that a
// test can occupy. Nothing here needs a display.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/display.h"
#include "platform/types.h"

namespace plat::headless {

// Back to a fresh machine: clock at `startMs`, no window, empty queues and records.
void Reset(std::uint32_t startMs = 1000);

// The clock moves only when the program sleeps, or when it reads the clock
// this many times in a row without sleeping (a busy wait costs time too).
void SetSpinReads(int readsPerMs);
void AdvanceClock(std::uint32_t ms);
std::uint32_t Now();
std::uint32_t TotalSlept();

// A native event, delivered as a posted message once the clock reaches atMs.
void Schedule(std::uint32_t atMs, std::uint32_t message, std::uintptr_t wParam,
              std::intptr_t lParam);
// Native actions of the user, delivered at the next pump.
void ClickCloseButton();                     // WM_SYSCOMMAND SC_CLOSE
void MoveClient(int screenX, int screenY);   // WM_MOVE
void SetActive(bool active);                 // WM_ACTIVATEAPP
void RestoreWindow();                        // a minimised window brought back: WM_ACTIVATEAPP
void SetCursorScreenPos(int x, int y);
// Whether showing the window activates it (a window manager normally does).
void SetActivateOnShow(bool on);

// The user at keyboard and mouse, delivered at the next pump as the SDL
// backend reports the same actions: a key already down repeats (bit 30, and
// repeats the program has not taken yet are counted in one message); with Alt
// held, and for Alt and F10 themselves, keys arrive as system keys with bit
// 29; Print Screen arrives only as its release. Codes are virtual-key codes.
void KeyDown(int vk);
void KeyUp(int vk);
void KeyRepeat(int vk, int times = 1);
void KeyPress(int vk);   // down, then up
// The cursor moves to this client position (kept inside a cursor clip) and
// the window gets WM_MOUSEMOVE. Buttons: 1 left, 2 right, at the cursor.
void MouseMove(int clientX, int clientY);
void ButtonDown(int button);
void ButtonUp(int button);
void Click(int button);         // down, up
void DoubleClick(int button);   // down, up, double click, up
// A registered hot key's message (WM_HOTKEY with the identifier).
void HotKey(int id, unsigned modifiers = 0, int vk = 0);

struct WindowState {
    bool exists, visible, topmost, raised, minimized;
    std::string title;       // CP932, as given
    int clientX, clientY, width, height;
};
WindowState Window();
void SetScreenSize(int width, int height);

struct ShowCursorCall {
    bool show;
    bool visibleAfter;
};
const std::vector<ShowCursorCall>& ShowCursorCalls();
bool CursorVisible();
bool CursorClipped(Rect* rect);

struct BoxRecord {
    std::string text, caption;   // CP932
    std::uint32_t flags;
    std::uint32_t openedAt;
};
const std::vector<BoxRecord>& Boxes();
// Answers for the next boxes, in order; unscripted boxes answer IDOK or IDYES.
void QueueBoxAnswer(int id);
// How long each box stays open on the virtual clock.
void SetBoxDuration(std::uint32_t ms);
int Beeps();

// Marks a lock name as held by another process; a window of that process
// with the given class and title answers FindWindow.
void OccupyInstance(const char* name, const char* className, const char* title);
int RemoteRaiseRequests();

// Replaces the program file that ModuleFileName reports ('\' separators).
void SetModuleFileName(const char* path);
// The same for a program called name in a native folder ('/' separators),
// as tests and benchmarks place one in a folder of their own.
void SetProgramIn(const std::string& folder, const char* name = "rapitum");

int ScreenSaverStarts();

// --- Joysticks ------------------------------------------------------------
// Plugs in a pad and returns its device handle for the calls below. Devices
// read as joysticks 0 and 1 in the order they were attached; positions are
// in the program's units (0..65535, middle 32767), buttons 1 to 4.
int AttachJoystick();
void DetachJoystick(int device);
void SetJoyPosition(int device, int x, int y);
// Buttons 5, 6 and 7 are a pad's Back and left and right shoulder buttons,
// which only the pad-as-keys mapping reads.
void SetJoyButton(int device, int button, bool down);
// How often the program started the joystick service.
int JoystickStarts();

// --- System queries -------------------------------------------------------
// The local time as of the clock's current reading; it then runs with the
// virtual clock. A fresh machine reads 2004-01-04 (a Sunday) 09:00:00.
void SetLocalTime(int year, int month, int day, int hour, int minute, int second);
// Free bytes on the program's drive (8 GiB on a fresh machine), available
// memory (2 GiB) and the system's version (Linux 6.1).
void SetFreeDiskBytes(std::uint64_t bytes);
void SetAvailableMemory(std::uint64_t bytes);
void SetVersion(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor);

// --- The display ---------------------------------------------------------
// The display as another program taking it would leave it: every surface
// reads lost and its memory is scrambled.
void LoseAllSurfaces();
// SetDisplayMode answers DDERR_INVALIDMODE for this depth (0: none refused).
void RefuseDisplayDepth(int bpp);
// The next `count` locks and blits without a wait flag answer
// DDERR_WASSTILLDRAWING.
void SetBusy(int count);
// The nth next call of that kind (1: the next one) fails with DDERR_GENERIC
// (CreateSurface counts off-screen surfaces only; CreatePrimary the primary).
void FailDisplayCall(DisplayCall call, int nth = 1);
// What GetCaps reports; by default both sets hold DDCAPS_3D, DDCAPS_BLT,
// DDCAPS_BLTSTRETCH, DDCAPS_COLORKEY and DDSCAPS_TEXTURE.
void SetDeviceCaps(const DeviceCaps& hardware, const DeviceCaps& emulation);

// What the window shows: the primary's client image as last presented.
struct ScreenImage {
    const std::uint8_t* bits;   // null before the first present
    int width, height, pitch, bitsPerPixel;
};
ScreenImage Presented();
int Presents();
int VerticalBlankWaits();
bool FullScreen(int* width, int* height, int* bpp);

// --- The multimedia command strings ------------------------------------
// Every command string the device received since the last Reset, oldest
// first (CP932, as sent; the last 64 are kept).
std::vector<std::string> MciCommands();
void ClearMciCommands();

// --- Sound ---------------------------------------------------------------
// The sound card plays at 44100 Hz and takes the mix as the virtual clock
// moves; the capture of platform/audio.h keeps 60 s of it from each Reset.
// No sound card: the device cannot be opened.
void SetNoSoundCard(bool none);
bool SoundCardOpen();

}  // namespace plat::headless
