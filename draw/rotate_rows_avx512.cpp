// The rotated rows with AVX-512's 16 lanes; only this file is built for
// AVX-512, and rotate_rows.cpp calls it only where the processor has it.

// GCC's AVX-512 header starts its unmasked forms from a value initialised
// by itself, which it then reports as maybe uninitialised where they inline.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#include "draw/rotate_lanes.h"

namespace elDraw::effect {

namespace {

constexpr int kLanes = 16;
using Walk = Quotients<kLanes * 4>;

Walk::Lanes Truncate(__m512 v) { return reinterpret_cast<Walk::Lanes>(_mm512_cvttps_epi32(v)); }

template <bool Zoom, bool Mirror, int Bytes>
int Rows(const RotatedRow& r) {
    Walk x(r.p, r.dp), y(r.q, r.dq);
    const __m512i width = _mm512_set1_epi32(r.width), height = _mm512_set1_epi32(r.height);
    const __m512i left = _mm512_set1_epi32(r.left), top = _mm512_set1_epi32(r.top);
    const __m512i pitch = _mm512_set1_epi32(r.pitch);
    for (int done = 0; done < r.count; done += kLanes) {
        const int remaining = r.count - done;
        const __mmask16 live = remaining >= kLanes ? __mmask16(0xFFFF) : __mmask16((1u << remaining) - 1);
        const auto sx = reinterpret_cast<__m512i>(Coordinate<Zoom, Mirror>(x, r.ox, r.zoomX, Truncate));
        const auto sy = reinterpret_cast<__m512i>(Coordinate<Zoom, Mirror>(y, r.oy, r.zoomY, Truncate));
        x.Advance();
        y.Advance();
        // Unsigned: a negative coordinate is outside too.
        const __mmask16 in =
            live & _mm512_cmplt_epu32_mask(sx, width) & _mm512_cmplt_epu32_mask(sy, height);
        if (!in) continue;
        const __m512i column = _mm512_add_epi32(sx, left);
        const __m512i rowAt = _mm512_mullo_epi32(_mm512_add_epi32(sy, top), pitch);
        if constexpr (Bytes == 4) {
            const __m512i at = _mm512_add_epi32(rowAt, _mm512_slli_epi32(column, 2));
            const __m512i s = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), in, at, r.bits, 1);
            _mm512_mask_storeu_epi32(r.dest + done * 4, _mm512_test_epi32_mask(s, s), s);
        } else {
            // The aligned word holding the pixel; an odd column is its upper half.
            const __m512i byte = _mm512_slli_epi32(column, 1);
            const __m512i at = _mm512_add_epi32(rowAt, _mm512_andnot_si512(_mm512_set1_epi32(3), byte));
            const __m512i word = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), in, at, r.bits, 1);
            const __m512i half = _mm512_slli_epi32(_mm512_and_si512(column, _mm512_set1_epi32(1)), 4);
            const __m512i s = _mm512_and_si512(_mm512_srlv_epi32(word, half), _mm512_set1_epi32(0xFFFF));
            _mm512_mask_cvtepi32_storeu_epi16(r.dest + done * 2, _mm512_test_epi32_mask(s, s), s);
        }
    }
    return r.count;
}

}  // namespace

int RotatedRowsAvx512(const RotatedRow& row) {
    return ForKind(row, [&row](auto zoom, auto mirror, auto bytes) { return Rows<zoom, mirror, bytes>(row); });
}

void QuotientsBy360Avx512(std::int64_t start, std::int64_t step, int count, std::int32_t* out) {
    StoreQuotients<kLanes * 4>(start, step, count, out);
}

}  // namespace elDraw::effect
