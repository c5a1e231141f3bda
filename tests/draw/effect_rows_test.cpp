// The raster-row draws, the back-buffer filters and the tunnel.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <utility>
#include <vector>
#include "draw/effect_rows.h"
#include "draw/effect_tables.h"
#include "draw/filters.h"
#include "draw/tunnel.h"
#include "effect_fixture.h"
#include "system/pacing.h"

namespace hl = plat::headless;
using namespace elDraw;

namespace {

// Every pixel differs and none is the key; row y of the picture is easy to tell.
std::uint32_t Pattern(int x, int y) { return static_cast<std::uint32_t>(0x0800 + y * 64 + x); }

class RowsTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        Open(16);
        picture_ = MakeObject(32, 16, Pattern);
        elSystem::FrameTime = 0.0f;
        FillBack(0);
    }
    // The source row drawn at back-buffer row y starting at column x, or -1.
    int RowAt(int x, int y) {
        std::uint32_t v = Back(x, y);
        if (v < 0x0800) return -1;
        return static_cast<int>((v - 0x0800) / 64);
    }
    int picture_ = 0;
};

// The source row at each destination row of a roll of h rows at that phase
// (-1: none): row k fills from the previous end + 1 to its own end.
std::vector<int> RollRows(int h, double phase) {
    std::vector<int> rows(static_cast<std::size_t>(h) + 1, -1);
    int previous = -1;
    for (int k = 0; k < h; ++k) {
        const int end = static_cast<int>(h / 2 + std::cos((phase + k) * 2 * std::numbers::pi / (h - 1)) * (h / 2));
        for (int d = previous + 1; d <= end; ++d) rows[static_cast<std::size_t>(d)] = k;
        previous = end;
    }
    return rows;
}

// 5-bit channels placed on 5-6-5, the low green bit 0.
std::uint32_t Rgb565(int r, int g, int b) { return static_cast<std::uint32_t>((r << 11) | (g << 6) | b); }

// The texture pixel (column, row) each cell of a tunnel map shows, from the
// map's formulas; (-1, -1) where the distance or the depth's divisor is 0.
std::vector<std::pair<int, int>> TunnelCells(int tw, int th, int mw, int mh, int sides, int movement, int distance,
                                             int depth) {
    std::vector<std::pair<int, int>> cells;
    int cx = mw / 2, cy = mh / 2;
    if (movement == 1) cy = mh;
    if (movement == 3) cx = mw;
    if (movement == 4) cx = 0;
    const double base = th / (2 * std::tan(std::numbers::pi / sides / 2));
    for (int i = 0; i < mh; ++i) {
        if (movement == 1) cy -= 1;
        if (movement == 2) cx = mw;
        if (movement == 3) cx = std::max(cx - 1, 0);
        if (movement == 4) cx = std::min(cx + 1, mw);
        for (int j = 0; j < mw; ++j) {
            if (movement == 2) cx -= 1;
            const double dx = j - cx, dy = i - cy, ax = std::abs(dx), ay = std::abs(dy);
            const double I = distance == 0 ? std::sqrt(dx * dx + dy * dy) : distance == 1 ? std::max(ax, ay)
                           : distance == 2 ? (ax + ay) / 2 : distance == 3 ? std::min(ax, ay)
                           : distance == 4 ? ax : distance == 5 ? ay : cx;
            const double divisor = depth == 0 ? 32 : depth == 1 ? (ay + 1) / 10 : depth == 2 ? (ax + 1) / 10
                                 : depth == 3 ? std::max(ax, ay) : depth == 4 ? (ax + ay) / 2 : std::min(ax, ay);
            if (I == 0 || divisor == 0) {
                cells.push_back({-1, -1});
                continue;
            }
            const double J = std::abs(base / divisor);
            long long u = static_cast<long long>(std::atan2(dy, dx) * tw / (2 * std::numbers::pi));
            long long v = static_cast<long long>(J * (std::sqrt(static_cast<double>(cx) * cx + static_cast<double>(cy) * cy) - I) / I);
            while (u < 0) u += tw;
            while (v < 0) v += th;
            cells.push_back({static_cast<int>(u % tw), static_cast<int>(v % th)});
        }
    }
    return cells;
}

}  // namespace

