// The object table: numbers, names, keys, swaps, releases and the restore
// after the display was lost.
#include <string>
#include "draw_fixture.h"
#include "system/errors.h"

namespace hl = plat::headless;
using namespace elDraw;
using drawtest::ObjectPixel;

namespace {
// Colours as Rgb packs them, with red in the lowest byte and blue in the third.
constexpr std::uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kBlack = 0;
// The same colours as a 565 surface stores them: five bits of red on top, six of green, five of
// blue, so full green is 63 << 5 = 0x07E0.
constexpr std::uint16_t kRed565 = 0xF800, kGreen565 = 0x07E0, kBlue565 = 0x001F;

// Reads the key from the surface itself, in the display's format, while the record's ColorKey
// holds the setting. The value returned on failure matches no key these tests expect.
std::uint32_t KeyOf(int object) {
    std::uint32_t low = 0, high = 0;
    if (plat::GetColorKey(ObjectTable[object].Surface, plat::DDCKEY_SRCBLT, &low, &high) != plat::DD_OK)
        return 0xDEADBEEF;
    return low;
}
}  // namespace

// Tests start on a 565 display with the numbers from 4 up free, and with a picture whose top row
// has four different colours, so a mirrored row or swapped channels would show.
class ObjectsTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        UseProgramFolder();
        OpenScreen();
        // 4 x 2: black top-left, then red, green, blue; the second row red.
        WritePicture("BMP\\quad.bmp", 4, 2, [](int x, int y) {
            const std::uint32_t top[] = {kBlack, kRed, kGreen, kBlue};
            return y == 0 ? top[x] : kRed;
        });
    }
};

// 508 objects fit, since 0 to 3 are never handed out. That also leaves 0 free to mean failure.
TEST_F(ObjectsTest, NumbersRunFrom4To511ThenTheTableIsFull) {
    for (int expected = 4; expected < 512; ++expected) ASSERT_EQ(CreateObject(2, 2, 2), expected);
    EXPECT_TRUE(hl::Boxes().empty());
    EXPECT_EQ(CreateObject(2, 2, 2), 0);
    EXPECT_EQ(hl::Boxes().back().text, "elDraw::CreateObject : オブジェクト数が多過ぎます");
    EXPECT_EQ(LoadObject("BMP\\quad.bmp", 2), 0);
    EXPECT_EQ(hl::Boxes().back().text, "elDraw::LoadObject : オブジェクト数が多過ぎます");

    // Slot 100 is now the only free one, so the load must find it in the middle of a full table.
    ReleaseObject(100);
    EXPECT_EQ(LoadObject("BMP\\quad.bmp", 2), 100);   // a released slot is handed out again
}

TEST_F(ObjectsTest, NamesUpTo30CharactersAreAccepted) {
    // Folder and backslash take 4 characters, the letters 22 and the extension 4, which makes 30.
    const std::string name30 = "BMP\\" + std::string(22, 'a') + ".bmp";   // 30 characters
    ASSERT_EQ(name30.size(), 30u);
    WritePicture(name30, 4, 2, [](int, int) { return kRed; });
    EXPECT_EQ(LoadObject(name30.c_str(), 2), 4);
    EXPECT_STREQ(ObjectTable[4].Name, name30.c_str());

    const std::string name31 = "BMP\\" + std::string(23, 'a') + ".bmp";
    // No file of this name exists, so the message shows that the length is checked before the file
    // is looked for.
    EXPECT_EQ(LoadObject(name31.c_str(), 2), 0);
    EXPECT_EQ(hl::Boxes().back().text, "elDraw::LoadObject : ファイル名またはリソース名が長すぎます");
    EXPECT_EQ(SwapObject(name31.c_str(), 4, 2), 0);
    EXPECT_EQ(hl::Boxes().back().text, "elDraw::SwapObject : ファイル名またはリソース名が長すぎます");
    // A refused length must not mark a slot, unlike a missing file, which does.
    EXPECT_EQ(ObjectTable[5].Name[0], 0);   // no slot was claimed
}

TEST_F(ObjectsTest, LoadedPictureKeepsSizeRecordAndPixels) {
    ASSERT_EQ(LoadObject("BMP\\QUAD.BMP", 2), 4);   // any case of the name
    const DrawObject& o = ObjectTable[4];
    EXPECT_EQ(o.Width, 4);
    EXPECT_EQ(o.Height, 2);
    EXPECT_EQ(o.FromPack, 0);
    // The memory class given to the load is kept in the record for a later reload.
    EXPECT_EQ(o.ReloadMemory, 2);
    EXPECT_EQ(o.ColorKey, 0);
    EXPECT_EQ(ObjectPixel(4, 0, 0), 0u);
    EXPECT_EQ(ObjectPixel(4, 1, 0), kRed565);
    EXPECT_EQ(ObjectPixel(4, 2, 0), kGreen565);
    EXPECT_EQ(ObjectPixel(4, 3, 0), kBlue565);
    EXPECT_EQ(ObjectPixel(4, 3, 1), kRed565);
    EXPECT_EQ(KeyOf(4), 0u);   // black is transparent at first
}

