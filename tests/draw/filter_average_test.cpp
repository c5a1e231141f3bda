// The filters' row paths, all channels at once, against the
// channel-by-channel reference (Split, sums, Join) on random pixels of each
// display format.
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>
#include "draw/effect_tables.h"
#include "draw/filter_average.h"
#include "draw/filters.h"
#include "draw/rise_choices.h"
#include "system/random.h"
#include "effect_fixture.h"

using namespace elDraw;
using namespace elDraw::effect;

namespace {

template <typename P>
P Reference(const Layout& l, P own, const P n[4], const bool flags[3]) {
    int c[3], sum[3] = {0, 0, 0};
    Split(l, own, c);
    for (int k = 0; k < 4; ++k) {
        int v[3];
        Split(l, n[k], v);
        for (int i = 0; i < 3; ++i) sum[i] += v[i];
    }
    for (int i = 0; i < 3; ++i) {
        if (flags[i]) c[i] = sum[i] >> 2;
    }
    return Join<P>(l, c[0], c[1], c[2]);
}

class FilterAverageTest : public EffectTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        Open(GetParam());
    }
    int Bpp() const { return GetParam() == 32 ? 32 : 16; }

    template <typename P>
    void CompareKernel(const bool flags[3]) {
        const Layout l = MakeLayout(Bpp());
        const NeighbourAverage<P> a(l, flags);
        ASSERT_TRUE(a.usable);
        std::mt19937 random(static_cast<unsigned>(GetParam()));
        // Pixels the display can hold: 5-5-5 leaves its top bit clear.
        const P ones = static_cast<P>(GetParam() == 15 ? 0x7FFF : ~P{0});
        auto pixel = [&] { return static_cast<P>(random() & ones); };
        for (int i = 0; i < 20000; ++i) {
            // The first cases are the largest sums.
            const P own = i < 2 ? ones : pixel();
            const P n[4] = {i < 2 ? ones : pixel(), i < 1 ? ones : pixel(),
                            i < 1 ? ones : pixel(), i < 1 ? ones : pixel()};
            const P got = a.Pack(a.Average(a.Spread(own), a.Spread(n[0]) + a.Spread(n[1]) + a.Spread(n[2]) + a.Spread(n[3])));
            const P want = Reference(l, own, n, flags);
            if (got != want) {
                ADD_FAILURE() << std::hex << "own " << own << " neighbours " << n[0] << " " << n[1] << " " << n[2]
                              << " " << n[3] << ": " << got << " not " << want;
                return;
            }
        }
    }

    // The back buffer's pixels, random, and a copy of them.
    std::vector<std::uint32_t> RandomBack(unsigned seed) {
        plat::LockedRect locked{};
        EXPECT_EQ(plat::Lock(BackBuffer, nullptr, plat::DDLOCK_WAIT, &locked), plat::DD_OK);
        std::mt19937 random(seed);
        for (int y = 0; y < 600; ++y) {
            auto* row = static_cast<std::uint8_t*>(locked.bits) + y * locked.pitch;
            for (int x = 0; x < 800 * Bpp() / 8; ++x)
                row[x] = static_cast<std::uint8_t>(random() & (GetParam() == 15 && x % 2 ? 0x7F : 0xFF));
        }
        plat::Unlock(BackBuffer);
        return drawtest::SurfacePixels(BackBuffer);
    }

    std::uint32_t Mean(const std::vector<std::uint32_t>& px, int x, int y, const bool flags[3]) const {
        auto at = [&](int dx, int dy) { return px[static_cast<std::size_t>((y + dy) * 800 + x + dx)]; };
        const Layout l = MakeLayout(Bpp());
        if (Bpp() == 16) {
            const std::uint16_t n[4] = {static_cast<std::uint16_t>(at(-1, 0)), static_cast<std::uint16_t>(at(1, 0)),
                                        static_cast<std::uint16_t>(at(0, -1)), static_cast<std::uint16_t>(at(0, 1))};
            return Reference<std::uint16_t>(l, static_cast<std::uint16_t>(at(0, 0)), n, flags);
        }
        const std::uint32_t n[4] = {at(-1, 0), at(1, 0), at(0, -1), at(0, 1)};
        return Reference<std::uint32_t>(l, at(0, 0), n, flags);
    }
};

TEST_P(FilterAverageTest, EveryChannelComesOutAsTheReferenceGivesIt) {
    for (int f = 0; f < 8; ++f) {
        const bool flags[3] = {(f & 1) != 0, (f & 2) != 0, (f & 4) != 0};
        if (Bpp() == 16) CompareKernel<std::uint16_t>(flags);
        else CompareKernel<std::uint32_t>(flags);
    }
}

