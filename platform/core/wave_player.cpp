// The simple synchronous player: a device and one buffer of its own, played
// to the end while the thread sleeps on the clock (the headless clock moves
// the mix with it).
#include <cstdio>
#include <cstring>
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/paths.h"

namespace plat {

bool PlayWaveFileSync(const char* nameCp932) {
    std::FILE* f = OpenFile(nameCp932, "rb");
    if (!f) return false;
    WaveData wave{};
    bool read = ReadWave(f, &wave, DSBSIZE_MAX);
    std::fclose(f);
    if (!read) return false;
    SoundDevice* device = nullptr;
    SoundBuffer* buffer = nullptr;
    bool played = false;
    if (CreateSoundDevice(&device) == DS_OK) {
        SoundBufferDesc desc{DSBCAPS_STATIC, wave.dataSize, wave.format, wave.formatSize};
        if (CreateSoundBuffer(device, desc, &buffer) == DS_OK) {
            void* p = nullptr;
            std::uint32_t n = 0;
            if (LockSoundBuffer(buffer, 0, 0, &p, &n, nullptr, nullptr, DSBLOCK_ENTIREBUFFER) == DS_OK) {
                std::memcpy(p, wave.data, n);
                UnlockSoundBuffer(buffer, p, n, nullptr, 0);
            }
            WaveFormat format{};
            GetSoundFormat(buffer, &format);
            // The sound's length and a second more bounds the wait, whatever the card does.
            std::uint64_t limit = static_cast<std::uint64_t>(wave.dataSize) * 1000u /
                                      (static_cast<std::uint64_t>(format.blockAlign) * format.samplesPerSec) + 1000u;
            PlaySoundBuffer(buffer, 0);
            std::uint32_t status = DSBSTATUS_PLAYING;
            for (std::uint64_t waited = 0; (status & DSBSTATUS_PLAYING) && waited <= limit; waited += 5) {
                SleepMs(5);
                GetSoundStatus(buffer, &status);
            }
            played = true;
        }
        ReleaseSoundDevice(device);
    }
    FreeWave(&wave);
    return played;
}

}  // namespace plat
