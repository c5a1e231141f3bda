// MIDI music: the two generated pieces played looping or once, stopped, and
// looping turned off while one plays, with the music state as it stands.
#include "demo/demo.h"
#include "sound/midi.h"

namespace {

struct Piece {
    const char* file;    // relative to the program folder, as PlayMidi takes it
    const char* shown;   // the Japanese font draws the backslash as a yen sign
    const char* about;
};
const Piece kPieces[] = {
    {"demo\\march.mid", "march.mid", "Morning March: piano, bass, strings, drums; 120 then 132 bpm (format 0)"},
    {"demo\\waltz.mid", "waltz.mid", "Evening Waltz: flute, guitar, cello, drums; slows at its end (format 1)"},
};

int g_piece = -1;     // last piece asked for
int g_result = 0;     // what PlayMidi returned
int g_plays = 0;

void Play(int piece, int loop) {
    g_piece = piece;
    g_result = elSound::PlayMidi(kPieces[piece].file, loop);
    ++g_plays;
}

void Frame() {
    if (DemoPressed('1')) Play(0, 1);
    if (DemoPressed('2')) Play(1, 1);
    if (DemoPressed('3')) Play(0, 0);
    if (DemoPressed('4')) Play(1, 0);
    if (DemoPressed('S')) elSound::CloseMidi();
    if (DemoPressed('O')) elSound::MidiLoopOff();

    int y = DemoTop + 16;
    DemoText(40, y, "1 / 2: play the march / the waltz looping     3 / 4: play it once");
    DemoText(40, y += 20, "S: stop (CloseMidi)     O: looping off for the piece that plays (MidiLoopOff)");
    y += 40;
    for (const Piece& p : kPieces) DemoText(40, y += 20, "%s", p.about);
    y += 40;
    DemoText(40, y += 20, "MidiOpen  %d   (%s)", elSound::MidiOpen,
             elSound::MidiOpen ? "a piece is open and playing" : "closed");
    DemoText(40, y += 20, "MidiLoop  %d   (%s)", elSound::MidiLoop,
             elSound::MidiLoop ? "it starts again at its end" : "it closes at its end");
    if (g_piece >= 0)
        DemoText(40, y += 20, "last play %s, result %d (%d plays)", kPieces[g_piece].shown, g_result, g_plays);
}

// The music belongs to this scene.
void Leave() { elSound::CloseMidi(); }

}  // namespace

extern const DemoScene MusicScene = {"music", "MIDI music", nullptr, Frame, Leave};
