// The mixer on each instruction-set path against a one-frame-at-a-time
// reference: random voices of every format, rate, pitch, gain and pan,
// looping or played once, every output sample compared bit for bit.
#include <gtest/gtest.h>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>
#include "platform/core/audio_state.h"
#include "platform/core/backend.h"
#include "platform/core/mix_frames.h"
#include "support/instruction_set_name.h"

using namespace plat;
using namespace plat::detail;

namespace {

using MixPaths = InstructionSetPaths<SetMixPath>;
RAPITUM_ON_EVERY_PATH(Mixer, MixPaths);

struct Voice {
    std::vector<float> s;   // the frames as the mixer reads them
    std::uint32_t frames;
    int channels;
    // Positions in frames as 32.32 fixed point: the high half is the frame index, the low half the
    // fraction toward the next. A step of 1 << 32 plays one source frame for each output frame.
    std::uint64_t step, pos;
    float gl, gr;
    bool looping;
    int buffer;
};

// One chunk of the mix as the rule says: each voice in the playing order,
// frame by frame, leaning from its frame to the next (a loop's last toward
// its first, a single play's last held); an ended voice leaves its slot to
// the last one.
void ReferenceChunk(std::vector<Voice*>& playing, int n, float* out) {
    // Voices are summed unclamped and clipped only at the end, so loud voices of opposite sign can
    // still cancel.
    std::vector<float> left(n, 0.0f), right(n, 0.0f);
    // The order of the voices matters to the result: float addition rounds, and another order can
    // change the last bit.
    for (std::size_t k = 0; k < playing.size();) {
        Voice& v = *playing[k];
        const std::uint64_t end = static_cast<std::uint64_t>(v.frames) << 32;
        const int ch = v.channels;
        bool ended = false;
        for (int j = 0; j < n; ++j) {
            if (v.pos >= end) {
                if (!v.looping) {
                    ended = true;
                    break;
                }
                // A remainder and not one subtraction, since a step can pass a short loop several
                // times: 100000 Hz at a rate of 11025 moves about nine frames at once.
                v.pos %= end;
            }
            const std::uint32_t i = static_cast<std::uint32_t>(v.pos >> 32);
            const std::uint32_t next = i + 1 < v.frames ? i + 1 : v.looping ? 0 : i;
            // The low half as a fraction from 0 to 1: 0x80000000 gives 0.5.
            const float t = static_cast<float>(static_cast<std::uint32_t>(v.pos)) * (1.0f / 4294967296.0f);
            const float* f = &v.s[ch * static_cast<std::size_t>(i)];
            const float* g = &v.s[ch * static_cast<std::size_t>(next)];
            left[j] += (f[0] + (g[0] - f[0]) * t) * v.gl;
            // With one channel ch - 1 is 0, so both sides read the same sample and differ only by
            // gain.
            right[j] += (f[ch - 1] + (g[ch - 1] - f[ch - 1]) * t) * v.gr;
            v.pos += v.step;
        }
        // A voice that reaches its end on the chunk's last frame gives up its slot now. Left until
        // the next chunk, it would change the order in which the others are added.
        if (!ended && v.pos >= end) {
            if (v.looping) v.pos %= end;
            else ended = true;
        }
        if (ended) {
            // k stays where it is, so the voice moved into this slot is mixed next and not
            // skipped.
            playing[k] = playing.back();
            playing.pop_back();
        } else {
            ++k;
        }
    }
    for (int j = 0; j < n; ++j) {
        out[2 * j] = std::clamp(left[j], -1.0f, 1.0f);
        out[2 * j + 1] = std::clamp(right[j], -1.0f, 1.0f);
    }
}

TEST_P(MixPaths, RandomVoicesMixLikeTheOneFrameRule) {
    // The mixer works on process-wide state, which is kept here and put back after the last round.
    auto saved = std::make_unique<AudioState>(Audio());
    // A fixed seed, so a round that fails can be run again with the same draws.
    std::mt19937 random(36);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        AudioState& a = Audio();
        a = AudioState{};
        const int rates[] = {44100, 22050, 48000, 11025};
        a.rate = rates[round % 4];
        const int count = 1 + static_cast<int>(random() % 12);
        std::vector<Voice> voices(count);
        // The mixer's buffers point into these vectors, so they are sized before any pointer is
        // taken and live until the round's last block is mixed.
        std::vector<std::vector<std::uint8_t>> bytes(count);
        std::vector<std::vector<float>> floats(count);
        for (int n = 0; n < count; ++n) {
            Voice& v = voices[n];
            const int bits = random() % 2 ? 16 : 8;
            v.channels = 1 + static_cast<int>(random() % 2);
            // About one voice in four has only one to three frames, where wrapping and the held
            // last frame happen constantly.
            v.frames = 1 + static_cast<std::uint32_t>(random() % (random() % 4 ? 3000 : 3));
            const std::uint32_t freqs[] = {11025, 22050, 44100, 16000, 32000, 48000, 100000, 100};
            std::uint32_t frequency = freqs[random() % 8];
            if (random() % 3 == 0) frequency = 100 + static_cast<std::uint32_t>(random() % 99901);   // a pitch
            // Source frames per output frame, rounded down in the last bit: 22050 Hz at 44100 is
            // 0x80000000, half a frame.
            v.step = (static_cast<std::uint64_t>(frequency) << 32) / static_cast<std::uint64_t>(a.rate);
            v.pos = random() % 4 ? 0 : random() % (static_cast<std::uint64_t>(v.frames) << 32);
            v.gl = std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
            v.gr = std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
            v.looping = random() % 3 != 0;
            const std::size_t samples = static_cast<std::size_t>(v.frames) * v.channels;
            bytes[n].resize(samples * bits / 8);
            for (auto& b : bytes[n]) b = static_cast<std::uint8_t>(random());
            v.s.resize(samples);
            // The reference reads the same conversion as the mixer's static buffers, so a
            // difference points to the mixing.
            ConvertSamples(bytes[n].data(), bits, samples, v.s.data());
            // Static buffers mix from their float copy, streaming ones from their bytes.
            const bool streaming = random() % 4 == 0;
            if (!streaming) floats[n] = v.s;
            SoundBuffer& b = a.buffers[n];
            b.used = true;
            b.data = bytes[n].data();
            b.samples = streaming ? nullptr : floats[n].data();
            b.bytes = static_cast<std::uint32_t>(bytes[n].size());
            b.frames = v.frames;
            b.format = WaveFormat{WAVE_FORMAT_PCM, static_cast<std::uint16_t>(v.channels), frequency, 0,
                                  static_cast<std::uint16_t>(v.channels * bits / 8), static_cast<std::uint16_t>(bits), 0};
            b.frequency = frequency;
            b.gainLeft = v.gl;
            b.gainRight = v.gr;
            b.position = v.pos;
            b.looping = v.looping;
            b.playingSlot = -1;
            StartVoice(b);
        }
        std::vector<Voice*> playing;
        // The same order in which the voices were started above.
        for (Voice& v : voices) playing.push_back(&v);
        std::vector<float> got, want;
        for (int block = 0; block < 6; ++block) {
            const int n = 1 + static_cast<int>(random() % 1500);
            got.assign(2 * n, 0.0f);
            want.assign(2 * n, 0.0f);
            MixAudio(got.data(), n);
            // The reference goes in chunks of 512 because ended voices leave their slots at chunk
            // ends: 1300 frames are 512, 512 and 276. One long chunk could add the voices in
            // another order.
            for (int done = 0; done < n; done += 512) ReferenceChunk(playing, std::min(512, n - done), &want[2 * done]);
            for (int i = 0; i < 2 * n; ++i) {
                // Comparing bits also tells 0.0 from -0.0, which an ordinary float comparison
                // takes as equal.
                ASSERT_EQ(std::bit_cast<std::uint32_t>(got[i]), std::bit_cast<std::uint32_t>(want[i]))
                    << "block " << block << " sample " << i << ": " << got[i] << " against " << want[i];
            }
        }
    }
    Audio() = *saved;
}

}  // namespace
