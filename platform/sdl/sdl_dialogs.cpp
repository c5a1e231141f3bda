// Message boxes through SDL, and a short tone for the beep.
#include <SDL.h>
#include <cmath>
#include <vector>
#include "platform/codec.h"
#include "platform/core/backend.h"
#include "platform/sdl/sdl_window.h"

namespace plat::sdl {

struct SdlDialogs final : plat::detail::DialogService {
    int MessageBox(const char* text, const char* caption, std::uint32_t flags) override {
        static char utext[8192], ucaption[1024];
        Cp932ToUtf8(text, utext, sizeof utext);
        Cp932ToUtf8(caption, ucaption, sizeof ucaption);
        bool yesNo = (flags & 0xF) == MB_YESNO;
        SDL_MessageBoxButtonData ok[] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"}};
        SDL_MessageBoxButtonData yn[] = {
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "いいえ"},
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "はい"}};
        SDL_MessageBoxData data{};
        data.flags = (flags & 0xF0) == MB_ICONQUESTION ? SDL_MESSAGEBOX_INFORMATION : SDL_MESSAGEBOX_WARNING;
        data.window = MainWindow();
        data.title = ucaption;
        data.message = utext;
        data.numbuttons = yesNo ? 2 : 1;
        data.buttons = yesNo ? yn : ok;
        int id = 0;
        if (SDL_ShowMessageBox(&data, &id) != 0 || id <= 0) {
            // No box could be shown: say it where a user can still read it.
            SDL_Log("%s: %s", ucaption, utext);
            return yesNo ? IDNO : IDOK;
        }
        return id;
    }

    void Beep() override {
        if (!audioTried) {
            audioTried = true;
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
                SDL_AudioSpec want{}, have{};
                want.freq = 22050;
                want.format = AUDIO_S16SYS;
                want.channels = 1;
                want.samples = 512;
                device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
                if (device) SDL_PauseAudioDevice(device, 0);
            }
        }
        if (!device) return;
        static std::vector<std::int16_t> tone;
        if (tone.empty()) {
            for (int i = 0; i < 22050 / 8; ++i)
                tone.push_back(static_cast<std::int16_t>(((i / 12) % 2 ? 1 : -1) * 4000));
        }
        SDL_QueueAudio(device, tone.data(), static_cast<Uint32>(tone.size() * sizeof tone[0]));
    }

    bool audioTried = false;
    SDL_AudioDeviceID device = 0;
};

plat::detail::DialogService* Dialogs() {
    static SdlDialogs service;
    return &service;
}

}  // namespace plat::sdl
