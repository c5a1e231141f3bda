// The pixel loops of the blitter, on raw rows of 2- or 4-byte pixels.
// Pointers are the rectangles' top-left pixels, pitches in bytes. No checks:
// display.cpp has clipped and validated everything before it calls these.
#pragma once
#include <cstdint>

namespace plat::detail {

void FillPixels(std::uint8_t* dst, int pitch, int width, int height, int bytesPerPixel,
                std::uint32_t value);
// Overlapping rectangles of one surface copy as if through a temporary.
void CopyPixels(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width,
                int height, int bytesPerPixel);
// Source pixels equal to key (the whole value) leave the destination alone.
void CopyPixelsKeyed(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch,
                     int width, int height, int bytesPerPixel, std::uint32_t key);
// Nearest neighbour from srcW x srcH onto dstW x dstH: destination pixel
// (i, j) takes source pixel (i * srcW / dstW, j * srcH / dstH). Only the
// window (x0, y0, w, h) of the destination is written; dst points at its
// first pixel, src at the source rectangle's. The two must not overlap.
struct StretchWindow {
    int dstW, dstH, x0, y0, w, h;
};
void StretchPixels(std::uint8_t* dst, int dstPitch, const StretchWindow& win,
                   const std::uint8_t* src, int srcPitch, int srcW, int srcH, int bytesPerPixel,
                   bool keyed, std::uint32_t key);

}  // namespace plat::detail
