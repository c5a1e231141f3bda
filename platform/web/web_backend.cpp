// The web backend's services table, its start and its stop.
#include <sys/stat.h>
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

namespace plat::web {
namespace {
// Emscripten's C library starts with a umask of 0777, which would leave every
// file written whole (given the mode 0666 less the mask) unreadable; the
// usual mask is set before anything is written.
[[maybe_unused]] const mode_t g_startMask = ::umask(022);
}  // namespace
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
