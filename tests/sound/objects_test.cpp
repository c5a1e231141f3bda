// Loading into the sound table: files, embedded images, the table's limits
// and messages, release, restore and the format change, the simple player,
// and a machine without a sound card.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstring>
#include "platform/resources.h"
#include "sound_fixture.h"

namespace hl = plat::headless;
using namespace elSound;

namespace {

// Start of each message box LoadObject shows; the tests append the text they expect.
constexpr char kLoad[] = "elSound::LoadObject : ";

TEST_F(SoundTest, LoadKeepsTheFileAndItsRate) {
    // The file is written as Swing.wav and asked for as SWING.WAV: the search ignores case, and
    // Name keeps the spelling of the request.
    WriteTone("Swing.wav", 11025, 1, 8, 300, 0.5, 0.3);
    int object = LoadObject("SWING.WAV", 2);
    ASSERT_EQ(object, 0);
    const SoundObject& o = SoundTable[object];
    EXPECT_EQ(o.InUse, 1);
    EXPECT_EQ(o.MixCount, 2);
    EXPECT_EQ(o.EchoStep, 0);
    EXPECT_EQ(o.OwnFrequency, 11025);
    EXPECT_EQ(o.Frequency[1], 11025u);
    EXPECT_STREQ(o.Name, "SWING.WAV");
    // Two mixes fill slots 0 and 1; slot 2 stays null.
    EXPECT_NE(o.Buffers[1], nullptr);
    EXPECT_EQ(o.Buffers[2], nullptr);
    EXPECT_EQ(LoadObject("SWING.WAV", 1), 1) << "the next free object";
    ReleaseObject(0);
    EXPECT_EQ(SoundTable[0].InUse, 0);
    // A freed object goes back to a mix count of 1, not 0.
    EXPECT_EQ(SoundTable[0].MixCount, 1);
    EXPECT_EQ(SoundTable[0].Buffers[0], nullptr);
    EXPECT_EQ(SoundTable[0].Name[0], 0);
    EXPECT_EQ(LoadObject("SWING.WAV", 1), 0) << "the lowest free object again";
    EXPECT_TRUE(hl::Boxes().empty());
}

TEST_F(SoundTest, LoadFailuresReportAndLeaveTheObjectFree) {
    WriteTone("TONE.WAV", 22050, 1, 16, 300, 0.5, 0.1);
    struct Case { const char* name; int mixes; const char* message; };
    const Case cases[] = {
        {"TONE.WAV", 11, "ミックス数が多過ぎます"},
        {"TONE.WAV", -11, "ミックス数が多過ぎます"},
        {"MISSING.WAV", 1, "WAVEリソースが見つかりません"},
        {"A_NAME_OF_THIRTY_ONE_BYTES_.WAV", 1, "WAVEリソースが見つかりません"},
    };
    // The limit of 10 mixes holds for the size of the number, so -11 fails like 11. The long name
    // gives the not-found message here because its file does not exist yet.
    for (const Case& c : cases) {
        EXPECT_EQ(LoadObject(c.name, c.mixes), -1) << c.name;
        EXPECT_EQ(LastBox(), std::string(kLoad) + c.message) << c.name;
        EXPECT_EQ(SoundTable[0].InUse, 0) << c.name;
    }
    // Now the file exists, and the same name fails for its length instead. The length is thus
    // checked after the search, and the object must be undone.
    WriteTone("A_NAME_OF_THIRTY_ONE_BYTES_.WAV", 22050, 1, 16, 300, 0.5, 0.1);
    EXPECT_EQ(LoadObject("A_NAME_OF_THIRTY_ONE_BYTES_.WAV", 2), -1);
    EXPECT_EQ(LastBox(), std::string(kLoad) + "ファイル名またはリソース名が長すぎます");
    EXPECT_EQ(SoundTable[0].InUse, 0);
    EXPECT_EQ(SoundTable[0].Buffers[0], nullptr) << "the object built is released again";
}

// One store of samples for all mixes of an object, each mix still playing
// on its own; and a sound no buffer could hold is refused before it is read.
TEST_F(SoundTest, TheMixesShareOneCopyOfTheSamples) {
    WriteTone("TONE.WAV", 22050, 1, 16, 300, 0.5, 0.1);
    const int object = LoadObject("TONE.WAV", 10);
    ASSERT_EQ(object, 0);
    const SoundObject& o = SoundTable[object];
    void* first = nullptr;
    std::uint32_t bytes = 0;
    for (int mix = 0; mix < 10; ++mix) {
        void* p = nullptr;
        std::uint32_t n = 0;
        // With the entire-buffer flag the byte count of 0 is ignored. The lock is wanted only for
        // the address of the samples, so it is undone at once.
        ASSERT_EQ(plat::LockSoundBuffer(o.Buffers[mix], 0, 0, &p, &n, nullptr, nullptr, plat::DSBLOCK_ENTIREBUFFER),
                  plat::DS_OK);
        plat::UnlockSoundBuffer(o.Buffers[mix], p, n, nullptr, 0);
        // Mix 0 sets the address and size that the other nine must match.
        if (mix == 0) first = p, bytes = n;
        EXPECT_EQ(p, first) << "mix " << mix;
        EXPECT_EQ(n, bytes) << "mix " << mix;
        EXPECT_EQ(o.Frequency[mix], 22050u) << "mix " << mix;
    }
    // Shared samples must not mean a shared position: mix 3 moves on while mix 0 stays at 0.
    Play(object, 3);
    hl::AdvanceClock(20);
    EXPECT_EQ(Status(object, 3), plat::DSBSTATUS_PLAYING);
    EXPECT_EQ(Status(object, 0), 0u);
    EXPECT_EQ(Position(object, 0), 0u);
    EXPECT_GT(Position(object, 3), 0u);

    // A data chunk past the largest buffer, in a sparse file that holds it.
    std::vector<std::uint8_t> head = audiotest::WaveImage(audiotest::Pcm(44100, 2, 16), {});
    // One byte over the limit: 268435456 against 268435455.
    const std::uint32_t big = plat::DSBSIZE_MAX + 1;
    // In the 44-byte header the data size stands at offset 40 and the RIFF size at offset 4. The
    // latter counts all that follows its own field, hence data + 36.
    std::memcpy(&head[40], &big, 4);
    const std::uint32_t riff = big + 36;
    std::memcpy(&head[4], &riff, 4);
    WriteBytes("HUGE.WAV", head);
    // Lengthens the file without writing samples. The header's sizes are then true, and only the
    // limit can refuse the sound.
    ASSERT_EQ(::truncate(Path("HUGE.WAV").c_str(), static_cast<off_t>(44) + big), 0);
    // The box gives just the general not-found message; the sizes go to stderr, so that is
    // captured too.
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadObject("HUGE.WAV", 2), -1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LastBox(), std::string(kLoad) + "WAVEリソースが見つかりません");
    EXPECT_NE(said.find("HUGE.WAV: 268435456 bytes of samples, more than the 268435455 a sound may hold\n"),
              std::string::npos)
        << said;
    EXPECT_EQ(SoundTable[1].InUse, 0);
}

