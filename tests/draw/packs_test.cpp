// Picture packs: the record format, the 15-bit words, finding pictures by
// name, conversion from a folder of BMPs, broken packs and the reload after
// the display was lost.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "draw/packs.h"
#include "draw_fixture.h"

namespace hl = plat::headless;
using namespace elDraw;
using drawtest::ObjectPixel;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low byte first, so 0x7C00 goes in as 00 7C.
void Add16(Bytes* b, unsigned v) {
    b->push_back(static_cast<std::uint8_t>(v));
    b->push_back(static_cast<std::uint8_t>(v >> 8));
}

// One record of w x h pixels, word(x, y) each.
void AddRecord(Bytes* b, const std::string& name, int w, int h, std::uint16_t (*word)(int, int)) {
    // A record is the width, the height, the name with its zero byte, then the pixels row by row
    // from the top. A.BMP at 2 x 1 takes 2 + 2 + 6 + 4 = 14 bytes; there is no length field, so a
    // reader needs the sizes to reach the next record.
    Add16(b, static_cast<unsigned>(w));
    Add16(b, static_cast<unsigned>(h));
    b->insert(b->end(), name.begin(), name.end());
    b->push_back(0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Add16(b, word(x, y));
}

// Words hold five bits each of red, green and blue, red on top, with bit 15 clear.
std::uint16_t WhiteWord(int, int) { return 0x7FFF; }
std::uint16_t RedWord(int, int) { return 0x7C00; }
// Red in the top row, blue below, the top-left corner black.
std::uint16_t CornerWord(int x, int y) { return x + y == 0 ? 0 : y == 0 ? 0x7C00 : 0x001F; }

// Taken before a test moves into its folder: under Wine a path from the root
// names the drive of the folder the program is in.
const std::filesystem::path kBuildDir = std::filesystem::absolute(RAPITUM_BUILD_DIR);

// A file that cannot be opened gives an empty result, the same as an empty file, so callers that
// care must check for that apart.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// The display is left closed here, because each test picks its own colour depth.
class PacksTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        UseProgramFolder();
    }

    // Replaces the whole file, so a test can write the same pack name again with other contents.
    void WritePack(const std::string& name, const Bytes& bytes) {
        std::ofstream out(folder_ + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A.BMP (2 x 1 white), then B.BMP (3 x 2, CornerWord).
    void WriteTwoPictures() {
        Bytes b;
        AddRecord(&b, "A.BMP", 2, 1, WhiteWord);
        AddRecord(&b, "B.BMP", 3, 2, CornerWord);
        WritePack("pics.pak", b);
        SetPackFile("pics.pak");
    }

    std::string LastBox() const { return hl::Boxes().empty() ? "" : hl::Boxes().back().text; }
};

TEST(PackWords, EncodingKeepsNearBlackApartFromBlack) {
    // Each channel keeps its top five bits: (8, 16, 248) becomes 1, 2 and 31, so 0x0400 + 0x0040 +
    // 0x001F = 0x045F. (4, 4, 4) would come to 0, which is black and so transparent under the
    // usual key; it becomes 1 instead. (0, 0, 8) reaches the same word 1 in the plain way.
    struct Case {
        std::uint32_t color;
        std::uint16_t word;
    } cases[] = {
        {plat::Rgb(4, 4, 4), 0x0001},       {plat::Rgb(0, 0, 0), 0x0000},     {plat::Rgb(255, 255, 255), 0x7FFF},
        {plat::Rgb(8, 16, 248), 0x045F},    {plat::Rgb(7, 0, 0), 0x0001},     {plat::Rgb(0, 0, 8), 0x0001},
        {plat::Rgb(255, 0, 0), 0x7C00},     {plat::Rgb(0, 255, 0), 0x03E0},
    };
    for (const Case& c : cases) EXPECT_EQ(PackWord(c.color), c.word) << std::hex << c.color;
}

TEST_F(PacksTest, WordsDecodeIntoTheDisplaysFormat) {
    WriteTwoPictures();
    struct Case {
        int depth;
        // White from a pack is not 0xFFFF on a 565 display: the green 31 becomes 62 of 63, which
        // gives 0xF800 + 0x07C0 + 0x001F = 0xFFDF.
        std::uint32_t white, red, blue;
    } cases[] = {
        {16, 0xFFDF, 0xF800, 0x001F},             // the 5-bit green at the top of its six bits
        {15, 0x7FFF, 0x7C00, 0x001F},
        {32, 0xFFFFFF, 0xFF0000, 0x0000FF},       // 8-bit channels: white stays white
    };
    for (const Case& c : cases) {
        // Only the first round finds no display. Reopening also empties the object table, so the
        // numbers start at 4 in each round.
        if (DirectDrawObject) ReopenScreen(c.depth);
        else OpenScreen(c.depth);
        ASSERT_EQ(LoadPack("A.BMP", 2), 4) << c.depth;
        EXPECT_EQ(ObjectPixel(4, 1, 0), c.white) << c.depth;
        ASSERT_EQ(LoadPack("B.BMP", 2), 5) << c.depth;
        EXPECT_EQ(ObjectPixel(5, 0, 0), 0u);
        EXPECT_EQ(ObjectPixel(5, 1, 0), c.red) << c.depth;
        EXPECT_EQ(ObjectPixel(5, 2, 1), c.blue) << c.depth;
    }
    EXPECT_TRUE(hl::Boxes().empty());
}

// Every word, with and without the unused top bit, in a picture taller than
// one read of the file, so that rows come from more than one read.
TEST_F(PacksTest, EveryWordDecodesAsUnpackWordSaysOnEveryDisplay) {
    constexpr int kRows = 2304;   // 1.1 MiB of words
    Bytes b;
    AddRecord(&b, "ALL.BMP", 256, kRows, [](int x, int y) { return static_cast<std::uint16_t>(y * 256 + x); });
    WritePack("all.pak", b);
    SetPackFile("all.pak");
    for (int depth : {16, 15, 32}) {
        if (DirectDrawObject) ReopenScreen(depth);
        else OpenScreen(depth);
        ASSERT_EQ(LoadPack("ALL.BMP", 2), 4) << depth;
        const std::vector<std::uint32_t> pixels = drawtest::SurfacePixels(ObjectTable[4].Surface);
        ASSERT_EQ(pixels.size(), 256u * kRows);
        for (std::uint32_t i = 0; i < pixels.size(); ++i)
            ASSERT_EQ(pixels[i], UnpackWord(static_cast<std::uint16_t>(i & 0x7FFF))) << depth << " pixel " << i;
    }
}

TEST_F(PacksTest, SecondPictureIsFoundByItsNameInAnyCase) {
    OpenScreen();
    WriteTwoPictures();
    // The search has to step over the record of A.BMP, pixels included, before it can read this
    // name.
    ASSERT_EQ(LoadPack("b.bmp", 2), 4);
    const DrawObject& o = ObjectTable[4];
    // The record takes the spelling stored in the pack, not the one asked for.
    EXPECT_STREQ(o.Name, "B.BMP");
    // This mark sends a later restore to the pack instead of to a BMP file.
    EXPECT_EQ(o.FromPack, 1);
    EXPECT_EQ(o.ReloadMemory, 2);
    EXPECT_EQ(o.Width, 3);
    EXPECT_EQ(o.Height, 2);
    EXPECT_EQ(o.ColorKey, 0);
    EXPECT_EQ(ObjectPixel(4, 2, 0), 0xF800u);
    EXPECT_EQ(ObjectPixel(4, 0, 1), 0x001Fu);
    // The temporary object went back: the next load takes slot 5.
    EXPECT_EQ(ObjectTable[5].Name[0], 0);
    EXPECT_EQ(LoadPack("A.BMP", 2), 5);
    EXPECT_TRUE(hl::Boxes().empty());
}

TEST_F(PacksTest, FailuresAreReportedWithTheirMessages) {
    OpenScreen();
    // No pack has been named yet.
    EXPECT_EQ(LoadPack("A.BMP", 2), 0);
    EXPECT_EQ(LastBox(), "elDraw::LoadPack : パックファイル名が指定されていません");
    SetPackFile("missing.pak");
    // A pack that does not exist gives the same message as no pack at all.
    EXPECT_EQ(SwapPack("A.BMP", 4, 2), 0);
    EXPECT_EQ(LastBox(), "elDraw::SwapPack : パックファイル名が指定されていません");

    WriteTwoPictures();
    EXPECT_EQ(LoadPack("BMP\\B.BMP", 2), 0);   // stored names have no folder
    EXPECT_EQ(LastBox(), "elDraw::LoadPack : BMPファイルを読み込めません");
    EXPECT_EQ(LoadPack(std::string(32, 'A').c_str(), 2), 0);   // more than an object's name holds
    EXPECT_EQ(LastBox(), "elDraw::LoadPack : ファイル名またはリソース名が長すぎます");
    // Four failures, one message each.
    EXPECT_EQ(hl::Boxes().size(), 4u);
    // A failed pack load leaves no name behind, while LoadObject keeps its slot claimed when the
    // file is missing.
    for (int i = FirstFreeObject; i < 8; ++i) EXPECT_EQ(ObjectTable[i].Name[0], 0) << i;
}

TEST_F(PacksTest, BrokenPacksEndTheSearchCleanly) {
    OpenScreen();
    Bytes good;
    AddRecord(&good, "A.BMP", 2, 1, WhiteWord);
    // Each tail is put behind one good record, so the search passes valid data before it meets the
    // fault.
    struct Case {
        const char* what;
        Bytes tail;
    } cases[] = {
        {"ends inside the size", {3, 0, 1}},
        {"name without its terminator", {1, 0, 1, 0, 'B', '.', 'B', 'M', 'P'}},
        {"name of 128 bytes", [] {
             Bytes b{1, 0, 1, 0};
             b.insert(b.end(), 128, 'B');
             b.push_back(0);
             // The pixel is there, so the length of the name is the only thing wrong with this
             // record.
             Add16(&b, 0x7FFF);
             return b;
         }()},
        {"pixels past the end", [] {
             Bytes b;
             // The pixels need 200 * 200 * 2 = 80000 bytes, and two of them are taken off below.
             AddRecord(&b, "B.BMP", 200, 200, RedWord);
             b.pop_back();   // the last pixel cut in half, then gone
             b.pop_back();
             return b;
         }()},
        {"sizes far past the end", [] {
             Bytes b;
             AddRecord(&b, "B.BMP", 1, 1, RedWord);
             // These sizes ask for 65535 * 65535 * 2 = 8589672450 bytes, more than 32 bits can
             // count, so a product that wraps could look as if it fitted.
             b[0] = b[1] = b[2] = b[3] = 0xFF;   // 65535 x 65535 from 2 bytes
             return b;
         }()},
    };
    // The name is set once, before the file exists. Each load reads the pack afresh, so the
    // rewritten file takes effect in the next round.
    SetPackFile("broken.pak");
    // A.BMP stays loaded after each round and takes the next number. A failed B.BMP that kept a
    // slot would push the count ahead.
    int expected = FirstFreeObject;
    for (const Case& c : cases) {
        Bytes pack = good;
        pack.insert(pack.end(), c.tail.begin(), c.tail.end());
        WritePack("broken.pak", pack);
        EXPECT_EQ(LoadPack("B.BMP", 2), 0) << c.what;
        EXPECT_EQ(LastBox(), "elDraw::LoadPack : BMPファイルを読み込めません") << c.what;
        // What comes before the fault still loads.
        EXPECT_EQ(LoadPack("A.BMP", 2), expected++) << c.what;
    }
}

TEST_F(PacksTest, ATableWithOneFreeSlotHasNoRoomForTheTemporary) {
    OpenScreen();
    WriteTwoPictures();
    // Fills 4 to 510 and leaves only 511, while a pack load needs two slots: the target and a
    // temporary object.
    for (int i = FirstFreeObject; i < ObjectCount - 1; ++i) ASSERT_EQ(CreateObject(1, 1, 2), i);
    EXPECT_EQ(LoadPack("A.BMP", 2), 0);
    // The target took the last slot, so it is the making of the temporary that fails, and the
    // message carries the name of CreateObject.
    EXPECT_EQ(LastBox(), "elDraw::CreateObject : オブジェクト数が多過ぎます");
    EXPECT_EQ(ObjectTable[ObjectCount - 1].Name[0], 0);   // the target went back
    // Now 100 and 511 are free, enough for the target and the temporary.
    ReleaseObject(100);
    EXPECT_EQ(LoadPack("A.BMP", 2), 100);
}

TEST_F(PacksTest, ALockThatFailsEndsTheLoadSilentlyAndGivesTheSlotsBack) {
    OpenScreen();
    WriteTwoPictures();
    // The two new blank objects are keyed black without a look at their
    // pixels, so the first lock is the decode's.
    hl::FailDisplayCall(plat::DisplayCall::Lock, 1);
    EXPECT_EQ(LoadPack("B.BMP", 2), 0);
    EXPECT_TRUE(hl::Boxes().empty());
    // Both the target and the temporary must be given back, or the second try would not get number
    // 4.
    EXPECT_EQ(ObjectTable[4].Name[0], 0);
    EXPECT_EQ(ObjectTable[5].Name[0], 0);
    EXPECT_EQ(LoadPack("B.BMP", 2), 4);
    EXPECT_EQ(ObjectPixel(4, 1, 0), 0xF800u);
}

TEST_F(PacksTest, SwapPackKeepsTheObjectNumberWhateverSlotsAreFree) {
    OpenScreen();
    WriteTwoPictures();
    // SwapPack returns the object number, where SwapObject returns 1, and it fills a slot that was
    // empty before.
    ASSERT_EQ(SwapPack("b.bmp", 7, 2), 7);   // slots 4 to 6 are free
    EXPECT_STREQ(ObjectTable[7].Name, "B.BMP");
    EXPECT_EQ(ObjectTable[7].FromPack, 1);
    EXPECT_EQ(ObjectTable[7].Width, 3);
    EXPECT_EQ(ObjectPixel(7, 1, 0), 0xF800u);
    EXPECT_EQ(ObjectTable[4].Name[0], 0);   // the temporary went back

    // Over a loaded picture: the new size and picture, the same number.
    ASSERT_EQ(CreateObject(40, 30, 2), 4);
    ASSERT_EQ(SwapPack("A.BMP", 4, 2), 4);
    EXPECT_EQ(ObjectTable[4].Width, 2);
    EXPECT_EQ(ObjectTable[4].Height, 1);
    EXPECT_EQ(ObjectPixel(4, 1, 0), 0xFFDFu);
    // A missing picture leaves the object as it was.
    EXPECT_EQ(SwapPack("C.BMP", 4, 2), 0);
    EXPECT_STREQ(ObjectTable[4].Name, "A.BMP");
    EXPECT_EQ(ObjectPixel(4, 1, 0), 0xFFDFu);
}

TEST_F(PacksTest, RestoreBringsPackPicturesBackFromThePack) {
    OpenScreen();
    WriteTwoPictures();
    ASSERT_EQ(LoadPack("B.BMP", 2), 4);
    // The path leads out of the BMP folder to the pack itself. The failed load leaves slot 5 named
    // but without a surface, which the restore has to get past.
    ASSERT_EQ(LoadObject("BMP\\..\\pics.pak", 2), 0);   // not a picture: a named slot without surface
    SetColorKeyTopLeft();
    // Slot 5 is still claimed, so this picture gets 6. It is keyed by its corner, while object 4
    // was loaded under the black key.
    ASSERT_EQ(LoadPack("A.BMP", 2), 6);
    hl::LoseAllSurfaces();
    RestoreAll();
    EXPECT_EQ(plat::IsLost(ObjectTable[4].Surface), plat::DD_OK);
    EXPECT_EQ(ObjectPixel(4, 1, 0), 0xF800u);
    EXPECT_EQ(ObjectPixel(4, 2, 1), 0x001Fu);
    EXPECT_EQ(ObjectPixel(6, 0, 0), 0xFFDFu);
    EXPECT_EQ(ObjectTable[6].ColorKey, -1);
    EXPECT_EQ(ObjectTable[4].FromPack, 1);
    // The restore adds no second message for slot 5.
    EXPECT_EQ(hl::Boxes().size(), 1u);   // only the failed BMP load
}

TEST_F(PacksTest, ConvertNeedsMoreThan16Bits) {
    OpenScreen(16);
    WritePicture("BMP\\a.bmp", 1, 1, [](int, int) { return 0u; });
    EXPECT_EQ(Convert("out.pak", "BMP", 1), 0);
    EXPECT_EQ(LastBox(), "elDraw::Convert : 画面をフルカラーにして下さい");
    // The depth is checked before the output is opened, so a refusal leaves no empty pack behind.
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/out.pak"));
}

TEST_F(PacksTest, ConvertWritesEveryPictureOfTheFolderAsRecords) {
    OpenScreen(32);
    const std::uint32_t colors[4] = {plat::Rgb(4, 4, 4), plat::Rgb(0, 0, 0), plat::Rgb(255, 255, 255),
                                     plat::Rgb(8, 16, 248)};
    WritePicture("BMP\\colors.bmp", 2, 2, [&](int x, int y) { return colors[2 * y + x]; });
    WritePicture("BMP\\Another.Bmp", 1, 1, [](int, int) { return plat::Rgb(255, 0, 0); });
    std::filesystem::create_directory(folder_ + "/BMP/sub.bmp");   // a folder is not a picture
    ASSERT_EQ(Convert("out.pak", "BMP", 1), 1);
    EXPECT_TRUE(hl::Boxes().empty());

    Bytes expected;
    AddRecord(&expected, "ANOTHER.BMP", 1, 1, RedWord);
    AddRecord(&expected, "COLORS.BMP", 2, 2, [](int x, int y) -> std::uint16_t {
        const std::uint16_t w[4] = {0x0001, 0x0000, 0x7FFF, 0x045F};
        return w[2 * y + x];
    });
    EXPECT_EQ(ReadFile(folder_ + "/out.pak"), expected);
    // The converted pictures' objects went back.
    EXPECT_EQ(ObjectTable[4].Name[0], 0);

    // Without truncation every picture is appended again; the first copy is found.
    ASSERT_EQ(Convert("out.pak", "BMP", 0), 1);
    Bytes twice = expected;
    twice.insert(twice.end(), expected.begin(), expected.end());
    EXPECT_EQ(ReadFile(folder_ + "/out.pak"), twice);
    SetPackFile("out.pak");
    ASSERT_EQ(LoadPack("colors.bmp", 2), 4);
    EXPECT_EQ(ObjectPixel(4, 1, 1), 0x0810FFu);   // (8, 16, 248) back, the low bits repeated

    ASSERT_EQ(Convert("out.pak", "BMP", 1), 1);
    EXPECT_EQ(ReadFile(folder_ + "/out.pak"), expected);
    // The program folder itself, and a folder with no pictures.
    ASSERT_EQ(Convert("top.pak", "", 1), 1);
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/top.pak"));
    std::filesystem::create_directory(folder_ + "/empty");
    EXPECT_EQ(Convert("none.pak", "empty", 1), 1);
    // A pack that cannot be written is a failure, not "converted".
    std::filesystem::create_directory(folder_ + "/taken.pak");
    EXPECT_EQ(Convert("taken.pak", "BMP", 1), 0);
}

TEST_F(PacksTest, ConvertKeepsANameWhoseSecondByteIsTheBackslashByte) {
    OpenScreen(32);
    // 表 is 0x95 0x5C in CP932: its second byte is no folder separator.
    const std::u8string file = u8"/BMP/表紙.bmp";
    drawtest::WriteBmp(folder_ + reinterpret_cast<const char*>(file.c_str()), 1, 1,
                       [](int, int) { return plat::Rgb(255, 255, 255); });
    ASSERT_EQ(Convert("out.pak", "BMP", 1), 1);
    Bytes expected;
    // The stored name must keep all four bytes before the dot. Cutting after the last 0x5C byte
    // would leave only 8E 86 and the extension.
    AddRecord(&expected, "\x95\x5C\x8E\x86.BMP", 1, 1, WhiteWord);
    EXPECT_EQ(ReadFile(folder_ + "/out.pak"), expected);
    SetPackFile("out.pak");
    // Capital and small letters match only in the extension here; the bytes of the two-byte
    // characters have to compare unchanged.
    EXPECT_EQ(LoadPack("\x95\x5C\x8E\x86.bmp", 2), 4);
    EXPECT_TRUE(hl::Boxes().empty());
}

TEST_F(PacksTest, ConvertingTheGeneratedPicturesGivesTheGeneratedPack) {
    OpenScreen(32);
    const std::string demo = (kBuildDir / "demo").string();
    std::filesystem::copy(demo + "/pack", folder_ + "/BMP");
    ASSERT_EQ(Convert("mine.pak", "BMP", 1), 1);
    const Bytes given = ReadFile(demo + "/pictures.pak");
    ASSERT_GT(given.size(), 1000u);
    EXPECT_EQ(ReadFile(folder_ + "/mine.pak"), given);
}

TEST_F(PacksTest, A32BitFullScreenModeConvertsToo) {
    // The desktop has 16 bits, too few for Convert, so the test passes only if the depth of the
    // full-screen mode is the one that counts.
    ASSERT_TRUE(plat::SetWindowedDepth(16));
    OpenWindow();
    elSystem::FullScreen = 1;
    // The depth is chosen before Screen, which opens the mode with it.
    SetColorDepth(32, 0, 0);
    ASSERT_EQ(Screen(800, 600, 1), 1);
    EXPECT_EQ(DisplayDepth(), 32);
    WritePicture("BMP\\a.bmp", 1, 1, [](int, int) { return plat::Rgb(255, 255, 255); });
    ASSERT_EQ(Convert("out.pak", "BMP", 1), 1);
    Bytes expected;
    AddRecord(&expected, "A.BMP", 1, 1, WhiteWord);
    EXPECT_EQ(ReadFile(folder_ + "/out.pak"), expected);
}
