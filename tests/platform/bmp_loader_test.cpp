// The BMP reader on pictures the test writes for itself: every depth and
// header, both row orders, RLE, and broken files that must fail cleanly.
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>
#include "platform/bitmap.h"
#include "support/headless_fixture.h"

using namespace plat;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes low byte first, whatever the byte order of the host, and drops bits above the sixteenth.
// The vector must already reach past at + 1, as nothing here grows it.
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    // A negative number passed as unsigned keeps its two's complement bytes: -5 becomes FB FF FF
    // FF, which is how a top-down height gets into the header.
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

// Describes a picture file that Build turns into bytes. The tests fill it by position, so a new or
// moved field changes the meaning of their lists.
struct BmpLayout {
    int width, height, bpp;
    bool topDown = false;
    // The values used here are 0 for plain rows, 1 for RLE8, 2 for RLE4 and 3 for bit-fields.
    std::uint32_t compression = 0;
    int infoSize = 40;
    // Red, green and blue, in that order. They reach the file only when compression is 3.
    std::uint32_t masks[3] = {0, 0, 0};
    std::vector<std::uint32_t> palette;   // 0x00BBGGRR
    // Raw value of pixel (x, y), y counted from the top: a palette index or a pixel word.
    std::function<std::uint32_t(int, int)> value;
    Bytes rle;   // pixel data as is, for RLE pictures
};

// Lays out the file as a 14-byte file header, the info header, any trailing masks, the palette and
// the pixel data. The sizes are worked out first, so the vector is allocated once and filled in by
// offset.
Bytes Build(const BmpLayout& s) {
    const bool core = s.infoSize == 12;
    // After a 40-byte header the masks are 12 extra bytes and push the palette back. Longer
    // headers have room for them inside, so nothing is added.
    const bool trailingMasks = s.compression == 3 && s.infoSize == 40;
    const std::size_t paletteAt = 14 + s.infoSize + (trailingMasks ? 12 : 0);
    const int entry = core ? 3 : 4;
    const std::size_t pixelsAt = paletteAt + s.palette.size() * entry;
    // Rows are padded to a multiple of 4 bytes: 13 pixels of 24 bits are 39 bytes and take 40,
    // while 13 pixels of 1 bit take 4.
    const std::size_t stride = ((static_cast<std::size_t>(s.width) * s.bpp + 31) / 32) * 4;
    const std::size_t dataSize = s.rle.empty() ? stride * s.height : s.rle.size();
    // The zero fill matters: row padding and the fourth byte of palette entries are never written,
    // and the 1-bit and 4-bit cases below OR into their bytes.
    Bytes b(pixelsAt + dataSize, 0);
    b[0] = 'B', b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, static_cast<std::uint32_t>(pixelsAt));
    Put32(b, 14, s.infoSize);
    // The 12-byte core header has 16-bit sizes and no compression field or colour count, so its
    // later fields lie at other offsets.
    if (core) {
        Put16(b, 18, s.width), Put16(b, 20, s.height), Put16(b, 22, 1), Put16(b, 24, s.bpp);
    } else {
        // A negative height is what marks the rows as running from the top down.
        Put32(b, 18, s.width), Put32(b, 22, s.topDown ? -s.height : s.height), Put16(b, 26, 1);
        Put16(b, 28, s.bpp), Put32(b, 30, s.compression);
        Put32(b, 46, static_cast<std::uint32_t>(s.palette.size()));
        // Offset 54 serves both mask layouts: it is right after a 40-byte header (14 + 40), and
        // also where longer headers keep their masks.
        if (s.compression == 3)
            for (int i = 0; i < 3; ++i) Put32(b, 54 + 4 * i, s.masks[i]);
    }
    for (std::size_t i = 0; i < s.palette.size(); ++i) {
        const std::uint32_t c = s.palette[i];
        b[paletteAt + i * entry] = (c >> 16) & 0xFF;   // blue first
        b[paletteAt + i * entry + 1] = (c >> 8) & 0xFF;
        b[paletteAt + i * entry + 2] = c & 0xFF;
    }
    // Coded pixels are copied as they are. Returning here also keeps the loop below from calling
    // value, which the RLE pictures leave empty.
    if (!s.rle.empty()) {
        std::copy(s.rle.begin(), s.rle.end(), b.begin() + pixelsAt);
        return b;
    }
    for (int fy = 0; fy < s.height; ++fy) {
        // Turns a row's place in the file into its place in the picture. With 5 rows stored
        // bottom-up, the first file row is y = 4.
        const int y = s.topDown ? fy : s.height - 1 - fy;
        std::uint8_t* row = b.data() + pixelsAt + stride * fy;
        for (int x = 0; x < s.width; ++x) {
            const std::uint32_t v = s.value(x, y);
            switch (s.bpp) {
            // The leftmost pixel takes the highest bit: x = 9 goes to bit 6 of the second byte.
            // The 4-bit case likewise puts even columns in the high half of the byte.
            case 1: row[x / 8] |= (v & 1) << (7 - x % 8); break;
            case 4: row[x / 2] |= (v & 15) << (x % 2 ? 0 : 4); break;
            case 8: row[x] = v; break;
            case 16: row[2 * x] = v & 0xFF, row[2 * x + 1] = v >> 8; break;
            case 24: row[3 * x] = v & 0xFF, row[3 * x + 1] = (v >> 8) & 0xFF, row[3 * x + 2] = v >> 16; break;
            default: for (int i = 0; i < 4; ++i) row[4 * x + i] = (v >> (8 * i)) & 0xFF;
            }
        }
    }
    return b;
}

