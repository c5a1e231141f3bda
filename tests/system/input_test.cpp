// The input record as the window messages fill it, polled keys, the release
// detector, the lock, system-key modes, key counting and the cursor clip.
// What a test schedules in one frame is taken from the queue before the next.
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "draw/display.h"
#include "draw/present.h"
#include "platform/cursor.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "support/headless_fixture.h"
#include "support/test_game.h"
#include "system/input.h"
#include "system/pacing.h"
#include "system/shell.h"

namespace hl = plat::headless;
using namespace elSystem;

namespace {

// Runs WinMain with a lambda as the game's frame. Each test schedules headless input in one frame
// and reads the resulting records in a later one, or after the program has ended.
class InputTest : public HeadlessTest {
protected:
    void TearDown() override {
        elDraw::ScrollOn = 0;
        elDraw::ScrollKey = 0;
        elDraw::TransitionLevel = 0;
        HeadlessTest::TearDown();
    }
    // A fresh machine for the next case of a table.
    void Restart() {
        hl::Reset();
        testgame::Reset();
        InitGlobals();
    }
    // Runs frames 0..last through `frame`, then ends the program if it still runs.
    void RunFrames(int last, const std::function<void(int)>& frame) {
        // `frame` is held by reference, which is enough because RunProgram returns before
        // RunFrames does.
        testgame::OnFrame = [&, last](int f) {
            frame(f);
            // Frames 0 to `last` make last + 1 in all. A program that closes earlier never gets
            // here, and testgame::Frames then shows how far it came.
            if (f == last) Shutdown();
        };
        EXPECT_EQ(RunProgram(), 0);
    }
};

// `polled` has as many entries as `actions` has characters, because each action is seen by the
// poll of the frame after it.
struct PollScript {
    const char* name;
    // Per frame after its poll: 'd' key down, 'r' auto-repeat, 'u' key up, 'b' up and down again, '.' nothing.
    const char* actions;
    std::vector<int> polled;   // the state read at frames 1, 2, ...
};

TEST_F(InputTest, PolledKeyStatesFollowPressHoldAndRelease) {
    // The states read 0 up, 1 newly pressed, 2 just released and 3 held. In the first script the
    // key goes down in frame 0, so poll 1 gives 1; it goes up in frame 5, so poll 6 gives 2 and
    // poll 7 gives 0. A press that directly follows a release reads 3, not 1, as the second script
    // shows.
    const PollScript scripts[] = {
        {"held five polls, then released", "drrrru.", {1, 3, 3, 3, 3, 2, 0}},
        {"released after one poll, pressed again", "dud.", {1, 2, 3, 3}},
        {"released and pressed again between polls", "d.b.", {1, 3, 3, 3}},
    };
    for (const PollScript& s : scripts) {
        SCOPED_TRACE(s.name);
        Restart();
        // Lives outside the lambda because PollKey gets the same variable at every poll, and it
        // has to last from frame to frame.
        int state = KeyIsUp;
        std::vector<int> seen;
        const int frames = static_cast<int>(std::string(s.actions).size());
        // Passing the action count as the last frame gives one frame more than there are actions,
        // so the last action is polled as well.
        RunFrames(frames, [&](int f) {
            if (f > 0) {
                PollKey('V', &state);
                seen.push_back(state);
            }
            // The extra last frame only polls; there is no action left for it.
            if (f >= frames) return;
            switch (s.actions[f]) {
            case 'd': hl::KeyDown('V'); break;
            case 'r': hl::KeyRepeat('V'); break;
            case 'u': hl::KeyUp('V'); break;
            case 'b': hl::KeyUp('V'); hl::KeyDown('V'); break;
            default: break;
            }
        });
        EXPECT_EQ(seen, s.polled);
    }
}

// A transition or the scroll display blocks the keys as the lock does.
TEST_F(InputTest, KeyHeldThroughABlockReadsUpThenAsANewPress) {
    // `set` turns one kind of block on or off, so the three kinds run through the same frames and
    // must give the same states.
    struct Block { const char* name; std::function<void(bool)> set; };
    const Block blocks[] = {
        {"lock", [](bool on) { on ? LockInput() : UnlockInput(); }},
        {"transition", [](bool on) { elDraw::TransitionLevel = on ? 3 : 0; }},
        {"scroll display", [](bool on) { elDraw::ScrollOn = on ? 1 : 0; }},
    };
    for (const Block& b : blocks) {
        SCOPED_TRACE(b.name);
        Restart();
        int state = KeyIsUp;
        std::vector<int> seen;
        // The key goes down once, in frame 0, and is never released. Polls 1 to 3 read 0 under the
        // block, poll 4 reads 1 as if the key had just been pressed, and polls 5 and 6 read 3.
        RunFrames(6, [&](int f) {
            if (f == 0) {
                b.set(true);
                hl::KeyDown(plat::VK_LEFT);
            }
            if (f > 0) {
                PollKey(plat::VK_LEFT, &state);
                seen.push_back(state);
            }
            // Comes after the poll, so frame 3 still reads the key as blocked and frame 4 is the
            // first to see it.
            if (f == 3) b.set(false);
        });
        EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 1, 3, 3}));
    }
}

