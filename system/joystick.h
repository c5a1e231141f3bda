// Joysticks 0 and 1: raw and digital readings, button edges with the four
// values of the polled keys, a virtual stick that slides toward +-100 while
// pushed, and per-button ramps that grow while a button is held. The
// stick's centre, sampled at initialisation or when a device first answers
// on its number, is the reference of every direction test; a device
// renumbered when another is pulled out keeps its centre.
#pragma once

namespace elSystem {

constexpr int JoystickCount = 2;
constexpr int JoyButtonCount = 4;

struct JoystickState {
    int JoyCentreX, JoyCentreY;   // 0 while no device answers on the number
    float StickX, StickY;         // -100 .. 100
    float StickSpeed;             // units per second of the virtual stick
    float ButtonRamp[JoyButtonCount];   // buttons 1..4 at [0..3]
    float ButtonRampRate;
    int ButtonEdge[JoyButtonCount];
};

extern JoystickState Joysticks[JoystickCount];

// Every operation takes the joystick (0 or 1) first, and a button 1 to 4
// where it takes one; others read as a joystick that is not there.

// Called by the screen creation: a fresh look at the devices, the centres
// sampled, every smoothed value, edge and speed 0.
void InitJoysticks();
void CalibrateJoysticks();
// Virtual sticks and ramps back to 0 (edges and speeds stay).
void ResetJoyRamps();
void SetJoySpeeds(int joystick, float stickSpeed, float rampRate);
void GetJoyCentre(int joystick, int* x, int* y);
int JoyButton(int joystick, int button);
void GetJoyButtons(int joystick, int* b1, int* b2, int* b3, int* b4);
int PollJoyButton(int joystick, int button);
void PollJoyButtons(int joystick, int* b1, int* b2, int* b3, int* b4);
int JoyButtonRamp(int joystick, int button);
void GetJoyButtonRamps(int joystick, int* b1, int* b2, int* b3, int* b4);
void GetJoyPosition(int joystick, int* x, int* y);
// -1, 0 or +1 per axis against the centre.
void GetJoyDirection(int joystick, int* x, int* y);
// The direction as a numeric-keypad digit (8 up, 2 down, 5 centre).
int GetJoyNumpad(int joystick);
void GetJoyStick(int joystick, int* x, int* y);

}  // namespace elSystem
