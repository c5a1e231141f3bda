// The demo's pieces and the tests' scale, composed.
#include "music/pieces.h"
#include <cstdlib>
#include "music/smf.h"

namespace {

// Composes short pieces as MIDI file bytes, with times in ticks, kDivision to a quarter note in
// the two longer ones. ComposeMarch and ComposeWaltz each start from a chord table: Melody draws a
// rhythm per bar and asks StepMelody for each pitch, while a loop over the same bars adds bass,
// harmony and drums through ChordTone. Parts can be written one after another although they
// overlap in time, because EncodeSmf sorts the events. ComposeScale and ComposePulse write fixed
// notes without the walk.
constexpr int kDivision = 480;
constexpr int kDrums = 9;   // channel 10 of General MIDI

// A chord as a root (MIDI key) and whether it is minor.
struct Chord {
    int root;
    bool minor;
};

// Counts root, third, fifth and then on into higher octaves; index must not be negative. For A
// minor on 57, index 4 is the third an octave up: 57 + 3 + 12 = 72.
int ChordTone(const Chord& c, int index) {
    const int within = index % 3;
    const int step = within == 0 ? 0 : within == 1 ? (c.minor ? 3 : 4) : 7;
    return c.root + step + 12 * (index / 3);
}

// A fixed walk: the same melody on every build.
struct Walk {
    std::uint32_t state;
    int Next(int n) {
        // Unsigned arithmetic wraps at 32 bits by rule, so the sequence is the same on every
        // platform.
        state = state * 1103515245u + 12345u;
        // The upper half is used because the low bits of such a generator repeat in short cycles.
        // n must be above 0; the result is 0..n-1.
        return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(n));
    }
};

// The chord tone nearest to `from` after a step of -2..2 chord tones.
int StepMelody(Walk& walk, const Chord& c, int from, int low, int high) {
    // First moves the line into the current chord by finding its tone nearest to from. Keys rise
    // with i, so the lower one wins a tie; the root stands in when no tone lies within low..high.
    int best = ChordTone(c, 0), bestDistance = 1000;
    for (int i = 0; i < 12; ++i) {
        const int key = ChordTone(c, i);
        if (key < low || key > high) continue;
        const int d = std::abs(key - from);
        if (d < bestDistance) {
            bestDistance = d;
            best = key;
        }
    }
    // A chord tone counts as about 3 semitones, so the draw shifts the target by -6 to 6 keys.
    const int target = best + (walk.Next(5) - 2) * 3;
    int pick = best;
    bestDistance = 1000;
    // The second search skips from, so a pitch repeats only when the range offers no other tone.
    // On C major from 76 within 67..86, a draw of 4 sets the target to 82 and picks 84, which is
    // nearer than 79.
    for (int i = 0; i < 12; ++i) {
        const int key = ChordTone(c, i);
        if (key < low || key > high) continue;
        const int d = std::abs(key - target);
        if (d < bestDistance && key != from) {
            bestDistance = d;
            pick = key;
        }
    }
    return pick;
}

// Rhythms of one bar as note lengths in eighths.
const int kMarchRhythms[][8] = {
    {2, 2, 2, 2, 0}, {1, 1, 2, 2, 2, 0}, {3, 1, 2, 2, 0}, {2, 1, 1, 4, 0}, {4, 2, 2, 0},
};
// The 0 ends a row. The lengths before it must add up to 6 eighths, since Melody neither pads nor
// cuts a bar.
const int kWaltzRhythms[][8] = {
    {2, 2, 2, 0}, {3, 1, 2, 0}, {4, 2, 0}, {1, 1, 2, 2, 0}, {6, 0},
};

