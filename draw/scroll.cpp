// The scroll display: a tiled picture moving behind the present.
#include "draw/blit.h"
#include "draw/display.h"
#include "draw/objects.h"
#include "draw/present.h"
#include "platform/display.h"
#include "system/pacing.h"

namespace elDraw {

int ScrollImage = 0;
int ScrollTile = 0;
int ScrollHeight = 0;
float ScrollPos = 0.0f;
float ScrollTileX = 0.0f, ScrollTileY = 0.0f;

namespace {
constexpr int kTileWidth = 64, kTileHeight = 48;
constexpr int kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28;
}  // namespace

// The first call creates both objects and keeps their numbers; later calls load the new pictures
// into those same numbers, so only ScrollImage needs testing. The position restarts at the top,
// and height becomes the limit DrawScroll scrolls within.
void LoadScroll(const char* tallName, const char* tileName, int height) {
    SetColorKey(0);
    if (ScrollImage == 0) {
        ScrollImage = LoadObject(tallName, 2);
        ScrollTile = LoadObject(tileName, 2);
    } else {
        SwapObject(tallName, ScrollImage, 2);
        SwapObject(tileName, ScrollTile, 2);
    }
    ScrollPos = 0.0f;
    ScrollHeight = height;
}

// Switching on needs a nonzero ScrollHeight, which LoadScroll sets.
void ToggleScroll() {
    if (ScrollOn == 1)
        ScrollOn = 0;
    else if (ScrollHeight != 0)
        ScrollOn = 1;
}

void DrawScroll() {
    if (ScrollOn != 1) return;
    const float t = elSystem::FrameTime;
    int offsetX = static_cast<int>(ScrollTileX);
    int offsetY = static_cast<int>(ScrollTileY);
    // Eleven 64x48 tiles each way span 704x528, so even at offsets of -63 and -47 they still cover
    // 640x480.
    for (int i = 0; i <= 10; ++i) {
        for (int j = 0; j <= 10; ++j)
            Draw(kTileWidth * i + offsetX, kTileHeight * j + offsetY, ScrollTile, 0, 0, kTileWidth, kTileHeight);
    }
    ScrollTileX -= t * 10.0f;
    ScrollTileY -= t * 10.0f;
    // Adding a tile instead of resetting to 0 keeps the overshoot: -64.25 becomes -0.25, where the
    // repeating pattern looks the same.
    if (ScrollTileX <= -kTileWidth) ScrollTileX += kTileWidth;
    if (ScrollTileY <= -kTileHeight) ScrollTileY += kTileHeight;

    int p = static_cast<int>(ScrollPos);
    int clipHeight = ClipRect.bottom - ClipRect.top;
    Draw(ClipRect.left, ClipRect.top, ScrollImage, 0, p, ClipRect.right - ClipRect.left, p + clipHeight);

    switch (ScrollKey) {
        case kVkUp: ScrollPos -= t * 100.0f; break;
        case kVkLeft: ScrollPos -= t * 300.0f; break;
        case kVkDown: ScrollPos += t * 100.0f; break;
        case kVkRight: ScrollPos += t * 300.0f; break;
        default: break;
    }
    // A picture shorter than the clip area ends at a negative position.
    if (ScrollPos < 0.0f) ScrollPos = 0.0f;
    // With height 1000 and a clip height of 480 the last position is 520. This limit is applied
    // after the one at 0, so it wins when it is negative.
    float last = static_cast<float>(ScrollHeight - clipHeight);
    if (ScrollPos > last) ScrollPos = last;
}

}  // namespace elDraw
