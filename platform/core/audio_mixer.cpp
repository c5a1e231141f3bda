// The mixer: every playing buffer resampled to the card's rate with linear
// interpolation, its gains applied, added up with the music, and clipped.
// Runs inside the audio callback, so it allocates nothing and keeps to the
// buffers' own memory.
#include <algorithm>
#include <cstring>
#include "platform/core/audio_state.h"
#include "platform/core/backend.h"

namespace plat::detail {
namespace {

constexpr std::uint64_t kOne = std::uint64_t{1} << 32;
constexpr float kFraction = 1.0f / 4294967296.0f;

template <int Bits>
inline float Sample(const std::uint8_t* p) {
    if constexpr (Bits == 8) {
        return static_cast<float>(static_cast<int>(*p) - 128) * (1.0f / 128.0f);
    } else {
        std::int16_t v = static_cast<std::int16_t>(p[0] | (p[1] << 8));
        return static_cast<float>(v) * (1.0f / 32768.0f);
    }
}

template <int Bits, int Channels>
inline void Frame(const std::uint8_t* data, std::uint32_t index, float* left, float* right) {
    constexpr int kBytes = Bits / 8;
    const std::uint8_t* p = data + static_cast<std::size_t>(index) * kBytes * Channels;
    *left = Sample<Bits>(p);
    *right = Channels == 2 ? Sample<Bits>(p + kBytes) : *left;
}

// Mixes frames of one buffer into out; false when a buffer played once has
// reached its end (it is then rewound).
template <int Bits, int Channels>
bool MixVoice(SoundBuffer& v, float* out, int frames, int rate) {
    const std::uint64_t step = (static_cast<std::uint64_t>(v.frequency) << 32) / static_cast<std::uint64_t>(rate);
    const std::uint64_t end = static_cast<std::uint64_t>(v.frames) << 32;
    // Below this position the next frame is inside the buffer: no checks.
    const std::uint64_t safe = end - kOne;
    const float gl = v.gainLeft, gr = v.gainRight;
    const std::uint8_t* data = v.data;
    std::uint64_t pos = v.position;
    int done = 0;
    while (done < frames) {
        if (pos >= end) {
            if (!v.looping) {
                v.position = 0;
                return false;
            }
            pos %= end;
            continue;
        }
        float* o = out + 2 * done;
        if (pos < safe) {
            std::uint64_t room = (safe - pos + step - 1) / step;
            int n = static_cast<int>(std::min<std::uint64_t>(room, static_cast<std::uint64_t>(frames - done)));
            if (step == kOne && (pos & 0xFFFFFFFFu) == 0) {
                // Same rate, on a frame: a plain copy with gains.
                std::uint32_t i = static_cast<std::uint32_t>(pos >> 32);
                for (int k = 0; k < n; ++k) {
                    float l, r;
                    Frame<Bits, Channels>(data, i + static_cast<std::uint32_t>(k), &l, &r);
                    o[2 * k] += l * gl;
                    o[2 * k + 1] += r * gr;
                }
                pos += static_cast<std::uint64_t>(n) << 32;
            } else {
                for (int k = 0; k < n; ++k) {
                    std::uint32_t i = static_cast<std::uint32_t>(pos >> 32);
                    float t = static_cast<float>(static_cast<std::uint32_t>(pos)) * kFraction;
                    float l0, r0, l1, r1;
                    Frame<Bits, Channels>(data, i, &l0, &r0);
                    Frame<Bits, Channels>(data, i + 1, &l1, &r1);
                    o[2 * k] += (l0 + (l1 - l0) * t) * gl;
                    o[2 * k + 1] += (r0 + (r1 - r0) * t) * gr;
                    pos += step;
                }
            }
            done += n;
        } else {
            // The last frame: a loop leans toward its first frame, a single
            // play holds its last value.
            std::uint32_t i = static_cast<std::uint32_t>(pos >> 32);
            float t = static_cast<float>(static_cast<std::uint32_t>(pos)) * kFraction;
            float l0, r0, l1, r1;
            Frame<Bits, Channels>(data, i, &l0, &r0);
            if (v.looping) {
                Frame<Bits, Channels>(data, 0, &l1, &r1);
            } else {
                l1 = l0;
                r1 = r0;
            }
            o[0] += (l0 + (l1 - l0) * t) * gl;
            o[1] += (r0 + (r1 - r0) * t) * gr;
            pos += step;
            ++done;
        }
    }
    v.position = pos >= end && v.looping ? pos % end : pos;
    if (v.position >= end) {
        v.position = 0;
        return false;
    }
    return true;
}

bool MixOne(SoundBuffer& v, float* out, int frames, int rate) {
    bool wide = v.format.bitsPerSample == 16;
    if (v.format.channels == 2) return wide ? MixVoice<16, 2>(v, out, frames, rate) : MixVoice<8, 2>(v, out, frames, rate);
    return wide ? MixVoice<16, 1>(v, out, frames, rate) : MixVoice<8, 1>(v, out, frames, rate);
}

}  // namespace

void MixAudio(float* out, int frames) {
    AudioState& a = Audio();
    std::memset(out, 0, sizeof(float) * 2 * static_cast<std::size_t>(frames));
    if (a.rate <= 0) return;
    for (int k = 0; k < a.playingCount;) {
        SoundBuffer& v = a.buffers[a.playing[k]];
        if (MixOne(v, out, frames, a.rate)) {
            ++k;
        } else {
            // StopVoice moves the last entry into this slot: look at it next.
            StopVoice(v);
        }
    }
    if (a.music) a.music(out, frames, a.rate, a.musicUser);
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    CaptureAudio(out, frames, a.rate);
}

}  // namespace plat::detail
