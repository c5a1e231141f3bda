// The sine table and the lookup tables of the pixel effects.
#include "draw/effect_tables.h"
#include <cmath>
#include <numbers>

namespace elDraw {

std::int32_t SineTable[SineTableSize] = {};

void BuildSineTable() {
    for (int i = 0; i < SineTableSize; ++i) {
        double v = std::sin(2.0 * std::numbers::pi * i / 360.0) * 360.0;
        // At 30, 90, 150... degrees the exact product is whole; rounding error
        // in sin must not truncate 180 to 179.
        double nearest = std::round(v);
        SineTable[i] = static_cast<std::int32_t>(std::fabs(v - nearest) < 1e-9 ? nearest : std::trunc(v));
    }
}

}  // namespace elDraw
