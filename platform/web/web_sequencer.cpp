// The sequencer in a page: no synthesizer is there yet, so a piece plays
// silently, its ticks counted at the standard tempo (120 beats a minute) from
// the samples the card takes, so it ends and loops as it would with sound.
#include <cstdint>
#include "platform/audio.h"
#include "platform/core/midi_file.h"
#include "platform/core/music_clock.h"
#include "platform/core/sequencer.h"
#include "platform/web/web.h"

namespace plat::detail {
namespace {

MidiFileInfo g_info;
bool g_started = false;
bool g_playing = false;
bool g_ended = false;
std::uint32_t g_fromTick = 0;
std::uint64_t g_frames = 0;   // rendered since the play
int g_rate = 44100;
MusicClock g_clock;
std::uint64_t g_clockCarry = 0;

std::uint32_t TickNow() {
    const std::uint64_t ticks = g_frames * static_cast<std::uint64_t>(g_info.division) * 2 / g_rate;
    return g_fromTick + static_cast<std::uint32_t>(ticks);
}

void Source(float* stereo, int frames, int rate, void*) { RenderMusic(stereo, frames, rate); }

}  // namespace

const char* SequencerLoad(const std::uint8_t* data, std::size_t size, bool* cannotStart) {
    *cannotStart = false;
    MidiFileInfo info{};
    if (const char* why = CheckMidiFile(data, size, &info)) return why;
    if (!g_started) web_console("rapitum: music (MIDI) is silent in the browser: the page has no synthesizer yet");
    g_started = true;
    g_info = info;
    g_playing = false;
    return nullptr;
}

void SequencerPlay(std::uint32_t fromTick) {
    SetMusicSource(Source, nullptr);
    g_fromTick = fromTick;
    g_frames = 0;
    g_playing = true;
    g_ended = false;
}

std::uint32_t SequencerStop() {
    if (!g_playing) return 0;
    g_playing = false;
    g_ended = false;
    return TickNow();
}

std::uint32_t SequencerEndTick() { return g_info.endTick; }

bool SequencerStarted() { return g_started; }

bool SequencerTakeEnd() {
    const bool ended = g_ended;
    g_ended = false;
    return ended;
}

void RenderMusic(float*, int frames, int rate) {
    if (!g_playing || rate <= 0) return;
    g_rate = rate;
    g_frames += static_cast<std::uint64_t>(frames);
    if (TickNow() >= g_info.endTick) {
        g_playing = false;
        g_ended = true;
    }
}

// With a card, the card's blocks are the clock; without, the machine's.
void SequencerKeepTime() {
    std::uint32_t elapsed;
    if (!g_clock.Moved(&elapsed)) return;
    const std::uint64_t due = static_cast<std::uint64_t>(elapsed) * static_cast<std::uint64_t>(g_rate) + g_clockCarry;
    g_clockCarry = due % 1000u;
    RenderMusic(nullptr, static_cast<int>(due / 1000u), g_rate);
}

}  // namespace plat::detail
