// The headless sound card: 44100 Hz, fed by the core mixer as the virtual
// clock moves (each millisecond is 44.1 frames, rounded the same way every
// run), and a capture of everything it was given.
#include <algorithm>
#include <cmath>
#include <vector>
#include "platform/core/backend.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_state.h"
#include "platform/wave.h"

namespace plat::headless {
namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 1024;

struct Card {
    bool open = false;
    bool none = false;
    std::uint32_t openedAt = 0;
    std::uint64_t rendered = 0;   // frames since the open
    int capacitySeconds = 60;
    std::vector<std::int16_t> capture;
    std::uint64_t dropped = 0;
    float block[2 * kBlock] = {};
};

Card& C() {
    static Card card;
    return card;
}

std::int16_t ToPcm16(float v) {
    float s = std::nearbyint(v * 32768.0f);
    return static_cast<std::int16_t>(std::clamp(s, -32768.0f, 32767.0f));
}

struct HeadlessAudio final : plat::detail::AudioService {
    bool Open(int* rate) override {
        Card& c = C();
        if (c.none) return false;
        std::size_t want = static_cast<std::size_t>(c.capacitySeconds) * kRate * 2;
        if (c.capture.capacity() < want) c.capture.reserve(want);
        c.open = true;
        c.openedAt = Now();
        c.rendered = 0;
        *rate = kRate;
        return true;
    }
    void Close() override {
        detail::AudioClockMoved();
        C().open = false;
    }
    void Lock() override {}
    void Unlock() override {}
};

}  // namespace

namespace detail {

plat::detail::AudioService* Audio() {
    static HeadlessAudio service;
    return &service;
}

void AudioClockMoved() {
    Card& c = C();
    if (!c.open) return;
    std::uint64_t due = static_cast<std::uint64_t>(S().now - c.openedAt) * kRate / 1000u;
    while (c.rendered < due) {
        int n = static_cast<int>(std::min<std::uint64_t>(kBlock, due - c.rendered));
        plat::detail::MixAudio(c.block, n);
        std::size_t room = (c.capture.capacity() - c.capture.size()) / 2;
        std::size_t keep = std::min<std::size_t>(room, static_cast<std::size_t>(n));
        for (std::size_t i = 0; i < 2 * keep; ++i) c.capture.push_back(ToPcm16(c.block[i]));
        c.dropped += static_cast<std::uint64_t>(n) - keep;
        c.rendered += static_cast<std::uint64_t>(n);
    }
}

void ResetAudio() {
    Card& c = C();
    c.open = false;
    c.none = false;
    c.capture.clear();
    c.dropped = 0;
    plat::detail::ResetAudioCore();
}

}  // namespace detail

void SetAudioCapacity(int seconds) { C().capacitySeconds = std::max(0, seconds); }
const std::vector<std::int16_t>& AudioCapture() { return C().capture; }
std::uint64_t AudioFramesDropped() { return C().dropped; }
int AudioCaptureRate() { return kRate; }
void ClearAudioCapture() {
    C().capture.clear();
    C().dropped = 0;
}
void SetNoSoundCard(bool none) { C().none = none; }
bool SoundCardOpen() { return C().open; }

bool WriteAudioCapture(const char* nativePath) {
    const std::vector<std::int16_t>& pcm = C().capture;
    WaveFormat format{WAVE_FORMAT_PCM, 2, kRate, kRate * 4, 4, 16, 0};
    return WriteWaveFile(nativePath, format, pcm.data(), static_cast<std::uint32_t>(pcm.size() * 2));
}

}  // namespace plat::headless
