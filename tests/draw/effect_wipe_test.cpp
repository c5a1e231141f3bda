// Wipes of the clip area, step by step, and the main loop putting the clip
// area back at a scene change.
#include "draw/wipe.h"
#include "effect_fixture.h"
#include "support/test_game.h"
#include "system/pacing.h"
#include "system/shell.h"

using namespace elDraw;

namespace {

// Compares the four edges, so two empty areas at different places differ: {100, 550, 700, 550} and
// {100, 50, 700, 50} both hold no pixels, yet they are the starts of different patterns.
bool Same(const plat::Rect& a, const plat::Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Shared edges count as inside, so the full area passes, and so does one shrunk to nothing on its
// own border.
bool Inside(const plat::Rect& a, const plat::Rect& outer) {
    return a.left >= outer.left && a.top >= outer.top && a.right <= outer.right && a.bottom <= outer.bottom;
}

// The wipe state lives in globals that outlast a test, so it is set to idle both before and after
// each one. The clip area is 600 x 500 and starts away from 0, 0, which keeps offsets and sizes
// from being mixed up unnoticed.
class WipeTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        WipeState = WipeIdle;
        SetClipRect(100, 50, 700, 550);
        // A step is the speed times the frame time, plus one pixel: speed 0 gives 1, 600 gives 11
        // and 6000 gives 101.
        elSystem::FrameTime = 1.0f / 60.0f;
    }
    void TearDown() override {
        WipeState = WipeIdle;
        EffectTest::TearDown();
    }
};

}  // namespace

TEST_F(WipeTest, ClosingWipeOfType1AtSpeed0MovesOnePixelAStep) {
    ASSERT_EQ(StartWipe(1, 1, 0.0f, 0), 1);
    EXPECT_EQ(WipeState, WipeClosing);
    EXPECT_EQ(ClipRect.top, 50);   // a closing wipe starts full
    // A second wipe while one runs is refused and changes nothing.
    EXPECT_EQ(StartWipe(0, 3, 100.0f, 4), 0);
    EXPECT_EQ(WipeType, 1);
    EXPECT_EQ(WipeState, WipeClosing);
    // The area is 500 high, so at one pixel a step the top runs from 50 to 550 in exactly 500
    // steps. The step that shuts the area still returns 1; the call after it returns 0.
    for (int step = 1; step <= 500; ++step) {
        ASSERT_EQ(StepWipe(), 1);
        ASSERT_EQ(ClipRect.top, 50 + step);
        ASSERT_EQ(WipeClosed, step == 500 ? 1 : 0);
    }
    EXPECT_EQ(WipeState, WipeShut);
    EXPECT_EQ(ClipRect.top, ClipRect.bottom);
    EXPECT_EQ(StepWipe(), 0);
    // The next wipe starts from the clip area the closed one found.
    ASSERT_EQ(StartWipe(0, 2, 0.0f, 0), 1);
    EXPECT_EQ(WipeClosed, 0);
    // ClipRect was empty when this wipe started, so the saved area must come from the earlier wipe
    // and not from ClipRect.
    EXPECT_TRUE(Same(SavedClip, plat::Rect{100, 50, 700, 550}));
    EXPECT_EQ(ClipRect.bottom, 50);
}

struct PatternCase {
    int type;
    plat::Rect start;   // the opening's first clip area
};

TEST_F(WipeTest, EveryPatternOpensAndClosesWithinTheSavedArea) {
    const plat::Rect saved{100, 50, 700, 550};
    // The centre of the saved area is 400, 300. Types 1 to 4 open from an edge, 5 and 6 from a
    // centre line, 7 from the centre point. Types 8 and 9 open from a band 40 long around the
    // centre: 380 to 420 across, or 280 to 320 down.
    const PatternCase cases[] = {
        {1, {100, 550, 700, 550}}, {2, {100, 50, 700, 50}},  {3, {700, 50, 700, 550}},
        {4, {100, 50, 100, 550}},  {5, {100, 300, 700, 300}}, {6, {400, 50, 400, 550}},
        {7, {400, 300, 400, 300}}, {8, {380, 300, 420, 300}}, {9, {400, 280, 400, 320}},
    };
    for (const PatternCase& c : cases) {
        for (int closing : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "type " << c.type << (closing ? " closing" : " opening"));
            SetClipRect(saved.left, saved.top, saved.right, saved.bottom);
            // In the idle state StartWipe takes the present ClipRect as the area to save, so the
            // area is set again for each round.
            WipeState = WipeIdle;
            // 11 pixels a step divide neither 600 nor 500, so the last step has to stop at the
            // edge instead of running past it.
            ASSERT_EQ(StartWipe(closing, c.type, 600.0f, 40), 1);
            if (!closing) {
                EXPECT_TRUE(Same(ClipRect, c.start));
            }
            int steps = 0;
            // The limit keeps a wipe that never ends from hanging the test; the check on the count
            // then fails. The longest way, 600 pixels, takes about 55 steps.
            while (StepWipe() == 1 && steps < 1000) {
                ++steps;
                ASSERT_TRUE(Inside(ClipRect, saved));
            }
            EXPECT_LT(steps, 200);
            if (closing) {
                EXPECT_EQ(WipeState, WipeShut);
                EXPECT_EQ(WipeClosed, 1);
                EXPECT_TRUE(ClipRect.left == ClipRect.right || ClipRect.top == ClipRect.bottom);
            } else {
                // A finished opening returns to idle, while a finished closing stays shut until
                // the next wipe starts.
                EXPECT_EQ(WipeState, WipeIdle);
                EXPECT_EQ(WipeOpened, 1);
                EXPECT_TRUE(Same(ClipRect, saved));
            }
        }
    }
    // Unknown patterns are refused; type 0 picks one.
    WipeState = WipeIdle;
    EXPECT_EQ(StartWipe(1, 10, 1.0f, 0), 0);
    EXPECT_EQ(StartWipe(1, -1, 1.0f, 0), 0);
    EXPECT_EQ(WipeState, WipeIdle);
    EXPECT_EQ(StartWipe(1, 0, 1.0f, 0), 1);
    EXPECT_GE(WipeType, 1);
    EXPECT_LE(WipeType, 9);
}

