// The screen set-up: surfaces, pixel-format analysis, internal sprites, its
// failure messages, the depth check and the release.
#include <cstring>
#include "draw/effect_tables.h"
#include "draw/fonts.h"
#include "draw/sprite_text.h"
#include "draw/text.h"
#include "draw_fixture.h"
#include "platform/messages.h"
#include "system/errors.h"
#include "system/input.h"
#include "system/pacing.h"

namespace hl = plat::headless;
using namespace elDraw;

// Sets up a headless desktop, window and wished colour depth, calls Screen or Release, and
// compares the globals they leave behind: the surfaces, ObjectTable, PixelFormatInfo and the
// elSystem flags. Order matters, because this state is shared: the desktop depth, full-screen flag
// and planned failures must be in place before Screen runs. Error reports are checked through the
// message boxes that the headless platform records. The fixture's TearDown releases the screen
// after each test, so a test may end with one open or half built.
class DisplayTest : public DrawTest {};

// Expected analysis of one format, with channels in the order red, green, blue. shift5 is where a
// 5-bit value goes: on 5-6-5 green starts at bit 5 but takes 5-bit values at bit 6, leaving its
// low bit 0.
struct FormatCase {
    int depth;
    std::uint16_t shift[3];
    std::uint32_t max[3];
    std::uint16_t shift5[3];
    // halfMask removes the bit that each channel receives from its neighbour when a pixel is
    // shifted right by one. White on 5-6-5: 0xFFFF >> 1 is 0x7FFF, and masked with 0x7BEF it
    // leaves 15, 31, 15.
    std::uint32_t halfMask, white;
};

TEST_F(DisplayTest, PixelFormatAnalysisPerDepth) {
    const FormatCase cases[] = {
        {16, {11, 5, 0}, {31, 63, 31}, {11, 6, 0}, 0x7BEF, 0xFFFF},
        {15, {10, 5, 0}, {31, 31, 31}, {10, 5, 0}, 0x3DEF, 0x7FFF},
        {32, {16, 8, 0}, {255, 255, 255}, {16, 8, 0}, 0x7F7F7F, 0xFFFFFF},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.depth);
        ASSERT_TRUE(plat::SetWindowedDepth(c.depth));
        plat::PixelFormat format{};
        if (c.depth == 16) format = {16, 0xF800, 0x07E0, 0x001F};
        // A 5-5-5 pixel still occupies 16 bits, so only the masks tell it from 5-6-5.
        if (c.depth == 15) format = {16, 0x7C00, 0x03E0, 0x001F};
        if (c.depth == 32) format = {32, 0xFF0000, 0xFF00, 0xFF};
        ASSERT_TRUE(AnalysePixelFormat(format));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(PixelFormatInfo.Channel[i].Shift, c.shift[i]);
            EXPECT_EQ(PixelFormatInfo.Channel[i].Max, c.max[i]);
            EXPECT_EQ(PixelFormatInfo.Channel[i].Shift5, c.shift5[i]);
        }
        EXPECT_EQ(HalfMask, c.halfMask);
        EXPECT_EQ(WhiteColor, c.white);
    }
    // Eight bits without channel masks give nothing to analyse and must be refused.
    EXPECT_FALSE(AnalysePixelFormat(plat::PixelFormat{8, 0, 0, 0}));
}

// Here Screen has to run the analysis itself; the test never calls AnalysePixelFormat.
TEST_F(DisplayTest, ScreenOnA555DisplayAnalysesItsBackBuffer) {
    OpenScreen(15);
    EXPECT_EQ(PixelFormatInfo.Channel[RedChannel].Mask, 0x7C00u);
    EXPECT_EQ(HalfMask, 0x3DEFu);
    EXPECT_EQ(WhiteColor, 0x7FFFu);
    EXPECT_EQ(ColorDepth, 16);   // a 555 desktop reads 16 bits per pixel
}

