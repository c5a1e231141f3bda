// A framework file that calls into the game.
#include "game/hero.h"
