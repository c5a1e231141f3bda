// The framework's music: the commands each operation sends, and the window
// procedure's end-of-piece rule.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "music/pieces.h"
#include "music/smf.h"
#include "platform/audio.h"
#include "platform/headless/headless.h"
#include "platform/mci.h"
#include "sound/midi.h"
#include "support/audio_capture.h"
#include "support/headless_fixture.h"
#include "support/test_game.h"
#include "system/program_path.h"
#include "system/shell.h"

namespace hl = plat::headless;
using Commands = std::vector<std::string>;

namespace {

// Each test gets a folder with scale.mid and poses as a program in that folder, which is where
// PlayMidi looks for its files. The headless MCI records the commands sent, and tests compare that
// record with the exact list they expect. MidiOpen and MidiLoop are globals that outlive a test,
// so SetUp resets them through InitMidi.
class MidiTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        dir_ = MakeTempDir();
        // Must come before ProgramPath, which derives folder_ from this name.
        hl::SetModuleFileName((dir_ + "/eldemo").c_str());
        folder_ = elSystem::ProgramPath(0);
        std::string error;
        ASSERT_TRUE(WriteSmf(dir_ + "/scale.mid", ComposeScale(4), error)) << error;
        elSound::InitMidi();
    }
    void TearDown() override {
        // Runs before the base class's TearDown, so a piece left open by a test does not outlast
        // it. StopMidi sends its commands even with nothing open.
        elSound::StopMidi();
        HeadlessTest::TearDown();
    }
    // What was sent since the last call.
    Commands Sent() {
        // The record is copied before it is cleared. Tests also call Sent() bare, to throw away
        // the commands of their preparation.
        Commands c = hl::MciCommands();
        hl::ClearMciCommands();
        return c;
    }
    // The name follows folder_ directly, so folder_ has to end in a separator.
    std::string OpenCommand(const char* name) {
        return "open \"" + folder_ + name + "\" type sequencer alias midi";
    }
    // Calls the window procedure directly, so no message loop is needed and the effect can be
    // checked at once.
    void Notify(std::uintptr_t code) { elSystem::WindowProc(elSystem::MainWindow, plat::MM_MCINOTIFY, code, 1); }
    std::string dir_, folder_;
};

TEST_F(MidiTest, InitMidiClosesWithLoopingOn) {
    // Both flags are set to the opposite of what InitMidi leaves. No piece is behind MidiOpen
    // here, and InitMidi only resets the flags without sending a close.
    elSound::MidiOpen = 1;
    elSound::MidiLoop = 0;
    EXPECT_EQ(elSound::InitMidi(), 1);
    EXPECT_EQ(elSound::MidiOpen, 0);
    EXPECT_EQ(elSound::MidiLoop, 1);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MidiTest, PlayOpensSeeksAndPlaysAndClosesAnOpenPieceFirst) {
    EXPECT_EQ(elSound::PlayMidi("scale.mid", 0), 0);
    EXPECT_EQ(Sent(), (Commands{OpenCommand("scale.mid"), "seek midi to start", "play midi notify"}));
    EXPECT_EQ(elSound::MidiOpen, 1);
    EXPECT_EQ(elSound::MidiLoop, 0);
    EXPECT_EQ(elSound::PlayMidi("scale.mid", 1), 0);
    // Every piece uses the one alias "midi", so the old piece must be closed before the next open
    // can take the name.
    EXPECT_EQ(Sent(), (Commands{"stop midi", "close midi", OpenCommand("scale.mid"), "seek midi to start",
                                "play midi notify"}));
    EXPECT_EQ(elSound::MidiLoop, 1);
}

TEST_F(MidiTest, AMissingFileStaysOpenAndPlayReportsItsFailure) {
    EXPECT_NE(elSound::PlayMidi("none.mid", 1), 0);
    // The failed open does not cut the sequence short: seek and play are still sent.
    EXPECT_EQ(Sent(), (Commands{OpenCommand("none.mid"), "seek midi to start", "play midi notify"}));
    // The flag stays 1 after the failure, so a later PlayMidi or CloseMidi sends its stop and
    // close first.
    EXPECT_EQ(elSound::MidiOpen, 1);
}

