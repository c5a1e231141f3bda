// What the sound objects make the card play: volume, pan and frequency of a
// mix, the round-robin of plays, echoes, pause and the settings' limits.
#include <gtest/gtest.h>
#include "sound_fixture.h"
#include "system/pacing.h"

namespace hl = plat::headless;
using audiotest::Channel;
using audiotest::Peak;
using namespace elSound;

namespace {

// Plays tones on the headless card and checks both the fields in SoundTable and the samples the
// card captured. Sound advances with AdvanceClock, while the echo tests set FrameTime and call
// Echo or EchoSwing once for each frame. LoadTone's two seconds outlast the clock steps used here,
// so a mix that has stopped was stopped by a call. The mix argument depends on the call: for a
// setting -1 is every mix and -2 the next one, while Play takes the next mix for -1 and starts an
// echo for -2.
class PlayTest : public SoundTest {
protected:
    // A 441 Hz tone of 22050 Hz 16-bit mono, two seconds.
    int LoadTone(int mixes) {
        WriteTone("TONE.WAV", 22050, 1, 16, 441, 0.8, 2.0);
        int object = LoadObject("TONE.WAV", mixes);
        EXPECT_GE(object, 0);
        return object;
    }
    // Plays mix 0 and measures 0.1 s of the card from 10 ms in.
    std::vector<int> Listen(int object, int channel) {
        // Stop rewinds the mix, so each measurement starts at the same phase. The 120 ms below are
        // 5292 frames, which cover the 441 skipped and the 4410 read.
        Stop(object, 0);
        std::size_t at = audiotest::CapturedFrames();
        Play(object, 0);
        hl::AdvanceClock(120);
        return Channel(channel, at + 441, 4410);
    }
};

TEST_F(PlayTest, VolumePanAndFrequencyChangeWhatIsHeard) {
    int tone = LoadTone(1);
    int full = Peak(Listen(tone, 0));
    EXPECT_NEAR(full, 26214, 300);
    int crossings = audiotest::ZeroCrossings(Listen(tone, 0));

    // The argument counts steps of 100 and the volume is in hundredths of a decibel, so this is -6
    // dB, a factor of 0.501.
    SetVolume(tone, -6, 0);
    EXPECT_NEAR(Peak(Listen(tone, 0)), full / 2, full / 50) << "-600 is half the amplitude";
    ResetVolume(tone, 0);

    SetPan(tone, -100, 0);
    EXPECT_EQ(SoundTable[tone].Pan[0], -10000);
    EXPECT_EQ(Peak(Listen(tone, 1)), 0) << "pan -10000 leaves the right channel silent";
    EXPECT_NEAR(Peak(Listen(tone, 0)), full, full / 50);
    PanRight(tone, 0);
    EXPECT_EQ(Peak(Listen(tone, 0)), 0);
    ResetPan(tone, 0);

    SetFrequency(tone, 220, 0);   // 22050 + 22000
    EXPECT_EQ(SoundTable[tone].Frequency[0], 44050u);
    EXPECT_NEAR(audiotest::ZeroCrossings(Listen(tone, 0)), crossings * 44050 / 22050, 2) << "double the pitch";
    ResetFrequency(tone, 0);
    EXPECT_EQ(SoundTable[tone].Frequency[0], 22050u);
}

TEST_F(PlayTest, SettingsAreHeldToTheirLimits) {
    int tone = LoadTone(2);
    struct Case {
        const char* what;
        void (*apply)(int object);
        std::uint32_t frequency;
        int volume, pan;
    };
    // Sums are held to the limits after they are worked out: 22050 - 100000 ends at 100. In the
    // second case the integer division gives 769, so the frequency passes through 98950 before the
    // rise takes it to the upper limit.
    const Case cases[] = {
        {"frequency down 100000 from 22050", [](int o) { AddFrequency(o, -1000, 0); }, 100, 0, 0},
        {"frequency set to 99000 then up 100000",
         [](int o) { SetFrequency(o, (99000 - 22050) / 100, 0); AddFrequency(o, 1000, 0); }, 100000, 0, 0},
        {"a negative frequency", [](int o) { SetFrequency(o, -5000, 0); }, 100, 0, 0},
        {"volume 5", [](int o) { SetVolume(o, 5, 0); }, 22050, 0, 0},
        {"volume -200", [](int o) { SetVolume(o, -200, 0); }, 22050, -10000, 0},
        {"volume down twice", [](int o) { AddVolume(o, -30, 0); AddVolume(o, -30, 0); }, 22050, -6000, 0},
        {"pan beyond the right", [](int o) { AddPan(o, 60, 0); AddPan(o, 60, 0); }, 22050, 0, 10000},
        {"an overflowing value", [](int o) { SetVolume(o, 2147483647, 0); AddPan(o, -2147483647 - 1, 0); }, 22050, 0,
         -10000},
    };
    for (const Case& c : cases) {
        // The cases share one object, so all its mixes go back to their defaults before each.
        ResetFrequency(tone, -1);
        ResetVolume(tone, -1);
        ResetPan(tone, -1);
        c.apply(tone);
        const SoundObject& o = SoundTable[tone];
        EXPECT_EQ(o.Frequency[0], c.frequency) << c.what;
        // In the overflow case a wrapping 32-bit product would turn 2147483647 x 100 into -100 and
        // -2147483648 x 100 into 0; the expected 0 and -10000 show that sign and size survive.
        EXPECT_EQ(o.Volume[0], c.volume) << c.what;
        EXPECT_EQ(o.Pan[0], c.pan) << c.what;
        // The buffer follows the field.
        std::uint32_t hz = 0;
        // Starting values that no case expects, so a getter that writes nothing makes the
        // comparison fail.
        std::int32_t volume = 1, pan = 1;
        plat::GetSoundFrequency(o.Buffers[0], &hz);
        plat::GetSoundVolume(o.Buffers[0], &volume);
        plat::GetSoundPan(o.Buffers[0], &pan);
        EXPECT_EQ(hz, c.frequency) << c.what;
        EXPECT_EQ(volume, c.volume) << c.what;
        EXPECT_EQ(pan, c.pan) << c.what;
        EXPECT_EQ(o.Volume[1], 0) << c.what << ": mix 1 untouched";
    }
}

TEST_F(PlayTest, MixAddressing) {
    int tone = LoadTone(3);
    SetVolume(tone, -10, -1);
    for (int m = 0; m < 3; ++m) EXPECT_EQ(SoundTable[tone].Volume[m], -1000) << "all mixes";
    EXPECT_EQ(SoundTable[tone].Volume[3], 0) << "none beyond the mix count";
    SoundTable[tone].NextMix = 1;
    SetVolume(tone, -20, -2);
    EXPECT_EQ(SoundTable[tone].Volume[1], -2000) << "-2 is the next mix";
    EXPECT_EQ(SoundTable[tone].Volume[0], -1000);
    // Numbers outside the table do nothing.
    SetVolume(-1, -10, 0);
    SetVolume(SoundObjectCount, -10, 0);
    SetVolume(tone, -10, MaxMixes);
    Play(SoundObjectCount, 0);
    Stop(-5, -1);
    EXPECT_EQ(GetPosition(SoundObjectCount), 0u);
}

TEST_F(PlayTest, PlaysWithANegativeIndexTakeTheMixesInTurn) {
    int tone = LoadTone(3);
    for (int mix : {0, 1, 2}) {
        Play(tone, -1);
        EXPECT_EQ(Status(tone, mix) & plat::DSBSTATUS_PLAYING, plat::DSBSTATUS_PLAYING) << mix;
        hl::AdvanceClock(100);
    }
    // Mix 0 has run through three steps of 100 ms: 6615 frames of 2 bytes, or 13230. Positions are
    // in bytes, hence the factor 2.
    EXPECT_EQ(Position(tone, 0), 300u * 22050 / 1000 * 2);
    Play(tone, -1);
    EXPECT_EQ(Position(tone, 0), 0u) << "the fourth play restarts mix 0";
    EXPECT_EQ(Position(tone, 1), 200u * 22050 / 1000 * 2) << "while mix 1 plays on";
    // The turn wraps from mix 2 to mix 0 and now stands at 1, so the PlayLoop below takes over a
    // mix that is still playing.
    EXPECT_EQ(SoundTable[tone].NextMix, 1);
    EXPECT_EQ(SoundTable[tone].LastPlayLooped, 0);
    PlayLoop(tone, -1);
    EXPECT_EQ(Status(tone, 1), plat::DSBSTATUS_PLAYING | plat::DSBSTATUS_LOOPING);
    EXPECT_EQ(SoundTable[tone].LastPlayLooped, 1);
    Stop(tone, -1);
    for (int mix : {0, 1, 2}) {
        EXPECT_EQ(Status(tone, mix), 0u);
        EXPECT_EQ(Position(tone, mix), 0u) << "stopped and rewound";
    }
}

TEST_F(PlayTest, EchoGivesExactlyCountEchoesFallingByDecay) {
    int tone = LoadTone(4);
    elSystem::FrameTime = 0.016666668f;
    SetPan(tone, 20, -1);
    Play(tone, -2);
    EXPECT_EQ(SoundTable[tone].EchoStep, 1);
    EXPECT_EQ(SoundTable[tone].Pan[0], 0) << "an echo starts from reset settings";
    std::vector<std::pair<int, int>> echoes;   // (mix, volume) of each new play
    // 60 calls of 1/60 s make one second by FrameTime alone. The clock stands still, so all four
    // mixes are still playing at the end.
    for (int frame = 0; frame < 60; ++frame) {
        // NextMix moves when Echo starts a new play, so its earlier value is the mix that play
        // took.
        int before = SoundTable[tone].NextMix;
        Echo(tone, 100, 3, 5);
        if (SoundTable[tone].NextMix != before) echoes.emplace_back(before, SoundTable[tone].Volume[before]);
    }
    ASSERT_EQ(echoes.size(), 3u);
    // Mix 0 carries the first play, so echo n uses mix n at a volume of -5 x 100 x n.
    EXPECT_EQ(echoes[0], std::make_pair(1, -500));
    EXPECT_EQ(echoes[1], std::make_pair(2, -1000));
    EXPECT_EQ(echoes[2], std::make_pair(3, -1500));
    EXPECT_EQ(SoundTable[tone].EchoStep, 0) << "over";
    for (int mix = 0; mix < 4; ++mix) EXPECT_TRUE(Status(tone, mix) & plat::DSBSTATUS_PLAYING) << mix;

    Play(tone, -2);
    EXPECT_EQ(SoundTable[tone].EchoStep, 1) << "a later play with -2 starts it again";
    EXPECT_EQ(SoundTable[tone].Volume[1], 0);
    Stop(tone, -1);
    EXPECT_EQ(SoundTable[tone].EchoStep, 0) << "a stop of all mixes ends it";
}

// The swing moves by direction x frame time x 100 x speed each echo and turns
// back at -30 and 30; the pan follows it.
TEST_F(PlayTest, EchoSwingWandersBetweenMinusAndPlusThirty) {
    int tone = LoadTone(3);
    elSystem::FrameTime = 0.016666668f;
    int edges = 0;
    for (int round = 0; round < 4; ++round) {
        Play(tone, -2);
        const SoundObject& o = SoundTable[tone];
        EXPECT_EQ(o.EchoSwingPos, 0.0f) << "the pan of the mix, just reset";
        float pos = 0.0f;
        int dir = o.EchoSwingDir;
        for (int frame = 0; frame < 60; ++frame) {
            EchoSwing(tone, 0, 100, 1, 2);
            // About 3.33 a frame, so the first edge comes after nine or ten steps from 0. The
            // result is compared for exact equality, so another order or type in this product can
            // break the match.
            pos += static_cast<float>(dir) * elSystem::FrameTime * 100.0f * 2.0f;
            if (pos < -30.0f || pos > 30.0f) {
                pos = pos < 0 ? -30.0f : 30.0f;
                dir = -dir;
                ++edges;
            }
            ASSERT_EQ(o.EchoSwingPos, pos) << round << " " << frame;
            ASSERT_EQ(o.EchoSwingDir, dir) << round << " " << frame;
            for (int m = 0; m < 3; ++m) EXPECT_LE(std::abs(o.Pan[m]), 3000);
        }
    }
    EXPECT_GE(edges, 4);
}

TEST_F(PlayTest, EchoNeedsTwoMixes) {
    WriteTone("TONE.WAV", 22050, 1, 16, 441, 0.8, 0.5);
    int one = LoadObject("TONE.WAV", 1);
    int three = LoadObject("TONE.WAV", -3);
    // -1 marks an object that cannot echo, as against 0 for one whose echo is over.
    EXPECT_EQ(SoundTable[one].EchoStep, -1);
    EXPECT_EQ(SoundTable[three].MixCount, 3);
    EXPECT_EQ(SoundTable[three].EchoStep, -1) << "a negative count loads mixes that cannot echo";
    Play(one, -2);
    EXPECT_EQ(SoundTable[one].EchoStep, -1);
    EXPECT_TRUE(Status(one, 0) & plat::DSBSTATUS_PLAYING) << "it plays without an echo";
}

TEST_F(PlayTest, PauseTwiceResumesWhereItStood) {
    int tone = LoadTone(2);
    PlayLoop(tone, 0);
    hl::AdvanceClock(250);
    // Pause works as a switch: the first call stops the mix without rewinding it, the second plays
    // it on, looping again if it looped before.
    Pause(tone, 0);
    std::uint32_t at = Position(tone, 0);
    EXPECT_EQ(at, 250u * 22050 / 1000 * 2);
    EXPECT_EQ(Status(tone, 0), 0u);
    hl::AdvanceClock(500);
    EXPECT_EQ(Position(tone, 0), at);
    Pause(tone, 0);
    EXPECT_EQ(Status(tone, 0), plat::DSBSTATUS_PLAYING | plat::DSBSTATUS_LOOPING) << "resumed looping";
    EXPECT_EQ(Position(tone, 0), at);
    EXPECT_EQ(GetPosition(tone), at);
}

}  // namespace