TEST_F(RowsTest, WaveOfAmplitude0IsAPlainCopy) {
    DrawWave(100, 50, 0, 3, 90.0f, picture_, 0, 0, 32, 16, 1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(Back(100 + x, 50 + y), Pattern(x, y)) << x << ", " << y;
    EXPECT_EQ(Back(132, 50), 0u);
    EXPECT_EQ(Back(100, 66), 0u);
}

TEST_F(RowsTest, WaveShiftsEachRowByItsCosine) {
    // Period 0: row r at angle r degrees, amplitude 10.
    DrawWave(100, 50, 10, 0, 0.0f, picture_, 0, 0, 32, 16, 0);
    for (int r = 0; r < 16; ++r) {
        const int o = static_cast<int>(10 * std::cos(r * 3.14159265358979 / 180.0));
        EXPECT_EQ(Back(100 + o, 50 + r), Pattern(0, r)) << r;
    }
    // Alternating: the sign flips from row to row (period 100: every row at 0 degrees).
    FillBack(0);
    DrawWave(100, 50, 10, 100, 0.0f, picture_, 0, 0, 32, 2, 1);
    const bool firstRight = Back(110, 50) == Pattern(0, 0);
    EXPECT_TRUE(firstRight || Back(90, 50) == Pattern(0, 0));
    EXPECT_EQ(Back(firstRight ? 90 : 110, 51), Pattern(0, 1));
    // The phase moves by FrameTime * speed.
    elSystem::FrameTime = 0.5f;
    FillBack(0);
    DrawWave(100, 50, 10, 0, 180.0f, picture_, 0, 0, 32, 1, 0);   // phase 0 -> 90
    elSystem::FrameTime = 0.0f;
    DrawWave(100, 60, 10, 0, 0.0f, picture_, 0, 0, 32, 1, 0);
    EXPECT_EQ(Back(100, 60), Pattern(0, 0));   // cos 90 degrees: no shift
}

TEST_F(RowsTest, RowMosaicScanlinesAndJitterPickTheirRows) {
    DrawRowMosaic(0, 0, 3, picture_, 0, 0, 32, 16);
    for (int y = 0; y < 16; ++y) EXPECT_EQ(RowAt(5, y), y / 3 * 3) << y;
    EXPECT_EQ(RowAt(5, 16), -1);
    FillBack(0);
    DrawScanlines(0, 0, 4, picture_, 0, 0, 32, 16);
    for (int y = 0; y < 16; ++y) EXPECT_EQ(RowAt(5, y), y % 4 == 0 && y > 0 ? y : -1) << y;
    FillBack(0);
    DrawScanlines(0, 0, 0, picture_, 0, 0, 32, 16);
    EXPECT_EQ(RowAt(5, 5), -1);
    FillBack(0);
    DrawScanlines(0, 0, -3, picture_, 0, 0, 32, 16);
    int drawn = 0, gap = 0;
    for (int y = 0; y < 16; ++y) {
        if (RowAt(5, y) == y) {
            EXPECT_LE(gap, drawn == 0 ? 3 : 2);   // the first row comes after a gap of its own
            gap = 0;
            ++drawn;
        } else {
            ++gap;
        }
    }
    EXPECT_GE(drawn, 4);
    FillBack(0);
    DrawJitter(100, 0, 3, picture_, 0, 0, 32, 16);
    for (int y = 0; y < 16; ++y) {
        int at = -1;
        for (int x = 90; x < 110; ++x)
            if (Back(x, y) == Pattern(0, y)) at = x;
        EXPECT_GE(at, 97) << y;
        EXPECT_LE(at, 102) << y;
    }
}

TEST_F(RowsTest, TiledScrollCoversTheScreenAndWrapsItsOffset) {
    elSystem::FrameTime = 1.0f;
    DrawTiledScroll(-45.0f, 5.0f, picture_, 0, 0, 32, 16);
    int uncovered = 0;
    for (int y = 0; y < 600; y += 7)
        for (int x = 0; x < 800; x += 5) uncovered += Back(x, y) == 0;
    EXPECT_EQ(uncovered, 0);
    // Offsets now -45 + 32 = -13 and 5 - 16 = -11.
    elSystem::FrameTime = 0.0f;
    DrawTiledScroll(0.0f, 0.0f, picture_, 0, 0, 32, 16);
    EXPECT_EQ(Back(0, 0), Pattern(13, 11));
}

TEST_F(RowsTest, WaveScrollAndBandScrollTheirRows) {
    elSystem::FrameTime = 1.0f;
    DrawWaveScroll(0, 0, 0, 1, 0.0f, -5.0f, picture_, 0, 0, 32, 16);   // drawn at 0, then scroll 5
    for (int y = 0; y < 16; ++y) EXPECT_EQ(RowAt(0, y), y);
    FillBack(0);
    DrawWaveScroll(0, 0, 0, 1, 0.0f, 0.0f, picture_, 0, 0, 32, 16);
    for (int y = 0; y < 16; ++y) EXPECT_EQ(RowAt(0, y), (y + 5) % 16) << y;
    // A rectangle below row 0: its row r lands at y + r - top, and the scroll
    // wraps to its top row, so each of its rows shows once.
    FillBack(0);
    DrawWaveScroll(0, 50, 0, 1, 0.0f, 0.0f, picture_, 0, 4, 32, 12);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(RowAt(0, 50 + k), 4 + (k + 5) % 8) << k;
    EXPECT_EQ(RowAt(0, 49), -1);
    EXPECT_EQ(RowAt(0, 58), -1);
    FillBack(0);
    DrawWaveBand(100, 140, 0, 1, 0.0f, 0.0f, picture_, 0, 0, 32, 16);
    for (int y = 100; y < 140; ++y) EXPECT_EQ(RowAt(400, y), y % 16) << y;
    EXPECT_EQ(RowAt(400, 99), -1);
    EXPECT_EQ(RowAt(400, 140), -1);
    EXPECT_EQ(RowAt(799, 120), 120 % 16);
    // With an amplitude, each row's copies start at its wave offset less the amplitude.
    FillBack(0);
    DrawWaveBand(100, 140, 6, 2, 0.0f, 0.0f, picture_, 0, 0, 32, 16);
    for (int y = 100; y < 140; ++y) {
        const int o = static_cast<int>(6 * std::cos((y / 2) * std::numbers::pi / 180));
        for (int x : {0, 3, 400, 799}) EXPECT_EQ(Back(x, y), Pattern((x - (o - 6)) % 32, y % 16)) << x << " " << y;
    }
}

TEST_F(RowsTest, RollFillsEachRowFromItsAngleOnTheDrum) {
    // Phase 0, then 5.5 forward, then 7 back (wrapped to 14.5); each drawn opaque
    // (the pattern has no key, a black row would show as row -1 all the same).
    elSystem::FrameTime = 1.0f;
    const struct {
        int forward;
        float speed;
        double phase;   // when drawn
    } calls[] = {{1, 5.5f, 0.0}, {0, 7.0f, 5.5}, {1, 0.0f, 14.5}};
    for (const auto& c : calls) {
        FillBack(0);
        DrawRoll(10, 10, c.forward, c.speed, picture_, 0, 0, 32, 16);
        const std::vector<int> want = RollRows(16, c.phase);
        for (int y = 0; y <= 16; ++y) EXPECT_EQ(RowAt(10, 10 + y), want[static_cast<std::size_t>(y)]) << c.phase << " " << y;
        EXPECT_EQ(RowAt(10, 9), -1);
        EXPECT_EQ(RowAt(10, 27), -1);
    }
}

TEST_F(RowsTest, BlurAndRiseWorkInsideTheirRegion) {
    SetBack(50, 50, 31u << 11);   // a red dot
    EXPECT_EQ(FilterBlur(40, 40, 20, 20), 1);
    // In place, row by row: the rows above and the pixels left are already blurred.
    EXPECT_EQ(Back(50, 49), 7u << 11);        // 31 >> 2
    EXPECT_EQ(Back(49, 50), 7u << 11);
    EXPECT_EQ(Back(50, 50), 3u << 11);        // (7 + 7) >> 2, its own value not in it
    EXPECT_EQ(Back(50, 38), 0u);
    // Only the flagged channels are averaged.
    FillBack(0);
    SetBack(50, 50, 0xFFFF);
    EXPECT_EQ(FilterBlurRGB(0, 0, 1, 40, 40, 20, 20), 1);
    EXPECT_EQ(Back(50, 49), 7u);
    EXPECT_EQ(Back(50, 50), 0xFFC3u);   // red and green its own
    // Rising, in place from the top: under a noise value n the run writes the
    // neighbours' average one row up n - 1 times, then the pixel itself.
    const int W = 10, H = 6;
    for (int noise : {1, 2, 3}) {
        std::fill(NoiseTable, NoiseTable + NoiseTableSize, static_cast<std::uint8_t>(noise));
        FillBack(0x1234 & ~0x20u);
        std::vector<std::uint32_t> m(W * H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                m[y * W + x] = Rgb565((x * 7 + y * 3) % 32, (x * 5 + y * 11) % 32, (x * 13 + y) % 32);
                SetBack(100 + x, 300 + y, m[y * W + x]);
            }
        EXPECT_EQ(FilterRise(100, 300, W, H), 1);
        int run = 0;
        for (int y = 1; y < H - 1; ++y)
            for (int x = 1; x < W - 1; ++x) {
                if (run + 1 < noise) {
                    int sum[3] = {0, 0, 0};
                    for (std::uint32_t n : {m[y * W + x - 1], m[y * W + x + 1], m[(y - 1) * W + x], m[(y + 1) * W + x]}) {
                        sum[0] += n >> 11;
                        sum[1] += (n >> 6) & 31;
                        sum[2] += n & 31;
                    }
                    m[(y - 1) * W + x] = Rgb565(sum[0] >> 2, sum[1] >> 2, sum[2] >> 2);
                    ++run;
                } else {
                    m[(y - 1) * W + x] = m[y * W + x];
                    run = 0;
                }
            }
        int wrong = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) wrong += Back(100 + x, 300 + y) != m[y * W + x];
        EXPECT_EQ(wrong, 0) << "noise " << noise;
        EXPECT_EQ(Back(99, 300), 0x1234u & ~0x20u);
        EXPECT_EQ(Back(100, 299), 0x1234u & ~0x20u);
    }
    // Regions past the back buffer are cut to it.
    EXPECT_EQ(FilterRise(-50, -50, 2000, 2000), 1);
    EXPECT_EQ(FilterRiseRGB(1, 0, 0, 790, 590, 100, 100), 1);
    EXPECT_EQ(FilterBlur(700, 500, 500, 500), 1);
    hl::FailDisplayCall(plat::DisplayCall::Lock, 1);
    EXPECT_EQ(FilterBlur(0, 0, 10, 10), 0);
}

