// The keyed copy's forward loop over rows, at the vector width of the file
// that includes it: blit.cpp builds it on the baseline instruction set with
// 16-byte vectors, blit_avx2.cpp with AVX2's 32-byte ones. Each pixel equal
// to the key leaves the destination alone; eight 16-bit or four 32-bit
// pixels a vector are compared and blended, with no branch per pixel.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace plat::detail {
// Internal to each including file: the two builds of these templates differ
// in instruction set and must never be merged by the linker.
namespace {

template <typename T, int Bytes>
struct KeyedLanes {
    typedef T Vec __attribute__((vector_size(Bytes)));
    static constexpr int kCount = Bytes / sizeof(T);
};

template <typename T, int Bytes>
void KeyedRowForward(T* d, const T* s, int width, T key) {
    using V = typename KeyedLanes<T, Bytes>::Vec;
    constexpr int n = KeyedLanes<T, Bytes>::kCount;
    const V k = key - V{};
    int x = 0;
    for (; x + 2 * n <= width; x += 2 * n) {
        V s0, s1, d0, d1;
        std::memcpy(&s0, s + x, sizeof s0);
        std::memcpy(&s1, s + x + n, sizeof s1);
        std::memcpy(&d0, d + x, sizeof d0);
        std::memcpy(&d1, d + x + n, sizeof d1);
        const V m0 = s0 == k, m1 = s1 == k;   // all ones where transparent
        d0 = (d0 & m0) | (s0 & ~m0);
        d1 = (d1 & m1) | (s1 & ~m1);
        std::memcpy(d + x, &d0, sizeof d0);
        std::memcpy(d + x + n, &d1, sizeof d1);
    }
    for (; x + n <= width; x += n) {
        V s0, d0;
        std::memcpy(&s0, s + x, sizeof s0);
        std::memcpy(&d0, d + x, sizeof d0);
        const V m0 = s0 == k;
        d0 = (d0 & m0) | (s0 & ~m0);
        std::memcpy(d + x, &d0, sizeof d0);
    }
    for (; x < width; ++x) {
        if (s[x] != key) d[x] = s[x];
    }
}

// Rows of exactly one 16-byte vector, as the 8 x 8 tiles of a map are: no
// loop within the row. The blit (surface_blt.cpp) copies them itself.
template <typename T>
[[gnu::always_inline]] inline void KeyedRowsOneVector(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int height, T key) {
    using V = typename KeyedLanes<T, 16>::Vec;
    const V k = key - V{};
    for (int y = 0; y < height; ++y) {
        std::uint8_t* d = dst + static_cast<std::ptrdiff_t>(y) * dstPitch;
        V s0, d0;
        std::memcpy(&s0, src + static_cast<std::ptrdiff_t>(y) * srcPitch, sizeof s0);
        std::memcpy(&d0, d, sizeof d0);
        const V m0 = s0 == k;
        d0 = (d0 & m0) | (s0 & ~m0);
        std::memcpy(d, &d0, sizeof d0);
    }
}

template <typename T, int Bytes>
void KeyedRowsForward(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width,
                      int height, T key) {
    for (int y = 0; y < height; ++y)
        KeyedRowForward<T, Bytes>(reinterpret_cast<T*>(dst + static_cast<std::ptrdiff_t>(y) * dstPitch),
                                  reinterpret_cast<const T*>(src + static_cast<std::ptrdiff_t>(y) * srcPitch),
                                  width, key);
}

}  // namespace
}  // namespace plat::detail
