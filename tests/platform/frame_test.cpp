// The conversion of presented pixels to 0x00RRGGBB: what the window shows
// and what screenshots read back, for every value of the 16-bit formats.
#include <gtest/gtest.h>
#include <cstdint>
#include <vector>
#include "platform/core/expand_rows.h"
#include "platform/frame.h"
#include "support/instruction_set_name.h"

using namespace plat;
using namespace plat::detail;

namespace {

// A channel value widened to 8 bits by repeating its top bits.
std::uint32_t Widen(std::uint32_t v, int bits) {
    std::uint32_t out = 0;
    for (int filled = 0; filled < 8; filled += bits) {
        const int up = 8 - filled - bits;
        out |= up >= 0 ? v << up : v >> -up;
    }
    return out & 0xFF;
}

std::uint32_t Reference(std::uint32_t p, const PixelFormat& f) {
    auto channel = [&](std::uint32_t mask) {
        int shift = __builtin_ctz(mask), bits = __builtin_popcount(mask);
        return Widen((p & mask) >> shift, bits);
    };
    return (channel(f.redMask) << 16) | (channel(f.greenMask) << 8) | channel(f.blueMask);
}

}  // namespace

// Each instruction-set path the processor has; the program takes the widest.
using FramePaths = InstructionSetPaths<SetExpandPath>;
RAPITUM_ON_EVERY_PATH(Widen, FramePaths);

// Rows of 1000 pixels (not a multiple of any vector) in a pitch with a gap,
// so the fast rows, their tails and the row stepping are all covered; the
// 4-4-4 and blue-first formats take the general path.
TEST_P(FramePaths, ConvertsEveryValueOfEachSixteenBitFormat) {
    const PixelFormat formats[] = {{16, 0xF800, 0x07E0, 0x001F},
                                   {16, 0x7C00, 0x03E0, 0x001F},
                                   {16, 0x0F00, 0x00F0, 0x000F},
                                   {16, 0x001F, 0x07E0, 0xF800}};
    constexpr int kWidth = 1000, kPitch = 2 * kWidth + 6, kHeight = 66;   // 66,000 >= 65,536 values
    for (const PixelFormat& f : formats) {
        SCOPED_TRACE(testing::Message() << std::hex << f.redMask << " " << f.greenMask << " " << f.blueMask);
        std::vector<std::uint8_t> bits(static_cast<std::size_t>(kPitch) * kHeight, 0xEE);
        for (int i = 0; i < kWidth * kHeight; ++i) {
            const std::uint32_t v = i & 0xFFFF;
            std::uint8_t* p = bits.data() + (i / kWidth) * kPitch + 2 * (i % kWidth);
            p[0] = v & 0xFF;
            p[1] = v >> 8;
        }
        std::vector<std::uint32_t> out(static_cast<std::size_t>(kWidth) * kHeight);
        ConvertToXrgb(bits.data(), kPitch, kWidth, kHeight, f, out.data());
        for (int i = 0; i < kWidth * kHeight; ++i)
            ASSERT_EQ(out[i], Reference(i & 0xFFFF, f)) << "value " << (i & 0xFFFF);
    }
}
