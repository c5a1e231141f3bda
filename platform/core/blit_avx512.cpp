// The keyed copy with AVX-512BW's masked stores: the key's pixels are simply
// not written, so the destination is never read, and the row's tail is one
// more masked step. This file alone is compiled for AVX-512BW, and blit.cpp
// calls it only on a processor that has it.
#include <immintrin.h>
#include <cstddef>
#include "platform/core/blit_paths.h"

namespace plat::detail {
namespace {

void Rows16(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width, int height,
            std::uint16_t key) {
    const __m512i k = _mm512_set1_epi16(static_cast<short>(key));
    const int tail = width % 32;
    const __mmask32 tailMask = tail ? (__mmask32{1} << tail) - 1 : 0;
    for (int y = 0; y < height; ++y) {
        auto* d = reinterpret_cast<std::uint16_t*>(dst + static_cast<std::ptrdiff_t>(y) * dstPitch);
        const auto* s = reinterpret_cast<const std::uint16_t*>(src + static_cast<std::ptrdiff_t>(y) * srcPitch);
        int x = 0;
        for (; x + 32 <= width; x += 32) {
            const __m512i v = _mm512_loadu_si512(s + x);
            _mm512_mask_storeu_epi16(d + x, _mm512_cmpneq_epi16_mask(v, k), v);
        }
        if (tailMask) {
            const __m512i v = _mm512_maskz_loadu_epi16(tailMask, s + x);
            _mm512_mask_storeu_epi16(d + x, _mm512_mask_cmpneq_epi16_mask(tailMask, v, k), v);
        }
    }
}

void Rows32(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width, int height,
            std::uint32_t key) {
    const __m512i k = _mm512_set1_epi32(static_cast<int>(key));
    const int tail = width % 16;
    const __mmask16 tailMask = tail ? static_cast<__mmask16>((1u << tail) - 1) : 0;
    for (int y = 0; y < height; ++y) {
        auto* d = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * dstPitch);
        const auto* s = reinterpret_cast<const std::uint32_t*>(src + static_cast<std::ptrdiff_t>(y) * srcPitch);
        int x = 0;
        for (; x + 16 <= width; x += 16) {
            const __m512i v = _mm512_loadu_si512(s + x);
            _mm512_mask_storeu_epi32(d + x, _mm512_cmpneq_epi32_mask(v, k), v);
        }
        if (tailMask) {
            const __m512i v = _mm512_maskz_loadu_epi32(tailMask, s + x);
            _mm512_mask_storeu_epi32(d + x, _mm512_mask_cmpneq_epi32_mask(tailMask, v, k), v);
        }
    }
}

}  // namespace

void KeyedRowsAvx512(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width,
                     int height, int bytesPerPixel, std::uint32_t key) {
    if (bytesPerPixel == 2)
        Rows16(dst, dstPitch, src, srcPitch, width, height, static_cast<std::uint16_t>(key));
    else
        Rows32(dst, dstPitch, src, srcPitch, width, height, key);
}

}  // namespace plat::detail
