// The command-string device: its words and result codes, the notifications
// it posts, and the music the sequencer renders.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "music/pieces.h"
#include "music/smf.h"
#include "platform/audio.h"
#include "platform/core/sequencer.h"
#include "platform/headless/headless.h"
#include "platform/mci.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "support/audio_capture.h"
#include "support/headless_fixture.h"

namespace hl = plat::headless;

namespace {

// The rate passed to RenderMusic by Render. One second is 44100 stereo frames, or 88200 floats.
constexpr int kRate = 44100;

// Each test gets a fresh folder holding a two-second scale, and by convention opens it under the
// alias midi. Time passes in the music only as frames are asked for, either straight through
// Render or by advancing the headless clock with a sound device open, so no test waits in real
// time.
class MciTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The folder must exist before Write, which builds its paths from dir_.
        dir_ = MakeTempDir();
        Write("scale.mid", ComposeScale(4));   // 2 s at 120 bpm
    }
    void TearDown() override {
        // Several tests end with the device still open, and a second open under a used alias is
        // refused, so it is closed here. The result is ignored because a test that closed it
        // already gets MCIERR_INVALID_DEVICE_NAME.
        plat::MciSendString("close midi", nullptr, 0, 0);
        HeadlessTest::TearDown();
    }
    // The name may hold a subfolder, as "with space/a b.mid" does; its parents are made first. A
    // failed assertion here leaves only this helper, and the calling test goes on.
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::filesystem::create_directories(std::filesystem::path(dir_ + "/" + name).parent_path());
        std::string error;
        ASSERT_TRUE(WriteSmf(dir_ + "/" + name, bytes, error)) << error;
    }
    // Sends a command that needs no reply text and returns its result code, 0 for success. The
    // window matters only to commands that carry the word notify.
    std::uint32_t Send(const std::string& command, plat::WindowHandle notify = 0) {
        return plat::MciSendString(command.c_str(), nullptr, 0, notify);
    }
    // Asks the device itself rather than tracking state, so it shows a piece that ended by being
    // rendered to its end as well as one that was stopped.
    std::string Mode() {
        char reply[32];
        EXPECT_EQ(plat::MciSendString("status midi mode", reply, sizeof reply, 0), 0u);
        return reply;
    }
    // The quotes are required: an open with a bare file name is refused with
    // MCIERR_MISSING_STRING_ARGUMENT.
    std::uint32_t OpenScale() { return Send("open \"" + dir_ + "/scale.mid\" type sequencer alias midi"); }
    // The music of `seconds`, as the mixer would ask for it in blocks.
    std::vector<float> Render(double seconds) {
        // The buffer starts as silence, so a frame the sequencer leaves alone reads as zero in
        // Rms.
        std::vector<float> out(2 * static_cast<std::size_t>(seconds * kRate), 0.0f);
        // The index counts floats, two to a frame, while RenderMusic counts frames. One second is
        // 43 blocks of 1024 frames and a last one of 68.
        for (std::size_t at = 0; at < out.size(); at += 2 * 1024) {
            const int frames = static_cast<int>(std::min<std::size_t>(1024, (out.size() - at) / 2));
            plat::detail::RenderMusic(out.data() + at, frames, kRate);
        }
        return out;
    }
    // Root mean square over both channels together, summed in double so that many small squares
    // are not lost. No samples give 0 instead of a division by zero.
    static double Rms(const std::vector<float>& s) {
        double sum = 0;
        for (float v : s) sum += static_cast<double>(v) * v;
        return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
    }
    // The notification codes waiting in the queue, taken.
    std::vector<std::uintptr_t> Notifications() {
        std::vector<std::uintptr_t> codes;
        plat::Msg m;
        // Passing true removes each message, and those of other kinds are dropped with them. A
        // second call therefore sees only what was posted since the first, which the tests use to
        // check one step at a time.
        while (plat::PeekMessage(&m, true))
            if (m.message == plat::MM_MCINOTIFY) codes.push_back(m.wParam);
        return codes;
    }
    // A window for notify to name. The default procedure is enough, since the tests read the queue
    // themselves and never dispatch from it.
    plat::WindowHandle MakeWindow() {
        plat::RegisterWindowClass(plat::WindowClass{0, plat::DefWindowProc, "MCI", "MCI"});
        return plat::CreateMainWindow(0, "MCI", "mci", 0, 0, 0, 100, 100);
    }
    std::string dir_;
};

