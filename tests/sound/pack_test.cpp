// Sound packs: the records Convert writes, lookups by name, packs built
// twice, reloads from the pack an object came from, and broken packs.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include "sound_fixture.h"

namespace hl = plat::headless;
using namespace elSound;

namespace {

// Builds sound packs in a temporary program folder and checks what can be loaded from them. SetUp
// leaves two tones in wav/, Convert turns that folder into a pack, and Names walks the pack's
// bytes by itself, so the layout is checked without the loader. Tests that load call SetPack
// first, because LoadPack and LoadStream read the current pack. For damaged packs, Record and
// Format put the bytes together by hand. A failed load shows as -1 plus the text of the latest
// box.
class PackTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        std::filesystem::create_directory(Path("wav"));
        WriteTone("wav/A.WAV", 11025, 1, 8, 300, 0.5, 0.1);
        WriteTone("wav/b.wav", 22050, 2, 16, 300, 0.5, 0.1);
    }
    std::vector<std::uint8_t> Pack(const std::string& name) {
        std::ifstream in(Path(name), std::ios::binary);
        return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The names of the pack's records, in order.
    std::vector<std::string> Names(const std::string& name) {
        std::vector<std::uint8_t> b = Pack(name);
        std::vector<std::string> names;
        std::size_t at = 0;
        auto u32 = [&](std::size_t p) { return b[p] | (b[p + 1] << 8) | (b[p + 2] << 16) | (b[p + 3] << 24); };
        while (at + 4 <= b.size()) {
            std::uint32_t d = u32(at);
            std::string n(reinterpret_cast<const char*>(&b[at + 4]));
            std::size_t f = at + 4 + n.size() + 1;
            names.push_back(n);
            // Skips the format size field, the format block and the samples. For A.WAV at 0, f is
            // 10 and the next record starts at 10 + 4 + 18 + 1102 = 1134.
            at = f + 4 + u32(f) + d;
        }
        return names;
    }
};

TEST_F(PackTest, ConvertWritesOneRecordAWaveAndLookupsIgnoreCase) {
    EXPECT_EQ(Convert("SOUNDS.PAK", "wav", 1), 1);
    EXPECT_EQ(Names("SOUNDS.PAK"), (std::vector<std::string>{"A.WAV", "B.WAV"}));
    // The first record byte for byte: D, name, 0, F, format block, samples.
    std::vector<std::uint8_t> pack = Pack("SOUNDS.PAK");
    ASSERT_GE(pack.size(), 4u + 6 + 4 + 18 + 1102);
    // 11025 x 0.1 is 1102.5, cut to 1102 samples of one byte each; the two low bytes of the size
    // hold that.
    EXPECT_EQ(pack[0] | (pack[1] << 8), 1102) << "0.1 s of 8-bit mono at 11025 Hz";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&pack[4]), 6), std::string("A.WAV\0", 6));
    EXPECT_EQ(pack[10], 18);
    EXPECT_EQ(pack[14], 1) << "PCM";
    EXPECT_EQ(pack[14 + 16], 0) << "extra size 0";

    SetPack("SOUNDS.PAK");
    int b = LoadPack("b.wav", 3);
    ASSERT_GE(b, 0) << LastBox();
    EXPECT_EQ(SoundTable[b].OwnFrequency, 22050);
    EXPECT_EQ(SoundTable[b].FromPack, 1);
    EXPECT_EQ(SoundTable[b].MixCount, 3);
    EXPECT_STREQ(SoundTable[b].Name, "b.wav");
    std::size_t at = audiotest::CapturedFrames();
    Play(b, -1);
    // 50 ms is 2205 frames at 44100 Hz, enough for the 2000 read next. Channel 1 is the right one,
    // and an amplitude of 0.5 peaks at 16384.
    hl::AdvanceClock(50);
    EXPECT_NEAR(audiotest::Peak(audiotest::Channel(1, at, 2000)), 16384, 300);

    EXPECT_EQ(LoadPack("wav\\B.WAV", 1), -1) << "entries carry no folder";
    EXPECT_EQ(LastBox(), "elSound::LoadPack : WAVEファイルを読み込めません");
    EXPECT_EQ(LoadPack("B.WAV", 11), -1);
    EXPECT_EQ(LastBox(), "elSound::LoadPack : ミックス数が多過ぎます");
    EXPECT_EQ(LoadPack("A_PACK_ENTRY_OF_THIRTY_ONE_BYTES", 1), -1);
    EXPECT_EQ(LastBox(), "elSound::LoadPack : WAVEファイルを読み込めません");
}

