// The generator's BMP writer and reader, and the broken files it refuses.
#include <gtest/gtest.h>
#include <algorithm>
#include "art/bmp.h"

namespace {

// Red follows x, green follows y and blue their sum, so a swapped channel, flipped row or shifted
// pixel shows up. Pixel (2, 1) is 81, 52, 3. Up to x = 6 red fits a byte without wrapping.
Image Pattern(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.Set(x, y, Rgb{static_cast<std::uint8_t>(x * 40 + 1), static_cast<std::uint8_t>(y * 50 + 2), static_cast<std::uint8_t>(x + y)});
    return img;
}

// Stores the lowest byte first, as BMP headers do: -2 becomes FE FF FF FF. The four bytes must
// already exist in the vector.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xff;
}

}  // namespace

// Widths 1, 2, 3 and 5 need 1 to 3 bytes of row padding; rows are stored bottom up.
TEST(Bmp, RoundTripsEveryPadding) {
    for (int w : {1, 2, 3, 4, 5}) {
        Image in = Pattern(w, 3), out;
        std::string error;
        std::vector<std::uint8_t> bytes = EncodeBmp(in);
        // A row is rounded up to a multiple of 4: width 5 takes 15 bytes, stored as 16, so three
        // rows and the 54-byte header make 102.
        EXPECT_EQ(bytes.size(), 54u + ((w * 3 + 3) & ~3) * 3u);
        ASSERT_TRUE(DecodeBmp(bytes, out, error)) << error;
        ASSERT_EQ(out.Width(), w);
        ASSERT_EQ(out.Height(), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < w; ++x) EXPECT_EQ(out.At(x, y), in.At(x, y)) << x << "," << y;
    }
}

TEST(Bmp, StoresBgrBottomUp) {
    Image img(1, 2);
    img.Set(0, 0, Rgb{10, 20, 30});
    img.Set(0, 1, Rgb{40, 50, 60});
    std::vector<std::uint8_t> b = EncodeBmp(img);
    EXPECT_EQ(b[28], 24);
    // Pixel data begins at 54 with the bottom row. Its three bytes are followed by one of padding,
    // so the top row starts at 58.
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 54, b.begin() + 57), (std::vector<std::uint8_t>{60, 50, 40}));
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 58, b.begin() + 61), (std::vector<std::uint8_t>{30, 20, 10}));
}

TEST(Bmp, ReadsTopDownFiles) {
    Image in = Pattern(3, 2), out;
    std::vector<std::uint8_t> b = EncodeBmp(in);
    // Offset 22 holds the height; a negative one marks rows stored from the top down.
    Put32(b, 22, static_cast<std::uint32_t>(-2));
    // Rows now read top first: swap them back in the data.
    ASSERT_EQ(b.size(), 54u + 2 * 12);
    std::vector<std::uint8_t> swapped = b;
    // Three pixels take 9 bytes, padded to 12, so exchanging two 12-byte blocks swaps the rows.
    std::copy(b.begin() + 54 + 12, b.end(), swapped.begin() + 54);
    std::copy(b.begin() + 54, b.begin() + 54 + 12, swapped.begin() + 54 + 12);
    std::string error;
    ASSERT_TRUE(DecodeBmp(swapped, out, error)) << error;
    EXPECT_EQ(out.At(2, 0), in.At(2, 0));
    EXPECT_EQ(out.At(0, 1), in.At(0, 1));
}

TEST(Bmp, RejectsMalformedFilesWithoutOverrun) {
    const std::vector<std::uint8_t> good = EncodeBmp(Pattern(3, 3));
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        // A value of 1 is a marker for cutting the file to nothing, as 0 already means keep all.
        std::size_t keep;  // bytes kept (0: all)
    };
    // Each entry breaks one thing in a good 3 x 3 file. Height 4, for instance, asks for 48 bytes
    // of pixels where 36 are present.
    const Case cases[] = {
        {"empty", 0, 0, 1},
        {"magic", 0, 'X', 0},
        {"32 bits", 28, 32, 0},
        {"compressed", 30, 1, 0},
        {"zero width", 18, 0, 0},
        {"negative width", 18, static_cast<std::uint32_t>(-3), 0},
        {"huge height", 22, 100000, 0},
        {"tall for its data", 22, 4, 0},
        {"data offset past the end", 10, 100000, 0},
        {"truncated pixels", 0, 0, good.size() - 1},
        {"header only", 0, 0, 40},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> b = good;
        // Cutting wins over patching. A patch at offset 0 changes a single byte, leaving the
        // second letter of the signature intact; other offsets get four bytes.
        if (c.keep) b.resize(c.keep == 1 ? 0 : c.keep);
        else if (c.at == 0) b[0] = static_cast<std::uint8_t>(c.value);
        else Put32(b, c.at, c.value);
        Image out;
        std::string error;
        EXPECT_FALSE(DecodeBmp(b, out, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(Bmp, ReportsAMissingFile) {
    Image out;
    std::string error;
    EXPECT_FALSE(ReadBmp("/nonexistent/none.bmp", out, error));
    // The message must name the file, so that a failed read can be traced.
    EXPECT_NE(error.find("none.bmp"), std::string::npos);
}
