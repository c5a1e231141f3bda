// Streaming through the four-second ring on the headless card: what the
// card plays is the entry's samples in order across many refills, wraps to
// the loop offset, ends in silence with the object stopped, and comes back
// at its loop offset after a restore.
#include <gtest/gtest.h>
#include <filesystem>
#include <cstring>
#include "sound_fixture.h"

namespace hl = plat::headless;
using namespace elSound;

namespace {

constexpr int kRate = 44100;

// 16-bit stereo frames that name their own index: left the low 16 bits,
// right the high ones, so any frame out of order or out of place shows.
std::vector<std::uint8_t> Counting(std::uint32_t frames) {
    std::vector<std::uint8_t> b(frames * 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        b[4 * i] = static_cast<std::uint8_t>(i);
        b[4 * i + 1] = static_cast<std::uint8_t>(i >> 8);
        b[4 * i + 2] = static_cast<std::uint8_t>(i >> 16);
        b[4 * i + 3] = static_cast<std::uint8_t>(i >> 24);
    }
    return b;
}

std::uint32_t FrameIndex(const std::int16_t* pcm, std::size_t frame) {
    return static_cast<std::uint16_t>(pcm[2 * frame]) | (static_cast<std::uint32_t>(static_cast<std::uint16_t>(pcm[2 * frame + 1])) << 16);
}

class StreamTest : public SoundTest {
protected:
    // The entries of a pack, made by Convert from a folder.
    void MakePack(const std::vector<std::pair<std::string, double>>& entries) {
        std::filesystem::create_directory(Path("long"));
        for (const auto& [name, seconds] : entries) {
            std::uint32_t frames = static_cast<std::uint32_t>(seconds * kRate);
            audiotest::WriteWave(Path("long/" + name), audiotest::Pcm(kRate, 2, 16), Counting(frames));
        }
        Convert("MUSIC.PAK", "long", 1);
        SetPack("MUSIC.PAK");
    }
    // Frames of 1/60 s: the clock moves, then the frame's Streaming call.
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            hl::AdvanceClock(i % 3 == 2 ? 16 : 17);
            Streaming();
        }
    }
    // Frames [first, first + count) of the capture from `at` on name the
    // source frames starting at `source`.
    static void ExpectInOrder(std::size_t at, std::uint32_t source, std::uint32_t count, const char* what) {
        std::size_t samples = 0;
        const std::int16_t* pcm = plat::SoundCaptureData(&samples);
        ASSERT_GE(samples / 2, at + count) << what;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (FrameIndex(pcm, at + i) != source + i) {
                FAIL() << what << ": card frame " << i << " is source frame " << FrameIndex(pcm, at + i)
                       << ", not " << source + i;
            }
        }
    }
};

TEST_F(StreamTest, ALoopingStreamPlaysTheEntryInOrderThenWrapsToTheLoopOffset) {
    MakePack({{"LONG.WAV", 9.0}});
    const std::uint32_t loop = kRate * 4;   // frames
    int o = LoadStream("long.wav", static_cast<int>(loop * 4));
    ASSERT_GE(o, 0) << LastBox();
    EXPECT_EQ(SoundTable[o].MixCount, 1);
    EXPECT_EQ(SoundTable[o].EchoStep, -1);
    EXPECT_EQ(SoundTable[o].Stream.BufferSize, 4u * kRate * 4);
    std::size_t at = audiotest::CapturedFrames();
    PlayLoop(o, 0);
    RunFrames(60 * 16);
    // 9 s, then 5 s from the loop offset, then 2 s more from it again:
    // seven refills and more.
    ExpectInOrder(at, 0, 9 * kRate, "the first pass");
    ExpectInOrder(at + 9 * kRate, loop, 5 * kRate, "the second pass");
    ExpectInOrder(at + 14 * kRate, loop, 2 * kRate, "the third pass");
    EXPECT_TRUE(hl::Boxes().empty()) << LastBox();
}

TEST_F(StreamTest, APlayOnceEndsInSilenceAndStopsTheObject) {
    MakePack({{"LONG.WAV", 7.5}});
    int o = LoadStream("LONG.WAV", 0);
    ASSERT_GE(o, 0);
    std::size_t at = audiotest::CapturedFrames();
    Play(o, 0);
    int framesToStop = 0;
    for (; framesToStop < 60 * 15 && (Status(o, 0) & plat::DSBSTATUS_PLAYING); ++framesToStop) RunFrames(1);
    ExpectInOrder(at, 0, static_cast<std::uint32_t>(7.5 * kRate), "the whole entry");
    std::vector<int> after = audiotest::Channel(1, at + static_cast<std::size_t>(7.5 * kRate), kRate);
    EXPECT_EQ(audiotest::Peak(after), 0) << "silence behind the data";
    EXPECT_EQ(Status(o, 0), 0u) << "stopped by itself";
    EXPECT_LT(framesToStop, 60 * 12) << "within a half of the end";
    EXPECT_EQ(GetPosition(o), 0u) << "and rewound";
    // A stopped stream plays again from its start.
    at = audiotest::CapturedFrames();
    PlayLoop(o, 0);
    RunFrames(60 * 3);
    ExpectInOrder(at, 0, 3 * kRate - 100, "played again");
}

