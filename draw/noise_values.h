// The filters' noise, read in long runs: the table's entries on 16 bits,
// rand() % 3 drawn entry by entry on 32. A reading restarts at rand() % 1000
// past the table's end, as NoiseReader does.
#pragma once
#include <cstdint>
#include "draw/effect_tables.h"
#include "system/random.h"

namespace elDraw::effect {

// The noise table's entries; reading one draws nothing.
struct TableNoise {
    static constexpr bool kDraws = false;
    struct Cursor {
        int Entry(int position) const { return NoiseTable[position]; }
        int Restart() const { return elSystem::Rand() % 1000; }
        // The entries from position on, as many as asked (all before the table's end).
        const std::uint8_t* Entries(int position) const { return NoiseTable + position; }
        void Skip(int) const {}
    };
    Cursor Start(int) const { return {}; }
    void Stop(const Cursor&) const {}
    void Finish() const {}
};

// rand() % 3 for each entry, in the order and number the pixel-by-pixel
// reading draws them: a block is drawn ahead and what the reading did not
// use is given back at the end, so the generator's sequence is unchanged.
// Nothing else may draw while it reads.
struct DrawnNoise {
    static constexpr bool kDraws = true;
    static constexpr int kBlock = 1024;
    int ahead[kBlock];
    std::uint8_t third[kBlock];  // ahead[i] % 3
    int used = 0, held = 0;
    struct Cursor {
        const int* raw;
        const std::uint8_t* next;
        int Entry(int) {
            ++raw;
            return *next++;
        }
        int Restart() {
            ++next;
            return *raw++ % 1000;
        }
        const std::uint8_t* Entries(int) const { return next; }
        void Skip(int count) {
            raw += count;
            next += count;
        }
    };
    // Enough for count entries (count < kBlock - 1) and the one restart
    // they may cross: the next is 9000 entries or more after its place.
    Cursor Start(int count) {
        if (held - used < count + 2) {
            elSystem::RandSkip(used);
            elSystem::RandAhead(ahead, kBlock);
            // Values are 15 bits: the remainder of a 16-bit number vectorizes.
            for (int i = 0; i < kBlock; ++i) third[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(ahead[i]) % 3);
            used = 0;
            held = kBlock;
        }
        return Cursor{ahead + used, third + used};
    }
    void Stop(const Cursor& c) { used = static_cast<int>(c.raw - ahead); }
    void Finish() {
        elSystem::RandSkip(used);
        used = held = 0;
    }
};

}  // namespace elDraw::effect
