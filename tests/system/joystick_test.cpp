// Joysticks on scripted pads: the centre, directions, edges, the virtual
// stick, the ramps, failed reads and pads plugged in while running.
#include <gtest/gtest.h>
#include <vector>
#include "draw/display.h"
#include "draw/present.h"
#include "platform/headless/headless.h"
#include "platform/joystick.h"
#include "support/headless_fixture.h"
#include "support/test_game.h"
#include "system/input.h"
#include "system/joystick.h"
#include "system/pacing.h"
#include "system/shell.h"

namespace hl = plat::headless;
using namespace elSystem;

namespace {

// Runs the joystick functions against scripted pads: a test attaches a pad, sets its raw position
// or buttons, and checks both the returned values and the state kept in Joysticks. Pads are mostly
// placed before InitJoysticks, because that call samples the centre which GetJoyCentre reports.
// FrameTime is fixed, so every GetJoyStick or ramp call stands for one frame and a speed can be
// checked by counting calls. Raw axes run from 0 to 65535, with the middle at 32767.
constexpr int kMiddle = 32767;

class JoystickTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The stick and ramp tests count calls as frames of this length: at 200 per second, one
        // call moves the stick by 200 / 60 = 3.33.
        FrameTime = 1.0f / 60;
    }
    void TearDown() override {
        // Either of these globals makes button polls read 0 when set, so both are cleared here and
        // cannot leak into the next test.
        elDraw::TransitionLevel = 0;
        InputLocked = 0;
        HeadlessTest::TearDown();
    }
    // A pad at rest when the joysticks start.
    int PadAtRest() {
        // Call this before InitJoysticks: the position set here is the one sampled as the centre.
        int pad = hl::AttachJoystick();
        hl::SetJoyPosition(pad, kMiddle, kMiddle);
        return pad;
    }
};

TEST_F(JoystickTest, CentreIsSampledAtInitialisationAndZeroWithoutAPad) {
    int pad = hl::AttachJoystick();
    hl::SetJoyPosition(pad, 30000, 33000);   // within the dead zone: both read as the middle
    InitJoysticks();
    int x = -1, y = -1;
    GetJoyCentre(0, &x, &y);
    EXPECT_EQ(x, kMiddle);
    EXPECT_EQ(y, kMiddle);
    // Index 1 has no pad, and its centre is 0,0 rather than the middle.
    GetJoyCentre(1, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);

    // A stick held off the middle at start becomes the reference.
    hl::SetJoyPosition(pad, 60000, 1000);
    // Calibrating samples the centre again from where the stick is now, with no new InitJoysticks.
    CalibrateJoysticks();
    GetJoyCentre(0, &x, &y);
    EXPECT_EQ(x, 60000);
    EXPECT_EQ(y, 1000);
    // The raw position outside the dead zone comes back as it is.
    GetJoyPosition(0, &x, &y);
    EXPECT_EQ(x, 60000);
    EXPECT_EQ(y, 1000);
}

TEST_F(JoystickTest, TheScreenCreationStartsTheJoysticks) {
    int pad = hl::AttachJoystick();
    hl::SetJoyPosition(pad, 40000, 20000);
    int screen = 0, x = 0, y = 0;
    // The test makes no InitJoysticks call of its own, so the centre read in the first pass shows
    // that the start-up did it. 40000 and 20000 differ from the middle and from the 0 of a missing
    // pad.
    testgame::OnInit = [&] {
        screen = elDraw::Screen(800, 600, 1);
        Scene = 1;
    };
    testgame::OnFrame = [&](int) {
        GetJoyCentre(0, &x, &y);
        Shutdown();
    };
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(screen, 1);
    EXPECT_GE(hl::JoystickStarts(), 1);
    EXPECT_EQ(x, 40000);
    EXPECT_EQ(y, 20000);
}

TEST_F(JoystickTest, DirectionThresholdsAroundTheCentre) {
    int pad = PadAtRest();
    InitJoysticks();
    struct Case { int raw, direction; };
    // The pairs 16383/16384 and 49149/49150 pin both limits: 16383 is the last value that reads as
    // -1, 49150 the first that reads as 1.
    const Case cases[] = {{0, -1}, {16383, -1}, {16384, 0}, {kMiddle, 0}, {49149, 0}, {49150, 1}, {65535, 1}};
    for (const Case& c : cases) {
        hl::SetJoyPosition(pad, c.raw, c.raw);
        // 9 is no valid direction, so an output left unwritten fails the checks.
        int x = 9, y = 9;
        GetJoyDirection(0, &x, &y);
        EXPECT_EQ(x, c.direction) << c.raw;
        EXPECT_EQ(y, c.direction) << c.raw;
    }
}

