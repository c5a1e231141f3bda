// The real sound card: one SDL audio device in float stereo at the card's
// rate, blocks of 1024 frames, mixed by the core in SDL's callback. SDL
// holds the device lock around the callback, so the game thread's Lock is
// that same lock, taken only for a field change.
#include <errno.h>
#include <SDL.h>
#include <cstdio>
#include "platform/core/backend.h"

namespace plat::sdl {
namespace {

void Callback(void*, Uint8* stream, int len) {
    plat::detail::MixAudio(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

struct SdlAudio final : plat::detail::AudioService {
    SDL_AudioDeviceID device = 0;

    bool Open(int* rate) override {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::fprintf(stderr, "%s: no sound: %s\n", program_invocation_short_name, SDL_GetError());
            return false;
        }
        SDL_AudioSpec want{}, have{};
        want.freq = 44100;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = Callback;
        // SDL converts to what the card takes; only its rate is ours to follow.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device == 0) {
            std::fprintf(stderr, "%s: no sound: %s\n", program_invocation_short_name, SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        *rate = have.freq;
        SDL_PauseAudioDevice(device, 0);
        return true;
    }
    void Close() override {
        if (device == 0) return;
        SDL_CloseAudioDevice(device);
        device = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void Lock() override {
        if (device) SDL_LockAudioDevice(device);
    }
    void Unlock() override {
        if (device) SDL_UnlockAudioDevice(device);
    }
};

}  // namespace

plat::detail::AudioService* Audio() {
    static SdlAudio service;
    return &service;
}

}  // namespace plat::sdl