TEST_F(MciTest, CommandsAndTheirResults) {
    // A header for format 0, one track and 96 ticks, then a track that claims 40 bytes and has
    // none, so the open must fail on the contents and not on the name.
    Write("bad.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 40});
    Write("with space/a b.mid", ComposeScale(2));
    const std::string scale = "\"" + dir_ + "/scale.mid\"";
    struct Case {
        std::string command;
        std::uint32_t result;
    };
    // The rows run in order against one device and lean on each other. The refused opens must
    // leave nothing open, the quoted path with a space then takes the alias midi, and the later
    // rows need it open until the first close. The upper-case row shows that letter case does not
    // matter.
    const Case cases[] = {
        {"rewind midi", plat::MCIERR_UNRECOGNIZED_COMMAND},
        {"", plat::MCIERR_UNRECOGNIZED_COMMAND},
        {"play midi", plat::MCIERR_INVALID_DEVICE_NAME},   // nothing open yet
        {"open \"" + dir_ + "/none.mid\" type sequencer alias midi", plat::MCIERR_FILE_NOT_FOUND},
        {"open \"" + dir_ + "/bad.mid\" type sequencer alias midi", plat::MCIERR_INVALID_FILE},
        {"open " + dir_ + "/scale.mid type sequencer alias midi", plat::MCIERR_MISSING_STRING_ARGUMENT},
        {"open \"" + dir_ + "/scale.mid type sequencer alias midi", plat::MCIERR_NO_CLOSING_QUOTE},
        {"open " + scale + " type waveaudio alias midi", plat::MCIERR_INVALID_DEVICE_NAME},
        {"open " + scale + " type sequencer", plat::MCIERR_MISSING_PARAMETER},
        {"open " + scale + " type sequencer alias midi loudly", plat::MCIERR_UNRECOGNIZED_KEYWORD},
        {"open \"" + dir_ + "/with space/a b.mid\" type sequencer alias midi", 0},
        {"open " + scale + " type sequencer alias midi", plat::MCIERR_DUPLICATE_ALIAS},
        {"open " + scale + " type sequencer alias tune", plat::MCIERR_DEVICE_OPEN},
        {"play tune", plat::MCIERR_INVALID_DEVICE_NAME},
        {"seek midi to end", plat::MCIERR_MISSING_PARAMETER},
        {"seek midi to start", 0},
        {"status midi", plat::MCIERR_MISSING_PARAMETER},
        {"play midi backwards", plat::MCIERR_UNRECOGNIZED_KEYWORD},
        {"PLAY MIDI NOTIFY", 0},
        {"stop midi wait", 0},
        {"close midi", 0},
        {"close midi", plat::MCIERR_INVALID_DEVICE_NAME},
    };
    // Every row is run even after a mismatch, but one wrong open or close can make the rows after
    // it fail too.
    for (const Case& c : cases) EXPECT_EQ(Send(c.command), c.result) << c.command;
}

TEST_F(MciTest, StatusRepliesPlayingOrStoppedAndRefusesASmallBuffer) {
    ASSERT_EQ(OpenScale(), 0u);
    EXPECT_EQ(Mode(), "stopped");
    ASSERT_EQ(Send("play midi"), 0u);
    EXPECT_EQ(Mode(), "playing");
    // "playing" is seven letters and needs eight bytes with its terminator, so this buffer is one
    // short. The filler makes it visible that the refused call wrote an empty string.
    char small[7] = "xxxxxx";
    EXPECT_EQ(plat::MciSendString("status midi mode", small, sizeof small, 0), plat::MCIERR_PARAM_OVERFLOW);
    EXPECT_EQ(small[0], 0);
    ASSERT_EQ(Send("stop midi"), 0u);
    EXPECT_EQ(Mode(), "stopped");
}

TEST_F(MciTest, EndOfPieceNotifiesSuccessOnceThroughTheQueue) {
    plat::WindowHandle w = MakeWindow();
    ASSERT_EQ(OpenScale(), 0u);
    ASSERT_EQ(Send("play midi notify", w), 0u);
    // 1.9 of the 2 seconds: close to the end, but nothing may be posted yet.
    Render(1.9);
    EXPECT_TRUE(Notifications().empty());
    EXPECT_EQ(Mode(), "playing");
    // Now 2.1 seconds in all, past the end, so the mode changes and the one notification is
    // posted.
    Render(0.2);
    EXPECT_EQ(Mode(), "stopped");
    EXPECT_EQ(Notifications(), std::vector<std::uintptr_t>{plat::MCI_NOTIFY_SUCCESSFUL});
    // Rendering on after the end must not post the same notification again.
    Render(1.0);
    EXPECT_TRUE(Notifications().empty());
    // At the end, a play without a seek has nothing left: it completes at once.
    ASSERT_EQ(Send("play midi notify", w), 0u);
    EXPECT_EQ(Notifications(), std::vector<std::uintptr_t>{plat::MCI_NOTIFY_SUCCESSFUL});
    // Only the seek takes the position off the end; the play after it has the whole piece ahead
    // and stays in the playing mode.
    ASSERT_EQ(Send("seek midi to start"), 0u);
    ASSERT_EQ(Send("play midi notify", w), 0u);
    EXPECT_EQ(Mode(), "playing");
}

// A RIFF-wrapped file and one with chunks of other kinds around its tracks
// play as the plain file does, and end where it ends.
TEST_F(MciTest, WrappedFilesAndUnknownChunksPlayAsThePlainFile) {
    plat::WindowHandle w = MakeWindow();
    const std::vector<std::uint8_t> plain = ComposeScale(4);
    // Builds a tag, a four-byte size and the body. RIFF sizes are little-endian and MIDI ones
    // big-endian: a body of three bytes gets 03 00 00 00 or 00 00 00 03. No pad byte is added.
    auto chunk = [](const char* tag, const std::vector<std::uint8_t>& body, bool bigEndian) {
        const std::uint32_t n = static_cast<std::uint32_t>(body.size());
        std::vector<std::uint8_t> out(tag, tag + 4);
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(n >> (bigEndian ? 24 - 8 * i : 8 * i)));
        out.insert(out.end(), body.begin(), body.end());
        return out;
    };
    std::vector<std::uint8_t> rmid{'R', 'M', 'I', 'D'};
    for (const auto& c : {chunk("LIST", {'I', 'N', 'F', 'O'}, false), chunk("data", plain, false)})
        rmid.insert(rmid.end(), c.begin(), c.end());
    // The MIDI header chunk is 14 bytes, eight of tag and size and six of data. The unknown chunks
    // go right after it and after the last track.
    std::vector<std::uint8_t> extra(plain.begin(), plain.begin() + 14);
    for (const auto& c : {chunk("XFIH", {1, 2, 3}, true), std::vector<std::uint8_t>(plain.begin() + 14, plain.end()),
                          chunk("XFKM", {4}, true)})
        extra.insert(extra.end(), c.begin(), c.end());
    // The RMID form type is part of the RIFF body, so the size written here counts it.
    Write("wrapped.rmi", chunk("RIFF", rmid, false));
    Write("extra.mid", extra);

    for (const char* name : {"scale.mid", "wrapped.rmi", "extra.mid"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(Send("open \"" + dir_ + "/" + name + "\" type sequencer alias midi"), 0u);
        ASSERT_EQ(Send("play midi notify", w), 0u);
        // A level above this floor shows that notes were rendered; a file that merely opened and
        // kept time would give silence.
        EXPECT_GT(Rms(Render(1.9)), 1e-3);
        EXPECT_TRUE(Notifications().empty());
        Render(0.2);
        EXPECT_EQ(Notifications(), std::vector<std::uintptr_t>{plat::MCI_NOTIFY_SUCCESSFUL}) << "ends at 2 s";
        // The next file is opened under the same alias, which would be refused while this one is
        // open.
        ASSERT_EQ(Send("close midi"), 0u);
    }
}

TEST_F(MciTest, CutShortPlaysNotifyAbortedOrSuperseded) {
    plat::WindowHandle w = MakeWindow();
    ASSERT_EQ(OpenScale(), 0u);
    ASSERT_EQ(Send("play midi notify", w), 0u);
    // The second play replaces the first, whose notification is answered as superseded at once.
    // The second one's stays pending until the stop aborts it, so each play is answered once.
    ASSERT_EQ(Send("play midi notify", w), 0u);
    EXPECT_EQ(Notifications(), std::vector<std::uintptr_t>{plat::MCI_NOTIFY_SUPERSEDED});
    ASSERT_EQ(Send("stop midi"), 0u);
    EXPECT_EQ(Notifications(), std::vector<std::uintptr_t>{plat::MCI_NOTIFY_ABORTED});
    ASSERT_EQ(Send("play midi notify", w), 0u);
    ASSERT_EQ(Send("close midi"), 0u);
    EXPECT_EQ(Notifications(), std::vector<std::uintptr_t>{plat::MCI_NOTIFY_ABORTED});
    // Longer than the whole piece: a closed device must not reach an end and notify later.
    Render(3.0);
    EXPECT_TRUE(Notifications().empty());
}

TEST_F(MciTest, MusicReachesTheCardWhilePlayingAndStopsWithTheStop) {
    plat::SoundDevice* card = nullptr;
    ASSERT_EQ(plat::CreateSoundDevice(&card), plat::DS_OK);
    // The peak of what the card was given over the next `ms` of the clock.
    std::size_t from = 0;
    // Each call looks only at the frames captured since the one before, because from moves up to
    // the count just read. The calls must therefore follow the order of the commands they check.
    auto peakOver = [&](std::uint32_t ms) {
        hl::AdvanceClock(ms);
        const std::size_t to = audiotest::CapturedFrames();
        const int peak = audiotest::Peak(audiotest::Channel(0, from, to - from));
        from = to;
        return peak;
    };
    ASSERT_EQ(OpenScale(), 0u);
    EXPECT_EQ(peakOver(300), 0);   // open, not playing
    ASSERT_EQ(Send("play midi"), 0u);
    EXPECT_GT(peakOver(500), 3000);
    ASSERT_EQ(Send("stop midi"), 0u);
    // Exactly zero, so held notes may not ring on after a stop.
    EXPECT_EQ(peakOver(500), 0);
    // The card's clock is the player's: the 2 s piece ends 2 s of samples after its start.
    plat::WindowHandle w = MakeWindow();
    ASSERT_EQ(Send("seek midi to start"), 0u);
    ASSERT_EQ(Send("play midi notify", w), 0u);
    // 20 ms short of the end; the next 40 ms carry the clock 20 ms past it.
    hl::AdvanceClock(1980);
    EXPECT_TRUE(Notifications().empty());
    hl::AdvanceClock(40);
    EXPECT_EQ(Notifications(), std::vector<std::uintptr_t>{plat::MCI_NOTIFY_SUCCESSFUL});
    plat::ReleaseSoundDevice(card);
}

TEST_F(MciTest, APlayAfterAStopGoesOnFromWhereItStopped) {
    plat::WindowHandle w = MakeWindow();
    ASSERT_EQ(OpenScale(), 0u);
    ASSERT_EQ(Send("play midi notify", w), 0u);
    Render(1.5);
    ASSERT_EQ(Send("stop midi"), 0u);
    // Throws away the aborted notification of the stop, so the checks below see only the second
    // play.
    Notifications();
    ASSERT_EQ(Send("play midi notify", w), 0u);
    // 1.5 and 0.4 seconds make 1.9, and the next 0.2 pass the end at 2. Had the play begun again
    // at the start, 0.6 seconds would not finish the piece.
    Render(0.4);
    EXPECT_TRUE(Notifications().empty());
    Render(0.2);
    EXPECT_EQ(Notifications(), std::vector<std::uintptr_t>{plat::MCI_NOTIFY_SUCCESSFUL});
}

// The soundfont is chosen once a process: one case a run (ctest runs each alone).
class SoundfontTest : public MciTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SoundfontTest, OneThatCannotBeLoadedGivesWayToTheInstalledOne) {
    // An earlier test in the same process would have fixed the soundfont already, and the variable
    // set below would change nothing.
    if (plat::detail::SequencerStarted()) GTEST_SKIP() << "the soundfont was chosen earlier in this process";
    Write("music.sf2", {'M', 'T', 'h', 'd'});   // not a soundfont
    // An absolute parameter is used as it stands; a bare name is taken inside the test's folder,
    // where the file above was written.
    const std::string font = GetParam()[0] == '/' ? GetParam() : dir_ + "/" + GetParam();
    ::setenv("RAPITUM_SOUNDFONT", font.c_str(), 1);
    plat::WindowHandle w = MakeWindow();
    // Two opens are captured together and the whole text is compared, so the warning must appear
    // once and not for each open.
    testing::internal::CaptureStderr();
    ASSERT_EQ(OpenScale(), 0u);
    ASSERT_EQ(Send("close midi"), 0u);
    ASSERT_EQ(OpenScale(), 0u);
    const std::string said = testing::internal::GetCapturedStderr();
    ::unsetenv("RAPITUM_SOUNDFONT");
    EXPECT_EQ(said, std::string(program_invocation_short_name) + ": cannot load the soundfont " + font +
                        " (RAPITUM_SOUNDFONT); using /usr/share/sounds/sf2/default-GM.sf2\n");
    ASSERT_EQ(Send("play midi notify", w), 0u);
    EXPECT_GT(Rms(Render(1.9)), 1e-3) << "the installed soundfont plays";
    Render(0.2);
    EXPECT_EQ(Notifications(), std::vector<std::uintptr_t>{plat::MCI_NOTIFY_SUCCESSFUL});
}

