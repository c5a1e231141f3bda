// The SDL window, for the other SDL services (display presentation).
#pragma once
#include <SDL.h>
#include "platform/core/desktop_state.h"

namespace plat::sdl {

SDL_Window* MainWindow();
// The client the framework sees (800 x 600 for the game), whatever size the
// window has now.
void ClientSize(int* width, int* height);
// How the window shows the picture now: full screen as the program's
// settings say, a window at whole multiples.
plat::Scaling Scaling(SDL_Window* window);
// Where the client's picture shows in the window, in window coordinates.
plat::detail::Placement PicturePlacement();
// Shows the last presented frame again at the window's new size (sdl_display.cpp).
void Repaint();

}  // namespace plat::sdl
