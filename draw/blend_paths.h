// The vector paths of the blends: the layouts they are built for and
// the instruction sets they run on, the widest the processor has unless a
// test forces another.
#pragma once
#include <cstdint>

namespace elDraw::effect {

enum class PixelLayout { Rgb565, Rgb555, Xrgb8888 };
enum class VectorPath { Baseline, Avx2, Avx512 };

// False when this processor (or this build) lacks the path.
bool SetBlendPath(VectorPath path);
VectorPath BestBlendPath();
// The path the effects run on now.
VectorPath ChosenBlendPath();

// d = trunc(a * s + b * d) per channel for every non-zero source pixel of
// the rows; source and destination must not overlap.
void AlphaRows(PixelLayout layout, std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch,
               int width, int height, const float a[3], const float b[3]);

// d = min(max(s - m, 0) + d, 255) per 8-bit channel for every non-zero
// source pixel, 0 above the channels; 8-8-8 pixels only.
void AddRows8888(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width, int height,
                 int m);

// The builds for the wider sets (blend_rows_avx2.cpp, blend_rows_avx512.cpp).
void AlphaRowsAvx2(PixelLayout layout, std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch,
                   int width, int height, const float a[3], const float b[3]);
void AlphaRowsAvx512(PixelLayout layout, std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch,
                     int width, int height, const float a[3], const float b[3]);
void AddRows8888Avx2(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width,
                     int height, int m);
void AddRows8888Avx512(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width,
                       int height, int m);

}  // namespace elDraw::effect
