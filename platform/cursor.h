// The mouse cursor: display count, shape, position and confinement.
#pragma once
#include "platform/types.h"

namespace plat {

// Display counter as the window manager keeps it: the cursor shows while the
// count is 0 or more. Returns the new count.
int ShowCursor(bool show);
// false: no cursor over the window; true: the arrow.
void SetCursor(bool arrow);
bool GetCursorPos(Point* screenPos);
bool SetCursorPos(int screenX, int screenY);
// nullptr releases the confinement.
bool ClipCursor(const Rect* screenRect);

}  // namespace plat
