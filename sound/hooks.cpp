// The sound layer's side of the hooks the shell and the display call it by.
#include "system/sound_hooks.h"
#include "sound/midi.h"
#include "sound/sound_internal.h"

namespace elSystem {

const SoundHookTable SoundHooks = {elSound::StartDevice, [] { elSound::InitMidi(); }, elSound::Release,
                                   elSound::MidiPlayEnded};

}  // namespace elSystem