TEST_F(RowsTest, ZoomsEnlargeTheRegionInPlace) {
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) SetBack(10 + x, 10 + y, Pattern(x, y));
    EXPECT_EQ(Zoom2(10, 10, 2, 2, 0), 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(Back(10 + x, 10 + y), Pattern(x / 2, y / 2)) << x << ", " << y;
    FillBack(0);
    SetBack(10, 10, 0x1111);
    EXPECT_EQ(Zoom4(10, 10, 1, 1, 0), 1);
    EXPECT_EQ(Back(13, 13), 0x1111u);
    EXPECT_EQ(Back(14, 13), 0u);
    // Sparse: the work buffer's own pixels show between every second one.
    FillBack(0);
    FillRect(0, 0, 1, 1, 0);
    SetBack(10, 10, 0x2222);
    EXPECT_EQ(Zoom4(10, 10, 1, 1, 1), 1);
    EXPECT_EQ(Back(10, 10), 0x2222u);
    EXPECT_EQ(Back(12, 12), 0x2222u);
    EXPECT_EQ(Back(13, 13), 0x1111u);   // what the buffer held from the last zoom
    // Past the screen: cut to the back buffer and to what the buffer can hold.
    EXPECT_EQ(Zoom2(-100, -100, 2000, 2000, 0), 1);
}