TEST_F(InputTest, PressesWhileLockedAreNotRecorded) {
    RunFrames(2, [&](int f) {
        if (f == 0) {
            // The lock has to come before the input, which is scheduled in the same frame.
            LockInput();
            hl::KeyDown('C');
            hl::MouseMove(10, 10);
            hl::ButtonDown(1);
        }
        if (f == 1) {
            EXPECT_EQ(HeldKey, 0);
            EXPECT_EQ(LastKey, 0);
            EXPECT_EQ(LeftButton, 0);
            EXPECT_EQ(LeftClick, 0);
        }
    });
}

TEST_F(InputTest, EscEndsTheProgramUnlessInputIsLocked) {
    struct Case { const char* name; bool locked; bool scroll; bool ends; };
    for (Case c : {Case{"plain", false, false, true}, Case{"scroll display on", false, true, true},
                   Case{"locked", true, false, false}}) {
        SCOPED_TRACE(c.name);
        Restart();
        // Set for every case, so that a scroll display left on by one case does not reach the
        // next.
        elDraw::ScrollOn = c.scroll ? 1 : 0;
        elDraw::ScrollKey = 0;
        RunFrames(5, [&](int f) {
            if (f == 0) {
                if (c.locked) LockInput();
                hl::KeyDown(plat::VK_ESCAPE);
            }
        });
        // Esc scheduled in frame 0 ends the program before frame 1, which makes 1 frame. Under the
        // lock it runs on to the Shutdown in frame 5, which makes 6.
        EXPECT_EQ(testgame::Frames, c.ends ? 1 : 6);
        // Holds for all three cases, since the locked one is closed by RunFrames.
        EXPECT_EQ(CloseState, 2);
        EXPECT_FALSE(hl::Window().exists);
        // While the scroll display is on the key goes to it, not to the key record.
        EXPECT_EQ(elDraw::ScrollKey, c.ends && c.scroll ? plat::VK_ESCAPE : 0);
        EXPECT_EQ(LastKey, c.ends && !c.scroll ? plat::VK_ESCAPE : 0);
    }
}

TEST_F(InputTest, ReleasedKeyIsReportedOnceAfterItsRelease) {
    std::vector<int> got;
    RunFrames(4, [&](int f) {
        // The call comes before the frame's own input, so the release scheduled in frame 2 is
        // reported in frame 3. The list names Enter (13) and Space (32) and ends with 0.
        got.push_back(GetReleasedKey(13, 32, 0));
        if (f == 0) hl::KeyDown(plat::VK_RETURN);
        if (f == 1) hl::KeyRepeat(plat::VK_RETURN);
        if (f == 2) hl::KeyUp(plat::VK_RETURN);
    });
    EXPECT_EQ(got, (std::vector<int>{0, 0, 0, 13, 0}));
    EXPECT_EQ(LastKey, 0);
}

