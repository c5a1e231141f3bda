/*
 * Measures time without a card as the difference between successive calls.
 */
#include "platform/core/music_clock.h"
#include "platform/audio.h"
#include "platform/clock.h"

namespace plat::detail {

bool MusicClock::Moved(std::uint32_t* elapsedMs) {
    if (SoundDeviceRate() > 0) {
        // lastMs goes stale here; the flag keeps that gap uncounted.
        onCard = true;
        return false;
    }
    const std::uint32_t now = TimeMs();
    *elapsedMs = onCard ? 0 : now - lastMs;
    onCard = false;
    lastMs = now;
    return true;
}

}  // namespace plat::detail
