// Where the 800 x 600 picture shows in a window of any size.
#include <gtest/gtest.h>
#include "platform/core/desktop_state.h"

namespace {

TEST(Placement, LargestWholeMultipleCentredElseScaledDown) {
    struct Case { int outW, outH; plat::detail::Placement want; };
    const Case cases[] = {
        {800, 600, {0, 0, 800, 600}},
        {1800, 1300, {100, 50, 1600, 1200}},   // 2x with bars on every side
        {2400, 1800, {0, 0, 2400, 1800}},
        {1599, 1300, {399, 350, 800, 600}},    // 2x needs 1600: 1x
        {400, 600, {0, 150, 400, 300}},        // not even 1x: down to fit
        {800, 300, {200, 0, 400, 300}},
        {0, 0, {0, 0, 800, 600}},
    };
    for (const Case& c : cases) {
        const plat::detail::Placement p = plat::detail::FitPicture(800, 600, c.outW, c.outH);
        EXPECT_EQ(p.x, c.want.x) << c.outW << "x" << c.outH;
        EXPECT_EQ(p.y, c.want.y) << c.outW << "x" << c.outH;
        EXPECT_EQ(p.width, c.want.width) << c.outW << "x" << c.outH;
        EXPECT_EQ(p.height, c.want.height) << c.outW << "x" << c.outH;
    }
}

}  // namespace