TEST_F(JoystickTest, NumpadCodesOfTheNineDirections) {
    int pad = PadAtRest();
    InitJoysticks();
    struct Case { int x, y, code; };
    // Raw y grows downwards, so y = 0 gives the top row 7 8 9. The code is 5 + dx - 3 * dy: for
    // 65535,0 the directions are 1 and -1, and 5 + 1 + 3 = 9.
    const Case cases[] = {{0, 0, 7}, {kMiddle, 0, 8}, {65535, 0, 9}, {0, kMiddle, 4}, {kMiddle, kMiddle, 5},
                          {65535, kMiddle, 6}, {0, 65535, 1}, {kMiddle, 65535, 2}, {65535, 65535, 3}};
    for (const Case& c : cases) {
        hl::SetJoyPosition(pad, c.x, c.y);
        EXPECT_EQ(GetJoyNumpad(0), c.code) << c.x << "," << c.y;
    }
    EXPECT_EQ(GetJoyNumpad(1), 5);   // no second pad
}

TEST_F(JoystickTest, ButtonEdgesFollowPressHoldAndRelease) {
    int pad = PadAtRest();
    InitJoysticks();
    hl::SetJoyButton(pad, 2, true);
    // JoyButton reports only down or up and uses up no edge: the first poll below still sees a new
    // press. Buttons count from 1.
    EXPECT_EQ(JoyButton(0, 2), 1);
    EXPECT_EQ(JoyButton(0, 1), 0);
    int seen[5];
    // Each poll is compared with the one before it: 1 is a new press, 3 still held, 2 just
    // released, 0 up. Three polls while down give 1, 3, 3, and two after the release give 2, 0.
    for (int i = 0; i < 3; ++i) seen[i] = PollJoyButton(0, 2);
    hl::SetJoyButton(pad, 2, false);
    for (int i = 3; i < 5; ++i) seen[i] = PollJoyButton(0, 2);
    EXPECT_EQ(std::vector<int>(seen, seen + 5), (std::vector<int>{1, 3, 3, 2, 0}));

    // All four at once, each with its own edge.
    hl::SetJoyButton(pad, 1, true);
    hl::SetJoyButton(pad, 4, true);
    int b1, b2, b3, b4;
    PollJoyButtons(0, &b1, &b2, &b3, &b4);
    EXPECT_EQ(b1, 1);
    EXPECT_EQ(b2, 0);
    EXPECT_EQ(b4, 1);
    hl::SetJoyButton(pad, 1, false);
    PollJoyButtons(0, &b1, &b2, &b3, &b4);
    EXPECT_EQ(b1, 2);
    EXPECT_EQ(b4, 3);
    GetJoyButtons(0, &b1, &b2, &b3, &b4);
    // The four plain states are packed into decimal digits: only button 4 is down, so 0001 is 1.
    EXPECT_EQ(b1 * 1000 + b2 * 100 + b3 * 10 + b4, 1);
}

TEST_F(JoystickTest, BlockedInputReadsButtonsAsUp) {
    int pad = PadAtRest();
    InitJoysticks();
    hl::SetJoyButton(pad, 1, true);
    EXPECT_EQ(PollJoyButton(0, 1), 1);
    InputLocked = 1;
    // Blocking gives 0, not the release code 2, and forgets the press.
    EXPECT_EQ(PollJoyButton(0, 1), 0);
    InputLocked = 0;
    elDraw::TransitionLevel = 2;
    EXPECT_EQ(PollJoyButton(0, 1), 0);
    elDraw::TransitionLevel = 0;
    EXPECT_EQ(PollJoyButton(0, 1), 1);   // still held: a new press
}

