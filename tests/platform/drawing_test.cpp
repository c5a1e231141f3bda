// Pens, brushes and the device context's drawing state.
#include <gtest/gtest.h>
#include <vector>
#include "platform/bitmap.h"
#include "platform/display.h"
#include "platform/drawing.h"
#include "platform/headless/headless.h"
#include "support/headless_fixture.h"

using namespace plat;

namespace {

// Draws into a 16 by 8 offscreen surface at 16-bit depth and reads pixels back to see which pen or
// brush was in force. Setup goes depth, device, surface, context, each step built on the one
// before, and teardown releases them in reverse order. The tests share no objects of their own,
// since each gets a new device and context.
class DrawingTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(SetWindowedDepth(16));
        ASSERT_EQ(CreateDevice(-1, &device), DD_OK);
        ASSERT_EQ(CreateSurface(device, SurfaceDesc{DDSCAPS_OFFSCREENPLAIN, 16, 8}, &surface), DD_OK);
        ASSERT_EQ(GetDC(surface, &dc), DD_OK);
    }
    void TearDown() override {
        // An assertion that fails in SetUp still leads here, possibly before there is a context to
        // release.
        if (dc) ReleaseDC(surface, dc);
        ReleaseSurface(surface);
        ReleaseDevice(device);
        HeadlessTest::TearDown();
    }
    DisplayDevice* device = nullptr;
    Surface* surface = nullptr;
    DeviceContext* dc = nullptr;
};

TEST_F(DrawingTest, FreshContextDrawsWithTheStockBlackPenAndWhiteBrush) {
    EXPECT_TRUE(Rectangle(dc, 0, 0, 4, 4));
    EXPECT_EQ(GetPixel(dc, 0, 0), 0u);
    // Interior white loses its low bits in a 5-6-5 pixel: 255 becomes 31 in red and blue and reads
    // back as 31 * 8 = 248, while green becomes 63 and reads back as 63 * 4 = 252.
    EXPECT_EQ(GetPixel(dc, 1, 1), Rgb(248, 252, 248));
    GdiObject* red = CreatePen(PS_SOLID, 1, Rgb(255, 0, 0));
    EXPECT_EQ(SelectObject(dc, red), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, GetStockObject(HOLLOW_BRUSH)), GetStockObject(WHITE_BRUSH));
    Point old{-1, -1};
    MoveToEx(dc, 6, 2, &old);
    EXPECT_EQ(old.x, 0);
    EXPECT_TRUE(LineTo(dc, 9, 2));
    EXPECT_TRUE(LineTo(dc, 9, 5));   // from where the last line ended
    EXPECT_EQ(GetPixel(dc, 8, 2), Rgb(248, 0, 0));
    EXPECT_EQ(GetPixel(dc, 9, 4), Rgb(248, 0, 0));
    // A deleted pen leaves the context drawing with the stock one.
    EXPECT_TRUE(DeleteObject(red));
    MoveToEx(dc, 0, 7, nullptr);
    LineTo(dc, 3, 7);
    EXPECT_EQ(GetPixel(dc, 1, 7), 0u);
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));   // stock objects stay
    EXPECT_NE(SelectObject(dc, GetStockObject(BLACK_PEN)), nullptr);
}

TEST_F(DrawingTest, ObjectsComeFromAFixedPool) {
    std::vector<GdiObject*> made;
    while (GdiObject* o = CreateSolidBrush(0)) made.push_back(o);
    EXPECT_EQ(made.size(), 64u);
    EXPECT_EQ(CreatePen(PS_SOLID, 1, 0), nullptr);
    EXPECT_TRUE(DeleteObject(made.back()));
    EXPECT_NE(CreateHatchBrush(HS_DIAGCROSS, 0), nullptr);   // a freed record is used again
    EXPECT_EQ(CreatePen(1, 1, 0), nullptr);                   // only solid pens
    EXPECT_EQ(CreateHatchBrush(0, 0), nullptr);               // only the diagonal cross
    // Stops one short of the end because made.back() was already deleted above.
    for (std::size_t i = 0; i + 1 < made.size(); ++i) DeleteObject(made[i]);
    DeleteObject(CreateHatchBrush(HS_DIAGCROSS, 0));
}

TEST_F(DrawingTest, NothingIsDrawnOnALostSurfaceOrWithBadArguments) {
    const Point three[] = {{0, 0}, {5, 0}, {5, 5}};
    EXPECT_FALSE(Polygon(dc, three, 1));
    // The array holds three points, so the count must be refused before the points are read.
    EXPECT_FALSE(Polygon(dc, three, MaxPolygonPoints + 1));
    // A Bezier chain needs one starting point and then three for each curve, so three points are
    // one too few.
    EXPECT_FALSE(PolyBezier(dc, three, 3));
    EXPECT_FALSE(InvertRect(dc, nullptr));
    headless::LoseAllSurfaces();
    EXPECT_FALSE(LineTo(dc, 5, 5));
    EXPECT_FALSE(Polygon(dc, three, 3));
    EXPECT_FALSE(Rectangle(dc, 0, 0, 4, 4));
}

}  // namespace
