// The mixer's inner loop: a voice's float frames resampled by linear
// interpolation and added, times its gains, into the block's left and right
// sums, in one pass. audio_mixer.cpp builds it with 16-byte vectors,
// mix_frames_avx2.cpp and mix_frames_avx512.cpp with 32 and 64; the mixer
// takes the best path the processor has. Every file is compiled without
// fused multiply-add, so each lane rounds as the one-frame loop does.
#pragma once
#include <cstddef>
#include <cstdint>
#include "platform/core/instruction_sets.h"

namespace plat::detail {

// m frames of a buffer of `frames` frames of channels (1 or 2) floats, from
// pos (32.32 fixed point) on by step; every frame read, up to the one after
// (pos + (m - 1) * step) >> 32, must be in the buffer.
typedef void MixFramesFunction(int channels, const float* a, std::uint32_t frames, std::uint64_t pos,
                               std::uint64_t step, int m, float gl, float gr, float* left, float* right);
MixFramesFunction MixFramesBaseline, MixFramesAvx2, MixFramesAvx512;
// The path the mixer takes; SetMixPath answers false, changing nothing, for
// one the processor lacks. Called by tests.
InstructionSet MixPath();
bool SetMixPath(InstructionSet path);

// Internal to each including file: the builds differ in instruction set and
// must never be merged by the linker.
namespace {

template <int W>
struct Lanes;
template <>
struct Lanes<4> {
    typedef float Floats __attribute__((vector_size(16)));
    typedef std::uint32_t Words __attribute__((vector_size(16)));
};
template <>
struct Lanes<8> {
    typedef float Floats __attribute__((vector_size(32)));
    typedef std::uint32_t Words __attribute__((vector_size(32)));
};
template <>
struct Lanes<16> {
    typedef float Floats __attribute__((vector_size(64)));
    typedef std::uint32_t Words __attribute__((vector_size(64)));
};

// Adds l and r, vectors of the sums' lanes, into left and right.
template <typename V>
void AddToSums(float* __restrict left, float* __restrict right, V l, V r) {
    V sl, sr;
    __builtin_memcpy(&sl, left, sizeof sl);
    __builtin_memcpy(&sr, right, sizeof sr);
    sl += l;
    sr += r;
    __builtin_memcpy(left, &sl, sizeof sl);
    __builtin_memcpy(right, &sr, sizeof sr);
}

// The frames of W lanes from one window of 2 W floats, the two frames each
// lane leans between picked by a two-register permute: the lanes hold W
// frames of a mono buffer, or W / 2 frames of a stereo one, left channels in
// the low half and right in the high. With steps up to 2 every lane's frames
// fall in the window. Answers how many frames it made; pos moves on as many.
template <int W, int Ch>
int MixWindowed(const float* __restrict a, std::uint32_t frames, std::uint64_t& pos, std::uint64_t step, int m,
                float gl, float gr, float* __restrict left, float* __restrict right) {
    using Floats = typename Lanes<W>::Floats;
    using Words = typename Lanes<W>::Words;
    constexpr int F = W / Ch;
    constexpr float kFraction = 1.0f / 4294967296.0f;
    if (step > std::uint64_t{2} << 32) return 0;
    // Each lane's offset from the first lane's position, split into the
    // fraction and the float it starts at within the window.
    Words offset, start;
    Floats gain;
    for (int i = 0; i < W; ++i) {
        const std::uint64_t o = static_cast<std::uint64_t>(i % F) * step;
        offset[i] = static_cast<std::uint32_t>(o);
        start[i] = static_cast<std::uint32_t>(o >> 32) * Ch + static_cast<std::uint32_t>(i / F);
        gain[i] = i < F ? gl : gr;
    }
    const std::size_t floats = static_cast<std::size_t>(frames) * Ch;
    int k = 0;
    for (; k + F <= m; k += F) {
        const std::size_t first = Ch * static_cast<std::size_t>(pos >> 32);
        if (first + 2 * W > floats) break;
        Floats w0, w1;
        __builtin_memcpy(&w0, a + first, sizeof w0);
        __builtin_memcpy(&w1, a + first + W, sizeof w1);
        const Words fraction = static_cast<std::uint32_t>(pos) + offset;
        // A lane whose fraction wrapped around starts a frame further on.
        const Words i0 = start - reinterpret_cast<Words>(fraction < offset) * Ch;
        const Floats f0 = __builtin_shuffle(w0, w1, i0);
        const Floats f1 = __builtin_shuffle(w0, w1, i0 + Ch);
        const Floats t = __builtin_convertvector(fraction, Floats) * kFraction;
        const Floats o = f0 + (f1 - f0) * t;
        if constexpr (Ch == 1) {
            AddToSums(left + k, right + k, o * gl, o * gr);
        } else {
            using Half = typename Lanes<F>::Floats;
            const Floats g = o * gain;
            Half l, r;
            __builtin_memcpy(&l, &g, sizeof l);
            __builtin_memcpy(&r, reinterpret_cast<const char*>(&g) + sizeof l, sizeof r);
            AddToSums(left + k, right + k, l, r);
        }
        pos += static_cast<std::uint64_t>(F) * step;
    }
    return k;
}

// W frames a step: the windowed loop where the instruction set has the
// permute (Windowed), then the two frames each lane leans between read one
// by one (their indices differ per lane), the rest vector arithmetic.
template <int W, int Ch, bool Windowed>
void MixFramesOf(const float* __restrict a, std::uint32_t frames, std::uint64_t pos, std::uint64_t step, int m,
                 float gl, float gr, float* __restrict left, float* __restrict right) {
    using Floats = typename Lanes<W>::Floats;
    using Words = typename Lanes<W>::Words;
    constexpr float kFraction = 1.0f / 4294967296.0f;
    int k = 0;
    if constexpr (Windowed) k = MixWindowed<W, Ch>(a, frames, pos, step, m, gl, gr, left, right);
    for (; k + W <= m; k += W) {
        Floats l0, l1, r0, r1;
        Words fraction;
        for (int i = 0; i < W; ++i) {
            const std::uint64_t p = pos + static_cast<std::uint64_t>(i) * step;
            const float* f = a + Ch * static_cast<std::size_t>(p >> 32);
            fraction[i] = static_cast<std::uint32_t>(p);
            l0[i] = f[0];
            l1[i] = f[Ch];
            r0[i] = f[Ch - 1];
            r1[i] = f[2 * Ch - 1];
        }
        const Floats t = __builtin_convertvector(fraction, Floats) * kFraction;
        const Floats ol = l0 + (l1 - l0) * t;
        const Floats orr = Ch == 1 ? ol : r0 + (r1 - r0) * t;
        AddToSums(left + k, right + k, ol * gl, orr * gr);
        pos += static_cast<std::uint64_t>(W) * step;
    }
    for (; k < m; ++k) {
        const float* f = a + Ch * static_cast<std::size_t>(pos >> 32);
        const float t = static_cast<float>(static_cast<std::uint32_t>(pos)) * kFraction;
        left[k] += (f[0] + (f[Ch] - f[0]) * t) * gl;
        right[k] += (f[Ch - 1] + (f[2 * Ch - 1] - f[Ch - 1]) * t) * gr;
        pos += step;
    }
}

template <int W, bool Windowed>
void MixFramesAt(int channels, const float* a, std::uint32_t frames, std::uint64_t pos, std::uint64_t step, int m,
                 float gl, float gr, float* left, float* right) {
    if (channels == 2) MixFramesOf<W, 2, Windowed>(a, frames, pos, step, m, gl, gr, left, right);
    else MixFramesOf<W, 1, Windowed>(a, frames, pos, step, m, gl, gr, left, right);
}

}  // namespace
}  // namespace plat::detail
