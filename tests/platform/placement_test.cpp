// Where the 800 x 600 picture shows in a window or a screen of any size, and
// the window's size at start.
#include <gtest/gtest.h>
#include "platform/core/desktop_state.h"

namespace {

using plat::Scaling;

TEST(Placement, WholeMultiplesOrTheLargestOfItsShapeCentred) {
    struct Case { Scaling scaling; int outW, outH; plat::detail::Placement want; };
    const Case cases[] = {
        {Scaling::Integer, 800, 600, {0, 0, 800, 600}},
        {Scaling::Integer, 1800, 1300, {100, 50, 1600, 1200}},   // 2x with bars on every side
        {Scaling::Integer, 2400, 1800, {0, 0, 2400, 1800}},
        {Scaling::Integer, 1599, 1300, {399, 350, 800, 600}},    // 2x needs 1600: 1x
        {Scaling::Integer, 400, 600, {0, 150, 400, 300}},        // not even 1x: down to fit
        {Scaling::Integer, 800, 300, {200, 0, 400, 300}},
        {Scaling::Integer, 0, 0, {0, 0, 800, 600}},
        {Scaling::Integer, 1920, 1080, {560, 240, 800, 600}},
        // Fit: 1.8x on a 1920 x 1080 screen, bars left and right only.
        {Scaling::Fit, 1920, 1080, {240, 0, 1440, 1080}},
        {Scaling::Fit, 2560, 1600, {213, 0, 2133, 1600}},
        {Scaling::Fit, 1280, 1024, {0, 32, 1280, 960}},           // bars above and below
        {Scaling::Fit, 1600, 1200, {0, 0, 1600, 1200}},
        {Scaling::Fit, 400, 600, {0, 150, 400, 300}},
        {Scaling::Fit, 0, 0, {0, 0, 800, 600}},
    };
    for (const Case& c : cases) {
        const plat::detail::Placement p = plat::detail::FitPicture(800, 600, c.outW, c.outH, c.scaling);
        const char* mode = c.scaling == Scaling::Fit ? "fit " : "integer ";
        EXPECT_EQ(p.x, c.want.x) << mode << c.outW << "x" << c.outH;
        EXPECT_EQ(p.y, c.want.y) << mode << c.outW << "x" << c.outH;
        EXPECT_EQ(p.width, c.want.width) << mode << c.outW << "x" << c.outH;
        EXPECT_EQ(p.height, c.want.height) << mode << c.outW << "x" << c.outH;
    }
}

TEST(Placement, WindowAtStartNeverLargerThanTheWorkArea) {
    struct Case { int scale, areaW, areaH, wantW, wantH; };
    const Case cases[] = {
        {1, 1920, 1080, 800, 600},
        {2, 2560, 1600, 1600, 1200},
        {2, 1920, 1080, 800, 600},     // 1600 x 1200 is taller than the screen
        {8, 2560, 1600, 1600, 1200},
        {0, 2560, 1600, 1600, 1200},   // the largest that fits
        {0, 1920, 1080, 800, 600},
        {1, 1024, 552, 736, 552},      // not even 1x: the largest 4:3 size
        {3, 0, 0, 2400, 1800},         // no work area known
    };
    for (const Case& c : cases) {
        const plat::detail::Size s = plat::detail::StartSize(800, 600, c.scale, c.areaW, c.areaH);
        EXPECT_EQ(s.width, c.wantW) << c.scale << " on " << c.areaW << "x" << c.areaH;
        EXPECT_EQ(s.height, c.wantH) << c.scale << " on " << c.areaW << "x" << c.areaH;
    }
}

}  // namespace