TEST_F(MidiTest, AnOverlongPathIsRefusedAndNothingIsSent) {
    ASSERT_EQ(elSound::PlayMidi("scale.mid", 1), 0);
    Sent();
    // The open command with this name and its terminator would need 261 bytes.
    const std::string prefix = "open \"\" type sequencer alias midi";
    // The command around an empty path has 33 characters. With a folder of 20, the name gets 260 -
    // 33 - 20 = 207 and the command has 260, or 261 bytes with its terminator.
    const std::string name(260 - prefix.size() - folder_.size(), 'a');
    EXPECT_NE(elSound::PlayMidi(name.c_str(), 0), 0);
    // The length is checked before anything else happens, so the piece already open plays on and
    // keeps its loop flag of 1 although this call passed 0.
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(elSound::MidiOpen, 1);
    EXPECT_EQ(elSound::MidiLoop, 1);
    // One byte shorter fits: it is sent (and the file is not there).
    elSound::PlayMidi(name.substr(1).c_str(), 0);
    // Stop and close for scale.mid, which was still open, then open, seek and play.
    EXPECT_EQ(Sent().size(), 5u);
}

TEST_F(MidiTest, CloseSendsOnlyWhenOpenAndStopAlwaysSends) {
    elSound::CloseMidi();
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(elSound::PlayMidi("scale.mid", 1), 0);
    Sent();
    elSound::CloseMidi();
    EXPECT_EQ(Sent(), (Commands{"stop midi", "close midi"}));
    EXPECT_EQ(elSound::MidiOpen, 0);
    EXPECT_NE(elSound::StopMidi(), 0);   // nothing left to close
    EXPECT_EQ(Sent(), (Commands{"stop midi", "close midi"}));
}

TEST_F(MidiTest, NotifyRestartsWhileLoopingAndClosesAfterLoopOff) {
    ASSERT_EQ(elSound::PlayMidi("scale.mid", 1), 0);
    Sent();
    // Called directly, so the window procedure's status query is missing from the list. The seek
    // is needed because a piece that has ended stands at its end.
    elSound::MidiNotify();
    EXPECT_EQ(Sent(), (Commands{"seek midi to start", "play midi notify"}));
    EXPECT_EQ(elSound::MidiOpen, 1);
    // Sends nothing itself: the current play runs out, and the next notification closes the piece.
    elSound::MidiLoopOff();
    EXPECT_EQ(elSound::MidiLoop, 0);
    elSound::MidiNotify();
    EXPECT_EQ(Sent(), (Commands{"stop midi", "close midi"}));
    EXPECT_EQ(elSound::MidiOpen, 0);
}

TEST_F(MidiTest, WindowProcedureActsOnlyOnASuccessfulEndOfAnOpenStoppedPiece) {
    ASSERT_EQ(elSound::PlayMidi("scale.mid", 1), 0);
    Sent();
    // Still playing: the status reply is not "st...".
    Notify(plat::MCI_NOTIFY_SUCCESSFUL);
    // The query is all that happens. A success message that arrives during a play neither restarts
    // nor closes the piece.
    EXPECT_EQ(Sent(), Commands{"status midi mode"});
    // Sent past elSound, so MidiOpen stays 1: the piece is stopped but open, as it is after ending
    // by itself.
    plat::MciSendString("stop midi", nullptr, 0, 0);
    Sent();
    // These codes are dropped before the mode is even asked for.
    for (std::uintptr_t code : {plat::MCI_NOTIFY_ABORTED, plat::MCI_NOTIFY_SUPERSEDED, std::uintptr_t{8}}) {
        Notify(code);
        EXPECT_TRUE(Sent().empty()) << code;
    }
    Notify(plat::MCI_NOTIFY_SUCCESSFUL);
    EXPECT_EQ(Sent(), (Commands{"status midi mode", "seek midi to start", "play midi notify"}));
    elSound::CloseMidi();
    Sent();
    // With MidiOpen at 0 even a success code brings no status query.
    Notify(plat::MCI_NOTIFY_SUCCESSFUL);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(elSound::MidiOpen, 0);
}

