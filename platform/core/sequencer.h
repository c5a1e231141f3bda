// The MIDI sequencer behind the command-string device: FluidSynth's
// synthesizer and, for each play, a new FluidSynth player of the open piece.
// The synthesizer renders only when the audio service asks for samples, and
// the player's clock is the count of samples rendered, so a headless capture
// and the sound card keep the same time. With no card open, the main thread
// renders (and drops) the samples its clock says are due.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat::detail {

// Called by "open": starts FluidSynth (once per run) and takes a copy of the
// file. Returns null, or the reason the file was refused; *cannotStart is set
// when FluidSynth itself could not start (said once on stderr).
const char* SequencerLoad(const std::uint8_t* data, std::size_t size, bool* cannotStart);
// Called by "play": a new player from this tick (0: the start).
void SequencerPlay(std::uint32_t fromTick);
// Called by "stop" and "close": silences the piece; returns the tick it reached.
std::uint32_t SequencerStop();
// The tick where the open piece ends.
std::uint32_t SequencerEndTick();
// Called by the main thread before it looks for the end: with no sound card
// open, renders the music due by the platform clock since the play or the
// last call (the virtual clock headless, the wall clock otherwise).
void SequencerKeepTime();
// Called by the main thread: true once for each play that reached its end.
bool SequencerTakeEnd();
// Whether FluidSynth was started in this process (the soundfont is chosen
// then, once; a test of that choice needs a process of its own).
bool SequencerStarted();
// Called by the audio service with its mixing block: adds the music into it.
void RenderMusic(float* stereo, int frames, int rate);

}  // namespace plat::detail
