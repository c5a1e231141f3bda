// The filters' four-neighbour average on all three channels of a pixel at
// once. A pixel's channel fields (the top five bits of each on 16 bits, as
// the split table gives them; eight on 32) are spread over a word twice as
// wide, the middle channel moved up, so that a sum of four pixels cannot
// carry from one channel into the next: one add a neighbour, one shift and
// one mask give every channel's floor(sum / 4), exactly as Split, the sums
// and Join do.
#pragma once
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include "draw/effect_frame.h"

namespace elDraw::effect {

template <typename P>
struct NeighbourAverage {
    using Word = std::conditional_t<sizeof(P) == 2, std::uint32_t, std::uint64_t>;
    static constexpr int kBits = sizeof(P) == 2 ? 5 : 8;          // a channel field
    static constexpr int kUp = sizeof(P) == 2 ? 16 : 24;          // how far the middle field moves
    static constexpr Word kField = (Word{1} << kBits) - 1;

    Word stay = 0, move = 0;   // the fields of a pixel that keep their place, that move up
    Word flagged = 0;          // the averaged fields, spread
    int at[3] = {};            // where each channel's field lies, spread
    bool usable = false;       // false: a layout the spreading does not fit
    bool roomy = false;        // four bits above each field, not two

    NeighbourAverage(const Layout& l, const bool flags[3]) {
        int order[3] = {0, 1, 2};
        std::sort(order, order + 3, [&](int a, int b) { return l.place[a] < l.place[b]; });
        const int mid = order[1];
        for (int c = 0; c < 3; ++c) {
            const bool fits = sizeof(P) == 2 ? l.max[c] == 31 || l.max[c] == 63 : l.max[c] == 255;
            if (!fits || l.place[c] < 0 || l.place[c] + kBits > static_cast<int>(8 * sizeof(P))) return;
            (c == mid ? move : stay) |= kField << l.place[c];
            at[c] = l.place[c] + (c == mid ? kUp : 0);
            if (flags[c]) flagged |= kField << at[c];
        }
        // Each sum needs two bits above its field; the fields that stay lie
        // below kUp, and the moved one lands past the pixel's own bits.
        auto room = [&](int bits) {
            return at[order[0]] + kBits + bits <= at[order[2]] && at[order[2]] + kBits + bits <= at[mid] &&
                   at[mid] + kBits + bits <= static_cast<int>(8 * sizeof(Word));
        };
        usable = room(2) && l.place[order[2]] + kBits <= kUp && at[mid] >= static_cast<int>(8 * sizeof(P));
        roomy = usable && room(4);
    }
    // A bit of no channel (5-5-5's top one, which no draw writes) is left out.
    Word Spread(P p) const { return (p & stay) | (static_cast<Word>(p) & move) << kUp; }
    // own: the pixel's spread; sum: its four neighbours' spreads added.
    Word Average(Word own, Word sum) const { return ((sum >> 2) & flagged) | (own & ~flagged); }
    P Pack(Word w) const { return static_cast<P>(w | w >> kUp); }
};

}  // namespace elDraw::effect
