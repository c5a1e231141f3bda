/*
 * Polls two joysticks and turns their raw readings into directions, button edges, timed ramps and
 * a sliding virtual stick. Button and position reads pass through Read, which first makes sure
 * that the centre stored for the number belongs to the device that answered. Joysticks holds the
 * state of each number, and g_owner remembers whose centre it is. Speeds have to be set after
 * InitJoysticks, which zeroes them; at speed 0 neither stick nor ramps move. Edges, ramps and the
 * stick advance on each successful call, not by themselves, so they expect one call a frame.
 */
#include "system/joystick.h"
#include "platform/joystick.h"
#include "system/input.h"
#include "system/pacing.h"

namespace elSystem {

JoystickState Joysticks[JoystickCount];

namespace {

bool Valid(int joystick) { return joystick >= 0 && joystick < JoystickCount; }
bool ValidButton(int button) { return button >= 1 && button <= JoyButtonCount; }

// The device whose centre each number holds. Devices are renumbered when
// one is pulled out, and a pad plugged in after start has no centre yet.
struct CentreOwner {
    // False after a failed sample or once the centre has moved to another number; device means
    // nothing then.
    bool known;
    std::uint32_t device;
};
CentreOwner g_owner[JoystickCount];

bool Query(int joystick, std::uint32_t flags, plat::JoyInfoEx* info) {
    *info = plat::JoyInfoEx{};
    info->size = sizeof *info;
    info->flags = flags;
    // The range check comes first, so a negative number is never converted to unsigned and passed
    // on.
    return Valid(joystick) && plat::JoyGetPosEx(static_cast<unsigned>(joystick), info) == plat::JOYERR_NOERROR;
}

// Whatever position the stick has now becomes its centre, so it should be at rest. On failure the
// owner stays unknown, which makes the next successful read sample again. The index is not checked
// here.
void SampleCentre(int joystick) {
    plat::JoyInfoEx info;
    const bool ok = Query(joystick, plat::JOY_RETURNALL | plat::JOY_USEDEADZONE, &info);
    Joysticks[joystick].JoyCentreX = ok ? static_cast<int>(info.xpos) : 0;
    Joysticks[joystick].JoyCentreY = ok ? static_cast<int>(info.ypos) : 0;
    g_owner[joystick] = CentreOwner{ok, info.device};
}

// A device answering on a number for the first time brings the centre it
// had under its old number, or has its centre taken now.
void FollowDevice(int joystick, std::uint32_t device) {
    if (g_owner[joystick].known && g_owner[joystick].device == device) return;
    for (int other = 0; other < JoystickCount; ++other) {
        // With pads on 0 and 1, pulling out the first may make the second answer on 0. Its centre
        // then moves from 1 to 0, and 1 is marked unknown so that a pad arriving there is sampled
        // afresh.
        if (other == joystick || !g_owner[other].known || g_owner[other].device != device) continue;
        Joysticks[joystick].JoyCentreX = Joysticks[other].JoyCentreX;
        Joysticks[joystick].JoyCentreY = Joysticks[other].JoyCentreY;
        g_owner[joystick] = g_owner[other];
        g_owner[other].known = false;
        return;
    }
    SampleCentre(joystick);
}

bool Read(int joystick, std::uint32_t flags, plat::JoyInfoEx* info) {
    if (!Query(joystick, flags, info)) return false;
    // Safe to index with the number here, as Query has already refused one out of range.
    FollowDevice(joystick, info->device);
    return true;
}

bool ReadButtons(int joystick, bool down[JoyButtonCount]) {
    plat::JoyInfoEx info;
    if (!Read(joystick, plat::JOY_RETURNBUTTONS, &info)) return false;
    for (int b = 0; b < JoyButtonCount; ++b) down[b] = (info.buttons >> b) & 1;
    return true;
}

bool ReadPosition(int joystick, int* x, int* y) {
    plat::JoyInfoEx info;
    if (!Read(joystick, plat::JOY_RETURNX | plat::JOY_RETURNY | plat::JOY_USEDEADZONE, &info)) return false;
    *x = static_cast<int>(info.xpos);
    *y = static_cast<int>(info.ypos);
    return true;
}

// The outer halves of the travel count as pushed: with a centre of 32767, values up to 16383 give
// -1, values from 49150 give 1, and those between give 0.
int Direction(int value, int centre) {
    if (value <= centre / 2) return -1;
    if (value >= centre + centre / 2) return 1;
    return 0;
}

// Release drops the ramp to 0 at once. At a rate of 50, a frame of 0.02 seconds adds 1, so a full
// ramp takes two seconds.
float Ramp(float ramp, bool down, float rate) {
    if (!down) return 0;
    ramp += rate * FrameTime;
    return ramp > 100 ? 100 : ramp;
}

// One axis of the virtual stick: pushed toward the direction, or back to rest.
float Slide(float value, int direction, float speed) {
    const float step = speed * FrameTime;
    if (direction != 0) {
        value += static_cast<float>(direction) * step;
        if (value >= 100) return 100;
        if (value <= -100) return -100;
        return value;
    }
    // The return stops at rest instead of crossing it: 0.5 with a step of 2 gives 0, not -1.5.
    if (value > 0) return value - step < 0 ? 0 : value - step;
    if (value < 0) return value + step > 0 ? 0 : value + step;
    return value;
}

void PutFour(const int v[JoyButtonCount], int* b1, int* b2, int* b3, int* b4) {
    *b1 = v[0];
    *b2 = v[1];
    *b3 = v[2];
    *b4 = v[3];
}

}  // namespace

void InitJoysticks() {
    // Has the driver reload its device configuration, so it must come before the centres are
    // sampled.
    plat::JoyConfigChanged(0);
    CalibrateJoysticks();
    for (JoystickState& j : Joysticks) {
        // The centres just sampled are carried across the reset, which keeps them in step with
        // g_owner.
        const int centreX = j.JoyCentreX, centreY = j.JoyCentreY;
        j = JoystickState{};
        j.JoyCentreX = centreX;
        j.JoyCentreY = centreY;
    }
}

void CalibrateJoysticks() {
    for (int n = 0; n < JoystickCount; ++n) SampleCentre(n);
}

void ResetJoyRamps() {
    for (JoystickState& j : Joysticks) {
        j.StickX = j.StickY = 0;
        for (float& r : j.ButtonRamp) r = 0;
    }
}

void SetJoySpeeds(int joystick, float stickSpeed, float rampRate) {
    if (!Valid(joystick)) return;
    Joysticks[joystick].StickSpeed = stickSpeed;
    Joysticks[joystick].ButtonRampRate = rampRate;
}

void GetJoyCentre(int joystick, int* x, int* y) {
    *x = Valid(joystick) ? Joysticks[joystick].JoyCentreX : 0;
    *y = Valid(joystick) ? Joysticks[joystick].JoyCentreY : 0;
}

int JoyButton(int joystick, int button) {
    bool down[JoyButtonCount];
    // down is filled only when ReadButtons succeeds, so the order of these tests matters.
    return ValidButton(button) && ReadButtons(joystick, down) && down[button - 1] ? 1 : 0;
}

void GetJoyButtons(int joystick, int* b1, int* b2, int* b3, int* b4) {
    bool down[JoyButtonCount];
    int v[JoyButtonCount] = {};
    if (ReadButtons(joystick, down))
        for (int b = 0; b < JoyButtonCount; ++b) v[b] = down[b] ? 1 : 0;
    PutFour(v, b1, b2, b3, b4);
}

int PollJoyButton(int joystick, int button) {
    bool down[JoyButtonCount];
    // A failed read returns 0 but leaves the stored edge, so a button held before and after it
    // goes on as held.
    if (!ValidButton(button) || !ReadButtons(joystick, down)) return 0;
    int& edge = Joysticks[joystick].ButtonEdge[button - 1];
    edge = NextEdgeState(edge, down[button - 1]);
    return edge;
}

void PollJoyButtons(int joystick, int* b1, int* b2, int* b3, int* b4) {
    bool down[JoyButtonCount];
    int v[JoyButtonCount] = {};
    if (ReadButtons(joystick, down)) {
        // The edges are shared with PollJoyButton. Polling a button through both in one frame
        // advances it twice, and a fresh press already reads as held the second time.
        for (int b = 0; b < JoyButtonCount; ++b) {
            int& edge = Joysticks[joystick].ButtonEdge[b];
            v[b] = edge = NextEdgeState(edge, down[b]);
        }
    }
    PutFour(v, b1, b2, b3, b4);
}

int JoyButtonRamp(int joystick, int button) {
    if (!Valid(joystick) || !ValidButton(button)) return 0;
    JoystickState& j = Joysticks[joystick];
    float& ramp = j.ButtonRamp[button - 1];
    // A failed read counts as released.
    ramp = Ramp(ramp, JoyButton(joystick, button) == 1, j.ButtonRampRate);
    return static_cast<int>(ramp);
}

void GetJoyButtonRamps(int joystick, int* b1, int* b2, int* b3, int* b4) {
    bool down[JoyButtonCount];
    int v[JoyButtonCount] = {};
    // A failed read reports zeros but keeps the stored ramps, whereas JoyButtonRamp sets its ramp
    // back to 0.
    if (ReadButtons(joystick, down)) {
        JoystickState& j = Joysticks[joystick];
        for (int b = 0; b < JoyButtonCount; ++b) {
            j.ButtonRamp[b] = Ramp(j.ButtonRamp[b], down[b], j.ButtonRampRate);
            v[b] = static_cast<int>(j.ButtonRamp[b]);
        }
    }
    PutFour(v, b1, b2, b3, b4);
}

void GetJoyPosition(int joystick, int* x, int* y) {
    if (!ReadPosition(joystick, x, y)) *x = *y = 0;
}

void GetJoyDirection(int joystick, int* x, int* y) {
    int rawX, rawY;
    if (!ReadPosition(joystick, &rawX, &rawY)) {
        *x = *y = 0;
        return;
    }
    *x = Direction(rawX, Joysticks[joystick].JoyCentreX);
    *y = Direction(rawY, Joysticks[joystick].JoyCentreY);
}

// Up and right is x = 1, y = -1, giving 5 + 1 + 3 = 9. A failed read gives 5, the same as a
// centred stick.
int GetJoyNumpad(int joystick) {
    int x, y;
    GetJoyDirection(joystick, &x, &y);
    // Rows of the keypad from the top: 7 8 9, 4 5 6, 1 2 3.
    return 5 + x - 3 * y;
}

void GetJoyStick(int joystick, int* x, int* y) {
    int rawX, rawY;
    if (!ReadPosition(joystick, &rawX, &rawY)) {
        *x = *y = 0;
        return;
    }
    JoystickState& j = Joysticks[joystick];
    // The fraction stays in the state and only the results are truncated; at speed 20 and 0.01
    // seconds a frame, each step is 0.2 and would otherwise be lost.
    j.StickX = Slide(j.StickX, Direction(rawX, j.JoyCentreX), j.StickSpeed);
    j.StickY = Slide(j.StickY, Direction(rawY, j.JoyCentreY), j.StickSpeed);
    *x = static_cast<int>(j.StickX);
    *y = static_cast<int>(j.StickY);
}

}  // namespace elSystem
