// The per-pixel effect draws: the tables, the common frame's clipping, and
// one strong check per blend, recolouring and geometric draw.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>
#include "draw/effect_tables.h"
#include "draw/effects.h"
#include "effect_fixture.h"
#include "system/random.h"

namespace hl = plat::headless;
using namespace elDraw;

namespace {
int Positive(int v) { return v > 0 ? v : 0; }
// 5-bit channels placed on 5-6-5, the low green bit 0.
std::uint32_t Rgb565At(int r, int g, int b) { return static_cast<std::uint32_t>((r << 11) | (g << 6) | b); }
}  // namespace

TEST_F(EffectTest, TablesHoldTheirFormulasOnA565Display) {
    elSystem::Srand(77);
    Open(16);
    ASSERT_EQ(EffectTablesBuilt, 1);
    const int shift5[3] = {11, 6, 0};
    int wrong = 0;
    for (int c = 0; c < 3; ++c)
        for (int m = 0; m < 32; ++m)
            for (int i = 0; i < 32; ++i)
                for (int j = 0; j < 32; ++j) {
                    wrong += CrossFadeTable[c][m][i][j] != ((Positive(i - m) + Positive(j - (31 - m))) << shift5[c]);
                    wrong += AddTable[c][m][i][j] != (std::min(Positive(i - m) + j, 31) << shift5[c]);
                    if (m == 0) wrong += SubtractTable[c][i][j] != (Positive(i - j) << shift5[c]);
                }
    EXPECT_EQ(wrong, 0);
    for (int s = 0; s < 94; ++s) EXPECT_EQ(ThirdTable[s], s / 3);
    // Every 5-6-5 value splits into its channels, green halved.
    int split = 0;
    for (std::uint32_t p = 0; p < 65536; ++p) {
        const SplitPixel& s = ColorSplitTable[p];
        split += s.Red != p >> 11 || s.Green != ((p >> 5) & 63) >> 1 || s.Blue != (p & 31);
    }
    EXPECT_EQ(split, 0);
    // The noise follows the generator from the seed, as drawn at set-up.
    elSystem::Srand(77);
    int differ = 0;
    for (int i = 0; i < NoiseTableSize; ++i) differ += NoiseTable[i] != elSystem::Rand() % 3;
    EXPECT_EQ(differ, 0);
}

TEST_F(EffectTest, TablesFollowA555Layout) {
    Open(15);
    ASSERT_EQ(EffectTablesBuilt, 1);
    EXPECT_EQ(CrossFadeTable[0][0][31][0], 31 << 10);
    EXPECT_EQ(AddTable[1][0][20][20], 31 << 5);
    int split = 0;
    for (std::uint32_t p = 0; p < 32768; ++p) {
        const SplitPixel& s = ColorSplitTable[p];
        split += s.Red != p >> 10 || s.Green != ((p >> 5) & 31) || s.Blue != (p & 31);
    }
    EXPECT_EQ(split, 0);
}

TEST_F(EffectTest, A32BitDisplayBuildsOnlyTheSineTable) {
    Open(32);
    EXPECT_EQ(EffectTablesBuilt, 0);
    EXPECT_EQ(SineTable[90], 360);
    // The table draws work all the same, on 8-bit channels.
    int o = CreateObject(1, 1, 1);
    FillBack(0x102030);
    EXPECT_EQ(DrawAdd(0, 0, o, 0, 0, 1, 1), 1);
}

// Each case draws a one-pixel source s over a back buffer pixel d.
struct BlendCase {
    const char* what;
    int depth;
    std::uint32_t s, d, want;
    int (*draw)(int object);
};

