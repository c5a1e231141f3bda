// The random generator of the game and the effects. Its sequence is the one
// the C runtime of the framework's first platform gives, the same on every
// platform, so a seed replays the same game everywhere.
#pragma once

namespace elSystem {

constexpr int RandMax = 0x7FFF;

// As srand: a sequence never seeded runs as if seeded with 1.
void Srand(unsigned seed);
// As rand: 0..RandMax.
int Rand();

// For a loop that draws many numbers in a row with nothing else drawing in
// between: the next count values Rand() would give, not yet drawn, worked
// out side by side instead of one after the other.
void RandAhead(int* out, int count);
// As count calls of Rand() whose values are not used.
void RandSkip(int count);

}  // namespace elSystem
