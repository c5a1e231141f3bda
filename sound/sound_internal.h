// What the sound files share: object checks, the loaders' common steps and
// the reload of every object.
#pragma once
#include "sound/sound.h"

namespace elSound {

constexpr char kTooManyMixes[] = "ミックス数が多過ぎます";
constexpr char kTooManyObjects[] = "オブジェクト数が多過ぎます";
constexpr char kNoBuffer[] = "サウンドバッファが生成できません";

// Callers pass numbers of loaded objects and existing mixes; anything else
// is ignored rather than read outside the table.
inline SoundObject* ObjectAt(int object) {
    return object >= 0 && object < SoundObjectCount ? &SoundTable[object] : nullptr;
}
// The buffer of one mix, or null.
plat::SoundBuffer* MixBuffer(const SoundObject& o, int mix);

// The lowest free object (or, while reloading, the one being reloaded) as
// LoadingObject; -1 after reporting under `operation`.
int ClaimObject(const char* operation);
// A load's common start: no device gives -1 silently, a mix count beyond
// ten -1 after the report, else the object ClaimObject gives.
int StartLoad(int mixCount, const char* operation);
// A load's common end: |mixCount| buffers of the format holding the
// samples, the settings kept while reloading or taken from the first
// buffer otherwise, InUse set. 0 after reporting a buffer failure (the
// object is left empty).
// Says on stderr why no buffer plays the format, when none does: the file,
// and the pack entry when it came from one (null otherwise).
void ReportFormatProblem(const char* file, const char* entry, const void* format, std::uint32_t formatSize);
int FillObject(SoundObject& o, const void* format, std::uint32_t formatSize, const void* data,
               std::uint32_t dataSize, int mixCount, const char* operation);
// The name check and record of a fresh load: the object number, or -1 after
// releasing the object and reporting `tooLong`.
int NameObject(int object, const char* name, const char* operation, const char* tooLong);
// Stops and releases every buffer of the object.
void DropBuffers(SoundObject& o);
// An object as the table reset leaves it.
void EmptyObject(SoundObject& o);
// Loads every object in use again, as Restore and SelectFormat do.
void ReloadAll();
// The display set-up's start of the device: open, every object empty.
void StartDevice();
// Starts one mix from its start (a streamed object is rewound and loops).
void StartMix(int object, int mix, bool loop);

}  // namespace elSound
