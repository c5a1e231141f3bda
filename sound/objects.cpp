// Loading sounds into the table: WAV files beside the program or embedded
// WAV images, the mixes' buffers, and emptying an object again.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include "platform/audio.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "sound/sound_internal.h"
#include "system/bounded_text.h"
#include "system/errors.h"
#include "system/program_path.h"

namespace elSound {
namespace {

// Fills slots of SoundTable with playable buffers and empties them again. A load gets a slot from
// StartLoad, reads samples from a WAV file or an embedded image, builds the mixes in FillObject
// and stores the name last in NameObject. While Reloading is set the same path runs on the slot in
// LoadingObject, and the kept name, volume, frequency and pan are used instead of being reset.
// Pack loads share all of these steps except the reading.
constexpr char kOperation[] = "elSound::LoadObject";
constexpr char kNoResource[] = "WAVEリソースが見つかりません";
constexpr char kTooLong[] = "ファイル名またはリソース名が長すぎます";

// Whether the last ReadWave found no file at all (a malformed one has been
// reported with its reason already).
bool g_noFile = false;

// Reads byte by byte, so neither alignment nor the host's byte order matters: 44 AC 00 00 gives
// 44100.
std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// An embedded WAV image with the canonical 44-byte header: the format block
// at 20, the data size at 40, the samples from 44. A data size beyond the
// image is not an image of this layout.
bool FindImage(const char* name, unsigned char format[plat::WaveFormatSize], const unsigned char** data,
               std::uint32_t* dataSize) {
    const plat::ResourceEntry* r = plat::FindResource(name, "WAVE");
    if (!r) r = plat::FindResource(name, "RCDATA");
    // The header must be there before its size field is read, and the check also keeps size - 44
    // from wrapping: an image of 100 bytes may claim at most 56 bytes of samples.
    if (!r || r->size < 44) return false;
    std::uint32_t size = Le32(r->data + 40);
    if (size > r->size - 44) return false;
    std::memcpy(format, r->data + 20, plat::WaveFormatSize);
    // The two bytes after the 16-byte PCM block are the "data" tag here, not an extra size.
    format[16] = format[17] = 0;
    *data = r->data + 44;
    *dataSize = size;
    return true;
}

}  // namespace

// Null both for an index out of range and for a mix that has no buffer.
plat::SoundBuffer* MixBuffer(const SoundObject& o, int mix) {
    return mix >= 0 && mix < MaxMixes ? o.Buffers[mix] : nullptr;
}

// Returns 0 on success and 1 on failure. A missing file is only noted in g_noFile, not reported,
// because LoadObject can still find an embedded image.
int ReadWave(const char* path, plat::WaveData* out, std::uint32_t maxDataBytes) {
    *out = plat::WaveData{};
    std::FILE* f = plat::OpenFile(path, "rb");
    // Saved before FileExists can change errno.
    const int openError = errno;
    g_noFile = f == nullptr && !plat::FileExists(path);
    if (!f) {
        if (!g_noFile) elSystem::ReportFile(path, "cannot be opened: %s", std::strerror(openError));
        return 1;
    }
    bool ok = plat::ReadWave(f, out, maxDataBytes);
    std::fclose(f);
    if (ok) return 0;
    elSystem::ReportFile(path, "%s", plat::WaveError());
    return 1;
}

void ReportFormatProblem(const char* file, const char* entry, const void* format, std::uint32_t formatSize) {
    // The box says only that no buffer was made; the reason goes with the file.
    const char* why = plat::WaveFormatProblem(format, formatSize);
    if (!why) return;
    if (entry) elSystem::ReportFile(file, "%s: %s", entry, why);
    else elSystem::ReportFile(file, "%s", why);
}

// The slot is not marked in use here; FillObject does that at its end, so a load that fails
// earlier leaves it free.
int ClaimObject(const char* operation) {
    if (Reloading) return LoadingObject;
    for (int i = 0; i < SoundObjectCount; ++i) {
        if (!SoundTable[i].InUse) {
            LoadingObject = i;
            return i;
        }
    }
    elSystem::ShowError(operation, kTooManyObjects);
    return -1;
}

int StartLoad(int mixCount, const char* operation) {
    if (!SoundAvailable) return -1;
    // Negative counts are allowed: FillObject takes their size as the number of mixes.
    if (mixCount > MaxMixes || mixCount < -MaxMixes) {
        elSystem::ShowError(operation, kTooManyMixes);
        return -1;
    }
    return ClaimObject(operation);
}

int FillObject(SoundObject& o, const void* format, std::uint32_t formatSize, const void* data,
               std::uint32_t dataSize, int mixCount, const char* operation) {
    o.MixCount = mixCount < 0 ? -mixCount : mixCount;
    // Only a count of 2 or more readies the echo. 3 gives three mixes with step 0, while -3 gives
    // three mixes with step -1.
    o.EchoStep = mixCount >= 2 ? 0 : -1;
    if (!Reloading) o.NextMix = 0;
    for (int mix = 0; mix < o.MixCount; ++mix) {
        plat::SoundBufferDesc desc{plat::DSBCAPS_STATIC | plat::DSBCAPS_CTRLFREQUENCY | plat::DSBCAPS_CTRLPAN |
                                       plat::DSBCAPS_CTRLVOLUME,
                                   dataSize, format, formatSize};
        // The mixes after the first share its samples: a sound is held once.
        plat::SoundBuffer* b = nullptr;
        const plat::SoundResult made = mix == 0 ? plat::CreateSoundBuffer(SoundDevice, desc, &b)
                                                : plat::DuplicateSoundBuffer(SoundDevice, o.Buffers[0], &b);
        if (made != plat::DS_OK) {
            // The mixes made so far go too: the object stays free.
            DropBuffers(o);
            // On a reload the object keeps its name and settings, and stays in use, even though
            // its buffers are gone.
            if (!Reloading) EmptyObject(o);
            return elSystem::ShowError(operation, kNoBuffer);
        }
        o.Buffers[mix] = b;
        void *p1 = nullptr, *p2 = nullptr;
        std::uint32_t n1 = 0, n2 = 0;
        // Only the first mix is filled, since the others share its samples. The lock may hand out
        // the range in two parts, the second continuing at data + n1.
        if (mix == 0 && plat::LockSoundBuffer(b, 0, dataSize, &p1, &n1, &p2, &n2, 0) == plat::DS_OK) {
            std::memcpy(p1, data, n1);
            if (p2) std::memcpy(p2, static_cast<const std::uint8_t*>(data) + n1, n2);
            plat::UnlockSoundBuffer(b, p1, n1, p2, n2);
        }
        // New buffers start with the device's defaults, so a reload puts the saved settings back;
        // a first load records the defaults instead.
        if (Reloading) {
            plat::SetSoundVolume(b, o.Volume[mix]);
            plat::SetSoundFrequency(b, o.Frequency[mix]);
            plat::SetSoundPan(b, o.Pan[mix]);
        } else {
            plat::GetSoundFrequency(b, &o.Frequency[mix]);
            o.OwnFrequency = static_cast<std::int32_t>(o.Frequency[mix]);
            o.Volume[mix] = 0;
            o.Pan[mix] = 0;
        }
    }
    o.InUse = 1;
    o.FromPack = 0;
    // ReloadAll takes a non-zero size as the sign of a stream, so a slot filled here must have
    // zero. LoadPack sets FromPack again after this call.
    o.Stream.DataSize = 0;
    return 1;
}

int NameObject(int object, const char* name, const char* operation, const char* tooLong) {
    if (Reloading) return object;
    SoundObject& o = SoundTable[object];
    // Refused rather than cut, because ReloadAll loads by the stored name and a cut one would not
    // match. The buffers just made are released with the slot.
    if (std::strlen(name) > MaxSoundName) {
        ReleaseObject(object);
        elSystem::ShowError(operation, tooLong);
        return -1;
    }
    elSystem::CopyCut(o.Name, sizeof o.Name, name);
    return object;
}

int LoadObject(const char* name, int mixCount) {
    int object = StartLoad(mixCount, kOperation);
    if (object < 0) return -1;

    char path[512];
    elSystem::CopyCut(path, sizeof path, elSystem::ProgramPath(0));
    std::size_t length = elSystem::AppendCut(path, sizeof path, name);
    plat::WaveData wave{};
    int filled = 0;
    // A path that fills the array to its last byte counts as cut; it is not opened and the
    // embedded images are tried.
    if (length < sizeof path - 1 && ReadWave(path, &wave, plat::DSBSIZE_MAX) == 0) {
        ReportFormatProblem(path, nullptr, wave.format, wave.formatSize);
        filled = FillObject(SoundTable[object], wave.format, wave.formatSize, wave.data, wave.dataSize, mixCount,
                            kOperation);
        // The samples were copied into the buffer, so the file's data can go whether or not the
        // fill succeeded.
        plat::FreeWave(&wave);
    } else {
        unsigned char format[plat::WaveFormatSize];
        const unsigned char* data = nullptr;
        std::uint32_t dataSize = 0;
        if (!FindImage(name, format, &data, &dataSize)) {
            if (g_noFile) elSystem::ReportFile(path, "no such WAV file, and no embedded WAV image called %s", name);
            elSystem::ShowError(kOperation, kNoResource);
            return -1;
        }
        filled = FillObject(SoundTable[object], format, sizeof format, data, dataSize, mixCount, kOperation);
    }
    if (!filled) return -1;
    return NameObject(object, name, kOperation, kTooLong);
}

void DropBuffers(SoundObject& o) {
    // Goes through every slot rather than MixCount, so a half-built set is released too; nulling
    // each pointer makes a second call do nothing.
    for (plat::SoundBuffer*& b : o.Buffers) {
        if (!b) continue;
        plat::StopSoundBuffer(b);
        plat::ReleaseSoundBuffer(b);
        b = nullptr;
    }
}

// Leaves the buffer pointers alone, so any buffers must be dropped first, as ReleaseObject does.
void EmptyObject(SoundObject& o) {
    o.InUse = 0;
    o.MixCount = 1;
    o.NextMix = 0;
    o.OwnFrequency = 0;
    o.Name[0] = 0;
    o.EchoStep = -1;
    o.FromPack = 0;
    o.Stream.DataSize = 0;
    for (int mix = 0; mix < MaxMixes; ++mix) {
        o.Volume[mix] = 0;
        o.Frequency[mix] = 0;
        o.Pan[mix] = 0;
    }
}

void ReleaseObject(int object) {
    SoundObject* o = ObjectAt(object);
    if (!SoundAvailable || !o || !o->InUse) return;
    DropBuffers(*o);
    EmptyObject(*o);
}

}  // namespace elSound
