// The millisecond clock and sleeping.
#pragma once
#include <cstdint>

namespace plat {

// Milliseconds since some start, wrapping at 2^32. Called by the frame clock,
// the pacing wait, the wait slots and the blink timer.
std::uint32_t TimeMs();

// Gives the processor away for about `ms` milliseconds (0: just yields).
void SleepMs(std::uint32_t ms);

// Gives the processor away until shortly before TimeMs() reaches `deadline`,
// `now` being the clock as just read; the caller spins the rest. Called by
// the frame-pacing wait.
void SleepBefore(std::uint32_t now, std::uint32_t deadline);

// Timer-resolution requests; nested like their Windows counterparts.
// Linux sleeps at fine resolution already, so these only keep count.
void BeginTimerPeriod(std::uint32_t ms);
void EndTimerPeriod(std::uint32_t ms);
int TimerPeriodDepth();

}  // namespace plat