TEST_P(FilterAverageTest, BlurAndRiseLeaveTheReferencesPixels) {
    // Rows of a chunk of 256 and an odd rest.
    constexpr int kX = 30, kY = 20, kW = 301, kH = 50;
    for (int f = 1; f < 8; ++f) {
        const bool flags[3] = {(f & 1) != 0, (f & 2) != 0, (f & 4) != 0};
        std::vector<std::uint32_t> want = RandomBack(static_cast<unsigned>(f));
        // In place: the left and upper neighbours are the ones already blurred.
        for (int y = kY + 1; y < kY + kH - 1; ++y)
            for (int x = kX + 1; x < kX + kW - 1; ++x) want[static_cast<std::size_t>(y * 800 + x)] = Mean(want, x, y, flags);
        ASSERT_EQ(FilterBlurRGB(flags[0], flags[1], flags[2], kX, kY, kW, kH), 1);
        EXPECT_EQ(drawtest::SurfacePixels(BackBuffer), want) << "blur, flags " << f;
    }
    // The rise over the noise table (16 bits; long entries too) or drawn
    // values (32), the reading near the table's end so that it restarts:
    // n - 1 averages written a row up, then the pixel itself. The reading and
    // the generator must stop where the pixel-by-pixel reading does.
    // Wide enough that a run crosses the choices' chunks of 256.
    constexpr int kRiseW = 700;
    const bool all[3] = {true, true, true};
    std::mt19937 random(static_cast<unsigned>(GetParam()));
    for (int top : {3, 20}) {
        if (Bpp() == 16) {
            for (auto& n : NoiseTable) n = static_cast<std::uint8_t>(random() % top);
        } else if (top != 3) {
            continue;
        }
        const std::vector<std::uint32_t> before = RandomBack(static_cast<unsigned>(100 + top));
        std::vector<std::uint32_t> want = before;
        const NoiseReader start{NoiseTableSize - 1 - static_cast<int>(random() % 2000), -1};
        const unsigned seed = random();
        elSystem::Srand(seed);
        NoiseReader reader = start;
        int run = 0;
        for (int y = kY + 1; y < kY + kH - 1; ++y)
            for (int x = kX + 1; x < kX + kRiseW - 1; ++x) {
                std::uint32_t& out = want[static_cast<std::size_t>((y - 1) * 800 + x)];
                if (run + 1 < reader.Peek()) {
                    out = Mean(before, x, y, all);
                    ++run;
                } else {
                    out = before[static_cast<std::size_t>(y * 800 + x)];
                    run = 0;
                    reader.Advance();
                }
            }
        const int wantNext = elSystem::Rand();
        RiseNoise = start;
        RandomBack(static_cast<unsigned>(100 + top));
        elSystem::Srand(seed);
        ASSERT_EQ(FilterRise(kX, kY, kRiseW, kH), 1);
        EXPECT_EQ(drawtest::SurfacePixels(BackBuffer), want) << "rise, entries below " << top;
        EXPECT_EQ(RiseNoise.position, reader.position);
        EXPECT_EQ(RiseNoise.drawn, reader.drawn);
        EXPECT_EQ(elSystem::Rand(), wantNext) << "not as many draws";
    }
}

