// The instruction-set paths of the keyed copy: AVX-512BW's masked stores,
// AVX2's 32-byte vectors, the baseline's 16-byte ones; the best the
// processor has unless a test forces another.
#pragma once
#include <cstdint>
#include "platform/core/instruction_sets.h"

namespace plat::detail {

// Makes keyed copies take the path; false, and nothing changes, when it is
// not available. Called by tests.
bool SetKeyedPath(InstructionSet path);

// Keyed rows front to back (the rectangles do not overlap, or the
// destination starts first), on AVX2 (blit_avx2.cpp) and AVX-512BW
// (blit_avx512.cpp).
void KeyedRowsAvx2(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width,
                   int height, int bytesPerPixel, std::uint32_t key);
void KeyedRowsAvx512(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width,
                     int height, int bytesPerPixel, std::uint32_t key);

}  // namespace plat::detail
