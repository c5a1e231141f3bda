// Display set-up and the screen state shared by the drawing operations.
#pragma once
#include <cstdint>
#include "system/display_state.h"
#include "system/platform_names.h"

namespace elDraw {

// One channel of the back buffer's pixel format.
struct ChannelFormat {
    std::uint32_t Mask;
    std::uint16_t Shift;    // zero bits below the mask
    std::uint32_t Max;      // Mask >> Shift: 31, 63 or 255
    std::uint16_t Shift5;   // left shift that puts a 5-bit value at the top of the channel
};

constexpr int RedChannel = 0;
constexpr int GreenChannel = 1;
constexpr int BlueChannel = 2;

struct PixelFormatRecord {
    ChannelFormat Channel[3];   // red, green, blue
};

extern plat::DisplayDevice* DirectDrawObject;
extern plat::Surface* PrimarySurface;
extern plat::Surface* BackBuffer;
extern plat::Clipper* WindowClipper;
using elSystem::ScreenWidth;
using elSystem::ScreenHeight;
extern int ColorDepth, ColorDepthAlt1, ColorDepthAlt2;
extern int HardwareDevice;
extern int CanStretch;
extern PixelFormatRecord PixelFormatInfo;
extern std::uint32_t WhiteColor;
extern std::uint32_t HalfMask;
extern plat::Rect ClipRect;
extern plat::Rect PresentSource;
using elSystem::VSyncWait;

// Builds the display, the internal sprites and the tables, then starts the
// other services. Width -1 takes the shell's window size. 1, or 0 after an
// error box.
int Screen(int width, int height, int memoryMode);
void SetColorDepth(int depth, int alt1, int alt2);
// Before Screen: a windowed start on a display with fewer colours than asked
// offers full screen. 0 when the program is being shut down.
int CheckColorDepth(const char* settingName);
void Release();
int DisplayDepth();
int IsWindowed();
void SetClipRect(int left, int top, int right, int bottom);

// Fills PixelFormatInfo, WhiteColor and HalfMask; false when a channel mask is 0.
bool AnalysePixelFormat(const plat::PixelFormat& format);

}  // namespace elDraw