TEST_F(StreamTest, FiveSecondsStreamInFillsOfTwoThenOneAndAHalfTwice) {
    MakePack({{"SHORT.WAV", 4.9}, {"FIVE.WAV", 5.0}});
    int whole = LoadStream("SHORT.WAV", 0);
    ASSERT_GE(whole, 0);
    EXPECT_EQ(SoundTable[whole].Stream.DataSize, 0u) << "under five seconds loads whole";
    EXPECT_EQ(SoundTable[whole].FromPack, 1);
    EXPECT_EQ(SoundTable[whole].MixCount, 1);

    int o = LoadStream("FIVE.WAV", 0);
    ASSERT_GE(o, 0);
    const StreamState& s = SoundTable[o].Stream;
    EXPECT_EQ(s.DataSize, 5u * kRate * 4);
    EXPECT_EQ(s.ReadCount, 2u * kRate * 4);
    std::size_t at = audiotest::CapturedFrames();
    PlayLoop(o, 0);
    std::vector<std::uint32_t> fills;
    std::uint32_t last = s.ReadCount;
    for (int i = 0; i < 60 * 6; ++i) {
        RunFrames(1);
        if (s.ReadCount != last) fills.push_back(s.ReadCount > last ? s.ReadCount - last : s.ReadCount);
        last = s.ReadCount;
    }
    ASSERT_GE(fills.size(), 3u);
    EXPECT_EQ(fills[0], 3u * kRate * 4 / 2) << "1.5 s";
    EXPECT_EQ(fills[1], 0u) << "1.5 s more ends the data: the count starts again at the loop offset";
    EXPECT_EQ(fills[2], 2u * kRate * 4) << "then 2 s from the start";
    ExpectInOrder(at, 0, 5 * kRate, "five seconds");
    ExpectInOrder(at + 5 * kRate, 0, kRate, "without a gap");
}

TEST_F(StreamTest, RestoreBringsAStreamBackAtItsLoopOffset) {
    MakePack({{"LONG.WAV", 6.0}});
    int o = LoadStream("LONG.WAV", kRate * 4 * 2 + 3);   // inside a block: the block's start
    ASSERT_GE(o, 0);
    SetVolume(o, -3, 0);
    SetPack("ELSEWHERE.PAK");
    Release();
    Restore();
    EXPECT_TRUE(hl::Boxes().empty()) << LastBox();
    const StreamState& s = SoundTable[o].Stream;
    EXPECT_EQ(s.LoopStart - s.DataStart, 2u * kRate * 4);
    std::int32_t volume = 0;
    plat::GetSoundVolume(SoundTable[o].Buffers[0], &volume);
    EXPECT_EQ(volume, -300);
    ResetVolume(o, 0);   // the samples themselves are compared below
    std::size_t at = audiotest::CapturedFrames();
    PlayLoop(o, 0);
    RunFrames(60 * 9);
    ExpectInOrder(at, 0, 6 * kRate, "after the restore");
    ExpectInOrder(at + 6 * kRate, 2 * kRate, 2 * kRate, "wrapped to the loop offset");
}

TEST_F(StreamTest, PauseAndStopWorkOnAStream) {
    MakePack({{"LONG.WAV", 8.0}});
    int o = LoadStream("LONG.WAV", 0);
    PlayLoop(o, 0);
    RunFrames(60);
    Pause(o, 0);
    std::uint32_t paused = GetPosition(o);
    RunFrames(60);
    EXPECT_EQ(GetPosition(o), paused);
    std::size_t at = audiotest::CapturedFrames();
    Pause(o, 0);
    RunFrames(60 * 4);
    ExpectInOrder(at, paused / 4, 3 * kRate, "resumed where it stood, refills going on");
    Stop(o, -1);
    EXPECT_EQ(Status(o, 0), 0u);
}

TEST_F(StreamTest, APackRemovedWhileAStreamPlaysStopsItCleanly) {
    MakePack({{"LONG.WAV", 9.0}});
    int o = LoadStream("LONG.WAV", 0);
    PlayLoop(o, 0);
    RunFrames(30);
    std::filesystem::remove(Path("MUSIC.PAK"));
    RunFrames(60 * 5);
    ASSERT_EQ(hl::Boxes().size(), 1u) << "one report, not one a frame";
    EXPECT_EQ(LastBox(), "elSound::Streaming : パックファイル名が指定されていません");
    EXPECT_EQ(Status(o, 0), 0u);
    EXPECT_EQ(Streaming(), 1);
    Play(o, 0);
    EXPECT_EQ(LastBox(), "elSound::ResetStream : パックファイル名が指定されていません");
}

}  // namespace
