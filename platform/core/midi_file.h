// The check a standard MIDI file passes before the sequencer takes it.
// FluidSynth's own reader trusts the lengths it reads; this walk proves every
// chunk, event and length lies inside the bytes, so a damaged file is refused
// with a reason instead of reaching it.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat::detail {

// Larger files are refused before they are read: a real piece is a few
// kilobytes, and each event costs the player memory of its own.
constexpr std::size_t kMaxMidiFileBytes = 1u << 20;

struct MidiFileInfo {
    int format;             // 0 or 1
    int tracks;
    int division;           // ticks per quarter note
    std::uint32_t endTick;  // the latest end-of-track marker: where the piece ends
};

// Called by the sequencer when a file is opened, and by the fuzz target.
// Takes a standard MIDI file or one wrapped in a RIFF "RMID" form; chunks
// other than the header and the tracks are skipped. Returns null when the
// bytes are a playable file, else the reason in words.
const char* CheckMidiFile(const std::uint8_t* data, std::size_t size, MidiFileInfo* info);
// Called by the sequencer: the standard file of bytes that passed the
// check, only its header and its tracks (FluidSynth's reader takes no
// wrapping and no other chunks), into `out`; returns its size, at most `size`.
std::size_t CopyMidiTracks(const std::uint8_t* data, std::size_t size, std::uint8_t* out);

}  // namespace plat::detail
