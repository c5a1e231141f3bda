// The program's spine: entry, the one window, the message loop and the
// orderly shutdown. Everything else runs inside a pass of the loop or inside
// the window procedure.
#pragma once
#include <cstdint>
#include "system/platform_names.h"

// Called by main with the command line after the program name.
int WinMain(std::uintptr_t instance, std::uintptr_t prevInstance, const char* commandLine,
            int showCommand);

namespace elSystem {

// ShellFlags bits.
constexpr int ShellNormalZOrder = 1;
constexpr int ShellRunInactive = 2;
constexpr int ShellStartHidden = 4;

extern plat::WindowHandle MainWindow;
extern std::uintptr_t InstanceHandle;
extern plat::MutexHandle InstanceMutex;
extern int ShellFlags;
extern int FullScreen;
extern int WindowWidth, WindowHeight;
extern int ActiveApp;
extern int CursorShown;
extern int MessageBoxOpen;
extern int CloseState;     // 0 running, 1 close requested by the window, 2 shut down
extern int ShutdownDone;
extern int WindowX, WindowY;
extern plat::Rect ClientRect;
extern int Scene, NextScene, LastScene;
extern int Blink;
extern std::uint32_t NextBlinkTime;
extern char CommandLine[256];
// The main window's title, which also names the single-instance lock, so
// each program on the framework has a lock of its own: "ラピトゥム！" unless
// the program sets another before WinMain.
extern char WindowTitle[64];

void InitGlobals();
int CheckSingleInstance(const char* title);
std::intptr_t WindowProc(plat::WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                         std::intptr_t lParam);
int Shutdown();
void EnableIME(int on);

// Recomputes ClientRect from WindowX/WindowY and the screen size.
void UpdateClientRect();
// Runs the message loop until WM_QUIT.
void RunMessageLoop();
// One pass of the loop (frame time, input, scene, bookkeeping, blink, cursor).
void RunPass();

}  // namespace elSystem
