// The sound buffers as the mixer sees them, shared by the buffer calls and
// the mixer. Every field that the mixer reads is changed under the
// backend's audio lock.
#pragma once
#include <cstdint>
#include "platform/audio.h"

namespace plat {

struct SoundBuffer {
    bool used;
    bool primary;
    // The bytes, shared with the buffer's duplicates.
    std::uint8_t* data;
    // A static buffer's samples as the mixer reads them: -1..1, channels
    // interleaved, made from data at each unlock (null for the others).
    float* samples;
    std::uint32_t bytes;
    std::uint32_t frames;   // whole blocks in the buffer
    WaveFormat format;
    std::uint32_t frequency;
    std::int32_t volume, pan;
    float gainLeft, gainRight;
    // Play position in frames, 32.32 fixed point.
    std::uint64_t position;
    bool playing, looping;
    int playingSlot;   // index in the playing list, or -1
};

struct SoundDevice {
    bool open;
};

namespace detail {

struct AudioState {
    int rate = 0;
    SoundBuffer buffers[MaxSoundBuffers] = {};
    // Indices of the playing buffers, so a block touches only those.
    int playing[MaxSoundBuffers] = {};
    int playingCount = 0;
    AudioSourceFn music = nullptr;
    void* musicUser = nullptr;
    WaveFormat primaryFormat{};
};

AudioState& Audio();
// Adds to or takes out of the playing list (under the lock).
void StartVoice(SoundBuffer& buffer);
void StopVoice(SoundBuffer& buffer);
// Frees a released buffer's bytes and float copy unless a duplicate of it
// still holds them (called once its own entry is empty).
void FreeUnsharedSamples(std::uint8_t* data, float* samples);
// count samples of 8 or 16 bits as -1..1 (audio_mixer.cpp, with the
// mixer's loops: a stream converts four seconds of them every two).
void ConvertSamples(const std::uint8_t* bytes, int bits, std::size_t count, float* out);
// Keeps a rendered block when a capture is on (audio_capture.cpp).
void CaptureAudio(const float* stereo, int frames, int rate);

}  // namespace detail
}  // namespace plat
