// The widening of 16-bit rows (5-6-5 or 5-5-5) to 0x00RRGGBB, the window's
// every frame, at the vector width of the file that includes it: frame.cpp
// builds it with 16-byte vectors, frame_avx2.cpp and frame_avx512.cpp with
// 32 and 64 bytes. The channels are worked out in 16-bit lanes, each widened
// by repeating its top bits, and interleaved into 32-bit pixels.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include "platform/core/instruction_sets.h"

namespace plat::detail {

// One row on the given path (which must be available). Called by ConvertToXrgb.
void ExpandRow16(InstructionSet path, bool is565, const std::uint8_t* row, int width, std::uint32_t* out);
void ExpandRow16Avx2(bool is565, const std::uint8_t* row, int width, std::uint32_t* out);
void ExpandRow16Avx512(bool is565, const std::uint8_t* row, int width, std::uint32_t* out);
// Makes the widening take the path; false, and nothing changes, when it is
// not available. Called by tests.
bool SetExpandPath(InstructionSet path);

// Internal to each including file: the builds differ in instruction set and
// must never be merged by the linker.
namespace {

// The expression works on one pixel or on a vector of them alike.
template <int GreenBits, typename V>
void Channels(V p, V* r, V* g, V* b) {
    if (GreenBits == 6) {
        *r = ((p >> 8) & 0xF8) | (p >> 13);
        *g = ((p >> 3) & 0xFC) | ((p >> 9) & 3);
    } else {
        *r = ((p >> 7) & 0xF8) | ((p >> 12) & 7);
        *g = ((p >> 2) & 0xF8) | ((p >> 7) & 7);
    }
    *b = ((p << 3) & 0xF8) | ((p >> 2) & 7);
}

// Lanes From + i/2 of a (i even) and of b (i odd): the interleave of the
// halves starting at From.
template <int From, typename V, std::size_t... I>
V Interleave(V a, V b, std::index_sequence<I...>) {
    constexpr int lanes = sizeof(V) / 2;
    return __builtin_shufflevector(a, b, (From + I / 2 + (I % 2 ? lanes : 0))...);
}

template <int GreenBits, int Bytes>
void Expand16(const std::uint8_t* row, int width, std::uint32_t* dst) {
    typedef std::uint16_t V __attribute__((vector_size(Bytes)));
    constexpr int n = Bytes / 2;
    int x = 0;
    for (; x + n <= width; x += n) {
        V p, r, g, b;
        std::memcpy(&p, row + 2 * x, sizeof p);
        Channels<GreenBits>(p, &r, &g, &b);
        const V gb = b | (g << 8);
        const V first = Interleave<0>(gb, r, std::make_index_sequence<n>());
        const V second = Interleave<n / 2>(gb, r, std::make_index_sequence<n>());
        std::memcpy(dst + x, &first, sizeof first);
        std::memcpy(dst + x + n / 2, &second, sizeof second);
    }
    for (; x < width; ++x) {
        std::uint16_t p;
        std::memcpy(&p, row + 2 * x, 2);
        std::uint32_t r, g, b;
        Channels<GreenBits>(static_cast<std::uint32_t>(p), &r, &g, &b);
        dst[x] = (r << 16) | (g << 8) | b;
    }
}

template <int Bytes>
void ExpandAt(bool is565, const std::uint8_t* row, int width, std::uint32_t* out) {
    if (is565) Expand16<6, Bytes>(row, width, out);
    else Expand16<5, Bytes>(row, width, out);
}

}  // namespace
}  // namespace plat::detail
