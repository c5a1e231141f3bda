// Which pixels the rise filter averages and which it moves up as they are,
// as its noise gives them: the table's entries on 16 bits, rand() % 3 drawn
// entry by entry on 32.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include "draw/effect_frame.h"
#include "draw/effect_tables.h"
#include "system/random.h"

namespace elDraw::effect {

// The noise table's entries; reading one draws nothing.
struct TableNoise {
    static constexpr bool kDraws = false;
    int Entry(int position) const { return NoiseTable[position]; }
    int Restart() { return elSystem::Rand() % 1000; }
    void Finish() {}
};

// rand() % 3 for each entry, in the order and number the pixel-by-pixel
// reading draws them: a block is drawn ahead and what the reading did not
// use is given back at the end, so the generator's sequence is unchanged.
// Nothing else may draw while it reads.
struct DrawnNoise {
    static constexpr bool kDraws = true;
    static constexpr int kBlock = 256;
    int ahead[kBlock];
    int used = 0, held = 0;
    int Next() {
        if (used == held) {
            elSystem::RandSkip(held);
            elSystem::RandAhead(ahead, kBlock);
            used = 0;
            held = kBlock;
        }
        return ahead[used++];
    }
    int Entry(int) { return Next() % 3; }
    int Restart() { return Next() % 1000; }
    void Finish() {
        elSystem::RandSkip(used);
        used = held = 0;
    }
};

// The rise's choices read apart from the pixels, so that no pixel waits on
// the reading: an entry n gives n - 1 averages, then the pixel itself, and
// the reading moves on. A new call starts its run afresh where the last one
// stopped, as the pixel-by-pixel reading does.
template <typename Noise>
struct RiseChoices {
    NoiseReader& reader;
    Noise noise;
    int position;
    int value;    // the current entry, -1 while a drawn one is not drawn yet
    int pending;  // its averages still to give
    bool advanced = false;

    explicit RiseChoices(NoiseReader& r)
        : reader(r), position(r.position), value(Noise::kDraws ? r.drawn : noise.Entry(r.position)) {
        pending = std::max(value - 1, 0);
    }
    // The reader where the choices stopped; the numbers not used go back.
    ~RiseChoices() {
        noise.Finish();
        reader.position = position;
        if (Noise::kDraws) reader.drawn = value;
        else if (advanced) reader.drawn = -1;
    }
    RiseChoices(const RiseChoices&) = delete;
    RiseChoices& operator=(const RiseChoices&) = delete;

    void Advance() {
        advanced = true;
        if (++position >= NoiseTableSize) position = noise.Restart();
        // A drawn entry is drawn at its first pixel, which may be the next call's.
        value = Noise::kDraws ? -1 : noise.Entry(position);
        pending = std::max(value - 1, 0);
    }
    // The next count pixels: writes the places of those averaged (the rest
    // move up as they are) and returns how many; `to` has room for 8 more.
    int Fill(std::uint16_t* to, int count) {
        int i = 0, n = 0;
        while (i < count) {
            if (Noise::kDraws && value < 0) {
                value = noise.Entry(position);
                pending = std::max(value - 1, 0);
            }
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
