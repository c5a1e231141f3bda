// The sine table and the lookup tables of the pixel effects.
#include "draw/effect_tables.h"
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include "draw/display.h"
#include "system/maths.h"
#include "system/random.h"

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
        double v = elSystem::Sin(2.0 * std::numbers::pi * i / 360.0) * 360.0;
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

// The split table's entries for one red and green and blue 0..31: with blue
// in the low five bits, 32 consecutive entries, 96 bytes. Written as six
// 16-byte stores from a pattern, where one entry at a time made 96 byte
// stores, the most of the tables' building time.
struct SplitRowPattern {
    std::uint8_t blue[96], red[96], green[96];
};
constexpr SplitRowPattern MakeSplitRowPattern() {
    static_assert(sizeof(SplitPixel) == 3, "entries are three bytes");
    SplitRowPattern p{};
    for (int k = 0; k < 96; ++k) {
        p.red[k] = k % 3 == 0 ? 0xFF : 0;
        p.green[k] = k % 3 == 1 ? 0xFF : 0;
        p.blue[k] = k % 3 == 2 ? static_cast<std::uint8_t>(k / 3) : 0;
    }
    return p;
}
constexpr SplitRowPattern kSplitRow = MakeSplitRowPattern();

void SplitRow(SplitPixel* row, std::uint8_t red, std::uint8_t green) {
    typedef std::uint8_t Bytes16 __attribute__((vector_size(16)));
    for (int k = 0; k < 96; k += 16) {
        Bytes16 b, r, g;
        std::memcpy(&b, kSplitRow.blue + k, sizeof b);
        std::memcpy(&r, kSplitRow.red + k, sizeof r);
        std::memcpy(&g, kSplitRow.green + k, sizeof g);
        const Bytes16 v = b | (r & red) | (g & green);
        std::memcpy(reinterpret_cast<std::uint8_t*>(row) + k, &v, sizeof v);
    }
}

}  // namespace

void BuildEffectTables() {
    const ChannelFormat* ch = PixelFormatInfo.Channel;
    // Formats of more than 16 bits have no 16-bit index; their masks would
    // place entries past the table.
    for (const ChannelFormat& c : PixelFormatInfo.Channel) {
        if (c.Mask > 0xFFFF || c.Max > 63) return;
    }
    const bool blueRows = ch[BlueChannel].Shift == 0 && ch[BlueChannel].Max == 31 && ch[RedChannel].Shift >= 5 &&
                          ch[GreenChannel].Shift >= 5;
    for (std::uint32_t r = 0; r <= ch[RedChannel].Max; ++r)
        for (std::uint32_t g = 0; g <= ch[GreenChannel].Max; ++g) {
            const std::uint32_t row = (r << ch[RedChannel].Shift) + (g << ch[GreenChannel].Shift);
            if (blueRows) {
                SplitRow(&ColorSplitTable[row & 0xFFE0], Five(ch[RedChannel], r), Five(ch[GreenChannel], g));
                continue;
            }
            for (std::uint32_t b = 0; b <= ch[BlueChannel].Max; ++b)
                ColorSplitTable[(row + b) & 0xFFFF] = SplitPixel{Five(ch[RedChannel], r), Five(ch[GreenChannel], g),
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
    for (std::uint8_t& n : NoiseTable) n = static_cast<std::uint8_t>(elSystem::Rand() % 3);
    EffectTablesBuilt = 1;
}

}  // namespace elDraw
