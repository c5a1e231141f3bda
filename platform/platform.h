// Backend selection. The program picks its backend once, before it creates
// anything; every service below then talks to that backend.
#pragma once

namespace plat {

// Native is the build's own backend (SDL on Linux); Headless is the
// deterministic one without a display, in every build.
enum class Backend { Native, Headless };

// Called by main before WinMain. Returns false (with a line on stderr) when
// the backend cannot start, e.g. no display for the native backend.
bool SelectBackend(Backend backend);
Backend CurrentBackend();

// Called at process end: closes the native window system.
void ShutdownBackend();

}  // namespace plat
