// Frame clock, frame-pacing wait, wait slots and the blocking delay.
// Times are milliseconds of the platform clock, compared as unsigned 32-bit numbers.
#pragma once
#include <cstdint>

namespace elSystem {

constexpr std::uint32_t WaitIdle = 999999999;   // a slot that is not running
constexpr int WaitSlots = 10;

extern float FrameTime;
extern std::uint32_t LastFrameClock;
extern std::uint32_t FrameRate;
extern std::uint32_t FramePeriod;
extern std::uint32_t FrameStart;
extern std::uint8_t FramePacing;
extern std::uint32_t WaitTable[WaitSlots + 1];   // [1..10] slots, [0] the delay deadline

int SetFrameRate(std::uint32_t fps);
int Wait();
void SetFramePacing(int on);
std::uint32_t ResetFrameClock();
std::uint32_t UpdateFrameClock();
int SetWait(int slot, std::uint32_t ms);
int InitWait(int slot);
int IsWaitOver(int slot);
std::uint32_t Delay(std::uint32_t ms);
// All slots and the delay deadline idle (the shell reset).
void ResetWaits();

}  // namespace elSystem
