// Display set-up and the screen state shared by the drawing operations.
#pragma once

namespace elDraw {

// 1: the present operation waits for the vertical blank (frame pacing off).
extern int VSyncWait;

}  // namespace elDraw
