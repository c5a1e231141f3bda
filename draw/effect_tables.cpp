// The sine table and the lookup tables of the pixel effects.
#include "draw/effect_tables.h"
#include <cmath>
#include <cstdlib>
#include <numbers>
#include "draw/display.h"

namespace elDraw {

std::int32_t SineTable[SineTableSize] = {};
SplitPixel ColorSplitTable[65536] = {};
std::uint16_t CrossFadeTable[3][32][32][32] = {};
std::uint16_t AddTable[3][32][32][32] = {};
std::uint16_t SubtractTable[3][32][32] = {};
std::uint16_t ThirdTable[94] = {};
std::uint8_t NoiseTable[NoiseTableSize] = {};
int EffectTablesBuilt = 0;

void BuildSineTable() {
    for (int i = 0; i < SineTableSize; ++i) {
        double v = std::sin(2.0 * std::numbers::pi * i / 360.0) * 360.0;
        // At 30, 90, 150... degrees the exact product is whole; rounding error
        // in sin must not truncate 180 to 179.
        double nearest = std::round(v);
        SineTable[i] = static_cast<std::int32_t>(std::fabs(v - nearest) < 1e-9 ? nearest : std::trunc(v));
    }
}

namespace {

// A channel's own value as a 5-bit one: a 6-bit channel is halved.
std::uint8_t Five(const ChannelFormat& c, std::uint32_t v) {
    return static_cast<std::uint8_t>(c.Max == 63 ? v >> 1 : v);
}

}  // namespace

void BuildEffectTables() {
    const ChannelFormat* ch = PixelFormatInfo.Channel;
    // Formats of more than 16 bits have no 16-bit index; their masks would
    // place entries past the table.
    for (const ChannelFormat& c : PixelFormatInfo.Channel) {
        if (c.Mask > 0xFFFF || c.Max > 63) return;
    }
    for (std::uint32_t r = 0; r <= ch[RedChannel].Max; ++r)
        for (std::uint32_t g = 0; g <= ch[GreenChannel].Max; ++g)
            for (std::uint32_t b = 0; b <= ch[BlueChannel].Max; ++b) {
                std::uint32_t i = (r << ch[RedChannel].Shift) + (g << ch[GreenChannel].Shift) + b;
                ColorSplitTable[i & 0xFFFF] = SplitPixel{Five(ch[RedChannel], r), Five(ch[GreenChannel], g),
                                                         Five(ch[BlueChannel], b)};
            }
    for (int c = 0; c < 3; ++c) {
        const int shift = ch[c].Shift5;
        for (int m = 0; m < 32; ++m)
            for (int i = 0; i < 32; ++i)
                for (int j = 0; j < 32; ++j) {
                    CrossFadeTable[c][m][i][j] = static_cast<std::uint16_t>(CrossFadeValue(m, i, j, 31) << shift);
                    AddTable[c][m][i][j] = static_cast<std::uint16_t>(AddValue(m, i, j, 31) << shift);
                }
        for (int i = 0; i < 32; ++i)
            for (int j = 0; j < 32; ++j)
                SubtractTable[c][i][j] = static_cast<std::uint16_t>(SubtractValue(i, j) << shift);
    }
    for (int s = 0; s < 94; ++s) ThirdTable[s] = static_cast<std::uint16_t>(s / 3);
    for (std::uint8_t& n : NoiseTable) n = static_cast<std::uint8_t>(std::rand() % 3);
    EffectTablesBuilt = 1;
}

}  // namespace elDraw