TEST_F(JoystickTest, VirtualStickSlidesToFullDeflectionAndBack) {
    int pad = PadAtRest();
    InitJoysticks();
    int x, y;
    hl::SetJoyPosition(pad, 65535, kMiddle);
    GetJoyStick(0, &x, &y);
    EXPECT_EQ(x, 0);   // no speed set yet: nothing moves
    SetJoySpeeds(0, 200, 0);
    // At 3.33 per call, 29 calls reach 96.67, just short of the limit. The 30th would make 100,
    // and the calls up to 40 absorb float rounding and show that the value stays capped.
    for (int frame = 1; frame <= 29; ++frame) GetJoyStick(0, &x, &y);
    EXPECT_GT(x, 90);
    EXPECT_LT(x, 100);
    for (int frame = 30; frame <= 40; ++frame) GetJoyStick(0, &x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(Joysticks[0].StickX, 100.0f);
    EXPECT_EQ(y, 0);

    hl::SetJoyPosition(pad, kMiddle, 0);   // let go of x, push y up
    // Both axes move in the same calls: x falls from 100 to about 3.33 while y goes from 0 to
    // about -96.67.
    for (int frame = 1; frame <= 29; ++frame) GetJoyStick(0, &x, &y);
    EXPECT_GT(x, 0);
    EXPECT_LT(y, -90);
    for (int frame = 30; frame <= 31; ++frame) GetJoyStick(0, &x, &y);
    EXPECT_EQ(Joysticks[0].StickX, 0.0f);   // stops at rest, never past it
    EXPECT_EQ(y, -100);

    // The reset clears the deflection but keeps the speed that was set.
    ResetJoyRamps();
    EXPECT_EQ(Joysticks[0].StickY, 0.0f);
    EXPECT_EQ(Joysticks[0].StickSpeed, 200.0f);
}

TEST_F(JoystickTest, RampsGrowWhileHeldCapAtHundredAndDropOnRelease) {
    int pad = PadAtRest();
    InitJoysticks();
    SetJoySpeeds(0, 0, 50);
    hl::SetJoyButton(pad, 3, true);
    EXPECT_EQ(JoyButtonRamp(0, 3), 0);   // 0.83 truncated
    int ramp = 0;
    // Each call adds 50 / 60 = 0.83. With the call above, 121 calls would make 100.83 without the
    // cap.
    for (int frame = 2; frame <= 121; ++frame) ramp = JoyButtonRamp(0, 3);
    EXPECT_EQ(ramp, 100);
    // The stored ramps are indexed from 0, so button 3 is element 2.
    EXPECT_EQ(Joysticks[0].ButtonRamp[2], 100.0f);
    hl::SetJoyButton(pad, 3, false);
    EXPECT_EQ(JoyButtonRamp(0, 3), 0);

    hl::SetJoyButton(pad, 1, true);
    int b1, b2, b3, b4;
    // 60 calls add up to 50, but float rounding may leave the sum just below it, which truncates
    // to 49.
    for (int frame = 1; frame <= 60; ++frame) GetJoyButtonRamps(0, &b1, &b2, &b3, &b4);
    EXPECT_GE(b1, 49);
    EXPECT_LE(b1, 50);
    EXPECT_EQ(b3, 0);

    // A pad pulled out: the multi-button read leaves the ramps alone, the
    // single one counts the button as released.
    hl::DetachJoystick(pad);
    GetJoyButtonRamps(0, &b1, &b2, &b3, &b4);
    EXPECT_EQ(b1, 0);
    EXPECT_GT(Joysticks[0].ButtonRamp[0], 48.0f);
    EXPECT_EQ(JoyButtonRamp(0, 1), 0);
    EXPECT_EQ(Joysticks[0].ButtonRamp[0], 0.0f);
}

TEST_F(JoystickTest, FailedReadsGiveNeutralResultsAndChangeNothing) {
    int pad = PadAtRest();
    InitJoysticks();
    SetJoySpeeds(0, 200, 50);
    hl::SetJoyPosition(pad, 65535, 65535);
    hl::SetJoyButton(pad, 1, true);
    int x, y;
    GetJoyStick(0, &x, &y);
    EXPECT_EQ(PollJoyButton(0, 1), 1);
    // Taken after one stick step and one press, so StickX and the edge are not zero and a failed
    // read that cleared them would show.
    const JoystickState before = Joysticks[0];
    hl::DetachJoystick(pad);

    int b[4] = {9, 9, 9, 9};
    x = y = 9;
    GetJoyPosition(0, &x, &y);
    EXPECT_EQ(x + y, 0);
    x = y = 9;
    GetJoyDirection(0, &x, &y);
    EXPECT_EQ(x + y, 0);
    x = y = 9;
    GetJoyStick(0, &x, &y);
    EXPECT_EQ(x + y, 0);
    EXPECT_EQ(GetJoyNumpad(0), 5);
    EXPECT_EQ(JoyButton(0, 1), 0);
    // The lost pad reads as 0 and not as a release, and the stored edge keeps its value, as
    // checked below.
    EXPECT_EQ(PollJoyButton(0, 1), 0);
    GetJoyButtons(0, &b[0], &b[1], &b[2], &b[3]);
    EXPECT_EQ(b[0] + b[1] + b[2] + b[3], 0);
    b[0] = 9;
    PollJoyButtons(0, &b[0], &b[1], &b[2], &b[3]);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(Joysticks[0].StickX, before.StickX);
    EXPECT_EQ(Joysticks[0].ButtonEdge[0], before.ButtonEdge[0]);

    // Numbers callers may not pass read as a joystick that is not there.
    EXPECT_EQ(JoyButton(2, 1), 0);
    EXPECT_EQ(JoyButton(0, 5), 0);
    EXPECT_EQ(PollJoyButton(-1, 1), 0);
    EXPECT_EQ(GetJoyNumpad(7), 5);
    plat::JoyInfoEx info{};
    EXPECT_EQ(plat::JoyGetPosEx(0, &info), plat::JOYERR_PARMS);   // size not set
}

TEST_F(JoystickTest, PadsPluggedInLaterAreReadInTheOrderTheyCame) {
    // No pad exists yet; the ones attached below are read without another InitJoysticks.
    InitJoysticks();
    EXPECT_EQ(GetJoyNumpad(0), 5);
    int first = hl::AttachJoystick();
    hl::SetJoyPosition(first, 0, kMiddle);
    int x, y;
    GetJoyPosition(0, &x, &y);
    EXPECT_EQ(x, 0);
    CalibrateJoysticks();
    int second = hl::AttachJoystick();
    hl::SetJoyPosition(second, 65535, kMiddle);
    GetJoyPosition(1, &x, &y);
    EXPECT_EQ(x, 65535);

    // The first pulled out: the second becomes joystick 0, and a third one plugged in is joystick 1.
    hl::DetachJoystick(first);
    GetJoyPosition(0, &x, &y);
    EXPECT_EQ(x, 65535);
    // Joysticks are numbered by the pads present, so index 1 is empty until the third pad arrives.
    GetJoyPosition(1, &x, &y);
    EXPECT_EQ(x, 0);
    int third = hl::AttachJoystick();
    hl::SetJoyPosition(third, 12345, kMiddle);
    GetJoyPosition(1, &x, &y);
    EXPECT_EQ(x, 12345);
}

}  // namespace

