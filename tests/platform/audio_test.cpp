// The sound device on the headless card: what the mixer gives the card for
// buffers of every format, gains, pans, rates, loops, positions and the
// music source, and the formats and calls it refuses.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <vector>
#include "platform/audio.h"
#include "platform/platform.h"
#include <algorithm>
#include "platform/headless/headless.h"
#include "support/audio_capture.h"
#include "support/headless_fixture.h"

using namespace plat;
using audiotest::Channel;
using audiotest::Peak;

namespace {

// Each test gets its own sound device on a freshly set up headless platform. The device is made
// after the base SetUp and released before the base TearDown, so it exists only while the platform
// under it does. A failed ASSERT in SetUp makes the test framework skip the test body.
class AudioTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_EQ(CreateSoundDevice(&device), DS_OK);
    }
    void TearDown() override {
        ReleaseSoundDevice(device);
        HeadlessTest::TearDown();
    }
    // Builds a static buffer exactly as long as the samples, then fills it through a lock of the
    // whole ring, so one region takes all the bytes. The checks are EXPECT because an ASSERT can't
    // be used in a function that returns a value.
    SoundBuffer* Load(const WaveFormat& format, const std::vector<std::uint8_t>& samples) {
        std::uint8_t block[WaveFormatSize];
        StoreWaveFormat(format, block);
        SoundBuffer* b = nullptr;
        SoundBufferDesc desc{DSBCAPS_STATIC | DSBCAPS_CTRLVOLUME, static_cast<std::uint32_t>(samples.size()), block,
                             sizeof block};
        EXPECT_EQ(CreateSoundBuffer(device, desc, &b), DS_OK);
        void *p1 = nullptr, *p2 = nullptr;
        std::uint32_t n1 = 0, n2 = 0;
        EXPECT_EQ(LockSoundBuffer(b, 0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER), DS_OK);
        std::memcpy(p1, samples.data(), n1);
        UnlockSoundBuffer(b, p1, n1, p2, n2);
        return b;
    }
    // Plays the buffer once from the capture's current end; its frames.
    std::size_t PlayFromHere(SoundBuffer* b, std::uint32_t flags = 0) {
        // The capture's end is read before the play call, so the index returned is that of the
        // first card frame the buffer can sound in.
        std::size_t at = audiotest::CapturedFrames();
        EXPECT_EQ(PlaySoundBuffer(b, flags), DS_OK);
        return at;
    }
    SoundDevice* device = nullptr;
};

TEST_F(AudioTest, SameRateSixteenBitReachesTheCardBitForBit) {
    // 0.25 s at 44100 Hz is 11025 frames of 4 bytes. The 300 ms of clock below give 13230 card
    // frames, enough for the tone and the 1000 frames of silence checked after it.
    std::vector<std::uint8_t> tone = audiotest::Tone16(44100, 2, 440, 0.5, 0.25);
    SoundBuffer* b = Load(audiotest::Pcm(44100, 2, 16), tone);
    std::size_t at = PlayFromHere(b);
    headless::AdvanceClock(300);
    std::size_t samples = 0;
    const std::int16_t* pcm = SoundCaptureData(&samples);
    std::size_t frames = tone.size() / 4;
    // The capture counts single 16-bit values, two per frame. This has to be an ASSERT: the
    // comparison below would read past a shorter capture.
    ASSERT_GE(samples / 2, at + frames + 10);
    EXPECT_EQ(std::memcmp(&pcm[2 * at], tone.data(), tone.size()), 0);
    EXPECT_EQ(Peak(Channel(0, at + frames, 1000)), 0) << "played once, then silence";
    // Both start at 1, so a call that writes nothing fails the checks for 0.
    std::uint32_t status = 1, play = 1;
    GetSoundStatus(b, &status);
    GetSoundPosition(b, &play, nullptr);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(play, 0u) << "a buffer played to its end rewinds";
}

