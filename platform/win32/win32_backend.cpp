// The win32 backend, the native one on Windows: its services table, its
// start and its stop.
#include "platform/core/backend.h"
#include "platform/win32/win32_system.h"

namespace plat::win32 {
plat::detail::ClockService* Clock();
plat::detail::WindowService* Window();
plat::detail::DialogService* Dialogs();
plat::detail::InstanceService* Instance();
plat::detail::DisplayService* Display();
plat::detail::JoystickService* Joysticks();
plat::detail::SystemService* System();
plat::detail::AudioService* Audio();
}  // namespace plat::win32

namespace plat::detail {

Services NativeServices() {
    return Services{win32::Clock(), win32::Window(), win32::Dialogs(), win32::Instance(), win32::Display(),
                    win32::Joysticks(), win32::System(), win32::Audio()};
}

// The window system is always there on Windows; the timer's resolution is
// asked down to a millisecond for the frame pacing's sleeps.
bool NativeStart() {
    timeBeginPeriod(1);
    return true;
}

void NativeStop() { timeEndPeriod(1); }

}  // namespace plat::detail