// Widens five bits to eight by repeating the top bits at the bottom, so both ends stay exact: 0
// gives 0, 16 gives 132 and 31 gives 255. A bare shift would stop at 248. Six does the same, with
// 63 giving 255.
std::uint32_t Five(std::uint32_t v) { return (v << 3) | (v >> 2); }
std::uint32_t Six(std::uint32_t v) { return (v << 2) | (v >> 4); }

// Pairs a file description with the colours it must decode to. Expected colours are asked for by y
// from the top, so they don't depend on the row order in the file.
struct Picture {
    const char* name;
    BmpLayout layout;
    std::function<std::uint32_t(int, int)> expected;   // 0x00BBGGRR
};

std::vector<std::uint32_t> Palette(int n) {
    std::vector<std::uint32_t> p;
    // The green argument drops by one per entry, which keeps the entries apart even where the
    // other two repeat.
    for (int i = 0; i < n; ++i) p.push_back(Rgb(i * 7, 255 - i, (i * 37) & 0xFF));
    return p;
}

// A 13 x 5 picture (odd width: every row has padding) in each variant.
std::vector<Picture> Pictures() {
    // The index moves on by 3 from row to row, so swapped rows or a wrong stride change the
    // result. The expected colours in fromPalette use the same formula and have to be changed
    // along with it.
    auto idx = [](int mod) { return [mod](int x, int y) -> std::uint32_t { return (x + 3 * y) % mod; }; };
    auto fromPalette = [](int mod) {
        return [mod](int x, int y) { return Palette(mod)[(x + 3 * y) % mod]; };
    };
    // For x up to 12 and y up to 4 each part fits its field: at most 24 for red and green, and 19
    // to 31 for blue. A larger picture would spill into the neighbouring field.
    auto word555 = [](int x, int y) -> std::uint32_t { return ((x * 2) << 10) | ((y * 6) << 5) | (31 - x); };
    auto word565 = [](int x, int y) -> std::uint32_t { return ((x * 2) << 11) | ((y * 12 + 3) << 5) | (31 - x); };
    auto rgb24 = [](int x, int y) -> std::uint32_t { return (x * 19) | ((y * 50) << 8) | ((255 - x) << 16); };
    // Other tests pick pictures by position, so the order matters. Each row order adds ten: 2 is
    // 8-bit, 4 to 6 are the 565 ones and 7 is 24-bit, with the top-down twins ten places later.
    // The core header picture comes last, at 20.
    std::vector<Picture> list;
    for (bool top : {false, true}) {
        list.push_back({"1-bit", {13, 5, 1, top, 0, 40, {}, Palette(2), idx(2), {}}, fromPalette(2)});
        list.push_back({"4-bit", {13, 5, 4, top, 0, 40, {}, Palette(16), idx(16), {}}, fromPalette(16)});
        list.push_back({"8-bit", {13, 5, 8, top, 0, 40, {}, Palette(256), idx(256), {}}, fromPalette(256)});
        list.push_back({"16-bit 555", {13, 5, 16, top, 0, 40, {}, {}, word555, {}}, [=](int x, int y) {
                            const std::uint32_t v = word555(x, y);
                            return Rgb(Five(v >> 10 & 31), Five(v >> 5 & 31), Five(v & 31));
                        }});
        // The three header sizes cover masks placed after the header (40) and masks held inside it
        // (56 and 124).
        for (int info : {40, 56, 124})
            list.push_back({"16-bit 565 bit-fields", {13, 5, 16, top, 3, info, {0xF800, 0x07E0, 0x001F}, {}, word565, {}},
                            [=](int x, int y) {
                                const std::uint32_t v = word565(x, y);
                                return Rgb(Five(v >> 11 & 31), Six(v >> 5 & 63), Five(v & 31));
                            }});
        // rgb24 is B, G, R in the file order of the bytes: blue is the low byte.
        list.push_back({"24-bit", {13, 5, 24, top, 0, 40, {}, {}, rgb24, {}}, [=](int x, int y) {
                            const std::uint32_t v = rgb24(x, y);
                            return Rgb(v >> 16 & 0xFF, v >> 8 & 0xFF, v & 0xFF);
                        }});
        // The top byte is filled with 0xAB to show that it doesn't leak into the colour.
        list.push_back({"32-bit", {13, 5, 32, top, 0, 108, {}, {}, [=](int x, int y) { return rgb24(x, y) | 0xAB000000; }, {}},
                        [=](int x, int y) {
                            const std::uint32_t v = rgb24(x, y);
                            return Rgb(v >> 16 & 0xFF, v >> 8 & 0xFF, v & 0xFF);
                        }});
        // These masks put red in the low byte, the reverse of the plain 32-bit layout. The raw
        // word is then already in the expected order, and a reader that ignored the masks would
        // swap red and blue.
        list.push_back({"32-bit bit-fields", {13, 5, 32, top, 3, 40, {0xFF, 0xFF00, 0xFF0000}, {}, rgb24, {}},
                        [=](int x, int y) { return rgb24(x, y); }});
    }
    // Only bottom-up, since Build writes the core height as a plain 16-bit number and has no way
    // to mark the other order.
    list.push_back({"8-bit core header", {13, 5, 8, false, 0, 12, {}, Palette(256), idx(256), {}}, fromPalette(256)});
    return list;
}

