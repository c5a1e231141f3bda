// The window and the display's native half: the client area, the screen,
// the cursor, and what a present shows.
#include <gtest/gtest.h>
#include <cstdint>
#include <vector>
#include "platform/core/backend.h"
#include "platform/frame.h"

namespace {

// Checks a backend's window and display through the service interfaces, against the real screen
// and cursor. The fixture gives each of its tests a shown window of known client size and takes it
// down afterwards. The presentation tests build a patterned image, present it, and compare the
// last frame with the same image run through the layer's own converter. They therefore prove that
// a backend agrees with that converter, not that the converter is right.
plat::detail::Services& Backend() { return plat::detail::Current(); }

constexpr int kWidth = 320, kHeight = 240;

// A test may destroy the window itself, so Destroy in TearDown can come a second time and has to
// cope with that. The presentation is released first, while the window it shows in may still
// exist.
class WindowConformance : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Backend().window->Create("conformance", 40, 30, kWidth, kHeight));
        Backend().window->Show(true);
        Backend().window->Pump();
    }
    void TearDown() override {
        Backend().display->ReleasePresentation();
        Backend().window->Destroy();
    }
};

TEST_F(WindowConformance, TheClientKeepsItsSizeAndGoesWithTheWindow) {
    plat::Rect r{};
    ASSERT_TRUE(Backend().display->ClientArea(&r));
    // Sizes are taken as differences because the client area need not start at 0, 0.
    EXPECT_EQ(r.right - r.left, kWidth);
    EXPECT_EQ(r.bottom - r.top, kHeight);
    Backend().window->Destroy();
    EXPECT_FALSE(Backend().display->ClientArea(&r));
}

TEST_F(WindowConformance, FullScreenClientIsTheModeFromTheOrigin) {
    ASSERT_TRUE(Backend().display->EnterFullScreen(kWidth, kHeight, 16));
    plat::Rect r{};
    ASSERT_TRUE(Backend().display->ClientArea(&r));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, kWidth);
    EXPECT_EQ(r.bottom, kHeight);
    // Leaving must bring back the windowed client size; where the window lands is not checked.
    Backend().display->LeaveFullScreen();
    ASSERT_TRUE(Backend().display->ClientArea(&r));
    EXPECT_EQ(r.right - r.left, kWidth);
    EXPECT_EQ(r.bottom - r.top, kHeight);
}

TEST(ScreenConformance, TheMetricsAreTheScreensSize) {
    int w = 0, h = 0;
    Backend().display->ScreenSize(&w, &h);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    EXPECT_EQ(Backend().window->Metric(plat::SM_CXSCREEN), w);
    EXPECT_EQ(Backend().window->Metric(plat::SM_CYSCREEN), h);
}

// Screen positions without a window; a clip keeps the cursor inside.
TEST_F(WindowConformance, TheCursorGoesWhereItIsSetAndStaysInItsClip) {
    // The fixture has already made a window, so it is removed to test the cursor without one.
    Backend().window->Destroy();
    plat::Point p{};
    ASSERT_TRUE(Backend().window->SetCursorPos(100, 50));
    ASSERT_TRUE(Backend().window->CursorPos(&p));
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 50);
    ASSERT_TRUE(Backend().window->Create("conformance", 40, 30, kWidth, kHeight));
    Backend().window->Pump();
    plat::Rect client{};
    ASSERT_TRUE(Backend().display->ClientArea(&client));
    ASSERT_TRUE(Backend().window->ClipCursor(&client));
    ASSERT_TRUE(Backend().window->SetCursorPos(client.right + 50, client.top - 20));
    ASSERT_TRUE(Backend().window->CursorPos(&p));
    // The right edge is exclusive and the top inclusive. For a client from (40, 30) to (360, 270),
    // asking for (410, 10) gives (359, 30).
    EXPECT_EQ(p.x, client.right - 1);
    EXPECT_EQ(p.y, client.top);
    // The clip is lifted so that it does not confine the cursor in later tests.
    ASSERT_TRUE(Backend().window->ClipCursor(nullptr));
}

