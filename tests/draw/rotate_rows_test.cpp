// The rotated draws' vector rows: their stepped quotients against plain
// division, and whole draws on every path against the fixed-point walk
// computed here, pixel for pixel over the whole screen.
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
#include <vector>
#include "draw/display.h"
#include "draw/effect_tables.h"
#include "draw/effects.h"
#include "draw/rotate_rows.h"
#include "vector_path_fixture.h"

using namespace elDraw;
using elDraw::effect::VectorPath;

namespace {

// Checks the wide rotated rows at two levels. QuotientTest compares the stepped division by 360
// with the plain operator, value by value. RotatedRowsTest makes whole random draws and compares
// the screen with a reference walk written out in the test, then asks how many pixels of one row a
// path takes itself. The random generators have fixed seeds, so a failing case number comes back
// on the next run.
class QuotientTest : public OnPath<VectorPath> {
    VectorPath Path() const override { return GetParam(); }
};

TEST_P(QuotientTest, StepsAsPlainDivisionTruncates) {
    struct Walk {
        std::int64_t start, step;
        int count;
    };
    // The quotient near this bound is about 763 million, so it still fits the 32-bit results.
    constexpr std::int64_t kEnd = (std::int64_t{1} << 38) - 40000;   // near the lanes' reach
    std::vector<Walk> walks;
    // Around multiples of 360 of both signs, across 0, and at the ends of
    // the reach, by steps that land on, beside and across multiples of 360.
    for (std::int64_t start : {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}, std::int64_t{359},
                               std::int64_t{360}, std::int64_t{361}, std::int64_t{-359}, std::int64_t{-360},
                               std::int64_t{-361}, std::int64_t{-720 * 1000 + 1}, std::int64_t{360 * 1000 - 1},
                               kEnd, -kEnd, kEnd / 360 * 360 + 1, -(kEnd / 360 * 360) - 1})
        for (std::int64_t step : {0, 1, -1, 180, -180, 359, 360, 361, -359, -360, -361, 312, -7919})
            walks.push_back({start, start >= kEnd / 2 ? -std::abs(step) : start <= -kEnd / 2 ? std::abs(step) : step,
                             67});
    std::mt19937_64 random(360);
    for (int i = 0; i < 300; ++i)
        walks.push_back({static_cast<std::int64_t>(random() % (std::uint64_t{1} << 37)) - (std::int64_t{1} << 36),
                         static_cast<std::int64_t>(random() % 4001) - 2000, static_cast<int>(random() % 70) + 1});
    int wrong = 0;
    for (const Walk& w : walks) {
        // Sized to the exact count, so there is no room for whole groups written past the end.
        std::vector<std::int32_t> got(w.count);
        ASSERT_TRUE(effect::QuotientsBy360(w.start, w.step, w.count, got.data())) << w.start << " " << w.step;
        for (int k = 0; k < w.count; ++k) {
            const std::int64_t v = w.start + k * w.step;
            // Plain division truncates towards 0: -359 gives 0 and -361 gives -1, where rounding
            // down would give -1 and -2. Mismatches are all counted, but just the first five are
            // printed.
            if (got[k] != v / 360 && ++wrong <= 5)
                ADD_FAILURE() << v << " / 360 gave " << got[k] << " (start " << w.start << ", step " << w.step
                              << ", column " << k << ")";
        }
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Paths, QuotientTest, testing::Values(VectorPath::Avx2, VectorPath::Avx512),
                         [](const testing::TestParamInfo<VectorPath>& p) { return PathName(p.param); });

// Each path on each 16-bit layout and on 32 bits.
class RotatedRowsTest : public OnPath<std::tuple<VectorPath, int>> {
    VectorPath Path() const override { return std::get<0>(GetParam()); }
};
// Indexed by the second test parameter, in step with kDepthNames.
const int kDepths[] = {16, 15, 32};
const char* const kDepthNames[] = {"565", "555", "8888"};

TEST_P(RotatedRowsTest, DrawsMatchTheFixedPointWalk) {
    const int depth = kDepths[std::get<1>(GetParam())];
    Open(depth);
    std::mt19937 random(36);
    // An odd width: its rows end in padding, and odd and even columns share
    // 32-bit words on 16 bits. A quarter of it is the key colour.
    constexpr int kW = 61, kH = 45;
    const std::uint32_t mask = depth == 32 ? 0xFFFFFFu : 0xFFFFu;
    std::vector<std::uint32_t> picture(kW * kH);
    // Setting the lowest bit keeps an opaque pixel from turning into the key colour 0 by chance.
    for (std::uint32_t& p : picture) p = random() % 4 == 0 ? 0 : (random() & mask) | 1;
    const int object = MakeObject(kW, kH, [&](int x, int y) { return picture[y * kW + x]; });
    // An even value, while opaque picture pixels are odd, so a drawn pixel can't be mistaken for
    // the fill.
    constexpr std::uint32_t kFill = 0x5A5A;
    int wrong = 0, drawn = 0;
    for (int c = 0; c < 60; ++c) {
        // Sometimes unzoomed (the draws without a zoom), sometimes a zoom that shrinks.
        const int kind = static_cast<int>(random() % 4);
        const bool zoomed = kind >= 2, mirror = kind % 2 == 1;
        const float zoom = zoomed ? 0.3f + static_cast<float>(random() % 2700) / 1000.0f : 1.0f;
        const int angle = static_cast<int>(random() % 1600) - 800;
        const int w = static_cast<int>(random() % 150) + 1, h = static_cast<int>(random() % 150) + 1;
        // The box may hang over any edge or miss the screen altogether.
        const int x = static_cast<int>(random() % 900) - 80, y = static_cast<int>(random() % 700) - 80;
        // A part of the picture, from odd and even columns.
        const int left = static_cast<int>(random() % 7), top = static_cast<int>(random() % 5);
        // At least 49 x 37 pixels remain, so the part is never empty.
        const int right = kW - static_cast<int>(random() % 7), bottom = kH - static_cast<int>(random() % 5);
        plat::Rect clip{0, 0, 800, 600};
        if (random() % 2) {
            clip.left = static_cast<int>(random() % 400);
            clip.top = static_cast<int>(random() % 300);
            clip.right = clip.left + 1 + static_cast<int>(random() % 400);
            clip.bottom = clip.top + 1 + static_cast<int>(random() % 300);
        }
        SetClipRect(clip.left, clip.top, clip.right, clip.bottom);
        FillBack(kFill);
        if (!zoomed && !mirror) DrawRotated(x, y, w, h, angle, object, left, top, right, bottom);
        else if (!zoomed) DrawRotatedMirror(x, y, w, h, angle, object, left, top, right, bottom);
        else if (!mirror) DrawRotatedZoom(x, y, w, h, angle, zoom, object, left, top, right, bottom);
        else DrawRotatedZoomMirror(x, y, w, h, angle, zoom, object, left, top, right, bottom);
        SetClipRect(0, 0, 800, 600);

        // The reference starts as fill over the whole screen, so a pixel drawn outside the clip
        // rectangle counts as wrong too.
        std::vector<std::uint32_t> want(800 * 600, kFill);
        // % keeps the sign of the angle, hence the second step: -800 gives -80, then 280.
        const int a = ((angle % 360) + 360) % 360;
        // The cosine is the sine 90 degrees further on, so the table is read up to index 449.
        const std::int64_t S = SineTable[a], C = SineTable[a + 90];
        const std::int64_t hw = w / 2, hh = h / 2;
        const int sw = right - left, sh = bottom - top;
        // Centres the part in the box. The shift rounds down where / would round towards 0: with w
        // = 50 and sw = 61, -11 >> 1 is -6, not -5.
        const int ox = (w - sw) >> 1, oy = (h - sh) >> 1;
        for (int i = 0; i < h; ++i)
            for (int j = 0; j < w; ++j) {
                const int px = x + j, py = y + i;
                if (px < clip.left || py < clip.top || px >= clip.right || py >= clip.bottom) continue;
                // The offset from the box centre (hw, hh) is turned and the centre added back,
                // scaled by 360. With S = 0 and C = 360, p is 360 * j and the column comes out as
                // j.
                const std::int64_t p = hw * 360 + hh * S - hw * C + j * C - i * S;
                const std::int64_t q = hh * 360 - hw * S - hh * C + j * S + i * C;
                // Truncation comes before the offset is taken off; the other order would move
                // pixels wherever p is negative and not a multiple of 360.
                int sx = static_cast<int>(p / 360) - ox, sy = static_cast<int>(q / 360) - oy;
                if (zoomed) {
                    // The quotient is cut towards 0 again: at zoom 2 a column of -1 becomes 0 and
                    // is drawn, so the range test has to come after the zoom.
                    sx = static_cast<int>(static_cast<float>(sx) / zoom);
                    sy = static_cast<int>(static_cast<float>(sy) / zoom);
                }
                if (mirror) {
                    // Mirroring reflects about column and row 0 of the part: -5 reads column 5.
                    sx = std::abs(sx);
                    sy = std::abs(sy);
                }
                if (sx < 0 || sy < 0 || sx >= sw || sy >= sh) continue;
                const std::uint32_t v = picture[(top + sy) * kW + left + sx];
                // The key colour leaves the fill in place.
                if (v) want[py * 800 + px] = v;
                drawn += v != 0;
            }
        const std::vector<std::uint32_t> got = drawtest::SurfacePixels(BackBuffer);
        ASSERT_EQ(got.size(), want.size());
        for (int k = 0; k < 800 * 600; ++k)
            if (got[k] != want[k] && ++wrong <= 5)
                ADD_FAILURE() << "case " << c << " (angle " << angle << ", zoom " << zoom << ", mirror " << mirror
                              << ") at " << k % 800 << "," << k / 800 << ": " << std::hex << got[k] << " for "
                              << want[k];
    }
    EXPECT_EQ(wrong, 0);
    // Guards against a comparison of empty screens: enough opaque pixels must have been expected
    // over the 60 cases.
    EXPECT_GT(drawn, 20000);
}

// A fallback to the scalar row would pass the test above unseen: an
// ordinary row is taken by the wider paths, whole steps of 8 on AVX2.
TEST_P(RotatedRowsTest, WiderPathsTakeOrdinaryRows) {
    const int bytes = kDepths[std::get<1>(GetParam())] == 32 ? 4 : 2;
    // Big enough for 4 bytes a pixel, four rows of 64 and a row of 100; 16-bit pixels use half of
    // it.
    alignas(16) std::uint8_t source[64 * 4 * 4] = {}, dest[100 * 4] = {};
    const effect::RotatedRow row{source, 64 * bytes, bytes, 1, 1, 60, 2, 3 * 360, 360, 360, 0, 0, 0,
                                 1.5f, 1.5f, true, false, dest, 100};
    const VectorPath path = std::get<0>(GetParam());
    // The result is the number of pixels taken from the row's start. Of 100, AVX2 takes twelve
    // groups of 8, which is 96, and leaves 4 to the scalar row; the baseline leaves the whole row.
    EXPECT_EQ(effect::RotatedRows(row), path == VectorPath::Baseline ? 0 : path == VectorPath::Avx2 ? 96 : 100);
}

INSTANTIATE_TEST_SUITE_P(Paths, RotatedRowsTest,
                         testing::Combine(testing::Values(VectorPath::Baseline, VectorPath::Avx2, VectorPath::Avx512),
                                          testing::Values(0, 1, 2)),
                         [](const testing::TestParamInfo<std::tuple<VectorPath, int>>& p) {
                             return std::string(PathName(std::get<0>(p.param))) + "_" +
                                    kDepthNames[std::get<1>(p.param)];
                         });

}  // namespace
