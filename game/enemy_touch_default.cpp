// Weak stand-ins so the party runs before the enemy kinds exist: a kind's
// own definition replaces its entry at link time.
#include "game/enemy_touch.h"

__attribute__((weak)) bool BrawlerTouch(float, float, int) { return false; }
__attribute__((weak)) bool ArcherTouch(float, float, int) { return false; }
__attribute__((weak)) bool ProwlerTouch(float, float, int) { return false; }
__attribute__((weak)) bool SentryTouch(float, float, int) { return false; }
