// The back buffer's channel masks turned into shifts and maxima.
#include <bit>
#include "draw/display.h"
#include "platform/display.h"

namespace elDraw {

PixelFormatRecord PixelFormatInfo = {};
std::uint32_t WhiteColor = 0;
std::uint32_t HalfMask = 0;

namespace {

ChannelFormat Analyse(std::uint32_t mask) {
    ChannelFormat c{};
    c.Mask = mask;
    c.Shift = static_cast<std::uint16_t>(std::countr_zero(mask));
    c.Max = mask >> c.Shift;
    c.Shift5 = static_cast<std::uint16_t>(c.Max == 63 ? c.Shift + 1 : c.Shift);
    return c;
}

}  // namespace

bool AnalysePixelFormat(const plat::PixelFormat& format) {
    const std::uint32_t masks[3] = {format.redMask, format.greenMask, format.blueMask};
    // A palette format has no channels to analyse.
    for (std::uint32_t m : masks) {
        if (m == 0) return false;
    }
    WhiteColor = 0;
    HalfMask = 0;
    for (int i = 0; i < 3; ++i) {
        ChannelFormat& c = PixelFormatInfo.Channel[i];
        c = Analyse(masks[i]);
        WhiteColor |= c.Max << c.Shift;
        HalfMask |= (c.Max >> 1) << c.Shift;
    }
    return true;
}

}  // namespace elDraw
