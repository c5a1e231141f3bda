// The desktop settings the backends read (platform/desktop.h sets them).
#pragma once
#include <string>

namespace plat::detail {

struct DesktopState {
    std::string iconFile, className;
    int startScale = 1;
    bool startFullScreen = false;
    void (*screenshot)() = nullptr;
};
DesktopState& Desktop();

// Where a picture of width x height shows in an output of outW x outH: the
// largest whole multiple that fits, centred, or scaled down to fit when not
// even 1x does. Called by the SDL window and display.
struct Placement {
    int x, y, width, height;
};
Placement FitPicture(int width, int height, int outW, int outH);

// The key `vk` arrives as: its binding, or itself. Called by PostKey.
int BoundKey(int vk);
// Turns what the connected pads hold into key presses and releases; called
// by each backend's Pump before it takes the native events.
void PollPadKeys();
// Back to no bindings, no pad keys and the defaults (headless Reset).
void ResetDesktop();

}  // namespace plat::detail
