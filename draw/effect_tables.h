// Lookup tables of the pixel-effect draws, built by the screen set-up.
#pragma once
#include <cstdint>

namespace elDraw {

// Entry i = trunc(sin(i degrees) * 360) for i = 0..449; entry i + 90 is the
// cosine, 360 the fixed-point unit.
constexpr int SineTableSize = 450;
extern std::int32_t SineTable[SineTableSize];

// The 16-bit tables, built only on a 16-bit display. Channel values are 5-bit
// (0..31); a 6-bit green is halved on the way in.
struct SplitPixel {
    std::uint8_t Red, Green, Blue;
};
constexpr int NoiseTableSize = 10000;
extern SplitPixel ColorSplitTable[65536];
// [c][m][i][j] = (sat(i - m) + sat(j - (31 - m))) << Shift5[c]
extern std::uint16_t CrossFadeTable[3][32][32][32];
// [c][m][i][j] = min(sat(i - m) + j, 31) << Shift5[c]
extern std::uint16_t AddTable[3][32][32][32];
// [c][i][j] = sat(i - j) << Shift5[c]
extern std::uint16_t SubtractTable[3][32][32];
// [s] = s / 3 for the sum of three 5-bit channels
extern std::uint16_t ThirdTable[94];
// rand() % 3, in the generator's order at set-up
extern std::uint8_t NoiseTable[NoiseTableSize];
// 1 once the 16-bit tables above hold the display's format.
extern int EffectTablesBuilt;

// The per-channel formulas of the tables, in channel values 0..top (31 for
// the tables, 255 when a 32-bit display computes them directly).
constexpr int Sat(int v) { return v > 0 ? v : 0; }
constexpr int CrossFadeValue(int m, int i, int j, int top) { return Sat(i - m) + Sat(j - (top - m)); }
constexpr int AddValue(int m, int i, int j, int top) {
    return Sat(i - m) + j < top ? Sat(i - m) + j : top;
}
constexpr int SubtractValue(int i, int j) { return Sat(i - j); }

void BuildSineTable();
// From PixelFormatInfo; draws NoiseTableSize numbers from rand().
void BuildEffectTables();

}  // namespace elDraw
