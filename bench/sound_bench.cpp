// One second of the mix (44100 stereo frames in blocks of 1024) with 8 or 32
// voices playing: our mixer against OpenAL Soft's loopback device rendering
// the same voices (samples, rates, gains, pans), and the allocations our
// mixer makes meanwhile (the counter "allocs" must stay 0). The environment
// variable RAPITUM_MIX_PATH (baseline, avx2 or avx512) makes our mixer take
// that instruction set's path in place of the best one, to measure what a
// processor with less would see.
#include <benchmark/benchmark.h>
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "alloc_counter.h"
#include "platform/audio.h"
#include "platform/core/backend.h"
#include "platform/core/mix_frames.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 1024;

// The samples are raw PCM bytes, with channels interleaved and 16-bit values low byte first, so
// both mixers can be given the same vector unchanged.
struct Voice {
    int rate, channels, bits;
    std::vector<std::uint8_t> samples;
    // Volume is in hundredths of a dB, 0 being full level. Pan runs from left (negative) to right,
    // and the peer divides it by 10000.
    int volume, pan;   // the device's units
};

// Voices of the three formats games use, each with its own tone, volume and
// pan; with oddRates at rates that are no power-of-two part of the card's.
enum class Rates { Card, Odd, Pitched };
// With Pitched, each voice's own pitch, a ratio to its rate, as games bend
// one sample into many notes.
float Pitch(int v) { return 0.75f + 0.05f * static_cast<float>(v % 11); }

// Voices of the three formats games use, each with its own tone, volume and
// pan; with oddRates at rates that are no power-of-two part of the card's.
std::vector<Voice> MakeVoices(int count, bool oddRates) {
    // The plain rates are a quarter, a half and the whole of kRate. The odd ones need fractional
    // steps, and 48000 has to be brought down rather than up.
    const int rates[3] = {oddRates ? 16000 : 11025, oddRates ? 32000 : 22050, oddRates ? 48000 : 44100};
    std::vector<Voice> voices;
    for (int v = 0; v < count; ++v) {
        // The remainder by 3 ties rate and format together: 8-bit mono, 16-bit mono, then 16-bit
        // stereo. Volume cycles from 0 to -600 and pan from -3000 to 3000. Voice 5, for example,
        // is 16-bit stereo at the third rate with volume -500 and pan -3000.
        Voice voice{rates[v % 3], v % 3 == 2 ? 2 : 1, v % 3 == 0 ? 8 : 16, {}, -100 * (v % 7), 1500 * (v % 5) - 3000};
        const int frames = voice.rate;   // one second, looping
        // Tones are whole multiples of 110 Hz, up to 990, so one second holds a whole number of
        // cycles and the loop joins without a jump.
        double hz = 110.0 * (1 + v % 9);
        for (int i = 0; i < frames; ++i) {
            double s = 0.3 * std::sin(2 * M_PI * hz * i / voice.rate);
            for (int c = 0; c < voice.channels; ++c) {
                if (voice.bits == 8) {
                    // Eight-bit PCM is unsigned with silence at 128; the 0.3 amplitude keeps
                    // values between 90 and 166.
                    voice.samples.push_back(static_cast<std::uint8_t>(128 + std::lround(s * 127)));
                } else {
                    std::int16_t x = static_cast<std::int16_t>(std::lround(s * 32767));
                    voice.samples.push_back(static_cast<std::uint8_t>(x & 0xFF));
                    voice.samples.push_back(static_cast<std::uint8_t>((x >> 8) & 0xFF));
                }
            }
        }
        voices.push_back(std::move(voice));
    }
    return voices;
}

// The path RAPITUM_MIX_PATH names, if any; false when the processor lacks it.
bool ForceMixPath() {
    const char* name = std::getenv("RAPITUM_MIX_PATH");
    if (!name) return true;
    using plat::detail::InstructionSet;
    const InstructionSet path = std::strcmp(name, "avx512") == 0 ? InstructionSet::Avx512
                                : std::strcmp(name, "avx2") == 0 ? InstructionSet::Avx2
                                                                 : InstructionSet::Baseline;
    if (path == InstructionSet::Baseline && std::strcmp(name, "baseline") != 0) return false;
    return plat::detail::SetMixPath(path);
}