TEST_F(SoundTest, MixCountsAtTheEdges) {
    WriteTone("TONE.WAV", 22050, 1, 16, 300, 0.5, 0.1);
    int ten = LoadObject("TONE.WAV", -10);
    ASSERT_GE(ten, 0);
    // The sign is no part of the count: -10 gives ten mixes and sets EchoStep to -1, where a
    // positive count leaves it 0.
    EXPECT_EQ(SoundTable[ten].MixCount, 10);
    EXPECT_EQ(SoundTable[ten].EchoStep, -1);
    int none = LoadObject("TONE.WAV", 0);
    ASSERT_GE(none, 0);
    EXPECT_EQ(SoundTable[none].MixCount, 0);
    EXPECT_EQ(SoundTable[none].Buffers[0], nullptr) << "a count of 0 loads no buffers";
    // Plays on it play nothing and keep the next mix inside the table.
    for (int i = 0; i < 20; ++i) Play(none, -1);
    // There are no mixes to step through, so twenty plays must leave this at 0.
    EXPECT_EQ(SoundTable[none].NextMix, 0);
    Stop(none, -1);
    Pause(none, -1);
    EXPECT_EQ(GetPosition(none), 0u);
}

TEST_F(SoundTest, TheSeventyFirstLoadFails) {
    WriteTone("TONE.WAV", 8000, 1, 8, 300, 0.5, 0.01);
    // Ten mixes each fill the table to its largest extent. A tone of 0.01 s at 8000 Hz and 8 bits
    // is only 80 bytes, which keeps this quick.
    for (int i = 0; i < SoundObjectCount; ++i) ASSERT_EQ(LoadObject("TONE.WAV", 10), i);
    EXPECT_EQ(LoadObject("TONE.WAV", 1), -1);
    EXPECT_EQ(LastBox(), std::string(kLoad) + "オブジェクト数が多過ぎます");
}

