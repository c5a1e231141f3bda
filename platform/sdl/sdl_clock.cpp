// The real clock: monotonic milliseconds, wrapping like the multimedia timer.
#include <algorithm>
#include <ctime>
#include <sched.h>
#include "platform/core/backend.h"

namespace plat::sdl {

namespace {
std::int64_t MonotonicNs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
}  // namespace

struct MonotonicClock final : plat::detail::ClockService {
    std::uint32_t Now() override { return static_cast<std::uint32_t>(MonotonicNs() / 1000000); }
    void Sleep(std::uint32_t ms) override {
        if (ms == 0) {
            sched_yield();
            return;
        }
        timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
        while (nanosleep(&ts, &ts) != 0) {
        }
    }
    // Linux wakes within tens of microseconds of an absolute deadline, so
    // the wait sleeps to the measured lateness of its recent wakes before
    // the millisecond the caller waits for, instead of 3 ms before it.
    void SleepBefore(std::uint32_t now, std::uint32_t deadline) override {
        const std::int32_t ahead = static_cast<std::int32_t>(deadline - now);
        if (ahead <= 0) return;
        const std::int64_t t = MonotonicNs();
        const std::int64_t ms = t / 1000000;
        const std::int32_t left = static_cast<std::int32_t>(deadline - static_cast<std::uint32_t>(ms));
        const std::int64_t tickNs = (ms + left) * 1000000;
        const std::int64_t wakeNs = tickNs - marginNs_;
        if (wakeNs <= t) return;
        timespec ts{static_cast<time_t>(wakeNs / 1000000000), static_cast<long>(wakeNs % 1000000000)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != 0) {
        }
        // Twice the smoothed lateness, never under 50 us nor over the coarse 3 ms.
        const std::int64_t late = std::max<std::int64_t>(0, MonotonicNs() - wakeNs);
        lateNs_ += (late - lateNs_) / 8;
        marginNs_ = std::clamp<std::int64_t>(2 * lateNs_, 50000, 3000000);
    }

private:
    std::int64_t lateNs_ = 100000;
    std::int64_t marginNs_ = 200000;
};

plat::detail::ClockService* Clock() {
    static MonotonicClock service;
    return &service;
}

}  // namespace plat::sdl
