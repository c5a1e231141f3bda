// The blends' row loops at the vector width of the file that includes
// it (blend_rows.cpp builds it with 16-byte vectors, the *_avx2.cpp and
// *_avx512.cpp files with 32 and 64), for one pixel layout fixed at compile
// time. Each channel is trunc(a * s + b * d) in float, as the scalar draw
// computes it: these files are built without fused multiply-adds, so every
// lane rounds as the scalar code does.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include "draw/blend_paths.h"

namespace elDraw::effect {
// Internal to each including file: the builds differ in instruction set and
// must never be merged by the linker.
namespace {

template <PixelLayout L>
struct AlphaFormat;
template <>
struct AlphaFormat<PixelLayout::Rgb565> {
    using Pixel = std::uint16_t;
    static constexpr int shift[3] = {11, 5, 0};
    static constexpr int max[3] = {31, 63, 31};
};
template <>
struct AlphaFormat<PixelLayout::Rgb555> {
    using Pixel = std::uint16_t;
    static constexpr int shift[3] = {10, 5, 0};
    static constexpr int max[3] = {31, 31, 31};
};
template <>
struct AlphaFormat<PixelLayout::Xrgb8888> {
    using Pixel = std::uint32_t;
    static constexpr int shift[3] = {16, 8, 0};
    static constexpr int max[3] = {255, 255, 255};
};

template <typename P, int Bytes>
struct AlphaLanes {
    typedef std::int32_t Int __attribute__((vector_size(Bytes)));
    typedef float Float __attribute__((vector_size(Bytes)));
    typedef P Packed __attribute__((vector_size(Bytes / 4 * sizeof(P))));
};

template <PixelLayout L, int Bytes>
void AlphaRowsAt(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width, int height,
                 const float a[3], const float b[3]) {
    using F = AlphaFormat<L>;
    using P = typename F::Pixel;
    constexpr int n = Bytes / 4;   // pixels a vector, one 32-bit lane each
    using I = typename AlphaLanes<P, Bytes>::Int;
    using V = typename AlphaLanes<P, Bytes>::Float;
    using Packed = typename AlphaLanes<P, Bytes>::Packed;
    V wa[3], wb[3];
    for (int c = 0; c < 3; ++c) {
        wa[c] = a[c] - V{};
        wb[c] = b[c] - V{};
    }
    for (int y = 0; y < height; ++y) {
        P* d = reinterpret_cast<P*>(dst + static_cast<std::ptrdiff_t>(y) * dstPitch);
        const P* s = reinterpret_cast<const P*>(src + static_cast<std::ptrdiff_t>(y) * srcPitch);
        int x = 0;
        for (; x + n <= width; x += n) {
            Packed sp, dp;
            std::memcpy(&sp, s + x, sizeof sp);
            std::memcpy(&dp, d + x, sizeof dp);
            I sv = __builtin_convertvector(sp, I), dv = __builtin_convertvector(dp, I);
            I v = I{};
            for (int c = 0; c < 3; ++c) {
                I sc = (sv >> F::shift[c]) & F::max[c], dc = (dv >> F::shift[c]) & F::max[c];
                V sum = __builtin_convertvector(sc, V) * wa[c] + __builtin_convertvector(dc, V) * wb[c];
                v |= __builtin_convertvector(sum, I) << F::shift[c];
            }
            const I keep = sv == 0;   // all ones where the source is the key colour
            I mixed = (dv & keep) | (v & ~keep);
            const Packed out = __builtin_convertvector(mixed, Packed);
            std::memcpy(d + x, &out, sizeof out);
        }
        for (; x < width; ++x) {
            if (!s[x]) continue;
            std::uint32_t v = 0;
            for (int c = 0; c < 3; ++c) {
                const float fs = static_cast<float>((s[x] >> F::shift[c]) & F::max[c]);
                const float fd = static_cast<float>((d[x] >> F::shift[c]) & F::max[c]);
                v |= static_cast<std::uint32_t>(static_cast<int>(fs * a[c] + fd * b[c])) << F::shift[c];
            }
            d[x] = static_cast<P>(v);
        }
    }
}

// The additive draw in 8-bit lanes: min(max(s - m, 0) + d, 255) is a
// subtraction and an addition that saturate, written out as masks.
template <int Bytes>
void AddRows8888At(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width, int height,
                   int m) {
    using U = typename AlphaLanes<std::uint32_t, Bytes>::Int;
    typedef std::uint8_t B __attribute__((vector_size(Bytes)));
    constexpr int n = Bytes / 4;
    const B level = static_cast<std::uint8_t>(m) - B{};
    for (int y = 0; y < height; ++y) {
        auto* d = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * dstPitch);
        const auto* s = reinterpret_cast<const std::uint32_t*>(src + static_cast<std::ptrdiff_t>(y) * srcPitch);
        int x = 0;
        for (; x + n <= width; x += n) {
            U sv, dv;
            std::memcpy(&sv, s + x, sizeof sv);
            std::memcpy(&dv, d + x, sizeof dv);
            const B sb = reinterpret_cast<B>(sv), db = reinterpret_cast<B>(dv);
            const B lifted = (sb - level) & reinterpret_cast<B>(sb > level);
            B sum = lifted + db;
            sum |= reinterpret_cast<B>(sum < db);   // carried out: 255
            const U v = reinterpret_cast<U>(sum) & 0x00FFFFFF;
            const U keep = sv == 0;
            const U out = (dv & keep) | (v & ~keep);
            std::memcpy(d + x, &out, sizeof out);
        }
        for (; x < width; ++x) {
            if (!s[x]) continue;
            std::uint32_t v = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const int i = static_cast<int>((s[x] >> shift) & 0xFF), j = static_cast<int>((d[x] >> shift) & 0xFF);
                const int lifted = i > m ? i - m : 0;
                v |= static_cast<std::uint32_t>(lifted + j < 255 ? lifted + j : 255) << shift;
            }
            d[x] = v;
        }
    }
}

template <int Bytes>
void AlphaRowsFor(PixelLayout layout, std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch,
                  int width, int height, const float a[3], const float b[3]) {
    if (layout == PixelLayout::Rgb565)
        AlphaRowsAt<PixelLayout::Rgb565, Bytes>(dst, dstPitch, src, srcPitch, width, height, a, b);
    else if (layout == PixelLayout::Rgb555)
        AlphaRowsAt<PixelLayout::Rgb555, Bytes>(dst, dstPitch, src, srcPitch, width, height, a, b);
    else
        AlphaRowsAt<PixelLayout::Xrgb8888, Bytes>(dst, dstPitch, src, srcPitch, width, height, a, b);
}

}  // namespace
}  // namespace elDraw::effect
