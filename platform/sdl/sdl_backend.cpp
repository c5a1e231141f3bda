// The SDL backend's services table, its start and its stop.
#include <SDL.h>
#include <cstdio>
#include "platform/core/backend.h"

namespace plat::sdl {
plat::detail::ClockService* Clock();
plat::detail::WindowService* Window();
plat::detail::DialogService* Dialogs();
plat::detail::InstanceService* Instance();
plat::detail::DisplayService* Display();
plat::detail::JoystickService* Joysticks();
plat::detail::SystemService* System();
}  // namespace plat::sdl

namespace plat::detail {

Services SdlServices() {
    return Services{sdl::Clock(), sdl::Window(), sdl::Dialogs(), sdl::Instance(), sdl::Display(),
                    sdl::Joysticks(), sdl::System()};
}

bool SdlStart() {
    // The close button is a message to the window, not the end of the program.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "rapitum: cannot open the display: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

void SdlStop() { SDL_Quit(); }

}  // namespace plat::detail
