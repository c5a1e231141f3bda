// Fills of the back buffer. Values are surface values; rectangles are not clipped
// (BlendRect excepted).
#pragma once
#include <cstdint>

namespace elDraw {

void Clear();
void ClearRect(int left, int top, int right, int bottom);
// The four one-pixel edges in black.
void FrameRect(int left, int top, int right, int bottom);
void FillWhite();
void FillRectWhite(int left, int top, int right, int bottom);
void FillRect(int left, int top, int right, int bottom, std::uint32_t value);
// Every pixel of the rectangle (clipped) halfway to value. 0 when the back
// buffer cannot be locked or has no 16- or 32-bit pixels.
int BlendRect(int left, int top, int right, int bottom, std::uint32_t value);

}  // namespace elDraw
