// The mixer's inner loop: a voice's float frames resampled by linear
// interpolation and added, times its gains, into the block's left and right
// sums, in one pass. audio_mixer.cpp builds it with 16-byte vectors,
// mix_frames_avx2.cpp and mix_frames_avx512.cpp with 32 and 64; the mixer
// takes the best path the processor has. Every file is compiled without
// fused multiply-add, so each lane rounds as the one-frame loop does.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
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

// Each lane's offset from the first lane's position, split into the
// fraction and the float it starts at: the lanes hold W frames of a mono
// buffer, or W / 2 frames of a stereo one, left channels in the low half and
// right in the high, so the gains are [gl.., gr..].
template <int W, int Ch>
struct LaneOffsets {
    using Floats = typename Lanes<W>::Floats;
    using Words = typename Lanes<W>::Words;
    static constexpr int F = W / Ch;
    Words offset, start;
    Floats gain;
    LaneOffsets(std::uint64_t step, float gl, float gr) {
        for (int i = 0; i < W; ++i) {
            const std::uint64_t o = static_cast<std::uint64_t>(i % F) * step;
            offset[i] = static_cast<std::uint32_t>(o);
            start[i] = static_cast<std::uint32_t>(o >> 32) * Ch + static_cast<std::uint32_t>(i / F);
            gain[i] = i < F ? gl : gr;
        }
    }
    // Each lane's fraction from the first lane's; a lane whose fraction
    // wrapped around starts a frame further on.
    Words Fraction(std::uint64_t pos) const { return static_cast<std::uint32_t>(pos) + offset; }
    Words Start(Words fraction) const { return start - reinterpret_cast<Words>(fraction < offset) * Ch; }
};

// The lanes' interpolated frames o, times the gains, added into the sums.
template <int W, int Ch>
void AddLanes(const LaneOffsets<W, Ch>& lanes, typename Lanes<W>::Floats o, float gl, float gr, float* __restrict left,
              float* __restrict right) {
    if constexpr (Ch == 1) {
        AddToSums(left, right, o * gl, o * gr);
    } else {
        // The halves are added separately: building one sum vector from
        // two halves in memory stalls on store forwarding.
        using Half = typename Lanes<W / 2>::Floats;
        const typename Lanes<W>::Floats g = o * lanes.gain;
        Half l, r;
        __builtin_memcpy(&l, &g, sizeof l);
        __builtin_memcpy(&r, reinterpret_cast<const char*>(&g) + sizeof l, sizeof r);
        AddToSums(left, right, l, r);
    }
}

constexpr std::uint64_t kOne = std::uint64_t{1} << 32;
constexpr float kFraction = 1.0f / 4294967296.0f;

// Steps up to one frame: every lane's first frame falls in the W floats
// from the first lane's, and its second is the same float of the W from the
// next frame on, so each is one single-register permute. When the lanes
// span whole frames (Periodic: x2, x4 and the card's rate) the fractions and
// permutes are the same every step and are made once.
template <int W, int Ch, bool Periodic>
int MixNarrow(const float* __restrict a, std::uint32_t frames, std::uint64_t& pos, std::uint64_t step, int m,
              float gl, float gr, float* __restrict left, float* __restrict right) {
    using Floats = typename Lanes<W>::Floats;
    using Words = typename Lanes<W>::Words;
    constexpr int F = W / Ch;
    const LaneOffsets<W, Ch> lanes(step, gl, gr);
    const std::size_t floats = static_cast<std::size_t>(frames) * Ch;
    Words fraction = lanes.Fraction(pos), i0 = lanes.Start(fraction);
    Floats t = __builtin_convertvector(fraction, Floats) * kFraction;
    int k = 0;
    for (; k + F <= m; k += F) {
        const std::size_t first = Ch * static_cast<std::size_t>(pos >> 32);
        if (first + Ch + W > floats) break;
        Floats w0, w1;
        __builtin_memcpy(&w0, a + first, sizeof w0);
        __builtin_memcpy(&w1, a + first + Ch, sizeof w1);
        if constexpr (!Periodic) {
            fraction = lanes.Fraction(pos);
            i0 = lanes.Start(fraction);
            t = __builtin_convertvector(fraction, Floats) * kFraction;
        }
        const Floats f0 = __builtin_shuffle(w0, i0);
        const Floats f1 = __builtin_shuffle(w1, i0);
        AddLanes(lanes, f0 + (f1 - f0) * t, gl, gr, left + k, right + k);
        pos += static_cast<std::uint64_t>(F) * step;
    }
    return k;
}