// A pad plugged in after start has its centre taken at its first read, and
// keeps it when an earlier pad is pulled out and it is renumbered.
TEST_F(JoystickTest, EachDeviceBringsItsOwnCentre) {
    InitJoysticks();
    SetJoySpeeds(0, 200, 0);
    int first = PadAtRest();
    int x = -1, y = -1;
    GetJoyStick(0, &x, &y);
    EXPECT_EQ(x * 1000 + y, 0);
    GetJoyCentre(0, &x, &y);
    EXPECT_EQ(x, kMiddle);
    EXPECT_EQ(y, kMiddle);
    EXPECT_EQ(GetJoyNumpad(0), 5);

    // Any read is a first read, a button read too.
    int second = hl::AttachJoystick();
    hl::SetJoyPosition(second, 40000, 20000);   // held off the middle as it came
    EXPECT_EQ(JoyButton(1, 1), 0);
    hl::SetJoyPosition(second, 60000, 20000);   // right: at 40000 + 40000 / 2
    EXPECT_EQ(GetJoyNumpad(1), 6);

    // The first pulled out while the second is pushed: the second is
    // joystick 0 now, with the centre it came with.
    hl::DetachJoystick(first);
    EXPECT_EQ(GetJoyNumpad(0), 6);
    GetJoyCentre(0, &x, &y);
    EXPECT_EQ(x, 40000);
    EXPECT_EQ(y, 20000);

    // A third plugged in takes number 1 and its own centre, not the second's.
    int third = hl::AttachJoystick();
    hl::SetJoyPosition(third, 45000, 25000);
    EXPECT_EQ(GetJoyNumpad(1), 5);
    GetJoyCentre(1, &x, &y);
    EXPECT_EQ(x, 45000);
    EXPECT_EQ(y, 25000);
}
