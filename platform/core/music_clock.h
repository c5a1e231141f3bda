// The music's clock while no sound card is open: the platform clock, which
// takes over from the moment the card is gone (with a card, its blocks are
// the clock).
#pragma once
#include <cstdint>

namespace plat::detail {

struct MusicClock {
    std::uint32_t lastMs = 0;   // the platform clock at the last look
    bool onCard = false;        // a card was the clock at the last look
    // False while a card is open. Otherwise true, with the milliseconds the
    // platform clock moved since the last look (none on the first look after
    // the card went).
    bool Moved(std::uint32_t* elapsedMs);
};

}  // namespace plat::detail