TEST_F(PackTest, ConvertKeepsANameWhoseSecondByteIsTheBackslashByte) {
    // "表" is 0x95 0x5C in CP932: the entry is named by characters, not bytes.
    WriteTone(reinterpret_cast<const char*>(u8"wav/表.WAV"), 11025, 1, 8, 300, 0.5, 0.1);
    ASSERT_EQ(Convert("SOUNDS.PAK", "wav", 1), 1);
    // A search for 0x5C byte by byte would take the second half of the character for a folder
    // separator and leave only .WAV as the name.
    EXPECT_EQ(Names("SOUNDS.PAK"), (std::vector<std::string>{"A.WAV", "B.WAV", "表.WAV"}));
    SetPack("SOUNDS.PAK");
    EXPECT_GE(LoadPack("表.wav", 1), 0) << LastBox();
}

TEST_F(PackTest, ConvertingTwiceStoresEveryEntryTwiceAndTheFirstIsFound) {
    // The last argument decides: 1 deletes the old pack first, 0 appends to it.
    Convert("SOUNDS.PAK", "wav", 1);
    WriteTone("wav/A.WAV", 8000, 1, 8, 300, 0.5, 0.1);   // a different A for the second round
    Convert("SOUNDS.PAK", "wav", 0);
    EXPECT_EQ(Names("SOUNDS.PAK"), (std::vector<std::string>{"A.WAV", "B.WAV", "A.WAV", "B.WAV"}));
    SetPack("SOUNDS.PAK");
    int a = LoadPack("a.wav", 1);
    ASSERT_GE(a, 0);
    EXPECT_EQ(SoundTable[a].OwnFrequency, 11025) << "the first record";
    Convert("SOUNDS.PAK", "wav", 1);
    EXPECT_EQ(Names("SOUNDS.PAK").size(), 2u) << "delete first makes it anew";
    Convert("ROOT.PAK", "", 1);
    EXPECT_TRUE(Names("ROOT.PAK").empty()) << "no WAV in the program folder itself";
    // A folder that does not exist still gives 1, so the result says nothing about how many waves
    // were stored.
    EXPECT_EQ(Convert("EMPTY.PAK", "no-such-folder", 1), 1);
}

TEST_F(PackTest, AWaveThatCannotBeReadAddsNoRecord) {
    WriteBytes("wav/BROKEN.WAV", {'R', 'I', 'F', 'F', 0, 0, 0, 0});
    Convert("SOUNDS.PAK", "wav", 1);
    EXPECT_EQ(Names("SOUNDS.PAK"), (std::vector<std::string>{"A.WAV", "B.WAV"}));
    AppendWave("SOUNDS.PAK", "wav\\MISSING.WAV");
    EXPECT_EQ(Names("SOUNDS.PAK").size(), 2u);
    EXPECT_TRUE(hl::Boxes().empty()) << "Convert reports nothing";
}

TEST_F(PackTest, ObjectsReloadFromThePackTheyCameFrom) {
    Convert("ONE.PAK", "wav", 1);
    SetPack("ONE.PAK");
    int b = LoadPack("B.WAV", 2);
    SetVolume(b, -15, 1);
    // The current pack becomes one that cannot be read, so Restore works only if the object
    // remembers ONE.PAK.
    SetPack("OTHER.PAK");   // does not exist
    Release();
    Restore();
    EXPECT_TRUE(hl::Boxes().empty()) << LastBox();
    ASSERT_NE(SoundTable[b].Buffers[1], nullptr);
    std::int32_t volume = 0;
    plat::GetSoundVolume(SoundTable[b].Buffers[1], &volume);
    EXPECT_EQ(volume, -1500);
    EXPECT_EQ(std::string(PackPath).substr(std::string(PackPath).size() - 9), "OTHER.PAK") << "the current pack stays";
}

// Lays out one record: data size, name, zero byte, format size, format block, samples. dataSize is
// only what the record claims and dataBytes what it holds, so the two can disagree; zero = false
// leaves the name without its end.
std::vector<std::uint8_t> Record(const std::string& name, std::vector<std::uint8_t> format, std::uint32_t dataSize,
                                 std::size_t dataBytes, bool zero = true) {
    // Sized first and filled in place: GCC 12 at -O2 warns falsely about
    // inserts that grow an empty vector.
    std::vector<std::uint8_t> r(4 + name.size() + (zero ? 1 : 0) + 4 + format.size() + dataBytes, 0x80);
    std::size_t at = 0;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) r[at++] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    u32(dataSize);
    for (char c : name) r[at++] = static_cast<std::uint8_t>(c);
    if (zero) r[at++] = 0;
    u32(static_cast<std::uint32_t>(format.size()));
    for (std::uint8_t b : format) r[at++] = b;
    return r;
}

std::vector<std::uint8_t> Format(std::uint16_t tag) {
    std::uint8_t block[plat::WaveFormatSize];
    plat::WaveFormat f = audiotest::Pcm(8000, 1, 8);
    f.formatTag = tag;
    plat::StoreWaveFormat(f, block);
    return std::vector<std::uint8_t>(block, block + sizeof block);
}