TEST_F(EffectTest, BlendsOfOnePixel) {
    const BlendCase cases[] = {
        {"half of white over black", 16, 0xFFFF, 0x0000, 0x7BEF,
         [](int o) { return DrawHalf(5, 5, o, 0, 0, 1, 1); }},
        {"half on 8-8-8", 32, 0xFFFFFF, 0x000000, 0x7F7F7F, [](int o) { return DrawHalf(5, 5, o, 0, 0, 1, 1); }},
        {"add saturates", 16, (20u << 11) | (40u << 5) | 20, (20u << 11) | (40u << 5) | 20, 0xFFDF,
         [](int o) { return DrawAdd(5, 5, o, 0, 0, 1, 1); }},
        {"add on 8-8-8 saturates", 32, 0xA0A0A0, 0xA0A0A0, 0xFFFFFF, [](int o) { return DrawAdd(5, 5, o, 0, 0, 1, 1); }},
        {"add of nothing at strength 0", 16, 0xFFFF, 0x1234, 0x1234 & ~0x20u,
         [](int o) { return DrawAddLevel(5, 5, 0.0f, o, 0, 0, 1, 1); }},
        {"grey of red", 16, 31u << 11, 0, (10u << 11) | (10u << 6) | 10,
         [](int o) { return DrawGrey(5, 5, o, 0, 0, 1, 1); }},
        {"grey of red on 8-8-8", 32, 0xFF0000, 0, 0x555555, [](int o) { return DrawGrey(5, 5, o, 0, 0, 1, 1); }},
        {"subtract takes the source's red from every channel", 16, 10u << 11,
         (25u << 11) | (40u << 5) | 5, (15u << 11) | (10u << 6) | 0,
         [](int o) { return DrawSubtract(5, 5, o, 0, 0, 1, 1); }},
        {"cross-fade 31 shows the source", 16, 0xABCD & ~0x20u, 0x1234, 0xABCD & ~0x20u,
         [](int o) { return DrawCrossFade(5, 5, 31, o, 0, 0, 1, 1); }},
        {"cross-fade 0 shows the back buffer", 16, 0xABCD, 0x1234 & ~0x20u, 0x1234 & ~0x20u,
         [](int o) { return DrawCrossFade(5, 5, 0, o, 0, 0, 1, 1); }},
        {"cross-fade 31 on 8-8-8", 32, 0x123456, 0xABCDEF, 0x123456,
         [](int o) { return DrawCrossFade(5, 5, 31, o, 0, 0, 1, 1); }},
        {"cross-fade 0 on 8-8-8", 32, 0x123456, 0xABCDEF, 0xABCDEF,
         [](int o) { return DrawCrossFade(5, 5, 0, o, 0, 0, 1, 1); }},
        {"cross-fade per channel", 16, 0xFFFF, 0x0000, 0xF800,
         [](int o) { return DrawCrossFadeRGB(5, 5, 31, 0, 0, o, 0, 0, 1, 1); }},
        {"alpha 1 copies", 16, 0xABCD, 0x1234, 0xABCD, [](int o) { return DrawAlpha(5, 5, 1.0f, o, 0, 0, 1, 1); }},
        {"alpha 0 leaves", 32, 0xABCDEF, 0x123456, 0x123456,
         [](int o) { return DrawAlpha(5, 5, 0.0f, o, 0, 0, 1, 1); }},
        {"alpha 0.5 in each channel's precision", 16, (31u << 11) | (63u << 5) | 31, 0, (15u << 11) | (31u << 5) | 15,
         [](int o) { return DrawAlpha(5, 5, 0.5f, o, 0, 0, 1, 1); }},
        {"alpha per channel on 8-8-8", 32, 0xFFFFFF, 0x000000, 0xFF7F00,
         [](int o) { return DrawAlphaRGB(5, 5, 1.0f, 0.5f, 0.0f, o, 0, 0, 1, 1); }},
        {"channels keep the flagged masks", 16, 0xFFFF, 0x1234, 0x07E0,
         [](int o) { return DrawChannels(5, 5, 0, 1, 0, o, 0, 0, 1, 1); }},
        {"brightness in each channel's precision", 16, (20u << 11) | (41u << 5) | 3, 0, (10u << 11) | (20u << 5) | 1,
         [](int o) { return DrawBrightness(5, 5, 0.5f, o, 0, 0, 1, 1); }},
        {"brightness per channel on 8-8-8", 32, 0x808080, 0, 0xC04000,
         [](int o) { return DrawBrightnessRGB(5, 5, 1.5f, 0.5f, 0.0f, o, 0, 0, 1, 1); }},
        {"darken 31 copies", 16, 0xFFDF, 0, 0xFFDF, [](int o) { return DrawDarken(5, 5, 31, o, 0, 0, 1, 1); }},
        {"darken 21 takes 10", 16, (20u << 11) | (40u << 5) | 5, 0, (10u << 11) | (10u << 6) | 0,
         [](int o) { return DrawDarken(5, 5, 21, o, 0, 0, 1, 1); }},
        {"darken 0 on 8-8-8 is black", 32, 0xFFFFFF, 0x123456, 0, [](int o) { return DrawDarken(5, 5, 0, o, 0, 0, 1, 1); }},
        {"darken per channel", 16, 0xFFFF, 0, 0x001F, [](int o) { return DrawDarkenRGB(5, 5, 0, 0, 31, o, 0, 0, 1, 1); }},
    };
    int openDepth = 0;
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (openDepth == 0) Open(c.depth);
        else if (openDepth != c.depth) ReopenScreen(c.depth);
        openDepth = c.depth;
        int o = MakeObject(1, 1, [&](int, int) { return c.s; });
        FillBack(0);
        SetBack(5, 5, c.d);
        EXPECT_EQ(c.draw(o), 1);
        EXPECT_EQ(Back(5, 5), c.want);
        EXPECT_EQ(Back(6, 5), 0u);
        ReleaseObject(o);
    }
}

