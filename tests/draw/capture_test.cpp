// The screen capture: the file's headers and bytes on 16- and 32-bit
// displays, row padding, and regions the back buffer cannot give.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include "draw/primitives.h"
#include "draw_fixture.h"

using namespace elDraw;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads a little-endian number of up to four bytes by starting at its highest byte: 42 4D gives
// 0x4D, then 0x4D42. The checked at() throws on a file that is too short instead of reading past
// its end.
std::uint32_t Le(const Bytes& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = v << 8 | b.at(at + static_cast<std::size_t>(i));
    return v;
}

}  // namespace

// The screen is left to the tests, since each needs its own depth; the set-up just provides the
// folder that the captures land in.
class CaptureTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        UseProgramFolder();
    }
    // Binary mode keeps the bytes as they are. A missing file gives an empty vector, which the
    // size checks then catch.
    Bytes Saved(const char* name) {
        std::ifstream in(folder_ + "/" + name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(CaptureTest, WholeScreenOn16BitsHasTheHeadersAndBottomRowFirst) {
    OpenScreen(16);
    FillRect(0, 0, 800, 600, 0);
    FillRect(0, 599, 1, 600, 0xF800);       // bottom-left red
    FillRect(1, 599, 2, 600, 0x07E0);       // then green
    FillRect(799, 0, 800, 1, 0xFFFF);       // top-right white
    ASSERT_EQ(SaveScreen("shot.bmp", 800, 600), 1);
    const Bytes f = Saved("shot.bmp");
    // 58 header bytes and 600 rows of 800 * 3 = 2400 bytes, a multiple of four that needs no
    // padding.
    ASSERT_EQ(f.size(), 1440058u);
    const struct {
        std::size_t at;
        int size;
        std::uint32_t value;
    } fields[] = {
        {0, 2, 0x4D42}, {2, 4, 1440058}, {6, 4, 0},    {10, 4, 58},   {14, 4, 40},   {18, 4, 800},
        {22, 4, 600},   {26, 2, 1},      {28, 2, 24},  {30, 4, 0},    {34, 4, 1440000}, {38, 4, 2834},
        {42, 4, 2834},  {46, 4, 0},      {50, 4, 0},   {54, 4, 0},
    };
    for (const auto& field : fields) EXPECT_EQ(Le(f, field.at, field.size), field.value) << field.at;
    EXPECT_EQ(Bytes(f.begin() + 58, f.begin() + 64), (Bytes{0, 0, 248, 0, 248, 0}));   // blue, green, red
    // Rows run bottom to top, so the screen's top row follows 599 others, and its last pixel is
    // also the end of the file.
    const std::size_t topRight = 58 + 2400 * 599 + 3 * 799;
    EXPECT_EQ(Bytes(f.begin() + topRight, f.end()), (Bytes{248, 248, 248}));
}

TEST_F(CaptureTest, RowsArePaddedToFourBytes) {
    OpenScreen(16);
    FillRect(0, 0, 800, 600, 0x001F);
    ASSERT_EQ(SaveScreen("five.bmp", 5, 2), 1);
    const Bytes f = Saved("five.bmp");
    // Five pixels take 15 bytes, and each row is rounded up to 16.
    ASSERT_EQ(f.size(), 58u + 16 * 2);
    EXPECT_EQ(Le(f, 2, 4), 90u);
    EXPECT_EQ(Le(f, 34, 4), 30u);   // the pixel bytes without the padding
    for (int row = 0; row < 2; ++row) {
        const auto start = f.begin() + 58 + 16 * row;
        for (int x = 0; x < 5; ++x) EXPECT_EQ(Bytes(start + 3 * x, start + 3 * x + 3), (Bytes{248, 0, 0}));
        EXPECT_EQ(start[15], 0);
    }
}

TEST_F(CaptureTest, ChannelsComeFromTheDisplaysOwnFormat) {
    // bgr is the file's byte order. A five-bit channel is shifted up by three: blue 0x10 becomes
    // 128 and a full 31 becomes 248.
    struct Case {
        int depth;
        std::uint32_t value;
        Bytes bgr;
    } cases[] = {
        {15, 0x7FFF, {248, 248, 248}},
        {15, 0x7C00 | 0x0010, {128, 0, 248}},
        {16, 0x07E0, {0, 248, 0}},   // six green bits keep their top five
        {32, 0x00123456, {0x56, 0x34, 0x12}},
    };
    for (const Case& c : cases) {
        // The first case has to make the window as well; later ones keep it and just build the
        // screen again.
        if (DirectDrawObject) ReopenScreen(c.depth);
        else OpenScreen(c.depth);
        FillRect(0, 0, 1, 1, c.value);
        ASSERT_EQ(SaveScreen("one.bmp", 1, 1), 1);
        const Bytes f = Saved("one.bmp");
        // One pixel is three bytes and one of padding: 58 + 4.
        ASSERT_EQ(f.size(), 62u) << c.depth;
        EXPECT_EQ(Bytes(f.begin() + 58, f.begin() + 61), c.bgr) << c.depth;
        EXPECT_EQ(f[61], 0);
    }
}

TEST_F(CaptureTest, RegionsOutsideTheBackBufferAreRefused) {
    OpenScreen(16);
    // One column too wide, one row too tall, no width, and a negative height.
    for (auto [w, h] : {std::pair{801, 600}, {800, 601}, {0, 10}, {10, -1}}) {
        EXPECT_EQ(SaveScreen("bad.bmp", w, h), 0) << w << "x" << h;
        // A refused region must not leave an empty or partial file behind.
        EXPECT_FALSE(std::filesystem::exists(folder_ + "/bad.bmp"));
    }
    // A file that cannot be made is a failure too.
    EXPECT_EQ(SaveScreen("no\\such\\folder.bmp", 10, 10), 0);
    // Failures are told through the return value alone, without a message box.
    EXPECT_TRUE(plat::headless::Boxes().empty());
}
