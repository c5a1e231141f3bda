// Sound packs and streaming live: the demo's WAVs converted into one pack,
// two effects played from it, and the 24-second tune streamed through the
// four-second ring, looping back to its second bar line or played once.
#include <initializer_list>
#include "demo/demo.h"
#include "draw/fill.h"
#include "sound/sound.h"
#include "system/key_codes.h"

namespace {

using namespace elSystem;

constexpr char kPack[] = "demo\\SOUNDS.PAK";
// The tune repeats every 8 seconds of 16-bit stereo at 44100 Hz.
constexpr int kLoopOffset = 8 * 44100 * 4;
// These numbers outlive Leave, so coming back to the scene finds the objects already loaded; -1
// means not loaded yet.
int g_hit = -1, g_chime = -1, g_tune = -1;

// Returns the object unchanged while its slot is in use, otherwise loads it anew. The name carries
// no pack path, so SetPack has to be called first.
int LoadOnce(int object, const char* name, int mixes) {
    if (object >= 0 && elSound::SoundTable[object].InUse) return object;
    return elSound::LoadPack(name, mixes);
}

void Enter() {
    // Static, so the pack is built on the first visit only and later visits go straight to
    // SetPack. The conversion has to come before SetPack and the loads, which read what it wrote.
    static bool converted = false;
    if (!converted) {
        elSound::Convert(kPack, "demo", 1);
        converted = true;
    }
    elSound::SetPack(kPack);
    g_hit = LoadOnce(g_hit, "hit.wav", 4);
    g_chime = LoadOnce(g_chime, "CHIME.WAV", 4);
    // The same test as in LoadOnce, written out because a stream is opened with a loop offset
    // instead of a number of mixes. The offset is 8 * 44100 * 4 = 1411200 bytes.
    if (g_tune < 0 || !elSound::SoundTable[g_tune].InUse) g_tune = elSound::LoadStream("TUNE.WAV", kLoopOffset);
}

void Leave() {
    // Frame is what calls Streaming in this scene, so the tune must not be left playing once its
    // frames end.
    for (int o : {g_hit, g_chime, g_tune}) elSound::Stop(o, -1);
}

// The ring as a bar: the half being filled next, the latest fill, the play position.
void ShowRing(int y, const elSound::StreamState& s, std::uint32_t position) {
    const int left = 40, width = 720;
    // Scales a byte offset to the bar. In a ring of 705600 bytes, offset 176400 gives 40 + 176400
    // * 720 / 705600 = 220. The product is taken in 64 bits so that a large offset cannot overflow
    // it, and BufferSize must not be 0.
    auto x = [&](std::uint32_t at) { return left + static_cast<int>(static_cast<std::uint64_t>(at) * width / s.BufferSize); };
    // The 4 extra pixels leave room for the widest marker when it stands at the very end of the
    // ring.
    elDraw::FillRectWhite(left, y, left + width + 4, y + 20);
    // All three markers have the same colour and are told apart by height: 6, 12 and 20 pixels,
    // each standing on the bottom edge of the bar.
    elDraw::FillRect(x(s.FillStart), y + 14, x(s.FillStart) + 4, y + 20, 0);
    elDraw::FillRect(x(s.WritePos), y + 8, x(s.WritePos) + 2, y + 20, 0);
    elDraw::FillRect(x(position), y, x(position) + 3, y + 20, 0);
    DemoText(left, y + 26, "tall: play position   short: where the next fill goes   low: where the latest fill began");
}

void Frame() {
    if (DemoPressed('1')) elSound::Play(g_hit, -1);
    if (DemoPressed('2')) elSound::Play(g_chime, -1);
    if (DemoPressed('L')) elSound::PlayLoop(g_tune, 0);
    if (DemoPressed('O')) elSound::Play(g_tune, 0);
    if (DemoPressed('S')) elSound::Stop(g_tune, -1);
    if (DemoPressed('P')) elSound::Pause(g_tune, 0);
    // Runs every frame, whether or not a key was pressed, to keep the ring filled. It comes after
    // the keys and before the state is read, so the figures below already include this frame's
    // fill.
    elSound::Streaming();

    int y = DemoTop + 16;
    DemoText(40, y, "1 / 2: HIT.WAV / CHIME.WAV from the pack   L: stream TUNE.WAV looping   O: once   S: stop   P: pause");
    DemoText(40, y += 20, "The pack %s was built from the demo folder's WAVs by elSound::Convert.", kPack);
    if (g_tune < 0) {
        DemoText(40, y += 40, "TUNE.WAV could not be streamed (see the error box).");
        return;
    }
    const elSound::SoundObject& o = elSound::SoundTable[g_tune];
    const elSound::StreamState& s = o.Stream;
    // Read once, so that the text and the bar show the same position.
    const std::uint32_t position = elSound::GetPosition(g_tune);
    y += 40;
    // 176400 is the number of bytes in a second, 44100 * 4. LoopStart is counted from the same
    // origin as DataStart, so their difference is the offset within the samples; 1411200 bytes
    // show as 8.0 s.
    DemoText(40, y, "stream object %d: %s, %u bytes of samples (%.1f s), loop from %.1f s", g_tune, o.Name, s.DataSize,
             s.DataSize / 176400.0, (s.LoopStart - s.DataStart) / 176400.0);
    DemoText(40, y += 20, "ring %u bytes, halves of %u; play position %u (%.2f s into the ring)", s.BufferSize, s.HalfSize,
             position, position / 176400.0);
    DemoText(40, y += 20, "read %u of the entry (%.1f s), next fill at %u, latest at %u, end countdown %d", s.ReadCount,
             s.ReadCount / 176400.0, s.WritePos, s.FillStart, s.EndCountdown);
    DemoText(40, y += 20, "%s", o.LastPlayLooped ? "looping: after the last byte the stream goes on at the loop offset"
                                                 : "once: silence after the last byte, then the object stops");
    ShowRing(y += 36, s, position);
}

}  // namespace

extern const DemoScene StreamScene = {"stream", "Sound packs and streaming", Enter, Frame, Leave};
