// The millisecond clock, sleeping and timer periods over the backend's clock.
#include "platform/clock.h"
#include "platform/core/backend.h"

namespace plat {
namespace {
int g_periodDepth = 0;
}

std::uint32_t TimeMs() { return detail::Current().clock->Now(); }
void SleepMs(std::uint32_t ms) { detail::Current().clock->Sleep(ms); }
void SleepBefore(std::uint32_t now, std::uint32_t deadline) { detail::Current().clock->SleepBefore(now, deadline); }
void BeginTimerPeriod(std::uint32_t) { ++g_periodDepth; }
void EndTimerPeriod(std::uint32_t) {
    if (g_periodDepth > 0) --g_periodDepth;
}
int TimerPeriodDepth() { return g_periodDepth; }

}  // namespace plat
