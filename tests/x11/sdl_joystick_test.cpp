// The SDL backend's joysticks, fed by SDL's virtual joysticks: a pad and a
// plain joystick plugged in after start, read through the framework, then
// one pulled out.
#include <gtest/gtest.h>
#include <SDL.h>
#include "platform/platform.h"
#include "system/joystick.h"

using namespace elSystem;

namespace {

class SdlJoystickTest : public ::testing::Test {
protected:
    // One start of SDL for all: its video driver is not made to start twice in a process.
    static void SetUpTestSuite() { started_ = plat::SelectBackend(plat::Backend::Native); }
    static void TearDownTestSuite() { plat::ShutdownBackend(); }
    void SetUp() override { ASSERT_TRUE(started_); }
    static inline bool started_ = false;
    // The device index of the virtual joystick with this instance id.
    static int IndexOf(SDL_JoystickID id) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
        return -1;
    }
};

TEST_F(SdlJoystickTest, VirtualDevicesAttachedAfterStartAreReadAndDropped) {
    InitJoysticks();
    int x = 9, y = 9;
    GetJoyPosition(0, &x, &y);
    EXPECT_EQ(x + y, 0);
    EXPECT_EQ(GetJoyNumpad(0), 5);

    const int padIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                   SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(padIndex, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(padIndex));
    SDL_Joystick* pad = SDL_JoystickOpen(padIndex);
    ASSERT_NE(pad, nullptr);
    const SDL_JoystickID padId = SDL_JoystickInstanceID(pad);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
    GetJoyPosition(0, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 32767);   // at rest: the middle
    EXPECT_EQ(JoyButton(0, 1), 0);
    EXPECT_EQ(JoyButton(0, 2), 1);   // B is button 2
    // Centred at rest, the d-pad pushes the position to its edges.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    CalibrateJoysticks();
    GetJoyCentre(0, &x, &y);
    EXPECT_EQ(x, 32767);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    EXPECT_EQ(GetJoyNumpad(0), 9);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, 0);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    EXPECT_EQ(GetJoyNumpad(0), 4);

    // A plain joystick: axes 0 and 1, buttons 0 to 3.
    const int stickIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 2, 4, 0);
    ASSERT_GE(stickIndex, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(stickIndex);
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualAxis(stick, 0, 32767);
    SDL_JoystickSetVirtualAxis(stick, 1, -32768);
    SDL_JoystickSetVirtualButton(stick, 3, 1);
    GetJoyPosition(1, &x, &y);
    EXPECT_EQ(x, 65535);
    EXPECT_EQ(y, 0);
    int b1, b2, b3, b4;
    GetJoyButtons(1, &b1, &b2, &b3, &b4);
    EXPECT_EQ(b1 * 1000 + b2 * 100 + b3 * 10 + b4, 1);

    // The pad pulled out: the joystick is joystick 0 now, and joystick 1 is gone.
    SDL_JoystickClose(pad);
    ASSERT_EQ(SDL_JoystickDetachVirtual(IndexOf(padId)), 0) << SDL_GetError();
    GetJoyPosition(0, &x, &y);
    EXPECT_EQ(x, 65535);
    EXPECT_EQ(GetJoyNumpad(1), 5);
    EXPECT_EQ(JoyButton(1, 1), 0);
    SDL_JoystickClose(stick);
}

// Pads plugged in after start read at rest as the middle, and the second
// keeps its centre when the first is pulled out and it becomes joystick 0.
TEST_F(SdlJoystickTest, PadsPluggedInLaterReadAtRestAndKeepTheirCentres) {
    while (SDL_NumJoysticks() > 0 && SDL_JoystickDetachVirtual(0) == 0) {
    }
    ASSERT_EQ(SDL_NumJoysticks(), 0);
    InitJoysticks();
    SDL_Joystick* pads[2];
    SDL_JoystickID ids[2];
    for (int i = 0; i < 2; ++i) {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        pads[i] = SDL_JoystickOpen(index);
        ASSERT_NE(pads[i], nullptr);
        ids[i] = SDL_JoystickInstanceID(pads[i]);
        EXPECT_EQ(GetJoyNumpad(i), 5) << "pad " << i;
    }
    SDL_JoystickSetVirtualAxis(pads[1], SDL_CONTROLLER_AXIS_LEFTX, 32767);
    EXPECT_EQ(GetJoyNumpad(1), 6);
    SDL_JoystickClose(pads[0]);
    ASSERT_EQ(SDL_JoystickDetachVirtual(IndexOf(ids[0])), 0) << SDL_GetError();
    EXPECT_EQ(GetJoyNumpad(0), 6);
    int x, y;
    GetJoyCentre(0, &x, &y);
    EXPECT_EQ(x, 32767);
    SDL_JoystickClose(pads[1]);
    ASSERT_EQ(SDL_JoystickDetachVirtual(IndexOf(ids[1])), 0) << SDL_GetError();
}

// SDL's joystick subsystem stopped with devices open (as SDL_Quit stops it):
// the next start finds the devices afresh instead of the ones SDL closed.
TEST_F(SdlJoystickTest, AfterTheSubsystemStoppedDevicesAreFoundAgain) {
    for (int round = 0; round < 2; ++round) {
        InitJoysticks();
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* pad = SDL_JoystickOpen(index);
        ASSERT_NE(pad, nullptr);
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_Y, 1);
        EXPECT_EQ(JoyButton(0, 4), 1) << "round " << round;
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
    }
}

}  // namespace
