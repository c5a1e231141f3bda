// Everything the game draws with: the display, the objects, the copies, the
// fills and the present.
#pragma once
#include "draw/blit.h"
#include "draw/display.h"
#include "draw/fill.h"
#include "draw/objects.h"
#include "draw/present.h"
