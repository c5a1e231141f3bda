// Start-up and the message loop: messages are always drained before a pass runs.
#include <cstdlib>
#include <ctime>
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "system/bounded_text.h"
#include "system/display_state.h"
#include "system/input.h"
#include "system/pacing.h"
#include "system/scene.h"
#include "system/shell.h"
#include "system/random.h"

namespace elSystem {

// Opens the one window, then alternates between handling messages and running passes until WM_QUIT
// arrives. WinMain prepares the globals, the window, the random seed and the game in that order,
// and hands control to RunMessageLoop. Each pass advances either a transition or the running
// scene, then the blink and the cursor. Scene, TransitionStep and NextScene carry the choice from
// one pass to the next, while WindowProc updates ActiveApp and the window position between passes.
void (*FrameHook)() = nullptr;
// Zero or more seeds the generator, so a run can repeat its random numbers; a negative value takes
// the seed from the time.
long long FixedSeed = -1;

void RunPass() {
    UpdateFrameClock();
    InputPassStart();
    if (LastScene == 0 && Scene != 0) LastScene = Scene;   // the first scene set is no change
    if (TransitionStep == 1) {
        // A forward transition grows over the last frame; the next scene follows it.
        DisplayHooks.flip();
        // The scene changes only once the step is back at 0, and its first GameFrame waits for the
        // next pass.
        if (TransitionStep == 0) Scene = NextScene;
    } else if (Scene == 1) {
        GameFrame();
        if (FrameHook) FrameHook();
        Wait();
    }
    // A wipe narrows the clip area for its own scene only.
    if (Scene != LastScene) DisplayHooks.cancelWipe();
    // Stored after the comparison, so a change made in either branch above is noticed exactly
    // once.
    LastScene = Scene;

    std::uint32_t now = plat::TimeMs();
    if (now >= NextBlinkTime) {
        Blink = 1 - Blink;
        // Counted from now, not from the missed time: turning on at 5000 holds until 6000, then
        // off until 6200. After a long stall it still flips only once.
        NextBlinkTime = now + (Blink ? 1000 : 200);
    }
    InputPassEnd();

    // In full screen, WM_SETCURSOR hides the cursor instead.
    if (FullScreen == 0 && MessageBoxOpen == 0) {
        plat::Point p{0, 0};
        plat::GetCursorPos(&p);
        bool over = p.x >= WindowX && p.x < WindowX + WindowWidth && p.y >= WindowY && p.y < WindowY + WindowHeight;
        // Only on a change, so the display count stays at -1 or 0.
        if (over) {
            if (CursorShown) {
                plat::ShowCursor(false);
                CursorShown = 0;
            }
        } else if (!CursorShown) {
            plat::ShowCursor(true);
            CursorShown = 1;
        }
    }
}

void RunMessageLoop() {
    for (;;) {
        plat::Msg msg;
        if (plat::PeekMessage(&msg, true)) {
            if (msg.message == plat::WM_QUIT) return;
            plat::TranslateMessage(&msg);
            plat::DispatchMessage(&msg);
            continue;
        }
        // Only a message can make the program active again, so sleeping here loses nothing and
        // avoids a busy loop. ShellRunInactive skips the sleep.
        if (ActiveApp == 0 && !(ShellFlags & ShellRunInactive)) {
            plat::WaitMessage();
            continue;
        }
        RunPass();
    }
}

}  // namespace elSystem

int WinMain(std::uintptr_t instance, std::uintptr_t, const char* commandLine, int showCommand) {
    using namespace elSystem;
    char title[64];
    CopyCut(title, sizeof title, WindowTitle);
    InitGlobals();
    if (!CheckSingleInstance(title)) return 0;
    CopyCut(CommandLine, sizeof CommandLine, commandLine);

    plat::WindowClass wc{plat::CS_DBLCLKS | plat::CS_HREDRAW | plat::CS_VREDRAW, WindowProc,
                         "DEFAULT", "DEFAULT"};
    plat::RegisterWindowClass(wc);

    ShellFlags = ShellNormalZOrder | ShellRunInactive;
    FullScreen = 0;
    WindowWidth = 800;
    WindowHeight = 600;

    // The 800 by 600 is the client area, so the frame is added. With a border of 1, an edge of 2
    // and a dialog frame of 3, the width is 806.
    int width = WindowWidth + plat::GetSystemMetrics(plat::SM_CXBORDER) +
                plat::GetSystemMetrics(plat::SM_CXEDGE) + plat::GetSystemMetrics(plat::SM_CXDLGFRAME);
    int height = WindowHeight + plat::GetSystemMetrics(plat::SM_CYCAPTION) +
                 plat::GetSystemMetrics(plat::SM_CYEDGE) + plat::GetSystemMetrics(plat::SM_CYBORDER) +
                 plat::GetSystemMetrics(plat::SM_CYDLGFRAME);
    int x = (plat::GetSystemMetrics(plat::SM_CXSCREEN) - width) / 2;
    int y = (plat::GetSystemMetrics(plat::SM_CYSCREEN) - height) / 2;
    MainWindow = plat::CreateMainWindow(0, "DEFAULT", title,
                                        plat::WS_CAPTION | plat::WS_SYSMENU | plat::WS_MINIMIZEBOX,
                                        x, y, width, height);
    if (!MainWindow) return 0;

    plat::ShowWindow(MainWindow, (ShellFlags & ShellStartHidden) ? plat::SW_HIDE : showCommand);
    plat::UpdateWindow(MainWindow);
    if (!FullScreen) {
        plat::SetWindowPos(MainWindow, (ShellFlags & ShellNormalZOrder) ? MainWindow : plat::HWND_TOPMOST,
                           0, 0, 0, 0, plat::SWP_NOSIZE | plat::SWP_NOMOVE);
    }
    InstanceHandle = instance;
    // Seeded before GameInit, so numbers drawn there follow the seed too.
    elSystem::Srand(FixedSeed >= 0 ? static_cast<unsigned>(FixedSeed)
                              : static_cast<unsigned>(std::time(nullptr)));
    EnableIME(0);
    GameInit();
    // Keeps the time GameInit took out of the first frame.
    ResetFrameClock();
    RunMessageLoop();
    return 0;
}