TEST_F(SoundTest, AFormatNoBufferTakesIsReported) {
    // 16-bit stereo that claims a block of 2 bytes.
    plat::WaveFormat odd = audiotest::Pcm(22050, 2, 16);
    // Two channels of 2 bytes need a block of 4. The file itself is found and read, so the failure
    // comes from making the buffer and has a message of its own.
    odd.blockAlign = 2;
    audiotest::WriteWave(Path("ODD.WAV"), odd, std::vector<std::uint8_t>(400, 0));
    EXPECT_EQ(LoadObject("ODD.WAV", 3), -1);
    EXPECT_EQ(LastBox(), std::string(kLoad) + "サウンドバッファが生成できません");
    EXPECT_EQ(SoundTable[0].InUse, 0);
    // Three mixes were asked for; a failure must not leave some of the slots filled.
    for (plat::SoundBuffer* b : SoundTable[0].Buffers) EXPECT_EQ(b, nullptr);
}

// A canonical WAV image, as a program would embed one.
const std::vector<std::uint8_t>& ChimeImage() {
    // Built on the first call and kept until the program ends, because the resource table holds
    // pointers into it.
    static const std::vector<std::uint8_t> image =
        audiotest::WaveImage(audiotest::Pcm(22050, 1, 16), audiotest::Tone16(22050, 1, 880, 0.5, 0.1));
    return image;
}

// Shorter than the 44 bytes of a canonical header.
const std::vector<std::uint8_t> kShortImage(40, 0);
std::vector<std::uint8_t> g_lyingImage;

TEST_F(SoundTest, ImagesAmongTheResourcesStandInForMissingFiles) {
    // Filled before the table below is set up, since the table takes the address and size at that
    // moment.
    g_lyingImage = ChimeImage();
    // Byte 43 is the highest of the little-endian data size, so the image now claims at least
    // 2130706432 bytes.
    g_lyingImage[43] = 0x7F;   // a data size far beyond the image
    static const plat::ResourceEntry table[] = {
        {"CHIME", "WAVE", ChimeImage().data(), ChimeImage().size()},
        {"RAWCHIME", "RCDATA", ChimeImage().data(), ChimeImage().size()},
        {"SHORT", "WAVE", kShortImage.data(), kShortImage.size()},
        {"LYING", "WAVE", g_lyingImage.data(), g_lyingImage.size()},
    };
    // Keeps the table from being registered twice when the test is repeated in one process.
    static bool registered = false;
    if (!registered) plat::RegisterResources(table, 4);
    registered = true;

    int chime = LoadObject("chime", 1);
    ASSERT_GE(chime, 0) << LastBox();
    EXPECT_EQ(SoundTable[chime].OwnFrequency, 22050);
    EXPECT_GE(LoadObject("RAWCHIME", 1), 0) << "raw data serves too";
    std::size_t at = audiotest::CapturedFrames();
    Play(chime, 0);
    hl::AdvanceClock(50);
    // An amplitude of 0.5 is half of 32768, so the peak should lie near 16384.
    EXPECT_NEAR(audiotest::Peak(audiotest::Channel(0, at, 2000)), 16384, 300);
    for (const char* bad : {"SHORT", "LYING"}) {
        EXPECT_EQ(LoadObject(bad, 1), -1) << bad;
        EXPECT_EQ(LastBox(), std::string(kLoad) + "WAVEリソースが見つかりません") << bad;
    }
}

TEST_F(SoundTest, RestoreAndFormatChangeReloadWithTheSettingsKept) {
    WriteTone("TONE.WAV", 22050, 2, 16, 300, 0.5, 0.2);
    LoadObject("TONE.WAV", 1);
    int three = LoadObject("TONE.WAV", 3);
    // Volume is set on mix 1, pan on mix 2 and frequency on mix 0, so a reload that confuses the
    // mixes is noticed. They arrive as hundredths and as steps of 100 Hz: -12 gives -1200, 35
    // gives 3500, and 50 gives 22050 + 5000 = 27050.
    SetVolume(three, -12, 1);
    SetPan(three, 35, 2);
    AddFrequency(three, 50, 0);
    SoundTable[three].NextMix = 2;
    // A failed ASSERT in here leaves only the lambda; the test goes on.
    auto check = [&](const char* when) {
        const SoundObject& o = SoundTable[three];
        ASSERT_NE(o.Buffers[2], nullptr) << when;
        std::int32_t volume = 0, pan = 0;
        std::uint32_t hz = 0;
        plat::GetSoundVolume(o.Buffers[1], &volume);
        plat::GetSoundPan(o.Buffers[2], &pan);
        plat::GetSoundFrequency(o.Buffers[0], &hz);
        EXPECT_EQ(volume, -1200) << when;
        EXPECT_EQ(pan, 3500) << when;
        EXPECT_EQ(hz, 27050u) << when;
        EXPECT_EQ(o.NextMix, 2) << when;
        EXPECT_EQ(o.OwnFrequency, 22050) << when;
        EXPECT_EQ(o.EchoStep, 0) << when;
        EXPECT_EQ(Reloading, 0) << when;
    };
    Release();
    EXPECT_EQ(SoundTable[three].Buffers[0], nullptr);
    EXPECT_EQ(SoundTable[three].InUse, 1) << "a release keeps the objects";
    EXPECT_FALSE(hl::SoundCardOpen());
    Restore();
    check("after Restore");

    EXPECT_EQ(SelectFormat(2, 48000, 16), 1);
    plat::WaveFormat primary{};
    plat::GetSoundFormat(PrimaryBuffer, &primary);
    // 48000 is no code and is taken as plain Hz, while 11 below becomes 11025. Two channels of 16
    // bits make blocks of 4 bytes, so 192000 bytes a second.
    EXPECT_EQ(primary.samplesPerSec, 48000u) << "only 8, 11, 22 and 44 are codes";
    EXPECT_EQ(primary.blockAlign, 4);
    EXPECT_EQ(primary.avgBytesPerSec, 192000u);
    check("after SelectFormat");
    EXPECT_EQ(SelectFormat(1, 11, 8), 1);
    plat::GetSoundFormat(PrimaryBuffer, &primary);
    EXPECT_EQ(primary.samplesPerSec, 11025u);

    // 24 bits are refused. The buffers were already released by then, so the objects stay in the
    // table without any until Restore builds them again.
    EXPECT_EQ(SelectFormat(2, 44, 24), 0);
    EXPECT_EQ(LastBox(), "elSound::SelectFormat : 再生フォーマットを変更できません");
    EXPECT_EQ(SoundTable[three].InUse, 1);
    EXPECT_EQ(SoundTable[three].Buffers[0], nullptr) << "no buffers until Restore";
    Play(three, -1);   // nothing to play, nothing to break
    SetVolume(three, -1, -1);
    Restore();
    EXPECT_NE(SoundTable[three].Buffers[0], nullptr);
}

