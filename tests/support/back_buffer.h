// Reads the back buffer as the game left it, for tests that look at pixels.
#pragma once
#include <cstdint>
#include "platform/display.h"

// The surface value of back-buffer pixel (x, y); *format (when given) gets
// the back buffer's format. Adds a test failure when it cannot be locked.
std::uint32_t BackBufferValue(int x, int y, plat::PixelFormat* format = nullptr);
