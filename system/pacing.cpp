// The frame clock, the pacing wait, the wait slots and the delay.
#include "system/display_state.h"
#include "system/pacing.h"
#include "platform/clock.h"
#include "system/errors.h"

namespace elSystem {

float FrameTime = 0.0f;
std::uint32_t LastFrameClock = 0;
std::uint32_t FrameRate = 60;
std::uint32_t FramePeriod = 16;
std::uint32_t FrameStart = 0;
std::uint8_t FramePacing = 1;
std::uint32_t WaitTable[WaitSlots + 1] = {};

namespace {
// The eleventh deadline; slots 1..10 use their own index.
constexpr int DelaySlot = 0;

// Holds the 1 ms timer resolution for the program's whole life.
struct TimerResolution {
    TimerResolution() {
        plat::BeginTimerPeriod(1);
        SetFrameRate(60);
        SetFramePacing(1);
    }
    ~TimerResolution() { plat::EndTimerPeriod(1); }
};
TimerResolution g_timerResolution;
}  // namespace

int SetFrameRate(std::uint32_t fps) {
    if (fps == 0) fps = 1;  // a rate of 0 has no period; the slowest rate is meant
    FrameRate = fps;
    FramePeriod = 1000 / fps;
    FrameStart = plat::TimeMs();
    return 1;
}

int Wait() {
    if (!FramePacing) return 1;
    std::uint32_t now = plat::TimeMs();
    std::uint32_t elapsed = now - FrameStart;
    // The platform keeps the margin its sleep needs not to overshoot the period.
    plat::SleepBefore(now, FrameStart + FramePeriod);
    while (elapsed < FramePeriod) {
        now = plat::TimeMs();
        elapsed = now - FrameStart;
    }
    FrameStart = now;
    return 1;
}

void SetFramePacing(int on) {
    FramePacing = on ? 1 : 0;
    VSyncWait = on ? 0 : 1;
}

std::uint32_t ResetFrameClock() {
    FrameTime = 0.0f;
    LastFrameClock = plat::TimeMs();
    return LastFrameClock;
}

std::uint32_t UpdateFrameClock() {
    std::uint32_t now = plat::TimeMs();
    FrameTime = static_cast<float>(static_cast<double>(now - LastFrameClock) / 1000.0);
    LastFrameClock = plat::TimeMs();
    return LastFrameClock;
}

int SetWait(int slot, std::uint32_t ms) {
    if (slot < 1 || slot > WaitSlots) return ShowError("elSystem::SetWait", "ウェイトNoが範囲外です");
    WaitTable[slot] = plat::TimeMs() + ms;
    return 1;
}

int InitWait(int slot) {
    if (slot < 1 || slot > WaitSlots) return ShowError("elSystem::InitWait", "ウェイトNoが範囲外です");
    WaitTable[slot] = WaitIdle;
    return 1;
}

int IsWaitOver(int slot) {
    if (slot < 1 || slot > WaitSlots) return 0;  // outside what callers may pass: never over
    return plat::TimeMs() >= WaitTable[slot] ? 1 : 0;
}

std::uint32_t Delay(std::uint32_t ms) {
    WaitTable[DelaySlot] = plat::TimeMs() + ms;
    // Strictly past the deadline, so even a delay of 0 lets the clock move.
    while (static_cast<std::int32_t>(plat::TimeMs() - WaitTable[DelaySlot]) <= 0) {
    }
    return ResetFrameClock();
}

void ResetWaits() {
    for (auto& w : WaitTable) w = WaitIdle;
}

}  // namespace elSystem
