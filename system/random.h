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

}  // namespace elSystem
