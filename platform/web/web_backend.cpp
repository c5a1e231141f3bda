// The web backend's services table, its start and its stop.
#include <cstdio>
#include "platform/core/backend.h"
#include "platform/web/web.h"

namespace plat::web {
plat::detail::ClockService* Clock();
plat::detail::WindowService* Window();
plat::detail::DialogService* Dialogs();
plat::detail::InstanceService* Instance();
plat::detail::DisplayService* Display();
plat::detail::JoystickService* Joysticks();
plat::detail::SystemService* System();
plat::detail::AudioService* Audio();
void StartClock();
}  // namespace plat::web

namespace plat::detail {

Services NativeServices() {
    return Services{web::Clock(), web::Window(), web::Dialogs(), web::Instance(), web::Display(),
                    web::Joysticks(), web::System(), web::Audio()};
}

// Under Node there is no page to show the window in.
bool NativeStart() {
    if (web_has_page()) {
        web::StartClock();
        return true;
    }
    std::fprintf(stderr, "rapitum: no page to show the window in; --headless runs without one\n");
    return false;
}

void NativeStop() {}

}  // namespace plat::detail