TEST_F(AudioTest, EveryFormatSoundsAtItsAmplitude) {
    struct Case { int rate, channels, bits; };
    // The rates lie below, at and above the card's 44100 Hz, so the cases cover resampling both
    // ways and the direct path, in both sample sizes and channel counts.
    for (Case c : {Case{11025, 1, 8}, Case{22050, 1, 16}, Case{44100, 2, 16}, Case{8000, 2, 8}, Case{100000, 1, 16}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz " << c.channels << " ch " << c.bits << " bit");
        std::vector<std::uint8_t> tone = c.bits == 8 ? audiotest::Tone8(c.rate, c.channels, 300, 0.5, 0.2)
                                                      : audiotest::Tone16(c.rate, c.channels, 300, 0.5, 0.2);
        SoundBuffer* b = Load(audiotest::Pcm(c.rate, c.channels, c.bits), tone);
        std::size_t at = PlayFromHere(b);
        headless::AdvanceClock(250);
        for (int ch = 0; ch < 2; ++ch) {
            std::vector<int> s = Channel(ch, at, 44100 / 5);
            // Amplitude 0.5 of 32768 is 16384. The tolerance has to cover 8-bit samples, whose
            // steps are 256 on this scale. Mono sources must reach both channels at the same
            // level.
            EXPECT_NEAR(Peak(s), 16384, 400);
            // 300 Hz for 0.2 s: 60 periods, two crossings each.
            EXPECT_NEAR(audiotest::ZeroCrossings(s), 120, 2);
        }
        ReleaseSoundBuffer(b);
    }
}

TEST_F(AudioTest, VolumePanAndFrequencyFollowTheDeviceMeaning) {
    // One second of tone is enough for the whole test: after the rewind below it uses 0.1 s twice,
    // then 0.2 s at double rate.
    std::vector<std::uint8_t> tone = audiotest::Tone16(22050, 1, 441, 0.8, 1.0);
    SoundBuffer* b = Load(audiotest::Pcm(22050, 1, 16), tone);
    std::size_t at = PlayFromHere(b);
    headless::AdvanceClock(100);
    // 441 Hz takes 100 card frames a period, so 2000 frames hold 20 periods and the peak surely
    // includes a crest. This level and the crossings are the yardstick for the later steps.
    int full = Peak(Channel(0, at + 100, 2000));
    int crossings = audiotest::ZeroCrossings(Channel(0, at + 100, 4410));

    SetSoundPosition(b, 0);
    // Volume is in hundredths of a decibel: -600 gives a factor of 10^(-6/20), about 0.501.
    SetSoundVolume(b, -600);
    at = audiotest::CapturedFrames();
    headless::AdvanceClock(100);
    EXPECT_NEAR(Peak(Channel(0, at + 100, 2000)), full / 2, full / 50) << "-6 dB is half the amplitude";

    SetSoundVolume(b, 0);
    // Panning fully left must not lower the left side, which is compared with the unpanned peak.
    // The right side is checked from the very first frame after the change, so a gradual fade
    // would fail.
    SetSoundPan(b, DSBPAN_LEFT);
    at = audiotest::CapturedFrames();
    headless::AdvanceClock(100);
    EXPECT_NEAR(Peak(Channel(0, at + 100, 2000)), full, full / 50);
    EXPECT_EQ(Peak(Channel(1, at, 4410)), 0) << "left only leaves the right silent";

    SetSoundPan(b, 0);
    SetSoundFrequency(b, 44100);
    std::uint32_t hz = 0;
    GetSoundFrequency(b, &hz);
    EXPECT_EQ(hz, 44100u);
    at = audiotest::CapturedFrames();
    headless::AdvanceClock(100);
    EXPECT_NEAR(audiotest::ZeroCrossings(Channel(0, at + 100, 4410)), 2 * crossings, 2) << "double rate, double pitch";

    // The special value restores the rate of the buffer's own format, and reading it back gives
    // that rate, not the special value.
    SetSoundFrequency(b, DSBFREQUENCY_ORIGINAL);
    GetSoundFrequency(b, &hz);
    EXPECT_EQ(hz, 22050u);
    // Each value is one step outside its range: below 100 Hz, above 0 dB, and beyond full right at
    // 10000.
    EXPECT_EQ(SetSoundFrequency(b, 99), DSERR_INVALIDPARAM);
    EXPECT_EQ(SetSoundVolume(b, 1), DSERR_INVALIDPARAM);
    EXPECT_EQ(SetSoundPan(b, 10001), DSERR_INVALIDPARAM);
}

TEST_F(AudioTest, PositionMovesWithTheCardAndLoopsWrap) {
    // 0.1 s of 16-bit stereo: 4410 frames of 4 bytes.
    std::vector<std::uint8_t> tone = audiotest::Tone16(44100, 2, 1000, 0.5, 0.1);
    SoundBuffer* b = Load(audiotest::Pcm(44100, 2, 16), tone);
    std::size_t at = PlayFromHere(b, DSBPLAY_LOOPING);
    // 50 ms is 2205 card frames, half the buffer. Positions are counted in bytes, hence the factor
    // 4.
    headless::AdvanceClock(50);
    std::uint32_t play = 0, status = 0;
    GetSoundPosition(b, &play, nullptr);
    EXPECT_EQ(play, 2205u * 4);
    // Another 100 ms is exactly one lap of 4410 frames, so the position must come back to the same
    // byte.
    headless::AdvanceClock(100);
    GetSoundPosition(b, &play, nullptr);
    EXPECT_EQ(play, 2205u * 4) << "one lap later, the same place";
    GetSoundStatus(b, &status);
    EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    std::size_t samples = 0;
    const std::int16_t* pcm = SoundCaptureData(&samples);
    // 150 ms have been played so far, 6615 frames. The second lap starts at frame 4410, so only
    // its first 2205 frames are there to compare.
    ASSERT_GE(samples, 2 * (at + 6615));
    EXPECT_EQ(std::memcmp(&pcm[2 * (at + 4410)], tone.data(), 2205 * 4), 0) << "the second lap is the first";

    StopSoundBuffer(b);
    headless::AdvanceClock(50);
    GetSoundPosition(b, &play, nullptr);
    EXPECT_EQ(play, 2205u * 4) << "a stop keeps the position";
    // Byte 17639 is the last one of the buffer and lies inside the block that starts at 17636.
    // Byte 17640, tried below, is the first one outside.
    EXPECT_EQ(SetSoundPosition(b, 4409 * 4 + 3), DS_OK);
    GetSoundPosition(b, &play, nullptr);
    EXPECT_EQ(play, 4409u * 4) << "rounded down to a block";
    EXPECT_EQ(SetSoundPosition(b, 4410 * 4), DSERR_INVALIDPARAM);
}

// A looping buffer at a rate other than the card's: each card frame is the
// straight line between the two source frames around its position, and past
// the last frame the line runs toward the first (the seam).
TEST_F(AudioTest, LoopsAtOtherRatesInterpolateAcrossTheSeam) {
    const int frames = 37;
    std::vector<std::uint8_t> samples;
    for (int i = 0; i < frames; ++i) {
        // Scatters values between -10000 and 9999, such as -10000, -2081, 5838, so that neighbours
        // lie far apart and a blend with the wrong frame shows. The bytes are stored low first.
        const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>((i * 7919) % 20000 - 10000));
        samples.push_back(static_cast<std::uint8_t>(v));
        samples.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    auto source = [&](int i) {
        return static_cast<float>(static_cast<std::int16_t>(samples[2 * i] | (samples[2 * i + 1] << 8))) / 32768.0f;
    };
    // Half and a quarter of the card's rate give fractions that repeat, while 30000 Hz has no such
    // simple ratio.
    for (int rate : {22050, 11025, 30000}) {
        SCOPED_TRACE(rate);
        SoundBuffer* b = Load(audiotest::Pcm(rate, 1, 16), samples);
        std::size_t at = PlayFromHere(b, DSBPLAY_LOOPING);
        headless::AdvanceClock(100);
        StopSoundBuffer(b);
        std::size_t count = 0;
        const std::int16_t* pcm = SoundCaptureData(&count);
        ASSERT_GE(count / 2, at + 4000);
        // Positions are 32.32 fixed point: source frame in the high half, fraction in the low
        // half. At 22050 Hz the step is 2^31, so card frame 1 lies halfway between source frames 0
        // and 1.
        const std::uint64_t step = (static_cast<std::uint64_t>(rate) << 32) / 44100, end = std::uint64_t{frames} << 32;
        int wrong = 0, seams = 0;
        for (std::uint64_t n = 0; n < 4000; ++n) {
            const std::uint64_t pos = n * step % end;
            const int first = static_cast<int>(pos >> 32), next = (first + 1) % frames;
            const float t = static_cast<float>(static_cast<std::uint32_t>(pos)) / 4294967296.0f;
            const float f = source(first), g = source(next);
            // Rounds to nearest, ties to even in the default mode. At 22050 Hz, card frame 1 lies
            // between -10000 and -2081, at -6040.5, and must come out as -6040.
            const auto want = static_cast<std::int16_t>(std::nearbyint((f + (g - f) * t) * 32768.0f));
            // Counts card frames that fall strictly between the last source frame and the first,
            // so the test can't pass without crossing the seam. Even at 11025 Hz, 4000 card frames
            // make 27 laps.
            seams += next == 0 && t > 0;
            // Both channels must carry the mono value. Every mismatch is counted, but only the
            // first five are printed.
            if ((pcm[2 * (at + n)] != want || pcm[2 * (at + n) + 1] != want) && wrong++ < 5)
                ADD_FAILURE() << "frame " << n << ": " << pcm[2 * (at + n)] << ", not " << want;
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(seams, 10);
        ReleaseSoundBuffer(b);
    }
}

TEST_F(AudioTest, LockGivesTheRingsTwoRegions) {
    SoundBuffer* b = Load(audiotest::Pcm(8000, 1, 8), std::vector<std::uint8_t>(1000, 128));
    void *p1, *p2;
    std::uint32_t n1, n2;
    // 300 bytes from offset 900 of a 1000-byte ring split into 100 up to the end and 200 from the
    // start. The second region therefore begins at the ring's first byte, 900 below the first
    // region.
    ASSERT_EQ(LockSoundBuffer(b, 900, 300, &p1, &n1, &p2, &n2, 0), DS_OK);
    EXPECT_EQ(n1, 100u);
    EXPECT_EQ(n2, 200u);
    EXPECT_EQ(static_cast<std::uint8_t*>(p1) - static_cast<std::uint8_t*>(p2), 900);
    EXPECT_EQ(UnlockSoundBuffer(b, p1, n1, p2, n2), DS_OK);
    // An offset must lie inside the ring and a length may not exceed it; 1000 and 1001 are the
    // first values refused.
    EXPECT_EQ(LockSoundBuffer(b, 1000, 1, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(LockSoundBuffer(b, 0, 1001, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(UnlockSoundBuffer(b, static_cast<std::uint8_t*>(p2) + 999, 2, nullptr, 0), DSERR_INVALIDPARAM);
}

TEST_F(AudioTest, UnplayableFormatsAreRefused) {
    struct Case { const char* what; WaveFormat format; std::uint32_t bytes; };
    // The format fields run tag, channels, rate, bytes per second, block size, bits. The block
    // alignment case gives 2 bytes where two 16-bit channels need 4, and the 3-byte buffer falls
    // short of one 4-byte block.
    const Case cases[] = {
        {"24-bit", WaveFormat{1, 1, 44100, 132300, 3, 24, 0}, 300},
        {"six channels", WaveFormat{1, 6, 44100, 529200, 12, 16, 0}, 1200},
        {"block alignment", WaveFormat{1, 2, 44100, 176400, 2, 16, 0}, 400},
        {"compressed", WaveFormat{2, 1, 22050, 11025, 512, 4, 0}, 1024},
        {"rate too low", WaveFormat{1, 1, 99, 99, 1, 8, 0}, 100},
        {"rate too high", WaveFormat{1, 1, 100001, 100001, 1, 8, 0}, 100},
        {"less than a block", WaveFormat{1, 2, 44100, 176400, 4, 16, 0}, 3},
        {"more than the largest buffer", WaveFormat{1, 1, 44100, 44100, 1, 8, 0}, DSBSIZE_MAX + 1},
    };
    for (const Case& c : cases) {
        std::uint8_t block[WaveFormatSize];
        StoreWaveFormat(c.format, block);
        // Starts as a non-null value that is never dereferenced, to show that a refused call sets
        // the result to null.
        SoundBuffer* b = reinterpret_cast<SoundBuffer*>(1);
        EXPECT_NE(CreateSoundBuffer(device, SoundBufferDesc{0, c.bytes, block, sizeof block}, &b), DS_OK) << c.what;
        EXPECT_EQ(b, nullptr) << c.what;
    }
}

// Duplicates play the original's samples from their own positions, at their
// own settings; the samples outlive whichever buffer is released first.
TEST_F(AudioTest, DuplicatesShareTheSamplesAndOutliveTheOriginal) {
    std::vector<std::uint8_t> tone = audiotest::Tone16(44100, 1, 441, 0.5, 0.1);
    SoundBuffer* original = Load(audiotest::Pcm(44100, 1, 16), tone);
    SoundBuffer* copy = nullptr;
    ASSERT_EQ(DuplicateSoundBuffer(device, original, &copy), DS_OK);
    ASSERT_NE(copy, original);
    void *a = nullptr, *b = nullptr;
    std::uint32_t na = 0, nb = 0;
    // The second region's outputs may be null here, as a lock of the whole buffer from its start
    // never wraps.
    ASSERT_EQ(LockSoundBuffer(original, 0, 0, &a, &na, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
    ASSERT_EQ(LockSoundBuffer(copy, 0, 0, &b, &nb, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
    EXPECT_EQ(a, b) << "one store of samples";
    EXPECT_EQ(na, nb);
    UnlockSoundBuffer(copy, b, nb, nullptr, 0);
    UnlockSoundBuffer(original, a, na, nullptr, 0);
    // The original is turned down to the minimum while the copy must stay at 0. The bit-for-bit
    // check below depends on that too, since it plays the copy without setting a volume.
    EXPECT_EQ(SetSoundVolume(original, -10000), DS_OK);
    std::int32_t volume = 1;
    GetSoundVolume(copy, &volume);
    EXPECT_EQ(volume, 0) << "settings of its own";
    SoundBuffer* none = reinterpret_cast<SoundBuffer*>(1);
    EXPECT_EQ(DuplicateSoundBuffer(device, nullptr, &none), DSERR_INVALIDPARAM);
    EXPECT_EQ(none, nullptr);

    // The original goes; its duplicate still plays the tone bit for bit.
    ReleaseSoundBuffer(original);
    std::size_t at = PlayFromHere(copy);
    headless::AdvanceClock(150);
    std::size_t samples = 0;
    const std::int16_t* pcm = SoundCaptureData(&samples);
    ASSERT_GE(samples / 2, at + tone.size() / 2);
    for (std::size_t i = 0; i < tone.size() / 2; ++i) {
        const std::int16_t v = static_cast<std::int16_t>(tone[2 * i] | (tone[2 * i + 1] << 8));
        ASSERT_EQ(pcm[2 * (at + i)], v) << "frame " << i;
    }
    ReleaseSoundBuffer(copy);
}

// The primary buffer is made without a size or a format and gets its format by a separate call. A
// format whose block size is 3 for 16-bit stereo is refused, and so is playing the primary buffer.
TEST_F(AudioTest, PrimaryFormatAndASecondDevice) {
    SoundBuffer* primary = nullptr;
    ASSERT_EQ(CreateSoundBuffer(device, SoundBufferDesc{DSBCAPS_PRIMARYBUFFER, 0, nullptr, 0}, &primary), DS_OK);
    WaveFormat f = audiotest::Pcm(48000, 1, 8);
    EXPECT_EQ(SetPrimaryFormat(primary, f), DS_OK);
    WaveFormat got{};
    GetSoundFormat(primary, &got);
    EXPECT_EQ(got.samplesPerSec, 48000u);
    EXPECT_EQ(got.channels, 1);
    EXPECT_EQ(SetPrimaryFormat(primary, WaveFormat{1, 2, 44100, 176400, 3, 16, 0}), DSERR_BADFORMAT);
    EXPECT_EQ(PlaySoundBuffer(primary, 0), DSERR_INVALIDCALL);
    // A second device is refused while the fixture's own still exists.
    SoundDevice* second = nullptr;
    EXPECT_EQ(CreateSoundDevice(&second), DSERR_ALLOCATED);
}

TEST_F(AudioTest, MusicIsAddedBeforeClipping) {
    // A loud tone plus a loud constant must clip at full scale, not wrap.
    std::vector<std::uint8_t> tone = audiotest::Tone16(44100, 1, 100, 0.9, 0.5);
    SoundBuffer* b = Load(audiotest::Pcm(44100, 1, 16), tone);
    // Static, so the lambda can count without a capture and still convert to a plain function
    // pointer. It is zeroed by hand because a repeated run of the test would keep the old count.
    static int calls;
    calls = 0;
    SetMusicSource(
        [](float* stereo, int frames, int rate, void*) {
            EXPECT_EQ(rate, 44100);
            ++calls;
            for (int i = 0; i < 2 * frames; ++i) stereo[i] += 0.5f;
        },
        nullptr);
    std::size_t at = PlayFromHere(b);
    // 100 ms hold ten periods of the 100 Hz tone, so both crests are heard. The top, 0.9 + 0.5 =
    // 1.4, is held at 32767; the bottom, -0.9 + 0.5 = -0.4, is about -13107 and stays unclipped.
    headless::AdvanceClock(100);
    std::vector<int> left = Channel(0, at, 4410);
    EXPECT_EQ(*std::max_element(left.begin(), left.end()), 32767);
    EXPECT_NEAR(*std::min_element(left.begin(), left.end()), static_cast<int>(-0.4 * 32768), 200);
    EXPECT_GT(calls, 0);
    SetMusicSource(nullptr, nullptr);
}

// Doesn't use the fixture, whose SetUp demands a working device. The card is taken away after the
// first Reset, and the last Reset keeps that setting from reaching later tests.
TEST(AudioCard, NoCardMeansNoDevice) {
    ASSERT_TRUE(SelectBackend(Backend::Headless));
    headless::Reset();
    headless::SetNoSoundCard(true);
    SoundDevice* d = reinterpret_cast<SoundDevice*>(1);
    EXPECT_EQ(CreateSoundDevice(&d), DSERR_NODRIVER);
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(SoundDeviceRate(), 0);
    headless::Reset();
}

}  // namespace
