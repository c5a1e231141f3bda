// The headless backend's services table and its reset to a fresh machine.
#include "platform/core/backend.h"
#include "platform/core/desktop_state.h"
#include "platform/headless/headless_state.h"

namespace plat::detail {
// Hands out one table of headless services and puts what they share back to a fresh state; this
// path is held outside State, so Reset has to clear it separately.
extern std::string g_moduleOverride;
}

namespace plat::headless {
namespace detail {
plat::detail::ClockService* Clock();
plat::detail::WindowService* Window();
plat::detail::DialogService* Dialogs();
plat::detail::InstanceService* Instance();
plat::detail::DisplayService* Display();
plat::detail::JoystickService* Joysticks();
plat::detail::SystemService* System();
void ResetDisplay();
plat::detail::AudioService* Audio();
void ResetAudio();

State& S() {
    static State state;
    return state;
}
}  // namespace detail

// State is replaced first, since assigning it later would wipe the start time. The sound card also
// lives outside State and must be closed by ResetAudio: left open since 5000 with the clock back
// at 1000, its unsigned elapsed time would wrap to about 4.29 billion ms of sound to mix.
void Reset(std::uint32_t startMs) {
    detail::S() = detail::State{};
    detail::S().now = startMs;
    detail::S().localTimeAt = startMs;
    plat::detail::g_moduleOverride.clear();
    plat::detail::ResetCore();
    plat::detail::ResetDesktop();
    detail::ResetDisplay();
    detail::ResetAudio();
}

void SetModuleFileName(const char* path) { plat::detail::g_moduleOverride = path ? path : ""; }

// ModuleFileName turns each '/' into '\'.
void SetProgramIn(const std::string& folder, const char* name) { SetModuleFileName((folder + "/" + name).c_str()); }

}  // namespace plat::headless

namespace plat::detail {
Services HeadlessServices() {
    return Services{headless::detail::Clock(), headless::detail::Window(),
                    headless::detail::Dialogs(), headless::detail::Instance(),
                    headless::detail::Display(), headless::detail::Joysticks(),
                    headless::detail::System(), headless::detail::Audio()};
}
}  // namespace plat::detail
