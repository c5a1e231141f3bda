// The desktop settings the backends read (platform/desktop.h sets them).
#pragma once
#include <string>
#include "platform/desktop.h"

namespace plat::detail {

struct DesktopState {
    std::string iconFile, className;
    int startScale = 1;
    bool startFullScreen = false;
    Scaling fullScreenScaling = Scaling::Fit;
    void (*screenshot)() = nullptr;
};
DesktopState& Desktop();

// Where a picture of width x height shows in an output of outW x outH,
// centred: Integer, the largest whole multiple that fits, or scaled down to
// fit when not even 1x does; Fit, the largest size of the picture's shape
// that fits. Called by the SDL window and display.
struct Placement {
    int x, y, width, height;
};
Placement FitPicture(int width, int height, int outW, int outH, Scaling scaling);
// The window's size at start for a client of width x height: `scale` times
// it (0: the largest whole multiple that fits), cut to the largest whole
// multiple that fits a work area of areaW x areaH, or to the largest size of
// the client's shape when not even 1x does. No area (0) cuts nothing.
// Called by the SDL window.
struct Size {
    int width, height;
};
Size StartSize(int width, int height, int scale, int areaW, int areaH);

// The key `vk` arrives as: its binding, or itself. Called by PostKey.
int BoundKey(int vk);
// Turns what the connected pads hold into key presses and releases; called
// by each backend's Pump before it takes the native events.
void PollPadKeys();
// Back to no bindings, no pad keys and the defaults (headless Reset).
void ResetDesktop();

}  // namespace plat::detail
