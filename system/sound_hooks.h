// The sound layer lies above the shell and the display, which still start,
// notify and release it at their places in the order of calls: through these
// hooks, which each file of the sound layer that owns one fills before main
// runs (sound/device.cpp, sound/midi.cpp). What a program does not link
// stays empty, and its calls are skipped.
#pragma once

namespace elSystem {

struct SoundHookTable {
    // The display set-up, in this order: the device and empty objects, then MIDI at rest.
    void (*startDevice)();
    void (*startMusic)();
    void (*release)();      // the shutdown, after the fonts and before the display
    void (*musicEnded)();   // a MIDI play reported its end (MM_MCINOTIFY, successful)
};
extern SoundHookTable SoundHooks;

}  // namespace elSystem
