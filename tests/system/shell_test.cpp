// The window, the loop's two roads to the end, the single-instance guard and the cursor rule.
#include <gtest/gtest.h>
#include <cstring>
#include "platform/cursor.h"
#include "platform/headless/headless.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "support/headless_fixture.h"
#include "support/test_game.h"
#include "system/pacing.h"
#include "system/shell.h"

namespace hl = plat::headless;

// Runs the program through its real entry and loop on a simulated desktop and checks the window,
// the shutdown, the cursor and the blink. A test scripts the run in testgame::OnFrame, which is
// called once per pass with the pass number, and then compares the state left behind. The script
// has to end the loop itself, by Shutdown or the close button. What vanishes with the window must
// be captured during a pass.
class ShellTest : public HeadlessTest {};

TEST_F(ShellTest, OpensCentredTitledWindowWithExactClient) {
    hl::SetScreenSize(1920, 1080);
    hl::WindowState seen{};
    testgame::OnFrame = [&](int frame) {
        if (frame == 0) {
            // Copied during the pass, because the window no longer exists once RunProgram returns.
            seen = hl::Window();
            elSystem::Shutdown();
        }
    };
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(seen.exists);
    EXPECT_TRUE(seen.visible);
    EXPECT_FALSE(seen.topmost);   // ShellFlags 3 keeps the normal z-order
    EXPECT_EQ(seen.title, "ラピトゥム！");
    EXPECT_EQ(seen.width, 800);
    EXPECT_EQ(seen.height, 600);
    // The client area is centred, not the outer frame: (1920 - 800) / 2 = 560.
    EXPECT_EQ(seen.clientX, (1920 - 800) / 2);
    EXPECT_EQ(elSystem::WindowX, seen.clientX);
    EXPECT_EQ(elSystem::WindowY, seen.clientY);
    EXPECT_FALSE(plat::InputMethodEnabled());
}

// Both roads end the loop with 0, run the shutdown once and run no pass after it.
TEST_F(ShellTest, CloseButtonAndProgramShutdownEachEndOnce) {
    struct Road { const char* name; bool closeButton; };
    for (Road road : {Road{"close button", true}, Road{"program", false}}) {
        SCOPED_TRACE(road.name);
        // The fixture sets up once per test, not once per road, so the second run needs its own
        // reset.
        hl::Reset();
        testgame::Reset();
        int framesAfterEnd = 0;
        bool ended = false;
        testgame::OnFrame = [&](int frame) {
            // The flag is set at the end of pass 5, so any later pass is counted here.
            if (ended) ++framesAfterEnd;
            if (frame == 5) {
                if (road.closeButton) hl::ClickCloseButton();
                else elSystem::Shutdown();
                ended = true;
            }
        };
        EXPECT_EQ(RunProgram(), 0);
        EXPECT_EQ(elSystem::CloseState, 2);
        EXPECT_EQ(elSystem::ShutdownDone, 1);
        EXPECT_EQ(elSystem::InstanceMutex, 0u);
        EXPECT_FALSE(hl::Window().exists);
        EXPECT_EQ(framesAfterEnd, 0);   // messages are drained before any pass
        EXPECT_EQ(elSystem::Shutdown(), 1);   // a later call does nothing
    }
}

TEST_F(ShellTest, SecondInstanceRaisesTheFirstAndCreatesNothing) {
    // The name is already taken when the program starts, so RunProgram has to return before it
    // creates a window or calls the game's init.
    hl::OccupyInstance("ラピトゥム！:ElMutex", "DEFAULT", "ラピトゥム！");
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(hl::RemoteRaiseRequests(), 1);
    EXPECT_FALSE(hl::Window().exists);
    EXPECT_EQ(testgame::InitCalls, 0);
}

TEST_F(ShellTest, NegativeClientOriginStaysNegative) {
    testgame::OnFrame = [&](int frame) {
        // The shutdown waits for pass 1 so that the move's message is handled first. WM_MOVE packs
        // each coordinate into 16 bits: read as unsigned, -20 would become 65516.
        if (frame == 0) hl::MoveClient(-20, -5);
        if (frame == 1) elSystem::Shutdown();
    };
    RunProgram();
    EXPECT_EQ(elSystem::WindowX, -20);
    EXPECT_EQ(elSystem::WindowY, -5);
    EXPECT_EQ(elSystem::ClientRect.left, -20);
    // The right edge is -20 + 800 = 780, and the bottom is -5 + 600 = 595.
    EXPECT_EQ(elSystem::ClientRect.right, 780);
    EXPECT_EQ(elSystem::ClientRect.bottom, 595);
}

