// Rows of a 24-bit picture file (blue, green, red bytes) into surface values,
// the one pass each picture load makes. bgr_rows.cpp builds it with plain
// words, bgr_rows_avx2.cpp and bgr_rows_avx512.cpp with byte shuffles of 32
// and 64 bytes; the loads pick the best path the processor has.
#pragma once
#include <cstdint>
#include <cstring>
#include "platform/core/instruction_sets.h"
#include "platform/core/pixel_format.h"

namespace plat::detail {

// n pixels from src (3n bytes) to out, on the given path (which must be available).
void ConvertBgrRow(InstructionSet path, Format to, const std::uint8_t* src, int n, std::uint8_t* out);
void ConvertBgrRowAvx2(Format to, const std::uint8_t* src, int n, std::uint8_t* out);
void ConvertBgrRowAvx512(Format to, const std::uint8_t* src, int n, std::uint8_t* out);
// The path picture loads take; SetBgrPath answers false, changing nothing,
// for one the processor lacks. Called by tests.
InstructionSet BgrPath();
bool SetBgrPath(InstructionSet path);

// Internal to each including file: the builds differ in instruction set and
// must never be merged by the linker.
namespace {

typedef std::uint32_t Words4 __attribute__((vector_size(16)));
typedef std::uint8_t Bytes16 __attribute__((vector_size(16)));

// 0x00RRGGBB to the surface value, keeping each channel's top bits as
// ColorToPixel does; works on one pixel or a vector alike.
template <Format F, typename V>
V FromXrgb(V c) {
    switch (F) {
    case Format::Rgb565: return ((c >> 8) & 0xF800) | ((c >> 5) & 0x07E0) | ((c >> 3) & 0x1F);
    case Format::Rgb555: return ((c >> 9) & 0x7C00) | ((c >> 6) & 0x03E0) | ((c >> 3) & 0x1F);
    case Format::Xrgb8888: break;
    }
    return c;
}

// Four pixels from their twelve bytes, by three word loads.
inline Words4 FourFromWords(const std::uint8_t* p) {
    std::uint32_t w0, w1, w2;
    std::memcpy(&w0, p, 4);
    std::memcpy(&w1, p + 4, 4);
    std::memcpy(&w2, p + 8, 4);
    return Words4{w0 & 0xFFFFFF, (w0 >> 24) | ((w1 & 0xFFFF) << 8), (w1 >> 16) | ((w2 & 0xFF) << 16), w2 >> 8};
}

// The same by one shuffle of sixteen bytes, so four more must be readable.
inline Words4 FourFromShuffle(const std::uint8_t* p) {
    Bytes16 b;
    std::memcpy(&b, p, sizeof b);
    const Bytes16 s = __builtin_shufflevector(b, Bytes16{}, 0, 1, 2, 16, 3, 4, 5, 16, 6, 7, 8, 16, 9, 10, 11, 16);
    Words4 c;
    std::memcpy(&c, &s, sizeof c);
    return c;
}

#if defined(__AVX2__)
typedef std::uint32_t Words8 __attribute__((vector_size(32)));
typedef std::uint8_t Bytes32 __attribute__((vector_size(32)));

// Eight pixels: two twelve-byte groups in the two halves of a 32-byte
// vector, shuffled within each half; 28 bytes must be readable.
inline Words8 EightFromShuffle(const std::uint8_t* p) {
    Bytes16 lo, hi;
    std::memcpy(&lo, p, sizeof lo);
    std::memcpy(&hi, p + 12, sizeof hi);
    const Bytes32 both = __builtin_shufflevector(lo, hi, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
                                                 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
    const Bytes32 s = __builtin_shufflevector(both, Bytes32{}, 0, 1, 2, 32, 3, 4, 5, 32, 6, 7, 8, 32, 9, 10, 11, 32,
                                              16, 17, 18, 32, 19, 20, 21, 32, 22, 23, 24, 32, 25, 26, 27, 32);
    Words8 c;
    std::memcpy(&c, &s, sizeof c);
    return c;
}
#endif

#if defined(__AVX512BW__)
typedef std::uint32_t Words16 __attribute__((vector_size(64)));
typedef std::uint8_t Bytes64 __attribute__((vector_size(64)));

// Sixteen pixels: the words of four twelve-byte groups spread over the four
// 16-byte lanes, then shuffled within each lane; 64 bytes must be readable.
inline Words16 SixteenFromShuffle(const std::uint8_t* p) {
    Words16 w;
    std::memcpy(&w, p, sizeof w);
    const Words16 spread = __builtin_shufflevector(w, w, 0, 1, 2, 0, 3, 4, 5, 0, 6, 7, 8, 0, 9, 10, 11, 0);
    Bytes64 b;
    std::memcpy(&b, &spread, sizeof b);
    const Bytes64 s = __builtin_shufflevector(b, Bytes64{}, 0, 1, 2, 64, 3, 4, 5, 64, 6, 7, 8, 64, 9, 10, 11, 64, 16, 17,
                                              18, 64, 19, 20, 21, 64, 22, 23, 24, 64, 25, 26, 27, 64, 32, 33, 34, 64, 35,
                                              36, 37, 64, 38, 39, 40, 64, 41, 42, 43, 64, 48, 49, 50, 64, 51, 52, 53, 64,
                                              54, 55, 56, 64, 57, 58, 59, 64);
    Words16 c;
    std::memcpy(&c, &s, sizeof c);
    return c;
}
#endif

// Four, eight or sixteen pixels of 0x00RRGGBB into surface values.
template <Format F, typename Words>
void Store(std::uint8_t* out, Words c) {
    c = FromXrgb<F>(c);
    if constexpr (F == Format::Xrgb8888) {
        std::memcpy(out, &c, sizeof c);
    } else {
        typedef std::uint16_t Halves __attribute__((vector_size(sizeof(Words) / 2)));
        const Halves h = __builtin_convertvector(c, Halves);
        std::memcpy(out, &h, sizeof h);
    }
}

template <Format F, bool Shuffle>
void BgrRow(const std::uint8_t* src, int n, std::uint8_t* out) {
    constexpr int size = BytesPerPixel(F);
    int x = 0;
    // The shuffles read 4 (16 for the widest) bytes past their pixels: they
    // stop while those are still in the row.
    if constexpr (Shuffle) {
#if defined(__AVX512BW__)
        for (; x + 22 <= n; x += 16) Store<F>(out + size * x, SixteenFromShuffle(src + 3 * x));
#endif
#if defined(__AVX2__)
        for (; x + 10 <= n; x += 8) Store<F>(out + size * x, EightFromShuffle(src + 3 * x));
#endif
        for (; x + 6 <= n; x += 4) Store<F>(out + size * x, FourFromShuffle(src + 3 * x));
    }
    for (; x + 4 <= n; x += 4) Store<F>(out + size * x, FourFromWords(src + 3 * x));
    for (; x < n; ++x) {
        const std::uint8_t* p = src + 3 * x;
        const std::uint32_t c = FromXrgb<F>(p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16));
        if constexpr (F == Format::Xrgb8888) {
            std::memcpy(out + 4 * x, &c, 4);
        } else {
            const auto h = static_cast<std::uint16_t>(c);
            std::memcpy(out + 2 * x, &h, 2);
        }
    }
}

template <bool Shuffle>
void BgrRowAt(Format to, const std::uint8_t* src, int n, std::uint8_t* out) {
    switch (to) {
    case Format::Rgb565: return BgrRow<Format::Rgb565, Shuffle>(src, n, out);
    case Format::Rgb555: return BgrRow<Format::Rgb555, Shuffle>(src, n, out);
    case Format::Xrgb8888: return BgrRow<Format::Xrgb8888, Shuffle>(src, n, out);
    }
}

}  // namespace
}  // namespace plat::detail
