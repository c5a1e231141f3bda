// Choosing the backend, and the services table every call goes through.
#include <cstdio>
#include "platform/core/backend.h"
#include "platform/platform.h"

namespace plat {
namespace {
Backend g_backend = Backend::Sdl;
bool g_sdlStarted = false;
}  // namespace

// The SDL backend's clock needs no SDL start, so the static timer object of
// the shell can read the clock before main has chosen a backend.
detail::Services& detail::Current() {
    static detail::Services services = detail::SdlServices();
    return services;
}

bool SelectBackend(Backend backend) {
    if (backend == Backend::Sdl) {
        if (!g_sdlStarted && !detail::SdlStart()) return false;
        g_sdlStarted = true;
        detail::Current() = detail::SdlServices();
    } else {
        detail::Current() = detail::HeadlessServices();
    }
    g_backend = backend;
    return true;
}

Backend CurrentBackend() { return g_backend; }

void ShutdownBackend() {
    if (g_sdlStarted) detail::SdlStop();
    g_sdlStarted = false;
}

}  // namespace plat