// Zero source pixels never change the back buffer, in any blend, at any depth.
// Each draw blends with its own weights, whatever the draw before it used.
TEST_F(EffectTest, AlphaBlendsWithEachDrawsOwnWeights) {
    Open(16);
    const std::uint32_t s = Rgb565At(20, 40 / 2, 10) | (1u << 5), d = Rgb565At(4, 8 / 2, 30);
    int o = MakeObject(1, 1, [&](int, int) { return s; });
    const float weights[][3] = {{0.25f, 0.25f, 0.25f}, {0.75f, 0.75f, 0.75f}, {0.1f, 0.6f, 0.9f}, {0.25f, 0.25f, 0.25f}};
    for (const auto& a : weights) {
        SetBack(5, 5, d);
        if (a[0] == a[1]) DrawAlpha(5, 5, a[0], o, 0, 0, 1, 1);
        else DrawAlphaRGB(5, 5, a[0], a[1], a[2], o, 0, 0, 1, 1);
        // In each channel's own precision: 5, 6 and 5 bits.
        const int sc[3] = {20, 41, 10}, dc[3] = {4, 8, 30}, shift[3] = {11, 5, 0};
        std::uint32_t want = 0;
        for (int c = 0; c < 3; ++c)
            want |= static_cast<std::uint32_t>(static_cast<int>(a[c] * static_cast<float>(sc[c]) +
                                                                (1 - a[c]) * static_cast<float>(dc[c])))
                    << shift[c];
        EXPECT_EQ(Back(5, 5), want) << a[0] << " " << a[1] << " " << a[2];
    }
}

TEST_F(EffectTest, TransparentSourceLeavesTheBackBuffer) {
    int (*draws[])(int) = {
        [](int o) { return DrawHalf(0, 0, o, 0, 0, 4, 4); },
        [](int o) { return DrawAlpha(0, 0, 0.5f, o, 0, 0, 4, 4); },
        [](int o) { return DrawCrossFade(0, 0, 31, o, 0, 0, 4, 4); },
        [](int o) { return DrawAdd(0, 0, o, 0, 0, 4, 4); },
        [](int o) { return DrawSubtract(0, 0, o, 0, 0, 4, 4); },
        [](int o) { return DrawGrey(0, 0, o, 0, 0, 4, 4); },
        [](int o) { return DrawDarken(0, 0, 31, o, 0, 0, 4, 4); },
        [](int o) { return DrawBlur(0, 0, 2, o, 0, 0, 4, 4); },
        [](int o) { return DrawMirrored(0, 0, 3, o, 0, 0, 4, 4); },
        [](int o) { return DrawRotated(0, 0, 4, 4, 30, o, 0, 0, 4, 4); },
        [](int o) { return DrawSmoothEdges(0, 0, o, 0, 0, 4, 4); },
        [](int o) { return DrawAlphaGradient(0, 0, 0.5f, 0.5f, 0.5f, 1, 0, 1, o, 0, 0, 4, 4); },
        [](int o) { return DrawCrossFadeGradient(0, 0, 31, 31, 31, 0, 0, 1, o, 0, 0, 4, 4); },
    };
    for (int depth : {16, 32}) {
        SCOPED_TRACE(depth);
        if (depth == 16) Open(16);
        else ReopenScreen(32);
        const std::uint32_t back = depth == 16 ? 0x4321 : 0x654321;
        int o = MakeObject(4, 4, [](int, int) { return 0u; });
        for (auto draw : draws) {
            FillBack(back);
            EXPECT_EQ(draw(o), 1);
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 6; ++x) EXPECT_EQ(Back(x, y), back) << x << ", " << y;
        }
    }
}