TEST_F(SoundTest, PlaySystemPlaysTheFileWithTheDeviceReleasedAround) {
    WriteTone("TONE.WAV", 22050, 1, 16, 300, 0.5, 0.2);
    WriteTone("BELL.WAV", 44100, 2, 16, 1000, 0.25, 0.5);
    int tone = LoadObject("TONE.WAV", 2);
    // The loop would still be sounding during the bell if the device were not released.
    PlayLoop(tone, 0);
    // The headless clock moves on inside PlaySystem, so the half second of the bell can be read
    // off as the difference.
    std::uint32_t before = hl::Now();
    std::size_t at = audiotest::CapturedFrames();
    PlaySystem(Path("BELL.WAV").c_str());
    EXPECT_GE(hl::Now() - before, 500u) << "it returns when the sound has ended";
    std::vector<int> heard = audiotest::Channel(0, at, 22050);
    // The bell's 0.25 gives 8192. The tone at 0.5 would lift the peak well above that.
    EXPECT_NEAR(audiotest::Peak(heard), 8192, 200) << "the bell alone: the looping tone was released";
    // Two crossings a cycle: 1000 Hz for 0.5 s gives 1000.
    EXPECT_NEAR(audiotest::ZeroCrossings(heard), 1000, 4);
    EXPECT_NE(SoundTable[tone].Buffers[1], nullptr) << "objects reloaded after";
    EXPECT_TRUE(hl::SoundCardOpen());
    // The failure is silent, and the device must come back all the same.
    PlaySystem(Path("MISSING.WAV").c_str());
    EXPECT_TRUE(hl::Boxes().empty());
    EXPECT_TRUE(hl::SoundCardOpen());
}

TEST_F(SoundTest, WithoutASoundCardEverythingIsSilent) {
    // Lets go of the card, so that Init has to look for one again under the new setting.
    Release();
    hl::SetNoSoundCard(true);
    EXPECT_EQ(Init(), 0);
    ClearObjects();
    EXPECT_EQ(SoundAvailable, 0);
    WriteTone("TONE.WAV", 22050, 1, 16, 300, 0.5, 0.2);
    EXPECT_EQ(LoadObject("TONE.WAV", 1), -1);
    // Too many mixes brings a message when there is a card; here even that stays quiet.
    EXPECT_EQ(LoadObject("TONE.WAV", 11), -1);
    EXPECT_TRUE(hl::Boxes().empty()) << "no message without a card";
    // Nothing was loaded, so these calls all work on an empty object and must do nothing.
    Play(0, -1);
    Stop(0, -1);
    Pause(0, 0);
    SetVolume(0, -10, -1);
    Echo(0, 10, 3, 5);
    ReleaseObject(0);
    // Without a card a format change counts as done; 0 is the answer when a card refuses the
    // format.
    EXPECT_EQ(SelectFormat(2, 44, 16), 1);
    Restore();
    EXPECT_EQ(SoundAvailable, 0);
    EXPECT_EQ(audiotest::CapturedFrames(), 0u);
}

}  // namespace