TEST_F(InputTest, ReleaseDetectorWatchesButtonsAndIgnoresUnlistedKeys) {
    std::vector<int> got;
    RunFrames(4, [&](int f) {
        got.push_back(GetReleasedKey(1, 13));   // the list's end is added when left out
        // A full press and release of a key that is not in the list; the entries for frames 1 and
        // 2 stay 0.
        if (f == 0) hl::KeyPress('A');
        if (f == 2) {
            hl::MouseMove(10, 10);
            hl::Click(1);   // press and release between two calls: one report
        }
    });
    EXPECT_EQ(got, (std::vector<int>{0, 0, 0, 1, 0}));
}

TEST_F(InputTest, ReleaseDetectorWaitsUntilEverythingWasReleased) {
    std::vector<int> got;
    RunFrames(4, [&](int f) {
        if (f == 0) hl::KeyDown(plat::VK_SPACE);   // held before the first call
        // The first call, in frame 1, finds Space already down and gives 0. The release scheduled
        // in frame 2 is reported in frame 3, and frame 4 gives 0 again.
        if (f >= 1) got.push_back(GetReleasedKey(32, 0));
        if (f == 2) hl::KeyUp(plat::VK_SPACE);
    });
    EXPECT_EQ(got, (std::vector<int>{0, 0, 32, 0}));
}

TEST_F(InputTest, CountsReleasesOfTheCountedKeyOnly) {
    RunFrames(4, [&](int f) {
        if (f == 0) CountKey(plat::VK_SPACE);
        // Three rounds in frames 1 to 3 make the expected count of 3. Frame 4 sends nothing, so
        // the last round is taken from the queue before the program ends.
        if (f >= 1 && f <= 3) {
            hl::KeyDown(plat::VK_SPACE);
            hl::KeyRepeat(plat::VK_SPACE, 2);   // repeats are no releases
            hl::KeyUp(plat::VK_SPACE);
            hl::KeyPress(plat::VK_RETURN);
        }
    });
    EXPECT_EQ(GetKeyCount(), 3);
    // Choosing a key starts its count at 0, although Enter was pressed three times during the run.
    CountKey(plat::VK_RETURN);
    EXPECT_EQ(GetKeyCount(), 0);
}

// Mode 0 swallows system keys, so Alt+F4 does nothing and the close button
// still closes; modes 1 and 2 let Alt+F4 close, and mode 2 swallows Alt itself.
TEST_F(InputTest, SystemKeyModesDecideWhatAltAndAltF4Do) {
    struct Case { int mode; bool altF4Closes; int heldAfterAlt; };
    for (Case c : {Case{SysKeysSwallowed, false, 0}, Case{SysKeysAsKeys, true, plat::VK_MENU},
                   Case{SysKeysAsKeysButAlt, true, 0}}) {
        SCOPED_TRACE(c.mode);
        Restart();
        // No case expects -1, so the check below also fails if frame 1 never ran.
        int held = -1;
        RunFrames(10, [&](int f) {
            if (f == 0) {
                SetSysKeyMode(c.mode);
                hl::KeyDown(plat::VK_MENU);
            }
            if (f == 1) {
                // Read while Alt is still down, before its release is scheduled below.
                held = HeldKey;
                hl::KeyDown(plat::VK_F4);
                hl::KeyUp(plat::VK_F4);
                hl::KeyUp(plat::VK_MENU);
            }
            // Ends the case in which Alt+F4 does nothing.
            if (f == 3) hl::ClickCloseButton();
        });
        EXPECT_EQ(held, c.heldAfterAlt);
        // Alt+F4 is sent in frame 1, so a mode that lets it close has run frames 0 and 1.
        // Otherwise the close button pressed in frame 3 ends the program after 4 frames.
        EXPECT_EQ(testgame::Frames, c.altF4Closes ? 2 : 4);
        EXPECT_EQ(CloseState, 2);
    }
}

