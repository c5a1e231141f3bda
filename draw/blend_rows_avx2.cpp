// The blends' rows with AVX2's 32-byte vectors; only this file is
// built for AVX2, and blend_rows.cpp calls it only where the processor has it.
#include "draw/blend_rows.h"

namespace elDraw::effect {

void AlphaRowsAvx2(PixelLayout layout, std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch,
                   int width, int height, const float a[3], const float b[3]) {
    AlphaRowsFor<32>(layout, dst, dstPitch, src, srcPitch, width, height, a, b);
}

void AddRows8888Avx2(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width,
                   int height, int m) {
    AddRows8888At<32>(dst, dstPitch, src, srcPitch, width, height, m);
}

}  // namespace elDraw::effect
