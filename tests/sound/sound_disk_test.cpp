// The real path: the SDL card with SDL's disk driver, which writes what
// reaches the sound card to a file (float stereo at the card's rate).
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/core/backend.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "sound/sound.h"
#include "support/audio_capture.h"

namespace {

// Runs sounds through SDL's disk driver and compares the file it writes with what was played. Each
// test makes a temporary folder, calls UseDiskCard before it opens the sound device, plays while
// polling in real time, releases the sound and only then has ReadCard load the file. The card
// takes sound at its own pace, so the waits have upper limits, and the checks first search the
// file for the start or the end of the sound.
std::vector<float> ReadCard(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    return out;
}

// The SDL card on the disk driver, writing to `file`.
void UseDiskCard(const std::string& file) {
    // SDL reads these when its audio starts, so they have to be set before the device is opened.
    // The last argument 1 overwrites values left by an earlier test.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    // Five milliseconds a block of 1024 frames: the card runs about four
    // times faster than real time.
    setenv("SDL_DISKAUDIODELAY", "5", 1);
    plat::detail::Current() = plat::detail::NativeServices();
}

TEST(SoundCard, APlayedToneReachesTheCardAsPlayed) {
    std::string dir = std::filesystem::temp_directory_path() / "rapitum-disk-XXXXXX";
    // mkdtemp replaces the six X in place, so it needs dir's own buffer, and paths inside the
    // folder can only be built afterwards.
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    std::string card = dir + "/card.raw";
    UseDiskCard(card);

    static const std::vector<std::uint8_t> image =
        audiotest::WaveImage(audiotest::Pcm(22050, 1, 16), audiotest::Tone16(22050, 1, 441, 0.5, 0.5));
    static const plat::ResourceEntry table[] = {{"DISKTONE", "WAVE", image.data(), image.size()}};
    plat::RegisterResources(table, 1);

    ASSERT_EQ(elSound::Init(), 1);
    elSound::ClearObjects();
    ASSERT_EQ(plat::SoundDeviceRate(), 44100);
    int tone = elSound::LoadObject("DISKTONE", 1);
    ASSERT_GE(tone, 0);
    elSound::PanLeft(tone, 0);
    elSound::Play(tone, 0);
    // The first wait is for the tone to start, the second for the position to return to 0 at its
    // end. The limits keep a card that takes nothing from hanging the test.
    for (int i = 0; i < 400 && elSound::GetPosition(tone) == 0; ++i) plat::SleepMs(1);
    for (int i = 0; i < 2000 && elSound::GetPosition(tone) != 0; ++i) plat::SleepMs(1);
    plat::SleepMs(100);
    elSound::Release();
    elSound::SoundAvailable = 0;

    std::vector<float> samples = ReadCard(card);
    std::filesystem::remove_all(dir);
    ASSERT_GT(samples.size(), 2u * 44100 / 2);
    std::size_t start = 0;
    while (start < samples.size() / 2 && std::fabs(samples[2 * start]) < 0.01f) ++start;
    // 44100 x 2 / 5 is 17640 frames, 0.4 s of the 0.5 s tone; the check keeps the loop below
    // inside the file.
    ASSERT_LT(start + 44100 * 2 / 5, samples.size() / 2) << "no tone reached the card";
    std::vector<int> left, right;
    for (std::size_t i = start; i < start + 44100 * 2 / 5; ++i) {
        left.push_back(static_cast<int>(std::lround(samples[2 * i] * 32768)));
        right.push_back(static_cast<int>(std::lround(samples[2 * i + 1] * 32768)));
    }
    EXPECT_NEAR(audiotest::Peak(left), 16384, 300);
    EXPECT_NEAR(audiotest::ZeroCrossings(left), 2 * 441 * 4 / 10, 3) << "441 Hz for 0.4 s";
    EXPECT_EQ(audiotest::Peak(right), 0) << "panned left";
}

TEST(SoundCard, ATenSecondStreamFromAPackReachesTheCardWholeAndInOrder) {
    std::string dir = std::filesystem::temp_directory_path() / "rapitum-disk-XXXXXX";
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    std::string card = dir + "/card.raw";
    std::filesystem::create_directory(dir + "/long");
    // Frames that name their own index: left the low 16 bits, right the high ones.
    const std::uint32_t frames = 10 * 44100;
    std::vector<std::uint8_t> samples(frames * 4);
    // Copied in little-endian order, the low half lands in the left sample: frame 65535 holds
    // 65536, so its left is 0 and its right 1.
    for (std::uint32_t i = 0; i < frames; ++i) {
        std::uint32_t v = i + 1;   // frame 0 is not silence, so the start shows
        std::memcpy(&samples[4 * i], &v, 4);
    }
    audiotest::WriteWave(dir + "/long/TEN.WAV", audiotest::Pcm(44100, 2, 16), samples);
    plat::headless::SetProgramIn(dir);
    UseDiskCard(card);

    ASSERT_EQ(elSound::Init(), 1);
    elSound::ClearObjects();
    elSound::Convert("TEN.PAK", "long", 1);
    elSound::SetPack("TEN.PAK");
    int stream = elSound::LoadStream("TEN.WAV", 0);
    ASSERT_GE(stream, 0);
    ASSERT_NE(elSound::SoundTable[stream].Stream.DataSize, 0u);
    elSound::Play(stream, 0);
    std::uint32_t status = plat::DSBSTATUS_PLAYING;
    // Streaming has to be called again and again to refill the buffer. At about four times real
    // time the ten seconds take some 2.5 s, well within 20000 rounds.
    for (int i = 0; i < 20000 && (status & plat::DSBSTATUS_PLAYING); ++i) {
        elSound::Streaming();
        plat::SleepMs(1);
        plat::GetSoundStatus(elSound::SoundTable[stream].Buffers[0], &status);
    }
    EXPECT_EQ(status, 0u) << "the stream stopped by itself";
    elSound::Release();
    elSound::SoundAvailable = 0;
    plat::headless::SetModuleFileName(nullptr);

    std::vector<float> out = ReadCard(card);
    std::filesystem::remove_all(dir);
    std::size_t start = 0;
    while (start < out.size() / 2 && out[2 * start] == 0.0f) ++start;
    ASSERT_GE(out.size() / 2, start + frames) << "less than ten seconds reached the card";
    std::uint32_t wrong = 0, firstWrong = 0;
    for (std::uint32_t i = 0; i < frames; ++i) {
        // Undoes the float conversion but keeps the bit pattern: a left half of 0x8000 plays as
        // -32768, arrives as -1.0 and is read as 0x8000 again.
        auto sample = [&](std::size_t k) {
            return static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(out[k] * 32768.0f)));
        };
        std::uint32_t v = sample(2 * (start + i)) | (static_cast<std::uint32_t>(sample(2 * (start + i) + 1)) << 16);
        // Only the first mismatch is kept. One lost frame shifts everything after it, so the count
        // alone would not say where the trouble began.
        if (v != i + 1 && wrong++ == 0) firstWrong = i;
    }
    EXPECT_EQ(wrong, 0u) << "first out of order at frame " << firstWrong;
}