TEST_F(InputTest, MouseMovesGiveClientWordsAndDeltasPerPass) {
    struct Seen { int x, y, dx, dy; };
    std::vector<Seen> seen;
    RunFrames(5, [&](int f) {
        // Recorded before this frame's moves are scheduled, so seen[0] shows the effect of frame
        // 0, seen[1] that of frame 1, and so on.
        if (f > 0) seen.push_back({MouseX, MouseY, MouseDX, MouseDY});
        if (f == 0) hl::MouseMove(100, 50);
        if (f == 1) {
            hl::MouseMove(95, 60);
            hl::MouseMove(90, 70);   // two moves in one pass: one delta
        }
        if (f == 3) {
            hl::ButtonDown(1);   // the window keeps the mouse while a button is held
            hl::MouseMove(-6, 599);
        }
    });
    // An ASSERT, because the lines below index into the vector.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].x, 100);
    EXPECT_EQ(seen[0].y, 50);
    // The first delta is measured from 0, 0, so it equals the position.
    EXPECT_EQ(seen[0].dx, 100);
    EXPECT_EQ(seen[0].dy, 50);
    // From (100, 50) by way of (95, 60) to (90, 70): the two steps add up to -10 and 20.
    EXPECT_EQ(seen[1].dx, -10);
    EXPECT_EQ(seen[1].dy, 20);
    // Nothing moved in frame 2, so the deltas fall back to 0 and do not keep their last value.
    EXPECT_EQ(seen[2].dx, 0);
    EXPECT_EQ(seen[2].dy, 0);
    // Left of the client the word is taken unsigned.
    EXPECT_EQ(seen[3].x, 65536 - 6);
    EXPECT_EQ(seen[3].y, 599);
}

TEST_F(InputTest, ClicksAndDoubleClicksLastOnePass) {
    for (int button : {1, 2}) {
        SCOPED_TRACE(button);
        Restart();
        // References to the live records let the same checks serve both buttons.
        int& click = button == 1 ? LeftClick : RightClick;
        int& dbl = button == 1 ? LeftDoubleClick : RightDoubleClick;
        int& held = button == 1 ? LeftButton : RightButton;
        RunFrames(3, [&](int f) {
            if (f == 0) {
                hl::MouseMove(10, 10);
                hl::DoubleClick(button);
            }
            if (f == 1) {
                EXPECT_EQ(click, 1);
                EXPECT_EQ(dbl, 1);
                // The double click ends with a release, so nothing is held any more by frame 1,
                // while LastButton still names the button.
                EXPECT_EQ(held, 0);
                EXPECT_EQ(HeldButton, 0);
                EXPECT_EQ(LastButton, button);
            }
            if (f == 2) {
                EXPECT_EQ(click, 0);
                EXPECT_EQ(dbl, 0);
            }
        });
    }
}

TEST_F(InputTest, ButtonReleaseCountsWhileLockedButDoubleClickDoesNot) {
    RunFrames(3, [&](int f) {
        if (f == 0) {
            hl::MouseMove(10, 10);
            hl::ButtonDown(1);
        }
        if (f == 1) {
            EXPECT_EQ(LeftButton, 1);
            EXPECT_EQ(HeldButton, 1);
            // The left button went down before the lock. Its release has to get through, or the
            // button would read as held after it was let go.
            LockInput();
            hl::ButtonUp(1);
            // Outside the lock this would set both RightClick and RightDoubleClick, which frame 2
            // expects to be 0.
            hl::DoubleClick(2);
        }
        if (f == 2) {
            EXPECT_EQ(LeftButton, 0);
            EXPECT_EQ(HeldButton, 0);
            EXPECT_EQ(RightDoubleClick, 0);
            EXPECT_EQ(RightClick, 0);
        }
    });
}

TEST_F(InputTest, HotKeysStandForTheirKeys) {
    struct Case { int id; bool locked; int lastKey; };
    // The third id stands for no key and leaves LastKey at 0; the last row repeats the first id
    // under the lock, which drops it.
    for (Case c : {Case{0xBF01, false, plat::VK_SNAPSHOT}, Case{0xBF02, false, ExtraKeyCode},
                   Case{0xBF03, false, 0}, Case{0xBF01, true, 0}}) {
        SCOPED_TRACE(c.id);
        Restart();
        RunFrames(1, [&](int f) {
            if (f == 0) {
                if (c.locked) LockInput();
                hl::HotKey(c.id);
            }
        });
        EXPECT_EQ(LastKey, c.lastKey);
    }
}

