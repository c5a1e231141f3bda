// Scripted joysticks: devices a test plugs in, moves and pulls out.
#include <algorithm>
#include "platform/core/backend.h"
#include "platform/headless/headless_state.h"

namespace plat::headless {

namespace detail {

namespace {
// Tests edit a list of devices in the shared state, and the service reports from it at the moment
// of each call, so a change shows at the next read. Find links both sides by device id. Its
// pointer leads into the vector and must not be kept across an attach or detach.
Joystick* Find(int id) {
    for (Joystick& j : S().joysticks)
        if (j.id == id) return &j;
    return nullptr;
}
}  // namespace

struct HeadlessJoysticks final : plat::detail::JoystickService {
    void Start() override { ++S().joystickStarts; }
    // Ids come out in the order of attachment. Devices beyond max are left out of both the array
    // and the returned count.
    int Connected(int* ids, int max) override {
        int n = 0;
        for (const Joystick& j : S().joysticks)
            if (n < max) ids[n++] = j.id;
        return n;
    }
    bool Read(int id, plat::detail::NativeJoystick* out) override {
        const Joystick* j = Find(id);
        // A device pulled out after Connected listed it ends here, with out untouched.
        if (!j) return false;
        out->x = j->x;
        out->y = j->y;
        std::copy(j->buttons, j->buttons + 4, out->buttons);
        out->back = j->back;
        out->leftShoulder = j->leftShoulder;
        out->rightShoulder = j->rightShoulder;
        return true;
    }
};

plat::detail::JoystickService* Joysticks() {
    static HeadlessJoysticks service;
    return &service;
}

}  // namespace detail

int AttachJoystick() {
    detail::State& s = detail::S();
    s.joysticks.push_back(detail::Joystick{s.nextJoystickId, 0, 0, {}, false, false, false});
    // Ids are not reused after a detach, so an old id cannot reach a newer device.
    return s.nextJoystickId++;
}

void DetachJoystick(int device) {
    auto& list = detail::S().joysticks;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const detail::Joystick& j) { return j.id == device; }),
               list.end());
}

void SetJoyPosition(int device, int x, int y) {
    if (detail::Joystick* j = detail::Find(device)) {
        // The script's 0..65535 range is shifted to signed units: 0 becomes -32768, 32767 becomes
        // -1 and 65535 becomes 32767.
        j->x = std::clamp(x, 0, 65535) - 32768;
        j->y = std::clamp(y, 0, 65535) - 32768;
    }
}

void SetJoyButton(int device, int button, bool down) {
    detail::Joystick* j = detail::Find(device);
    // Buttons 1 to 4 map to indices 0 to 3, and 5 to 7 to the named fields below; other numbers
    // and unknown devices change nothing.
    if (j && button >= 1 && button <= 4) j->buttons[button - 1] = down;
    if (j && button == 5) j->back = down;
    if (j && button == 6) j->leftShoulder = down;
    if (j && button == 7) j->rightShoulder = down;
}

int JoystickStarts() { return detail::S().joystickStarts; }

}  // namespace plat::headless
