// The generator and the maths that make a seed replay the same game on every
// platform.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>
#include "system/maths.h"
#include "system/random.h"

namespace {

TEST(Random, GivesTheFirstPlatformsSequence) {
    // The sequence that platform's C runtime gives after srand(1), as widely
    // published; a seed's high bits count too.
    elSystem::Srand(1);
    const int fromOne[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int expected : fromOne) EXPECT_EQ(elSystem::Rand(), expected);
    elSystem::Srand(0xFFFFFFFFu);
    const int fromAllOnes[] = {35, 29739, 3374};
    for (int expected : fromAllOnes) EXPECT_EQ(elSystem::Rand(), expected);
}

TEST(Random, StaysWithinRandMaxOverAFullPeriodSample) {
    elSystem::Srand(12345);
    int highest = 0, lowest = elSystem::RandMax;
    for (int i = 0; i < 200000; ++i) {
        const int v = elSystem::Rand();
        highest = std::max(highest, v);
        lowest = std::min(lowest, v);
    }
    EXPECT_EQ(highest, elSystem::RandMax);
    EXPECT_EQ(lowest, 0);
}

TEST(Random, DrawingAheadGivesRandsValuesAndSkippingDrawsAsManyAsRand) {
    // Counts around the 32 lanes, and a large block.
    for (int count : {0, 1, 31, 32, 33, 64, 1025}) {
        const unsigned seed = 0xC0FFEEu + static_cast<unsigned>(count);
        elSystem::Srand(seed);
        std::vector<int> want(static_cast<std::size_t>(count) + 1);
        for (int& v : want) v = elSystem::Rand();
        elSystem::Srand(seed);
        std::vector<int> got(static_cast<std::size_t>(count) + 1, -1);
        elSystem::RandAhead(got.data(), count);
        got.back() = elSystem::Rand();  // nothing drawn ahead: the first value again
        std::vector<int> ahead(want.begin(), want.end() - 1);
        ahead.push_back(want.front());
        EXPECT_EQ(got, ahead) << count;
        elSystem::Srand(seed);
        elSystem::RandSkip(count);
        EXPECT_EQ(elSystem::Rand(), want.back()) << count;
    }
}

std::uint64_t Bits(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Units in the last place between a result and the long double reference.
double Ulps(double v, long double reference) {
    const double r = static_cast<double>(reference);
    const double ulp = std::nextafter(std::fabs(r), std::numeric_limits<double>::infinity()) - std::fabs(r);
    return static_cast<double>(std::fabs(static_cast<long double>(v) - reference) / ulp);
}

TEST(Maths, StaysWithinOneUnitInTheLastPlace) {
#ifdef _WIN32
    GTEST_SKIP() << "the MinGW runtime's long double functions are themselves off by more than that";
#endif
    double worst[5] = {};
    for (int i = -200000; i <= 200000; ++i) {
        const double x = i * 0.0003141 + 0.5 * (i % 7);   // about -63..63, off the grid of pi
        const long double lx = x;
        worst[0] = std::max(worst[0], Ulps(elSystem::Sin(x), std::sin(lx)));
        worst[1] = std::max(worst[1], Ulps(elSystem::Cos(x), std::cos(lx)));
        const double cube = x * x * x, across = 1.5 - x;
        worst[2] = std::max(worst[2], Ulps(elSystem::Atan(cube), std::atan(static_cast<long double>(cube))));
        worst[3] = std::max(worst[3], Ulps(elSystem::Atan2(x, across), std::atan2(lx, static_cast<long double>(across))));
        if (std::fabs(x) < 40)
            worst[4] = std::max(worst[4], Ulps(elSystem::Exp(x), std::exp(lx)));
    }
    for (double w : worst) EXPECT_LE(w, 1.0);
}

TEST(Maths, KeepsTheSpecialValuesOfTheCLibrary) {
    const double inf = std::numeric_limits<double>::infinity();
    const double pi = 3.141592653589793;
    struct Case { double got, expected; };
    const Case cases[] = {
        {elSystem::Sin(-0.0), -0.0},
        {elSystem::Cos(0.0), 1.0},
        {elSystem::Atan(-0.0), -0.0},
        {elSystem::Atan(inf), pi / 2},
        {elSystem::Atan(-inf), -pi / 2},
        {elSystem::Atan2(0.0, 0.0), 0.0},
        {elSystem::Atan2(-0.0, 0.0), -0.0},
        {elSystem::Atan2(0.0, -0.0), pi},
        {elSystem::Atan2(-0.0, -1.0), -pi},
        {elSystem::Atan2(1.0, 0.0), pi / 2},
        {elSystem::Atan2(-1.0, -0.0), -pi / 2},
        {elSystem::Atan2(inf, inf), pi / 4},
        {elSystem::Atan2(-inf, -inf), -3 * pi / 4},
        {elSystem::Atan2(1.0, -inf), pi},
        {elSystem::Atan2(-1.0, inf), -0.0},
        {elSystem::Atan2(inf, 5.0), pi / 2},
        {elSystem::Exp(0.0), 1.0},
        {elSystem::Exp(-inf), 0.0},
        {elSystem::Exp(1000.0), inf},
        {elSystem::Exp(-1000.0), 0.0},
    };
    for (const Case& c : cases) EXPECT_EQ(Bits(c.got), Bits(c.expected)) << c.got << " for " << c.expected;
    for (double v : {elSystem::Sin(inf), elSystem::Cos(-inf), elSystem::Tan(inf), elSystem::Atan(NAN),
                     elSystem::Atan2(NAN, 1.0), elSystem::Exp(NAN)})
        EXPECT_TRUE(std::isnan(v));
}

// FNV-1a over the bits of every result.
struct Digest {
    std::uint64_t h = 1469598103934665603u;
    void Add(double v) {
        std::uint64_t b = Bits(v);
        for (int i = 0; i < 8; ++i, b >>= 8) h = (h ^ (b & 0xFF)) * 1099511628211u;
    }
};

TEST(Maths, GivesTheSameBitsOnEveryPlatform) {
    // The kinds of argument the game and the effects pass: float radians of
    // whole degrees, directions between actors, the effects' angles, their
    // ripples and the tunnel's sides. The digest was taken on Linux; every
    // other build must give it too.
    Digest d;
    for (int deg = -720; deg <= 720; ++deg) {
        const float r = static_cast<float>(deg) * 3.141592f / 180.0f;
        d.Add(elSystem::Sin(r));
        d.Add(elSystem::Cos(r));
        d.Add(elSystem::Cos(deg * 3.141592653589793 / 180.0));
    }
    for (int dy = -600; dy <= 600; dy += 13)
        for (int dx = -800; dx <= 800; dx += 17) {
            d.Add(elSystem::Atan(static_cast<float>(dy) / static_cast<float>(dx == 0 ? 1 : dx)));
            d.Add(elSystem::Atan2(dy, dx));
        }
    for (int i = -400; i <= 400; ++i) {
        const float u = static_cast<float>(i) / 400.0f;
        d.Add(elSystem::Exp(u * u - 0.25f));
        d.Add(elSystem::Cos(std::sqrt(u * u + 0.25f) * 37.0f));
    }
    for (int n = 2; n <= 64; ++n) d.Add(elSystem::Tan(3.141592653589793 / n / 2.0));
    EXPECT_EQ(d.h, 6567063878642498949u);
}

}  // namespace
