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
#include "platform/platform.h"
#include "platform/resources.h"
#include "sound/sound.h"
#include "support/audio_capture.h"

namespace {

std::vector<float> ReadCard(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    return out;
}

TEST(SoundCard, APlayedToneReachesTheCardAsPlayed) {
    std::string dir = std::filesystem::temp_directory_path() / "rapitum-disk-XXXXXX";
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    std::string card = dir + "/card.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", card.c_str(), 1);
    // Five milliseconds a block of 1024 frames: the card runs about four
    // times faster than real time.
    setenv("SDL_DISKAUDIODELAY", "5", 1);
    plat::detail::Current() = plat::detail::SdlServices();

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

}  // namespace
