// Presentation of the back buffer, with the screen transition and the scroll
// display drawn over it first.
#pragma once

namespace elDraw {

// Screen transition: a 640 x 48 strip of ten 64 x 48 pattern frames.
extern int TransitionPattern;
extern int TransitionLevel;   // frame 1..10 running, 0 none
extern int TransitionStep;    // +1 forward, -1 backward, 0 none

// Scroll display: a tall picture over a moving tiled background.
extern int ScrollOn;
extern int ScrollImage;
extern int ScrollTile;
extern int ScrollHeight;
extern float ScrollPos;
extern float ScrollTileX, ScrollTileY;
// Virtual key held while the scroll display is on (kept by the key handling).
extern int ScrollKey;

void Flip();
void LoadTransitionPattern(const char* name);
void TransitionForward();
void TransitionBackward();
void LoadScroll(const char* tallName, const char* tileName, int height);
void ToggleScroll();

// The overlays, one step per Flip.
void DrawTransition();
void DrawScroll();

}  // namespace elDraw