TEST_F(DisplayTest, WindowedScreenBuildsSurfacesSpritesAndState) {
    OpenScreen(32);
    EXPECT_EQ(ColorDepth, 32);
    EXPECT_NE(PrimarySurface, nullptr);
    EXPECT_NE(BackBuffer, nullptr);
    EXPECT_NE(WindowClipper, nullptr);
    EXPECT_FALSE(hl::FullScreen(nullptr, nullptr, nullptr));
    EXPECT_EQ(HardwareDevice, 1);
    EXPECT_EQ(CanStretch, 1);
    EXPECT_EQ(ClipRect.right, 800);
    EXPECT_EQ(ClipRect.bottom, 600);
    EXPECT_EQ(PresentSource.right, 800);
    // ClientRect is in desktop coordinates, offset by the window position, whereas ClipRect counts
    // from the picture's own corner.
    EXPECT_EQ(elSystem::ClientRect.left, elSystem::WindowX);
    EXPECT_EQ(elSystem::ClientRect.right, elSystem::WindowX + 800);
    EXPECT_EQ(elSystem::ClientRect.bottom, elSystem::WindowY + 600);

    const char* names[] = {"内部用１", "内部用２", "内部用３", "内部用４"};
    for (int slot = 0; slot < 4; ++slot) {
        const DrawObject& o = ObjectTable[slot];
        EXPECT_STREQ(o.Name, names[slot]);
        ASSERT_NE(o.Surface, nullptr);
        EXPECT_EQ(o.Width, 800);
        EXPECT_EQ(o.Height, 600);
        EXPECT_EQ(o.ReloadMemory, 2);
        EXPECT_EQ(o.ColorKey, 0);
        // Both start at 1, so a query that wrote nothing could not pass for a black key.
        std::uint32_t low = 1, high = 1;
        EXPECT_EQ(plat::GetColorKey(o.Surface, plat::DDCKEY_SRCBLT, &low, &high), plat::DD_OK);
        EXPECT_EQ(low, 0u);
    }
    // The internal sprites take slots 0 to 3, so the first object a program creates gets slot 4.
    EXPECT_EQ(ObjectTable[4].Name[0], 0);
    EXPECT_EQ(CreateObject(8, 8, 2), 4);
}

TEST_F(DisplayTest, WidthMinusOneTakesTheWindowSize) {
    OpenWindow();
    elSystem::WindowWidth = 640;
    elSystem::WindowHeight = 480;
    // A width of -1 replaces both sizes: the height 12345 is ignored and 480 comes from the
    // window.
    ASSERT_EQ(Screen(-1, 12345, 1), 1);
    EXPECT_EQ(ScreenWidth, 640);
    EXPECT_EQ(ScreenHeight, 480);
    EXPECT_EQ(ObjectTable[BufferSprite].Height, 480);
    EXPECT_EQ(ClipRect.bottom, 480);
}

TEST_F(DisplayTest, ScreenClearsTheErrorFlagAndResetsTimersAndInput) {
    OpenWindow();
    // The error flag, a running wait and the input lock are all set first, so that their reset by
    // Screen can be seen.
    elSystem::ErrorFlag = 1;
    elSystem::SetWait(3, 100);
    elSystem::LockInput();
    ASSERT_EQ(Screen(800, 600, 1), 1);
    EXPECT_EQ(elSystem::ErrorFlag, 0);
    EXPECT_EQ(elSystem::WaitTable[3], elSystem::WaitIdle);
    EXPECT_EQ(elSystem::InputLocked, 0);
}

// The nth call of that kind, counted from when the failure is armed, fails; message is the text
// expected after the "elDraw::Screen : " prefix.
struct FailureCase {
    plat::DisplayCall call;
    int nth;
    const char* message;
};

