// Starting, stopping and pausing mixes, and the round-robin of plays with a
// negative index.
#include <cstdlib>
#include "platform/audio.h"
#include "sound/sound_internal.h"
#include "system/random.h"

namespace elSound {
namespace {

void StartEcho(int object, SoundObject& o, int loop) {
    ResetFrequency(object, -1);
    ResetPan(object, -1);
    ResetVolume(object, -1);
    o.EchoStep = 1;
    o.EchoTimer = 0;
    o.EchoLoop = loop;
    o.EchoSwingPos = static_cast<float>(o.Pan[o.NextMix]);
    o.EchoSwingDir = (elSystem::Rand() & 1) ? 1 : -1;
}

void PlayRequest(int object, int mix, bool loop) {
    SoundObject* o = ObjectAt(object);
    if (!SoundAvailable || !o) return;
    if (mix >= 0) {
        StartMix(object, mix, loop);
    } else {
        if (mix == -2 && o->EchoStep >= 0) StartEcho(object, *o, loop ? 1 : 0);
        StartMix(object, o->NextMix, loop);
        // Held inside the mixes even for an object of none, so the index
        // never walks off the table.
        if (++o->NextMix >= o->MixCount) o->NextMix = 0;
    }
    o->LastPlayLooped = loop ? 1 : 0;
}

bool Playing(plat::SoundBuffer* b) {
    std::uint32_t status = 0;
    return b && plat::GetSoundStatus(b, &status) == plat::DS_OK && (status & plat::DSBSTATUS_PLAYING);
}

void PauseMix(SoundObject& o, int mix) {
    plat::SoundBuffer* b = MixBuffer(o, mix);
    if (!b) return;
    if (Playing(b)) {
        plat::GetSoundPosition(b, &o.SavedPosition[mix], nullptr);
        plat::StopSoundBuffer(b);
        return;
    }
    plat::SetSoundPosition(b, o.SavedPosition[mix]);
    // A streamed object's ring always loops, whatever the last play asked.
    bool loop = o.LastPlayLooped == 1 || o.Stream.DataSize != 0;
    plat::PlaySoundBuffer(b, loop ? plat::DSBPLAY_LOOPING : 0);
}

void StopMix(SoundObject& o, int mix) {
    plat::SoundBuffer* b = MixBuffer(o, mix);
    plat::StopSoundBuffer(b);
    plat::SetSoundPosition(b, 0);
}

}  // namespace

void StartMix(int object, int mix, bool loop) {
    SoundObject& o = SoundTable[object];
    plat::SoundBuffer* b = MixBuffer(o, mix);
    if (!b) return;
    plat::StopSoundBuffer(b);
    // A streamed object always plays its ring looping; the play's kind
    // decides what happens at the end of the data.
    bool streamed = o.Stream.DataSize != 0;
    if (streamed && loop) ResetStream(object);
    plat::SetSoundPosition(b, 0);
    if (streamed && !loop) ResetStream(object);
    plat::PlaySoundBuffer(b, loop || streamed ? plat::DSBPLAY_LOOPING : 0);
}

void Play(int object, int mix) { PlayRequest(object, mix, false); }
void PlayLoop(int object, int mix) { PlayRequest(object, mix, true); }

void Stop(int object, int mix) {
    SoundObject* o = ObjectAt(object);
    if (!SoundAvailable || !o) return;
    if (mix >= 0) {
        StopMix(*o, mix);
        return;
    }
    if (o->EchoStep >= 0) o->EchoStep = 0;
    for (int m = 0; m < o->MixCount && m < MaxMixes; ++m) StopMix(*o, m);
}

void Pause(int object, int mix) {
    SoundObject* o = ObjectAt(object);
    if (!SoundAvailable || !o) return;
    if (mix >= 0) {
        PauseMix(*o, mix);
        return;
    }
    for (int m = 0; m < o->MixCount && m < MaxMixes; ++m) PauseMix(*o, m);
}

std::uint32_t GetPosition(int object) {
    SoundObject* o = ObjectAt(object);
    std::uint32_t position = 0;
    if (SoundAvailable && o && o->Buffers[0]) plat::GetSoundPosition(o->Buffers[0], &position, nullptr);
    return position;
}

}  // namespace elSound
