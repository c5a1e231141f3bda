// Music on the real path: the SDL backend with SDL's disk driver (a card
// that writes to a file) and with a driver that cannot open (no card). The
// piece keeps time either way: its play ends by itself.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include "music/pieces.h"
#include "music/smf.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/core/backend.h"
#include "platform/mci.h"

namespace {

struct CardCase {
    const char* driver;
    bool opens;
    friend void PrintTo(const CardCase& c, std::ostream* os) { *os << "SDL_AUDIODRIVER=" << c.driver; }
};

class MidiCardTest : public ::testing::TestWithParam<CardCase> {
protected:
    void TearDown() override {
        plat::MciSendString("close midi", nullptr, 0, 0);
        if (card_) plat::ReleaseSoundDevice(card_);
        plat::detail::Current() = plat::detail::HeadlessServices();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    std::string Mode() {
        char reply[32];
        EXPECT_EQ(plat::MciSendString("status midi mode", reply, sizeof reply, 0), 0u);
        return reply;
    }
    plat::SoundDevice* card_ = nullptr;
    std::string dir_;
};

TEST_P(MidiCardTest, APieceEndsByItself) {
    dir_ = std::filesystem::temp_directory_path() / "rapitum-card-XXXXXX";
    ASSERT_NE(mkdtemp(dir_.data()), nullptr);
    std::string error;
    ASSERT_TRUE(WriteSmf(dir_ + "/pulse.mid", ComposePulse(2), error)) << error;   // 1 s
    setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
    setenv("SDL_DISKAUDIOFILE", (dir_ + "/card.raw").c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "5", 1);
    plat::detail::Current() = plat::detail::NativeServices();
    const bool opened = plat::CreateSoundDevice(&card_) == plat::DS_OK;
    ASSERT_EQ(opened, GetParam().opens);
    if (!opened) card_ = nullptr;

    ASSERT_EQ(plat::MciSendString(("open \"" + dir_ + "/pulse.mid\" type sequencer alias midi").c_str(), nullptr,
                                  0, 0),
              0u);
    const std::uint32_t start = plat::TimeMs();
    ASSERT_EQ(plat::MciSendString("play midi", nullptr, 0, 0), 0u);
    EXPECT_EQ(Mode(), "playing");
    // Waits for the end; a piece that never ends gives up after 20 s.
    while (Mode() == "playing" && plat::TimeMs() - start < 20000) plat::SleepMs(5);
    EXPECT_EQ(Mode(), "stopped");
    // The machine's clock cannot run ahead of the wall: no end before the
    // piece's length, less the synthesizer's block of 1024 frames it ends in.
    if (!opened) {
        EXPECT_GE(plat::TimeMs() - start, 1000u - 1024u * 1000u / 44100u - 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Sdl, MidiCardTest,
                         ::testing::Values(CardCase{"disk", true}, CardCase{"no-such-driver", false}),
                         [](const ::testing::TestParamInfo<CardCase>& info) {
                             return info.param.opens ? std::string("DiskCard") : std::string("NoCard");
                         });

}  // namespace
