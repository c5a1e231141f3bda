// Choosing the backend, and the services table every call goes through.
#include "platform/core/backend.h"
#include "platform/platform.h"

namespace plat {
namespace {
Backend g_backend = Backend::Native;
bool g_nativeStarted = false;
}  // namespace

// The native clock needs no start, so the static timer object of the shell
// can read the clock before main has chosen a backend.
detail::Services& detail::Current() {
    static detail::Services services = detail::NativeServices();
    return services;
}

bool SelectBackend(Backend backend) {
    if (backend == Backend::Native) {
        if (!g_nativeStarted && !detail::NativeStart()) return false;
        g_nativeStarted = true;
        detail::Current() = detail::NativeServices();
    } else {
        detail::Current() = detail::HeadlessServices();
    }
    g_backend = backend;
    return true;
}

Backend CurrentBackend() { return g_backend; }

void ShutdownBackend() {
    if (g_nativeStarted) detail::NativeStop();
    g_nativeStarted = false;
}

}  // namespace plat
