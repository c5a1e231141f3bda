// Sound objects live: the generated effects in their three formats, played
// on the next mix, looped, stopped, paused, with volume, pan, frequency and
// echoes; one sound comes from the images embedded in eldemo.
#include "demo/demo.h"
#include "sound/sound.h"
#include "system/key_codes.h"

namespace {

using namespace elSystem;

// object is an index into elSound::SoundTable. A negative number means there is nothing to play,
// and Frame then skips the keys, the echo and the table lookup.
struct Effect {
    const char* name;     // what LoadObject is given
    const char* format;
    int object;
};

// Four mixes each, so that echoes have mixes to go round.
constexpr int kMixes = 4;
// The position in this array is also the key: entry 0 answers to '1' and entry 5 to '6'. The key
// line in Frame says 1-6, so it has to change together with the number of entries.
Effect g_effects[] = {
    {"demo\\SWING.WAV", "8-bit mono 11025 Hz", -1},
    {"demo\\HIT.WAV", "16-bit mono 22050 Hz", -1},
    {"demo\\CHIME.WAV", "16-bit stereo 44100 Hz", -1},
    {"demo\\ROAR.WAV", "16-bit mono 22050 Hz", -1},
    {"demo\\TONE440.WAV", "16-bit stereo 44100 Hz", -1},
    {"BELL", "embedded in eldemo (resource)", -1},
};
constexpr int kEffectCount = sizeof g_effects / sizeof g_effects[0];
int g_selected = 0;
int g_echo = 0;   // 0 none, 1 echo, 2 echo with swing

void Enter() {
    for (Effect& e : g_effects) {
        // An effect loaded on an earlier visit is kept while its slot is still in use. One that
        // has no object, or whose slot was given up meanwhile, is loaded again, so a failed load
        // gets another try each time the scene is entered.
        if (e.object < 0 || !elSound::SoundTable[e.object].InUse) e.object = elSound::LoadObject(e.name, kMixes);
    }
}

void Leave() {
    // The sounds are only stopped, not released, which is why Enter can find them again by their
    // numbers.
    for (const Effect& e : g_effects) elSound::Stop(e.object, -1);
}

void Keys(int o) {
    // The last argument is -1 for the next mix; while either echo mode is on, -2 is passed
    // instead, here and for the loop below.
    if (DemoPressed(VK_SPACE)) elSound::Play(o, g_echo ? -2 : -1);
    if (DemoPressed(VK_RETURN)) elSound::PlayLoop(o, g_echo ? -2 : -1);
    if (DemoPressed('S')) elSound::Stop(o, -1);
    if (DemoPressed('P')) elSound::Pause(o, -1);
    if (DemoPressed(VK_UP)) elSound::AddVolume(o, 5, -1);
    if (DemoPressed(VK_DOWN)) elSound::AddVolume(o, -5, -1);
    if (DemoPressed(VK_LEFT)) elSound::AddPan(o, -10, -1);
    if (DemoPressed(VK_RIGHT)) elSound::AddPan(o, 10, -1);
    if (DemoPressed(VK_OEM_PLUS)) elSound::AddFrequency(o, 20, -1);
    if (DemoPressed(VK_OEM_MINUS)) elSound::AddFrequency(o, -20, -1);
    if (DemoPressed('R')) {
        elSound::ResetVolume(o, -1);
        elSound::ResetPan(o, -1);
        elSound::ResetFrequency(o, -1);
    }
    // Goes 0, 1, 2 and back to 0. As Frame calls Keys only for a loaded sound, the echo mode
    // cannot be changed while an unloaded one is selected.
    if (DemoPressed('E')) g_echo = (g_echo + 1) % 3;
}

void Frame() {
    for (int i = 0; i < kEffectCount; ++i) {
        if (DemoPressed('1' + i)) g_selected = i;
    }
    // Read after the number keys, so a sound chosen in this frame already receives the other keys
    // of the same frame.
    const int o = g_effects[g_selected].object;
    if (o >= 0) Keys(o);
    // Called in every frame while the mode is on, not just when a sound starts, and after Keys, so
    // a Play of this frame comes first. The numbers are spelled out again in the "Echo:" line
    // below; change both together.
    if (o >= 0 && g_echo == 1) elSound::Echo(o, 150, 3, 8);
    if (o >= 0 && g_echo == 2) elSound::EchoSwing(o, 150, 5, 6, 20);

    int y = DemoTop + 16;
    DemoText(40, y, "1-6: choose a sound   Space: play on the next mix   Return: loop   S: stop   P: pause");
    DemoText(40, y += 20, "Up/Down: volume   Left/Right: pan   Plus/Minus: frequency   R: reset   E: echo off/on/swing");
    if (!elSound::SoundAvailable) DemoText(40, y += 24, "No sound card: every sound call does nothing.");
    y += 36;
    for (int i = 0; i < kEffectCount; ++i) {
        const Effect& e = g_effects[i];
        DemoText(40, y, "%c %d  %-18s %-30s %s", i == g_selected ? '>' : ' ', i + 1, e.name, e.format,
                 e.object >= 0 ? "" : "(not loaded)");
        y += 20;
    }
    y += 16;
    DemoText(40, y, "Echo: %s", g_echo == 0 ? "off" : g_echo == 1 ? "3 echoes, 150 ms, -8 dB each"
                                                                  : "5 echoes, 150 ms, -6 dB each, pan swinging");
    // Leaves before a negative number could index SoundTable.
    if (o < 0) return;
    const elSound::SoundObject& s = elSound::SoundTable[o];
    DemoText(40, y += 28, "object %d: %s, %d mixes, next mix %d, echo step %d, position of mix 0: %u bytes", o,
             s.Name, s.MixCount, s.NextMix, s.EchoStep, elSound::GetPosition(o));
    y += 8;
    // The three arrays are read only up to the object's own MixCount.
    for (int m = 0; m < s.MixCount; ++m)
        DemoText(60, y += 20, "mix %d   volume %6d   pan %6d   frequency %6u Hz", m, s.Volume[m], s.Pan[m],
                 s.Frequency[m]);
}

}  // namespace

extern const DemoScene SoundScene = {"sound", "Sound objects", Enter, Frame, Leave};
