// Pads through the Gamepad API, read as the SDL backend reads a game
// controller: the left stick or the d-pad, A B X Y, Back and the shoulders.
#include "platform/core/backend.h"
#include "platform/web/web.h"

namespace plat::web {
namespace {

// The standard mapping's buttons.
enum { kA = 0, kB = 1, kX = 2, kY = 3, kLeftShoulder = 4, kRightShoulder = 5, kBack = 8,
       kUp = 12, kDown = 13, kLeft = 14, kRight = 15, kButtons = 17 };

int ToAxis(int thousandths) {
    const long v = thousandths * 32768L / 1000;
    return static_cast<int>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
}

struct PagePads final : plat::detail::JoystickService {
    void Start() override {}
    int Connected(int* ids, int max) override { return web_pad_ids(ids, max); }
    bool Read(int id, plat::detail::NativeJoystick* j) override {
        int axes[2] = {0, 0}, buttons[kButtons] = {};
        if (!web_pad_read(id, axes, buttons)) return false;
        j->x = ToAxis(axes[0]);
        j->y = ToAxis(axes[1]);
        if (buttons[kLeft]) j->x = -32768;
        if (buttons[kRight]) j->x = 32767;
        if (buttons[kUp]) j->y = -32768;
        if (buttons[kDown]) j->y = 32767;
        const int face[4] = {kA, kB, kX, kY};
        for (int b = 0; b < 4; ++b) j->buttons[b] = buttons[face[b]] != 0;
        j->back = buttons[kBack] != 0;
        j->leftShoulder = buttons[kLeftShoulder] != 0;
        j->rightShoulder = buttons[kRightShoulder] != 0;
        return true;
    }
};

}  // namespace

plat::detail::JoystickService* Joysticks() {
    static PagePads service;
    return &service;
}

}  // namespace plat::web
