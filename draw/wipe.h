// Wipes: ClipRect opened from or closed to a line or a point, one step a
// frame, so every clipped draw shows only the part the wipe has uncovered.
#pragma once
#include <cstdint>
#include "system/platform_names.h"

namespace elDraw {

constexpr int WipeIdle = 0, WipeOpening = 1, WipeClosing = 2, WipeShut = -1;

extern std::int32_t WipeState;
extern std::int32_t WipeType;      // pattern 1..9
extern float WipeSpeed;            // pixels per second
extern std::int32_t WipeBand;      // band width of patterns 8 and 9
extern std::int32_t WipeClosingFlag;
extern plat::Rect SavedClip;       // ClipRect as the wipe found it
extern std::int32_t WipeOpened, WipeClosed;   // set when a wipe of that kind has ended

// Type 0 picks one of 1..9 at random. 0 while a wipe runs, or for a type
// past 9 or below 0; else 1.
int StartWipe(int closing, int type, float speed, int band);
// Shuts the clip area at once, keeping it (or the one a running or shut
// wipe found) for the next wipe.
void CloseWipe();
// One frame of the running wipe; 0 when none runs.
int StepWipe();
// The shell's main loop at a scene change: a running wipe stops and the
// clip area it found comes back.
void CancelWipe();

}  // namespace elDraw