TEST_F(EffectTest, CommonFrameClipsAndFailsAsDrawDoes) {
    Open(16);
    auto value = [](int x, int y) { return static_cast<std::uint32_t>(0x100 + y * 16 + x); };
    int o = MakeObject(16, 16, value);
    FillBack(0);
    // Off the top-left corner: the source's first rows and columns go.
    EXPECT_EQ(DrawHalf(-4, -6, o, 0, 0, 16, 16), 1);
    EXPECT_EQ(Back(0, 0), (value(4, 6) >> 1) & 0x7BEF);
    EXPECT_EQ(Back(11, 9), (value(15, 15) >> 1) & 0x7BEF);
    EXPECT_EQ(Back(12, 0), 0u);
    EXPECT_EQ(Back(0, 10), 0u);
    // Off the bottom-right corner, and a narrowed clip area.
    FillBack(0);
    EXPECT_EQ(DrawChannels(795, 597, 1, 1, 1, o, 0, 0, 16, 16), 1);
    EXPECT_EQ(Back(799, 599), value(4, 2));
    SetClipRect(100, 100, 102, 101);
    FillBack(0);
    EXPECT_EQ(DrawChannels(99, 99, 1, 1, 1, o, 0, 0, 16, 16), 1);
    EXPECT_EQ(Back(100, 100), value(1, 1));
    EXPECT_EQ(Back(101, 100), value(2, 1));
    EXPECT_EQ(Back(102, 100), 0u);
    EXPECT_EQ(Back(100, 101), 0u);
    // A clip area past the back buffer still stops at its edges.
    SetClipRect(-50, -50, 2000, 2000);
    EXPECT_EQ(DrawHalf(790, 590, o, 0, 0, 16, 16), 1);
    // A source rectangle past the picture draws the part inside it.
    SetClipRect(0, 0, 800, 600);
    FillBack(0);
    EXPECT_EQ(DrawChannels(10, 10, 1, 1, 1, o, -2, 12, 30, 40), 1);
    EXPECT_EQ(Back(12, 10), value(0, 12));
    EXPECT_EQ(Back(27, 13), value(15, 15));
    EXPECT_EQ(Back(28, 13), 0u);
    EXPECT_EQ(Back(12, 14), 0u);
    // Nothing left is still a success; a missing object or lock is not.
    EXPECT_EQ(DrawHalf(800, 0, o, 0, 0, 16, 16), 1);
    EXPECT_EQ(DrawHalf(10, 10, o, 8, 0, 8, 16), 1);
    EXPECT_EQ(DrawHalf(10, 10, 300, 0, 0, 16, 16), 0);
    EXPECT_EQ(DrawHalf(10, 10, -1, 0, 0, 16, 16), 0);
    hl::FailDisplayCall(plat::DisplayCall::Lock, 1);
    EXPECT_EQ(DrawAdd(10, 10, o, 0, 0, 16, 16), 0);
    hl::FailDisplayCall(plat::DisplayCall::Lock, 2);
    EXPECT_EQ(DrawAdd(10, 10, o, 0, 0, 16, 16), 0);
    // Both surfaces were let go: a plain draw works again.
    EXPECT_EQ(DrawAdd(10, 10, o, 0, 0, 16, 16), 1);
}

TEST_F(EffectTest, GradientsWeakenTheBackgroundStepByStep) {
    Open(32);
    int o = MakeObject(1, 40, [](int, int) { return 0x010101u; });
    FillBack(0xF8F8F8);
    // From row 2, one step every 4 rows: the background weight 1/32 lower per step.
    EXPECT_EQ(DrawAlphaGradient(0, 0, 0.0f, 0.0f, 0.0f, 1, 2, 4, o, 0, 0, 1, 40), 1);
    EXPECT_EQ(Back(0, 0), 0xF8F8F8u);
    EXPECT_EQ(Back(0, 5), 0xF8F8F8u);
    EXPECT_EQ(Back(0, 6), 0xF0F0F0u);    // 248 * 31/32
    EXPECT_EQ(Back(0, 39), 0xB2B2B2u);   // trunc(248 * (1 - 9/32))
    // The cross-fade gradient by columns: the source gains one step per column.
    int row = MakeObject(40, 1, [](int, int) { return 0xFFFFFFu; });
    FillBack(0);
    EXPECT_EQ(DrawCrossFadeGradient(0, 0, 0, 0, 0, 0, 0, 1, row, 0, 0, 40, 1), 1);
    EXPECT_EQ(Back(0, 0), 0u);
    EXPECT_EQ(Back(31, 0), 0xFFFFFFu);
    EXPECT_LT(Back(10, 0) & 0xFF, Back(20, 0) & 0xFF);
}

TEST_F(EffectTest, SmoothEdgesBlendWithTheBackgroundBesideTransparentPixels) {
    Open(16);
    // A 3 x 1 strip: white, white, transparent.
    int o = MakeObject(3, 1, [](int x, int) { return x < 2 ? 0xFFFFu : 0u; });
    FillBack(0);
    EXPECT_EQ(DrawSmoothEdges(0, 0, o, 0, 0, 3, 1), 1);
    EXPECT_EQ(Back(0, 0), 0xFFFFu);                                // no transparent neighbour: copied
    EXPECT_EQ(Back(1, 0), (15u << 11) | (15u << 6) | 15);        // (31 + 0) / 2
    EXPECT_EQ(Back(2, 0), 0u);
}

TEST_F(EffectTest, BlurAveragesItsWindowInsideTheDrawnArea) {
    Open(16);
    // Columns 0..3 of blue 0, 8, 16, 24.
    int o = MakeObject(4, 2, [](int x, int) { return static_cast<std::uint32_t>(x * 8 + 1); });
    FillBack(0);
    EXPECT_EQ(DrawBlur(0, 0, 2, o, 0, 0, 4, 2), 1);
    EXPECT_EQ(Back(0, 0), 5u);    // (1 + 9) * 2 >> 2
    EXPECT_EQ(Back(2, 0), 21u);
    EXPECT_EQ(Back(3, 0), 21u);   // the window moved back at the right edge
    EXPECT_EQ(Back(3, 1), 21u);
}

