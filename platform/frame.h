// What the window shows, as this layer converts it: both backends present
// and capture exactly these pixels, whatever the surfaces' format.
#pragma once
#include <cstdint>
#include "platform/display.h"

namespace plat {

struct Frame {
    const std::uint32_t* pixels;   // 0x00RRGGBB, rows top-down; null before the first present
    int width, height;
};

// The last presented client image. Called by the runner's screenshot.
Frame PresentedFrame();

// Converts width x height pixels of the given format into 0x00RRGGBB,
// expanding each channel by repeating its top bits; out's rows are outPitch
// bytes apart (0: width * 4). Called by the backends, and by the pack reader
// for its 5-5-5 words.
void ConvertToXrgb(const void* bits, int pitch, int width, int height, const PixelFormat& format,
                   std::uint32_t* out, int outPitch = 0);

}  // namespace plat
