// Joysticks and pads, read as the multimedia joystick call reads them.
//
// Joysticks 0 and 1 are the first two connected devices in the order they
// were attached; a device plugged in or pulled out while the program runs is
// picked up or dropped at the next read. Positions run 0..65535 with the
// middle at 32767, y growing downwards. Buttons 1 to 4 are a pad's face
// buttons A, B, X, Y (buttons 0 to 3 of a plain joystick). A pad's d-pad
// (a plain joystick's first hat) pushes the position to its edge.
#pragma once
#include <cstdint>

namespace plat {

struct JoyInfoEx {
    std::uint32_t size;    // sizeof(JoyInfoEx), or the read fails with JOYERR_PARMS
    std::uint32_t flags;   // JOY_RETURN* and JOY_USEDEADZONE: what to fill
    std::uint32_t xpos, ypos;
    std::uint32_t buttons;   // JOY_BUTTON1 .. JOY_BUTTON4
    // Set by every read that succeeds: the device answering, the same value
    // for as long as it stays plugged in, so a caller sees a renumbering.
    std::uint32_t device;
};

constexpr std::uint32_t JOY_RETURNX = 0x1;
constexpr std::uint32_t JOY_RETURNY = 0x2;
constexpr std::uint32_t JOY_RETURNBUTTONS = 0x80;
constexpr std::uint32_t JOY_RETURNALL = 0xFF;
constexpr std::uint32_t JOY_USEDEADZONE = 0x800;

constexpr std::uint32_t JOY_BUTTON1 = 0x1;
constexpr std::uint32_t JOY_BUTTON2 = 0x2;
constexpr std::uint32_t JOY_BUTTON3 = 0x4;
constexpr std::uint32_t JOY_BUTTON4 = 0x8;

constexpr std::uint32_t JOYERR_NOERROR = 0;
constexpr std::uint32_t JOYERR_PARMS = 165;
constexpr std::uint32_t JOYERR_UNPLUGGED = 167;

// Called by every joystick read of the shell: fills what info->flags asks
// for. JOYERR_UNPLUGGED when joystick `id` is not connected.
std::uint32_t JoyGetPosEx(unsigned id, JoyInfoEx* info);
// Called by the joystick initialisation: starts the joystick service and
// takes a fresh look at the devices.
std::uint32_t JoyConfigChanged(std::uint32_t flags);

}  // namespace plat
