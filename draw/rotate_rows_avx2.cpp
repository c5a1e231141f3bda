// The rotated rows with AVX2's 8 lanes; only this file is built for AVX2,
// and rotate_rows.cpp calls it only where the processor has it. Whole steps
// of 8 columns only: AVX2 has no store that leaves the rest of a vector alone
// at a speed worth having, so a step writes back the pixels it keeps.
#include <immintrin.h>
#include "draw/rotate_lanes.h"

namespace elDraw::effect {

namespace {

constexpr int kLanes = 8;
using Walk = Quotients<kLanes * 4>;

Walk::Lanes Truncate(__m256 v) { return reinterpret_cast<Walk::Lanes>(_mm256_cvttps_epi32(v)); }

// All ones where 0 <= v < size, as unsigned numbers.
__m256i Below(__m256i v, __m256i sizeLess1) { return _mm256_cmpeq_epi32(_mm256_min_epu32(v, sizeLess1), v); }

template <bool Zoom, bool Mirror, int Bytes>
int Rows(const RotatedRow& r) {
    Walk x(r.p, r.dp), y(r.q, r.dq);
    const __m256i lastX = _mm256_set1_epi32(r.width - 1), lastY = _mm256_set1_epi32(r.height - 1);
    const __m256i left = _mm256_set1_epi32(r.left), top = _mm256_set1_epi32(r.top);
    const __m256i pitch = _mm256_set1_epi32(r.pitch);
    const __m256i zero = _mm256_setzero_si256();
    const int* bits = reinterpret_cast<const int*>(r.bits);
    int done = 0;
    for (; done + kLanes <= r.count; done += kLanes) {
        const auto sx = reinterpret_cast<__m256i>(Coordinate<Zoom, Mirror>(x, r.ox, r.zoomX, Truncate));
        const auto sy = reinterpret_cast<__m256i>(Coordinate<Zoom, Mirror>(y, r.oy, r.zoomY, Truncate));
        x.Advance();
        y.Advance();
        const __m256i in = _mm256_and_si256(Below(sx, lastX), Below(sy, lastY));
        if (_mm256_testz_si256(in, in)) continue;
        const __m256i column = _mm256_add_epi32(sx, left);
        const __m256i rowAt = _mm256_mullo_epi32(_mm256_add_epi32(sy, top), pitch);
        if constexpr (Bytes == 4) {
            const __m256i at = _mm256_add_epi32(rowAt, _mm256_slli_epi32(column, 2));
            const __m256i s = _mm256_mask_i32gather_epi32(zero, bits, at, in, 1);
            auto* d = reinterpret_cast<__m256i*>(r.dest + done * 4);
            const __m256i key = _mm256_cmpeq_epi32(s, zero);
            _mm256_storeu_si256(d, _mm256_blendv_epi8(s, _mm256_loadu_si256(d), key));
        } else {
            // The aligned word holding the pixel; an odd column is its upper half.
            const __m256i byte = _mm256_slli_epi32(column, 1);
            const __m256i at = _mm256_add_epi32(rowAt, _mm256_andnot_si256(_mm256_set1_epi32(3), byte));
            const __m256i word = _mm256_mask_i32gather_epi32(zero, bits, at, in, 1);
            const __m256i half = _mm256_slli_epi32(_mm256_and_si256(column, _mm256_set1_epi32(1)), 4);
            const __m256i s = _mm256_and_si256(_mm256_srlv_epi32(word, half), _mm256_set1_epi32(0xFFFF));
            const __m256i key = _mm256_cmpeq_epi32(s, zero);
            // Both to 16-bit lanes: the packs work within 128-bit halves,
            // the permute brings the two low quarters together.
            const __m128i s16 = _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi32(s, s), 0x08));
            const __m128i key16 =
                _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packs_epi32(key, key), 0x08));
            auto* d = reinterpret_cast<__m128i*>(r.dest + done * 2);
            _mm_storeu_si128(d, _mm_blendv_epi8(s16, _mm_loadu_si128(d), key16));
        }
    }
    return done;
}

}  // namespace

int RotatedRowsAvx2(const RotatedRow& row) {
    return ForKind(row, [&row](auto zoom, auto mirror, auto bytes) { return Rows<zoom, mirror, bytes>(row); });
}

void QuotientsBy360Avx2(std::int64_t start, std::int64_t step, int count, std::int32_t* out) {
    StoreQuotients<kLanes * 4>(start, step, count, out);
}

}  // namespace elDraw::effect