TEST_F(PackTest, BrokenPacksFailCleanly) {
    std::vector<std::uint8_t> good = Record("GOOD.WAV", Format(1), 100, 100);
    struct Case { const char* what; std::vector<std::uint8_t> pack; const char* message; };
    std::vector<std::uint8_t> cut(good.begin(), good.end() - 10);
    std::vector<std::uint8_t> cutSize(good.begin(), good.begin() + 2);
    // The next zero byte lies inside the format size, so a reader that runs on takes 301 bytes for
    // the name: the 300 X and the 18.
    std::vector<std::uint8_t> noZero = Record(std::string(300, 'X'), Format(1), 10, 10, false);
    // The damaged record is 42 bytes long and an intact GOOD.WAV follows it. The claimed size
    // leads far past that record, or 256 backwards if taken as signed, so the lookup has to give
    // up without finding it.
    std::vector<std::uint8_t> pastEnd = Record("X.WAV", Format(1), 0xFFFFFF00u, 10);
    pastEnd.insert(pastEnd.end(), good.begin(), good.end());
    std::vector<std::uint8_t> hugeFormat = Record("X.WAV", std::vector<std::uint8_t>(8, 1), 10, 10);
    hugeFormat[4 + 6] = 0xFF;   // format size 0xFF000008...
    // Together with the lowest byte this makes the field 0xFF0000FF. X.WAV is not the name looked
    // up, so the size matters for the skip to the next record.
    hugeFormat[4 + 6 + 3] = 0xFF;
    // The message tells how far a load came: the first six fail while the entry is looked up or
    // read, the last two are read whole and refused when the buffer is made.
    const Case cases[] = {
        {"a pack that ends inside the samples", cut, "WAVEファイルを読み込めません"},
        {"a pack that ends inside a size", cutSize, "WAVEファイルを読み込めません"},
        {"a name without its zero byte", noZero, "WAVEファイルを読み込めません"},
        {"a record whose size points past the end", pastEnd, "WAVEファイルを読み込めません"},
        {"a format size past the end", hugeFormat, "WAVEファイルを読み込めません"},
        {"a format block shorter than 18 bytes", Record("GOOD.WAV", std::vector<std::uint8_t>(16, 1), 10, 10),
         "WAVEファイルを読み込めません"},
        {"a format that is not PCM", Record("GOOD.WAV", Format(2), 100, 100), "サウンドバッファが生成できません"},
        {"no samples", Record("GOOD.WAV", Format(1), 0, 0), "サウンドバッファが生成できません"},
    };
    // The path is set once, before the file exists; each load in the loop reads the pack just
    // written.
    SetPack("BAD.PAK");
    for (const Case& c : cases) {
        WriteBytes("BAD.PAK", c.pack);
        EXPECT_EQ(LoadPack("GOOD.WAV", 1), -1) << c.what;
        EXPECT_EQ(LastBox(), std::string("elSound::LoadPack : ") + c.message) << c.what;
        EXPECT_EQ(LoadStream("GOOD.WAV", 0), -1) << c.what;
        // rfind with position 0 matches only at the start, so a box from either load function
        // passes, whatever its reason.
        EXPECT_EQ(LastBox().rfind("elSound::Load", 0), 0u) << c.what;
        // A failed load has to leave slot 0 free, or the next case would start beside a
        // half-filled object.
        EXPECT_EQ(SoundTable[0].InUse, 0) << c.what;
        EXPECT_EQ(SoundTable[0].Stream.DataSize, 0u) << c.what;
    }
    SetPack("NO-SUCH.PAK");
    EXPECT_EQ(LoadPack("GOOD.WAV", 1), -1);
    EXPECT_EQ(LastBox(), "elSound::LoadPack : パックファイル名が指定されていません");
    EXPECT_EQ(LoadStream("GOOD.WAV", 0), -1);
    EXPECT_EQ(LastBox(), "elSound::LoadStream : パックファイル名が指定されていません");
}

// A pack entry no buffer plays: the box, and on stderr the pack, the entry
// and what was found, for the whole load and for a stream.
TEST_F(PackTest, AnUnplayableEntryIsNamedWithItsPack) {
    std::uint8_t block[plat::WaveFormatSize];
    plat::StoreWaveFormat(audiotest::Pcm(44100, 2, 24), block);
    WriteBytes("DEEP.PAK", Record("DEEP.WAV", std::vector<std::uint8_t>(block, block + sizeof block), 600, 600));
    SetPack("DEEP.PAK");
    for (bool stream : {false, true}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(stream ? LoadStream("DEEP.WAV", 0) : LoadPack("DEEP.WAV", 1), -1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(LastBox(), std::string(stream ? "elSound::LoadStream" : "elSound::LoadPack") +
                                 " : サウンドバッファが生成できません");
        EXPECT_NE(said.find("DEEP.PAK: DEEP.WAV: 24-bit samples are not supported (8 and 16 are)\n"), std::string::npos)
            << said;
    }
}

}  // namespace