TEST_F(DisplayTest, EveryFailingStepReportsItsMessage) {
    // Off-screen creations count back buffer, then slots 0 to 3; the pixel
    // format is first asked for by the analysis (the internal sprites are
    // keyed black without a look at their pixels).
    const FailureCase cases[] = {
        {plat::DisplayCall::SetCooperativeLevel, 1, "フルスクリーン化できません"},
        {plat::DisplayCall::CreatePrimary, 1, "表画面が生成できません"},
        {plat::DisplayCall::CreateSurface, 1, "裏画面が生成できません"},
        {plat::DisplayCall::CreateClipper, 1, "クリップが生成できません"},
        {plat::DisplayCall::SetClipperWindow, 1, "クリップにウィンドウハンドルを設定できません"},
        {plat::DisplayCall::SetClipper, 1, "表画面をクリップできません"},
        {plat::DisplayCall::CreateSurface, 2, "Bufferスプライトが生成できません"},
        {plat::DisplayCall::CreateSurface, 3, "Screenスプライトが生成できません"},
        {plat::DisplayCall::CreateSurface, 4, "Fontスプライトが生成できません"},
        {plat::DisplayCall::CreateSurface, 5, "Fontバッファスプライトが生成できません"},
        {plat::DisplayCall::GetPixelFormat, 1, "ピクセル情報が取得できません"},
    };
    // OpenWindow clears the full-screen flag, which the clipper cases need because a full-screen
    // display has no clipper. The cooperative-level failure gives its full-screen message even so.
    OpenWindow();
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.message);
        // Clears what the previous failed Screen left half built, and does so before arming, so
        // that the release cannot use up the count.
        Release();
        hl::FailDisplayCall(c.call, c.nth);
        // Boxes pile up over the cases; comparing with the count before the call proves that one
        // failure gives exactly one message.
        std::size_t boxes = hl::Boxes().size();
        EXPECT_EQ(Screen(800, 600, 1), 0);
        ASSERT_EQ(hl::Boxes().size(), boxes + 1);
        EXPECT_EQ(hl::Boxes().back().text, std::string("elDraw::Screen : ") + c.message);
        EXPECT_EQ(hl::Boxes().back().caption, "エラー発生");
        EXPECT_EQ(elSystem::ErrorFlag, 1);
        // Back to 0, so that no planned failure is left over for the next case.
        hl::FailDisplayCall(c.call, 0);
    }
}

TEST_F(DisplayTest, NoDeviceAtAllIsReported) {
    OpenWindow();
    hl::SetDeviceCaps(plat::DeviceCaps{plat::DDCAPS_BLT, 0}, plat::DeviceCaps{plat::DDCAPS_BLT, 0});
    hl::FailDisplayCall(plat::DisplayCall::CreateDevice, 2);   // the enumerated one is passed over
    EXPECT_EQ(Screen(800, 600, 1), 0);
    EXPECT_EQ(hl::Boxes().back().text, "elDraw::Screen : DirectDrawが使用できません");
    EXPECT_EQ(DirectDrawObject, nullptr);
}

TEST_F(DisplayTest, SoftwareDeviceTakesStretchFromTheEmulationCaps) {
    OpenWindow();
    // The two sets of capabilities disagree on stretching: only the first has it. CanStretch at 0
    // therefore shows that the second, the emulation's, was read.
    hl::SetDeviceCaps(plat::DeviceCaps{plat::DDCAPS_BLTSTRETCH, 0}, plat::DeviceCaps{plat::DDCAPS_BLT, 0});
    ASSERT_EQ(Screen(800, 600, 1), 1);
    EXPECT_EQ(HardwareDevice, 0);
    EXPECT_EQ(CanStretch, 0);
}

TEST_F(DisplayTest, FullScreenFallsBackThroughTheAlternateDepths) {
    ASSERT_TRUE(plat::SetWindowedDepth(16));
    OpenWindow();
    elSystem::FullScreen = 1;
    hl::RefuseDisplayDepth(16);
    // No alternate depths are given, so the refused 16-bit mode ends the attempt.
    SetColorDepth(16, 0, 0);
    EXPECT_EQ(Screen(800, 600, 1), 0);
    EXPECT_EQ(hl::Boxes().back().text, "elDraw::Screen : 解像度が変更できません");

    Release();
    SetColorDepth(16, 32, 0);
    // The 16-bit mode is still refused, so Screen moves on to the first alternate, 32, and
    // ColorDepth reports the depth obtained, not the one wished for first.
    ASSERT_EQ(Screen(800, 600, 1), 1);
    EXPECT_EQ(ColorDepth, 32);
    int w = 0, h = 0, bpp = 0;
    EXPECT_TRUE(hl::FullScreen(&w, &h, &bpp));
    EXPECT_EQ(bpp, 32);
    EXPECT_EQ(DisplayDepth(), 32);   // the display now runs the mode, not the desktop's depth
    EXPECT_EQ(WindowClipper, nullptr);
    Release();
    EXPECT_FALSE(hl::FullScreen(nullptr, nullptr, nullptr));
    // Releasing the full-screen display gives the desktop its own depth back.
    EXPECT_EQ(DisplayDepth(), 16);
}

