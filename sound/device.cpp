// The sound device: start, release, re-creation with every object reloaded,
// the primary format and the simple synchronous player.
#include "platform/audio.h"
#include "sound/sound_internal.h"
#include "system/bounded_text.h"
#include "system/errors.h"
#include "system/shell.h"

namespace elSound {

int SoundAvailable = 0;
plat::SoundDevice* SoundDevice = nullptr;
plat::SoundBuffer* PrimaryBuffer = nullptr;
int Reloading = 0;
int LoadingObject = 0;
SoundObject SoundTable[SoundObjectCount] = {};

namespace {

constexpr char kNoFormat[] = "再生フォーマットを変更できません";

void DropAllBuffers() {
    for (SoundObject& o : SoundTable) {
        if (o.InUse) DropBuffers(o);
    }
}


}  // namespace

int Init() {
    // A device still open (Restore without Release, a second display set-up)
    // is closed first: the card takes one device at a time.
    if (SoundDevice) {
        DropAllBuffers();
        plat::ReleaseSoundDevice(SoundDevice);
    }
    SoundDevice = nullptr;
    PrimaryBuffer = nullptr;
    if (plat::CreateSoundDevice(&SoundDevice) != plat::DS_OK) {
        SoundDevice = nullptr;
        SoundAvailable = 0;
        return 0;
    }
    if (plat::SetSoundCooperativeLevel(SoundDevice, elSystem::MainWindow, plat::DSSCL_PRIORITY) != plat::DS_OK)
        plat::SetSoundCooperativeLevel(SoundDevice, elSystem::MainWindow, plat::DSSCL_NORMAL);
    plat::CreateSoundBuffer(SoundDevice, plat::SoundBufferDesc{plat::DSBCAPS_PRIMARYBUFFER, 0, nullptr, 0},
                            &PrimaryBuffer);
    for (SoundObject& o : SoundTable) {
        for (plat::SoundBuffer*& b : o.Buffers) b = nullptr;
    }
    Reloading = 0;
    SoundAvailable = 1;
    return 1;
}

void StartDevice() {
    Init();
    ClearObjects();
}

void ClearObjects() {
    for (SoundObject& o : SoundTable) EmptyObject(o);
}

void Release() {
    if (!SoundAvailable) return;
    DropAllBuffers();
    // The primary goes with the device.
    PrimaryBuffer = nullptr;
    if (SoundDevice) plat::ReleaseSoundDevice(SoundDevice);
    SoundDevice = nullptr;
}

void Restore() {
    if (!SoundAvailable) return;
    Init();
    ReloadAll();
}

void ReloadAll() {
    // Each pack object reloads from the pack it came from; the caller's
    // current pack is given back after.
    char current[PackPathSize];
    elSystem::CopyCut(current, sizeof current, PackPath);
    Reloading = 1;
    for (int i = 0; i < SoundObjectCount; ++i) {
        SoundObject& o = SoundTable[i];
        if (!o.InUse) continue;
        LoadingObject = i;
        if (o.FromPack) elSystem::CopyCut(PackPath, sizeof PackPath, o.Stream.PackPath);
        if (o.Stream.DataSize != 0) {
            LoadStream(o.Name, static_cast<int>(o.Stream.LoopStart - o.Stream.DataStart));
        } else if (o.FromPack) {
            LoadPack(o.Name, o.MixCount);
        } else {
            LoadObject(o.Name, o.MixCount);
        }
    }
    Reloading = 0;
    elSystem::CopyCut(PackPath, sizeof PackPath, current);
}

int SelectFormat(int channels, int rateCode, int bits) {
    if (!SoundAvailable) return 1;
    DropAllBuffers();
    int rate = rateCode == 8 ? 8000 : rateCode == 11 ? 11025 : rateCode == 22 ? 22050 : rateCode == 44 ? 44100 : rateCode;
    // Values no format field can hold are refused as the device would refuse them.
    if (channels < 1 || channels > 0xFFFF || bits < 0 || bits > 0xFFFF || rate <= 0)
        return elSystem::ShowError("elSound::SelectFormat", kNoFormat);
    plat::WaveFormat f{};
    f.formatTag = plat::WAVE_FORMAT_PCM;
    f.channels = static_cast<std::uint16_t>(channels);
    f.samplesPerSec = static_cast<std::uint32_t>(rate);
    f.bitsPerSample = static_cast<std::uint16_t>(bits);
    f.blockAlign = static_cast<std::uint16_t>(channels * (bits / 8));
    f.avgBytesPerSec = static_cast<std::uint32_t>(f.blockAlign) * f.samplesPerSec;
    if (plat::SetPrimaryFormat(PrimaryBuffer, f) != plat::DS_OK)
        return elSystem::ShowError("elSound::SelectFormat", kNoFormat);
    ReloadAll();
    return 1;
}

void PlaySystem(const char* fileName) {
    Release();
    // The file may be missing or unreadable: the simple player then plays nothing.
    plat::PlayWaveFileSync(fileName);
    Restore();
}

}  // namespace elSound
