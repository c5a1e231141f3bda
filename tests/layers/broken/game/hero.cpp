// A game file that reaches the platform through a framework header, and past the include roots.
#include "draw/sprites.h"
#include "game/hero.h"
#include "../platform/display.h"
