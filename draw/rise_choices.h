// Which pixels the rise filter averages and which it moves up as they are,
// as its noise table's entries give them.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include "draw/effect_tables.h"
#include "system/random.h"

namespace elDraw::effect {

// The rise's choices read from the noise table apart from the pixels, so
// that no pixel waits on the reading: an entry n gives n - 1 averages, then
// the pixel itself, and the reading moves on.
struct RiseChoices {
    int position;
    int pending;  // the current entry's averages still to give
    bool advanced = false;

    explicit RiseChoices(int at) : position(at), pending(std::max(NoiseTable[at] - 1, 0)) {}
    void Advance() {
        advanced = true;
        if (++position >= NoiseTableSize) position = elSystem::Rand() % 1000;
        pending = std::max(NoiseTable[position] - 1, 0);
    }
    // The next count pixels: writes the places of those averaged (the rest
    // move up as they are) and returns how many; `to` has room for 8 more.
    int Fill(std::uint16_t* to, int count) {
        int i = 0, n = 0;
        while (i < count) {
            if (pending <= 7 && i + pending < count) {
                for (int k = 0; k < 8; ++k) to[n + k] = static_cast<std::uint16_t>(i + k);
                n += pending;
                i += pending + 1;
                Advance();
                continue;
            }
            const int take = std::min(pending, count - i);
            for (int k = 0; k < take; ++k) to[n + k] = static_cast<std::uint16_t>(i + k);
            n += take;
            i += take;
            pending -= take;
            if (i < count) {
                ++i;
                Advance();
            }
        }
        return n;
    }
};

}  // namespace elDraw::effect
