// The headless sound card: 44100 Hz, fed by the core mixer as the virtual
// clock moves (each millisecond is 44.1 frames, rounded the same way every
// run). The core's capture keeps what it was given.
#include <algorithm>
#include "platform/audio.h"
#include "platform/core/backend.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_state.h"

namespace plat::headless {
namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 1024;

struct Card {
    bool open = false;
    bool none = false;
    std::uint32_t openedAt = 0;
    std::uint64_t rendered = 0;   // frames since the open
    float block[2 * kBlock] = {};
};

Card& C() {
    static Card card;
    return card;
}

struct HeadlessAudio final : plat::detail::AudioService {
    bool Open(int* rate) override {
        Card& c = C();
        if (c.none) return false;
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
        c.rendered += static_cast<std::uint64_t>(n);
    }
}

void ResetAudio() {
    C().open = false;
    C().none = false;
    plat::detail::ResetAudioCore();
    plat::StartSoundCapture(60);
}

}  // namespace detail

void SetNoSoundCard(bool none) { C().none = none; }
bool SoundCardOpen() { return C().open; }

}  // namespace plat::headless
