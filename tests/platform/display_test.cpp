// The display service on the headless backend: formats, the blit rules and
// their result codes, presentation, loss and the device's set-up calls.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <vector>
#include "platform/bitmap.h"
#include "platform/core/surface_memory.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/headless/headless.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "support/bmp_file.h"
#include "support/headless_fixture.h"

using namespace plat;

namespace {

// Forwards each message unchanged to DefWindowProc, so the test window has default behaviour and
// no test depends on handling of its own.
std::intptr_t Proc(WindowHandle w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
    return DefWindowProc(w, m, wp, lp);
}

// Shared fixture: a test opens a device, makes surfaces through it and leaves the clean-up to
// TearDown. The surfaces vector holds what TearDown will release, so a test that releases a
// surface early must also take it out of the vector, or it is released twice. The same goes for
// device, which has to be set back to null. The ASSERT macros inside the helpers leave only the
// helper, not the test that called it.
class DisplayTest : public HeadlessTest {
protected:
    // A window whose 64 x 48 client sits at (103, 229) of a 1920 x 1080 screen.
    void OpenWindow(int clientX = 103, int clientY = 229) {
        ASSERT_TRUE(RegisterWindowClass(WindowClass{0, &Proc, "T", ""}));
        // The frame takes 3 pixels left and right and 29 above the client, so the outer place is
        // worked back from the client's. With the defaults the window goes to (100, 200) and is 70
        // x 77, which puts a 64 x 48 client at (103, 229).
        window = CreateMainWindow(0, "T", "t", 0, clientX - 3, clientY - 29, 64 + 6, 48 + 29);
        ASSERT_NE(window, 0u);
    }
    // Sets the desktop depth before the device is created, so surfaces made from the device take
    // their pixel format from it. Tests that loop over depths call this once per depth and release
    // the previous device first.
    void OpenDevice(int depth) {
        ASSERT_TRUE(SetWindowedDepth(depth));
        ASSERT_EQ(CreateDevice(-1, &device), DD_OK);
    }
    // Makes an off-screen surface and enters it in the fixture's list. It uses EXPECT because
    // ASSERT cannot be used in a function that returns a value, so after a failure the caller goes
    // on with whatever came back.
    Surface* Make(int w, int h) {
        Surface* s = nullptr;
        EXPECT_EQ(CreateSurface(device, SurfaceDesc{DDSCAPS_OFFSCREENPLAIN, w, h}, &s), DD_OK);
        surfaces.push_back(s);
        return s;
    }
    // The 0 x 0 size is deliberate: a primary takes its size from the screen or from the display
    // mode in force, as the tests of GetSurfaceSize below check.
    Surface* MakePrimary() {
        Surface* s = nullptr;
        EXPECT_EQ(CreateSurface(device, SurfaceDesc{DDSCAPS_PRIMARYSURFACE, 0, 0}, &s), DD_OK);
        surfaces.push_back(s);
        return s;
    }
    // Surfaces go before the device that made them, and the base fixture is torn down last, once
    // nothing of the display is left.
    void TearDown() override {
        for (Surface* s : surfaces) ReleaseSurface(s);
        if (device) ReleaseDevice(device);
        HeadlessTest::TearDown();
    }

    WindowHandle window = 0;
    DisplayDevice* device = nullptr;
    std::vector<Surface*> surfaces;
};

// Returns the raw pixel value at (x, y), with a 16-bit pixel widened by zeros. It takes a lock of
// its own, so it must not be called while the test holds a lock or a device context on the same
// surface, nor on a lost one.
std::uint32_t Read(Surface* s, int x, int y) {
    LockedRect l{};
    EXPECT_EQ(Lock(s, nullptr, DDLOCK_WAIT, &l), DD_OK);
    PixelFormat f{};
    GetPixelFormat(s, &f);
    // Rows are stepped by the pitch, not by the width, because a row may carry padding: 33 pixels
    // of 16 bits are 66 bytes, but the pitch is a multiple of 16.
    const auto* p = static_cast<const std::uint8_t*>(l.bits) + y * l.pitch;
    std::uint32_t v = 0;
    if (f.bitsPerPixel == 16) {
        std::uint16_t w;
        std::memcpy(&w, p + 2 * x, 2);
        v = w;
    } else {
        std::memcpy(&v, p + 4 * x, 4);
    }
    Unlock(s);
    return v;
}

// Fills r, or the whole surface when r is null. The value is a raw pixel in the surface's own
// format, not an Rgb colour. On a primary the fill is also a present.
void Fill(Surface* s, std::uint32_t value, const Rect* r = nullptr) {
    ASSERT_EQ(Blt(s, r, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, value), DD_OK);
}

// Reads what the window or screen was last shown, which can differ from what the primary's memory
// holds now. In windowed mode (0, 0) is the client's corner, not the screen's. The coordinates are
// not checked against the image. Without an image it returns 0xDEADBEEF, which no 16-bit pixel can
// equal.
std::uint32_t PresentedPixel(int x, int y) {
    const headless::ScreenImage img = headless::Presented();
    if (!img.bits) return 0xDEADBEEF;
    const std::uint8_t* p = img.bits + y * img.pitch;
    if (img.bitsPerPixel == 16) {
        std::uint16_t w;
        std::memcpy(&w, p + 2 * x, 2);
        return w;
    }
    std::uint32_t v;
    std::memcpy(&v, p + 4 * x, 4);
    return v;
}

}  // namespace

