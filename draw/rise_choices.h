// Which pixels the rise filter averages and which it moves up as they are,
// as its noise gives them.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include "draw/effect_frame.h"
#include "draw/effect_tables.h"
#include "draw/noise_values.h"

namespace elDraw::effect {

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

// For 8 short entries, by which of them are 2 (bit k for entry k): where
// their averages fall, counted from the first entry's pixel, and how many.
struct ShortPicks {
    std::uint8_t at[8];
    std::uint8_t count;
};
constexpr auto MakeShortPicks() {
    struct {
        ShortPicks of[256];
    } t{};
    for (int twos = 0; twos < 256; ++twos) {
        int pixel = 0, n = 0;
        for (int k = 0; k < 8; ++k) {
            if (twos >> k & 1) t.of[twos].at[n++] = static_cast<std::uint8_t>(pixel++);
            ++pixel;
        }
        t.of[twos].count = static_cast<std::uint8_t>(n);
    }
    return t;
}
inline constexpr auto kShortPicks = MakeShortPicks();

// Bit k set when short entry k is 2: the multiply gathers each byte's bit
// into the top byte.
inline int Twos(const std::uint8_t* entries) {
    std::uint64_t w;
    std::memcpy(&w, entries, sizeof w);
    return static_cast<int>(((w >> 1 & 0x0101010101010101ull) * 0x0102040810204080ull) >> 56);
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
            // Short entries 16 or 8 at a time: no branch on each, their
            // places from a table.
            if (groups && whole && (!Noise::kDraws || entry < 0) && at + 16 < NoiseTableSize) {
                const std::uint8_t* e = cursor.Entries(at);
                auto fits = [&](int length) { return length >= 0 && length <= count - i; };
                const int take = fits(ShortLength<2>(e)) ? 16 : fits(ShortLength<1>(e)) ? 8 : 0;
                groups = take > 0;  // else the chunk's last pixels one entry at a time
                if (take > 0) {
                    for (int g = 0; g < take; g += 8) {
                        const ShortPicks& p = kShortPicks.of[Twos(e + g)];
                        for (int k = 0; k < 8; ++k) to[n + k] = static_cast<std::uint16_t>(i + p.at[k]);
                        n += p.count;
                        i += 8 + p.count;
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
