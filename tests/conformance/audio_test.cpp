// The sound card: opened at a rate, it pulls the core's mix, and what a
// buffer at that rate holds reaches it bit for bit.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include "platform/audio.h"
#include "platform/core/backend.h"
#include "support/audio_capture.h"

namespace {

plat::detail::Services& Backend() { return plat::detail::Current(); }

// Until the card has taken `frames` frames of the capture, sleeping on the
// backend's own clock (which moves the headless card).
bool WaitForFrames(std::size_t frames) {
    for (int i = 0; i < 3000; ++i) {
        if (audiotest::CapturedFrames() >= frames) return true;
        Backend().clock->Sleep(10);
    }
    return false;
}

TEST(AudioConformance, TheCardPullsTheMixAndASoundAtItsRateArrivesBitForBit) {
    plat::SoundDevice* device = nullptr;
    // A machine known to have no card (Wine here) holds the backend to the
    // layer's no-card answer instead.
    if (std::getenv("CONFORMANCE_NO_SOUND_CARD")) {
        EXPECT_EQ(plat::CreateSoundDevice(&device), plat::DSERR_NODRIVER);
        EXPECT_EQ(plat::SoundDeviceRate(), 0);
        GTEST_SKIP() << "no sound card on this machine: the no-card answer was checked";
    }
    ASSERT_EQ(plat::CreateSoundDevice(&device), plat::DS_OK);
    const int rate = plat::SoundDeviceRate();
    ASSERT_GT(rate, 0);
    plat::StartSoundCapture(5);

    // A ramp that starts loud, so its first frame marks where it begins.
    const int frames = rate / 10;
    std::vector<std::uint8_t> ramp(static_cast<std::size_t>(frames) * 4);
    for (int i = 0; i < frames; ++i) {
        const auto left = static_cast<std::int16_t>(12000 - (i * 37) % 24000);
        const auto right = static_cast<std::int16_t>(-left / 2);
        const std::int16_t frame[2] = {left, right};
        std::memcpy(&ramp[static_cast<std::size_t>(i) * 4], frame, 4);
    }
    std::uint8_t block[plat::WaveFormatSize];
    plat::StoreWaveFormat(audiotest::Pcm(rate, 2, 16), block);
    plat::SoundBuffer* buffer = nullptr;
    const plat::SoundBufferDesc desc{plat::DSBCAPS_STATIC, static_cast<std::uint32_t>(ramp.size()), block, sizeof block};
    ASSERT_EQ(plat::CreateSoundBuffer(device, desc, &buffer), plat::DS_OK);
    void *p1 = nullptr, *p2 = nullptr;
    std::uint32_t n1 = 0, n2 = 0;
    ASSERT_EQ(plat::LockSoundBuffer(buffer, 0, 0, &p1, &n1, &p2, &n2, plat::DSBLOCK_ENTIREBUFFER), plat::DS_OK);
    std::memcpy(p1, ramp.data(), n1);
    plat::UnlockSoundBuffer(buffer, p1, n1, p2, n2);

    const std::size_t before = audiotest::CapturedFrames();
    ASSERT_EQ(plat::PlaySoundBuffer(buffer, 0), plat::DS_OK);
    ASSERT_TRUE(WaitForFrames(before + 3 * static_cast<std::size_t>(frames))) << "the card took no mix";
    EXPECT_EQ(plat::SoundCaptureRate(), rate);
    const int start = static_cast<int>(audiotest::FirstLoud(0, before, 0));
    ASSERT_GE(start, 0) << "the sound never reached the card";
    std::size_t samples = 0;
    const std::int16_t* pcm = plat::SoundCaptureData(&samples);
    ASSERT_GE(samples / 2, static_cast<std::size_t>(start + frames));
    EXPECT_EQ(std::memcmp(&pcm[2 * static_cast<std::size_t>(start)], ramp.data(), ramp.size()), 0);

    plat::ReleaseSoundBuffer(buffer);
    plat::ReleaseSoundDevice(device);
    plat::StartSoundCapture(0);
    // Closed, the card opens again.
    ASSERT_EQ(plat::CreateSoundDevice(&device), plat::DS_OK);
    plat::ReleaseSoundDevice(device);
}

}  // namespace