// A picture with pixel data RLE-coded by hand.
Picture Rle8() {
    // Bottom row: a run of two 1s, an absolute run 2, 0, 1 (padded), end of line.
    // Top row: a delta of three columns, then a run of two 2s, end of bitmap.
    BmpLayout s{5, 2, 8, false, 1, 40, {}, Palette(3), nullptr,
           {2, 1, 0, 3, 2, 0, 1, 0, 0, 0, 0, 2, 3, 0, 2, 2, 0, 1}};
    // Listed from the top, while the coded data starts with the bottom row. The three columns
    // skipped by the delta are expected to hold index 0.
    const int rows[2][5] = {{0, 0, 0, 2, 2}, {1, 1, 2, 0, 1}};
    return {"RLE8", s, [rows](int x, int y) { return Palette(3)[rows[y][x]]; }};
}

// In RLE4 a run alternates between the two halves of its byte, so three pixels of 0x12 are 1, 2,
// 1. The absolute run packs three pixels into 0x23 and 0x10; the last half byte is unused, and two
// bytes need no padding.
Picture Rle4() {
    // A run 1, 2, 1; an absolute run 2, 3, 1; end of bitmap.
    BmpLayout s{6, 1, 4, false, 2, 40, {}, Palette(4), nullptr, {3, 0x12, 0, 3, 0x23, 0x10, 0, 1}};
    const int row[6] = {1, 2, 1, 2, 3, 1};
    return {"RLE4", s, [row](int x, int) { return Palette(4)[row[x]]; }};
}

