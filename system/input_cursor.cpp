// Cursor position and confinement.
#include "platform/cursor.h"
#include "system/display_state.h"
#include "system/input.h"
#include "system/shell.h"

namespace elSystem {

// x and y are client coordinates; adding the window's origin gives the screen position the
// platform call takes.
int MoveCursor(int x, int y) { return plat::SetCursorPos(x + WindowX, y + WindowY) ? 1 : 0; }

int ClipCursorRect(int left, int top, int right, int bottom) {
    plat::Rect r{left, top, right, bottom};
    int result = plat::ClipCursor(&r) ? 1 : 0;
    CursorClipped = 1;
    return result;
}

// Full screen starts at the origin; a 640 by 480 window at (100, 50) gives the rectangle 100, 50,
// 740, 530.
void ClipCursorToWindow() {
    if (FullScreen) ClipCursorRect(0, 0, ScreenWidth, ScreenHeight);
    else ClipCursorRect(WindowX, WindowY, WindowX + ScreenWidth, WindowY + ScreenHeight);
}

void ReleaseCursorClip() {
    plat::ClipCursor(nullptr);
    CursorClipped = 0;
}

int IsCursorClipped() { return CursorClipped; }

}  // namespace elSystem
