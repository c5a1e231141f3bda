// What the shell and the display above it share: the screen's size, the
// transition and the scroll display that hold the keys back, the wait for
// the vertical blank. Kept here, and named by the display as its own
// (draw/display.h, draw/present.h). The display's calls the shell makes at
// its places in the order of calls go through a table the shell declares
// and the display defines (draw/hooks.cpp), as the framework declares
// GameInit and the game defines it.
#pragma once

namespace elSystem {

extern int ScreenWidth, ScreenHeight;   // 0 before the display is set up
extern int TransitionLevel;   // frame 1..10 running, 0 none
extern int TransitionStep;    // +1 forward, -1 backward, 0 none
extern int ScrollOn;          // the scroll display is on
// Virtual key held while the scroll display is on (kept by the key handling).
extern int ScrollKey;
// 1: the present operation waits for the vertical blank (frame pacing off).
extern int VSyncWait;

struct DisplayHookTable {
    void (*flip)();         // the pass: a forward transition's frame
    void (*cancelWipe)();   // the pass: a scene change
    void (*flipToGdi)();    // an error box: the desktop's surface to the front
    void (*freeFonts)();    // the shutdown, first
    void (*release)();      // the shutdown, after the sound
};
extern const DisplayHookTable DisplayHooks;

}  // namespace elSystem