// Each pass opens a fresh device at one depth. Depth 15 is the odd one: its pixels still occupy 16
// bits, so only the masks (5-5-5 against 5-6-5) tell it from depth 16.
TEST_F(DisplayTest, WindowedDepthGivesFormatMasksAndPitch) {
    struct Case {
        int depth;
        PixelFormat expected;
        int bitsPixel;
    } cases[] = {
        {16, {16, 0xF800, 0x07E0, 0x001F}, 16},
        {15, {16, 0x7C00, 0x03E0, 0x001F}, 16},
        {32, {32, 0xFF0000, 0xFF00, 0xFF}, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        OpenDevice(c.depth);
        EXPECT_EQ(DisplayBitsPerPixel(), c.bitsPixel);
        Surface* s = Make(33, 5);
        PixelFormat f{};
        ASSERT_EQ(GetPixelFormat(s, &f), DD_OK);
        EXPECT_EQ(f.bitsPerPixel, c.expected.bitsPerPixel);
        EXPECT_EQ(f.redMask, c.expected.redMask);
        EXPECT_EQ(f.greenMask, c.expected.greenMask);
        EXPECT_EQ(f.blueMask, c.expected.blueMask);
        LockedRect l{};
        ASSERT_EQ(Lock(s, nullptr, DDLOCK_WAIT, &l), DD_OK);
        // A width of 33 makes the rounding visible: 66 bytes at 16 bits needs a pitch of at least
        // 80, and 132 bytes at 32 bits at least 144.
        EXPECT_GE(l.pitch, 33 * c.expected.bitsPerPixel / 8);
        EXPECT_EQ(l.pitch % 16, 0);
        EXPECT_EQ(l.width, 33);
        // A locked surface cannot be locked again or blitted to.
        LockedRect again{};
        EXPECT_EQ(Lock(s, nullptr, DDLOCK_WAIT, &again), DDERR_SURFACEBUSY);
        EXPECT_EQ(Blt(s, nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, 0),
                  DDERR_SURFACEBUSY);
        // The first Unlock ends the lock and the second finds none, which also shows that the
        // refused second Lock above did not add a level to be undone.
        EXPECT_EQ(Unlock(s), DD_OK);
        EXPECT_EQ(Unlock(s), DDERR_NOTLOCKED);
        // A locked sub-rectangle starts at its own first pixel.
        const Rect r{2, 3, 5, 5};
        ASSERT_EQ(Lock(s, &r, DDLOCK_WAIT, &l), DD_OK);
        // Right and bottom edges are exclusive: 5 - 2 = 3 columns and 5 - 3 = 2 rows.
        EXPECT_EQ(l.width, 3);
        EXPECT_EQ(l.height, 2);
        Unlock(s);
        // The right edge 34 is one past the width of 33. A lock is refused in that case, not
        // trimmed to the part that fits.
        const Rect outside{30, 0, 34, 1};
        EXPECT_EQ(Lock(s, &outside, DDLOCK_WAIT, &l), DDERR_INVALIDRECT);
        // The next pass needs its own device, so this one is taken down by hand, surface first.
        // Clearing the list and the pointer keeps TearDown from releasing them again.
        ReleaseSurface(s);
        surfaces.clear();
        ReleaseDevice(device);
        device = nullptr;
    }
    EXPECT_FALSE(SetWindowedDepth(24));
}

TEST_F(DisplayTest, KeyedCopySkipsTheWholeKeyValueOnly) {
    OpenDevice(16);
    Surface* src = Make(4, 1);
    Surface* dst = Make(4, 1);
    // 0x1111 is not among the source pixels, so a destination pixel that still holds it was
    // skipped.
    Fill(dst, 0x1111);
    // The key 0xF81F; 0xF81E and 0x081F share bytes or channels with it but are not it.
    const std::uint16_t row[4] = {0xF81F, 0xF81E, 0x081F, 0x0000};
    LockedRect l{};
    ASSERT_EQ(Lock(src, nullptr, DDLOCK_WAIT, &l), DD_OK);
    std::memcpy(l.bits, row, sizeof row);
    Unlock(src);

    // This has to come before SetColorKey: a keyed copy from a surface without a key is an error
    // and does not fall back to an opaque copy.
    EXPECT_EQ(BltFast(dst, 0, 0, src, nullptr, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT),
              DDERR_NOCOLORKEY);
    // The key is given as a low and a high value; equal ends make it a single colour.
    ASSERT_EQ(SetColorKey(src, DDCKEY_SRCBLT, 0xF81F, 0xF81F), DD_OK);
    ASSERT_EQ(BltFast(dst, 0, 0, src, nullptr, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
    // Only pixel 0 equals the key and keeps 0x1111. The near misses are copied, and so is 0x0000,
    // since black has no special meaning here.
    EXPECT_EQ(Read(dst, 0, 0), 0x1111u);
    EXPECT_EQ(Read(dst, 1, 0), 0xF81Eu);
    EXPECT_EQ(Read(dst, 2, 0), 0x081Fu);
    EXPECT_EQ(Read(dst, 3, 0), 0x0000u);
    // Opaque: the key pixel is copied like any other.
    ASSERT_EQ(BltFast(dst, 0, 0, src, nullptr, DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(Read(dst, 0, 0), 0xF81Fu);
    // Blt keys the same way.
    Fill(dst, 0x2222);
    // Null rectangles stand for the whole of each surface. Both are 4 x 1, so this is a keyed copy
    // without stretching.
    ASSERT_EQ(Blt(dst, nullptr, src, nullptr, DDBLT_KEYSRC | DDBLT_WAIT, 0), DD_OK);
    EXPECT_EQ(Read(dst, 0, 0), 0x2222u);
    EXPECT_EQ(Read(dst, 1, 0), 0xF81Eu);
}

// Tiles whose rows are one 16-byte vector (8 pixels of 16 bits, 4 of 32)
// take a path of their own; they and their neighbours in width copy alike.
TEST_F(DisplayTest, KeyedTilesOfOneVectorARowCopyLikeAnyOther) {
    for (int depth : {16, 32}) {
        OpenDevice(depth);
        const int bpp = depth / 8;
        const std::uint32_t key = depth == 16 ? 0xF81F : 0x00FF00FF;
        // One vector's width and its two neighbours: 7, 8 and 9 pixels at 16 bits, 3, 4 and 5 at
        // 32.
        for (int w : {16 / bpp - 1, 16 / bpp, 16 / bpp + 1}) {
            SCOPED_TRACE(testing::Message() << depth << " bits, " << w << " wide");
            Surface* src = Make(w, 8);
            Surface* dst = Make(20, 12);
            Fill(dst, 0x1111);
            ASSERT_EQ(SetColorKey(src, DDCKEY_SRCBLT, key, key), DD_OK);
            // The key falls where x and y leave the same remainder by 4, so it moves one column
            // right on each row and visits each position in the vector. The other pixels differ
            // from one another: (0, 2) is 0x0102 and (8, 7) is 0x0907, and none equals the key or
            // the background 0x1111.
            auto pixel = [&](int x, int y) { return (x + 3 * y) % 4 == 0 ? key : 0x0100u * (1 + x) + y; };
            LockedRect l{};
            ASSERT_EQ(Lock(src, nullptr, DDLOCK_WAIT, &l), DD_OK);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < w; ++x) {
                    const std::uint32_t v = pixel(x, y);
                    // Copies the low bpp bytes of v, which are its low-order part on a
                    // little-endian machine; at 16 bits the upper half is dropped.
                    std::memcpy(static_cast<std::uint8_t*>(l.bits) + y * l.pitch + x * bpp, &v, bpp);
                }
            Unlock(src);
            // The tile lands at (3, 2) of a 20 x 12 surface, which leaves a margin on all four
            // sides. A write that ran past the tile's edge would therefore show up in the count
            // below.
            ASSERT_EQ(BltFast(dst, 3, 2, src, nullptr, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
            int wrong = 0;
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 20; ++x) {
                    const bool inside = x >= 3 && x < 3 + w && y >= 2 && y < 10;
                    // Outside the tile the pixel is treated as key, so skipped and untouched
                    // pixels share one expectation: the background.
                    const std::uint32_t p = inside ? pixel(x - 3, y - 2) : key;
                    // Mismatches are counted and checked once, so a broken copy gives one failure
                    // per width instead of hundreds.
                    wrong += Read(dst, x, y) != (p == key ? 0x1111u : p);
                }
            EXPECT_EQ(wrong, 0);
        }
        // Both surfaces of all three widths are still listed here, and they must go before the
        // device is replaced.
        for (Surface* s : surfaces) ReleaseSurface(s);
        surfaces.clear();
        ReleaseDevice(device);
        device = nullptr;
    }
}

TEST_F(DisplayTest, RectanglesOutsideTheSurfacesDrawNothing) {
    OpenDevice(32);
    Surface* src = Make(8, 8);
    Surface* dst = Make(16, 16);
    Fill(src, 0x00ABCDEF);
    Fill(dst, 0x00111111);
    const Rect whole{0, 0, 8, 8};
    struct Case {
        const char* what;
        int x, y;
        Rect src;
    } fastCases[] = {
        {"destination past the right edge", 9, 0, whole},
        {"destination above the top", 0, -1, whole},
        {"source past the bottom", 0, 0, {0, 4, 8, 9}},
        {"source left of the surface", 0, 0, {-1, 0, 4, 4}},
        {"inverted source", 0, 0, {5, 0, 4, 4}},
        {"empty source", 0, 0, {4, 0, 4, 4}},
    };
    // BltFast has no destination rectangle: the source's size is laid at (x, y). In the first case
    // 9 + 8 = 17 exceeds the width of 16. Nothing is clipped to fit, and empty or inverted sources
    // are errors too, not silent no-ops.
    for (const Case& c : fastCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BltFast(dst, c.x, c.y, src, &c.src, DDBLTFAST_WAIT), DDERR_INVALIDRECT);
    }
    // In turn: a right edge one past 16, a negative left edge, no width, and left beyond right.
    // Copies and colour fills must refuse the same rectangles.
    const Rect bad[] = {{10, 10, 17, 12}, {-1, 0, 4, 4}, {4, 4, 4, 8}, {6, 4, 5, 8}};
    for (const Rect& r : bad) {
        EXPECT_EQ(Blt(dst, &r, src, nullptr, DDBLT_WAIT, 0), DDERR_INVALIDRECT);
        EXPECT_EQ(Blt(dst, &r, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, 5), DDERR_INVALIDRECT);
    }
    // A refused call must leave no partial drawing, so the whole destination is checked after all
    // the failures together.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(Read(dst, x, y), 0x00111111u) << x << "," << y;
    // The last position that fits is accepted.
    EXPECT_EQ(BltFast(dst, 8, 8, src, nullptr, DDBLTFAST_WAIT), DD_OK);
    // 8 + 8 = 16 just fits: the copy covers 8 to 15 each way, so (15, 15) is written and (7, 7) is
    // not.
    EXPECT_EQ(Read(dst, 15, 15), 0x00ABCDEFu);
    EXPECT_EQ(Read(dst, 7, 7), 0x00111111u);
}

TEST_F(DisplayTest, StretchIsNearestNeighbour) {
    OpenDevice(32);
    Surface* src = Make(3, 2);
    Surface* dst = Make(7, 5);
    LockedRect l{};
    ASSERT_EQ(Lock(src, nullptr, DDLOCK_WAIT, &l), DD_OK);
    // The source becomes 1, 2, 3 over 11, 12, 13. Each value names its own column and row, so a
    // destination pixel tells which source pixel it came from.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            static_cast<std::uint32_t*>(l.bits)[y * l.pitch / 4 + x] = 10 * y + x + 1;
    Unlock(src);
    Fill(dst, 0);
    const Rect to{1, 1, 7, 5};   // 3 x 2 onto 6 x 4: each source pixel twice each way
    ASSERT_EQ(Blt(dst, &to, src, nullptr, DDBLT_WAIT, 0), DD_OK);
    // Integer halves pick the source pixel: (5, 3) comes from column 2, row 1, which is 10 + 2 + 1
    // = 13. A filter that blended neighbours would give values in between.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(Read(dst, 1 + x, 1 + y), 10u * (y / 2) + x / 2 + 1) << x << "," << y;
    // The target starts at (1, 1), so the top row and left column must keep the fill of 0.
    EXPECT_EQ(Read(dst, 0, 0), 0u);
    // Shrinking 3 -> 2 takes source columns 0 and 1 (i * 3 / 2).
    const Rect small{0, 0, 2, 1};
    ASSERT_EQ(Blt(dst, &small, src, nullptr, DDBLT_WAIT, 0), DD_OK);
    EXPECT_EQ(Read(dst, 0, 0), 1u);
    EXPECT_EQ(Read(dst, 1, 0), 2u);
}

TEST_F(DisplayTest, PrimaryShowsOnlyTheVisibleClientThroughItsClipper) {
    // The screen size is set before the window and the primary exist, because both the visible
    // part of the client and the primary's size depend on it.
    headless::SetScreenSize(1920, 1080);
    OpenWindow(1900, 229);   // 44 of the 64 columns are off the screen
    OpenDevice(16);
    ASSERT_EQ(SetCooperativeLevel(device, window, DDSCL_NORMAL), DD_OK);
    Surface* primary = MakePrimary();
    int w = 0, h = 0;
    GetSurfaceSize(primary, &w, &h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    Clipper* clipper = nullptr;
    ASSERT_EQ(CreateClipper(device, &clipper), DD_OK);
    // The clipper is tied to the window first and then attached to the primary, so the blit below
    // is limited to what is visible of that window.
    ASSERT_EQ(SetClipperWindow(clipper, window), DD_OK);
    ASSERT_EQ(SetClipper(primary, clipper), DD_OK);

    Surface* back = Make(64, 48);
    Fill(back, 0x1234);
    const int before = headless::Presents();
    // Blits to the primary use screen coordinates. The right edge, 1964, lies beyond the
    // 1920-pixel screen, yet the call succeeds and is clipped, where an off-screen surface would
    // answer DDERR_INVALIDRECT.
    const Rect client{1900, 229, 1964, 277};
    ASSERT_EQ(Blt(primary, &client, back, nullptr, DDBLT_WAIT, 0), DD_OK);
    EXPECT_EQ(headless::Presents(), before + 1);
    const headless::ScreenImage img = headless::Presented();
    // The presented image keeps the full client size although only 1920 - 1900 = 20 columns are on
    // the screen. Column 19 is the last one drawn; column 20 stays black.
    EXPECT_EQ(img.width, 64);
    EXPECT_EQ(img.height, 48);
    EXPECT_EQ(PresentedPixel(19, 47), 0x1234u);
    EXPECT_EQ(PresentedPixel(20, 0), 0u);   // beyond the screen's right edge
    // Clipping affects the destination only: the source keeps its last column.
    EXPECT_EQ(Read(back, 63, 47), 0x1234u);
    // Clippers are not in the fixture's list, so the test releases its own.
    ReleaseClipper(clipper);
}

// The window keeps showing the last present, whatever later happens to the
// primary's memory without one: a lock, a loss that scrambles it, its release.
TEST_F(DisplayTest, TheWindowKeepsTheLastPresentUntilTheNext) {
    OpenWindow();
    OpenDevice(16);
    Surface* primary = MakePrimary();
    Surface* back = Make(800, 600);
    Fill(back, 0x1234);
    // The blit is what presents: from here on the window has a picture of its own to keep.
    ASSERT_EQ(Blt(primary, nullptr, back, nullptr, DDBLT_WAIT, 0), DD_OK);
    ASSERT_EQ(PresentedPixel(5, 5), 0x1234u);

    LockedRect l{};
    ASSERT_EQ(Lock(primary, nullptr, DDLOCK_WAIT, &l), DD_OK);
    // Overwrites the first four rows, so each pixel there reads 0x7777. The checks below use row
    // 1, which is inside them, and row 5, which is not.
    std::memset(l.bits, 0x77, static_cast<std::size_t>(l.pitch) * 4);
    EXPECT_EQ(PresentedPixel(5, 1), 0x1234u);   // still being drawn
    Unlock(primary);
    EXPECT_EQ(PresentedPixel(5, 1), 0x7777u);   // shown once unlocked

    // A loss scrambles the surface's memory but does not present, so both the changed rows and the
    // untouched ones stay on view.
    headless::LoseAllSurfaces();
    EXPECT_EQ(PresentedPixel(5, 1), 0x7777u);
    EXPECT_EQ(PresentedPixel(5, 5), 0x1234u);
    ReleaseSurface(primary);
    // Only the pointer's value is compared here, to drop the entry before TearDown would release
    // it a second time.
    surfaces.erase(std::find(surfaces.begin(), surfaces.end(), primary));
    EXPECT_EQ(PresentedPixel(5, 5), 0x1234u);
}

TEST_F(DisplayTest, LossScramblesAndRestoreGivesMemoryBack) {
    OpenWindow();
    OpenDevice(16);
    Surface* primary = MakePrimary();
    Surface* a = Make(16, 16);
    Surface* b = Make(16, 16);
    // A known all-zero picture, so that after the loss any other value proves the contents were
    // replaced.
    Fill(a, 0);
    headless::LoseAllSurfaces();
    for (Surface* s : {primary, a, b}) EXPECT_EQ(IsLost(s), DDERR_SURFACELOST);
    LockedRect l{};
    DeviceContext* dc = nullptr;
    EXPECT_EQ(BltFast(b, 0, 0, a, nullptr, DDBLTFAST_WAIT), DDERR_SURFACELOST);
    EXPECT_EQ(Blt(primary, nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, 0),
              DDERR_SURFACELOST);
    EXPECT_EQ(Lock(a, nullptr, DDLOCK_WAIT, &l), DDERR_SURFACELOST);
    EXPECT_EQ(GetDC(a, &dc), DDERR_SURFACELOST);
    // A lost source fails too, whatever the destination.
    ASSERT_EQ(Restore(b), DD_OK);
    // Here the destination has been restored and the source has not, so the error can only come
    // from the source.
    EXPECT_EQ(BltFast(b, 0, 0, a, nullptr, DDBLTFAST_WAIT), DDERR_SURFACELOST);
    ASSERT_EQ(Restore(a), DD_OK);
    ASSERT_EQ(Restore(primary), DD_OK);
    EXPECT_EQ(IsLost(a), DD_OK);
    int nonZero = 0;
    // Restore returns usable memory, not the picture. Of the 256 pixels, more than 200 must now
    // differ from zero; a few may be zero by chance.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) nonZero += Read(a, x, y) != 0;
    EXPECT_GT(nonZero, 200);   // the old picture is gone
    EXPECT_EQ(BltFast(b, 0, 0, a, nullptr, DDBLTFAST_WAIT), DD_OK);
}

// Released surfaces' memory is handed to later ones, of the same size or a
// little smaller; each must still start black, large ones (straight from the
// system) and small ones (from the heap) alike.
TEST_F(DisplayTest, NewSurfacesStartBlackWhateverMemoryTheyReuse) {
    OpenDevice(16);
    auto allZero = [](Surface* s, int w, int h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (Read(s, x, y) != 0) return false;
        return true;
    };
    // Takes the surface out of the fixture's list before releasing it, so its memory is free for
    // the next one while the test is still running.
    auto release = [this](Surface* s) {
        surfaces.erase(std::find(surfaces.begin(), surfaces.end(), s));
        ReleaseSurface(s);
    };
    // The order matters: each size follows one that is equal, slightly larger or slightly smaller,
    // and just one surface is alive at a time, so the block released last is there to be taken.
    const int sizes[][2] = {{200, 200}, {190, 200}, {200, 200}, {8, 8}, {8, 8}, {6, 8}, {8, 8}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size[0] << " x " << size[1]);
        Surface* s = Make(size[0], size[1]);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(allZero(s, size[0], size[1]));
        // Leaves the memory full of ones before it is given up. A later surface that took it
        // without clearing would read 0xFFFF.
        Fill(s, 0xFFFF);
        release(s);
    }
}

// A reused surface is not cleared when its first write covers all of it: a
// fill, a copy, a picture or a write-only lock over the whole leaves nothing of the last
// surface's pixels, nor between its rows; one short by a pixel anywhere
// leaves the rest black.
TEST_F(DisplayTest, FirstWritesOverAReusedSurfaceLeaveNothingOfTheLastOne) {
    OpenDevice(16);
    constexpr int W = 37, H = 20;   // rows of 74 bytes, 80 apart
    // A checkerboard of pure red and pure blue whose channels, 0xF8, fit in five bits. They
    // convert to 0xF800 and 0x001F with no rounding, so the results can be compared exactly.
    auto colour = [](int x, int y) { return (x + y) % 2 ? 0xF80000u : 0x0000F8u; };
    const std::string bmp = MakeTempDir() + "/p.bmp";
    ASSERT_TRUE(WriteBmp24(bmp, W, H, colour));
    Bitmap* picture = LoadBitmapFile(bmp.c_str());
    ASSERT_NE(picture, nullptr);
    Surface* source = Make(W, H);
    Fill(source, 0x1234);
    // Keyed on its only colour: a keyed copy of it writes nothing.
    Surface* keyed = Make(W, H);
    Fill(keyed, 0x4321);
    ASSERT_EQ(SetColorKey(keyed, DDCKEY_SRCBLT, 0x4321, 0x4321), DD_OK);
    const struct {
        const char* what;
        int x, y, w, h;
    } areas[] = {{"whole", 0, 0, W, H}, {"short of the right", 0, 0, W - 1, H},
                 {"short of the bottom", 0, 0, W, H - 1}, {"from (1, 1)", 1, 1, W - 1, H - 1}};
    // Each writer meets each area. Only a write that covers the whole surface can stand in for
    // clearing; the three shorter areas miss a column, a row, or both the first row and the first
    // column.
    for (const char* writer : {"fill", "copy", "keyed copy", "copy onto itself", "picture", "write-only lock"}) {
        for (const auto& a : areas) {
            SCOPED_TRACE(testing::Message() << writer << ", " << a.what);
            // Written whole (so kept as it is), then every byte, between the rows too.
            Surface* last = Make(W, H);
            Fill(last, 0x5A5A);
            LockedRect l{};
            ASSERT_EQ(Lock(last, nullptr, DDLOCK_WAIT, &l), DD_OK);
            // Goes by pitch times height, not by width, so the 6 padding bytes of each 80-byte row
            // are dirty as well.
            std::memset(l.bits, 0xA5, static_cast<std::size_t>(l.pitch) * H);
            Unlock(last);
            // Released just before a surface of the same size is made, so that the new one can get
            // these very bytes.
            surfaces.erase(std::find(surfaces.begin(), surfaces.end(), last));
            ReleaseSurface(last);

            Surface* s = Make(W, H);
            // r is where the write lands and from is the matching area taken from the source's
            // corner. The expected functions therefore get coordinates relative to the area, not
            // to the surface.
            const Rect r{a.x, a.y, a.x + a.w, a.y + a.h};
            const Rect from{0, 0, a.w, a.h};
            std::uint32_t (*expected)(int, int) = nullptr;
            if (std::strcmp(writer, "fill") == 0) {
                Fill(s, 0x0F0F, &r);
                expected = [](int, int) { return 0x0F0Fu; };
            } else if (std::strcmp(writer, "copy") == 0) {
                ASSERT_EQ(BltFast(s, a.x, a.y, source, &from, DDBLTFAST_WAIT), DD_OK);
                expected = [](int, int) { return 0x1234u; };
            } else if (std::strcmp(writer, "copy onto itself") == 0) {
                // The source is the new surface itself, so even the whole-surface case reads
                // before it writes. It has to find black there, not the 0xA5 bytes.
                ASSERT_EQ(BltFast(s, a.x, a.y, s, &from, DDBLTFAST_WAIT), DD_OK);
                expected = [](int, int) { return 0u; };
            } else if (std::strcmp(writer, "keyed copy") == 0) {
                // Each source pixel is the key, so a rectangle that covers the whole surface still
                // writes nothing, and the surface must come out black.
                ASSERT_EQ(BltFast(s, a.x, a.y, keyed, &from, DDBLTFAST_WAIT | DDBLTFAST_SRCCOLORKEY), DD_OK);
                expected = [](int, int) { return 0u; };
            } else if (std::strcmp(writer, "write-only lock") == 0) {
                // A write-only lock promises that the caller writes each pixel of the rectangle,
                // which the loops below do. The bits start at the rectangle's own corner, so the
                // offsets count from there.
                ASSERT_EQ(Lock(s, &r, DDLOCK_WAIT | DDLOCK_WRITEONLY, &l), DD_OK);
                for (int y = 0; y < a.h; ++y)
                    for (int x = 0; x < a.w; ++x) {
                        const std::uint16_t v = static_cast<std::uint16_t>(0x0100 * y + x);
                        std::memcpy(static_cast<std::uint8_t*>(l.bits) + y * l.pitch + 2 * x, &v, 2);
                    }
                Unlock(s);
                expected = [](int x, int y) { return static_cast<std::uint32_t>(0x0100 * y + x); };
            } else {
                DeviceContext* dc = nullptr;
                ASSERT_EQ(GetDC(s, &dc), DD_OK);
                // Source and target sizes are equal, so nothing is stretched. This is the writer
                // that goes through a device context.
                ASSERT_TRUE(StretchBlt(dc, a.x, a.y, a.w, a.h, picture, 0, 0, a.w, a.h, SRCCOPY));
                ASSERT_EQ(ReleaseDC(s, dc), DD_OK);
                expected = [](int x, int y) { return (x + y) % 2 ? 0xF800u : 0x001Fu; };
            }
            // A plain lock, because it must show real contents, and the raw bytes are needed: Read
            // returns pixels and would not see the padding.
            ASSERT_EQ(Lock(s, nullptr, DDLOCK_WAIT, &l), DD_OK);
            int wrong = 0;
            for (int y = 0; y < H; ++y) {
                const auto* row = static_cast<const std::uint8_t*>(l.bits) + y * l.pitch;
                for (int x = 0; x < W; ++x) {
                    std::uint16_t v;
                    std::memcpy(&v, row + 2 * x, 2);
                    const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                    if (v != (inside ? expected(x - a.x, y - a.y) : 0u)) ++wrong;
                }
                // From byte 74 to the end of the pitch: padding left over from the last surface
                // counts as an error just as a pixel does.
                for (int b = 2 * W; b < l.pitch; ++b) wrong += row[b] != 0;
            }
            Unlock(s);
            EXPECT_EQ(wrong, 0);
        }
    }
    DeleteBitmap(picture);
}

// The window's primary keeps the client area, whose place on the screen is
// not its image's: a present over all of the client leaves nothing of what
// the reused memory held, one short by a column leaves that column black.
TEST_F(DisplayTest, APresentOverAReusedPrimaryLeavesNothingOfTheLastSurface) {
    OpenWindow();
    OpenDevice(16);
    ASSERT_EQ(SetCooperativeLevel(device, window, DDSCL_NORMAL), DD_OK);
    Surface* back = Make(64, 48);
    Fill(back, 0x1234);
    // The client's columns run from 103 up to but not including 167. The first pass covers all 64,
    // the second 63.
    for (const int right : {167, 166}) {
        SCOPED_TRACE(right);
        // Surfaces of the client's size, as many as blocks are kept, take
        // every block the primary could reuse and leave each written whole
        // (so kept as it is), between the rows too.
        std::vector<Surface*> last;
        // These are made without Make because the test releases them itself. All 64 are alive at
        // once, so no two share a block, and they are released only after the last is made.
        for (int i = 0; i < 64; ++i) {
            Surface* t = nullptr;
            ASSERT_EQ(CreateSurface(device, SurfaceDesc{DDSCAPS_OFFSCREENPLAIN, 64, 48}, &t), DD_OK);
            Fill(t, 0x5A5A);
            LockedRect l{};
            ASSERT_EQ(Lock(t, nullptr, DDLOCK_WAIT, &l), DD_OK);
            std::memset(l.bits, 0xA5, static_cast<std::size_t>(l.pitch) * 48);
            Unlock(t);
            last.push_back(t);
        }
        for (Surface* t : last) ReleaseSurface(t);

        Surface* primary = MakePrimary();
        const Rect client{103, 229, right, 277};
        const Rect from{0, 0, right - 103, 48};
        // The destination is in screen coordinates and the source in its own. Both are right - 103
        // columns wide, so the copy is one to one.
        ASSERT_EQ(Blt(primary, &client, back, &from, DDBLT_WAIT, 0), DD_OK);
        int wrong = 0;
        // Reading the primary counts from the client's corner, unlike the blit above. In the
        // second pass column 63 was not written and must be black.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) wrong += Read(primary, x, y) != (x < right - 103 ? 0x1234u : 0u);
        EXPECT_EQ(wrong, 0);
        surfaces.erase(std::find(surfaces.begin(), surfaces.end(), primary));
        ReleaseSurface(primary);
    }
}

// What released surfaces leave behind is bounded: past the limit the
// blocks released longest ago go back to the system.
TEST_F(DisplayTest, KeptSurfaceMemoryStaysBounded) {
    OpenDevice(16);
    // One round makes 40 surfaces, about 80 MB, which is more than may be kept. The second round's
    // are one row taller, so the blocks kept from the first are too small for them and have to
    // give way.
    for (int round = 0; round < 2; ++round) {
        std::vector<Surface*> made;
        for (int i = 0; i < 40; ++i) made.push_back(Make(1024, 1024 + round));   // 2 MB each
        for (Surface* s : made) {
            surfaces.erase(std::find(surfaces.begin(), surfaces.end(), s));
            ReleaseSurface(s);
        }
        // The lower bound shows that memory is really held back for reuse, the upper one that it
        // does not grow with what was released.
        EXPECT_GT(detail::KeptSurfaceBytes(), 32u << 20);
        EXPECT_LE(detail::KeptSurfaceBytes(), 64u << 20);
    }
    // The blocks kept are the second round's, so a surface of that size takes one.
    const std::size_t before = detail::KeptSurfaceBytes();
    // Taking a kept block lowers the count. Had the first round's smaller blocks been the ones
    // kept, none would fit and the count would not fall.
    Make(1024, 1025);
    EXPECT_LT(detail::KeptSurfaceBytes(), before);
}

TEST_F(DisplayTest, UnwaitedCallsCanFindTheBlitterBusy) {
    OpenDevice(16);
    Surface* s = Make(4, 4);
    // The next two calls made without a wait flag will find the blitter busy. The waiting fill
    // that follows does not use up either of them.
    headless::SetBusy(2);
    LockedRect l{};
    // Waiting calls never see it.
    EXPECT_EQ(Blt(s, nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, 7), DD_OK);
    EXPECT_EQ(Lock(s, nullptr, 0, &l), DDERR_WASSTILLDRAWING);
    EXPECT_EQ(Blt(s, nullptr, nullptr, nullptr, DDBLT_COLORFILL, 8), DDERR_WASSTILLDRAWING);
    // Still 7: the fill that was refused as busy wrote nothing. Both busy answers are spent by
    // now, so the unwaited lock after this succeeds.
    EXPECT_EQ(Read(s, 0, 0), 7u);
    EXPECT_EQ(Lock(s, nullptr, 0, &l), DD_OK);
    Unlock(s);
}

TEST_F(DisplayTest, ColourKeyIsMaskedToThePixelSize) {
    OpenDevice(16);
    Surface* s = Make(1, 1);
    std::uint32_t low = 0, high = 0;
    // Asking for a key that was never set is an error, so this check has to precede SetColorKey.
    EXPECT_EQ(GetColorKey(s, DDCKEY_SRCBLT, &low, &high), DDERR_NOCOLORKEY);
    // A lock that read 32 bits past a 16-bit pixel keys on the low half only.
    ASSERT_EQ(SetColorKey(s, DDCKEY_SRCBLT, 0xABCDF81F, 0xABCDF81F), DD_OK);
    ASSERT_EQ(GetColorKey(s, DDCKEY_SRCBLT, &low, &high), DD_OK);
    EXPECT_EQ(low, 0xF81Fu);
    EXPECT_EQ(SetColorKey(s, 4, 0, 0), DDERR_INVALIDPARAMS);
}

TEST_F(DisplayTest, DeviceContextConvertsColours) {
    struct Case {
        int depth;
        std::uint32_t magenta, white;
        // Device contexts take red in the low byte, so this colour is passed as 0x00563412. At 16
        // bits red 0x12 keeps five bits (0x10), green 0x34 six (0x34) and blue 0x56 five (0x50),
        // giving 0x00503410. At 15 bits green also keeps five and becomes 0x30. The dropped bits
        // read back as zeros.
        std::uint32_t readBack;   // of 0x00123456
    } cases[] = {
        {16, 0xF81F, 0xFFFF, 0x00503410},
        {15, 0x7C1F, 0x7FFF, 0x00503010},
        {32, 0x00FF00FF, 0x00FFFFFF, 0x00563412},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        OpenDevice(c.depth);
        Surface* s = Make(3, 2);
        DeviceContext* dc = nullptr;
        ASSERT_EQ(GetDC(s, &dc), DD_OK);
        EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), c.depth == 32 ? 32 : 16);
        LockedRect l{};
        // An open device context holds the surface as a lock does, so it cannot be locked until
        // ReleaseDC.
        EXPECT_EQ(Lock(s, nullptr, DDLOCK_WAIT, &l), DDERR_SURFACEBUSY);
        // SetPixel returns the colour actually stored: at 15 and 16 bits magenta comes back as
        // 0x00F800F8.
        EXPECT_EQ(SetPixel(dc, 0, 0, Rgb(255, 0, 255)), 0x00FF00FFu & (c.depth == 32 ? ~0u : 0x00F8F8F8u));
        SetPixel(dc, 1, 0, Rgb(255, 255, 255));
        EXPECT_EQ(SetPixel(dc, 2, 0, 0x00563412), c.readBack);
        EXPECT_EQ(GetPixel(dc, 2, 0), c.readBack);
        // The surface is 3 wide, so x = 3 is just outside. Reads and writes out of range answer
        // CLR_INVALID.
        EXPECT_EQ(GetPixel(dc, 3, 0), CLR_INVALID);
        EXPECT_EQ(SetPixel(dc, -1, 0, 0), CLR_INVALID);
        // Writing back what was read keeps the surface value.
        const std::uint32_t raw = GetPixel(dc, 2, 0);
        SetPixel(dc, 2, 1, raw);
        // Must come before the Read calls, which lock the surface themselves.
        ASSERT_EQ(ReleaseDC(s, dc), DD_OK);
        EXPECT_EQ(Read(s, 0, 0), c.magenta);
        EXPECT_EQ(Read(s, 1, 0), c.white);
        EXPECT_EQ(Read(s, 2, 1), Read(s, 2, 0));
        ReleaseSurface(s);
        surfaces.clear();
        ReleaseDevice(device);
        device = nullptr;
    }
}

TEST_F(DisplayTest, FullScreenModesAndRefusedDepth) {
    OpenWindow();
    OpenDevice(16);
    // Changing the mode needs the exclusive level first; the next check shows that full screen
    // without exclusive is not a valid level at all.
    EXPECT_EQ(SetDisplayMode(device, 800, 600, 16), DDERR_NOEXCLUSIVEMODE);
    EXPECT_EQ(SetCooperativeLevel(device, window, DDSCL_FULLSCREEN), DDERR_INVALIDPARAMS);
    ASSERT_EQ(SetCooperativeLevel(device, window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE | DDSCL_ALLOWREBOOT),
              DD_OK);
    // Makes the backend turn down 16 bits, as a screen without such a mode would. Depth 24 is
    // refused without being told to, and neither failure may leave the device in full screen.
    headless::RefuseDisplayDepth(16);
    EXPECT_EQ(SetDisplayMode(device, 800, 600, 16), DDERR_INVALIDMODE);
    EXPECT_EQ(SetDisplayMode(device, 800, 600, 24), DDERR_INVALIDMODE);
    EXPECT_FALSE(headless::FullScreen(nullptr, nullptr, nullptr));
    ASSERT_EQ(SetDisplayMode(device, 800, 600, 32), DD_OK);
    int w = 0, h = 0, bpp = 0;
    EXPECT_TRUE(headless::FullScreen(&w, &h, &bpp));
    EXPECT_EQ(bpp, 32);
    // Created after the mode change, so it takes the mode's size and 32-bit format, not the 16-bit
    // depth the device was opened with.
    Surface* primary = MakePrimary();
    PixelFormat f{};
    GetPixelFormat(primary, &f);
    EXPECT_EQ(f.bitsPerPixel, 32);
    GetSurfaceSize(primary, &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    // The whole mode is shown, from (0, 0).
    Fill(primary, 0x00FF0000);
    EXPECT_EQ(headless::Presented().width, 800);
    EXPECT_EQ(PresentedPixel(799, 599), 0x00FF0000u);
    ASSERT_EQ(RestoreDisplayMode(device), DD_OK);
    EXPECT_FALSE(headless::FullScreen(nullptr, nullptr, nullptr));
}

TEST_F(DisplayTest, SetUpCallsReportCapsAndInjectedFailures) {
    int seen = 0;
    // The callback counts its calls through ctx and returns false at id 0; one call in all is
    // expected.
    ASSERT_EQ(EnumerateDevices(
                  [](int id, const char*, void* ctx) {
                      ++*static_cast<int*>(ctx);
                      return id != 0;
                  },
                  &seen),
              DD_OK);
    EXPECT_EQ(seen, 1);
    OpenDevice(16);
    DeviceCaps hw{}, emu{};
    ASSERT_EQ(GetCaps(device, &hw, &emu), DD_OK);
    EXPECT_TRUE(hw.caps & DDCAPS_3D);
    EXPECT_TRUE(hw.surfaceCaps & DDSCAPS_TEXTURE);
    EXPECT_TRUE(emu.caps & DDCAPS_BLTSTRETCH);
    // Replaces the reported capabilities while the device exists; the next GetCaps must answer
    // with the new ones.
    headless::SetDeviceCaps(DeviceCaps{0, 0}, DeviceCaps{DDCAPS_BLTSTRETCH, 0});
    ASSERT_EQ(GetCaps(device, &hw, &emu), DD_OK);
    EXPECT_EQ(hw.caps, 0u);

    // The 2 picks the second CreateSurface from here: the first succeeds, the second fails and
    // leaves its pointer null. The failure is then spent, so the zero-width request below gets its
    // own error, DDERR_INVALIDPARAMS.
    headless::FailDisplayCall(DisplayCall::CreateSurface, 2);
    Surface* first = nullptr;
    Surface* second = nullptr;
    EXPECT_EQ(CreateSurface(device, SurfaceDesc{DDSCAPS_OFFSCREENPLAIN, 4, 4}, &first), DD_OK);
    EXPECT_EQ(CreateSurface(device, SurfaceDesc{DDSCAPS_OFFSCREENPLAIN, 4, 4}, &second), DDERR_GENERIC);
    EXPECT_EQ(second, nullptr);
    surfaces.push_back(first);
    EXPECT_EQ(CreateSurface(device, SurfaceDesc{DDSCAPS_OFFSCREENPLAIN, 0, 4}, &second),
              DDERR_INVALIDPARAMS);
    DisplayDevice* other = nullptr;
    // Without a count the very next call is the one that fails.
    headless::FailDisplayCall(DisplayCall::CreateDevice);
    EXPECT_EQ(CreateDevice(-1, &other), DDERR_GENERIC);
}

TEST_F(DisplayTest, VerticalBlankWaitsForTheNextSixtiethOnTheVirtualClock) {
    OpenDevice(16);   // the fixture starts the clock at 1000
    // 1000 is itself a sixtieth (60 * 1000 / 60), yet the call moves on to the following one.
    // Times round up to whole milliseconds, so the clock never stops short of the blank: the
    // second wait ends at 62 * 1000 / 60 = 1033.3, read as 1034.
    ASSERT_EQ(WaitForVerticalBlank(device, DDWAITVB_BLOCKBEGIN), DD_OK);
    EXPECT_EQ(TimeMs(), 1017u);   // 61 * 1000 / 60 = 1016.7
    ASSERT_EQ(WaitForVerticalBlank(device, DDWAITVB_BLOCKBEGIN), DD_OK);
    EXPECT_EQ(TimeMs(), 1034u);
    EXPECT_EQ(headless::VerticalBlankWaits(), 2);
}
