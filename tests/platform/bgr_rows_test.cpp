// The row conversion of 24-bit picture files into surface values, on each
// instruction-set path the processor has, against the per-pixel colour rule.
#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <vector>
#include "platform/core/bgr_rows.h"
#include "support/instruction_set_name.h"

using namespace plat::detail;

using BgrPaths = InstructionSetPaths<SetBgrPath>;
RAPITUM_ON_EVERY_PATH(Rows, BgrPaths);

// Every width up to a few vectors and a long one, each source exactly its
// row long (so a read past it is caught under the address sanitizer), and
// the bytes after the row's output left alone.
TEST_P(BgrPaths, EachWidthConvertsLikeTheColourRule) {
    std::vector<int> widths;
    for (int n = 1; n <= 40; ++n) widths.push_back(n);
    widths.push_back(1001);
    for (Format f : {Format::Rgb565, Format::Rgb555, Format::Xrgb8888}) {
        const int size = BytesPerPixel(f);
        for (int n : widths) {
            SCOPED_TRACE(testing::Message() << "format " << static_cast<int>(f) << " width " << n);
            std::vector<std::uint8_t> src(3 * static_cast<std::size_t>(n));
            for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<std::uint8_t>(i * 37 + n * 11 + (i >> 8));
            std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * (n + 2), 0xEE);
            ConvertBgrRow(BgrPath(), f, src.data(), n, out.data());
            for (int x = 0; x < n; ++x) {
                const std::uint8_t* p = &src[3 * x];
                const std::uint32_t color = p[2] | (p[1] << 8) | (p[0] << 16);   // 0x00BBGGRR
                std::uint32_t got = 0;
                std::memcpy(&got, &out[size * x], size);
                ASSERT_EQ(got, ColorToPixel(f, color)) << "pixel " << x;
            }
            for (std::size_t i = static_cast<std::size_t>(size) * n; i < out.size(); ++i) ASSERT_EQ(out[i], 0xEE);
        }
    }
}