INSTANTIATE_TEST_SUITE_P(Chosen, SoundfontTest, ::testing::Values("/nonexistent/none.sf2", "music.sf2"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Test names allow no slashes or dots, so the paths cannot serve as
                             // names. The index follows the order of the values above.
                             return info.index == 0 ? std::string("Missing") : std::string("NotASoundfont");
                         });

TEST_F(MciTest, ARefusedFileIsNamedOnStandardError) {
    // Format 2 in an otherwise well-formed header. No track follows, yet the reason given must be
    // the format.
    Write("bad.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 2, 0, 1, 0, 96});
    testing::internal::CaptureStderr();
    EXPECT_EQ(Send("open \"" + dir_ + "/bad.mid\" type sequencer alias midi"), plat::MCIERR_INVALID_FILE);
    const std::string said = testing::internal::GetCapturedStderr();
    // Searches for the end of the message only, so whatever is printed before the file name is
    // left open.
    EXPECT_NE(said.find("bad.mid: only formats 0 and 1 are played"), std::string::npos) << said;

    // A folder opens, but is no piece.
    std::filesystem::create_directory(dir_ + "/tune.mid");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Send("open \"" + dir_ + "/tune.mid\" type sequencer alias midi"), plat::MCIERR_INVALID_FILE);
    const std::string folder = testing::internal::GetCapturedStderr();
    EXPECT_NE(folder.find("tune.mid: is a folder"), std::string::npos) << folder;
}

}  // namespace