// Steps up to 2: the frames of the lanes from one window of 2 W floats, the
// two frames each lane leans between picked by a two-register permute.
template <int W, int Ch>
int MixWindowed(const float* __restrict a, std::uint32_t frames, std::uint64_t& pos, std::uint64_t step, int m,
                float gl, float gr, float* __restrict left, float* __restrict right) {
    using Floats = typename Lanes<W>::Floats;
    using Words = typename Lanes<W>::Words;
    constexpr int F = W / Ch;
    const LaneOffsets<W, Ch> lanes(step, gl, gr);
    const std::size_t floats = static_cast<std::size_t>(frames) * Ch;
    int k = 0;
    for (; k + F <= m; k += F) {
        const std::size_t first = Ch * static_cast<std::size_t>(pos >> 32);
        if (first + 2 * W > floats) break;
        Floats w0, w1;
        __builtin_memcpy(&w0, a + first, sizeof w0);
        __builtin_memcpy(&w1, a + first + W, sizeof w1);
        const Words fraction = lanes.Fraction(pos);
        const Words i0 = lanes.Start(fraction);
        const Floats f0 = __builtin_shuffle(w0, w1, i0);
        const Floats f1 = __builtin_shuffle(w0, w1, i0 + Ch);
        const Floats t = __builtin_convertvector(fraction, Floats) * kFraction;
        AddLanes(lanes, f0 + (f1 - f0) * t, gl, gr, left + k, right + k);
        pos += static_cast<std::uint64_t>(F) * step;
    }
    return k;
}

// The card's rate, x2 and x4 (step 1 / M) from a whole frame: output frame
// j of a step leans from frame j / M by (j % M) / M, a pattern fixed at
// compile time, so the lanes are picked by constant shuffles, which every
// instruction set has. W frames a step; a stereo buffer's left and right
// channels come out of the same 2 W floats.
template <int W, int Ch, int M, std::size_t... J>
int MixUpsampled(const float* __restrict a, std::uint32_t frames, std::uint64_t& pos, int m, float gl, float gr,
                 float* __restrict left, float* __restrict right, std::index_sequence<J...>) {
    using Floats = typename Lanes<W>::Floats;
    const Floats t = {static_cast<float>(J % M) * (1.0f / M)...};
    const std::size_t floats = static_cast<std::size_t>(frames) * Ch;
    int k = 0;
    for (; k + W <= m; k += W) {
        const std::size_t first = Ch * static_cast<std::size_t>(pos >> 32);
        if (first + Ch + Ch * W > floats) break;
        Floats w0[Ch], w1[Ch];
        __builtin_memcpy(w0, a + first, sizeof w0);
        __builtin_memcpy(w1, a + first + Ch, sizeof w1);
        // A frame's left channel is its first float, its right its last.
        const Floats f0 = __builtin_shufflevector(w0[0], w0[Ch - 1], Ch * (J / M)...);
        const Floats f1 = __builtin_shufflevector(w1[0], w1[Ch - 1], Ch * (J / M)...);
        const Floats g0 = __builtin_shufflevector(w0[0], w0[Ch - 1], Ch * (J / M) + Ch - 1 ...);
        const Floats g1 = __builtin_shufflevector(w1[0], w1[Ch - 1], Ch * (J / M) + Ch - 1 ...);
        AddToSums(left + k, right + k, (f0 + (f1 - f0) * t) * gl, (g0 + (g1 - g0) * t) * gr);
        pos += static_cast<std::uint64_t>(W / M) << 32;
    }
    return k;
}

// The vector loop that fits the step, if any; answers how many frames it
// made, and pos moves on as many.
template <int W, int Ch>
int MixVectors(const float* __restrict a, std::uint32_t frames, std::uint64_t& pos, std::uint64_t step, int m,
               float gl, float gr, float* __restrict left, float* __restrict right) {
    if (step > 2 * kOne) return 0;
    if (step > kOne) return MixWindowed<W, Ch>(a, frames, pos, step, m, gl, gr, left, right);
    if (((W / Ch) * step & (kOne - 1)) == 0) return MixNarrow<W, Ch, true>(a, frames, pos, step, m, gl, gr, left, right);
    return MixNarrow<W, Ch, false>(a, frames, pos, step, m, gl, gr, left, right);
}

// W frames a step: the permuting loops where the instruction set has the
// permute (Windowed), else the constant shuffles where the step allows;
// then the two frames each lane leans between read one by one (their
// indices differ per lane), the rest vector arithmetic.
template <int W, int Ch, bool Windowed>
void MixFramesOf(const float* __restrict a, std::uint32_t frames, std::uint64_t pos, std::uint64_t step, int m,
                 float gl, float gr, float* __restrict left, float* __restrict right) {
    using Floats = typename Lanes<W>::Floats;
    using Words = typename Lanes<W>::Words;
    int k = 0;
    if constexpr (Windowed) {
        k = MixVectors<W, Ch>(a, frames, pos, step, m, gl, gr, left, right);
    } else if (static_cast<std::uint32_t>(pos) == 0) {
        // Where the permute is, its loops are faster than these.
        constexpr auto kLanes = std::make_index_sequence<W>{};
        if (step == kOne) k = MixUpsampled<W, Ch, 1>(a, frames, pos, m, gl, gr, left, right, kLanes);
        if (step == kOne / 2) k = MixUpsampled<W, Ch, 2>(a, frames, pos, m, gl, gr, left, right, kLanes);
        if (step == kOne / 4) k = MixUpsampled<W, Ch, 4>(a, frames, pos, m, gl, gr, left, right, kLanes);
    }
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
