// Sound objects: the sound device and a table of 70 sounds, each held in up
// to ten identical buffers (its mixes) so a sound can start again while
// earlier starts still play. Sound packs and streaming share the table.
#pragma once
#include <cstdint>
#include "system/platform_names.h"

namespace elSound {

constexpr int SoundObjectCount = 70;
constexpr int MaxMixes = 10;
constexpr int MaxSoundName = 30;
constexpr int PackPathSize = 260;

// The streaming record of a streamed object; DataSize non-zero marks one.
// File positions are byte offsets in the pack, buffer positions offsets in
// the object's one buffer.
struct StreamState {
    std::uint32_t DataStart;    // the entry's first sample byte
    std::uint32_t LoopStart;    // where reading resumes after the last byte
    std::uint32_t ReadPos;      // the next byte to read
    std::uint32_t DataSize;     // the entry's sample bytes
    std::uint32_t ReadCount;    // bytes of the entry consumed, from DataStart
    std::uint32_t FillStart;    // buffer position of the latest fill
    std::uint32_t WritePos;     // buffer position of the next fill
    std::uint32_t HalfSize;     // two seconds of sound
    std::uint32_t BufferSize;   // four seconds of sound
    std::int32_t WrapCursor;    // -1, or the play position when a fill wrapped
    std::uint32_t LastCursor;   // play position seen at the latest fill
    std::int8_t EndCountdown;   // 0 data flows, 2 data ran out, 1 silence written
    char PackPath[PackPathSize - 1];   // the pack read by every fill
};

struct SoundObject {
    std::int32_t InUse;
    std::int32_t MixCount;                       // 0 to 10 (1 in an empty object)
    plat::SoundBuffer* Buffers[MaxMixes];        // null beyond MixCount
    std::int32_t Volume[MaxMixes];               // hundredths of a dB, -10000 to 0
    std::uint32_t Frequency[MaxMixes];           // Hz, 100 to 100000
    std::int32_t Pan[MaxMixes];                  // -10000 left to 10000 right
    std::uint32_t SavedPosition[MaxMixes];       // bytes, kept by Pause
    std::int32_t OwnFrequency;                   // the sample rate as loaded
    char Name[MaxSoundName + 1];                 // what it was loaded by, for reloading
    std::int32_t FromPack;                       // 1: from a pack, or streamed
    std::int32_t NextMix;                        // the next round-robin play
    std::int32_t EchoStep;                       // -1 cannot echo, 0 idle, n next echo
    float EchoTimer;                             // ms toward the next echo
    std::int32_t EchoLoop;                       // echoes loop (1) or play once (0)
    float EchoSwingPos;                          // -30 to 30
    std::int32_t EchoSwingDir;                   // +1 or -1
    std::int32_t LastPlayLooped;
    StreamState Stream;
};

extern int SoundAvailable;
extern plat::SoundDevice* SoundDevice;
extern plat::SoundBuffer* PrimaryBuffer;
extern int Reloading;
extern int LoadingObject;   // the object being loaded (or reloaded)
extern SoundObject SoundTable[SoundObjectCount];
extern char PackPath[PackPathSize];

// --- The device (device.cpp) ------------------------------------------------

// Creates the device; 1, or 0 (silently) without a sound card. Called by elDraw::Screen.
int Init();
// Every object empty, as the display set-up leaves the table after Init.
void ClearObjects();
// Releases every buffer and the device; objects stay loaded. Called by the shutdown.
void Release();
// A new device, and every object in use loaded again with its settings.
void Restore();
// The primary buffer's format (rate code 8, 11, 22, 44 or Hz), then every object reloaded.
int SelectFormat(int channels, int rateCode, int bits);
// Plays a WAV file to its end with the device released around it.
void PlaySystem(const char* fileName);

// --- Loading (objects.cpp) ---------------------------------------------------

// Reads a RIFF WAVE file: 0 with the format block and the samples (free
// them with plat::FreeWave), non-zero when it cannot be read or holds more
// than maxDataBytes of samples (a sound object takes plat::DSBSIZE_MAX).
int ReadWave(const char* path, plat::WaveData* out, std::uint32_t maxDataBytes = 0xFFFFFFFFu);
// A WAV beside the program, else an embedded WAV image of that name, into
// a free object with |mixCount| mixes (echoes need 2 or more); its number or -1.
int LoadObject(const char* name, int mixCount);
void ReleaseObject(int object);

// --- Playing (play.cpp) -------------------------------------------------------
// A mix index of 0 or more names that mix. Plays take the next mix in turn
// for a negative index (-2 also starts an echo); stop and pause take all
// mixes; the settings take the next mix for -2 and all mixes otherwise.

void Play(int object, int mix);
void PlayLoop(int object, int mix);
// Stops and rewinds.
void Stop(int object, int mix);
// Pauses a playing mix, resumes a paused one where it stood.
void Pause(int object, int mix);
// Mix 0's play position in bytes.
std::uint32_t GetPosition(int object);

// --- Settings (settings.cpp); values in hundreds of the unit ------------------

void AddFrequency(int object, int value, int mix);
void ResetFrequency(int object, int mix);
void SetFrequency(int object, int value, int mix);
void AddPan(int object, int value, int mix);
void ResetPan(int object, int mix);
void SetPan(int object, int value, int mix);
void PanLeft(int object, int mix);
void PanRight(int object, int mix);
void AddVolume(int object, int value, int mix);
void ResetVolume(int object, int mix);
void SetVolume(int object, int value, int mix);

// --- Sound packs (packs.cpp) and streaming (stream.cpp) ----------------------

// The current pack: the program folder + name.
void SetPack(const char* name);
// Appends every *.WAV of the folder below the program folder ("" for the
// folder itself) to the pack, made anew first when deleteFirst; returns 1.
int Convert(const char* pack, const char* folder, int deleteFirst);
// Appends one record: the WAV at the relative path, stored by its bare name.
void AppendWave(const char* pack, const char* relativePath);
// An entry of the current pack (by its bare name, any case) into a free object.
int LoadPack(const char* name, int mixCount);
// An entry of the current pack streamed through a four-second ring, looping
// back to loopOffset bytes into its samples; shorter than five seconds, it
// is loaded whole. Its number or -1.
int LoadStream(const char* name, int loopOffset);
// Refills the rings of the playing streams; once a frame. 1, or 0 without
// sound or after a report.
int Streaming();
// Back to the start of the entry, the first half refilled; called by the plays.
int ResetStream(int object);

// --- Echo (echo.cpp); once a frame after a play with index -2 -----------------

// After `interval` ms, the next mix plays `decay` x 100 quieter per echo, `count` times.
void Echo(int object, int interval, int count, int decay);
// The same, the echoes' pan wandering between -3000 and 3000 at `speed`.
void EchoSwing(int object, int interval, int count, int decay, int speed);

}  // namespace elSound