// Each flagged channel plus the next noise values, saturated, in the
// reading's order (red, green, blue), the unflagged ones as Split and Join
// leave them; through the table's end, the values drawn on 32 bits.
TEST_P(FilterAverageTest, NoiseAddsTheReadingsValuesAsThePixelByPixelLoopDoes) {
    constexpr int kX = 40, kY = 30, kW = 700, kH = 6;  // rows of more than one chunk of 256
    const Layout l = MakeLayout(Bpp());
    const int scale = Bpp() == 16 ? 0 : 3, top = Bpp() == 16 ? 31 : 255;
    std::mt19937 random(static_cast<unsigned>(GetParam()));
    struct Case {
        int flags, shift;
    };
    // Shifts past the range saturate as 5 does; a shift of 0 leaves room.
    for (const Case& c : {Case{7, 0}, Case{7, 5}, Case{2, 3}, Case{5, 9}, Case{4, -1}, Case{0, 2}}) {
        const bool flags[3] = {(c.flags & 1) != 0, (c.flags & 2) != 0, (c.flags & 4) != 0};
        const std::vector<std::uint32_t> before = RandomBack(static_cast<unsigned>(c.flags * 16 + c.shift + 1));
        std::vector<std::uint32_t> want = before;
        const NoiseReader start{NoiseTableSize - 1 - static_cast<int>(random() % 3000), -1};
        const unsigned seed = random();
        elSystem::Srand(seed);
        NoiseReader reader = start;
        const int by = std::clamp(c.shift, 0, 5) + scale;
        for (int y = kY; y < kY + kH; ++y)
            for (int x = kX; x < kX + kW; ++x) {
                std::uint32_t& p = want[static_cast<std::size_t>(y * 800 + x)];
                int v[3];
                if (Bpp() == 16) Split(l, static_cast<std::uint16_t>(p), v);
                else Split(l, p, v);
                for (int k = 0; k < 3; ++k) {
                    if (flags[k]) v[k] = std::min(v[k] + (reader.Next() << by), top);
                }
                p = Join<std::uint32_t>(l, v[0], v[1], v[2]);
            }
        const int wantNext = elSystem::Rand();
        RandomBack(static_cast<unsigned>(c.flags * 16 + c.shift + 1));
        NoiseRGBNoise = start;
        elSystem::Srand(seed);
        ASSERT_EQ(FilterNoiseRGB(flags[0], flags[1], flags[2], c.shift, kX, kY, kW, kH), 1);
        EXPECT_EQ(drawtest::SurfacePixels(BackBuffer), want) << "flags " << c.flags << " shift " << c.shift;
        EXPECT_EQ(NoiseRGBNoise.position, reader.position);
        EXPECT_EQ(elSystem::Rand(), wantNext) << "not as many draws";
    }
}

// The rise's choices against the pixel-by-pixel reading they replace, over
// random tables (long entries too) and calls of random sizes, through the
// table's end and its restart at rand() % 1000; without the table (32 bits)
// over the values drawn entry by entry. Between calls the game draws too: the
// reading must have drawn exactly as many numbers at each call's end.
template <typename Noise>
void CompareChoices(bool table) {
    std::vector<std::uint8_t> saved(NoiseTable, NoiseTable + NoiseTableSize);
    const int built = EffectTablesBuilt;
    EffectTablesBuilt = table;
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        const int top = round % 4 == 3 ? 20 : 3;  // entries past 8 take the long path
        for (auto& n : NoiseTable) n = static_cast<std::uint8_t>(random() % top);
        const int start = NoiseTableSize - 1 - static_cast<int>(random() % (table ? 300 : 2500));
        std::vector<std::vector<int>> calls(3);
        for (auto& call : calls)
            for (int k = static_cast<int>(random() % 6) + 1; k > 0; --k) call.push_back(static_cast<int>(random() % 700) + 1);
        const unsigned seed = random();

        // The reference: a fresh run at each call, the reading kept between them.
        elSystem::Srand(seed);
        std::vector<std::uint8_t> want;
        std::vector<int> wantAt;
        NoiseReader reader{start, -1};
        for (const auto& call : calls) {
            int run = 0;
            for (int count : call)
                for (int i = 0; i < count; ++i) {
                    const bool averaged = run + 1 < reader.Peek();
                    want.push_back(averaged);
                    run = averaged ? run + 1 : 0;
                    if (!averaged) reader.Advance();
                }
            wantAt.insert(wantAt.end(), {reader.position, reader.drawn, elSystem::Rand()});
        }

        elSystem::Srand(seed);
        std::vector<std::uint8_t> got;
        std::vector<int> gotAt;
        NoiseReader ours{start, -1};
        for (const auto& call : calls) {
            {
                RiseChoices<Noise> choices(ours);
                for (int count : call) {
                    std::vector<std::uint16_t> to(static_cast<std::size_t>(count) + 8);
                    const int n = choices.Fill(to.data(), count);
                    std::vector<std::uint8_t> averaged(static_cast<std::size_t>(count));
                    for (int k = 0; k < n; ++k) averaged.at(to[static_cast<std::size_t>(k)]) += 1;
                    got.insert(got.end(), averaged.begin(), averaged.end());
                }
            }
            gotAt.insert(gotAt.end(), {ours.position, ours.drawn, elSystem::Rand()});
        }
        ASSERT_EQ(got, want) << "round " << round;
        ASSERT_EQ(gotAt, wantAt) << "round " << round << ": position, drawn entry, the game's next draw";
    }
    std::copy(saved.begin(), saved.end(), NoiseTable);
    EffectTablesBuilt = built;
}

TEST(RiseChoicesTest, ChoicesAndReadingMatchThePixelByPixelReading) {
    CompareChoices<TableNoise>(true);
    CompareChoices<DrawnNoise>(false);
}

INSTANTIATE_TEST_SUITE_P(Depths, FilterAverageTest, ::testing::Values(16, 15, 32));

}  // namespace
