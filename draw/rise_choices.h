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
// that no pixel waits on the reading: an entry n gives n - 1 averages (1),
// then the pixel itself (0), and the reading moves on.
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
    // count choices; `to` has room for 8 past them.
    void Fill(std::uint8_t* to, int count) {
        int i = 0;
        while (i < count) {
            if (pending <= 7 && i + pending < count) {
                std::memset(to + i, 1, 8);
                to[i + pending] = 0;
                i += pending + 1;
                Advance();
                continue;
            }
            const int take = std::min(pending, count - i);
            std::memset(to + i, 1, static_cast<std::size_t>(take));
            i += take;
            pending -= take;
            if (i < count) {
                to[i++] = 0;
                Advance();
            }
        }
    }
};

}  // namespace elDraw::effect
