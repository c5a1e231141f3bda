// The shell's globals and their values at start.
#include "platform/clock.h"
#include "platform/types.h"
#include "system/display_state.h"
#include "system/input.h"
#include "system/pacing.h"
#include "system/shell.h"

namespace elSystem {

// Holds the shell's shared state, with the values it has before any code runs. InitGlobals puts
// most of it back to those values and restarts the frame and blink clocks; UpdateClientRect
// derives ClientRect from the window position and the screen size.
plat::WindowHandle MainWindow = 0;
std::uintptr_t InstanceHandle = 0;
plat::MutexHandle InstanceMutex = 0;
int ShellFlags = 0;
int FullScreen = 1;
int WindowWidth = 800, WindowHeight = 600;
int ActiveApp = 0;
int CursorShown = 1;
int MessageBoxOpen = 0;
int ScreenWidth = 0, ScreenHeight = 0;
int TransitionLevel = 0, TransitionStep = 0;
int ScrollOn = 0, ScrollKey = 0;
// In place before any constructor runs; the start-up object in pacing.cpp then calls
// SetFramePacing(1), which makes it 0.
int VSyncWait = 1;
int CloseState = 0;
int ShutdownDone = 0;
int WindowX = 0, WindowY = 0;
plat::Rect ClientRect = {0, 0, 0, 0};
int Scene = 0, NextScene = 0, LastScene = 0;
int Blink = 1;
std::uint32_t NextBlinkTime = 0;
char CommandLine[256] = {};
char WindowTitle[64] = "ラピトゥム！";

// Leaves WindowTitle alone, so a title set before WinMain survives, and likewise InstanceHandle,
// the screen size and VSyncWait.
void InitGlobals() {
    MainWindow = 0;
    InstanceMutex = 0;
    ShellFlags = 0;
    FullScreen = 1;
    WindowWidth = 800;
    WindowHeight = 600;
    ActiveApp = 0;
    CursorShown = 1;
    MessageBoxOpen = 0;
    CloseState = 0;
    ShutdownDone = 0;
    WindowX = WindowY = 0;
    ClientRect = plat::Rect{0, 0, 0, 0};
    Scene = NextScene = LastScene = 0;
    Blink = 1;
    CommandLine[0] = 0;
    ClearInput();
    FrameTime = 0.0f;
    LastFrameClock = plat::TimeMs();
    NextBlinkTime = plat::TimeMs() + 1000;
}

void UpdateClientRect() {
    // The screen size of the display set-up; the window size until a screen exists.
    int width = ScreenWidth > 0 ? ScreenWidth : WindowWidth;
    int height = ScreenHeight > 0 ? ScreenHeight : WindowHeight;
    // A window at 100, 50 with an 800 x 600 screen gives 100, 50, 900, 650.
    ClientRect = plat::Rect{WindowX, WindowY, WindowX + width, WindowY + height};
}

}  // namespace elSystem
