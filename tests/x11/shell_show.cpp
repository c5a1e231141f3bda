// The shell on the real window, for the display tests' scripts; each mode
// prints what it saw on standard output.
//   box       a notice box in the first frame; after it, where the window
//             procedure last saw the window and how many frames ran
//   vsync     whether presents wait for the refresh with pacing on, off, on
//   minimise  full screen, released after a few frames: "released", then
//             "active again" once the window is brought back, and the end
//   rate      passes a second with pacing on and off (not a test: a figure)
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>
#include <atomic>
#include <cstdio>
#include <cstring>
#include "draw/draw.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/platform.h"
#include "system/errors.h"
#include "system/input.h"
#include "system/pacing.h"
#include "system/scene.h"
#include "system/shell.h"

namespace {

const char* g_mode = "";
int g_frame = 0;
bool g_released = false;
std::uint32_t g_rateStart = 0;

bool Mode(const char* name) { return std::strcmp(g_mode, name) == 0; }

void Say(const char* format, int value) {
    std::printf(format, value);
    std::fflush(stdout);
}

// SDL's box ends by raising the main window from the thread that showed the
// box. These wrappers of Xlib (the program exports them, so SDL calls them)
// hold that raise for a while and count the X calls the main thread makes
// meanwhile: none may be made, SDL's state is not its to share.
pthread_t g_mainThread = pthread_self();
std::atomic<int> g_mainXCalls{0};

template <typename F>
F Next(const char* name) { return reinterpret_cast<F>(dlsym(RTLD_NEXT, name)); }

void CountMain() {
    if (pthread_equal(pthread_self(), g_mainThread)) ++g_mainXCalls;
}

}  // namespace

extern "C" int XFlush(void* display) {
    CountMain();
    static auto next = Next<int (*)(void*)>("XFlush");
    return next(display);
}

extern "C" int XPending(void* display) {
    CountMain();
    static auto next = Next<int (*)(void*)>("XPending");
    return next(display);
}

extern "C" int XEventsQueued(void* display, int mode) {
    CountMain();
    static auto next = Next<int (*)(void*, int)>("XEventsQueued");
    return next(display, mode);
}

extern "C" int XRaiseWindow(void* display, unsigned long window) {
    static auto next = Next<int (*)(void*, unsigned long)>("XRaiseWindow");
    if (!pthread_equal(pthread_self(), g_mainThread) && Mode("box")) {
        const int before = g_mainXCalls;
        usleep(300000);
        std::printf("raised from the box thread: main thread X calls meanwhile %d\n", g_mainXCalls - before);
        std::fflush(stdout);
    }
    return next(display, window);
}

namespace {

void Box() {
    if (g_frame != 1) return;   // the window has been shown and moved into place by now
    elSystem::Message("x11 box");
    std::printf("after the box: x=%d y=%d frames=%d\n", elSystem::WindowX, elSystem::WindowY, g_frame);
    std::fflush(stdout);
    elSystem::Shutdown();
}

void VSync() {
    elDraw::Clear();
    elDraw::Flip();
    switch (g_frame) {
    case 2: Say("pacing on: %d\n", plat::PresentedOnRefresh()); elSystem::SetFramePacing(0); break;
    case 3: Say("pacing off: %d\n", plat::PresentedOnRefresh()); elSystem::SetFramePacing(1); break;
    case 4: Say("pacing on again: %d\n", plat::PresentedOnRefresh()); elSystem::Shutdown(); break;
    default: break;
    }
}

void Minimise() {
    if (!g_released) {
        elDraw::Clear();
        elDraw::Flip();
        if (g_frame == 5) {
            elDraw::Release();
            g_released = true;
            Say("released%.0d\n", 0);
        }
        return;
    }
    // Brought back: the activation path runs again.
    static bool sawInactive = false;
    if (elSystem::ActiveApp == 0) sawInactive = true;
    if (sawInactive && elSystem::ActiveApp == 1) {
        Say("active again%.0d\n", 0);
        elSystem::Shutdown();
    }
}

void Rate() {
    elDraw::Clear();
    elDraw::Flip();
    const std::uint32_t now = plat::TimeMs();
    if (g_frame == 1) g_rateStart = now;
    if (now - g_rateStart >= 2000) {
        std::printf("pacing %s: %.1f passes a second\n", elSystem::FramePacing ? "on" : "off",
                    (g_frame - 1) * 1000.0 / (now - g_rateStart));
        std::fflush(stdout);
        if (!elSystem::FramePacing) {
            elSystem::Shutdown();
            return;
        }
        elSystem::SetFramePacing(0);
        g_frame = 0;
    }
}

}  // namespace

void GameInit() {
    if (Mode("minimise")) elSystem::FullScreen = 1;
    if (!Mode("box")) elDraw::Screen(800, 600, 1);
    elSystem::SetFrameRate(75);
    elSystem::Scene = 1;
}

void GameFrame() {
    ++g_frame;
    if (Mode("box")) Box();
    else if (Mode("vsync")) VSync();
    else if (Mode("minimise")) Minimise();
    else Rate();
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: shell_show box|vsync|minimise|rate\n");
        return 2;
    }
    g_mode = argv[1];
    if (!plat::SelectBackend(plat::Backend::Native)) return 1;
    const int rc = WinMain(1, 0, "", plat::SW_SHOWDEFAULT);
    plat::ShutdownBackend();
    return rc;
}