TEST_F(RowsTest, MosaicCircleTakesEachCellsTopLeftInsideTheRadius) {
    for (int y = 0; y < 600; ++y)
        for (int x = 380; x < 420; ++x) SetBack(x, y, Pattern(x % 32, y % 16));
    EXPECT_EQ(MosaicCircle(400, 300, 10, 4), 1);
    // Cells start at the square's corner (390, 290).
    EXPECT_EQ(Back(399, 301), Pattern(398 % 32, 298 % 16));
    EXPECT_EQ(Back(400, 303), Pattern(398 % 32, 302 % 16));
    // The square's corner lies outside the circle: unchanged.
    EXPECT_EQ(Back(391, 291), Pattern(391 % 32, 291 % 16));
    EXPECT_EQ(MosaicCircle(0, 0, 5000, 0), 1);
}

TEST_F(RowsTest, NoiseAddsToEachChannelAndSaturates) {
    const std::uint32_t grey = (10u << 11) | (20u << 6) | 10;
    FillBack(grey);
    SetBack(0, 0, 0xFFDF);
    EXPECT_EQ(FilterNoise(1, 0, 0, 40, 40), 1);
    std::set<std::uint32_t> seen;
    for (int x = 0; x < 40; ++x) {
        const std::uint32_t v = Back(x, 10);
        seen.insert(v);
        for (auto [value, shift] : {std::pair{10u, 11}, std::pair{20u, 6}, std::pair{10u, 0}}) {
            const std::uint32_t c = (v >> shift) & 31;
            EXPECT_TRUE(c == value || c == value + 2 || c == value + 4) << std::hex << v;
        }
    }
    EXPECT_GT(seen.size(), 3u);
    EXPECT_EQ(Back(0, 0), 0xFFDFu);
    EXPECT_EQ(Back(40, 0), grey);
    FillBack(grey);
    EXPECT_EQ(FilterNoiseRGB(0, 0, 1, 5, 0, 0, 40, 40), 1);
    for (int x = 0; x < 40; ++x) EXPECT_EQ(Back(x, 20) & ~0x1Fu, grey & ~0x1Fu);
}