// An ASSERT in here leaves only this helper, so the callers still go on to their next picture.
void ExpectPicture(const Picture& p) {
    SCOPED_TRACE(testing::Message() << p.name << (p.layout.topDown ? " top-down" : " bottom-up") << " info "
                                    << p.layout.infoSize);
    const Bytes file = Build(p.layout);
    Bitmap* bm = LoadBitmapMemory(file.data(), file.size());
    ASSERT_NE(bm, nullptr);
    int w = 0, h = 0;
    ASSERT_TRUE(GetBitmapSize(bm, &w, &h));
    EXPECT_EQ(w, p.layout.width);
    EXPECT_EQ(h, p.layout.height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(BitmapPixel(bm, x, y), p.expected(x, y)) << x << "," << y;
    // The column just past the right edge must give the invalid colour, not a padding byte or the
    // next row.
    EXPECT_EQ(BitmapPixel(bm, w, 0), CLR_INVALID);
    DeleteBitmap(bm);
    // Every shorter file is refused; no byte past the end is read (ASan watches the copy).
    for (std::size_t n = 0; n < file.size(); ++n) {
        // For RLE pictures this includes files cut within the end-of-bitmap code, where each pixel
        // is already described but the end is not marked.
        Bytes cut(file.begin(), file.begin() + n);
        Bitmap* partial = LoadBitmapMemory(cut.data(), cut.size());
        ASSERT_EQ(partial, nullptr) << "accepted " << n << " of " << file.size() << " bytes";
    }
}

}  // namespace

TEST(BmpLoader, ReadsEveryDepthAndRowOrder) {
    for (const Picture& p : Pictures()) ExpectPicture(p);
}

TEST(BmpLoader, ReadsRunLengthCodedPictures) {
    ExpectPicture(Rle8());
    ExpectPicture(Rle4());
}

// Runs far past the right edge must stay cut off: a column count that kept
// growing would wrap around and write before the row.
TEST(BmpLoader, RunsPastTheRightEdgeStayCutOffHoweverLong) {
    BmpLayout s{5, 1, 8, false, 1, 40, {}, Palette(3), nullptr, {2, 1}};
    // Makes 8421506 runs of 255 pixels, 2147484030 in all, which is just over what a signed 32-bit
    // column can count. At two bytes a run the file is about 17 MB.
    const std::size_t runs = (std::size_t{1} << 31) / 255 + 2;
    for (std::size_t i = 0; i < runs; ++i) s.rle.insert(s.rle.end(), {255, 2});
    s.rle.insert(s.rle.end(), {0, 1});
    const Bytes file = Build(s);
    Bitmap* bm = LoadBitmapMemory(file.data(), file.size());
    ASSERT_NE(bm, nullptr);
    // The first two pixels come from the opening run of index 1. If a later run wrapped back to
    // the row's start, this one would turn into index 2.
    EXPECT_EQ(BitmapPixel(bm, 0, 0), Palette(3)[1]);
    EXPECT_EQ(BitmapPixel(bm, 2, 0), Palette(3)[2]);
    EXPECT_EQ(BitmapPixel(bm, 4, 0), Palette(3)[2]);
    DeleteBitmap(bm);
}