template <Rates R>
void Mix(benchmark::State& state) {
    constexpr bool OddRates = R == Rates::Odd;
    if (!ForceMixPath()) {
        state.SkipWithError("RAPITUM_MIX_PATH names no path this processor has");
        return;
    }
    plat::SelectBackend(plat::Backend::Headless);
    plat::headless::Reset();
    plat::StartSoundCapture(0);
    plat::SoundDevice* device = nullptr;
    plat::CreateSoundDevice(&device);
    int index = 0;
    for (const Voice& v : MakeVoices(static_cast<int>(state.range(0)), OddRates)) {
        std::uint16_t align = static_cast<std::uint16_t>(v.channels * v.bits / 8);
        plat::WaveFormat f{plat::WAVE_FORMAT_PCM, static_cast<std::uint16_t>(v.channels),
                           static_cast<std::uint32_t>(v.rate), static_cast<std::uint32_t>(v.rate) * align, align,
                           static_cast<std::uint16_t>(v.bits), 0};
        std::uint8_t block[plat::WaveFormatSize];
        plat::StoreWaveFormat(f, block);
        plat::SoundBuffer* b = nullptr;
        plat::CreateSoundBuffer(device, {plat::DSBCAPS_STATIC, static_cast<std::uint32_t>(v.samples.size()), block,
                                         sizeof block},
                                &b);
        void* p = nullptr;
        std::uint32_t n = 0;
        plat::LockSoundBuffer(b, 0, 0, &p, &n, nullptr, nullptr, plat::DSBLOCK_ENTIREBUFFER);
        std::memcpy(p, v.samples.data(), n);
        plat::SetSoundVolume(b, v.volume);
        plat::SetSoundPan(b, v.pan);
        if (R == Rates::Pitched) plat::SetSoundFrequency(b, static_cast<std::uint32_t>(std::lround(v.rate * Pitch(index))));
        ++index;
        plat::PlaySoundBuffer(b, plat::DSBPLAY_LOOPING);
    }
    static float out[2 * kBlock];
    long allocations = 0;
    for (auto _ : state) {
        long before = AllocationCount();
        for (int done = 0; done < kRate; done += kBlock) plat::detail::MixAudio(out, std::min(kBlock, kRate - done));
        allocations += AllocationCount() - before;
        benchmark::DoNotOptimize(out);
    }
    state.counters["allocs"] = static_cast<double>(allocations);
    plat::ReleaseSoundDevice(device);
}
void BM_Mix(benchmark::State& state) { Mix<Rates::Card>(state); }
void BM_MixOddRates(benchmark::State& state) { Mix<Rates::Odd>(state); }
void BM_MixPitched(benchmark::State& state) { Mix<Rates::Pitched>(state); }
BENCHMARK(BM_Mix)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixOddRates)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixPitched)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// The device's attenuation in hundredths of a dB as a gain.
float Gain(int hundredthsDb) { return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0)); }

template <Rates R>
void OpenAlMix(benchmark::State& state) {
    constexpr bool OddRates = R == Rates::Odd;
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !render) {
        state.SkipWithError("OpenAL Soft has no loopback device");
        return;
    }
    ALCdevice* device = openLoopback(nullptr);
    const ALCint attrs[] = {ALC_FREQUENCY, kRate, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, 0};
    ALCcontext* context = device ? alcCreateContext(device, attrs) : nullptr;
    if (!context) {
        state.SkipWithError("no OpenAL loopback context");
        if (device) alcCloseDevice(device);
        return;
    }
    alcMakeContextCurrent(context);
    std::vector<ALuint> buffers, sources;
    int index = 0;
    for (const Voice& v : MakeVoices(static_cast<int>(state.range(0)), OddRates)) {
        ALuint buffer = 0, source = 0;
        alGenBuffers(1, &buffer);
        ALenum format = v.channels == 2 ? (v.bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16)
                                        : (v.bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16);
        alBufferData(buffer, format, v.samples.data(), static_cast<ALsizei>(v.samples.size()), v.rate);
        alGenSources(1, &source);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(source, AL_LOOPING, AL_TRUE);
        alSourcef(source, AL_GAIN, Gain(v.volume));
        if (R == Rates::Pitched) alSourcef(source, AL_PITCH, Pitch(index));
        ++index;
        // Pan as a direction in front of the listener, the usual way with OpenAL.
        float x = static_cast<float>(v.pan) / 10000.0f;
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, x, 0.0f, -std::sqrt(1.0f - x * x));
        alSourcePlay(source);
        buffers.push_back(buffer);
        sources.push_back(source);
    }
    static float out[2 * kBlock];
    for (auto _ : state) {
        for (int done = 0; done < kRate; done += kBlock) render(device, out, std::min(kBlock, kRate - done));
        benchmark::DoNotOptimize(out);
    }
    alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
    alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}
void BM_OpenAlMix(benchmark::State& state) { OpenAlMix<Rates::Card>(state); }
void BM_OpenAlMixOddRates(benchmark::State& state) { OpenAlMix<Rates::Odd>(state); }
void BM_OpenAlMixPitched(benchmark::State& state) { OpenAlMix<Rates::Pitched>(state); }
BENCHMARK(BM_OpenAlMix)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenAlMixOddRates)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenAlMixPitched)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
