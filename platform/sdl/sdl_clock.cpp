// The real clock: monotonic milliseconds, wrapping like the multimedia timer.
#include <ctime>
#include <sched.h>
#include "platform/core/backend.h"

namespace plat::sdl {

// Serves the backend's time in milliseconds from a clock that changes to the system date do not
// move.
struct MonotonicClock final : plat::detail::ClockService {
    std::uint32_t Now() override {
        timespec ts;
        clock_gettime(CLOCK_MONOTONIC, &ts);
        std::uint64_t ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
                           static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
        return static_cast<std::uint32_t>(ms);
    }
    void Sleep(std::uint32_t ms) override {
        if (ms == 0) {
            sched_yield();
            return;
        }
        // 1500 ms becomes 1 s and 500000000 ns, which keeps the nanoseconds below one second as
        // nanosleep demands.
        timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
        // A signal ends nanosleep early with the time left in ts, so each retry sleeps only the
        // remainder.
        while (nanosleep(&ts, &ts) != 0) {
        }
    }
};

plat::detail::ClockService* Clock() {
    static MonotonicClock service;
    return &service;
}

}  // namespace plat::sdl