// The pitch is the bytes from one row to the next, padding included, so bits holds pitch times
// height bytes.
struct Image {
    plat::PixelFormat format;
    int pitch;
    std::vector<std::uint8_t> bits;
};

// A picture of every byte value in turn, in a format's pixels.
Image Pattern(const plat::PixelFormat& format, int width, int height, int seed) {
    // Four spare bytes end each row: 320 pixels of 16 bits give a pitch of 644, not 640. A backend
    // that ignores the pitch shows slanted rows and fails.
    Image image{format, width * format.bitsPerPixel / 8 + 4, {}};
    image.bits.resize(static_cast<std::size_t>(image.pitch) * height);
    // Since 7 is odd, all 256 values pass before any repeats; seed 1 begins 1, 8, 15. The padding
    // is filled as well, so reading it as pixels shows up.
    for (std::size_t i = 0; i < image.bits.size(); ++i) image.bits[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return image;
}

std::vector<std::uint32_t> Converted(const Image& image, int width, int height) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
    plat::ConvertToXrgb(image.bits.data(), image.pitch, width, height, image.format, out.data());
    return out;
}

// Copies the frame out, so a later present cannot alter the result. With no frame it is empty,
// which matches no expected image.
std::vector<std::uint32_t> Shown() {
    const plat::Frame f = Backend().display->LastFrame();
    if (!f.pixels) return {};
    return std::vector<std::uint32_t>(f.pixels, f.pixels + static_cast<std::size_t>(f.width) * f.height);
}

TEST_F(WindowConformance, APresentShowsTheImageConvertedAndKeepsItWhenAsked) {
    const plat::PixelFormat formats[] = {{16, 0xF800, 0x07E0, 0x001F}, {16, 0x7C00, 0x03E0, 0x001F},
                                         {32, 0xFF0000, 0x00FF00, 0x0000FF}};
    int seed = 0;
    for (const plat::PixelFormat& format : formats) {
        SCOPED_TRACE(testing::Message() << format.bitsPerPixel << " bits, red " << std::hex << format.redMask);
        // A new seed for each format keeps a frame left over from the last one from passing.
        Image image = Pattern(format, kWidth, kHeight, ++seed);
        Backend().display->WaitVerticalBlank();
        Backend().display->Present(image.bits.data(), image.pitch, kWidth, kHeight, format);
        const plat::Frame f = Backend().display->LastFrame();
        EXPECT_EQ(f.width, kWidth);
        EXPECT_EQ(f.height, kHeight);
        // Worked out before the bytes are inverted below, so it still describes what was
        // presented.
        const std::vector<std::uint32_t> expected = Converted(image, kWidth, kHeight);
        EXPECT_TRUE(Shown() == expected);
        // The primary is about to change without a present: what was shown stays.
        Backend().display->KeepPresented();
        // A backend that still reads the caller's memory after KeepPresented would now show the
        // inverted picture.
        for (auto& b : image.bits) b = static_cast<std::uint8_t>(~b);
        EXPECT_TRUE(Shown() == expected);
    }
}

// A device that went away is built again by the next present.
TEST_F(WindowConformance, APresentAfterTheDeviceWentShowsTheNewImage) {
    const plat::PixelFormat format{32, 0xFF0000, 0x00FF00, 0x0000FF};
    // The second image differs in both width and seed, so neither the old frame nor a surface of
    // the old size can pass.
    Image first = Pattern(format, kWidth, kHeight, 3), second = Pattern(format, kWidth / 2, kHeight, 9);
    Backend().display->Present(first.bits.data(), first.pitch, kWidth, kHeight, format);
    Backend().display->KeepPresented();
    Backend().display->ReleasePresentation();
    Backend().display->Present(second.bits.data(), second.pitch, kWidth / 2, kHeight, format);
    const plat::Frame f = Backend().display->LastFrame();
    EXPECT_EQ(f.width, kWidth / 2);
    // The vectors' lengths are compared too, so this also checks the pixel count, 160 by 240.
    EXPECT_TRUE(Shown() == Converted(second, kWidth / 2, kHeight));
    // The image is freed when the test body ends, before TearDown runs, so the display must stop
    // depending on it here.
    Backend().display->KeepPresented();
}

}  // namespace
