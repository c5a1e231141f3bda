// The blends' rows with AVX-512's 64-byte vectors; only this file is
// built for AVX-512, and blend_rows.cpp calls it only where the processor has it.
#include "draw/blend_rows.h"

namespace elDraw::effect {

void AlphaRowsAvx512(PixelLayout layout, std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch,
                   int width, int height, const float a[3], const float b[3]) {
    AlphaRowsFor<64>(layout, dst, dstPitch, src, srcPitch, width, height, a, b);
}

void AddRows8888Avx512(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width,
                   int height, int m) {
    AddRows8888At<64>(dst, dstPitch, src, srcPitch, width, height, m);
}

}  // namespace elDraw::effect