TEST_F(RowsTest, FiltersRunOn32BitDisplaysWithoutTables) {
    ReopenScreen(32);
    ASSERT_EQ(EffectTablesBuilt, 0);
    FillBack(0x101010);
    EXPECT_EQ(FilterNoise(0, 0, 0, 20, 20), 1);
    const std::uint32_t v = Back(5, 5);
    for (int shift : {0, 8, 16}) {
        const std::uint32_t c = (v >> shift) & 0xFF;
        EXPECT_TRUE(c == 0x10 || c == 0x18 || c == 0x20) << std::hex << v;   // noise of 0..2 scaled by 8
    }
    EXPECT_EQ(FilterRise(0, 0, 20, 20), 1);
}

TEST_F(RowsTest, TunnelMapsEveryCellInsideTheTexture) {
    int texture = MakeObject(64, 32, [](int x, int y) { return static_cast<std::uint32_t>(0x1000 + y * 64 + x); });
    // Every kind and movement builds a map whose cells all name texture pixels.
    for (int movement = 0; movement <= 4; ++movement)
        for (int distance = 0; distance <= 6; ++distance)
            for (int depth = 0; depth <= 5; ++depth) {
                SCOPED_TRACE(::testing::Message() << movement << " " << distance << " " << depth);
                ASSERT_EQ(BuildTunnel(64, 32, 40, 30, -1, -1, -1, movement, distance, depth), 1);
                FillBack(0);
                ASSERT_EQ(DrawTunnel(10, 10, 0, 0, texture), 1);
                int outside = 0;
                for (int y = 10; y < 40; ++y)
                    for (int x = 10; x < 50; ++x) outside += Back(x, y) < 0x1000 || Back(x, y) >= 0x1000 + 64 * 32;
                ASSERT_EQ(outside, 0);
                const auto cells = TunnelCells(64, 32, 40, 30, 8, movement, distance, depth);
                int wrong = 0, defined = 0;
                for (int i = 0; i < 30; ++i)
                    for (int j = 0; j < 40; ++j) {
                        const auto [u, v] = cells[static_cast<std::size_t>(i * 40 + j)];
                        if (u < 0) continue;
                        ++defined;
                        wrong += Back(10 + j, 10 + i) != static_cast<std::uint32_t>(0x1000 + v * 64 + u);
                    }
                ASSERT_EQ(wrong, 0);
                ASSERT_GT(defined, 0);
                ASSERT_EQ(Back(50, 10), 0u);
                ASSERT_EQ(Back(10, 40), 0u);
            }
    // The offsets move through the texture, wrapping.
    ASSERT_EQ(BuildTunnel(64, 32, 40, 30, -1, -1, 4, 0, 0, 0), 1);
    DrawTunnel(0, 0, 0, 0, texture);
    const std::uint32_t at = Back(3, 4);
    DrawTunnel(0, 0, 65, -32, texture);
    const std::uint32_t moved = Back(3, 4);
    EXPECT_EQ((moved - 0x1000) / 64, (at - 0x1000) / 64);
    EXPECT_EQ((moved - 0x1000) % 64, ((at - 0x1000) % 64 + 1) % 64);
    // Past the back buffer's edges the map is cut; a map past its cells is refused.
    EXPECT_EQ(DrawTunnel(780, 590, 0, 0, texture), 1);
    EXPECT_EQ(DrawTunnel(-30, -20, 0, 0, texture), 1);
    EXPECT_EQ(BuildTunnel(64, 32, 641, 480, -1, -1, 8, 0, 0, 0), 0);
    EXPECT_EQ(BuildTunnel(0, 32, 40, 30, -1, -1, 8, 0, 0, 0), 0);
    EXPECT_EQ(BuildTunnel(64, 32, 640, 480, -1, -1, 1, 0, 0, 0), 1);
    EXPECT_EQ(DrawTunnel(0, 0, 0, 0, 600), 0);
}