TEST_F(ObjectsTest, MissingPictureIsReportedAndTheSlotStaysClaimed) {
    EXPECT_EQ(LoadObject("BMP\\none.bmp", 2), 0);
    ASSERT_EQ(hl::Boxes().size(), 1u);
    EXPECT_EQ(hl::Boxes()[0].text, "elDraw::LoadObject : BMPファイルを読み込めません");
    EXPECT_EQ(hl::Boxes()[0].caption, "エラー発生");
    // The name stays although there is no surface, so code that walks the table must expect a
    // named slot with a null Surface.
    EXPECT_STREQ(ObjectTable[4].Name, "BMP\\none.bmp");
    EXPECT_EQ(ObjectTable[4].Surface, nullptr);
    // Slot 4 still counts as taken, hence 5.
    EXPECT_EQ(LoadObject("BMP\\quad.bmp", 2), 5);

    EXPECT_EQ(SwapObject("BMP\\gone.bmp", 5, 2), 0);
    EXPECT_EQ(hl::Boxes().back().text, "elDraw::SwapObject : BMPファイルを読み込めません");
}

TEST_F(ObjectsTest, MalformedPictureIsReportedLikeAMissingOne) {
    std::FILE* f = std::fopen((folder_ + "/BMP/bad.bmp").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // The text begins with BM like a real bitmap, so a check of the first two bytes alone would
    // let it through.
    std::fputs("BM this is not a picture", f);
    std::fclose(f);
    EXPECT_EQ(LoadObject("BMP\\bad.bmp", 2), 0);
    EXPECT_EQ(hl::Boxes().back().text, "elDraw::LoadObject : BMPファイルを読み込めません");
}

TEST_F(ObjectsTest, TopLeftKeyingUsesEachPicturesOwnCorner) {
    WritePicture("BMP\\green.bmp", 3, 3, [](int x, int y) { return x + y == 0 ? kGreen : kBlack; });
    SetColorKeyTopLeft();
    ASSERT_EQ(LoadObject("BMP\\quad.bmp", 2), 4);
    ASSERT_EQ(LoadObject("BMP\\green.bmp", 2), 5);
    // -1 in the record stands for keying by the top-left pixel, whatever its colour is.
    EXPECT_EQ(ObjectTable[4].ColorKey, -1);
    EXPECT_EQ(KeyOf(4), 0u);
    EXPECT_EQ(KeyOf(5), kGreen565);

    SetObjectColorKey(5, static_cast<int>(kBlue));
    EXPECT_EQ(ObjectTable[5].ColorKey, static_cast<int>(kBlue));
    EXPECT_EQ(KeyOf(5), kBlue565);
    EXPECT_EQ(ObjectPixel(5, 0, 0), kGreen565);   // the corner is put back after the key is read
    // This reads the corner again: had the blue of the key before been left there, the key would
    // come out blue instead of green.
    SetObjectColorKeyTopLeft(5);
    EXPECT_EQ(ObjectTable[5].ColorKey, -1);
    EXPECT_EQ(KeyOf(5), kGreen565);
    // The first number receives the key and the second gives it. Only the surface's key moves.
    CopyColorKey(4, 5);
    EXPECT_EQ(KeyOf(4), kGreen565);
    EXPECT_EQ(ObjectTable[4].ColorKey, -1);   // records are left alone
}

// A new object is black, in memory a picture used just before as well, and
// keyed black under either setting of the usual key.
TEST_F(ObjectsTest, BlankObjectsAreBlackAndKeyedBlackWhereAPictureWas) {
    for (bool topLeft : {false, true}) {
        SCOPED_TRACE(topLeft ? "top-left key" : "black key");
        if (topLeft) SetColorKeyTopLeft();
        else SetColorKey(0);
        // The coloured picture is loaded and released first, so that the blank object of the same
        // size can land in used memory and must be cleared.
        ASSERT_EQ(LoadObject("BMP\\quad.bmp", 2), 4);
        ReleaseObject(4);
        ASSERT_EQ(CreateObject(4, 2, 2), 4);
        EXPECT_EQ(ObjectTable[4].ColorKey, topLeft ? -1 : 0);
        EXPECT_EQ(KeyOf(4), 0u);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_EQ(ObjectPixel(4, x, y), 0u) << x << ", " << y;
        // Gives slot 4 back, so the second round gets the same number.
        ReleaseObject(4);
    }
}

TEST_F(ObjectsTest, MagentaKeyIsTheSurfacesOwnEncoding) {
    SetColorKey(0x00FF00FF);
    ASSERT_EQ(CreateObject(8, 8, 2), 4);
    EXPECT_EQ(ObjectTable[4].ColorKey, 0x00FF00FF);
    // Full red 0xF800 and full blue 0x001F together make 0xF81F; the record above keeps the colour
    // in its Rgb form.
    EXPECT_EQ(KeyOf(4), 0xF81Fu);
    EXPECT_STREQ(ObjectTable[4].Name, "*");
    ASSERT_EQ(LoadObject("BMP\\quad.bmp", 2), 5);
    EXPECT_EQ(KeyOf(5), 0xF81Fu);
    // The key also applies to a loaded picture, and its black corner must survive the setting of
    // the key.
    EXPECT_EQ(ObjectPixel(5, 0, 0), 0u);
}

TEST_F(ObjectsTest, MagentaKeyOn555AndXrgb) {
    for (int depth : {15, 32}) {
        SCOPED_TRACE(depth);
        ReopenScreen(depth);
        SetColorKey(0x00FF00FF);
        ASSERT_EQ(CreateObject(1, 1, 2), 4);   // a one-pixel surface: only its own bytes are read
        // With five bits each, red is 0x7C00 and blue 0x001F, together 0x7C1F; at 32 bits the
        // channels stay whole.
        EXPECT_EQ(KeyOf(4), depth == 15 ? 0x7C1Fu : 0xFF00FFu);
    }
}

TEST_F(ObjectsTest, SwapReplacesThePictureUnderTheSameNumber) {
    WritePicture("BMP\\wide.bmp", 6, 1, [](int, int) { return kBlue; });
    ASSERT_EQ(LoadObject("BMP\\quad.bmp", 2), 4);
    // Set by hand to show that a swap from a BMP file clears it; a restore would otherwise look
    // for the picture in a pack.
    ObjectTable[4].FromPack = 1;
    EXPECT_EQ(SwapObject("BMP\\wide.bmp", 4, 2), 1);
    EXPECT_STREQ(ObjectTable[4].Name, "BMP\\wide.bmp");
    EXPECT_EQ(ObjectTable[4].FromPack, 0);
    EXPECT_EQ(ObjectTable[4].Width, 6);
    // Column 5 did not exist in the old picture of width 4, so the surface itself was replaced.
    EXPECT_EQ(ObjectPixel(4, 5, 0), kBlue565);
    EXPECT_EQ(SwapObject("BMP\\wide.bmp", 512, 2), 0);   // outside the table
    EXPECT_EQ(SwapObject("BMP\\wide.bmp", -1, 2), 0);
}

TEST_F(ObjectsTest, ReleaseClearsTheRecordButKeepsPackAndMemoryClass) {
    ReleaseObject(7);   // a free slot: nothing happens
    EXPECT_EQ(ObjectTable[7].Name[0], 0);
    ASSERT_EQ(LoadObject("BMP\\quad.bmp", 2), 4);
    ObjectTable[4].FromPack = 1;
    ReleaseObject(4);
    EXPECT_EQ(ObjectTable[4].Surface, nullptr);
    EXPECT_EQ(ObjectTable[4].Name[0], 0);
    EXPECT_EQ(ObjectTable[4].Width, 0);
    // These two fields survive a release, so they say nothing about whether a slot is in use; the
    // empty name does.
    EXPECT_EQ(ObjectTable[4].FromPack, 1);
    EXPECT_EQ(ObjectTable[4].ReloadMemory, 2);
    ReleaseObject(600);   // outside the table: nothing
}

TEST_F(ObjectsTest, RestoreAfterALossReloadsPicturesAndKeepsBlankNumbers) {
    ASSERT_EQ(LoadObject("BMP\\quad.bmp", 2), 4);
    ASSERT_EQ(CreateObject(16, 16, 2), 5);
    // Object 4 was made under the black key and object 6 under the top-left one, so a restore has
    // to go by each record and not by the setting in force.
    SetColorKeyTopLeft();
    WritePicture("BMP\\green.bmp", 3, 3, [](int x, int y) { return x + y == 0 ? kGreen : kRed; });
    ASSERT_EQ(LoadObject("BMP\\green.bmp", 2), 6);

    hl::LoseAllSurfaces();
    EXPECT_EQ(plat::IsLost(ObjectTable[4].Surface), plat::DDERR_SURFACELOST);
    Draw(0, 0, 4, 0, 0, 4, 2);   // the draw meets the loss and restores
    for (plat::Surface* s : {PrimarySurface, BackBuffer, ObjectTable[0].Surface, ObjectTable[3].Surface,
                             ObjectTable[4].Surface, ObjectTable[5].Surface, ObjectTable[6].Surface}) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(plat::IsLost(s), plat::DD_OK);
    }
    EXPECT_EQ(ObjectPixel(4, 1, 0), kRed565);
    EXPECT_EQ(ObjectPixel(4, 3, 0), kBlue565);
    EXPECT_EQ(KeyOf(4), 0u);
    // The star is no file name: a blank object is made anew at its recorded size instead of being
    // loaded.
    EXPECT_STREQ(ObjectTable[5].Name, "*");
    EXPECT_EQ(ObjectTable[5].Width, 16);
    EXPECT_EQ(ObjectPixel(6, 0, 0), kGreen565);
    EXPECT_EQ(ObjectPixel(6, 2, 2), kRed565);
    EXPECT_EQ(ObjectTable[6].ColorKey, -1);
    EXPECT_EQ(KeyOf(6), kGreen565);
    // The setting is that of the last reload.
    EXPECT_EQ(KeyTopLeft, 0);
    EXPECT_EQ(KeyColor, -1);
    EXPECT_TRUE(hl::Boxes().empty());
}