// The game rewrites a static buffer while the card's thread plays it: the
// float copy the mixer reads changes under the audio lock (the thread
// sanitizer's build watches the two threads), and what reaches the card
// after the last rewrite is that rewrite.
TEST(SoundCard, ABufferRewrittenWhilePlayingReachesTheCardAsLastWritten) {
    std::string dir = std::filesystem::temp_directory_path() / "rapitum-disk-XXXXXX";
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    std::string card = dir + "/card.raw";
    UseDiskCard(card);
    plat::SoundDevice* device = nullptr;
    ASSERT_EQ(plat::CreateSoundDevice(&device), plat::DS_OK);
    ASSERT_EQ(plat::SoundDeviceRate(), 44100);
    std::uint8_t format[plat::WaveFormatSize];
    plat::StoreWaveFormat(plat::WaveFormat{plat::WAVE_FORMAT_PCM, 1, 44100, 88200, 2, 16, 0}, format);
    constexpr std::uint32_t kBytes = 2 * 4410;
    plat::SoundBuffer* b = nullptr;
    ASSERT_EQ(plat::CreateSoundBuffer(device, plat::SoundBufferDesc{plat::DSBCAPS_STATIC, kBytes, format, sizeof format},
                                      &b),
              plat::DS_OK);
    auto fill = [b](std::int16_t value) {
        void *p1 = nullptr, *p2 = nullptr;
        std::uint32_t n1 = 0, n2 = 0;
        ASSERT_EQ(plat::LockSoundBuffer(b, 0, 0, &p1, &n1, &p2, &n2, plat::DSBLOCK_ENTIREBUFFER), plat::DS_OK);
        for (std::uint32_t i = 0; i < n1 / 2; ++i) std::memcpy(static_cast<std::uint8_t*>(p1) + 2 * i, &value, 2);
        plat::UnlockSoundBuffer(b, p1, n1, p2, n2);
    };
    fill(4096);
    ASSERT_EQ(plat::PlaySoundBuffer(b, plat::DSBPLAY_LOOPING), plat::DS_OK);
    // Frames the card has taken since `from` (the buffer loops).
    auto played = [b](std::uint32_t* from) {
        std::uint32_t at = 0;
        plat::GetSoundPosition(b, &at, nullptr);
        // Adding kBytes first keeps the unsigned difference from going below zero at the loop
        // point: from 8000 to 400 is 1220 bytes, 610 frames. A full lap between two calls counts
        // as nothing, so they must come closer together than that.
        const std::uint32_t moved = (at + kBytes - *from) % kBytes / 2;
        *from = at;
        return moved;
    };
    std::uint32_t at = 0;
    std::uint32_t taken = 0;
    const std::uint32_t start = plat::TimeMs();
    for (int i = 0; taken < 4 * 4410 && plat::TimeMs() - start < 10000; ++i) {
        fill(static_cast<std::int16_t>(i % 2 ? 4096 : -4096));
        taken += played(&at);
        plat::SleepMs(0);
    }
    ASSERT_GE(taken, 4u * 4410) << "the card took nothing";
    // 8192 differs from both earlier values, and 8192 / 32768 is exactly 0.25, so the floats can
    // be compared for equality.
    fill(8192);
    // Two blocks mixed after the last rewrite; the card then closes.
    taken = 0;
    // 2049 frames is one more than two blocks, so if the position moves by whole blocks a third is
    // needed. That allows for one mixed before the rewrite but not yet counted in at.
    while (taken < 2 * 1024 + 1 && plat::TimeMs() - start < 20000) {
        taken += played(&at);
        plat::SleepMs(1);
    }
    plat::ReleaseSoundDevice(device);
    std::vector<float> out = ReadCard(card);
    std::filesystem::remove_all(dir);
    std::size_t end = out.size() / 2;
    while (end > 0 && out[2 * end - 2] == 0.0f) --end;
    ASSERT_GE(end, 1024u);
    // Trailing zeros are dropped above, so these are the last 1024 frames of sound; the mono
    // buffer has to reach both sides at full level.
    for (std::size_t i = end - 1024; i < end; ++i) {
        ASSERT_EQ(out[2 * i], 0.25f) << "frame " << i << " of " << end;
        ASSERT_EQ(out[2 * i + 1], 0.25f) << "frame " << i << " of " << end;
    }
}

}  // namespace