// The window system keeps the Print Screen press: only its release arrives.
TEST_F(InputTest, PrintScreenIsOnlyARelease) {
    int state = KeyIsUp;
    RunFrames(2, [&](int f) {
        if (f == 0) {
            CountKey(plat::VK_SNAPSHOT);
            hl::KeyPress(plat::VK_SNAPSHOT);
        }
        if (f == 1) PollKey(plat::VK_SNAPSHOT, &state);
    });
    EXPECT_EQ(state, KeyIsUp);
    EXPECT_EQ(LastKey, 0);
    // The count shows that the release did arrive, while the polled state and LastKey show that no
    // press was recorded.
    EXPECT_EQ(GetKeyCount(), 1);
}

TEST_F(InputTest, CursorMovesAndClipsInScreenCoordinatesAndShutdownReleases) {
    // The size is needed before the clip is set: the clip checked below is the window's position
    // plus 800 by 600.
    elDraw::ScreenWidth = 800;
    elDraw::ScreenHeight = 600;
    plat::Rect clip{};
    RunFrames(3, [&](int f) {
        if (f == 0) {
            ClipCursorToWindow();
            EXPECT_EQ(IsCursorClipped(), 1);
            // Copied out while the clip is in force, because it is gone by the time the edges are
            // compared after the run.
            ASSERT_TRUE(hl::CursorClipped(&clip));
            EXPECT_EQ(MoveCursor(10, 20), 1);
            plat::Point p{};
            plat::GetCursorPos(&p);
            // MoveCursor takes client coordinates, while the system reports the cursor on the
            // screen.
            EXPECT_EQ(p.x, WindowX + 10);
            EXPECT_EQ(p.y, WindowY + 20);
            hl::MouseMove(900, -40);   // held inside the clip
        }
        if (f == 1) {
            // The right edge is exclusive, so x = 900 stops at 799; y = -40 stops at 0.
            EXPECT_EQ(MouseX, 799);
            EXPECT_EQ(MouseY, 0);
        }
    });
    EXPECT_EQ(clip.left, WindowX);
    EXPECT_EQ(clip.top, WindowY);
    EXPECT_EQ(clip.right, WindowX + 800);
    EXPECT_EQ(clip.bottom, WindowY + 600);
    // Nothing in the lambda lifts the clip, so it is the program's shutdown that released it.
    EXPECT_FALSE(hl::CursorClipped(nullptr));
    EXPECT_EQ(IsCursorClipped(), 0);
}

TEST_F(InputTest, ResetStateIdlesWaitsUnlocksAndSwallowsSystemKeys) {
    // No program runs in this test. The lines up to ResetState put each record out of its idle
    // state, so that the checks prove a change.
    FullScreen = 0;
    SetWait(3, 100);
    LockInput();
    HeldKey = 'V';
    SetSysKeyMode(SysKeysAsKeys);
    EXPECT_EQ(ResetState(), 1);
    for (std::uint32_t w : WaitTable) EXPECT_EQ(w, WaitIdle);
    EXPECT_EQ(InputLocked, 0);
    EXPECT_EQ(HeldKey, 0);
    EXPECT_EQ(SysKeyMode, SysKeysSwallowed);
    EXPECT_FALSE(hl::CursorClipped(nullptr));   // windowed: no clip

    elDraw::ScreenWidth = 640;
    elDraw::ScreenHeight = 480;
    // Full screen is the case that sets a clip, and it starts at 0, 0 with the size of the screen.
    FullScreen = 1;
    ResetState();
    plat::Rect clip{};
    ASSERT_TRUE(hl::CursorClipped(&clip));
    EXPECT_EQ(clip.left, 0);
    EXPECT_EQ(clip.top, 0);
    EXPECT_EQ(clip.right, 640);
    EXPECT_EQ(clip.bottom, 480);
    EXPECT_EQ(CursorClipped, 1);
}

}  // namespace
