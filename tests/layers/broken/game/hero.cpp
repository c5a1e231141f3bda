// A game file that reaches the platform through a framework header.
#include "draw/sprites.h"
#include "game/hero.h"
