// Background music: one standard MIDI file at a time on the sequencer
// device "midi". At its end the window procedure hands the notification to
// MidiPlayEnded, and a piece that did stop goes to MidiNotify, which starts
// it again or closes it by the loop flag.
#pragma once

namespace elSound {

extern int MidiOpen;   // 1 from PlayMidi until CloseMidi closes the device
extern int MidiLoop;   // 1: a piece that reaches its end starts again

// Called by the display set-up: closed, looping on. Returns 1.
int InitMidi();
// Closes an open piece, opens `name` (relative to the program folder) and
// plays it; returns the play command's result (0 on success).
int PlayMidi(const char* name, int loop);
// Called by the window procedure (a sound hook) when a play reported its
// end: an open piece the device reads as stopped goes to MidiNotify.
void MidiPlayEnded();
// At the end of a piece: play it again from the start, or close it.
void MidiNotify();
// When a piece is open: stop, close, MidiOpen = 0.
void CloseMidi();
// Stop and close whatever is open; returns the close command's result.
int StopMidi();
// The current piece ends at its end.
void MidiLoopOff();

}  // namespace elSound
