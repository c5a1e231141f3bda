// The echo step: after a play with index -2, every `interval` ms the next
// mix plays again, quieter each time, optionally wandering in pan.
#include "platform/audio.h"
#include "sound/sound_internal.h"
#include "system/pacing.h"

namespace elSound {
namespace {

void Step(int object, int interval, int count, int decay, bool swing, int speed) {
    SoundObject* o = ObjectAt(object);
    if (!SoundAvailable || !o || o->EchoStep < 1 || count < 1) return;
    o->EchoTimer += elSystem::FrameTime * 1000.0f;
    if (o->EchoTimer < static_cast<float>(interval)) return;
    o->EchoTimer = 0;
    if (swing) {
        o->EchoSwingPos += static_cast<float>(o->EchoSwingDir) * elSystem::FrameTime * 100.0f * static_cast<float>(speed);
        if (o->EchoSwingPos < -30.0f) {
            o->EchoSwingPos = -30.0f;
            o->EchoSwingDir = -o->EchoSwingDir;
        }
        if (o->EchoSwingPos > 30.0f) {
            o->EchoSwingPos = 30.0f;
            o->EchoSwingDir = -o->EchoSwingDir;
        }
        SetPan(object, static_cast<int>(o->EchoSwingPos), -2);
    }
    // Wide: a large decay must not overflow on its way to the limit.
    long long level = -static_cast<long long>(o->EchoStep) * decay;
    SetVolume(object, static_cast<int>(level < -100000 ? -100000 : level > 100000 ? 100000 : level), -2);
    if (o->EchoLoop == 1) {
        PlayLoop(object, -3);
    } else {
        Play(object, -3);
    }
    if (++o->EchoStep > count) o->EchoStep = 0;
}

}  // namespace

void Echo(int object, int interval, int count, int decay) { Step(object, interval, count, decay, false, 0); }

void EchoSwing(int object, int interval, int count, int decay, int speed) {
    Step(object, interval, count, decay, true, speed);
}

}  // namespace elSound
