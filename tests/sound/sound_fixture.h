// Sound tests start on a fresh headless machine with a program folder of
// their own and the sound device open, as the display set-up leaves it.
#pragma once
#include <string>
#include <vector>
#include "platform/audio.h"
#include "platform/headless/headless.h"
#include "sound/sound.h"
#include "support/audio_capture.h"
#include "support/headless_fixture.h"

class SoundTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        folder_ = MakeTempDir();
        plat::headless::SetProgramIn(folder_);
        StartSound();
    }
    void TearDown() override {
        elSound::Release();
        HeadlessTest::TearDown();
    }
    void StartSound() {
        elSound::Init();
        elSound::ClearObjects();
    }
    // A sine tone file in the program folder.
    void WriteTone(const std::string& name, int rate, int channels, int bits, double hz, double amplitude,
                   double seconds) {
        std::vector<std::uint8_t> data = bits == 8 ? audiotest::Tone8(rate, channels, hz, amplitude, seconds)
                                                   : audiotest::Tone16(rate, channels, hz, amplitude, seconds);
        audiotest::WriteWave(Path(name), audiotest::Pcm(rate, channels, bits), data);
    }
    void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes);
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }
    // The text of the latest error box, or "".
    static std::string LastBox() {
        const auto& boxes = plat::headless::Boxes();
        return boxes.empty() ? "" : boxes.back().text;
    }
    static std::uint32_t Status(int object, int mix) {
        std::uint32_t status = 0;
        plat::GetSoundStatus(elSound::SoundTable[object].Buffers[mix], &status);
        return status;
    }
    static std::uint32_t Position(int object, int mix) {
        std::uint32_t play = 0;
        plat::GetSoundPosition(elSound::SoundTable[object].Buffers[mix], &play, nullptr);
        return play;
    }
    std::string folder_;
};

inline void SoundTest::WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(Path(name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}
