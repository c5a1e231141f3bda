// A pad and the settings' extra keys drive the game as the keyboard does:
// they arrive as the game's own key messages.
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include "runner/desktop_settings.h"
#include "runner/program_main.h"
#include "platform/keyboard.h"
#include "party_fixture.h"
#include "platform/core/desktop_state.h"
#include "platform/desktop.h"
#include "platform/headless/headless.h"

namespace hl = plat::headless;

namespace {

class DesktopKeysTest : public PartyTest {
protected:
    // The hero's records after each frame, for a test to read.
    struct Seen {
        float startX = 0, startY = 0, x = 0, y = 0;
        bool swung = false;
        int frames = 0;
    };
    Seen RunWatching(int frames, const std::function<void(int)>& atFrame = {}) {
        Seen seen;
        Run(frames, [&] {
            HeroAt(300, 250);
            seen.startX = Hero.X, seen.startY = Hero.Y;
        }, [&](int frame) {
            if (atFrame) atFrame(frame);
            seen.x = Hero.X, seen.y = Hero.Y;
            seen.swung |= Hero.Swinging != 0;
            seen.frames = frame + 1;
        });
        return seen;
    }
};

TEST_F(DesktopKeysTest, ThePadsStickAndButtonsPressTheGamesKeys) {
    plat::EnablePadKeys(true);
    const int pad = hl::AttachJoystick();
    hl::SetJoyPosition(pad, 0, 32767);   // the stick full left
    Seen walk = RunWatching(30, [&](int frame) {
        if (frame == 10) hl::SetJoyPosition(pad, 32767, 32767);   // back to rest
        if (frame == 12) hl::SetJoyButton(pad, 1, true);          // A: the swing
        if (frame == 13) hl::SetJoyButton(pad, 1, false);
    });
    EXPECT_LT(walk.x, walk.startX - 10);
    EXPECT_EQ(walk.y, walk.startY);
    EXPECT_TRUE(walk.swung);
    EXPECT_EQ(walk.frames, 30);

    // Back ends the game as Esc does.
    Seen quit = RunWatching(60, [&](int frame) {
        if (frame == 5) hl::SetJoyButton(pad, 5, true);
    });
    EXPECT_LT(quit.frames, 10);
}

TEST_F(DesktopKeysTest, ForPagesOnlyTheShouldersPressKeys) {
    runner::UsePadForPages();
    const int pad = hl::AttachJoystick();
    hl::SetJoyPosition(pad, 0, 32767);   // the stick full left: no arrow
    bool pageDown = false, pageUpEarly = false;
    Seen seen = RunWatching(20, [&](int frame) {
        if (frame == 3) hl::SetJoyButton(pad, 1, true);   // A: nothing now
        if (frame == 5) hl::SetJoyButton(pad, 7, true);   // right shoulder
        if (frame == 8) pageDown = plat::GetKeyState(plat::VK_NEXT) < 0;
        if (frame < 10) pageUpEarly |= plat::GetKeyState(plat::VK_PRIOR) < 0;
        if (frame == 10) hl::SetJoyButton(pad, 6, true);  // left shoulder
    });
    EXPECT_TRUE(pageDown);
    EXPECT_FALSE(pageUpEarly);
    EXPECT_EQ(plat::GetKeyState(plat::VK_PRIOR) < 0, true);
    EXPECT_EQ(seen.x, seen.startX);
    EXPECT_FALSE(seen.swung);
}

TEST_F(DesktopKeysTest, WithoutPadKeysAPadMovesNothing) {
    const int pad = hl::AttachJoystick();
    hl::SetJoyPosition(pad, 0, 32767);
    Seen seen = RunWatching(20);
    EXPECT_EQ(seen.x, seen.startX);
}

// Extra keys from the settings file; a bad line is named with its number and
// the rest still applies.
TEST_F(DesktopKeysTest, SettingsAddKeysAndReportBadLines) {
    const char* text =
        "# comment\n"
        "up = W  I\n"
        "swing = C\n"          // a game key cannot become another
        "left = NoSuchKey\n"
        "pad.a = call\n"
        "scale = 9\n"
        "just words\n"
        "right = D\n";
    std::FILE* f = std::tmpfile();
    std::fputs(text, f);
    std::rewind(f);
    testing::internal::CaptureStderr();
    EXPECT_EQ(runner::ApplySettings(f, "settings.conf"), 4);
    const std::string err = testing::internal::GetCapturedStderr();
    std::fclose(f);
    for (const char* line : {"settings.conf: line 3: C is a game key already", "settings.conf: line 4: no key called",
                             "settings.conf: line 6: expected 0 to 8", "settings.conf: line 7: expected NAME = VALUE"})
        EXPECT_NE(err.find(line), std::string::npos) << line << "\n" << err;

    Press(1, 'I');
    Release(8, 'I');
    Press(10, 'D');
    Seen seen = RunWatching(20);
    EXPECT_LT(seen.y, seen.startY - 10);
    EXPECT_GT(seen.x, seen.startX + 5);
}

// How full screen shows the picture: fit unless the file says integer; a
// value of neither is named and leaves fit.
TEST_F(DesktopKeysTest, SettingsChooseTheFullScreenScaling) {
    struct Case { const char* text; plat::Scaling want; int bad; };
    const Case cases[] = {
        {"", plat::Scaling::Fit, 0},
        {"scaling = integer\n", plat::Scaling::Integer, 0},
        {"scaling = integer\nscaling = fit\n", plat::Scaling::Fit, 0},
        {"scaling = stretch\n", plat::Scaling::Fit, 1},
    };
    for (const Case& c : cases) {
        plat::SetFullScreenScaling(plat::Scaling::Integer);   // what an earlier file left
        std::FILE* f = std::tmpfile();
        std::fputs(c.text, f);
        std::rewind(f);
        testing::internal::CaptureStderr();
        EXPECT_EQ(runner::ApplySettings(f, "settings.conf"), c.bad) << c.text;
        const std::string err = testing::internal::GetCapturedStderr();
        std::fclose(f);
        EXPECT_EQ(plat::detail::Desktop().fullScreenScaling, c.want) << c.text;
        if (c.bad) {
            EXPECT_NE(err.find("line 1: expected fit or integer: stretch"), std::string::npos) << err;
        }
    }
}

}  // namespace
