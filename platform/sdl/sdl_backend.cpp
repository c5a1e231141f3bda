// The SDL backend, the native one on Linux: its services table, its start and its stop.
#include <SDL.h>
#include <signal.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "platform/core/backend.h"
#include "platform/core/desktop_state.h"

namespace plat::sdl {
plat::detail::ClockService* Clock();
plat::detail::WindowService* Window();
plat::detail::DialogService* Dialogs();
plat::detail::InstanceService* Instance();
plat::detail::DisplayService* Display();
plat::detail::JoystickService* Joysticks();
plat::detail::SystemService* System();
plat::detail::AudioService* Audio();
}  // namespace plat::sdl

namespace {

void EndAsTerminated(int) { ::kill(::getpid(), SIGTERM); }

// A hang-up (the terminal closed) and a quit from the keyboard end the game
// as SIGTERM does, through SDL's handler of it: the close button's road, so
// the record's end, the dump and the screenshot are written.
void EndOnHangUp() {
    struct sigaction term {};
    if (::sigaction(SIGTERM, nullptr, &term) != 0 || term.sa_handler == SIG_DFL || term.sa_handler == SIG_IGN)
        return;
    struct sigaction ours {};
    ours.sa_handler = EndAsTerminated;
    sigemptyset(&ours.sa_mask);
    for (int sig : {SIGHUP, SIGQUIT}) {
        struct sigaction old {};
        // One the user set to be ignored (nohup) stays so.
        if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_DFL) ::sigaction(sig, &ours, nullptr);
    }
}

}  // namespace

namespace plat::detail {

Services NativeServices() {
    return Services{sdl::Clock(), sdl::Window(), sdl::Dialogs(), sdl::Instance(), sdl::Display(),
                    sdl::Joysticks(), sdl::System(), sdl::Audio()};
}

bool NativeStart() {
    // The close button is a message to the window, not the end of the program.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    const char* hint = "--headless runs without one";
    // SDL takes the window's class (WM_CLASS on X11, the app id on Wayland)
    // when the video starts.
    const std::string& cls = plat::detail::Desktop().className;
    if (!cls.empty()) {
        ::setenv("SDL_VIDEO_X11_WMCLASS", cls.c_str(), 1);
        ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", cls.c_str(), 1);
    }
    // Without a display SDL falls back to drivers that show nothing, and the
    // program would run unseen for ever; only a user who asks gets them. A
    // display that is named but turns the connection away (a server still
    // starting, a loaded machine) is asked again for a few seconds.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool named = (SDL_getenv("DISPLAY") && *SDL_getenv("DISPLAY")) ||
                       (SDL_getenv("WAYLAND_DISPLAY") && *SDL_getenv("WAYLAND_DISPLAY"));
    for (int attempt = 0;; ++attempt) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "%s: no display could be opened (%s); %s\n", program_invocation_short_name,
                         SDL_GetError(), hint);
            return false;
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        const bool blind = driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy"));
        if (!blind || (asked && *asked)) {
            EndOnHangUp();
            return true;
        }
        SDL_Quit();
        if (!named || attempt == 20) {
            std::fprintf(stderr, "%s: no display could be opened (%s); %s\n", program_invocation_short_name,
                         named ? "the display named by DISPLAY or WAYLAND_DISPLAY refused the connection"
                               : "no DISPLAY or WAYLAND_DISPLAY",
                         hint);
            return false;
        }
        SDL_Delay(250);
    }
}

void NativeStop() { SDL_Quit(); }

}  // namespace plat::detail
