// The SDL window, for the other SDL services (display presentation).
#pragma once
#include <SDL.h>

namespace plat::sdl {

SDL_Window* MainWindow();

}  // namespace plat::sdl