TEST_F(ShellTest, CursorHidesOverClientAndShowsOutsideWithoutRepeats) {
    // Cursor path in screen coordinates relative to the client origin.
    const int path[][2] = {{10, 10}, {20, 20}, {900, 10}, {950, 10}, {799, 599}, {800, 300}, {-1, 0}};
    int origin[2] = {0, 0};
    testgame::OnFrame = [&](int frame) {
        if (frame == 0) {
            origin[0] = elSystem::WindowX;
            origin[1] = elSystem::WindowY;
        }
        // One position is set per pass, and pass 7 ends the run after the seven entries.
        if (frame < 7) hl::SetCursorScreenPos(origin[0] + path[frame][0], origin[1] + path[frame][1]);
        else elSystem::Shutdown();
    };
    RunProgram();
    const auto& calls = hl::ShowCursorCalls();
    // Seven positions cross the edge four times: 10,10 hides, 900,10 shows, 799,599 is the last
    // pixel inside and hides, 800,300 is one past the right edge and shows. The others stay on the
    // same side and cause no call.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_FALSE(calls[0].show);
    EXPECT_TRUE(calls[1].show);
    EXPECT_FALSE(calls[2].show);
    EXPECT_TRUE(calls[3].show);
    // ShowCursor on Windows keeps a count, so two hides in a row would need two shows to undo; the
    // calls must alternate.
    for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_NE(calls[i].show, calls[i - 1].show);
    EXPECT_EQ(elSystem::CursorShown, 1);
}

TEST_F(ShellTest, LosingActivationShowsTheHiddenCursor) {
    testgame::OnFrame = [&](int frame) {
        if (frame == 0) hl::SetCursorScreenPos(elSystem::WindowX + 5, elSystem::WindowY + 5);
        if (frame == 1) {
            EXPECT_EQ(elSystem::CursorShown, 0);
            // The cursor stays over the client area, so only the loss of activation can bring it
            // back.
            hl::SetActive(false);
        }
        if (frame == 2) {
            EXPECT_EQ(elSystem::ActiveApp, 0);
            EXPECT_EQ(elSystem::CursorShown, 1);
            EXPECT_TRUE(hl::CursorVisible());
            elSystem::Shutdown();
        }
    };
    RunProgram();
    // Pass 2 ran although the program was inactive: the loop does not stop with activation.
    EXPECT_EQ(testgame::Frames, 3);
}

TEST_F(ShellTest, BlinkIsOnForASecondThenOffFor200Ms) {
    std::uint32_t start = hl::Now();
    struct Sample { std::uint32_t t; int blink; };
    std::vector<Sample> samples;
    testgame::OnFrame = [&](int) {
        samples.push_back({hl::Now() - start, elSystem::Blink});
        // The changes fall near 1000, 1200 and 2200 ms, so 2600 takes in all three.
        if (hl::Now() - start > 2600) elSystem::Shutdown();
    };
    RunProgram();
    // Each change is seen by the first frame after it; frames are 13 ms apart.
    std::vector<std::uint32_t> changes;
    for (std::size_t i = 1; i < samples.size(); ++i)
        if (samples[i].blink != samples[i - 1].blink) changes.push_back(samples[i].t);
    ASSERT_GE(changes.size(), 3u);
    EXPECT_EQ(samples.front().blink, 1);
    EXPECT_GE(changes[0], 1000u);
    EXPECT_LE(changes[0], 1000u + 2 * 13);
    // Both ends are seen up to one frame late, so a span can be off by 13 ms either way.
    EXPECT_NEAR(static_cast<double>(changes[1] - changes[0]), 200.0, 13.0);
    EXPECT_NEAR(static_cast<double>(changes[2] - changes[1]), 1000.0, 13.0);
}

TEST_F(ShellTest, ScreenSaverRequestIsRefused) {
    testgame::OnFrame = [&](int) {
        // SendMessage returns the window procedure's own answer, and 0 means the request was
        // handled there.
        EXPECT_EQ(plat::SendMessage(elSystem::MainWindow, plat::WM_SYSCOMMAND, plat::SC_SCREENSAVE, 0), 0);
        elSystem::Shutdown();
    };
    RunProgram();
    EXPECT_EQ(hl::ScreenSaverStarts(), 0);
}

TEST_F(ShellTest, CommandLineIsCopiedAndBounded) {
    std::string longLine(400, 'x');
    testgame::OnFrame = [&](int) { elSystem::Shutdown(); };
    // WinMain is called directly so that the test can pass its own command line.
    WinMain(1, 0, longLine.c_str(), plat::SW_SHOWDEFAULT);
    // 400 characters are cut to 255, followed by the terminating zero.
    EXPECT_EQ(std::strlen(elSystem::CommandLine), 255u);
}