TEST(BmpLoader, RefusesMalformedHeaders) {
    const Bytes good = Build(Pictures()[2].layout);   // 8-bit bottom-up
    // The unspoiled file must load first, so that each refusal below can only come from the one
    // field changed.
    Bitmap* sound = LoadBitmapMemory(good.data(), good.size());
    ASSERT_NE(sound, nullptr);
    DeleteBitmap(sound);
    struct Case {
        const char* what;
        // Edits a fresh copy of the good file. A height of 6 asks for 96 bytes where five rows of
        // 16 give 80, and the height of int min has no positive counterpart in 32 bits.
        std::function<void(Bytes&)> spoil;
    } cases[] = {
        {"magic", [](Bytes& b) { b[1] = 'N'; }},
        {"header size", [](Bytes& b) { Put32(b, 14, 20); }},
        {"header larger than the file", [](Bytes& b) { Put32(b, 14, 100000); }},
        {"planes", [](Bytes& b) { Put16(b, 26, 2); }},
        {"depth", [](Bytes& b) { Put16(b, 28, 7); }},
        {"compression", [](Bytes& b) { Put32(b, 30, 4); }},
        {"RLE4 on 8 bits", [](Bytes& b) { Put32(b, 30, 2); }},
        {"bit-fields on 8 bits", [](Bytes& b) { Put32(b, 30, 3); }},
        {"width 0", [](Bytes& b) { Put32(b, 18, 0); }},
        {"negative width", [](Bytes& b) { Put32(b, 18, static_cast<std::uint32_t>(-13)); }},
        {"height 0", [](Bytes& b) { Put32(b, 22, 0); }},
        {"huge width", [](Bytes& b) { Put32(b, 18, 100000); }},
        {"height of int min", [](Bytes& b) { Put32(b, 22, 0x80000000u); }},
        {"taller than the data", [](Bytes& b) { Put32(b, 22, 6); }},
        {"pixels past the end", [](Bytes& b) { Put32(b, 10, static_cast<std::uint32_t>(b.size())); }},
        {"pixels overlapping the end", [](Bytes& b) { Put32(b, 10, static_cast<std::uint32_t>(b.size() - 10)); }},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        c.spoil(b);
        EXPECT_EQ(LoadBitmapMemory(b.data(), b.size()), nullptr) << c.what;
    }
    BmpLayout fields = Pictures()[4].layout;   // 565 bit-fields
    // The first value leaves green without bits. The second has two separate groups of bits, and
    // also overlaps red.
    for (std::uint32_t mask : {0x0000u, 0xF00Fu}) {
        fields.masks[1] = mask;
        const Bytes b = Build(fields);
        EXPECT_EQ(LoadBitmapMemory(b.data(), b.size()), nullptr) << std::hex << mask;
    }
    Picture rle = Rle8();
    // RLE and top-down order are each accepted alone but refused together.
    rle.layout.topDown = true;
    const Bytes topDownRle = Build(rle.layout);
    EXPECT_EQ(LoadBitmapMemory(topDownRle.data(), topDownRle.size()), nullptr);
    EXPECT_EQ(LoadBitmapMemory(nullptr, 100), nullptr);
}