TEST_F(DisplayTest, ReleaseEmptiesEveryRecordAndIsSafeWithoutAScreen) {
    Release();   // nothing exists yet
    EXPECT_EQ(DirectDrawObject, nullptr);
    OpenScreen();
    ASSERT_EQ(CreateObject(16, 16, 2), 4);
    Release();
    EXPECT_EQ(DirectDrawObject, nullptr);
    EXPECT_EQ(PrimarySurface, nullptr);
    EXPECT_EQ(BackBuffer, nullptr);
    EXPECT_EQ(WindowClipper, nullptr);
    // Samples the first and last internal sprites, the slot just used by CreateObject, and one far
    // up the table that was never filled.
    for (int i : {0, 3, 4, 511}) {
        EXPECT_EQ(ObjectTable[i].Surface, nullptr);
        EXPECT_EQ(ObjectTable[i].Name[0], 0);
        EXPECT_EQ(ObjectTable[i].ReloadMemory, 2);
    }
}

// Leaving full screen minimises the window; brought back, it is active again.
TEST_F(DisplayTest, FullScreenReleaseMinimisesTheWindow) {
    OpenWindow();
    Release();   // windowed: the window stays as it is
    EXPECT_FALSE(hl::Window().minimized);
    plat::ShowWindow(elSystem::MainWindow, plat::SW_SHOW);
    elSystem::FullScreen = 1;
    ASSERT_EQ(Screen(800, 600, 1), 1);
    EXPECT_EQ(elSystem::ActiveApp, 1);
    Release();
    EXPECT_TRUE(hl::Window().minimized);
    EXPECT_EQ(elSystem::ActiveApp, 0);
    hl::RestoreWindow();
    // The waiting messages must reach the window procedure before the active flag is read.
    plat::Msg m;
    while (plat::PeekMessage(&m, true)) plat::DispatchMessage(&m);
    EXPECT_FALSE(hl::Window().minimized);
    EXPECT_EQ(elSystem::ActiveApp, 1);
    // Without a device too, as a failed screen creation leaves it.
    Release();
    // The device went with the earlier Release, but the full-screen flag is still 1, and that is
    // enough to minimise the window again.
    EXPECT_TRUE(hl::Window().minimized);
    plat::SetForegroundWindow(elSystem::MainWindow);
    EXPECT_FALSE(hl::Window().minimized);
    EXPECT_EQ(elSystem::ActiveApp, 1);
}

TEST_F(DisplayTest, ShutdownReleasesTheDisplay) {
    OpenScreen();
    // TearDown calls Release once more after this, so releasing twice has to be harmless.
    elSystem::Shutdown();
    EXPECT_EQ(DirectDrawObject, nullptr);
    EXPECT_EQ(ObjectTable[0].Surface, nullptr);
}

// Each entry is sin(degrees) * 360 cut to a whole number: 30 degrees gives 0.5 * 360 = 180. The
// table runs on past 359 so that a cosine can be read at angle + 90 without wrapping; 359 + 90 is
// 449.
TEST_F(DisplayTest, SineTableIsWholeDegreesTimes360) {
    OpenScreen();
    EXPECT_EQ(SineTable[0], 0);
    EXPECT_EQ(SineTable[30], 180);
    EXPECT_EQ(SineTable[45], 254);   // 254.56
    EXPECT_EQ(SineTable[90], 360);
    EXPECT_EQ(SineTable[180], 0);
    EXPECT_EQ(SineTable[210], -180);
    EXPECT_EQ(SineTable[225], -254);   // truncated toward zero
    EXPECT_EQ(SineTable[270], -360);
    EXPECT_EQ(SineTable[449], SineTable[89]);   // the cosine of 359 degrees
}

