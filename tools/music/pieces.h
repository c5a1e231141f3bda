// The demo's two pieces of music, composed here from a chord progression, a
// melody walking over its chord tones and a drum pattern, so they are the
// same on every build.
#pragma once
#include <cstdint>
#include <vector>

// About 32 s in 4/4: piano, bass, strings and drums; the tempo rises from
// 120 to 132 halfway. Format 0 (one track, four channels).
std::vector<std::uint8_t> ComposeMarch();
// About 38 s in 3/4: flute, guitar, cello and light drums, slowing at its
// end. Format 1 (a tempo track and one track per instrument).
std::vector<std::uint8_t> ComposeWaltz();
// A short piece for tests: `beats` quarter notes of piano at 120 bpm on a
// division of 96, its end marker at the last note's end.
std::vector<std::uint8_t> ComposeScale(int beats);
// One short snare hit, then silence to the end marker `beats` quarter notes
// (120 bpm) later: a piece whose every start is one burst of sound.
std::vector<std::uint8_t> ComposePulse(int beats);