TEST_F(WipeTest, BandPatternsCloseTheBandFirst) {
    ASSERT_EQ(StartWipe(1, 8, 6000.0f, 40), 1);   // 101 pixels a step
    ASSERT_EQ(StepWipe(), 1);
    EXPECT_EQ(ClipRect.top, 50);      // the sides move first
    EXPECT_EQ(ClipRect.left, 201);
    // The left side goes 201, 302, 403 and the right side 599, 498, 397. The third step would
    // cross the band, so the sides stop at 380 and 420.
    for (int i = 0; i < 2; ++i) StepWipe();
    EXPECT_EQ(ClipRect.left, 380);    // snapped to the band
    EXPECT_EQ(ClipRect.right, 420);
    EXPECT_EQ(ClipRect.top, 50);
    StepWipe();
    EXPECT_EQ(ClipRect.top, 151);
}

TEST_F(WipeTest, CloseWipeShutsAtOnceAndTheNextWipeRestoresFirst) {
    CloseWipe();
    EXPECT_EQ(WipeState, WipeShut);
    EXPECT_EQ(ClipRect.right, 100);
    EXPECT_EQ(ClipRect.bottom, 50);
    EXPECT_EQ(StepWipe(), 0);
    ASSERT_EQ(StartWipe(1, 4, 0.0f, 0), 1);
    EXPECT_TRUE(Same(ClipRect, plat::Rect{100, 50, 700, 550}));
    // Draws see the narrowed area.
    Open(16);
    SetClipRect(0, 0, 800, 600);
    ASSERT_EQ(StartWipe(0, 4, 0.0f, 0), 0);   // still running
    // A running wipe refuses a new one even after SetClipRect, so the state is forced to idle to
    // have the 800 x 600 area taken up.
    WipeState = WipeIdle;
    ASSERT_EQ(StartWipe(0, 4, 5940.0f, 0), 1);   // 100 pixels a step
    StepWipe();
    int o = MakeObject(800, 1, [](int, int) { return 0xFFFFu; });
    FillBack(0);
    Draw(0, 0, o, 0, 0, 800, 1);
    // The right edge is exclusive: after one step the area spans 0 to 100, so column 99 is drawn
    // and column 100 keeps the fill.
    EXPECT_EQ(Back(99, 0), 0xFFFFu);
    EXPECT_EQ(Back(100, 0), 0u);
}

TEST_F(WipeTest, TheMainLoopRestoresTheClipAreaAtASceneChange) {
    struct Case {
        const char* what;
        bool changeScene;
        bool closing;
        int wantState;
        plat::Rect wantClip;
    };
    // With no scene change the three steps of frame 0 leave the top at 3, one pixel each, and the
    // wipe is still closing.
    const Case cases[] = {
        {"scene change while closing", true, true, WipeIdle, {0, 0, 800, 600}},
        {"scene change while opening", true, false, WipeIdle, {0, 0, 800, 600}},
        {"no scene change", false, true, WipeClosing, {0, 3, 800, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testgame::Reset();
        elSystem::InitGlobals();
        WipeState = WipeIdle;
        SetClipRect(0, 0, 800, 600);
        testgame::OnFrame = [&](int frame) {
            if (frame == 0) {
                elSystem::FrameTime = 0.0f;
                // A failed ASSERT here leaves only the lambda, not the test.
                ASSERT_EQ(StartWipe(c.closing, 1, 0.0f, 0), 1);
                StepWipe();
                StepWipe();
                StepWipe();
                return;
            }
            if (c.changeScene) elSystem::Scene = 2;
            elSystem::Shutdown();
        };
        EXPECT_EQ(RunProgram(), 0);
        EXPECT_EQ(WipeState, c.wantState);
        if (c.closing || c.changeScene) {
            EXPECT_TRUE(Same(ClipRect, c.wantClip));
        }
    }
}

// A shut or running wipe already holds the clip area it found: shutting at
// once then must keep it, or the next wipe would open onto a cut area.
TEST_F(WipeTest, CloseWipeKeepsTheAreaAWipeAlreadySaved) {
    const plat::Rect saved{100, 50, 700, 550};
    struct Case {
        const char* what;
        int start;   // -1: shut at once first; else a wipe of that closing flag, a few steps in
    };
    for (const Case& c : {Case{"shut twice", -1}, Case{"during an opening", 0}, Case{"during a closing", 1}}) {
        SCOPED_TRACE(c.what);
        SetClipRect(saved.left, saved.top, saved.right, saved.bottom);
        WipeState = WipeIdle;
        if (c.start < 0) {
            CloseWipe();
        } else {
            ASSERT_EQ(StartWipe(c.start, 5, 0.0f, 0), 1);
            for (int i = 0; i < 3; ++i) StepWipe();
        }
        CloseWipe();
        EXPECT_EQ(WipeState, WipeShut);
        EXPECT_TRUE(Same(SavedClip, saved));
        // 101 pixels a step cover the height of 500 in five steps, the last one cut short at the
        // edge.
        ASSERT_EQ(StartWipe(0, 1, 6000.0f, 0), 1);
        while (StepWipe() == 1) {
        }
        EXPECT_TRUE(Same(ClipRect, saved));
    }
}
