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
    std::uint8_t* data;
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
// Keeps a rendered block when a capture is on (audio_capture.cpp).
void CaptureAudio(const float* stereo, int frames, int rate);

}  // namespace detail
}  // namespace plat