// The glow of one pixel from its formula: channels shifted, less the noise,
// then one less at each distance 1..31 in each direction asked for.
TEST_F(EffectTest, GlowSpreadsFadingLightInEachOfItsEightDirections) {
    Open(16);
    std::fill(NoiseTable, NoiseTable + NoiseTableSize, std::uint8_t{1});
    int o = MakeObject(1, 1, [](int, int) { return (31u << 11) | (20u << 6) | 10u; });   // 5-bit (31, 20, 10)
    const struct {
        int bit, dx, dy;
    } directions[] = {{0x40, 0, -1}, {0x20, -1, -1}, {0x80, 1, -1}, {0x02, 0, 1},
                      {0x01, -1, 1}, {0x04, 1, 1},   {0x08, -1, 0}, {0x10, 1, 0}};
    for (int asked : {0x40, 0x20, 0x80, 0x02, 0x01, 0x04, 0x08, 0x10, 0xFF, 0x41}) {
        FillBack(0);
        SetBack(120, 120 - 3, 2u);   // light adds to what lies there
        EXPECT_EQ(DrawGlow(120, 120, 1, 0, 2, asked, 0, o, 0, 0, 1, 1), 1);
        std::vector<std::uint32_t> want(61 * 61, 0);
        want[(30 - 3) * 61 + 30] = 2;
        for (const auto& d : directions) {
            if (!(asked & d.bit)) continue;
            int c[3] = {(31 >> 1) - 1, 20 - 1, (10 >> 2) - 1};
            for (int k = 0; k <= 30; ++k) {
                for (int& v : c) v = std::max(v - 1, 0);
                if (c[0] == 0 && c[1] == 0 && c[2] == 0) break;
                std::uint32_t& p = want[(30 + d.dy * (k + 1)) * 61 + 30 + d.dx * (k + 1)];
                const int r = std::min(static_cast<int>(p >> 11) + c[0], 31);
                const int g = std::min(static_cast<int>((p >> 6) & 31) + c[1], 31);
                const int b = std::min(static_cast<int>(p & 31) + c[2], 31);
                p = static_cast<std::uint32_t>((r << 11) | (g << 6) | b);
            }
        }
        int wrong = 0;
        for (int y = 0; y < 61; ++y)
            for (int x = 0; x < 61; ++x) wrong += Back(90 + x, 90 + y) != want[y * 61 + x];
        EXPECT_EQ(wrong, 0) << std::hex << asked;
    }
    // Copy also puts the pixel itself down; the glow stops at the clip area's edge.
    FillBack(0);
    EXPECT_EQ(DrawGlow(795, 100, 0, 0, 0, 0x10, 1, o, 0, 0, 1, 1), 1);
    EXPECT_EQ(Back(795, 100), (31u << 11) | (20u << 6) | 10u);
    EXPECT_EQ(Back(799, 100), ((31u - 1 - 4) << 11) | ((20u - 1 - 4) << 6) | (10u - 1 - 4));
}

// One noise value a source pixel dims its three channels alike, so white
// light stays grey.
TEST_F(EffectTest, GlowDimsEachPixelsChannelsByOneNoiseValue) {
    Open(16);
    // Neighbouring noise values all differ: a value per channel would tint the light.
    for (int i = 0; i < NoiseTableSize; ++i) NoiseTable[i] = static_cast<std::uint8_t>(i % 3);
    int o = MakeObject(1, 1, [](int, int) { return 0xFFFFu; });
    for (int x : {100, 200, 300}) {
        FillBack(0);
        EXPECT_EQ(DrawGlow(x, 100, 0, 0, 0, 0x10, 0, o, 0, 0, 1, 1), 1);
        const std::uint32_t p = Back(x + 1, 100);
        const std::uint32_t r = p >> 11, g = (p >> 6) & 31, b = p & 31;
        EXPECT_EQ(r, g) << x;
        EXPECT_EQ(g, b) << x;
        EXPECT_GE(r, 28u) << x;   // 31, less the noise (0..2) and the first step
        EXPECT_LE(r, 30u) << x;
    }
}

