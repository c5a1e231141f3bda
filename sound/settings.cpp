// Frequency, pan and volume of the mixes: each result is held to its limits,
// given to every addressed buffer and kept in the mix's field for reloads.
#include <algorithm>
#include "platform/audio.h"
#include "sound/sound_internal.h"

namespace elSound {
namespace {

enum class Field { Frequency, Pan, Volume };

// Wide enough that value x 100 never overflows.
using Wide = long long;

// Reads the object's kept value, not the buffer's, and widens it so that the sum in Change is done
// in 64 bits.
Wide Current(const SoundObject& o, Field field, int mix) {
    switch (field) {
        case Field::Frequency: return o.Frequency[mix];
        case Field::Pan: return o.Pan[mix];
        case Field::Volume: return o.Volume[mix];
    }
    return 0;
}

// Keeps the value in the object as well as passing it to the buffer, because FillObject sets up
// the new buffers from these fields on a reload. The narrowing casts rely on the value having been
// limited or being one of the fixed results.
void Apply(SoundObject& o, Field field, int mix, Wide value) {
    plat::SoundBuffer* b = MixBuffer(o, mix);
    switch (field) {
        case Field::Frequency:
            o.Frequency[mix] = static_cast<std::uint32_t>(value);
            plat::SetSoundFrequency(b, o.Frequency[mix]);
            break;
        case Field::Pan:
            o.Pan[mix] = static_cast<std::int32_t>(value);
            plat::SetSoundPan(b, o.Pan[mix]);
            break;
        case Field::Volume:
            o.Volume[mix] = static_cast<std::int32_t>(value);
            plat::SetSoundVolume(b, o.Volume[mix]);
            break;
    }
}

Wide Limit(Field field, Wide value) {
    switch (field) {
        case Field::Frequency: return std::clamp<Wide>(value, 100, 100000);
        case Field::Pan: return std::clamp<Wide>(value, -10000, 10000);
        // DirectSound can only attenuate, so 0 is full volume and the upper end.
        case Field::Volume: return std::clamp<Wide>(value, -10000, 0);
    }
    return value;
}

enum class Rule { Add, Set, Fixed };

// Fixed: the value is the result and is not limited (the resets and the
// hard pans); Add: the field plus value x 100; Set: base + value x 100.
void Change(int object, int mix, Field field, Rule rule, Wide value) {
    SoundObject* o = ObjectAt(object);
    if (!SoundAvailable || !o) return;
    // The default range is every mix the object has. With a MixCount of 0, last becomes -1 and the
    // loop does not run.
    int first = 0, last = std::min(o->MixCount, MaxMixes) - 1;
    if (mix >= 0) {
        if (mix >= MaxMixes) return;
        first = last = mix;
    } else if (mix == -2) {
        // Takes the next mix without advancing NextMix, so the pan and volume set by an echo step
        // land on the very mix its following play starts.
        first = last = o->NextMix;
    }
    for (int m = first; m <= last; ++m) {
        Wide result = value;
        // Each mix moves from its own value, so mixes that differ stay apart until a limit stops
        // them. A volume of -9950 with value -1 comes to -10050 and is held at -10000.
        if (rule == Rule::Add) result = Limit(field, Current(*o, field, m) + value * 100);
        if (rule == Rule::Set) {
            // Frequency counts from the loaded rate, pan and volume from 0: with an OwnFrequency
            // of 22050, value 5 gives 22550, whatever was set before.
            Wide base = field == Field::Frequency ? o->OwnFrequency : 0;
            result = Limit(field, base + value * 100);
        }
        Apply(*o, field, m, result);
    }
}

}  // namespace

void AddFrequency(int object, int value, int mix) { Change(object, mix, Field::Frequency, Rule::Add, value); }
void ResetFrequency(int object, int mix) {
    SoundObject* o = ObjectAt(object);
    // The object is looked up here as well as in Change because its OwnFrequency is needed as the
    // argument.
    if (o) Change(object, mix, Field::Frequency, Rule::Fixed, o->OwnFrequency);
}
void SetFrequency(int object, int value, int mix) { Change(object, mix, Field::Frequency, Rule::Set, value); }
void AddPan(int object, int value, int mix) { Change(object, mix, Field::Pan, Rule::Add, value); }
void ResetPan(int object, int mix) { Change(object, mix, Field::Pan, Rule::Fixed, 0); }
void SetPan(int object, int value, int mix) { Change(object, mix, Field::Pan, Rule::Set, value); }
void PanLeft(int object, int mix) { Change(object, mix, Field::Pan, Rule::Fixed, -10000); }
void PanRight(int object, int mix) { Change(object, mix, Field::Pan, Rule::Fixed, 10000); }
void AddVolume(int object, int value, int mix) { Change(object, mix, Field::Volume, Rule::Add, value); }
void ResetVolume(int object, int mix) { Change(object, mix, Field::Volume, Rule::Fixed, 0); }
void SetVolume(int object, int value, int mix) { Change(object, mix, Field::Volume, Rule::Set, value); }

}  // namespace elSound
