// Frame periods, the pacing wait, the frame clock, wait slots and the delay.
#include <gtest/gtest.h>
#include "draw/display.h"
#include "platform/headless/headless.h"
#include "support/headless_fixture.h"
#include "support/test_game.h"
#include "system/errors.h"
#include "system/pacing.h"
#include "system/shell.h"

namespace hl = plat::headless;
using namespace elSystem;

// Checks the timing functions to the exact millisecond on a simulated clock that the tests move
// with AdvanceClock. Wait measures from FrameStart and leaves it at the time it returned, so each
// wait is the starting point of the next. The clock is a 32-bit count that wraps, and two tests
// start it just below the wrap. The last test runs the whole program loop to see what an
// interruption does to FrameTime.
class PacingTest : public HeadlessTest {};

TEST_F(PacingTest, FramePeriodFromRate) {
    // The period is 1000 / rate in whole milliseconds, rounded down: 75 gives 13, and rates above
    // 1000 give 0.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {75, 13}, {60, 16}, {1000, 1}, {1001, 0}, {5000, 0}, {1, 1000}};
    for (auto [fps, period] : cases) {
        SetFrameRate(fps);
        EXPECT_EQ(FramePeriod, period) << fps;
    }
}

TEST_F(PacingTest, WaitEndsExactlyOnePeriodAfterTheLastWait) {
    SetFrameRate(75);
    for (int i = 0; i < 5; ++i) {
        std::uint32_t before = FrameStart;
        // Of the 13 ms period 4 are already used, so Wait has 9 left to fill.
        hl::AdvanceClock(4);   // the frame's own work
        Wait();
        EXPECT_EQ(FrameStart - before, 13u);
    }
}

TEST_F(PacingTest, LateFrameIsNotMadeUp) {
    SetFrameRate(75);
    std::uint32_t before = FrameStart;
    // 40 ms is well past the 13 ms period, so Wait must return without sleeping.
    hl::AdvanceClock(40);
    std::uint32_t slept = hl::TotalSlept();
    Wait();
    EXPECT_EQ(hl::TotalSlept(), slept);
    EXPECT_EQ(FrameStart - before, 40u);
    // The next frame is paced from the late one's end, not from where it was due.
    std::uint32_t late = FrameStart;
    hl::AdvanceClock(2);
    Wait();
    EXPECT_EQ(FrameStart - late, 13u);
    EXPECT_EQ(hl::Now(), FrameStart);
}

TEST_F(PacingTest, ZeroPeriodReturnsAfterOneReading) {
    SetFrameRate(2000);
    std::uint32_t slept = hl::TotalSlept();
    Wait();
    EXPECT_EQ(hl::TotalSlept(), slept);
    EXPECT_EQ(FrameStart, hl::Now());
}

TEST_F(PacingTest, PacingOffReturnsAtOnceAndTurnsOnVSync) {
    SetFrameRate(75);
    // With pacing off the display's vertical sync takes over the timing, and Wait returns without
    // moving the clock.
    SetFramePacing(0);
    EXPECT_EQ(elDraw::VSyncWait, 1);
    std::uint32_t t = hl::Now();
    EXPECT_EQ(Wait(), 1);
    EXPECT_EQ(hl::Now(), t);
    SetFramePacing(1);
    EXPECT_EQ(elDraw::VSyncWait, 0);
}

TEST_F(PacingTest, FrameClockAcrossTheClockWrap) {
    hl::Reset(0xFFFFFFF0u);
    ResetFrameClock();
    // 0xFFFFFFF0 + 0x30 wraps to 0x20. The unsigned difference is still 0x30, or 48 ms.
    hl::AdvanceClock(0x30);
    UpdateFrameClock();
    EXPECT_FLOAT_EQ(FrameTime, 0.048f);
}

TEST_F(PacingTest, WaitSlotOutOfRangeIsReportedAndChangesNothing) {
    ResetWaits();
    struct Case { const char* name; int (*call)(int); int slot; };
    // Valid slots are 1 to 10; 0 and 11 are the nearest numbers outside.
    const Case cases[] = {
        {"elSystem::SetWait", [](int n) { return SetWait(n, 500); }, 0},
        {"elSystem::SetWait", [](int n) { return SetWait(n, 500); }, 11},
        {"elSystem::InitWait", InitWait, 0},
        {"elSystem::InitWait", InitWait, 11},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(c.slot), 0);
        ASSERT_FALSE(hl::Boxes().empty());
        EXPECT_EQ(hl::Boxes().back().text, std::string(c.name) + " : ウェイトNoが範囲外です");
        EXPECT_EQ(hl::Boxes().back().caption, "エラー発生");
    }
    EXPECT_EQ(hl::Beeps(), 4);
    EXPECT_EQ(HasError(), 1);
    for (std::uint32_t w : WaitTable) EXPECT_EQ(w, WaitIdle);
}

TEST_F(PacingTest, WaitSlotRunsOutAfterItsTime) {
    ResetWaits();
    // An idle slot does not count as run out.
    EXPECT_EQ(IsWaitOver(3), 0);
    ASSERT_EQ(SetWait(3, 500), 1);
    hl::AdvanceClock(499);
    EXPECT_EQ(IsWaitOver(3), 0);
    // The wait is over on reaching 500 ms, not one tick later.
    hl::AdvanceClock(1);
    EXPECT_EQ(IsWaitOver(3), 1);
    ASSERT_EQ(InitWait(3), 1);
    EXPECT_EQ(IsWaitOver(3), 0);
}

TEST_F(PacingTest, DelayZeroLetsTheClockMoveAndLeavesNoFrameTime) {
    FrameTime = 0.5f;
    std::uint32_t t = hl::Now();
    std::uint32_t r = Delay(0);
    EXPECT_GE(hl::Now() - t, 1u);
    EXPECT_EQ(r, hl::Now());
    EXPECT_EQ(FrameTime, 0.0f);
}

TEST_F(PacingTest, DelayEndsAtTheClockWrap) {
    // Here a loop waiting for the clock to exceed its deadline would never end, since no 32-bit
    // value is greater than this one.
    hl::Reset(0xFFFFFFFFu);
    Delay(0);   // a deadline of the last millisecond before the wrap must still end
    EXPECT_LT(hl::Now(), 10u);
}

// The first pass after an interruption measures from its end, not from the last pass.
TEST_F(PacingTest, FrameTimeAfterReactivationAndAfterAMessageBox) {
    enum Kind { Inactive, Box, Neither };
    // Neither is the control: a plain 3000 ms stall must still be counted in full.
    for (Kind kind : {Inactive, Box, Neither}) {
        SCOPED_TRACE(kind);
        hl::Reset();
        testgame::Reset();
        hl::SetBoxDuration(3000);
        float seen = -1;
        testgame::OnFrame = [&](int frame) {
            // The interruption falls in pass 2, and pass 3 is the first to measure a FrameTime
            // after it.
            if (frame == 2) {
                if (kind == Box) {
                    Message("stop %d", 1);
                } else {
                    if (kind == Inactive) hl::SetActive(false);
                    hl::AdvanceClock(3000);
                    if (kind == Inactive) hl::SetActive(true);
                }
            }
            if (frame == 3) {
                seen = FrameTime;
                Shutdown();
            }
        };
        RunProgram();
        // 0.02 s leaves room for an ordinary frame but not for the 3 s interruption.
        if (kind == Neither) EXPECT_GE(seen, 3.0f);
        else EXPECT_LT(seen, 0.02f);
    }
}
