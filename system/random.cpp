#include "system/random.h"
#include <cstdint>

namespace elSystem {

namespace {

constexpr std::uint32_t kMultiplier = 214013u, kIncrement = 2531011u;
std::uint32_t RandState = 1;

int Value(std::uint32_t state) { return static_cast<int>((state >> 16) & 0x7FFF); }

// n steps of the generator as one: state -> multiplier * state + increment.
struct Step {
    std::uint32_t multiplier = 1, increment = 0;
};
constexpr Step Steps(unsigned n) {
    Step all, power{kMultiplier, kIncrement};
    for (; n; n >>= 1) {
        if (n & 1) all = Step{power.multiplier * all.multiplier, power.multiplier * all.increment + power.increment};
        power = Step{power.multiplier * power.multiplier, power.multiplier * power.increment + power.increment};
    }
    return all;
}

}  // namespace

void Srand(unsigned seed) { RandState = seed; }

int Rand() {
    RandState = RandState * kMultiplier + kIncrement;
    return Value(RandState);
}

void RandAhead(int* out, int count) {
    // 32 sequences, each 32 steps at a time, so that no value waits on the
    // one before it and the multiplies of many are under way at once.
    constexpr int kLanes = 32;
    constexpr Step kJump = Steps(kLanes);
    std::uint32_t lane[kLanes];
    std::uint32_t state = RandState;
    for (std::uint32_t& s : lane) s = state = state * kMultiplier + kIncrement;
    int i = 0;
    for (; i + kLanes <= count; i += kLanes)
        for (int k = 0; k < kLanes; ++k) {
            out[i + k] = Value(lane[k]);
            lane[k] = lane[k] * kJump.multiplier + kJump.increment;
        }
    for (int k = 0; i < count; ++i, ++k) out[i] = Value(lane[k]);
}

void RandSkip(int count) {
    if (count <= 0) return;
    const Step s = Steps(static_cast<unsigned>(count));
    RandState = RandState * s.multiplier + s.increment;
}

}  // namespace elSystem
