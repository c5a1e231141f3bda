// The page's clock: the performance clock in milliseconds, wrapping like the
// multimedia timer. A sleep gives the page its turn (Asyncify unwinds the
// program to the browser and back).
#include <emscripten.h>
#include "platform/core/backend.h"
#include "platform/web/web.h"

namespace plat::web {
namespace {

// A program that reads the clock in a loop without sleeping would hold the
// tab; after this long it is made to give the page a turn.
constexpr double kLongestTurnMs = 100;

struct PageClock final : plat::detail::ClockService {
    double lastTurn = 0;
    std::uint32_t Now() override {
        const double now = web_now_ms();
        if (started && now - lastTurn > kLongestTurnMs) Turn();
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(web_now_ms()));
    }
    void Sleep(std::uint32_t ms) override {
        // A sleep of 0 is a yield; in a page a turn costs a timer's few
        // milliseconds, so it is taken only when the program has held on long.
        if (!started || (ms == 0 && web_now_ms() - lastTurn <= kLongestTurnMs)) return;
        emscripten_sleep(ms);
        lastTurn = web_now_ms();
    }
    void Turn() {
        emscripten_sleep(0);
        lastTurn = web_now_ms();
    }
    // Only the program in a page gives turns: not its static objects, which
    // read the clock before main, nor a run under Node.
    bool started = false;
};

// Read before main by the shell's static objects: made on first use.
PageClock& TheClock() {
    static PageClock clock;
    return clock;
}

}  // namespace

void StartClock() {
    TheClock().started = true;
    TheClock().lastTurn = web_now_ms();
}

plat::detail::ClockService* Clock() { return &TheClock(); }

}  // namespace plat::web
