// Joysticks 0 and 1 live: raw and digital readings, button edges, ramps and
// the virtual stick.
#include "demo/demo.h"
#include "draw/fill.h"
#include "system/joystick.h"

namespace {

// Units a second for the virtual stick, which runs from -100 to 100, and for the button ramps.
struct Speed { float stick, ramp; };
constexpr Speed kSpeeds[3] = {{100, 25}, {200, 50}, {400, 100}};
// An index into kSpeeds. It outlives a visit, and Enter applies it again.
int g_speed = 1;

// Sets every joystick alike, so the single line showing the current speeds holds for both columns.
void SetSpeeds(int choice) {
    g_speed = choice;
    for (int j = 0; j < elSystem::JoystickCount; ++j)
        elSystem::SetJoySpeeds(j, kSpeeds[choice].stick, kSpeeds[choice].ramp);
}

void Enter() { SetSpeeds(g_speed); }

// One joystick's column; every read advances what it reads, once a frame.
void ShowJoystick(int j, int left) {
    // Every line below moves y down within its own call, so y ends at the stick line and the
    // square is placed relative to it.
    int y = DemoTop + 80;
    int cx, cy, x, py, dx, dy, b[4], e[4], r[4], sx, sy;
    elSystem::GetJoyCentre(j, &cx, &cy);
    elSystem::GetJoyPosition(j, &x, &py);
    elSystem::GetJoyDirection(j, &dx, &dy);
    const int numpad = elSystem::GetJoyNumpad(j);
    elSystem::GetJoyButtons(j, &b[0], &b[1], &b[2], &b[3]);
    elSystem::PollJoyButtons(j, &e[0], &e[1], &e[2], &e[3]);
    elSystem::GetJoyButtonRamps(j, &r[0], &r[1], &r[2], &r[3]);
    elSystem::GetJoyStick(j, &sx, &sy);

    DemoText(left, y, "Joystick %d", j);
    DemoText(left, y += 24, "centre    %5d %5d", cx, cy);
    DemoText(left, y += 20, "position  %5d %5d", x, py);
    DemoText(left, y += 20, "direction %+2d %+2d   numpad %d", dx, dy, numpad);
    DemoText(left, y += 20, "buttons   %d %d %d %d", b[0], b[1], b[2], b[3]);
    DemoText(left, y += 20, "edges     %d %d %d %d", e[0], e[1], e[2], e[3]);
    DemoText(left, y += 20, "ramps     %3d %3d %3d %3d", r[0], r[1], r[2], r[3]);
    DemoText(left, y += 20, "stick     %4d %4d", sx, sy);

    // The virtual stick as a dot in its square of -100..100.
    const int top = y + 30, size = 101;
    // The white area leaves a one-pixel margin around the frame, which is 101 across to give each
    // of the dot's positions its own pixel.
    elDraw::FillRectWhite(left, top, left + size + 2, top + size + 2);
    elDraw::FrameRect(left + 1, top + 1, left + size + 1, top + size + 1);
    // Shifts -100..100 to 0..200 and halves it to 0..100: a stick at -100 lands on offset 0, at
    // rest on 50 and at 100 on 100. Neighbouring stick values can share a pixel.
    const int px = left + 1 + (sx + 100) / 2, pyDot = top + 1 + (sy + 100) / 2;
    elDraw::FillRect(px - 2, pyDot - 2, px + 3, pyDot + 3, 0);
}

void Frame() {
    // The keys come before both columns, so a calibration, reset or new speed is in force when
    // this frame's readings are taken.
    if (DemoPressed('C')) elSystem::CalibrateJoysticks();
    if (DemoPressed('R')) elSystem::ResetJoyRamps();
    for (int i = 0; i < 3; ++i)
        if (DemoPressed('1' + i)) SetSpeeds(i);
    DemoText(40, DemoTop + 16, "C: take the centres again (hold the sticks at rest)   R: sticks and ramps to 0");
    DemoText(40, DemoTop + 36, "1 / 2 / 3: slow, normal, fast stick and ramps (now %d: stick %.0f/s, ramps %.0f/s)",
             g_speed + 1, kSpeeds[g_speed].stick, kSpeeds[g_speed].ramp);
    DemoText(40, DemoTop + 56, "Edges: 0 up, 1 went down, 3 held, 2 went up. A joystick that is not there reads 0.");
    ShowJoystick(0, 40);
    ShowJoystick(1, 420);
}

}  // namespace

extern const DemoScene JoystickScene = {"joystick", "Joysticks and pads", Enter, Frame, nullptr};