// With a card the card's blocks are the piece's clock; without one, the
// machine's clock: the piece ends, restarts and closes the same either way.
class MidiClockTest : public MidiTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MidiClockTest, ALoopingPieceStartsAgainAtEachEndUntilLoopOffLetsItClose) {
    const bool withCard = GetParam();
    std::string error;
    ASSERT_TRUE(WriteSmf(dir_ + "/pulse.mid", ComposePulse(3), error)) << error;   // a hit, 1.5 s long
    hl::SetNoSoundCard(!withCard);
    plat::SoundDevice* card = nullptr;
    int closedAt = -1;
    testgame::OnFrame = [&](int frame) {
        if (frame == 0) {
            if (withCard && !hl::SoundCardOpen()) {
                ASSERT_EQ(plat::CreateSoundDevice(&card), plat::DS_OK);
            }
            EXPECT_EQ(hl::SoundCardOpen(), withCard);
            // Drops what starting the program sent, so the final list begins with the open
            // command.
            Sent();
            EXPECT_EQ(elSound::PlayMidi("pulse.mid", 1), 0);
        }
        if (frame == 300) elSound::MidiLoopOff();   // 3.9 s in: during the third play
        // PlayMidi has already set MidiOpen in frame 0, so the first 0 seen here is the real
        // close.
        if (closedAt < 0 && elSound::MidiOpen == 0) closedAt = frame;
        // At 6.5 s, two seconds past the expected close, so a restart too many would still show in
        // the list.
        if (frame == 500) elSystem::Shutdown();
    };
    ASSERT_EQ(RunProgram(), 0);
    // One status query for each end: the first two restart the piece, the third closes it.
    EXPECT_EQ(Sent(), (Commands{OpenCommand("pulse.mid"), "seek midi to start", "play midi notify",
                                "status midi mode", "seek midi to start", "play midi notify",
                                "status midi mode", "seek midi to start", "play midi notify",
                                "status midi mode", "stop midi", "close midi"}));
    // 4500 / 13 is 346 in whole numbers, so frames 344 to 348 pass.
    EXPECT_NEAR(closedAt, 4500 / 13, 2);   // the third end, at 4.5 s of 13 ms frames
    if (!withCard) return;
#ifdef _WIN32
    return;   // no synthesizer is linked there: the time was kept, nothing is heard
#endif

    // What the card was given: the hit at each start, a piece apart, then silence.
    const long rate = plat::SoundCaptureRate();
    ASSERT_GT(rate, 0);
    long start = audiotest::FirstLoud(0, 0, 2000);
    ASSERT_GE(start, 0);
    for (int again = 0; again < 2; ++again) {
        // The search resumes half a second after the last start, past that hit and well before the
        // next. At 44100 Hz the next start is due 66150 frames on and may be up to 1470 late.
        const long next = audiotest::FirstLoud(0, static_cast<std::size_t>(start + rate / 2), 2000);
        ASSERT_GE(next, 0) << "start " << again + 2;
        EXPECT_GE(next - start, rate * 3 / 2);
        EXPECT_LE(next - start, rate * 3 / 2 + rate / 30) << "a frame and a block late at most";
        start = next;
    }
    // The threshold is a tenth of the one above, so even a faint sound after the third play fails.
    EXPECT_EQ(audiotest::FirstLoud(0, static_cast<std::size_t>(start + rate / 2), 200), -1);
    // card is null when the program had opened one itself; then there is nothing to release here.
    if (card && hl::SoundCardOpen()) plat::ReleaseSoundDevice(card);
}

INSTANTIATE_TEST_SUITE_P(Card, MidiClockTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("WithACard") : std::string("WithNoCard");
                         });

TEST_F(MidiTest, ALoopingPieceRestartsWhileTheProgramWaitsInactive) {
    std::string error;
    ASSERT_TRUE(WriteSmf(dir_ + "/pulse.mid", ComposePulse(2), error)) << error;   // 1 s
    plat::SoundDevice* card = nullptr;
    // Stays -1 if no second frame ever runs, which fails the check just as a wrong count does.
    int restarts = -1;
    testgame::OnFrame = [&](int frame) {
        if (frame == 0) {
            if (!hl::SoundCardOpen()) {
                ASSERT_EQ(plat::CreateSoundDevice(&card), plat::DS_OK);
            }
            elSound::PlayMidi("pulse.mid", 1);
            Sent();
            // A program that does not run inactive: its loop now waits for messages, running no frames.
            elSystem::ShellFlags &= ~elSystem::ShellRunInactive;
            hl::SetActive(false);
            // The activation message ends the wait after 3.5 s and lets frame 1 run. By then the 1
            // s piece has ended at 1, 2 and 3 s, hence three restarts; the first play was already
            // dropped by Sent().
            hl::Schedule(hl::Now() + 3500, plat::WM_ACTIVATEAPP, 1, 0);
        } else {
            Commands c = Sent();
            restarts = static_cast<int>(std::count(c.begin(), c.end(), "play midi notify"));
            elSystem::Shutdown();
        }
    };
    ASSERT_EQ(RunProgram(), 0);
    EXPECT_EQ(restarts, 3);
    if (card && hl::SoundCardOpen()) plat::ReleaseSoundDevice(card);
}

}  // namespace
