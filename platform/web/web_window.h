// The page's window, for the display service.
#pragma once
#include "platform/geometry.h"

namespace plat::web {

// The client area in the program's screen coordinates; false without a window.
bool ClientArea(Rect* screenRect);

}  // namespace plat::web
