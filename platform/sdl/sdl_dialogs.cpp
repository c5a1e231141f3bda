// Message boxes through SDL, and a short tone for the beep.
#include <SDL.h>
#include <pthread.h>
#include <cmath>
#include <vector>
#include "platform/codec.h"
#include "platform/core/backend.h"
#include "platform/sdl/sdl_window.h"

namespace plat::sdl {

namespace {

// SDL's box blocks the thread that shows it (on X11 it waits for a child
// process that draws the box). It runs on a thread of its own, so that this
// one keeps the main window's events flowing to the window procedure, as a
// modal box's own message loop does.
struct BoxCall {
    const SDL_MessageBoxData* data;
    int id;
    bool shown;
    SDL_atomic_t done;
};

SDL_atomic_t g_forks;

// The box's child process is forked from the box thread. Until it has been,
// this thread stays out of SDL and Xlib, so the child cannot inherit a lock
// this thread held at that moment.
void CountFork() { SDL_AtomicAdd(&g_forks, 1); }

int RunBox(void* arg) {
    auto* call = static_cast<BoxCall*>(arg);
    call->shown = SDL_ShowMessageBox(call->data, &call->id) == 0;
    SDL_AtomicSet(&call->done, 1);
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
    return 0;
}

bool ShowWhileDispatching(const SDL_MessageBoxData& data, int* id) {
    static const bool registered = pthread_atfork(nullptr, CountFork, nullptr) == 0;
    BoxCall call{&data, 0, false, {0}};
    const int forksBefore = SDL_AtomicGet(&g_forks);
    SDL_Thread* thread = SDL_CreateThread(RunBox, "message box", &call);
    if (!thread) return SDL_ShowMessageBox(&data, id) == 0;
    // A box drawn without a child (Wayland's helper program is forked too)
    // does not keep this thread waiting for long.
    for (int waited = 0; registered && waited < 500 && SDL_AtomicGet(&g_forks) == forksBefore &&
                         !SDL_AtomicGet(&call.done);
         waited += 5)
        SDL_Delay(5);
    while (!SDL_AtomicGet(&call.done)) {
        plat::detail::DispatchDuringBox();
        SDL_WaitEventTimeout(nullptr, 20);
    }
    SDL_WaitThread(thread, nullptr);
    plat::detail::DispatchDuringBox();
    *id = call.id;
    return call.shown;
}

}  // namespace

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
        if (!ShowWhileDispatching(data, &id) || id <= 0) {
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
