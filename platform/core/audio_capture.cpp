// What the card was given, kept for --audio-out and the tests: the mixer's
// clipped output in 16-bit samples, in memory taken outside the card's
// callback (before it runs, and as the run goes on by GrowSoundCapture).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "platform/core/audio_state.h"
#include "platform/core/backend.h"

namespace plat {
namespace {

// Keeps one shared buffer of interleaved stereo samples. StartSoundCapture sizes and empties it,
// CaptureAudio appends each mixed block until it is full and counts the frames that no longer fit,
// and GrowSoundCapture enlarges it while keeping its contents. Capacity and count are in single
// samples, dropped is in frames, and a capacity of 0 means capture is off.
struct Capture {
    std::int16_t* samples = nullptr;
    std::size_t capacity = 0, count = 0;
    std::uint64_t dropped = 0;
    int rate = 0;
};

Capture g_capture;

constexpr int kCaptureRate = 48000;

std::int16_t ToPcm16(float v) {
    // 1.0 scales to 32768, one past the 16-bit range, so the clamp must come before the cast.
    float s = std::nearbyint(v * 32768.0f);
    return static_cast<std::int16_t>(std::clamp(s, -32768.0f, 32767.0f));
}

}  // namespace

bool GrowSoundCapture(int seconds) {
    Capture& c = g_capture;
    // What a WAV file's 32-bit sizes can hold.
    constexpr std::size_t kWaveLimit = (0xFFFFFFFFu - 36) / sizeof(std::int16_t);
    // Two samples a frame: one second needs 96000.
    const std::size_t need = static_cast<std::size_t>(std::max(0, seconds)) * kCaptureRate * 2;
    if (c.capacity - c.count >= need) return true;
    std::size_t want = std::max(c.capacity * 2, c.count + need);
    if (want > kWaveLimit) want = kWaveLimit;
    if (want <= c.capacity) return false;
    // realloc may move the block, so the callback must not write during it; on failure the old
    // block stays valid and in use.
    detail::Current().audio->Lock();
    void* grown = std::realloc(c.samples, want * sizeof(std::int16_t));
    if (grown) {
        c.samples = static_cast<std::int16_t*>(grown);
        c.capacity = want;
    }
    detail::Current().audio->Unlock();
    return grown != nullptr;
}

void StartSoundCapture(int seconds) {
    Capture& c = g_capture;
    std::size_t want = static_cast<std::size_t>(std::max(0, seconds)) * kCaptureRate * 2;
    detail::Current().audio->Lock();
    // An unchanged size reuses the memory; 0 seconds frees it and turns capture off.
    if (want != c.capacity) {
        std::free(c.samples);
        c.samples = want ? static_cast<std::int16_t*>(std::malloc(want * sizeof(std::int16_t))) : nullptr;
        c.capacity = c.samples ? want : 0;
    }
    c.count = 0;
    c.dropped = 0;
    detail::Current().audio->Unlock();
}

const std::int16_t* SoundCaptureData(std::size_t* samples) {
    *samples = g_capture.count;
    return g_capture.samples;
}

int SoundCaptureRate() { return g_capture.rate; }
std::uint64_t SoundCaptureDropped() { return g_capture.dropped; }

bool WriteSoundCapture(const char* nativePath) {
    const Capture& c = g_capture;
    // The rate is 0 until a block has been captured.
    std::uint32_t rate = static_cast<std::uint32_t>(c.rate > 0 ? c.rate : 44100);
    WaveFormat format{WAVE_FORMAT_PCM, 2, rate, rate * 4, 4, 16, 0};
    return WriteWaveFile(nativePath, format, c.samples, static_cast<std::uint32_t>(c.count * sizeof(std::int16_t)));
}

void detail::CaptureAudio(const float* stereo, int frames, int rate) {
    Capture& c = g_capture;
    if (c.capacity == 0) return;
    c.rate = rate;
    // Whole frames only: with 10 samples free and 8 frames given, 5 are kept and 3 dropped.
    std::size_t keep = std::min((c.capacity - c.count) / 2, static_cast<std::size_t>(frames));
    for (std::size_t i = 0; i < 2 * keep; ++i) c.samples[c.count + i] = ToPcm16(stereo[i]);
    c.count += 2 * keep;
    c.dropped += static_cast<std::uint64_t>(frames) - keep;
}

}  // namespace plat
