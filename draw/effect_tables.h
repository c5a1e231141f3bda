// Lookup tables of the pixel-effect draws, built by the screen set-up.
#pragma once
#include <cstdint>

namespace elDraw {

// Entry i = trunc(sin(i degrees) * 360) for i = 0..449; entry i + 90 is the
// cosine, 360 the fixed-point unit.
constexpr int SineTableSize = 450;
extern std::int32_t SineTable[SineTableSize];

void BuildSineTable();

}  // namespace elDraw
