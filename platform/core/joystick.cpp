// The multimedia joystick call over a backend's devices: the two longest
// attached devices are joysticks 0 and 1, axes moved to 0..65535.
#include "platform/joystick.h"
#include <algorithm>
#include "platform/core/backend.h"

namespace plat {
namespace {

constexpr int kMaxDevices = 16;
constexpr std::uint32_t kMiddle = 32767;
// A stick at rest seldom reads its exact middle; a few thousand units either
// side of it count as the middle when the caller asks for the dead zone.
constexpr int kDeadZone = 4096;

std::uint32_t Position(int native, bool deadZone) {
    const int v = std::clamp(native, -32768, 32767) + 32768;
    if (deadZone && v > static_cast<int>(kMiddle) - kDeadZone && v < static_cast<int>(kMiddle) + kDeadZone)
        return kMiddle;
    return static_cast<std::uint32_t>(v);
}

}  // namespace

std::uint32_t JoyGetPosEx(unsigned id, JoyInfoEx* info) {
    if (!info || info->size != sizeof *info) return JOYERR_PARMS;
    detail::JoystickService& service = *detail::Current().joysticks;
    service.Start();
    int ids[kMaxDevices];
    const int n = service.Connected(ids, kMaxDevices);
    std::sort(ids, ids + n);
    detail::NativeJoystick joy{};
    if (id >= static_cast<unsigned>(n) || !service.Read(ids[id], &joy)) return JOYERR_UNPLUGGED;

    info->device = static_cast<std::uint32_t>(ids[id]);
    const bool deadZone = (info->flags & JOY_USEDEADZONE) != 0;
    if (info->flags & JOY_RETURNX) info->xpos = Position(joy.x, deadZone);
    if (info->flags & JOY_RETURNY) info->ypos = Position(joy.y, deadZone);
    if (info->flags & JOY_RETURNBUTTONS) {
        info->buttons = 0;
        for (int b = 0; b < 4; ++b)
            if (joy.buttons[b]) info->buttons |= 1u << b;
    }
    return JOYERR_NOERROR;
}

std::uint32_t JoyConfigChanged(std::uint32_t) {
    detail::JoystickService& service = *detail::Current().joysticks;
    service.Start();
    int ids[kMaxDevices];
    service.Connected(ids, kMaxDevices);
    return JOYERR_NOERROR;
}

}  // namespace plat
