// The pixel-effect draws, the raster rows, the back-buffer filters, the
// tunnel and the wipes, page by page on the demo's own pictures.
#include <cstdio>
#include <iterator>
#include "demo/demo.h"
#include "draw/blit.h"
#include "draw/display.h"
#include "draw/effect_rows.h"
#include "draw/effects.h"
#include "draw/filters.h"
#include "draw/objects.h"
#include "draw/tunnel.h"
#include "draw/wipe.h"
#include "system/key_codes.h"
#include "system/pacing.h"

namespace {

using namespace elDraw;

// Object numbers of the three pictures, 0 until loaded. Enter tests g_landscape on behalf of all
// three, and Leave keeps them, so a second visit loads nothing.
int g_landscape = 0, g_sprite = 0, g_texture = 0;
// Counts the frames this scene has drawn, and is the clock of the turning sprites. It is not reset
// on a new visit, so they go on from the angle they had.
int g_frame = 0;

// A member's picture area: 128 x 128 at (x, y).
struct Cell {
    int x, y;
};
constexpr int kSide = 128;

// One member on a page and its main parameter.
struct Member {
    const char* name;
    float value, step, low, high;
    const char* format;   // of the value; null: no parameter
    // Null for the settings of the tunnel and wipe pages, which must therefore never reach Grid,
    // as it calls draw unchecked.
    void (*draw)(const Cell& c, float v);
};

// Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3, where
// a bare cast would give 2 and -2. Negative values do occur, in DrawScanlines' step and the
// tunnel's offsets.
int I(float v) { return static_cast<int>(v < 0 ? v - 0.5f : v + 0.5f); }

// Copies the 128 x 128 piece at (64, 40), the same one the single-picture members name as 64, 40,
// 192, 168, so their results can be compared with the blends' background.
void Landscape(const Cell& c) { DrawOpaque(c.x, c.y, g_landscape, 64, 40, 64 + kSide, 40 + kSide); }
// The landscape's lower left, the house in the corner the zooms enlarge.
void HouseCorner(const Cell& c) { DrawOpaque(c.x, c.y, g_landscape, 8, 128, 8 + kSide, 128 + kSide); }
// The sprite over the landscape: the blends' source and background.
constexpr int kSpriteAt = (kSide - 96) / 2;

// The wave members move at this many degrees a second.
constexpr float kWaveSpeed = 120.0f;

// Each entry draws the landscape and then the sprite, 16 pixels in from the cell's corner: (128 -
// 96) / 2. The comma operator keeps that order, which matters because the second draw mixes with
// what the first one left. The table is not const, since Keys writes the values back into it.
Member g_blends[] = {
    {"DrawHalf", 0, 0, 0, 0, nullptr,
     [](const Cell& c, float) { Landscape(c), DrawHalf(c.x + kSpriteAt, c.y + kSpriteAt, g_sprite, 0, 0, 96, 96); }},
    {"DrawAlpha", 0.5f, 0.05f, 0, 1, "alpha %.2f",
     [](const Cell& c, float v) { Landscape(c), DrawAlpha(c.x + kSpriteAt, c.y + kSpriteAt, v, g_sprite, 0, 0, 96, 96); }},
    {"DrawAlphaRGB", 0.8f, 0.05f, 0, 1, "red %.2f",
     [](const Cell& c, float v) {
         // One parameter drives two channels in opposite directions while green stays at a half:
         // 0.8 gives red 0.8, green 0.5, blue 0.2.
         Landscape(c), DrawAlphaRGB(c.x + kSpriteAt, c.y + kSpriteAt, v, 0.5f, 1.0f - v, g_sprite, 0, 0, 96, 96);
     }},
    {"DrawCrossFade", 16, 1, 0, 31, "level %.0f",
     [](const Cell& c, float v) { Landscape(c), DrawCrossFade(c.x + kSpriteAt, c.y + kSpriteAt, I(v), g_sprite, 0, 0, 96, 96); }},
    {"DrawCrossFadeRGB", 24, 1, 0, 31, "red %.0f",
     [](const Cell& c, float v) {
         // Red and green always add up to 31 and blue stays at 16, so the start value 24 passes
         // 24, 7, 16.
         Landscape(c), DrawCrossFadeRGB(c.x + kSpriteAt, c.y + kSpriteAt, I(v), 31 - I(v), 16, g_sprite, 0, 0, 96, 96);
     }},
    {"DrawAlphaGradient", 3, 1, 1, 16, "every %.0f rows",
     [](const Cell& c, float v) {
         // The lowest value is 1, so the row interval passed here is never 0.
         Landscape(c), DrawAlphaGradient(c.x + kSpriteAt, c.y + kSpriteAt, 0.4f, 0.4f, 0.4f, 1, 0, I(v), g_sprite, 0, 0, 96, 96);
     }},
    {"DrawCrossFadeGradient", 3, 1, 1, 16, "every %.0f columns",
     [](const Cell& c, float v) {
         Landscape(c), DrawCrossFadeGradient(c.x + kSpriteAt, c.y + kSpriteAt, 0, 0, 0, 0, 0, I(v), g_sprite, 0, 0, 96, 96);
     }},
    {"DrawAdd", 0, 0, 0, 0, nullptr,
     [](const Cell& c, float) { Landscape(c), DrawAdd(c.x + kSpriteAt, c.y + kSpriteAt, g_sprite, 0, 0, 96, 96); }},
    {"DrawAddLevel", 0.5f, 0.05f, 0, 1, "strength %.2f",
     [](const Cell& c, float v) { Landscape(c), DrawAddLevel(c.x + kSpriteAt, c.y + kSpriteAt, v, g_sprite, 0, 0, 96, 96); }},
    {"DrawSubtract", 0, 0, 0, 0, nullptr,
     [](const Cell& c, float) { Landscape(c), DrawSubtract(c.x + kSpriteAt, c.y + kSpriteAt, g_sprite, 0, 0, 96, 96); }},
    {"DrawSmoothEdges", 0, 0, 0, 0, nullptr,
     [](const Cell& c, float) { Landscape(c), DrawSmoothEdges(c.x + kSpriteAt, c.y + kSpriteAt, g_sprite, 0, 0, 96, 96); }},
};

// All but DrawGlow take their picture straight from the landscape and need nothing drawn beneath.
// DrawChannels takes its value apart into bits: the start value 5 is 4 + 1, so the red and blue
// arguments are non-zero and green is 0.
Member g_colours[] = {
    {"DrawChannels", 5, 1, 0, 7, "mask %.0f (4 red 2 green 1 blue)",
     [](const Cell& c, float v) { DrawChannels(c.x, c.y, I(v) & 4, I(v) & 2, I(v) & 1, g_landscape, 64, 40, 192, 168); }},
    {"DrawBrightness", 1.4f, 0.1f, 0, 2, "factor %.1f",
     [](const Cell& c, float v) { DrawBrightness(c.x, c.y, v, g_landscape, 64, 40, 192, 168); }},
    {"DrawBrightnessRGB", 0.6f, 0.1f, 0, 1, "red %.1f",
     [](const Cell& c, float v) { DrawBrightnessRGB(c.x, c.y, v, 1.0f, 1.0f - v, g_landscape, 64, 40, 192, 168); }},
    {"DrawDarken", 20, 1, 0, 31, "level %.0f",
     [](const Cell& c, float v) { DrawDarken(c.x, c.y, I(v), g_landscape, 64, 40, 192, 168); }},
    {"DrawDarkenRGB", 12, 1, 0, 31, "red %.0f",
     [](const Cell& c, float v) { DrawDarkenRGB(c.x, c.y, I(v), 31, 31 - I(v), g_landscape, 64, 40, 192, 168); }},
    {"DrawBlur", 4, 1, 1, 12, "size %.0f",
     [](const Cell& c, float v) { DrawBlur(c.x, c.y, I(v), g_landscape, 64, 40, 192, 168); }},
    {"DrawGrey", 0, 0, 0, 0, nullptr, [](const Cell& c, float) { DrawGrey(c.x, c.y, g_landscape, 64, 40, 192, 168); }},
    {"DrawGlow", 1, 1, 0, 4, "shift %.0f",
     [](const Cell& c, float v) {
         // The three shifts stay one apart: 1 passes 1, 2, 3, and the highest value, 4, passes 4,
         // 5, 6.
         DrawGlow(c.x + kSpriteAt, c.y + kSpriteAt, I(v), I(v) + 1, I(v) + 2, 0xFF, 1, g_sprite, 0, 0, 96, 96);
     }},
};

Member g_geometry[] = {
    {"DrawMirrored", 3, 1, 0, 3, "mode %.0f", [](const Cell& c, float v) { DrawMirrored(c.x, c.y, I(v), g_landscape, 64, 40, 192, 168); }},
    {"DrawRipple", 12, 2, 0, 40, "amplitude %.0f",
     [](const Cell& c, float v) { DrawRipple(c.x, c.y - 8, I(v), 12, 1, 1.0f, 0.0f, g_landscape, 64, 40, 192, 168); }},
    {"DrawRotated", 30, 5, 0, 355, "angle %.0f",
     [](const Cell& c, float v) { Landscape(c), DrawRotated(c.x, c.y, kSide, kSide, I(v), g_sprite, 0, 0, 96, 96); }},
    {"DrawRotatedMirror", 20, 5, 0, 355, "angle %.0f",
     [](const Cell& c, float v) { DrawRotatedMirror(c.x, c.y, kSide, kSide, I(v), g_landscape, 64, 40, 160, 136); }},
    {"DrawRotatedZoom", 1.5f, 0.1f, 0.3f, 3, "zoom %.1f",
     [](const Cell& c, float v) {
         // The angle comes from the frame counter, which leaves the keys free for the zoom. One
         // degree a frame makes a full turn in 360 frames, six seconds at the demo's 60 frames a
         // second.
         Landscape(c), DrawRotatedZoom(c.x, c.y, kSide, kSide, g_frame % 360, v, g_sprite, 0, 0, 96, 96);
     }},
    {"DrawRotatedZoomMirror", 0.6f, 0.1f, 0.3f, 3, "zoom %.1f",
     [](const Cell& c, float v) {
         DrawRotatedZoomMirror(c.x, c.y, kSide, kSide, g_frame % 360, v, g_sprite, 0, 0, 96, 96);
     }},
    {"DrawFloor", 45, 5, 0, 355, "angle %.0f",
     [](const Cell& c, float v) {
         DrawFloor(c.x, c.y, kSide, kSide, I(v), 0.3f, 0.02f, 0.3f, 0.02f, 1.0f, 0.9f, 0.7f, g_texture, 0, 0, 128, 128);
     }},
    {"DrawSmear", 70, 4, 0, 127, "column %.0f",
     [](const Cell& c, float v) { DrawSmear(c.x, c.y, 0, I(v), g_landscape, 0, 40, 128, 168); }},
    {"DrawDisplace", 0.9f, 0.05f, 0, 1, "strength %.2f",
     [](const Cell& c, float v) { Landscape(c), DrawDisplace(c.x + kSpriteAt, c.y + kSpriteAt, v, g_sprite, 0, 0, 96, 96); }},
};

// DrawTiledScroll is given no position and DrawWaveBand only a top and a bottom row, so it is the
// clip area Grid sets that confines them to their cell.
Member g_rows[] = {
    {"DrawWave", 8, 1, 0, 30, "amplitude %.0f",
     [](const Cell& c, float v) { DrawWave(c.x, c.y, I(v), 2, kWaveSpeed, g_landscape, 64, 40, 192, 168, 0); }},
    {"DrawTiledScroll", 30, 10, -200, 200, "speed %.0f",
     [](const Cell&, float v) { DrawTiledScroll(v, v / 2, g_sprite, 0, 0, 96, 96); }},
    {"DrawWaveScroll", 6, 1, 0, 30, "amplitude %.0f",
     [](const Cell& c, float v) { DrawWaveScroll(c.x, c.y, I(v), 1, kWaveSpeed, 40.0f, g_landscape, 64, 40, 192, 168); }},
    {"DrawWaveBand", 10, 1, 0, 30, "amplitude %.0f",
     [](const Cell& c, float v) { DrawWaveBand(c.y, c.y + kSide, I(v), 1, kWaveSpeed, 20.0f, g_texture, 0, 0, 128, 128); }},
    {"DrawRowMosaic", 6, 1, 1, 32, "n %.0f", [](const Cell& c, float v) { DrawRowMosaic(c.x, c.y, I(v), g_landscape, 64, 40, 192, 168); }},
    {"DrawScanlines", 2, 1, -8, 8, "step %.0f", [](const Cell& c, float v) { DrawScanlines(c.x, c.y, I(v), g_landscape, 64, 40, 192, 168); }},
    {"DrawJitter", 4, 1, 0, 20, "amount %.0f", [](const Cell& c, float v) { DrawJitter(c.x, c.y, I(v), g_landscape, 64, 40, 192, 168); }},
    {"DrawRoll", 40, 10, 0, 300, "speed %.0f", [](const Cell& c, float v) { DrawRoll(c.x, c.y, 1, v, g_landscape, 64, 40, 192, 168); }},
};

// These work on pixels already in the back buffer, so every entry first draws its picture again.
// That way the effect starts from the same image each frame and does not pile up from one frame to
// the next.
Member g_filters[] = {
    {"FilterRise", 12, 2, 1, 60, "%.0f passes",
     [](const Cell& c, float v) {
         Landscape(c);
         // The value is the number of passes over the same area, each working on the result of the
         // one before, so the cost grows with it.
         for (int i = 0; i < I(v); ++i) FilterRise(c.x, c.y, kSide, kSide);
     }},
    {"FilterRiseRGB", 12, 2, 1, 60, "%.0f passes, red",
     [](const Cell& c, float v) {
         Landscape(c);
         for (int i = 0; i < I(v); ++i) FilterRiseRGB(1, 0, 0, c.x, c.y, kSide, kSide);
     }},
    {"FilterBlur", 4, 1, 1, 20, "%.0f passes",
     [](const Cell& c, float v) {
         Landscape(c);
         for (int i = 0; i < I(v); ++i) FilterBlur(c.x, c.y, kSide, kSide);
     }},
    {"FilterBlurRGB", 8, 1, 1, 20, "%.0f passes, blue",
     [](const Cell& c, float v) {
         Landscape(c);
         for (int i = 0; i < I(v); ++i) FilterBlurRGB(0, 0, 1, c.x, c.y, kSide, kSide);
     }},
    {"Zoom2", 0, 1, 0, 1, "sparse %.0f", [](const Cell& c, float v) { HouseCorner(c), Zoom2(c.x, c.y, 64, 64, I(v)); }},
    {"Zoom4", 1, 1, 0, 1, "sparse %.0f", [](const Cell& c, float v) { HouseCorner(c), Zoom4(c.x, c.y, 32, 32, I(v)); }},
    {"MosaicCircle", 8, 1, 1, 32, "cell %.0f", [](const Cell& c, float v) { Landscape(c), MosaicCircle(c.x + 64, c.y + 64, 56, I(v)); }},
    {"FilterNoise", 2, 1, 0, 5, "shift %.0f", [](const Cell& c, float v) { Landscape(c), FilterNoise(I(v), c.x, c.y, kSide, kSide); }},
    {"FilterNoiseRGB", 3, 1, 0, 5, "shift %.0f, green",
     [](const Cell& c, float v) { Landscape(c), FilterNoiseRGB(0, 1, 0, I(v), c.x, c.y, kSide, kSide); }},
};

// The tunnel's settings; a change builds the map again.
constexpr int kTunnelX = 160, kTunnelY = DemoTop + 72, kTunnelW = 480, kTunnelH = 360;
// Tunnel reads these by position: 0 to 3 go to BuildTunnel in this order and 4 is the scroll
// speed. Moving or inserting a row means changing the indices there.
Member g_tunnel[] = {
    {"sides", 8, 1, 2, 16, "%.0f", nullptr},
    {"movement", 0, 1, 0, 4, "%.0f", nullptr},
    {"distance kind", 0, 1, 0, 6, "%.0f", nullptr},
    {"depth kind", 0, 1, 0, 5, "%.0f", nullptr},
    {"speed", 60, 10, -300, 300, "%.0f pixels a second", nullptr},
};
// False until the tunnel page is first shown, so the map is not built for a visitor who never
// opens it. Leaving the page or the scene keeps the map.
bool g_tunnelBuilt = false;
// Kept as floats so that fractions of a pixel add up. At speed 60 and 60 frames a second, V grows
// by 1 a frame and U by 0.25; rounding the sum moves U one pixel every four frames, while rounding
// each step would hold it still.
float g_tunnelU = 0, g_tunnelV = 0;

// Wipes reads these by position and only when O or C is pressed, so a change made during a wipe
// counts from the next start.
Member g_wipes[] = {
    {"type", 7, 1, 1, 9, "%.0f", nullptr},
    {"speed", 400, 50, 0, 2000, "%.0f pixels a second", nullptr},
    {"band", 80, 10, 0, 400, "%.0f pixels (types 8 and 9)", nullptr},
};

struct Page {
    const char* name;
    Member* members;
    int count;
};
// The position in this table is also the page's digit key less one and its index in g_chosen.
// kTunnelPage and kWipePage name positions here and must follow any reordering.
const Page kPages[] = {
    {"blends", g_blends, static_cast<int>(std::size(g_blends))},
    {"colours", g_colours, static_cast<int>(std::size(g_colours))},
    {"geometry", g_geometry, static_cast<int>(std::size(g_geometry))},
    {"rows", g_rows, static_cast<int>(std::size(g_rows))},
    {"filters", g_filters, static_cast<int>(std::size(g_filters))},
    {"tunnel", g_tunnel, static_cast<int>(std::size(g_tunnel))},
    {"wipes", g_wipes, static_cast<int>(std::size(g_wipes))},
};
constexpr int kTunnelPage = 5, kWipePage = 6;
int g_page = 0;
// One chosen row for each page, so coming back to a page finds the choice as it was left.
int g_chosen[std::size(kPages)] = {};

// Puts the wipe state and the clip area back together: a wipe that is half done or shut leaves a
// reduced clip area behind, and idling the state alone would go on cutting later draws.
void ResetClip() {
    WipeState = WipeIdle;
    SetClipRect(0, 0, ScreenWidth, ScreenHeight);
}

void Enter() {
    if (g_landscape == 0) {
        g_landscape = LoadObject("demo\\landscape.bmp", 2);
        g_sprite = LoadObject("demo\\effect_sprite.bmp", 2);
        g_texture = LoadObject("demo\\effect_texture.bmp", 2);
    }
    ResetClip();
}

// The clip area is shared with the other scenes, so a wipe left closed here would otherwise cut
// their pictures.
void Leave() { ResetClip(); }

void Keys() {
    for (int p = 0; p < static_cast<int>(std::size(kPages)); ++p) {
        // A digit's key code equals its character, so '1' + p covers 1 to 7. Pressing the current
        // page's own digit is ignored, which lets a running wipe go on.
        if (DemoPressed('1' + p) && p != g_page) {
            ResetClip();
            g_page = p;
        }
    }
    // Looked up after the page switch, so the arrow keys of this frame already act on the new
    // page.
    const Page& page = kPages[g_page];
    int& chosen = g_chosen[g_page];
    if (DemoPressed(elSystem::VK_DOWN)) chosen = (chosen + 1) % page.count;
    if (DemoPressed(elSystem::VK_UP)) chosen = (chosen + page.count - 1) % page.count;
    Member& m = page.members[chosen];
    // Compared at the end to tell a real change from a key pressed at the limit, which must not
    // cost a new tunnel map.
    const float before = m.value;
    if (DemoPressed(elSystem::VK_RIGHT)) m.value = m.value + m.step > m.high ? m.high : m.value + m.step;
    // The clamp can shift the grid of steps: FilterRise goes 12, 10 and so on to 2, then stops at
    // 1 instead of 0, and Right leads from there to 3.
    if (DemoPressed(elSystem::VK_LEFT)) m.value = m.value - m.step < m.low ? m.low : m.value - m.step;
    if (g_page == kTunnelPage && m.value != before) g_tunnelBuilt = false;
}

// The member's name, its value below it when `below`, else beside it.
void Label(int x, int y, const Member& m, bool chosen, bool below) {
    char value[64] = "";
    // Each format must take exactly one floating-point value, as m.value is passed as a double.
    // Without a format the buffer stays empty and the name stands alone.
    if (m.format) std::snprintf(value, sizeof value, m.format, m.value);
    DemoText(x, y, "%s%s %s", chosen ? "> " : "  ", m.name, below ? "" : value);
    if (below && m.format) DemoText(x + 16, y + 16, "%s", value);
}

// Up to twelve members, four a row, each clipped to its own picture area.
void Grid(const Page& page) {
    for (int i = 0; i < page.count; ++i) {
        // Columns are 198 pixels apart and rows 172. Member 5 is in column 1 of row 1, at x = 8 +
        // 198 = 206 and y = 24 + 48 + 172 = 244. A fourth row would start at 588, below
        // DemoBottom, hence the limit of twelve.
        const int x = 8 + (i % 4) * 198, y = DemoTop + 48 + (i / 4) * 172;
        const Cell c{x + 34, y};
        SetClipRect(c.x, c.y, c.x + kSide, c.y + kSide);
        page.members[i].draw(c, page.members[i].value);
        // Opened again before the label, which lies below the picture area, and so that the last
        // cell's clip area does not outlive the loop.
        SetClipRect(0, 0, ScreenWidth, ScreenHeight);
        Label(x, y + kSide + 2, page.members[i], i == g_chosen[g_page], true);
    }
}

void Tunnel() {
    const float* v = &g_tunnel[0].value;
    if (!g_tunnelBuilt) {
        BuildTunnel(128, 128, kTunnelW, kTunnelH, -1, -1, I(v[0]), I(g_tunnel[1].value), I(g_tunnel[2].value),
                    I(g_tunnel[3].value));
        g_tunnelBuilt = true;
    }
    // U moves at a quarter of V's speed, so the texture drifts slantwise. Scaling by FrameTime
    // keeps the speed independent of the frame rate.
    g_tunnelU += elSystem::FrameTime * g_tunnel[4].value / 4.0f;
    g_tunnelV += elSystem::FrameTime * g_tunnel[4].value;
    DrawTunnel(kTunnelX, kTunnelY, I(g_tunnelU), I(g_tunnelV), g_texture);
    for (int i = 0; i < static_cast<int>(std::size(g_tunnel)); ++i)
        Label(40 + (i % 3) * 250, DemoTop + 32 + (i / 3) * 18, g_tunnel[i], i == g_chosen[kTunnelPage], false);
}

void Wipes() {
    // The first argument is 0 to open and 1 to close; the other three are the page's settings at
    // the moment of the key press.
    if (DemoPressed('O')) StartWipe(0, I(g_wipes[0].value), g_wipes[1].value, I(g_wipes[2].value));
    if (DemoPressed('C')) StartWipe(1, I(g_wipes[0].value), g_wipes[1].value, I(g_wipes[2].value));
    if (DemoPressed('X')) CloseWipe();
    // One step a frame, taken after the keys and before the pictures, so that a wipe started now
    // already shows in this frame. It is called nowhere else in the scene.
    StepWipe();
    // Plain copies, which the clip area cuts (a stretched copy would not be).
    for (int i = 0; i < 6; ++i) DrawOpaque(16 + (i % 3) * 256, DemoTop + 80 + (i / 3) * 256, g_landscape, 0, 0, 256, 256);
    // Five sprites, each 40 degrees ahead of its left neighbour, turn two degrees a frame and come
    // round after 180 frames.
    for (int i = 0; i < 5; ++i) DrawRotated(80 + i * 130, DemoTop + 250, 120, 120, (g_frame * 2 + i * 40) % 360, g_sprite, 0, 0, 96, 96);
    for (int i = 0; i < static_cast<int>(std::size(g_wipes)); ++i)
        Label(40 + i * 250, DemoTop + 32, g_wipes[i], i == g_chosen[kWipePage], false);
    DemoText(40, DemoTop + 50, "O: open  C: close  X: shut at once    state %d (1 opening, 2 closing, -1 shut)  opened %d  closed %d",
             WipeState, WipeOpened, WipeClosed);
    DemoText(40, DemoTop + 66, "clip area (%d, %d)-(%d, %d)", ClipRect.left, ClipRect.top, ClipRect.right, ClipRect.bottom);
}

void Frame() {
    ++g_frame;
    // Read before anything is drawn, so a new page or value shows in the same frame.
    Keys();
    DemoText(8, DemoTop + 4, "1-7: page (%s%s%s%s%s%s%s)   Up/Down: choose   Left/Right: change", "blends, ",
             "colours, ", "geometry, ", "rows, ", "filters, ", "tunnel, ", "wipes");
    DemoText(8, DemoTop + 20, "page %d: %s", g_page + 1, kPages[g_page].name);
    // The two settings pages need procedures of their own, because their members have no draw for
    // Grid to call.
    if (g_page == kTunnelPage)
        Tunnel();
    else if (g_page == kWipePage)
        Wipes();
    else
        Grid(kPages[g_page]);
}

}  // namespace

// A const object at namespace scope is local to its source file unless declared extern; without
// the word, the scene table could not link to it.
extern const DemoScene EffectsScene = {"effects", "Pixel effects, raster rows, filters, tunnel and wipes", Enter,
                                       Frame, Leave};
