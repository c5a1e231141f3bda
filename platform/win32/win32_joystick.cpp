// Joysticks through the multimedia joystick calls: axes 0..65535 with the
// centre at 32767, as the system reports them, moved to the layer's signed
// units; a device's id grows each time it is seen attached again.
#include "platform/core/backend.h"
#include "platform/win32/win32_system.h"

namespace plat::win32 {
namespace {

constexpr int kMaxDevices = 16;

struct Win32Joysticks final : plat::detail::JoystickService {
    int nextId = 1;
    int ids[kMaxDevices] = {};   // 0: not attached

    bool Poll(UINT device, JOYINFOEX* info) {
        *info = JOYINFOEX{};
        info->dwSize = sizeof *info;
        info->dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;
        return joyGetPosEx(device, info) == JOYERR_NOERROR;
    }
    void Start() override {}
    int Connected(int* out, int max) override {
        int n = 0;
        const UINT devices = joyGetNumDevs();
        for (UINT d = 0; d < kMaxDevices; ++d) {
            JOYINFOEX info;
            const bool there = d < devices && Poll(d, &info);
            if (!there) {
                ids[d] = 0;
                continue;
            }
            if (!ids[d]) ids[d] = nextId++;
        }
        // The smallest ids, the longest attached, first.
        for (int pass = 0; pass < kMaxDevices && n < max; ++pass) {
            int best = -1;
            for (int d = 0; d < kMaxDevices; ++d) {
                if (!ids[d]) continue;
                bool taken = false;
                for (int i = 0; i < n; ++i) taken = taken || out[i] == ids[d];
                if (!taken && (best < 0 || ids[d] < ids[best])) best = d;
            }
            if (best < 0) break;
            out[n++] = ids[best];
        }
        return n;
    }
    bool Read(int id, plat::detail::NativeJoystick* j) override {
        for (UINT d = 0; d < kMaxDevices; ++d) {
            if (ids[d] != id) continue;
            JOYINFOEX info;
            if (!Poll(d, &info)) {
                ids[d] = 0;
                return false;
            }
            *j = plat::detail::NativeJoystick{};
            j->x = static_cast<int>(info.dwXpos) - 32768;
            j->y = static_cast<int>(info.dwYpos) - 32768;
            for (int b = 0; b < 4; ++b) j->buttons[b] = (info.dwButtons >> b) & 1;
            return true;
        }
        return false;
    }
};

Win32Joysticks g_joysticks;

}  // namespace

plat::detail::JoystickService* Joysticks() { return &g_joysticks; }

}  // namespace plat::win32
