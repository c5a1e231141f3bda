// The game's scene: start-up, the frame sequence and the dragon latch.
#pragma once

extern int DragonActive;

// Back to the state before GameInit (a second run in the same process).
void ResetGame();
