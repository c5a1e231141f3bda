// The mixer: every playing buffer resampled to the card's rate with linear
// interpolation, its gains applied, added up with the music, and clipped.
// Runs inside the audio callback, so it allocates nothing. Static buffers
// keep a float copy of their samples (made when the game unlocks them);
// streaming ones, rewritten as they play, are read as they are. Float
// frames short of a buffer's last are resampled and added into the planar
// left and right sums in one vector pass (mix_frames.h); streaming frames
// and the last frame go through a scratch row first, then the row times the
// gains.
#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>
#include "platform/core/audio_state.h"
#include "platform/core/backend.h"
#include "platform/core/mix_frames.h"

namespace plat::detail {
namespace {

constexpr int kChunk = 512;

// The block's sums and one voice's resampled frames; the callback is the only user.
float g_left[kChunk], g_right[kChunk];
float g_row[2 * kChunk];

// The frames of a buffer, from its float copy or from its own bytes.
template <int Ch>
struct FloatFrames {
    static constexpr int Channels = Ch;
    const float* __restrict a;
    void Get(std::uint32_t index, float* f) const {
        for (int c = 0; c < Ch; ++c) f[c] = a[Ch * index + c];
    }
};

template <int Bits, int Ch>
struct ByteFrames {
    static constexpr int Channels = Ch;
    const std::uint8_t* __restrict a;
    void Get(std::uint32_t index, float* f) const {
        const std::uint8_t* p = a + static_cast<std::size_t>(index) * Ch * (Bits / 8);
        for (int c = 0; c < Ch; ++c) {
            if constexpr (Bits == 8) {
                f[c] = static_cast<float>(static_cast<int>(p[c]) - 128) * (1.0f / 128.0f);
            } else {
                f[c] = static_cast<float>(static_cast<std::int16_t>(p[2 * c] | (p[2 * c + 1] << 8))) * (1.0f / 32768.0f);
            }
        }
    }
};

// Whole source frames from `first` on, each giving M frames (the card's
// rate M times the buffer's, M a power of two, so the fractions j/M are
// exact and the same as the general loop's): the loop streaming buffers at
// 11025 and 22050 Hz take at 44100 Hz, and one the compiler can vectorise.
template <int M, typename Frames>
void Upsample(const Frames& a, std::uint32_t first, int sourceFrames, float* __restrict o) {
    constexpr int Channels = Frames::Channels;
    for (int q = 0; q < sourceFrames; ++q) {
        float f[2 * Channels];
        a.Get(first + static_cast<std::uint32_t>(q), f);
        a.Get(first + static_cast<std::uint32_t>(q) + 1, f + Channels);
        for (int j = 0; j < M; ++j) {
            const float t = static_cast<float>(j) * (1.0f / M);
            for (int c = 0; c < Channels; ++c) o[(q * M + j) * Channels + c] = f[c] + (f[Channels + c] - f[c]) * t;
        }
    }
}

template <int Channels>
void Accumulate(const float* __restrict row, int done, int n, float gl, float gr) {
    float* __restrict left = g_left + done;
    float* __restrict right = g_right + done;
    for (int k = 0; k < n; ++k) {
        left[k] += row[Channels * k] * gl;
        right[k] += row[Channels * k + Channels - 1] * gr;
    }
}

MixFramesFunction* MixFramesOn(InstructionSet path) {
#if defined(__x86_64__) && defined(RAPITUM_WIDE_PATHS)
    if (path == InstructionSet::Avx512) return MixFramesAvx512;
    if (path == InstructionSet::Avx2) return MixFramesAvx2;
#endif
    (void)path;
    return MixFramesBaseline;
}

InstructionSet g_mixPath = Best();
MixFramesFunction* g_mixFrames = MixFramesOn(g_mixPath);

// n frames of the voice added, times its gains, into the block's sums; false
// when a buffer played once has reached its end (the buffer rewound).
// Float frames short of the last go through the fused loop (at the card's
// rate or x2/x4 its fractions are the rows' own); the others are resampled
// into a row first.
template <typename Frames>
bool MixFrames(SoundBuffer& v, const Frames& a, int n, std::uint64_t step) {
    constexpr int Channels = Frames::Channels;
    constexpr bool kFloats = std::is_same_v<Frames, FloatFrames<Channels>>;
    const float gl = v.gainLeft, gr = v.gainRight;
    float* __restrict o = g_row;
    const std::uint64_t end = static_cast<std::uint64_t>(v.frames) << 32;
    // Below this position the next frame is inside the buffer: no checks.
    const std::uint64_t safe = end - kOne;
    std::uint64_t pos = v.position;
    int done = 0;
    while (done < n) {
        if (pos >= end) {
            if (!v.looping) {
                std::fill(o, o + Channels * (n - done), 0.0f);
                Accumulate<Channels>(o, done, n - done, gl, gr);
                v.position = 0;
                return false;
            }
            pos %= end;
            continue;
        }
        const std::uint32_t first = static_cast<std::uint32_t>(pos >> 32);
        if (!kFloats && step == kOne && (pos & 0xFFFFFFFFu) == 0) {
            // Same rate, on a frame: the samples as they are.
            int m = static_cast<int>(std::min<std::uint64_t>(v.frames - first, static_cast<std::uint64_t>(n - done)));
            for (int k = 0; k < m; ++k) a.Get(first + static_cast<std::uint32_t>(k), o + Channels * k);
            Accumulate<Channels>(o, done, m, gl, gr);
            pos += static_cast<std::uint64_t>(m) << 32;
            done += m;
        } else if (!kFloats && pos < safe && (pos & 0xFFFFFFFFu) == 0 && (step == kOne / 2 || step == kOne / 4) &&
                   n - done >= static_cast<int>(kOne / step)) {
            const int m = static_cast<int>(kOne / step);
            int whole = static_cast<int>(std::min<std::uint64_t>((safe - pos) >> 32, static_cast<std::uint64_t>((n - done) / m)));
            if (m == 2) Upsample<2>(a, first, whole, o);
            else Upsample<4>(a, first, whole, o);
            Accumulate<Channels>(o, done, whole * m, gl, gr);
            pos += static_cast<std::uint64_t>(whole) << 32;
            done += whole * m;
        } else if (pos < safe) {
            std::uint64_t room = (safe - pos + step - 1) / step;
            int m = static_cast<int>(std::min<std::uint64_t>(room, static_cast<std::uint64_t>(n - done)));
            if constexpr (kFloats) {
                g_mixFrames(Channels, a.a, v.frames, pos, step, m, gl, gr, g_left + done, g_right + done);
                pos += static_cast<std::uint64_t>(m) * step;
            } else {
                for (int k = 0; k < m; ++k) {
                    float f[2 * Channels];
                    a.Get(static_cast<std::uint32_t>(pos >> 32), f);
                    a.Get(static_cast<std::uint32_t>(pos >> 32) + 1, f + Channels);
                    float t = static_cast<float>(static_cast<std::uint32_t>(pos)) * kFraction;
                    for (int c = 0; c < Channels; ++c) o[Channels * k + c] = f[c] + (f[Channels + c] - f[c]) * t;
                    pos += step;
                }
                Accumulate<Channels>(o, done, m, gl, gr);
            }
            done += m;
        } else {
            // The last frame: a loop leans toward its first frame, a single
            // play holds its last value.
            float f[Channels], g[Channels];
            a.Get(first, f);
            a.Get(v.looping ? 0 : first, g);
            float t = static_cast<float>(static_cast<std::uint32_t>(pos)) * kFraction;
            for (int c = 0; c < Channels; ++c) o[c] = f[c] + (g[c] - f[c]) * t;
            Accumulate<Channels>(o, done, 1, gl, gr);
            pos += step;
            ++done;
        }
    }
    if (pos >= end && v.looping) pos %= end;
    v.position = pos;
    if (pos >= end) {
        v.position = 0;
        return false;
    }
    return true;
}

bool MixOne(SoundBuffer& v, int n, int rate) {
    const std::uint64_t step = (static_cast<std::uint64_t>(v.frequency) << 32) / static_cast<std::uint64_t>(rate);
    const bool wide = v.format.bitsPerSample == 16;
    if (v.format.channels == 2) {
        if (v.samples) return MixFrames(v, FloatFrames<2>{v.samples}, n, step);
        if (wide) return MixFrames(v, ByteFrames<16, 2>{v.data}, n, step);
        return MixFrames(v, ByteFrames<8, 2>{v.data}, n, step);
    }
    if (v.samples) return MixFrames(v, FloatFrames<1>{v.samples}, n, step);
    if (wide) return MixFrames(v, ByteFrames<16, 1>{v.data}, n, step);
    return MixFrames(v, ByteFrames<8, 1>{v.data}, n, step);
}

void MixChunk(float* out, int n) {
    AudioState& a = Audio();
    std::fill(g_left, g_left + n, 0.0f);
    std::fill(g_right, g_right + n, 0.0f);
    for (int k = 0; k < a.playingCount;) {
        SoundBuffer& v = a.buffers[a.playing[k]];
        if (MixOne(v, n, a.rate)) {
            ++k;
        } else {
            // StopVoice moves the last entry into this slot: look at it next.
            StopVoice(v);
        }
    }
    for (int k = 0; k < n; ++k) {
        out[2 * k] = g_left[k];
        out[2 * k + 1] = g_right[k];
    }
    if (a.music) a.music(out, n, a.rate, a.musicUser);
    for (int i = 0; i < 2 * n; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace

void MixFramesBaseline(int channels, const float* a, std::uint32_t frames, std::uint64_t pos, std::uint64_t step, int m,
                       float gl, float gr, float* left, float* right) {
    MixFramesAt<4, false>(channels, a, frames, pos, step, m, gl, gr, left, right);
}

InstructionSet MixPath() { return g_mixPath; }

bool SetMixPath(InstructionSet path) {
    if (!Available(path)) return false;
    g_mixPath = path;
    g_mixFrames = MixFramesOn(path);
    return true;
}

void ConvertSamples(const std::uint8_t* __restrict bytes, int bits, std::size_t count, float* __restrict out) {
    if (bits == 8) {
        for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<float>(static_cast<int>(bytes[i]) - 128) * (1.0f / 128.0f);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        std::int16_t v;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, bytes + 2 * i, 2);
        } else {
            v = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        }
        out[i] = static_cast<float>(v) * (1.0f / 32768.0f);
    }
}

void MixAudio(float* out, int frames) {
    AudioState& a = Audio();
    if (a.rate <= 0) {
        std::memset(out, 0, sizeof(float) * 2 * static_cast<std::size_t>(frames));
        return;
    }
    for (int done = 0; done < frames; done += kChunk) {
        int n = std::min(kChunk, frames - done);
        MixChunk(out + 2 * done, n);
    }
    CaptureAudio(out, frames, a.rate);
}

}  // namespace plat::detail
