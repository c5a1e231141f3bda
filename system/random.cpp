#include "system/random.h"
#include <cstdint>

namespace elSystem {

namespace {
std::uint32_t RandState = 1;
}

void Srand(unsigned seed) { RandState = seed; }

int Rand() {
    RandState = RandState * 214013u + 2531011u;
    return static_cast<int>((RandState >> 16) & 0x7FFF);
}

}  // namespace elSystem
