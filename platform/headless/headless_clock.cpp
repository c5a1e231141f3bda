// The virtual clock: it moves when the program sleeps or spins on it.
#include "platform/core/backend.h"
#include "platform/headless/headless_state.h"

namespace plat::headless {

namespace detail {
// Time is a counter in State, moved by sleeping, by AdvanceClock or by repeated reads, so a busy
// wait still ends. Each move updates the counter before AudioClockMoved, which mixes the sound due
// up to it.
struct HeadlessClock final : plat::detail::ClockService {
    std::uint32_t Now() override {
        State& s = S();
        // With spinReads 3, three reads return the same time and the fourth returns 1 ms more.
        if (++s.readsSinceSleep > s.spinReads) {
            ++s.now;
            s.readsSinceSleep = 0;
            AudioClockMoved();
        }
        return s.now;
    }
    void Sleep(std::uint32_t ms) override {
        State& s = S();
        s.now += ms;
        s.slept += ms;
        s.readsSinceSleep = 0;
        AudioClockMoved();
    }
};
plat::detail::ClockService* Clock() {
    static HeadlessClock service;
    return &service;
}
}  // namespace detail

void SetSpinReads(int readsPerMs) { detail::S().spinReads = readsPerMs < 1 ? 1 : readsPerMs; }
void AdvanceClock(std::uint32_t ms) {
    detail::S().now += ms;
    detail::S().readsSinceSleep = 0;
    detail::AudioClockMoved();
}
// Unlike the service's Now, this does not count as a read, so looking never moves the clock.
std::uint32_t Now() { return detail::S().now; }
std::uint32_t TotalSlept() { return detail::S().slept; }

}  // namespace plat::headless
