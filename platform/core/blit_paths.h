// The instruction-set paths of the keyed copy, chosen once at run time: the
// best the processor has of AVX-512BW's masked stores, AVX2's 32-byte
// vectors and the baseline's 16-byte ones. Tests force each path in turn
// against a plain loop.
#pragma once
#include <cstdint>

namespace plat::detail {

enum class KeyedPath { Baseline, Avx2, Avx512 };

// Whether this processor (and this build) can take the path.
bool KeyedPathAvailable(KeyedPath path);
// Makes keyed copies take the path; false, and nothing changes, when it is
// not available. Called by tests; the first keyed copy picks the best.
bool SetKeyedPath(KeyedPath path);

// Keyed rows front to back (the rectangles do not overlap, or the
// destination starts first), on AVX2 (blit_avx2.cpp) and AVX-512BW
// (blit_avx512.cpp).
void KeyedRowsAvx2(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width,
                   int height, int bytesPerPixel, std::uint32_t key);
void KeyedRowsAvx512(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width,
                     int height, int bytesPerPixel, std::uint32_t key);

}  // namespace plat::detail
