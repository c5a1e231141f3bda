// The blends' vector rows against the formulas computed here, pixel by
// pixel, over random sprites and back buffers on every layout and path.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>
#include "draw/effects.h"
#include "vector_path_fixture.h"

using namespace elDraw;
using elDraw::effect::VectorPath;

namespace {

struct Channels {
    int shift[3];
    std::uint32_t max[3];
};
struct Layout {
    const char* name;
    int depth;
    Channels channels;
};
const Layout kLayouts[] = {{"565", 16, {{11, 5, 0}, {31, 63, 31}}},
                           {"555", 15, {{10, 5, 0}, {31, 31, 31}}},
                           {"8888", 32, {{16, 8, 0}, {255, 255, 255}}}};

// Each path on each layout (a test opens one screen).
class BlendRowsTest : public OnPath<std::tuple<VectorPath, int>> {
    VectorPath Path() const override { return std::get<0>(GetParam()); }
};
// The additive rows are built for 8-8-8 alone: 16-bit adds read tables.
class AddRowsTest : public OnPath<VectorPath> {
    VectorPath Path() const override { return GetParam(); }
};

const auto kPaths = testing::Values(VectorPath::Baseline, VectorPath::Avx2, VectorPath::Avx512);

// trunc(a * s + (1 - a) * d) per channel, a kept to 0..1; the key colour 0 leaves d.
std::uint32_t Blend(const Channels& l, const float alpha[3], std::uint32_t s, std::uint32_t d) {
    if (!s) return d;
    std::uint32_t v = 0;
    for (int c = 0; c < 3; ++c) {
        const float a = std::clamp(alpha[c], 0.0f, 1.0f);
        const float sc = static_cast<float>((s >> l.shift[c]) & l.max[c]);
        const float dc = static_cast<float>((d >> l.shift[c]) & l.max[c]);
        const float sum = a * sc + (1.0f - a) * dc;
        v |= static_cast<std::uint32_t>(static_cast<int>(sum)) << l.shift[c];
    }
    return v;
}

TEST_P(BlendRowsTest, MatchesTheFormulaOnEveryLayout) {
    const Layout& k = kLayouts[std::get<1>(GetParam())];
    // One weight for all, three apart, and weights past 0..1 that are clamped.
    const float weights[][3] = {{0.5f, 0.5f, 0.5f}, {0.13f, 0.77f, 0.999f}, {-0.2f, 0.31f, 1.7f}};
    // Wider than a 64-byte vector of either pixel size, with a ragged tail.
    constexpr int kW = 53, kH = 7, kX = 3, kY = 5;
    std::mt19937 random(36);
    {
        Open(k.depth);
        const std::uint32_t mask = k.depth == 32 ? 0xFFFFFFFFu : 0xFFFFu;
        std::vector<std::uint32_t> source(kW * kH);
        // A quarter of the sprite is the key colour.
        for (std::uint32_t& p : source) p = random() % 4 == 0 ? 0 : (random() & mask) | 1;
        const int object = MakeObject(kW, kH, [&](int x, int y) { return source[y * kW + x]; });
        for (const auto& w : weights) {
            std::vector<std::uint32_t> back(kW * kH);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    back[y * kW + x] = random() & mask;
                    SetBack(kX + x, kY + y, back[y * kW + x]);
                }
            if (w[0] == w[1])
                EXPECT_EQ(DrawAlpha(kX, kY, w[0], object, 0, 0, kW, kH), 1);
            else
                EXPECT_EQ(DrawAlphaRGB(kX, kY, w[0], w[1], w[2], object, 0, 0, kW, kH), 1);
            int wrong = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const std::uint32_t want = Blend(k.channels, w, source[y * kW + x], back[y * kW + x]);
                    if (Back(kX + x, kY + y) != want && ++wrong <= 3)
                        ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << Back(kX + x, kY + y)
                                      << " for " << want;
                }
            EXPECT_EQ(wrong, 0) << "weights " << w[0] << " " << w[1] << " " << w[2];
        }
    }
}

// min(max(s - m, 0) + d, 255) per 8-bit channel, m the level in 8-bit units.
std::uint32_t Add(int m, std::uint32_t s, std::uint32_t d) {
    if (!s) return d;
    std::uint32_t v = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int i = static_cast<int>((s >> shift) & 0xFF), j = static_cast<int>((d >> shift) & 0xFF);
        v |= static_cast<std::uint32_t>(std::min(std::max(i - m, 0) + j, 255)) << shift;
    }
    return v;
}

TEST_P(AddRowsTest, MatchesTheFormulaOn8888) {
    Open(32);
    constexpr int kW = 53, kH = 7, kX = 3, kY = 5;
    std::mt19937 random(37);
    std::vector<std::uint32_t> source(kW * kH);
    for (std::uint32_t& p : source) p = random() % 4 == 0 ? 0 : random() | 1;
    const int object = MakeObject(kW, kH, [&](int x, int y) { return source[y * kW + x]; });
    // Strength and its level of 0..31: whole, a half, none, and past the ends.
    const std::pair<float, int> strengths[] = {{1.0f, 0}, {0.5f, 15}, {0.0f, 31}, {1.4f, 0}, {-2.0f, 31}};
    for (const auto& [strength, level] : strengths) {
        std::vector<std::uint32_t> back(kW * kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                back[y * kW + x] = random();
                SetBack(kX + x, kY + y, back[y * kW + x]);
            }
        if (strength == 1.0f)
            EXPECT_EQ(DrawAdd(kX, kY, object, 0, 0, kW, kH), 1);
        else
            EXPECT_EQ(DrawAddLevel(kX, kY, strength, object, 0, 0, kW, kH), 1);
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::uint32_t want = Add(level * 255 / 31, source[y * kW + x], back[y * kW + x]);
                if (Back(kX + x, kY + y) != want && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << Back(kX + x, kY + y)
                                  << " for " << want;
            }
        EXPECT_EQ(wrong, 0) << "strength " << strength;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, BlendRowsTest, testing::Combine(kPaths, testing::Values(0, 1, 2)),
                         [](const testing::TestParamInfo<std::tuple<VectorPath, int>>& p) {
                             return std::string(PathName(std::get<0>(p.param))) + "_" +
                                    kLayouts[std::get<1>(p.param)].name;
                         });
INSTANTIATE_TEST_SUITE_P(Paths, AddRowsTest, kPaths,
                         [](const testing::TestParamInfo<VectorPath>& p) { return PathName(p.param); });

}  // namespace