// A melody line over `bars`, `beatsPerBar` quarter notes each, on channel ch.
template <std::size_t N>
void Melody(MidiTrack& t, int ch, const Chord* bars, int count, int beatsPerBar, const int (&rhythms)[N][8],
            std::uint32_t seed, int low, int high, int velocity) {
    // One walk feeds rhythm, pitch and velocity in turn, so an added or moved draw changes the
    // notes after it.
    Walk walk{seed};
    int key = (low + high) / 2;
    const std::uint32_t eighth = kDivision / 2;
    for (int b = 0; b < count; ++b) {
        std::uint32_t at = static_cast<std::uint32_t>(b * beatsPerBar) * kDivision;
        const int* rhythm = rhythms[walk.Next(static_cast<int>(N))];
        if (b == count - 1) {
            // The line closes on the chord's root an octave up, held for the full bar: key 72 for
            // 1920 ticks in the march.
            AddNote(t, at, ch, ChordTone(bars[b], 3), velocity, eighth * 2 * static_cast<std::uint32_t>(beatsPerBar));
            break;
        }
        for (int i = 0; rhythm[i]; ++i) {
            key = StepMelody(walk, bars[b], key, low, high);
            const std::uint32_t length = eighth * static_cast<std::uint32_t>(rhythm[i]);
            // Velocity varies from 10 below to 9 above the given value. Ending 20 ticks early
            // separates neighbouring notes, while at still advances by the full length and keeps
            // the beat.
            AddNote(t, at, ch, key, velocity - 10 + walk.Next(20), length - 20);
            at += length;
        }
    }
}

}  // namespace

std::vector<std::uint8_t> ComposeMarch() {
    // C G Am F, C G F C, Am Em F G, F G C C (and the final bar).
    const Chord bars[] = {{60, false}, {55, false}, {57, true}, {53, false}, {60, false}, {55, false},
                          {53, false}, {60, false}, {57, true}, {52, true},  {53, false}, {55, false},
                          {53, false}, {55, false}, {60, false}, {60, false}, {60, false}};
    const int count = sizeof bars / sizeof bars[0];
    const std::uint32_t bar = 4 * kDivision;
    MidiTrack t;
    AddTrackName(t, "Morning March");
    AddTimeSignature(t, 0, 4, 4);
    AddTempo(t, 0, 120);
    // Bars count from 0, so this is the start of the ninth of 17.
    AddTempo(t, 8 * bar, 132);
    AddProgram(t, 0, 0, 0);     // acoustic grand piano
    AddProgram(t, 0, 1, 33);    // fingered bass
    AddProgram(t, 0, 2, 48);    // string ensemble
    // Controller 7 is channel volume.
    AddController(t, 0, 2, 7, 80);
    Melody(t, 0, bars, count, 4, kMarchRhythms, 7, 67, 86, 96);
    for (int b = 0; b < count; ++b) {
        const std::uint32_t at = static_cast<std::uint32_t>(b) * bar;
        const Chord& c = bars[b];
        const bool last = b == count - 1;
        for (int i = 0; i < 3; ++i) AddNote(t, at, 2, ChordTone(c, i), 62, bar - 30);
        for (int beat = 0; beat < (last ? 1 : 4); ++beat) {
            // The bass alternates root and fifth two octaves down: on C, keys 36, 43, 36, 43.
            const int key = (beat % 2 ? ChordTone(c, 2) : c.root) - 24;
            AddNote(t, at + static_cast<std::uint32_t>(beat) * kDivision, 1, key, 100, kDivision - 40);
        }
        // With 17 bars the crash falls on bars 0, 8 and 16, the last of which is also the close.
        if (b % 8 == 0 || last) AddNote(t, at, kDrums, 49, 100, kDivision);   // crash
        if (last) {
            AddNote(t, at, kDrums, 36, 110, kDivision);
            continue;
        }
        // The hi-hat marks every eighth, louder on the beat; the bass drum takes beats 1 and 3,
        // the snare 2 and 4.
        for (int e = 0; e < 8; ++e) {
            const std::uint32_t et = at + static_cast<std::uint32_t>(e) * kDivision / 2;
            AddNote(t, et, kDrums, 42, e % 2 ? 60 : 80, kDivision / 4);   // closed hi-hat
            if (e == 0 || e == 4) AddNote(t, et, kDrums, 36, 110, kDivision / 2);
            if (e == 2 || e == 6) AddNote(t, et, kDrums, 38, 100, kDivision / 2);
        }
    }
    return EncodeSmf(0, kDivision, {t}, static_cast<std::uint32_t>(count) * bar);
}

