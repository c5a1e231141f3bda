// SDL key codes to Windows virtual-key codes.
#pragma once
#include <SDL.h>

namespace plat::sdl {

// 0 for a key the program has no code for.
int VirtualKey(const SDL_Keysym& key);

}  // namespace plat::sdl
