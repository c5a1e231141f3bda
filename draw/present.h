// Presentation of the back buffer, with the screen transition and the scroll
// display drawn over it first.
#pragma once
#include "system/display_state.h"

namespace elDraw {

// Screen transition: a 640 x 48 strip of ten 64 x 48 pattern frames.
extern int TransitionPattern;
using elSystem::TransitionLevel;
using elSystem::TransitionStep;

// Scroll display: a tall picture over a moving tiled background.
using elSystem::ScrollOn;
extern int ScrollImage;
extern int ScrollTile;
extern int ScrollHeight;
extern float ScrollPos;
extern float ScrollTileX, ScrollTileY;
using elSystem::ScrollKey;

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
