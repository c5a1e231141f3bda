// The sound layer lies above the shell and the display, which still start,
// notify and release it at their places in the order of calls: through this
// table, declared here and defined by the sound layer (sound/hooks.cpp), as
// the framework declares GameInit and the game defines it.
#pragma once

namespace elSystem {

struct SoundHookTable {
    // The display set-up, in this order: the device and empty objects, then MIDI at rest.
    void (*startDevice)();
    void (*startMusic)();
    void (*release)();      // the shutdown, after the fonts and before the display
    void (*musicEnded)();   // a MIDI play reported its end (MM_MCINOTIFY, successful)
};
extern const SoundHookTable SoundHooks;

}  // namespace elSystem