TEST_F(EffectTest, RotationByZeroWithTheSourceSizeCopiesIt) {
    for (int depth : {16, 32}) {
        SCOPED_TRACE(depth);
        if (depth == 16) Open(16);
        else ReopenScreen(32);
        auto value = [](int x, int y) { return static_cast<std::uint32_t>(0x0101 + y * 37 + x * 3); };
        int o = MakeObject(20, 12, value);
        FillBack(0);
        EXPECT_EQ(DrawRotated(50, 60, 20, 12, 0, o, 0, 0, 20, 12), 1);
        EXPECT_EQ(DrawRotatedMirror(100, 60, 20, 12, 360, o, 0, 0, 20, 12), 1);
        EXPECT_EQ(DrawRotatedZoom(150, 60, 20, 12, 0, 1.0f, o, 0, 0, 20, 12), 1);
        int wrong = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 20; ++x)
                for (int at : {50, 100, 150}) wrong += Back(at + x, 60 + y) != value(x, y);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(Back(70, 60), 0u);
        EXPECT_EQ(Back(50, 72), 0u);
    }
}

TEST_F(EffectTest, RotationTurnsAboutTheBoxCentre) {
    Open(16);
    // A 9 x 9 picture with one marked pixel right of the centre.
    int o = MakeObject(9, 9, [](int x, int y) { return x == 7 && y == 4 ? 0xF800u : 0x001Fu; });
    FillBack(0);
    EXPECT_EQ(DrawRotated(0, 0, 9, 9, 90, o, 0, 0, 9, 9), 1);
    // At 90 degrees the source's (7, 4) shows above or below the centre, not beside it.
    EXPECT_NE(Back(7, 4), 0xF800u);
    EXPECT_TRUE(Back(4, 1) == 0xF800u || Back(4, 7) == 0xF800u);
    // Zoom 2 halves the source coordinates: the picture shows at twice its size.
    FillBack(0);
    int grid = MakeObject(4, 4, [](int x, int y) { return static_cast<std::uint32_t>(1 + x + 4 * y); });
    EXPECT_EQ(DrawRotatedZoom(0, 0, 8, 8, 0, 2.0f, grid, 0, 0, 4, 4), 1);
    // Centred in the 8 x 8 box (offset 2), each source pixel covers 2 x 2.
    EXPECT_EQ(Back(0, 0), 0u);
    EXPECT_EQ(Back(2, 2), 1u);
    EXPECT_EQ(Back(4, 4), 6u);
    EXPECT_EQ(Back(5, 5), 6u);
    EXPECT_EQ(Back(7, 7), 11u);
}

TEST_F(EffectTest, MirroredDrawClipsFromTheMatchingSide) {
    Open(16);
    auto value = [](int x, int y) { return static_cast<std::uint32_t>(0x100 + y * 16 + x); };
    int o = MakeObject(16, 4, value);
    FillBack(0);
    // Mirrored left-right at x = -4: the screen's column 0 shows source column 11.
    EXPECT_EQ(DrawMirrored(-4, 0, 1, o, 0, 0, 16, 4), 1);
    EXPECT_EQ(Back(0, 0), value(11, 0));
    EXPECT_EQ(Back(11, 3), value(0, 3));
    EXPECT_EQ(Back(12, 0), 0u);
    // Upside down, clipped at the top: the screen's row 0 shows source row 1.
    FillBack(0);
    EXPECT_EQ(DrawMirrored(0, -2, 2, o, 0, 0, 16, 4), 1);
    EXPECT_EQ(Back(3, 0), value(3, 1));
    EXPECT_EQ(Back(3, 1), value(3, 0));
    // Both, with a source rectangle past the picture's right edge.
    FillBack(0);
    EXPECT_EQ(DrawMirrored(10, 10, 3, o, 8, 0, 20, 4), 1);
    EXPECT_EQ(Back(14, 10), value(15, 3));
    EXPECT_EQ(Back(21, 13), value(8, 0));
    EXPECT_EQ(Back(13, 10), 0u);
    EXPECT_EQ(Back(22, 10), 0u);
}

