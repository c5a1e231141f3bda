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
    // Enough for count pixels (count < kBlock - 1): at most one entry a
    // pixel, and one restart, the table's 9000 entries or more after the
    // restart's place apart.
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

// The pixels 8 * words entries cover when each is 0, 1 or 2 (the game's own
// noise: one pixel, or an average and a pixel); -1 when one is longer.
template <int words>
inline int ShortLength(const std::uint8_t* entries) {
    constexpr std::uint64_t kHigh = 0xFCFCFCFCFCFCFCFCull, kLow = 0x0101010101010101ull;
    std::uint64_t over = 0, twos = 0;
    for (int k = 0; k < words; ++k) {
        std::uint64_t w;
        std::memcpy(&w, entries + 8 * k, sizeof w);
        over |= (w & kHigh) | (w & w >> 1 & kLow);  // past 3, or 3
        twos += w >> 1 & kLow;
    }
    // The multiply adds the bytes (each at most 2) into the top one.
    return over ? -1 : 8 * words + static_cast<int>(twos * kLow >> 56);
}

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
    bool fresh = true;  // none of the current entry given yet
    bool advanced = false;

    explicit RiseChoices(NoiseReader& r) : reader(r), position(r.position) {
        if constexpr (Noise::kDraws) value = r.drawn;
        else value = typename Noise::Cursor{}.Entry(position);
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

    // The next count pixels (fewer than 1000): writes the places of those
    // averaged (the rest move up as they are) and returns how many; `to`
    // has room for 8 more.
    int Fill(std::uint16_t* to, int count) {
        auto cursor = noise.Start(count);
        // Kept in registers through the loop.
        int at = position, entry = value, left = pending;
        bool moved = false, whole = fresh, groups = true;
        auto advance = [&] {
            moved = whole = true;
            if (++at >= NoiseTableSize) at = cursor.Restart();
            // A drawn entry is drawn at its first pixel, which may be the next call's.
            entry = Noise::kDraws ? -1 : cursor.Entry(at);
            left = std::max(entry - 1, 0);
        };
        int i = 0, n = 0;
        while (i < count) {
            // Short entries 16 or 8 at a time: no branch on each.
            if (groups && whole && (!Noise::kDraws || entry < 0) && at + 16 < NoiseTableSize) {
                const std::uint8_t* e = cursor.Entries(at);
                auto fits = [&](int length) { return length >= 0 && length <= count - i; };
                const int take = fits(ShortLength<2>(e)) ? 16 : fits(ShortLength<1>(e)) ? 8 : 0;
                groups = take > 0;  // else the chunk's last pixels one entry at a time
                if (take > 0) {
                    for (int k = 0; k < take; ++k) {
                        const int averaged = e[k] >> 1;
                        to[n] = static_cast<std::uint16_t>(i);
                        n += averaged;
                        i += 1 + averaged;
                    }
                    cursor.Skip(take);
                    at += take;
                    moved = true;
                    entry = Noise::kDraws ? -1 : cursor.Entry(at);
                    left = std::max(entry - 1, 0);
                    continue;
                }
            }
            if (Noise::kDraws && entry < 0) {
                entry = cursor.Entry(at);
                left = std::max(entry - 1, 0);
            }
            if (left <= 7 && i + left < count) {
                for (int k = 0; k < 8; ++k) to[n + k] = static_cast<std::uint16_t>(i + k);
                n += left;
                i += left + 1;
                advance();
                continue;
            }
            const int take = std::min(left, count - i);
            for (int k = 0; k < take; ++k) to[n + k] = static_cast<std::uint16_t>(i + k);
            n += take;
            i += take;
            left -= take;
            whole = false;
            if (i < count) {
                ++i;
                advance();
            }
        }
        noise.Stop(cursor);
        position = at;
        value = entry;
        pending = left;
        fresh = whole;
        advanced = advanced || moved;
        return n;
    }
};

}  // namespace elDraw::effect
