// The sound device: a stand-in for the device and its sound buffers that
// the framework's sound objects were written against, played by a mixer of
// our own.
//
// A sound buffer holds PCM samples of one format (8- or 16-bit, mono or
// stereo, 100 to 100000 Hz) and plays once or looping at its own frequency,
// volume and pan; the mixer resamples every playing buffer to the device's
// rate with linear interpolation, adds them and the music source, and clips.
// The play position is in bytes and moves as the sound card takes the mix
// (the SDL callback, or the headless virtual clock). A buffer played once
// stops at its end and rewinds to 0.
//
// Volume is attenuation in hundredths of a decibel, -10000 (silent) to 0:
// gain 10^(volume / 2000). Pan attenuates the other side the same way:
// -10000 left only, 10000 right only, 0 both sides at full gain.
//
// One device at a time. Calls come from the game thread; the audio callback
// takes only the backend's short audio lock.
#pragma once
#include <cstdint>
#include "platform/types.h"
#include "platform/wave.h"

namespace plat {

using SoundResult = std::int32_t;

constexpr SoundResult DS_OK = 0;
constexpr SoundResult DSERR_GENERIC = static_cast<SoundResult>(0x80004005);
constexpr SoundResult DSERR_INVALIDPARAM = static_cast<SoundResult>(0x80070057);
constexpr SoundResult DSERR_OUTOFMEMORY = static_cast<SoundResult>(0x8007000E);
constexpr SoundResult DSERR_ALLOCATED = static_cast<SoundResult>(0x8878000A);
constexpr SoundResult DSERR_BADFORMAT = static_cast<SoundResult>(0x88780064);
constexpr SoundResult DSERR_INVALIDCALL = static_cast<SoundResult>(0x88780032);
constexpr SoundResult DSERR_NODRIVER = static_cast<SoundResult>(0x88780078);

// Cooperative levels.
constexpr std::uint32_t DSSCL_NORMAL = 1;
constexpr std::uint32_t DSSCL_PRIORITY = 2;

// Buffer flags. The control flags are accepted; every buffer has every
// control. A static buffer is written once and played many times (the mixer
// keeps it ready to read); one without the flag is the ring a stream rewrites.
constexpr std::uint32_t DSBCAPS_PRIMARYBUFFER = 0x00000001;
constexpr std::uint32_t DSBCAPS_STATIC = 0x00000002;
constexpr std::uint32_t DSBCAPS_CTRLFREQUENCY = 0x00000020;
constexpr std::uint32_t DSBCAPS_CTRLPAN = 0x00000040;
constexpr std::uint32_t DSBCAPS_CTRLVOLUME = 0x00000080;
constexpr std::uint32_t DSBCAPS_GLOBALFOCUS = 0x00008000;
constexpr std::uint32_t DSBCAPS_GETCURRENTPOSITION2 = 0x00010000;

constexpr std::uint32_t DSBPLAY_LOOPING = 0x00000001;
constexpr std::uint32_t DSBSTATUS_PLAYING = 0x00000001;
constexpr std::uint32_t DSBSTATUS_LOOPING = 0x00000004;
constexpr std::uint32_t DSBLOCK_ENTIREBUFFER = 0x00000002;

constexpr std::uint32_t DSBFREQUENCY_ORIGINAL = 0;
constexpr std::uint32_t DSBFREQUENCY_MIN = 100;
constexpr std::uint32_t DSBFREQUENCY_MAX = 100000;
constexpr std::int32_t DSBVOLUME_MIN = -10000;
constexpr std::int32_t DSBVOLUME_MAX = 0;
constexpr std::int32_t DSBPAN_LEFT = -10000;
constexpr std::int32_t DSBPAN_RIGHT = 10000;

// At most this many buffers exist at once (the sound table needs 700).
constexpr int MaxSoundBuffers = 1024;
// The largest secondary buffer, in bytes (the device the framework was
// written against takes no more): 256 MB, about 25 minutes of 16-bit stereo
// at 44100 Hz. A static buffer costs three times its size (its bytes and
// the mixer's float copy), however many duplicates share them.
constexpr std::uint32_t DSBSIZE_MAX = 0x0FFFFFFF;

struct SoundDevice;   // opaque
struct SoundBuffer;   // opaque

struct SoundBufferDesc {
    std::uint32_t flags;        // DSBCAPS_*
    std::uint32_t bytes;        // 0 for the primary
    const void* format;         // format block (18 + extra bytes); null for the primary
    std::uint32_t formatSize;
};

// Opens the sound card. DSERR_NODRIVER when there is none (no device, or
// SDL_AUDIODRIVER names one that fails); DSERR_ALLOCATED while one is open.
// Called by elSound::Init.
SoundResult CreateSoundDevice(SoundDevice** out);
// Closes the card; buffers still alive are released with it.
void ReleaseSoundDevice(SoundDevice* device);
SoundResult SetSoundCooperativeLevel(SoundDevice* device, WindowHandle window, std::uint32_t level);
// A secondary buffer of `bytes` bytes (at least one block, at most
// DSBSIZE_MAX) in a playable format (DSERR_BADFORMAT otherwise), silent,
// stopped at 0, at the format's frequency; or, with DSBCAPS_PRIMARYBUFFER, the device's one primary buffer.
SoundResult CreateSoundBuffer(SoundDevice* device, const SoundBufferDesc& desc, SoundBuffer** out);
// A second secondary buffer on the samples of `original`, not a copy: its
// own position, state, frequency, pan and volume (as created), the same
// bytes (a write to one is heard in both). The samples last until the last
// buffer on them is released. Called for the mixes of one sound object.
SoundResult DuplicateSoundBuffer(SoundDevice* device, SoundBuffer* original, SoundBuffer** out);
void ReleaseSoundBuffer(SoundBuffer* buffer);

// The ring's span of `bytes` at `offset` as up to two regions (the second
// from the buffer's start when the span passes its end). The game may write
// there while the buffer plays; Unlock ends the write.
SoundResult LockSoundBuffer(SoundBuffer* buffer, std::uint32_t offset, std::uint32_t bytes,
                            void** first, std::uint32_t* firstBytes, void** second,
                            std::uint32_t* secondBytes, std::uint32_t flags);
SoundResult UnlockSoundBuffer(SoundBuffer* buffer, void* first, std::uint32_t firstBytes,
                              void* second, std::uint32_t secondBytes);

// Plays from the current position, DSBPLAY_LOOPING for ever; a playing
// buffer only takes the new flag.
SoundResult PlaySoundBuffer(SoundBuffer* buffer, std::uint32_t flags);
// Stops where it is (the position stays).
SoundResult StopSoundBuffer(SoundBuffer* buffer);
// Bytes from the buffer's start, rounded down to a block; past the end is refused.
SoundResult SetSoundPosition(SoundBuffer* buffer, std::uint32_t bytes);
// Where the sound card is playing, and where the game may write safely.
SoundResult GetSoundPosition(SoundBuffer* buffer, std::uint32_t* play, std::uint32_t* write);
// DSBSTATUS_PLAYING [| DSBSTATUS_LOOPING], or 0.
SoundResult GetSoundStatus(SoundBuffer* buffer, std::uint32_t* status);
SoundResult GetSoundFrequency(SoundBuffer* buffer, std::uint32_t* hz);
// 100 to 100000 Hz, or DSBFREQUENCY_ORIGINAL for the format's rate.
SoundResult SetSoundFrequency(SoundBuffer* buffer, std::uint32_t hz);
SoundResult SetSoundPan(SoundBuffer* buffer, std::int32_t pan);
SoundResult GetSoundPan(SoundBuffer* buffer, std::int32_t* pan);
SoundResult SetSoundVolume(SoundBuffer* buffer, std::int32_t volume);
SoundResult GetSoundVolume(SoundBuffer* buffer, std::int32_t* volume);
// The primary's format is what the device is asked to play (PCM, 1 or 2
// channels, 8 or 16 bits, 100 to 100000 Hz); the mixer itself always runs
// at the card's rate in float.
SoundResult SetPrimaryFormat(SoundBuffer* primary, const WaveFormat& format);
SoundResult GetSoundFormat(SoundBuffer* buffer, WaveFormat* format);

// The simple synchronous player: plays a WAV file (Windows-style name) on a
// device of its own and returns when it has ended; false when the file or
// the card fails. Needs the device closed. Called by elSound::PlaySystem.
bool PlayWaveFileSync(const char* nameCp932);

// The rate the mixer renders at: the open card's, else 0.
int SoundDeviceRate();

// Keeps what the mixer gives the card from now on, 16-bit stereo, up to
// `seconds` at 48000 Hz (the memory is taken here, so the callback never
// allocates); 0 frees it. Frames beyond it are counted, not kept. Called by
// the runner's --audio-out; the headless backend keeps 60 s from each Reset.
void StartSoundCapture(int seconds);
// Makes room for `seconds` more, growing the memory outside the callback;
// false when it cannot be had or the capture would pass what a WAV file
// holds (about 6 hours). Called by the runner after every frame.
bool GrowSoundCapture(int seconds);
// The kept samples, left and right in turn; *samples is their count.
const std::int16_t* SoundCaptureData(std::size_t* samples);
// The card's rate when the capture was last fed (0 before).
int SoundCaptureRate();
std::uint64_t SoundCaptureDropped();
// The capture as a 16-bit stereo WAV file at a native path.
bool WriteSoundCapture(const char* nativePath);

// A second source the mixer adds into every block it renders, before clipping (music).
// Called from the audio callback (real backend) or the headless render; must not block or allocate.
using AudioSourceFn = void (*)(float* stereo, int frames, int rate, void* user);
void SetMusicSource(AudioSourceFn fn, void* user);

}  // namespace plat