std::vector<std::uint8_t> ComposeWaltz() {
    // A minor: Am Dm E Am, F G C E, repeated with a turn, and the close.
    const Chord bars[] = {{57, true},  {62, true},  {52, false}, {57, true},  {53, false}, {55, false},
                          {60, false}, {52, false}, {57, true},  {62, true},  {52, false}, {57, true},
                          {53, false}, {52, false}, {57, true},  {57, true},  {62, true},  {55, false},
                          {60, false}, {53, false}, {62, true},  {52, false}, {57, true},  {57, true},
                          {53, false}, {55, false}, {60, false}, {52, false}, {52, false}, {57, true}};
    const int count = sizeof bars / sizeof bars[0];
    const std::uint32_t bar = 3 * kDivision;
    MidiTrack tempo, flute, guitar, cello, drums;
    AddTrackName(tempo, "Evening Waltz");
    AddTimeSignature(tempo, 0, 3, 4);
    AddTempo(tempo, 0, 150);
    // The last three bars slow down one step each. The ticks follow from count, so they move along
    // if bars are added.
    AddTempo(tempo, static_cast<std::uint32_t>(count - 3) * bar, 132);
    AddTempo(tempo, static_cast<std::uint32_t>(count - 2) * bar, 112);
    AddTempo(tempo, static_cast<std::uint32_t>(count - 1) * bar, 90);
    AddTrackName(flute, "Flute");
    AddProgram(flute, 0, 0, 73);
    Melody(flute, 0, bars, count, 3, kWaltzRhythms, 11, 69, 88, 90);
    AddTrackName(guitar, "Guitar");
    AddProgram(guitar, 0, 1, 24);   // nylon guitar
    AddTrackName(cello, "Cello");
    AddProgram(cello, 0, 2, 42);
    AddController(cello, 0, 2, 7, 90);
    AddTrackName(drums, "Drums");
    for (int b = 0; b < count; ++b) {
        const std::uint32_t at = static_cast<std::uint32_t>(b) * bar;
        const Chord& c = bars[b];
        AddNote(cello, at, 2, c.root - 12, 80, bar - 40);
        AddNote(guitar, at, 1, c.root - 12, 90, kDivision - 30);
        AddNote(drums, at, kDrums, 36, b == count - 1 ? 100 : 80, kDivision / 2);
        // The closing bar keeps its first beat only, under the held flute and cello.
        if (b == count - 1) break;
        // Beats 2 and 3 carry the chord, after the guitar's low root on beat 1.
        for (int beat = 1; beat < 3; ++beat) {
            const std::uint32_t bt = at + static_cast<std::uint32_t>(beat) * kDivision;
            for (int i = 0; i < 3; ++i) AddNote(guitar, bt, 1, ChordTone(c, i), 70, kDivision - 60);
            AddNote(drums, bt, kDrums, 44, 55, kDivision / 4);   // pedal hi-hat
        }
    }
    // In format 1 the tempo map belongs in the first track, so tempo has to lead this list.
    return EncodeSmf(1, kDivision, {tempo, flute, guitar, cello, drums}, static_cast<std::uint32_t>(count) * bar);
}

std::vector<std::uint8_t> ComposeScale(int beats) {
    static const int kSteps[] = {0, 2, 4, 5, 7, 9, 11, 12};
    MidiTrack t;
    AddTempo(t, 0, 120);
    AddProgram(t, 0, 0, 0);
    // The steps wrap after eight notes: beat 8 is key 60 again, at tick 768.
    for (int i = 0; i < beats; ++i) AddNote(t, static_cast<std::uint32_t>(i) * 96, 0, 60 + kSteps[i % 8], 110, 90);
    return EncodeSmf(0, 96, {t}, static_cast<std::uint32_t>(beats) * 96);
}

std::vector<std::uint8_t> ComposePulse(int beats) {
    MidiTrack t;
    AddTempo(t, 0, 120);
    AddNote(t, 0, kDrums, 38, 120, 24);
    // The hit ends at tick 24 and the end tick makes the silence; 4 beats put it at 384.
    return EncodeSmf(0, 96, {t}, static_cast<std::uint32_t>(beats) * 96);
}