TEST_F(DisplayTest, ColorDepthCheckPassesSilentlyWhenThereIsNothingToAsk) {
    OpenWindow();
    SetColorDepth(16, 0, 0);
    EXPECT_EQ(CheckColorDepth("*"), 1);   // 16-bit desktop
    // In full screen the desktop's depth no longer counts, so even a wish for 32 on a 16-bit
    // desktop passes.
    elSystem::FullScreen = 1;
    SetColorDepth(32, 0, 0);
    EXPECT_EQ(CheckColorDepth("*"), 1);
    elSystem::FullScreen = 0;
    SetColorDepth(12, 0, 0);   // no level
    EXPECT_EQ(CheckColorDepth("*"), 1);
    EXPECT_TRUE(hl::Boxes().empty());
}

TEST_F(DisplayTest, ColorDepthCheckExplainsAndOffersFullScreen) {
    OpenWindow();
    SetColorDepth(32, 0, 0);   // on the 16-bit desktop
    const std::string notice =
        "　ウィンドウ状態で実行しようとしていますが、画面が65536色以下に設定されています。\n"
        "正しく動作させるには、1670万色以上に設定するか、フルスクリーンで実行させて下さい。\r\n";

    // Answers are queued before the call and used in the order the boxes appear: OK closes the
    // notice, Yes accepts full screen.
    hl::QueueBoxAnswer(plat::IDOK);
    hl::QueueBoxAnswer(plat::IDYES);
    EXPECT_EQ(CheckColorDepth("*"), 1);
    ASSERT_EQ(hl::Boxes().size(), 2u);
    EXPECT_EQ(hl::Boxes()[0].text, notice);
    EXPECT_EQ(hl::Boxes()[1].text, "フルスクリーンに切り換えますか？\r\n");
    EXPECT_EQ(elSystem::FullScreen, 1);

    // The Yes above left full screen on, and with it the next check would pass without asking.
    elSystem::FullScreen = 0;
    hl::QueueBoxAnswer(plat::IDOK);
    hl::QueueBoxAnswer(plat::IDNO);
    // The argument selects the wording of the question: "*" offers to switch, a file name asks to
    // change the setting. Answering No shuts the program down and returns 0.
    EXPECT_EQ(CheckColorDepth("fullscreen.txt"), 0);
    EXPECT_EQ(hl::Boxes().back().text, "フルスクリーンに設定し直しますか？\r\n");
    EXPECT_EQ(elSystem::ShutdownDone, 1);
}

TEST_F(DisplayTest, ColorDepthCheckWithoutASettingShutsDownAfterTheNotice) {
    OpenWindow();
    SetColorDepth(32, 0, 0);
    EXPECT_EQ(CheckColorDepth(""), 0);
    // A single box means the notice came without the full-screen question, leaving shutdown as the
    // only outcome.
    EXPECT_EQ(hl::Boxes().size(), 1u);
    EXPECT_EQ(elSystem::ShutdownDone, 1);
}

// No window or screen is opened here: IsWindowed follows the flag alone, and DisplayDepth answers
// without a device.
TEST_F(DisplayTest, QueriesAndSetters) {
    elSystem::FullScreen = 0;
    EXPECT_EQ(IsWindowed(), 1);
    elSystem::FullScreen = 1;
    EXPECT_EQ(IsWindowed(), 0);
    ASSERT_TRUE(plat::SetWindowedDepth(32));
    EXPECT_EQ(DisplayDepth(), 32);
    // Four different values, in the order left, top, right, bottom, so that swapped edges would
    // show.
    SetClipRect(1, 2, 3, 4);
    EXPECT_EQ(ClipRect.left, 1);
    EXPECT_EQ(ClipRect.bottom, 4);
}

// A text bracket still open when the screen goes (a smoothed text without its
// end) goes with it: the next screen's text does not reach the old surfaces.
TEST_F(DisplayTest, ReleaseEndsAnOpenTextBracket) {
    OpenScreen(16);
    // Deliberately left without EndText, so the bracket is still open when ReopenScreen releases
    // the surfaces.
    SmoothText(0, 0, 200, 40, "open", 0);
    ReopenScreen(16);
    SetFont(1, 12, 0, 0, 0, 0);
    PutText(10, 10, "again");
    EndText();
    EXPECT_TRUE(hl::Boxes().empty());
}