// Each refusal says why, and a size the bytes cannot describe is refused
// before anything is reserved for it (the reason names that check).
TEST(BmpLoader, RefusalsNameTheirReason) {
    Picture rle = Rle8();
    BmpLayout huge = rle.layout;
    huge.width = huge.height = 8192;
    // With the end code this makes 6502 bytes, or 3251 pairs. Even as runs of 255 they would cover
    // 829005 pixels, against the 67108864 that the header claims.
    huge.rle.assign(6500, 0);
    huge.rle.insert(huge.rle.end(), {0, 1});
    BmpLayout fields = Pictures()[4].layout;   // 565 bit-fields
    fields.masks[1] = 0x0FE0;                  // shares a bit with red 0xF800
    // Each reason is only a part of the expected message. In the palette case the pixel offset of
    // 60 falls among the colours, which fill bytes 54 to 1077.
    struct Case {
        const char* what;
        Bytes file;
        const char* reason;
    } cases[] = {
        {"8192 x 8192 in 6.5 KB of runs", Build(huge), "more than its"},
        {"overlapping masks", Build(fields), "masks overlap"},
        {"pixels inside the palette", [] { Bytes b = Build(Pictures()[2].layout); Put32(b, 10, 60); return b; }(),
         "points into the headers"},
        {"not a BMP", Bytes{'P', 'K', 3, 4}, "not a BMP"},
        {"unknown compression", [] { Bytes b = Build(Pictures()[2].layout); Put32(b, 30, 4); return b; }(),
         "unsupported compression 4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadBitmapMemory(c.file.data(), c.file.size()), nullptr) << c.what;
        // The message is read straight after the load it belongs to, before the next case makes
        // another one.
        EXPECT_NE(std::string(BitmapError()).find(c.reason), std::string::npos) << c.what << ": " << BitmapError();
    }
    EXPECT_EQ(LoadBitmapFile("\\no\\such\\picture.bmp"), nullptr);
    EXPECT_STREQ(BitmapError(), "No such file or directory");
}

TEST(BmpLoader, IndexesPastAShortPaletteReadBlack) {
    // The palette has one entry while the pixels use indexes 0 to 3. Such a picture still loads,
    // and the indexes without an entry give 0.
    BmpLayout s{4, 1, 8, false, 0, 40, {}, {Rgb(1, 2, 3)}, [](int x, int) -> std::uint32_t { return x; }, {}};
    const Bytes b = Build(s);
    Bitmap* bm = LoadBitmapMemory(b.data(), b.size());
    ASSERT_NE(bm, nullptr);
    EXPECT_EQ(BitmapPixel(bm, 0, 0), Rgb(1, 2, 3));
    EXPECT_EQ(BitmapPixel(bm, 3, 0), 0u);
    DeleteBitmap(bm);
}

class BmpFileTest : public HeadlessTest {
protected:
    // Opened in binary mode so that no byte of the picture is translated. Closing it here matters
    // as well, since the tests read the file back at once.
    static void Write(const std::string& path, const Bytes& b) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
    }
};

TEST_F(BmpFileTest, OpensByWindowsStyleNameInAnyCase) {
    // The loads below use relative names, which are looked up in this directory. Backslashes stand
    // for slashes, and the case of both the folder and the file may differ from what is on disk.
    const std::string dir = MakeTempDir();
    std::filesystem::create_directories(dir + "/bmp");
    Write(dir + "/bmp/Pic.bmp", Build(Pictures()[5].layout));
    Bitmap* bm = LoadBitmapFile("BMP\\pic.BMP");
    ASSERT_NE(bm, nullptr);
    DeleteBitmap(bm);
    EXPECT_EQ(LoadBitmapFile("BMP\\missing.bmp"), nullptr);
    EXPECT_EQ(LoadBitmapFile("bmp"), nullptr);   // a folder, not a file
    EXPECT_STREQ(BitmapError(), "is a folder");
}

// Read from a file, a 24-bit picture keeps the file's rows and is converted
// from them: both ways must give the same pixels.
TEST_F(BmpFileTest, FilesGiveThePixelsTheirBytesGiveInMemory) {
    const std::string dir = MakeTempDir();
    std::vector<Picture> pictures = Pictures();
    pictures.push_back(Rle8());
    for (const Picture& p : pictures) {
        SCOPED_TRACE(testing::Message() << p.name << (p.layout.topDown ? " top-down" : " bottom-up"));
        // The same name is overwritten for each picture, so the loader has to read the file afresh
        // each time.
        Write(dir + "/pic.bmp", Build(p.layout));
        Bitmap* bm = LoadBitmapFile("pic.bmp");
        ASSERT_NE(bm, nullptr);
        for (int y = 0; y < p.layout.height; ++y)
            for (int x = 0; x < p.layout.width; ++x) ASSERT_EQ(BitmapPixel(bm, x, y), p.expected(x, y)) << x << "," << y;
        EXPECT_EQ(BitmapPixel(bm, 0, p.layout.height), CLR_INVALID);
        DeleteBitmap(bm);
    }
}

