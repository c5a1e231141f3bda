// Joysticks and pads through SDL's joystick and game-controller subsystems.
// A device is opened at its first read; one that went away is closed at the
// next look.
#include <errno.h>
#include <SDL.h>
#include <cstdio>
#include "platform/core/backend.h"

namespace plat::sdl {
namespace {

// Reads game devices by SDL instance id, so a caller keeps hold of the same device while others
// come and go. Start brings the subsystem up, Connected refreshes SDL's state and lists the ids,
// and Read turns one device into a NativeJoystick. The devices opened so far sit in a small packed
// table: Find adds to it, Close takes from it. Read does not refresh SDL itself, so its values are
// as recent as the last update, such as the one in Connected.
struct Device {
    SDL_JoystickID id;
    SDL_Joystick* joystick;
    SDL_GameController* pad;   // null for a plain joystick
};

constexpr int kOpenMax = 16;

// Writes only the axes the hat presses, so a centred hat leaves the stick's value alone and a
// pressed one overrides it. With the stick at (100, 200), left alone gives (-32768, 200). Should
// opposite bits both be set, right and down win, being tested last.
void FromHat(Uint8 hat, int* x, int* y) {
    if (hat & SDL_HAT_LEFT) *x = -32768;
    if (hat & SDL_HAT_RIGHT) *x = 32767;
    if (hat & SDL_HAT_UP) *y = -32768;
    if (hat & SDL_HAT_DOWN) *y = 32767;
}

struct SdlJoysticks final : plat::detail::JoystickService {
    // A failed start is remembered, so the message is printed once and the start is not tried
    // again.
    bool started = false, failed = false;
    // The first openCount entries are the live ones, in no particular order.
    Device open[kOpenMax] = {};
    int openCount = 0;

    void Start() override {
        // SDL_Quit (the backend's stop) or a stop of the subsystem closed every device.
        if (started && !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
            started = false;
            // The handles died with the subsystem, so the entries are dropped without closing them
            // again.
            openCount = 0;
        }
        if (started || failed) return;
        // The multimedia call reads a pad whatever window has the focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            std::fprintf(stderr, "%s: joysticks cannot be read: %s\n", program_invocation_short_name,
                         SDL_GetError());
            failed = true;
            return;
        }
        started = true;
    }

    void Close(int i) {
        // A pad owns its joystick handle, so only one of the two is closed.
        if (open[i].pad) SDL_GameControllerClose(open[i].pad);
        else SDL_JoystickClose(open[i].joystick);
        // The last entry fills the gap, so a Device pointer from Find does not outlast a Close.
        open[i] = open[--openCount];
    }

    int Connected(int* ids, int max) override {
        if (!started) return 0;
        SDL_JoystickUpdate();   // also where SDL notices devices plugged in or pulled out
        // Backwards, because Close moves the last entry into slot i: with three open, closing slot
        // 0 brings in entry 2, which was already checked.
        for (int i = openCount - 1; i >= 0; --i)
            if (!SDL_JoystickGetAttached(open[i].joystick)) Close(i);
        int n = 0;
        for (int i = 0, count = SDL_NumJoysticks(); i < count && n < max; ++i) {
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
            if (id >= 0) ids[n++] = id;
        }
        return n;
    }

    Device* Find(int id) {
        for (int i = 0; i < openCount; ++i)
            if (open[i].id == id) return &open[i];
        if (openCount == kOpenMax) return nullptr;
        for (int i = 0, count = SDL_NumJoysticks(); i < count; ++i) {
            // SDL opens by index, which shifts as devices change, so the index is looked up afresh
            // from the id.
            if (SDL_JoystickGetDeviceInstanceID(i) != id) continue;
            Device d{id, nullptr, nullptr};
            // A pad that will not open as a controller is tried as a plain joystick.
            if (SDL_IsGameController(i) && (d.pad = SDL_GameControllerOpen(i)))
                d.joystick = SDL_GameControllerGetJoystick(d.pad);
            else
                d.joystick = SDL_JoystickOpen(i);
            if (!d.joystick) return nullptr;
            open[openCount] = d;
            return &open[openCount++];
        }
        return nullptr;
    }

    bool Read(int id, plat::detail::NativeJoystick* j) override {
        Device* d = Find(id);
        if (!d || !SDL_JoystickGetAttached(d->joystick)) return false;
        if (d->pad) {
            j->x = SDL_GameControllerGetAxis(d->pad, SDL_CONTROLLER_AXIS_LEFTX);
            j->y = SDL_GameControllerGetAxis(d->pad, SDL_CONTROLLER_AXIS_LEFTY);
            Uint8 hat = 0;
            if (SDL_GameControllerGetButton(d->pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) hat |= SDL_HAT_LEFT;
            if (SDL_GameControllerGetButton(d->pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) hat |= SDL_HAT_RIGHT;
            if (SDL_GameControllerGetButton(d->pad, SDL_CONTROLLER_BUTTON_DPAD_UP)) hat |= SDL_HAT_UP;
            if (SDL_GameControllerGetButton(d->pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) hat |= SDL_HAT_DOWN;
            FromHat(hat, &j->x, &j->y);
            const SDL_GameControllerButton face[4] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                                                      SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y};
            for (int b = 0; b < 4; ++b) j->buttons[b] = SDL_GameControllerGetButton(d->pad, face[b]) != 0;
            j->back = SDL_GameControllerGetButton(d->pad, SDL_CONTROLLER_BUTTON_BACK) != 0;
            j->leftShoulder = SDL_GameControllerGetButton(d->pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER) != 0;
            j->rightShoulder = SDL_GameControllerGetButton(d->pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) != 0;
            return true;
        }
        SDL_Joystick* s = d->joystick;
        // An axis the device lacks reads as centred.
        j->x = SDL_JoystickNumAxes(s) > 0 ? SDL_JoystickGetAxis(s, 0) : 0;
        j->y = SDL_JoystickNumAxes(s) > 1 ? SDL_JoystickGetAxis(s, 1) : 0;
        if (SDL_JoystickNumHats(s) > 0) FromHat(SDL_JoystickGetHat(s, 0), &j->x, &j->y);
        for (int b = 0; b < 4; ++b) j->buttons[b] = b < SDL_JoystickNumButtons(s) && SDL_JoystickGetButton(s, b);
        j->back = j->leftShoulder = j->rightShoulder = false;
        return true;
    }
};

}  // namespace

plat::detail::JoystickService* Joysticks() {
    static SdlJoysticks service;
    return &service;
}

}  // namespace plat::sdl