TEST_F(EffectTest, FloorTilesAndTintsItsPicture) {
    Open(16);
    int o = MakeObject(4, 4, [](int x, int) { return x < 2 ? 0xFFFFu : 0xF800u; });
    FillBack(0);
    EXPECT_EQ(DrawFloor(0, 0, 40, 4, 0, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, o, 0, 0, 4, 4), 1);
    // Right of the reflection at the picture's left edge the picture repeats
    // every 4 columns; green is taken away.
    for (int x = 19; x < 36; ++x) EXPECT_EQ(Back(x, 0), Back(x + 4, 0)) << x;
    EXPECT_EQ(Back(21, 0), 0xF800u);
    EXPECT_EQ(Back(23, 0), 0xF81Fu);
    EXPECT_EQ(Back(16, 2), Back(20, 2));   // reflected about column 0
    EXPECT_EQ(Back(17, 2), Back(19, 2));

    // Turned, zoomed, the zooms growing by their steps after every row, and tinted.
    const int sw = 13, sh = 7;
    auto value = [](int x, int y) { return Rgb565At(1 + (x * 3 + y) % 31, 1 + (x + y * 5) % 31, 1 + (x * 7 + y * 2) % 31); };
    int picture = MakeObject(sw, sh, value);
    const int bx = 50, by = 60, bw = 60, bh = 40, angle = 30;
    const float zoomX = 1.0f, stepX = 0.05f, zoomY = 0.8f, stepY = 0.03f, factor[3] = {1.0f, 0.5f, 0.75f};
    FillBack(0);
    EXPECT_EQ(DrawFloor(bx, by, bw, bh, angle, zoomX, stepX, zoomY, stepY, factor[0], factor[1], factor[2], picture, 0,
                        0, sw, sh),
              1);
    const long S = SineTable[angle], C = SineTable[angle + 90];
    const long hw = bw / 2, hh = bh / 2;
    const int ox = (bw - sw) / 2, oy = (bh - sh) / 2;
    int wrong = 0;
    for (int i = 0; i < bh; ++i) {
        const float zx = zoomX + static_cast<float>(i) * stepX, zy = zoomY + static_cast<float>(i) * stepY;
        for (int j = 0; j < bw; ++j) {
            const long p = hw * 360 + hh * S - hw * C + j * C - i * S;
            const long q = hh * 360 - hw * S - hh * C + j * S + i * C;
            const int sx = std::abs(static_cast<int>(static_cast<float>(p / 360 - ox) / zx)) % sw;
            const int sy = std::abs(static_cast<int>(static_cast<float>(q / 360 - oy) / zy)) % sh;
            const std::uint32_t s = value(sx, sy);
            const int c[3] = {static_cast<int>(s >> 11), static_cast<int>((s >> 6) & 31), static_cast<int>(s & 31)};
            const std::uint32_t want = Rgb565At(static_cast<int>(static_cast<float>(c[0]) * factor[0]),
                                                static_cast<int>(static_cast<float>(c[1]) * factor[1]),
                                                static_cast<int>(static_cast<float>(c[2]) * factor[2]));
            if (Back(bx + j, by + i) != want && wrong++ < 5) ADD_FAILURE() << "at (" << j << ", " << i << ")";
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(Back(bx - 1, by), 0u);
    EXPECT_EQ(Back(bx, by + bh), 0u);

}

TEST_F(EffectTest, SmearRepeatsItsColumnOrRow) {
    Open(16);
    auto value = [](int x, int y) { return static_cast<std::uint32_t>(0x100 + y * 16 + x); };
    int o = MakeObject(16, 16, value);
    FillBack(0);
    // Type 0: columns past 3 repeat column 3 up to the screen's edge.
    EXPECT_EQ(DrawSmear(700, 10, 0, 3, o, 0, 0, 16, 4), 1);
    EXPECT_EQ(Back(702, 10), value(2, 0));
    EXPECT_EQ(Back(703, 11), value(3, 1));
    EXPECT_EQ(Back(799, 13), value(3, 3));
    EXPECT_EQ(Back(700, 14), 0u);
    // Type 3: rows up to 5 repeat row 5, also above y.
    FillBack(0);
    EXPECT_EQ(DrawSmear(10, 20, 3, 5, o, 0, 0, 16, 16), 1);
    EXPECT_EQ(Back(12, 0), value(2, 5));
    EXPECT_EQ(Back(12, 24), value(2, 5));
    EXPECT_EQ(Back(12, 26), value(2, 6));
    EXPECT_EQ(Back(12, 35), value(2, 15));
    EXPECT_EQ(Back(12, 36), 0u);
}

TEST_F(EffectTest, DisplaceShowsTheBackBufferFurtherDown) {
    Open(16);
    // Red 5-bit value 3 at strength 1: k = 3 rows.
    int o = MakeObject(1, 8, [](int, int) { return 3u << 11; });
    FillBack(0);
    for (int y = 0; y < 8; ++y) SetBack(0, y, static_cast<std::uint32_t>(y + 1));
    EXPECT_EQ(DrawDisplace(0, 0, 1.0f, o, 0, 0, 1, 8), 1);
    EXPECT_EQ(Back(0, 0), 4u);
    EXPECT_EQ(Back(0, 4), 8u);
    EXPECT_EQ(Back(0, 5), 6u);   // fewer rows left below than k: unchanged
}

TEST_F(EffectTest, RippleCopiesEverySampledPixelInsideTheClipArea) {
    Open(16);
    int o = MakeObject(8, 8, [](int, int) { return 0u; });
    FillBack(0x1111);
    // Amplitude 0: each sampled pixel lands on its own place, value 0 included.
    EXPECT_EQ(DrawRipple(10, 10, 0, 3, 2, 1.0f, 0.0f, o, 0, 0, 8, 8), 1);
    EXPECT_EQ(Back(10, 10), 0u);
    EXPECT_EQ(Back(12, 14), 0u);
    EXPECT_EQ(Back(11, 10), 0x1111u);
    EXPECT_EQ(DrawRipple(790, 590, 40, 3, 0, 4.0f, 2.0f, o, 0, 0, 8, 8), 1);

    // With an amplitude: each sampled pixel moves down by its ripple, in order.
    const int w = 12, h = 10, amplitude = 6, frequency = 3, step = 1;
    const float scale = 1.5f, shear = 0.25f;
    auto value = [](int x, int y) { return static_cast<std::uint32_t>(0x0800 + y * 64 + x); };
    int picture = MakeObject(w, h, value);
    FillBack(0x1111);
    std::vector<std::uint32_t> want(60 * 60, 0x1111);
    for (int r = 0; r < h; r += step)
        for (int c = 0; c < w; c += step) {
            const float v = 2.0f / h * r - 1, u = 2.0f / w * c - 1;
            const float E = std::exp(v * v - u * u), K = std::cos(std::sqrt(u * u + v * v) * frequency);
            const float R = (K * E + 1) * amplitude / 2 + r;
            // A trough can lift a pixel above the rectangle's top: the grid starts 30 rows higher.
            want[(30 + static_cast<int>(R * scale)) * 60 + 30 + static_cast<int>((c + r * shear) * scale)] = value(c, r);
        }
    EXPECT_EQ(DrawRipple(100, 100, amplitude, frequency, step, scale, shear, picture, 0, 0, w, h), 1);
    int wrong = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) wrong += Back(70 + x, 70 + y) != want[y * 60 + x];
    EXPECT_EQ(wrong, 0);
}

// The rotation's fixed-point walk, pixel by pixel over the whole box, as the
// reference for the rotated draws (which walk only the part that can hit).
TEST_F(EffectTest, RotatedDrawsMatchTheirFixedPointWalk) {
    Open(32);
    const int sw = 37, sh = 23;
    auto value = [](int x, int y) { return static_cast<std::uint32_t>(x == 3 && y == 4 ? 0 : 0x010000 + y * 256 + x); };
    int o = MakeObject(sw, sh, value);
    struct Box {
        int x, y, w, h;
    };
    const Box boxes[] = {{100, 100, 60, 50}, {-20, -15, 41, 70}, {770, 580, 64, 64}};
    int wrong = 0, drawn = 0;
    for (const Box& b : boxes)
        for (int angle : {0, 17, 45, 90, 133, 200, 271, 359, 725})
            for (float zoom : {1.0f, 0.7f, 1.5f, 2.3f})
                for (int mirror : {0, 1}) {
                    FillBack(0x123456);
                    if (zoom == 1.0f && !mirror) DrawRotated(b.x, b.y, b.w, b.h, angle, o, 0, 0, sw, sh);
                    else if (zoom == 1.0f) DrawRotatedMirror(b.x, b.y, b.w, b.h, angle, o, 0, 0, sw, sh);
                    else if (!mirror) DrawRotatedZoom(b.x, b.y, b.w, b.h, angle, zoom, o, 0, 0, sw, sh);
                    else DrawRotatedZoomMirror(b.x, b.y, b.w, b.h, angle, zoom, o, 0, 0, sw, sh);
                    const int a = ((angle % 360) + 360) % 360;
                    const long S = SineTable[a], C = SineTable[a + 90];
                    const long hw = b.w / 2, hh = b.h / 2;
                    const int ox = (b.w - sw) / 2, oy = (b.h - sh) / 2;
                    for (int i = 0; i < b.h; ++i)
                        for (int j = 0; j < b.w; ++j) {
                            const int px = b.x + j, py = b.y + i;
                            if (px < 0 || py < 0 || px >= 800 || py >= 600) continue;
                            const long p = hw * 360 + hh * S - hw * C + j * C - i * S;
                            const long q = hh * 360 - hw * S - hh * C + j * S + i * C;
                            int sx = static_cast<int>(p / 360) - ox, sy = static_cast<int>(q / 360) - oy;
                            if (zoom != 1.0f) {
                                sx = static_cast<int>(static_cast<float>(sx) / zoom);
                                sy = static_cast<int>(static_cast<float>(sy) / zoom);
                            }
                            if (mirror) {
                                sx = std::abs(sx);
                                sy = std::abs(sy);
                            }
                            std::uint32_t want = 0x123456;
                            if (sx >= 0 && sy >= 0 && sx < sw && sy < sh && value(sx, sy) != 0) want = value(sx, sy);
                            drawn += want != 0x123456;
                            if (Back(px, py) != want && wrong++ < 5)
                                ADD_FAILURE() << "angle " << angle << " zoom " << zoom << " mirror " << mirror
                                              << " at (" << j << ", " << i << ")";
                        }
                }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(drawn, 10000);
}
