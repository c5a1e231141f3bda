// Drawing primitives on the back buffer: lines of several widths, filled and
// outlined rectangles, hollow and cross-hatched polygons (the gaps
// transparent over a picture, or in a background colour), Bezier curves,
// an inverted area, single pixels, a pixel read back, and the screen
// capture.
#include "demo/demo.h"
#include "draw/blit.h"
#include "draw/objects.h"
#include "draw/primitives.h"
#include "system/key_codes.h"

namespace {

// GDI colours, 0x00BBGGRR.
constexpr int kWhite = 0xFFFFFF, kRed = 0x3030F0, kYellow = 0x30E0F0, kGreen = 0x40C040, kBlue = 0xF08030,
              kDark = 0x402020;

int g_landscape;
int g_cursorX = 560, g_cursorY = 420;
bool g_inverted = true;
int g_saved;   // 1 saved, -1 failed, 0 not yet

void Enter() {
    g_landscape = elDraw::LoadObject("demo\\landscape.bmp", 2);
    g_saved = 0;
}

void Leave() {
    elDraw::ReleaseObject(g_landscape);
    g_landscape = 0;
}

void Lines() {
    for (int w = 1; w <= 6; ++w) {
        const int y = DemoTop + 60 + 16 * w;
        elDraw::DrawLine(40, y, 200, y + 8 * (w % 2), w % 2 ? kYellow : kWhite, w);
        DemoText(210, y - 7, "%d", w);
    }
}

void Shapes() {
    elDraw::DrawRectangle(250, DemoTop + 70, 370, DemoTop + 160, kBlue, kWhite, 1);
    elDraw::DrawRectangle(390, DemoTop + 70, 510, DemoTop + 160, kDark, kYellow, 5);
    // A star outline, a hatch over the picture with transparent gaps, and one
    // whose gaps take the background colour.
    elDraw::Point star[10];
    const int sx[10] = {0, 12, 48, 19, 30, 0, -30, -19, -48, -12};
    const int sy[10] = {-50, -16, -16, 6, 42, 20, 42, 6, -16, -16};
    for (int i = 0; i < 10; ++i) star[i] = elDraw::Point{600 + sx[i], DemoTop + 118 + sy[i]};
    elDraw::DrawPolygon(star, 10, kGreen, 0, 2, 0);
    const elDraw::Point over[] = {{60, 260}, {250, 240}, {290, 420}, {120, 470}, {40, 380}};
    elDraw::DrawPolygon(over, 5, kRed, 0, 2, 2);
    const elDraw::Point boxed[] = {{330, 250}, {470, 250}, {500, 340}, {400, 430}, {310, 360}};
    elDraw::DrawPolygon(boxed, 5, kYellow, kDark, 1, 1);
}

void Curves() {
    const elDraw::Point thin[] = {{520, 250}, {560, 180}, {640, 330}, {700, 250}, {740, 190}, {770, 300}, {760, 340}};
    elDraw::DrawBezier(thin, 7, kWhite, 1);
    const elDraw::Point thick[] = {{520, 520}, {g_cursorX, g_cursorY}, {700, 560}, {770, 430}};
    elDraw::DrawBezier(thick, 4, kBlue, 5);
}

// Single pixels: a scatter of stars, and the cursor as a cross of pixels.
void Pixels() {
    unsigned seed = 12345;
    for (int i = 0; i < 300; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int x = 520 + static_cast<int>(seed >> 8) % 250, y = 360 + static_cast<int>(seed >> 20) % 50;
        elDraw::PutPixel(x, y, i % 3 ? kWhite : kYellow);
    }
}

void Cursor() {
    int r = 0, g = 0, b = 0;
    elDraw::GetPixelColor(g_cursorX, g_cursorY, &r, &g, &b);
    for (int d = 3; d <= 6; ++d) {
        elDraw::PutPixel(g_cursorX + d, g_cursorY, kWhite);
        elDraw::PutPixel(g_cursorX - d, g_cursorY, kWhite);
        elDraw::PutPixel(g_cursorX, g_cursorY + d, kWhite);
        elDraw::PutPixel(g_cursorX, g_cursorY - d, kWhite);
    }
    DemoText(40, DemoTop + 30, "Cursor (%d, %d): red %d, green %d, blue %d", g_cursorX, g_cursorY, r, g, b);
}

void Frame() {
    const int step = DemoKey(elSystem::VK_SHIFT) & 1 ? 1 : 4;
    if (DemoKey(elSystem::VK_LEFT) & 1) g_cursorX -= step;
    if (DemoKey(elSystem::VK_RIGHT) & 1) g_cursorX += step;
    if (DemoKey(elSystem::VK_UP) & 1) g_cursorY -= step;
    if (DemoKey(elSystem::VK_DOWN) & 1) g_cursorY += step;
    if (DemoPressed('I')) g_inverted = !g_inverted;

    DemoText(40, DemoTop + 10, "Arrows (Shift: slower): the cursor, a control point of the thick curve    I: invert    S: save");
    if (g_landscape) elDraw::Draw(40, 240, g_landscape, 0, 0, 256, 256);
    Lines();
    Shapes();
    Curves();
    Pixels();
    if (g_inverted) elDraw::InvertArea(180, 410, 430, 500);
    Cursor();
    if (g_saved != 0)
        DemoText(40, DemoTop + 50, g_saved > 0 ? "Saved capture.bmp beside the demo (or in its folder of your data)."
                                               : "The capture could not be written.");
    // Saved last, so the capture holds the whole scene drawn so far.
    if (DemoPressed('S')) g_saved = elDraw::SaveScreen("capture.bmp", 800, 600) == 1 ? 1 : -1;
}

}  // namespace

extern const DemoScene PrimitivesScene = {"primitives", "Lines, polygons, curves, pixels and the capture", Enter,
                                          Frame, Leave};
