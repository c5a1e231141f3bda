// The game's records as one JSON object on one line, for the runner's
// --trace and --dump. Positions are the records' floats, unrounded.
#pragma once
#include <cstdio>

void WriteGameState(std::FILE* out, int frame);
