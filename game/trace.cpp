#include "game/trace.h"

// The records join this object as the stage and the actors come in.
void WriteGameState(std::FILE* f, int frame) { std::fprintf(f, "{\"frame\":%d}\n", frame); }