// A picture drawn at its own size (as every load does) takes the row path;
// each pixel must be what SetPixel stores for its colour, in every format,
// also where the rectangle hangs over the surface's edges.
TEST_F(BmpFileTest, SameSizeCopyConvertsEachPixelAsSetPixelDoes) {
    const std::string dir = MakeTempDir();
    // 13 x 5 pictures, so rows of 13 leave a tail after each vector: a 5-6-5
    // one, and the 24-bit one both ways up.
    const std::vector<Picture> all = Pictures();
    for (const Picture& p : {all[5], all[7], all[17]})
    for (bool fromFile : {false, true}) {
    SCOPED_TRACE(testing::Message() << (p.layout.topDown ? "top-down" : "bottom-up") << (fromFile ? " file" : " memory"));
    const Bytes file = Build(p.layout);
    Bitmap* bm = nullptr;
    if (fromFile) {
        Write(dir + "/pic.bmp", file);
        bm = LoadBitmapFile("pic.bmp");
    } else {
        bm = LoadBitmapMemory(file.data(), file.size());
    }
    ASSERT_NE(bm, nullptr);
    // The depths select 5-6-5, 5-5-5 and 32-bit surfaces. The depth is set before the device is
    // created, so a new device is needed for each.
    for (int depth : {16, 15, 32}) {
        SCOPED_TRACE(depth);
        ASSERT_TRUE(SetWindowedDepth(depth));
        DisplayDevice* device = nullptr;
        ASSERT_EQ(CreateDevice(-1, &device), DD_OK);
        Surface *copy = nullptr, *reference = nullptr;
        // The surface is 12 x 6, so a 13 x 5 picture placed at (-2, 2) hangs over the left and
        // bottom edges but leaves column 11 and rows 0 and 1 free.
        ASSERT_EQ(CreateSurface(device, SurfaceDesc{DDSCAPS_OFFSCREENPLAIN, 12, 6}, &copy), DD_OK);
        ASSERT_EQ(CreateSurface(device, SurfaceDesc{DDSCAPS_OFFSCREENPLAIN, 12, 6}, &reference), DD_OK);
        DeviceContext *c = nullptr, *r = nullptr;
        ASSERT_EQ(GetDC(copy, &c), DD_OK);
        ASSERT_EQ(GetDC(reference, &r), DD_OK);
        // Both surfaces start in the same colour, so a copy that strays into the free column or
        // rows differs from the reference.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 12; ++x) SetPixel(c, x, y, 0x00010203), SetPixel(r, x, y, 0x00010203);
        // Source pixel (x, y) lands at (x - 2, y + 2); columns 0-1 and row 4 fall outside.
        ASSERT_TRUE(StretchBlt(c, -2, 2, 13, 5, bm, 0, 0, 13, 5, SRCCOPY));
        // Only the visible part is drawn: columns 0 to 10 take source columns 2 to 12, and rows 2
        // to 5 take source rows 0 to 3.
        for (int y = 2; y < 6; ++y)
            for (int x = 0; x < 11; ++x) SetPixel(r, x, y, p.expected(x + 2, y - 2));
        // Both sides are read back from surfaces of the same format, so the colour bits lost at 15
        // or 16 bits are lost on both and the comparison can be exact.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 12; ++x) ASSERT_EQ(GetPixel(c, x, y), GetPixel(r, x, y)) << x << "," << y;
        // Taken down in the reverse order of creation: the contexts, then the surfaces they draw
        // on, then the device.
        ReleaseDC(copy, c);
        ReleaseDC(reference, r);
        ReleaseSurface(copy);
        ReleaseSurface(reference);
        ReleaseDevice(device);
    }
    DeleteBitmap(bm);
    }
}
