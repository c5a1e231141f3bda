// Every drawing member at positions near the ends of the int range, where
// a width added to a position would overflow: nothing drawn, nothing
// written outside the back buffer (ASan and UBSan watch the build), and a
// line reaching in from far away draws the part the screen shows.
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif
#include "draw/blit.h"
#include "draw/effect_rows.h"
#include "draw/effects.h"
#include "draw/fonts.h"
#include "draw/fill.h"
#include "draw/filters.h"
#include "draw/primitives.h"
#include "draw/sprite_text.h"
#include "draw/text.h"
#include "draw/tunnel.h"
#include "effect_fixture.h"

using namespace elDraw;

namespace {

// What a game's cast of a NaN float position gives: the conversion's
// "indefinite integer" on x86, INT_MIN.
int NanPosition() {
#if defined(__SSE__)
    volatile float nan = std::nanf("");   // not folded by the compiler
    // A plain cast of NaN to int is undefined in C++, so the intrinsic does the conversion: it
    // gives 0x80000000 for a NaN, which read as an int is INT_MIN.
    return _mm_cvtt_ss2si(_mm_set_ss(nan));
#else
    // Without SSE the x86 result is written out directly, so callers get the same value on either
    // branch.
    return INT_MIN;
#endif
}

// One table entry: the name goes into the failure message, and the lambda gives each drawing call
// the same three arguments, whatever its own parameters are. The object is the first of two with
// consecutive numbers, as the DrawToObject entries write to o + 1. Entries that need no source
// picture leave the argument unnamed.
struct Member {
    const char* name;
    std::function<void(int x, int y, int object)> draw;
};

// x, y: where the member draws; the object is 32 x 32.
std::vector<Member> Members() {
    // The source rectangle covers the whole 32 x 32 object. As constexpr values passed on by
    // value, these can be used in the lambdas without a capture.
    constexpr int L = 0, T = 0, R = 32, B = 32;
    // Calls that take two corners get the same point for both, so neither corner lies on the
    // screen when the point does not.
    return {
        {"Draw", [](int x, int y, int o) { Draw(x, y, o, L, T, R, B); }},
        {"DrawOpaque", [](int x, int y, int o) { DrawOpaque(x, y, o, L, T, R, B); }},
        {"DrawToObject", [](int x, int y, int o) { DrawToObject(o + 1, x, y, o, L, T, R, B); }},
        {"DrawToObjectOpaque", [](int x, int y, int o) { DrawToObjectOpaque(o + 1, x, y, o, L, T, R, B); }},
        {"DrawStretched", [](int x, int y, int o) { DrawStretched(x, y, o, L, T, R, B, 64, 48); }},
        {"DrawStretchedOpaque", [](int x, int y, int o) { DrawStretchedOpaque(x, y, o, L, T, R, B, 64, 48); }},
        {"CaptureToObject", [](int x, int y, int o) { CaptureToObject(o, x, y, x, y); }},
        {"DrawHalf", [](int x, int y, int o) { DrawHalf(x, y, o, L, T, R, B); }},
        {"DrawAlpha", [](int x, int y, int o) { DrawAlpha(x, y, 0.5f, o, L, T, R, B); }},
        {"DrawAlphaRGB", [](int x, int y, int o) { DrawAlphaRGB(x, y, 0.5f, 0.4f, 0.3f, o, L, T, R, B); }},
        {"DrawCrossFade", [](int x, int y, int o) { DrawCrossFade(x, y, 9, o, L, T, R, B); }},
        {"DrawCrossFadeRGB", [](int x, int y, int o) { DrawCrossFadeRGB(x, y, 9, 8, 7, o, L, T, R, B); }},
        {"DrawAlphaGradient",
         [](int x, int y, int o) { DrawAlphaGradient(x, y, 0.1f, 0.1f, 0.1f, 1, 0, 2, o, L, T, R, B); }},
        {"DrawCrossFadeGradient",
         [](int x, int y, int o) { DrawCrossFadeGradient(x, y, 1, 1, 1, 0, 0, 2, o, L, T, R, B); }},
        {"DrawAdd", [](int x, int y, int o) { DrawAdd(x, y, o, L, T, R, B); }},
        {"DrawAddLevel", [](int x, int y, int o) { DrawAddLevel(x, y, 0.5f, o, L, T, R, B); }},
        {"DrawSubtract", [](int x, int y, int o) { DrawSubtract(x, y, o, L, T, R, B); }},
        {"DrawSmoothEdges", [](int x, int y, int o) { DrawSmoothEdges(x, y, o, L, T, R, B); }},
        {"DrawChannels", [](int x, int y, int o) { DrawChannels(x, y, 1, 0, 1, o, L, T, R, B); }},
        {"DrawBrightness", [](int x, int y, int o) { DrawBrightness(x, y, 1.5f, o, L, T, R, B); }},
        {"DrawBrightnessRGB", [](int x, int y, int o) { DrawBrightnessRGB(x, y, 1.5f, 1, 0.5f, o, L, T, R, B); }},
        {"DrawDarken", [](int x, int y, int o) { DrawDarken(x, y, 5, o, L, T, R, B); }},
        {"DrawDarkenRGB", [](int x, int y, int o) { DrawDarkenRGB(x, y, 5, 4, 3, o, L, T, R, B); }},
        {"DrawBlur", [](int x, int y, int o) { DrawBlur(x, y, 3, o, L, T, R, B); }},
        {"DrawGrey", [](int x, int y, int o) { DrawGrey(x, y, o, L, T, R, B); }},
        {"DrawGlow", [](int x, int y, int o) { DrawGlow(x, y, 1, 1, 1, 15, 1, o, L, T, R, B); }},
        {"DrawMirrored", [](int x, int y, int o) { DrawMirrored(x, y, 3, o, L, T, R, B); }},
        {"DrawRipple", [](int x, int y, int o) { DrawRipple(x, y, 4, 3, 1, 1.5f, 0.5f, o, L, T, R, B); }},
        {"DrawRotated", [](int x, int y, int o) { DrawRotated(x, y, 48, 48, 30, o, L, T, R, B); }},
        {"DrawRotatedMirror", [](int x, int y, int o) { DrawRotatedMirror(x, y, 48, 48, 30, o, L, T, R, B); }},
        {"DrawRotatedZoom", [](int x, int y, int o) { DrawRotatedZoom(x, y, 48, 48, 30, 2, o, L, T, R, B); }},
        {"DrawRotatedZoomMirror",
         [](int x, int y, int o) { DrawRotatedZoomMirror(x, y, 48, 48, 30, 2, o, L, T, R, B); }},
        {"DrawFloor", [](int x, int y, int o) { DrawFloor(x, y, 64, 32, 10, 1, 0.1f, 1, 0.1f, 1, 1, 1, o, L, T, R, B); }},
        {"DrawSmear", [](int x, int y, int o) { DrawSmear(x, y, 0, 3, o, L, T, R, B); }},
        {"DrawDisplace", [](int x, int y, int o) { DrawDisplace(x, y, 2, o, L, T, R, B); }},
        {"DrawWave", [](int x, int y, int o) { DrawWave(x, y, 8, 2, 90, o, L, T, R, B, 1); }},
        {"DrawWaveScroll", [](int x, int y, int o) { DrawWaveScroll(x, y, 8, 2, 90, 30, o, L, T, R, B); }},
        {"DrawWaveBand",   // its position is its rows: a band of far rows
         [](int x, int y, int o) {
             // The test passes (p, 100), (100, p) and (p, p), so the coordinate that is not 100 is
             // the far one: (100, INT_MAX) gives row INT_MAX. This 100 has to match the one in the
             // test's list of points, or the band would land on a visible row.
             const int row = x != 100 ? x : y;
             // The band's end is worked out without overflowing here: INT_MIN gives INT_MIN + 64,
             // while a large positive row ends at INT_MAX, because INT_MAX + 64 would not fit.
             DrawWaveBand(row, row < 0 ? row + 64 : INT_MAX, 8, 2, 90, 30, o, L, T, R, B);
         }},
        {"DrawRowMosaic", [](int x, int y, int o) { DrawRowMosaic(x, y, 3, o, L, T, R, B); }},
        {"DrawScanlines", [](int x, int y, int o) { DrawScanlines(x, y, -3, o, L, T, R, B); }},
        {"DrawJitter", [](int x, int y, int o) { DrawJitter(x, y, 4, o, L, T, R, B); }},
        {"DrawRoll", [](int x, int y, int o) { DrawRoll(x, y, 1, 90, o, L, T, R, B); }},
        {"DrawTunnel", [](int x, int y, int o) { DrawTunnel(x, y, 3, 5, o); }},
        {"BuildTunnel",   // a far centre, then the map drawn on the screen
         [](int x, int y, int o) {
             // The far values go in as the centre, not as the drawing position. The draw that
             // follows therefore uses a fixed position of its own, and it too must leave the back
             // buffer unchanged.
             BuildTunnel(32, 32, 64, 48, x, y, -1, 0, 0, 0);
             DrawTunnel(-100, -100, 0, 0, o);
         }},
        {"FilterRise", [](int x, int y, int) { FilterRise(x, y, 40, 30); }},
        {"FilterRiseRGB", [](int x, int y, int) { FilterRiseRGB(1, 2, 3, x, y, 40, 30); }},
        {"FilterBlur", [](int x, int y, int) { FilterBlur(x, y, 40, 30); }},
        {"FilterBlurRGB", [](int x, int y, int) { FilterBlurRGB(1, 2, 3, x, y, 40, 30); }},
        {"Zoom2", [](int x, int y, int) { Zoom2(x, y, 40, 30, 1); }},
        {"Zoom4", [](int x, int y, int) { Zoom4(x, y, 40, 30, 0); }},
        {"MosaicCircle", [](int x, int y, int) { MosaicCircle(x, y, 20, 4); }},
        {"FilterNoise", [](int x, int y, int) { FilterNoise(2, x, y, 40, 30); }},
        {"FilterNoiseRGB", [](int x, int y, int) { FilterNoiseRGB(1, 2, 3, 2, x, y, 40, 30); }},
        {"ClearRect", [](int x, int y, int) { ClearRect(x, y, x, y); }},
        {"FillRectWhite", [](int x, int y, int) { FillRectWhite(x, y, x, y); }},
        {"FrameRect", [](int x, int y, int) { FrameRect(x, y, x, y); }},
        {"FillRect", [](int x, int y, int) { FillRect(x, y, x, y, 0x1234); }},
        {"BlendRect", [](int x, int y, int) { BlendRect(x, y, x, y, 0x1234); }},
        {"DrawLine", [](int x, int y, int) { DrawLine(x, y, x, y, 0xFFFFFF, 3); }},
        {"DrawRectangle", [](int x, int y, int) { DrawRectangle(x, y, x, y, 0xFFFFFF, 0x00FF00, 3); }},
        {"DrawPolygon",
         [](int x, int y, int) {
             // All three corners coincide, so no part of the outline or the filling has a reason
             // to reach the screen.
             const Point p[3] = {{x, y}, {x, y}, {x, y}};
             DrawPolygon(p, 3, 0xFFFFFF, 0, 2, 1);
         }},
        {"DrawBezier",
         [](int x, int y, int) {
             const Point p[4] = {{x, y}, {x, y}, {x, y}, {x, y}};
             DrawBezier(p, 4, 0xFFFFFF, 2);
         }},
        {"PutPixel", [](int x, int y, int) { PutPixel(x, y, 0xFFFFFF); }},
        {"GetPixelColor",
         [](int x, int y, int) {
             // The colour read is ignored. The entry only shows that reading at such a position
             // touches no memory it should not and leaves the buffer as it was.
             int r, g, b;
             GetPixelColor(x, y, &r, &g, &b);
         }},
        {"InvertArea", [](int x, int y, int) { InvertArea(x, y, x, y); }},
        {"PutText", [](int x, int y, int) { PutText(x, y, "far"); }},
        {"SimpleText", [](int x, int y, int) { SimpleText(x, y, "far"); }},
        {"DrawTextBox", [](int x, int y, int) { DrawTextBox(x, y, x, y, "far", 0); }},
        {"SpriteText", [](int x, int y, int) { SpriteText(x, y, x, y, "far", 0); }},
        {"SmoothText",
         [](int x, int y, int) {
             SmoothText(x, y, x, y, "far", 0);
             // The buffer is compared after both calls, so a pixel written by the closing call
             // counts as well.
             EndSmoothText();
         }},
        {"ReduceLine", [](int x, int y, int) { ReduceLine(x, y, 0, 0, 64, 32); }},
    };
}

class FarPositionsTest : public EffectTest {};

// Calls each table entry at 15 points, five far values in three placements, and compares the whole
// back buffer with a snapshot of the plain background after each call.
TEST_F(FarPositionsTest, EveryMemberDrawsNothingThere) {
    Open(16);
    // The DrawTunnel entry needs a map, and it comes before the BuildTunnel entry in the table.
    ASSERT_EQ(BuildTunnel(32, 32, 64, 48, -1, -1, -1, 0, 0, 0), 1);
    // The values run from 1 to 31 * 97 + 31 * 31 + 1 = 3969, so no pixel is zero and each fits in
    // 16 bits.
    const int object = MakeObject(32, 32, [](int x, int y) { return static_cast<std::uint32_t>(x * 97 + y * 31 + 1); });
    // The DrawToObject entries take o + 1 as their target, so the second object must get the very
    // next number.
    ASSERT_EQ(MakeObject(32, 32, [](int, int) { return 0u; }), object + 1);
    FillBack(0x0841);
    // One snapshot serves for every call, because the buffer is filled with this same colour again
    // before each of them.
    const std::vector<std::uint32_t> before = drawtest::SurfacePixels(BackBuffer);
    // With INT_MAX - 64, a width of 64 ends exactly at INT_MAX and anything wider overflows; with
    // INT_MAX, adding 1 is already too much.
    const int far[] = {INT_MIN, INT_MIN + 1, INT_MAX - 64, INT_MAX, NanPosition()};
    ASSERT_EQ(far[4], INT_MIN);
    for (const Member& m : Members()) {
        for (int p : far) {
            // 100 lies inside the 800 x 600 screen on both axes. The first two points are
            // therefore far on one axis only, and clipping on the other axis cannot hide a
            // mistake.
            const std::pair<int, int> at[] = {{p, 100}, {100, p}, {p, p}};
            for (auto [x, y] : at) {
                // Without the refill, pixels left by one call would be reported again for the
                // calls after it.
                FillBack(0x0841);
                m.draw(x, y, object);
                const std::vector<std::uint32_t> after = drawtest::SurfacePixels(BackBuffer);
                std::size_t changed = 0;
                while (changed < after.size() && after[changed] == before[changed]) ++changed;
                // The loop stops at the first differing pixel, so reaching the size means none
                // differ. The message turns the index into a position by the screen's width: 80100
                // gives (100, 100).
                EXPECT_EQ(changed, after.size()) << m.name << " at " << x << ", " << y << ": pixel ("
                                                 << changed % 800 << ", " << changed / 800 << ") changed";
            }
        }
    }
}

// Sets the font and colours itself, so two calls differ in nothing but the box, and ends the text
// before the caller reads the buffer.
void BoxedText(int left, int right) {
    SetFont(1, 12, 0, 0, 0, 0);
    SetTextColors(0xFFFFFF, 0, 1);
    DrawTextBox(left, 0, right, 600, "far", 1);
    EndText();
}

// Reaching in from far away, a draw shows what it shows from just off the
// screen: the same pixels.
TEST_F(FarPositionsTest, DrawsReachingInFromFarShowTheirVisiblePart) {
    Open(16);
    const int object = MakeObject(32, 32, [](int x, int y) { return static_cast<std::uint32_t>(x * 97 + y * 31 + 1); });
    // Two calls that must leave identical pixels: one with extreme arguments, one with modest
    // arguments that show the same part.
    struct Pair {
        const char* name;
        std::function<void()> far, near;
    };
    // In the Draw pair, source column s lands at x + (s - left). With both at INT_MIN, column 0
    // lands at 0, just as in the near call, though the width 32 - INT_MIN does not fit in an int.
    // Both MosaicCircle radii go well past the screen's corners, which are 500 from (400, 300), so
    // both cover the whole screen.
    const Pair pairs[] = {
        {"Draw", [=] { Draw(INT_MIN, 100, object, INT_MIN, 0, 32, 32); }, [=] { Draw(0, 100, object, 0, 0, 32, 32); }},
        {"DrawOpaque", [=] { DrawOpaque(100, INT_MIN + 5, object, 0, INT_MIN + 5, 32, 32); },
         [=] { DrawOpaque(100, 0, object, 0, 0, 32, 32); }},
        {"DrawHalf", [=] { DrawHalf(INT_MIN, 100, object, INT_MIN, 0, 32, 32); },
         [=] { DrawHalf(0, 100, object, 0, 0, 32, 32); }},
        {"DrawWaveBand", [=] { DrawWaveBand(INT_MIN, 100, 8, 2, 0, 0, object, 0, 0, 32, 32); },
         [=] { DrawWaveBand(0, 100, 8, 2, 0, 0, object, 0, 0, 32, 32); }},
        {"MosaicCircle", [] { MosaicCircle(400, 300, INT_MAX, 8); }, [] { MosaicCircle(400, 300, 1000000, 8); }},
        {"DrawLine", [] { DrawLine(INT_MIN, 100, 400, 100, 0xFFFFFF, 1); },
         [] { DrawLine(-1000, 100, 400, 100, 0xFFFFFF, 1); }},
        // Centred in a box 2^32 - 2 wide about -1 / 2: the same place as in -400..400.
        {"DrawTextBox", [] { BoxedText(INT_MIN + 1, INT_MAX); }, [] { BoxedText(-400, 400); }},
    };
    for (const Pair& p : pairs) {
        FillBack(0x0841);
        // Scattered dots, one in every seventh column, such as column 70 at row 910 % 600 = 310.
        // On a plain background a mosaic would change nothing, and the check that the near call
        // drew something would fail.
        for (int x = 0; x < 800; x += 7) SetBack(x, (x * 13) % 600, static_cast<std::uint32_t>(x));
        const std::vector<std::uint32_t> start = drawtest::SurfacePixels(BackBuffer);
        p.near();
        const std::vector<std::uint32_t> near = drawtest::SurfacePixels(BackBuffer);
        // If the near call drew nothing, a far call that also drew nothing would pass unnoticed.
        ASSERT_NE(near, start) << p.name << " drew nothing from near";
        // The background must be rebuilt exactly as before. Drawn over the near result, a far call
        // that does nothing would still match.
        FillBack(0x0841);
        for (int x = 0; x < 800; x += 7) SetBack(x, (x * 13) % 600, static_cast<std::uint32_t>(x));
        p.far();
        // Comparing down to a bool makes a failure print the pair's name and not the contents of
        // two buffers. Unlike the assertion above, it lets the remaining pairs run.
        EXPECT_EQ(drawtest::SurfacePixels(BackBuffer) == near, true) << p.name;
    }
}

}  // namespace
