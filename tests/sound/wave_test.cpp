// Reading WAV files: the chunk layouts real files use, and broken files that
// must fail cleanly (under the sanitizers: without reading outside them or
// reserving memory their bytes cannot describe).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstring>
#include <filesystem>
#include "sound_fixture.h"

using namespace elSound;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes the text without its terminating zero, so a four-letter chunk id fills exactly four bytes.
void Add(Bytes& b, const char* text) { b.insert(b.end(), text, text + std::strlen(text)); }
// Low byte first, as RIFF stores numbers: 0x12345678 goes out as 78 56 34 12.
void Add32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Add16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// A chunk with its pad byte when the size is odd.
void Chunk(Bytes& b, const char* id, const Bytes& body, std::uint32_t claimed = 0xFFFFFFFF) {
    Add(b, id);
    // 0xFFFFFFFF asks for the body's real size, so a test that wants a false huge size has to
    // claim some other value.
    Add32(b, claimed == 0xFFFFFFFF ? static_cast<std::uint32_t>(body.size()) : claimed);
    b.insert(b.end(), body.begin(), body.end());
    // The pad byte follows the body's real length and is not counted in the size: a 5-byte body is
    // written as size 5 and six bytes.
    if (body.size() & 1) b.push_back(0);
}
// With `extra` at -1 the block is the bare 16 bytes. From 0 up it gains the extra-size field and
// is 18 bytes long, but the bytes that field announces are left to the caller to append.
Bytes Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, int extra = -1) {
    Bytes f;
    // Integer division: 16-bit stereo gives 4, 4-bit mono gives 0, and the byte rate is then 0
    // too.
    std::uint16_t align = static_cast<std::uint16_t>(channels * bits / 8);
    Add16(f, tag);
    Add16(f, channels);
    Add32(f, rate);
    Add32(f, rate * align);
    Add16(f, align);
    Add16(f, bits);
    if (extra >= 0) Add16(f, static_cast<std::uint32_t>(extra));
    return f;
}
Bytes Riff(const Bytes& chunks, std::uint32_t claimed = 0xFFFFFFFF) {
    Bytes b;
    Add(b, "RIFF");
    // The RIFF size leaves out its own eight-byte header but counts the "WAVE" id, hence the 4.
    Add32(b, claimed == 0xFFFFFFFF ? static_cast<std::uint32_t>(chunks.size() + 4) : claimed);
    Add(b, "WAVE");
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}
// The extensible block of 16-bit stereo PCM.
Bytes Extensible() {
    // 22 extra bytes follow the 18: two of valid bits, four of channel mask (3 is front left and
    // right) and the 16-byte subformat, 40 in all.
    Bytes f = Fmt(0xFFFE, 2, 44100, 16, 22);
    Add16(f, 16);
    Add32(f, 3);
    // The subformat GUID begins with the plain format tag, here 1 for PCM.
    const std::uint8_t pcm[16] = {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    f.insert(f.end(), pcm, pcm + 16);
    return f;
}

const Bytes kSamples = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

TEST_F(SoundTest, ReadWaveTakesTheLayoutsRealFilesUse) {
    Bytes list;
    Add(list, "INFOISFT");
    Add32(list, 3);
    Add(list, "ab");
    // A 16-byte format block is expected back as 18 bytes with an extra size of 0; the extensible
    // one keeps its 40, so its extra size is 22.
    struct Case { const char* what; Bytes file; std::uint32_t formatSize, dataSize; std::uint16_t tag; };
    Bytes pcm, dataFirst, odd, extensible, extraPcm, riffTooBig;
    Chunk(pcm, "fmt ", Fmt(1, 2, 22050, 16));
    Chunk(pcm, "data", kSamples);
    Chunk(dataFirst, "LIST", list);
    Chunk(dataFirst, "data", kSamples);
    // With the format last, the reader cannot stop at the data chunk or depend on knowing the
    // format when it meets it.
    Chunk(dataFirst, "fmt ", Fmt(1, 2, 22050, 16));
    Chunk(odd, "fmt ", Fmt(1, 1, 8000, 8));
    Chunk(odd, "junk", Bytes(5, 0xEE));   // odd size: one pad byte follows
    // Seven 8-bit mono samples, again an odd size: the expected dataSize is 7, without the pad
    // byte.
    Chunk(odd, "data", Bytes(kSamples.begin(), kSamples.begin() + 7));
    Chunk(extensible, "fmt ", Extensible());
    Chunk(extensible, "data", kSamples);
    Chunk(extraPcm, "fmt ", Fmt(1, 2, 22050, 16, 0));   // an 18-byte PCM block
    Chunk(extraPcm, "data", kSamples);
    Chunk(riffTooBig, "fmt ", Fmt(1, 2, 22050, 16));
    Chunk(riffTooBig, "data", kSamples);
    const Case cases[] = {
        {"canonical", Riff(pcm), 18, 12, 1},
        {"data before fmt, a LIST first", Riff(dataFirst), 18, 12, 1},
        {"odd chunk sizes padded", Riff(odd), 18, 7, 1},
        {"extensible PCM", Riff(extensible), 40, 12, 0xFFFE},
        {"PCM with an extra size", Riff(extraPcm), 18, 12, 1},
        {"a RIFF size past the file", Riff(riffTooBig, 100000), 18, 12, 1},
    };
    for (const Case& c : cases) {
        WriteBytes("T.WAV", c.file);
        plat::WaveData w{};
        ASSERT_EQ(ReadWave(Path("T.WAV").c_str(), &w), 0) << c.what;
        EXPECT_EQ(w.formatSize, c.formatSize) << c.what;
        EXPECT_EQ(w.dataSize, c.dataSize) << c.what;
        plat::WaveFormat f{};
        plat::ParseWaveFormat(w.format, w.formatSize, &f);
        EXPECT_EQ(f.formatTag, c.tag) << c.what;
        EXPECT_EQ(f.extraSize, c.formatSize - 18) << c.what;
        // One comparison serves every case because the 7-byte data is the beginning of kSamples.
        EXPECT_EQ(std::memcmp(w.data, kSamples.data(), w.dataSize), 0) << c.what;
        EXPECT_TRUE(plat::PlayableWaveFormat(w.format, w.formatSize)) << c.what;
        plat::FreeWave(&w);
        EXPECT_GE(LoadObject("T.WAV", 1), 0) << c.what;
    }
}

// Each file must make ReadWave return non-zero and leave its result empty, and LoadObject must
// turn that into -1 and the box for a WAV that was not found.
TEST_F(SoundTest, BrokenWavesFailCleanly) {
    Bytes good;
    Chunk(good, "fmt ", Fmt(1, 2, 22050, 16));
    Chunk(good, "data", kSamples);
    Bytes goodFile = Riff(good);

    Bytes noFmt, noData, shortFmt, hugeData, hugeFmt, extraPast, hugeList, truncated;
    Chunk(noFmt, "data", kSamples);
    Chunk(noData, "fmt ", Fmt(1, 2, 22050, 16));
    // Two bytes short of the smallest format block.
    Chunk(shortFmt, "fmt ", Bytes(14, 1));
    Chunk(shortFmt, "data", kSamples);
    Chunk(hugeData, "fmt ", Fmt(1, 2, 22050, 16));
    // The samples start at byte 44, and 44 + 0xFFFFFFF0 wraps to 28 in 32 bits, which lies inside
    // the 56-byte file. A bounds check on the wrapped sum would let this size through.
    Chunk(hugeData, "data", kSamples, 0xFFFFFFF0u);
    Chunk(hugeFmt, "fmt ", Fmt(1, 2, 22050, 16), 0x7FFFFFFFu);
    Chunk(extraPast, "fmt ", Fmt(2, 1, 22050, 4, 1000));   // extra bytes beyond the chunk
    Chunk(extraPast, "data", kSamples);
    // One below the value Chunk replaces with the real size. The body starts at byte 20, so a
    // wrapped 32-bit sum would send the reader back to byte 18 instead of past the end.
    Chunk(hugeList, "LIST", Bytes(4, 0), 0xFFFFFFFFu - 1);
    Chunk(hugeList, "fmt ", Fmt(1, 2, 22050, 16));
    Chunk(hugeList, "data", kSamples);
    struct Case { const char* what; Bytes file; };
    // The good file is 56 bytes: 12 of RIFF header, 24 of fmt chunk, 20 of data chunk. Cutting it
    // at 30 leaves 10 of the 16 format bytes, and a RIFF size of 20 ends the contents at byte 28,
    // also inside fmt.
    const Case cases[] = {
        {"empty", {}},
        {"not RIFF", Bytes{'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"not WAVE", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}},
        {"header only", Bytes(goodFile.begin(), goodFile.begin() + 12)},
        {"cut inside fmt", Bytes(goodFile.begin(), goodFile.begin() + 30)},
        {"cut inside data", Bytes(goodFile.begin(), goodFile.end() - 3)},
        {"no fmt", Riff(noFmt)},
        {"no data", Riff(noData)},
        {"fmt shorter than 16", Riff(shortFmt)},
        {"data size beyond the file", Riff(hugeData)},
        {"fmt size beyond the file", Riff(hugeFmt)},
        {"extra size beyond fmt", Riff(extraPast)},
        {"a chunk before fmt beyond the file", Riff(hugeList)},
        {"a RIFF size smaller than its chunks", Riff(good, 20)},
    };
    for (const Case& c : cases) {
        WriteBytes("BAD.WAV", c.file);
        plat::WaveData w{};
        // A value ReadWave has to clear: the zero expected below then shows that failure resets
        // the result, not that it was left untouched.
        w.dataSize = 77;
        EXPECT_NE(ReadWave(Path("BAD.WAV").c_str(), &w), 0) << c.what;
        EXPECT_EQ(w.data, nullptr) << c.what;
        EXPECT_EQ(w.format, nullptr) << c.what;
        EXPECT_EQ(w.dataSize, 0u) << c.what;
        EXPECT_EQ(LoadObject("BAD.WAV", 1), -1) << c.what;
        EXPECT_EQ(LastBox(), "elSound::LoadObject : WAVEリソースが見つかりません") << c.what;
    }
    // The failed loads must not have left the first slot taken.
    EXPECT_EQ(SoundTable[0].InUse, 0);
    plat::WaveData w{};
    EXPECT_NE(ReadWave(Path("NONE.WAV").c_str(), &w), 0);
}

// Files that are WAV but that no sound buffer plays: the box of a buffer that
// could not be made, and on stderr the file and what was found in it.
TEST_F(SoundTest, UnplayableFormatsAreNamedWithTheFile) {
    Bytes extFloat = Extensible();
    // Offset 24 is the GUID's first byte: 18 bytes of format, two of valid bits and four of
    // channel mask come before it.
    extFloat[24] = 3;   // the subformat: IEEE float
    struct Case { Bytes format; const char* said; };
    // Where a format has more than one thing against it, the tag is what gets named: 32-bit float
    // is reported as floating point, not as 32-bit, and the 4-bit ADPCM blocks as ADPCM. The 99 Hz
    // case sits just under the lower limit.
    const Case cases[] = {
        {Fmt(1, 2, 44100, 24), "24-bit samples are not supported (8 and 16 are)"},
        {Fmt(1, 1, 44100, 32), "32-bit samples are not supported (8 and 16 are)"},
        {Fmt(3, 2, 44100, 32, 0), "floating-point samples are not supported"},
        {extFloat, "floating-point samples are not supported"},
        {Fmt(1, 6, 44100, 16), "6 channels are not supported (1 and 2 are)"},
        {Fmt(1, 2, 192000, 16), "a rate of 192000 Hz is outside 100 to 100000 Hz"},
        {Fmt(1, 1, 99, 8), "a rate of 99 Hz is outside 100 to 100000 Hz"},
        {Fmt(7, 1, 8000, 8, 0), "mu-law samples are not supported"},
        {Fmt(6, 1, 8000, 8, 0), "A-law samples are not supported"},
        {Fmt(2, 1, 22050, 4, 0), "ADPCM-compressed samples are not supported"},
        {Fmt(0x11, 1, 22050, 4, 0), "ADPCM-compressed samples are not supported"},
        {Fmt(0x55, 2, 44100, 0, 0), "format tag 0x0055 is not supported (only PCM is)"},
    };
    for (const Case& c : cases) {
        Bytes chunks;
        Chunk(chunks, "fmt ", c.format);
        Chunk(chunks, "data", kSamples);
        WriteBytes("ODD.WAV", Riff(chunks));
        // Google Test allows one stderr capture at a time, so each has to be collected before the
        // next loop pass starts another.
        testing::internal::CaptureStderr();
        EXPECT_EQ(LoadObject("ODD.WAV", 2), -1) << c.said;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(LastBox(), "elSound::LoadObject : サウンドバッファが生成できません") << c.said;
        // Searching from the file name on accepts any folder in front of it, while the newline
        // pins the end of the message.
        EXPECT_NE(said.find("ODD.WAV: " + std::string(c.said) + "\n"), std::string::npos) << said;
    }
    EXPECT_EQ(SoundTable[0].InUse, 0);

    // A file that is there but cannot be read is not a missing one.
    ASSERT_TRUE(std::filesystem::create_directory(Path("DIR.WAV")));
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadObject("DIR.WAV", 1), -1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LastBox(), "elSound::LoadObject : WAVEリソースが見つかりません");
    EXPECT_NE(said.find("DIR.WAV: is a folder\n"), std::string::npos) << said;
    // The box is the same as for a missing file, so only the stderr text can tell the two apart.
    EXPECT_EQ(said.find("no such WAV file"), std::string::npos) << said;
}

}  // namespace
