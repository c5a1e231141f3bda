// What a backend supplies. The portable core (message queue, default window
// processing, cursor count, file names) sits on these few native calls; each
// backend implements them, file for file. platform/BACKEND.md gives each
// function's duties and the tests that hold them.
#pragma once
#include <cstdint>
#include "platform/display.h"
#include "platform/frame.h"
#include "platform/instance.h"
#include "platform/system_info.h"
#include "platform/types.h"

namespace plat::detail {

struct ClockService {
    virtual ~ClockService() = default;
    virtual std::uint32_t Now() = 0;
    virtual void Sleep(std::uint32_t ms) = 0;
    // Sleeps until shortly before Now() reaches `deadline` (just read as
    // `now`), leaving the caller a short spin. A coarse sleep keeps the
    // multimedia timer's 3 ms margin; a finer one may wake closer.
    virtual void SleepBefore(std::uint32_t now, std::uint32_t deadline) {
        std::int32_t s = static_cast<std::int32_t>(deadline - now - 3);
        Sleep(s > 0 ? static_cast<std::uint32_t>(s) : 0);
    }
};

struct WindowService {
    virtual ~WindowService() = default;
    virtual bool Create(const char* titleCp932, int clientX, int clientY, int width, int height) = 0;
    virtual void Destroy() = 0;
    virtual void Show(bool visible) = 0;
    virtual void SetTopmost(bool topmost) = 0;
    // Raise restores a minimised window.
    virtual void Raise() = 0;
    virtual void Minimize() = 0;
    // Turns waiting native events into messages through PostNative/SendNative.
    virtual void Pump() = 0;
    // Blocks until a native event may be waiting.
    virtual void Wait() = 0;
    virtual int Metric(int index) = 0;
    // Hand-over to another instance's window.
    virtual bool FindRemote(const char* className, const char* title) = 0;
    virtual bool RaiseRemote() = 0;
    virtual void SetCursorVisible(bool visible) = 0;
    // Told of every display-count change; the headless backend records them.
    virtual void CursorCountChanged(bool show, int count) { (void)show; (void)count; }
    virtual bool CursorPos(Point* screenPos) = 0;
    virtual bool SetCursorPos(int x, int y) = 0;
    virtual bool ClipCursor(const Rect* screenRect) = 0;
    virtual void SetInputMethod(bool on) = 0;
    virtual void StartScreenSaver() = 0;
};

struct DialogService {
    virtual ~DialogService() = default;
    // Runs DispatchDuringBox while the box is open, as a modal box's own
    // message loop does.
    virtual int MessageBox(const char* textCp932, const char* captionCp932, std::uint32_t flags) = 0;
    virtual void Beep() = 0;
};

struct InstanceService {
    virtual ~InstanceService() = default;
    // Returns a non-zero handle; *alreadyHeld tells whether another holder exists.
    virtual MutexHandle Create(const char* nameCp932, bool* alreadyHeld) = 0;
    virtual bool Release(MutexHandle mutex) = 0;
};

// The native half of the display: where the window is, full screen, and
// showing the primary surface's client image. The blitter is portable.
struct DisplayService {
    virtual ~DisplayService() = default;
    // The main window's client area in screen coordinates; false without one.
    virtual bool ClientArea(Rect* screenRect) = 0;
    virtual void ScreenSize(int* width, int* height) = 0;
    // false when the mode is refused.
    virtual bool EnterFullScreen(int width, int height, int bpp) = 0;
    virtual void LeaveFullScreen() = 0;
    // Called once per blit onto the primary with its client image. The bits
    // stay the primary's memory until KeepPresented is called.
    virtual void Present(const void* bits, int pitch, int width, int height,
                         const PixelFormat& format) = 0;
    // The primary's memory is about to change (or go) without a present: a
    // backend that shows it straight from there takes its own copy now.
    virtual void KeepPresented() {}
    virtual void WaitVerticalBlank() = 0;
    // Whether the last present went out on the display's refresh.
    virtual bool PresentedOnRefresh() { return false; }
    // The device is gone: drop textures and renderer.
    virtual void ReleasePresentation() = 0;
    virtual void FlipToGdi() {}
    // Asked by every unwaited lock or blit: true (once per pending count)
    // makes it answer DDERR_WASSTILLDRAWING.
    virtual bool TakeBusy() { return false; }
    // Asked before each call of that kind: true makes it fail (headless hook).
    virtual bool Fails(DisplayCall call) { (void)call; return false; }
    virtual void Caps(DeviceCaps* hardware, DeviceCaps* emulation) = 0;
    // The last presented image in 0x00RRGGBB, converted by ConvertToXrgb.
    virtual Frame LastFrame() = 0;
};

// A connected joystick as the backend reads it: axes in SDL's signed units
// (-32768..32767, 0 at rest), the four face buttons.
struct NativeJoystick {
    int x, y;
    bool buttons[4];
    bool back;   // a pad's Back button (the pad-as-keys Esc); false on a plain joystick
    bool leftShoulder, rightShoulder;   // a pad's shoulder buttons; false on a plain joystick
};

struct JoystickService {
    virtual ~JoystickService() = default;
    virtual void Start() = 0;
    // The devices connected now (at most `max`), as ids that grow with each
    // attachment, so the smallest are the longest attached.
    virtual int Connected(int* ids, int max) = 0;
    // false when the device went away.
    virtual bool Read(int id, NativeJoystick* joystick) = 0;
};

// Local time, free space, memory and the system's version.
struct SystemService {
    virtual ~SystemService() = default;
    virtual void LocalTime(SystemTime* time) = 0;
    virtual bool FreeDiskBytes(const char* folder, std::uint64_t* bytes) = 0;
    virtual std::uint64_t AvailableMemory() = 0;
    virtual void Version(OsVersionInfo* info) = 0;
};

// The native half of the sound device: the card and the lock that keeps the
// game thread's changes out of a block being mixed. The card asks the core
// for its blocks through MixAudio, with the lock held.
struct AudioService {
    virtual ~AudioService() = default;
    // Opens the card; *rate is its rate. false without one.
    virtual bool Open(int* rate) = 0;
    virtual void Close() = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

struct Services {
    ClockService* clock;
    WindowService* window;
    DialogService* dialogs;
    InstanceService* instance;
    DisplayService* display;
    JoystickService* joysticks;
    SystemService* system;
    AudioService* audio;
};

// Renders the next `frames` stereo frames of the mix at the open card's rate
// into out (clipped to -1..1). Called by a backend with its audio lock held;
// allocates nothing.
void MixAudio(float* out, int frames);

// Called by a backend when the display was taken away: every surface reads
// lost; scramble also overwrites their memory (what video memory does).
void LoseAllSurfaces(bool scramble);
// Back to the windowed depth of the environment (headless Reset).
void ResetDisplayCore();
// No device, no buffers, no music source (headless Reset).
void ResetAudioCore();

Services& Current();

// Called by backends from Pump: queue a message for the main window, or run
// the window procedure at once (as the window manager does for sent ones).
void PostNative(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
std::intptr_t SendNative(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
// Called by a backend's message box while it is open: native events become
// messages, and those the main window gets under a modal box go to its
// window procedure.
void DispatchDuringBox();
// The main window's handle, or 0 when none exists.
WindowHandle MainWindowHandle();

// Called by backends from Pump for what the user does with keys and mouse;
// the core posts the messages the window system would (keyboard.cpp). A key
// held down is reported again for each auto-repeat. Mouse positions are in
// client coordinates; button 1 is the left, 2 the right button.
void PostKey(int vk, bool down);
void PostMouseMove(int x, int y);
void PostMouseButton(int button, bool down, bool doubleClick, int x, int y);
// Called by PeekMessage for each message it removes: the key state follows it.
void TakeInputMessage(const Msg& msg);
// Adds one auto-repeat to the newest queued message when it is that key's
// untaken repeat (the window system counts repeats rather than queueing them).
bool AddRepeatToQueued(std::uint32_t message, std::uintptr_t vk);
void ResetKeyboard();
// Called when the main window is created: posts the key changes sent for the
// user before it existed.
void SendHeldKeys();
// Resets the core's window, queue and cursor state (headless tests).
void ResetCore();

// The build's native backend (one a build, platform/<name>/) defines these
// three in its <name>_backend.cpp. NativeServices is called before
// NativeStart, and its clock answers before the start.
Services NativeServices();
// Opens the native window system; false, with a line on stderr, without one.
bool NativeStart();
void NativeStop();
// The headless backend, in every build.
Services HeadlessServices();

}  // namespace plat::detail
