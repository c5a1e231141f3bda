// Message boxes through SDL, and a short tone for the beep.
#include <SDL.h>
#include <poll.h>
#include <pthread.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <mutex>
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
//
// SDL's state is not for two threads at once, and SDL's box call does some
// work of its own around the child: it resets the keyboard and shows the
// cursor before the fork, and raises the main window and restores the cursor
// after the child has ended. So the two threads take turns: the box's thread
// until the fork (the child then cannot inherit a lock this thread holds
// either), this thread while the child draws the box, the box's thread again
// once the child has ended. The fork's own handlers see both ends without
// replacing anything of the C library: the child sends its pid through a
// pipe, and the parent's handler gives the turn away, waits for that child
// to end without collecting it (SDL still collects it) and takes the turn
// back before SDL goes on. A box drawn without a child keeps the turn for
// its whole time.
enum class Turn { Box, Main };

struct BoxCall {
    const SDL_MessageBoxData* data;
    int id;
    bool shown;
};

// Never destroyed: the box's thread may end the process (X exits on a lost
// display), and exit must not wait on a variable the main thread waits on.
std::mutex& g_turnLock = *new std::mutex;
std::condition_variable& g_turnChanged = *new std::condition_variable;
Turn g_turn = Turn::Box;
bool g_boxWantsTurn = false;
bool g_boxDone = false;
thread_local bool t_boxThread = false;
int g_childPid[2] = {-1, -1};   // the box's child writes its pid here

void SetTurn(Turn turn) {
    {
        std::lock_guard<std::mutex> lock(g_turnLock);
        g_turn = turn;
    }
    g_turnChanged.notify_all();
}

// In the child of a fork made by the box's thread: only calls safe after a fork.
void SendChildPid() {
    if (!t_boxThread) return;
    const pid_t pid = getpid();
    [[maybe_unused]] const ssize_t n = write(g_childPid[1], &pid, sizeof pid);
}

void WhileTheChildDraws() {
    if (!t_boxThread) return;
    // The child writes at once; a fork that failed has no child to write (the
    // handler runs all the same), and then the box keeps the turn.
    pollfd ready{g_childPid[0], POLLIN, 0};
    int polled;
    do polled = poll(&ready, 1, 1000);
    while (polled == -1 && errno == EINTR);
    pid_t child = -1;
    if (polled != 1 || read(g_childPid[0], &child, sizeof child) != static_cast<ssize_t>(sizeof child)) return;
    SetTurn(Turn::Main);
    siginfo_t info{};
    int rc;
    do rc = waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT);
    while (rc == -1 && errno == EINTR);
    std::unique_lock<std::mutex> lock(g_turnLock);
    g_boxWantsTurn = true;
    g_turnChanged.wait(lock, [] { return g_turn == Turn::Box; });
}

int RunBox(void* arg) {
    auto* call = static_cast<BoxCall*>(arg);
    t_boxThread = true;
    call->shown = SDL_ShowMessageBox(call->data, &call->id) == 0;
    t_boxThread = false;
    {
        std::lock_guard<std::mutex> lock(g_turnLock);
        g_boxDone = true;
    }
    g_turnChanged.notify_all();
    return 0;
}

bool ShowWhileDispatching(const SDL_MessageBoxData& data, int* id) {
    // Without the pipe or the handlers the box keeps the turn: no dispatching, but safe.
    static const bool registered = pipe2(g_childPid, O_CLOEXEC) == 0 &&
                                   pthread_atfork(nullptr, WhileTheChildDraws, SendChildPid) == 0;
    (void)registered;
    BoxCall call{&data, 0, false};
    g_turn = Turn::Box;
    g_boxWantsTurn = g_boxDone = false;
    SDL_Thread* thread = SDL_CreateThread(RunBox, "message box", &call);
    if (!thread) return SDL_ShowMessageBox(&data, id) == 0;
    {
        std::unique_lock<std::mutex> lock(g_turnLock);
        g_turnChanged.wait(lock, [] { return g_turn == Turn::Main || g_boxDone; });
    }
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(g_turnLock);
            if (g_boxDone || g_boxWantsTurn) {
                g_turn = Turn::Box;
                break;
            }
        }
        plat::detail::DispatchDuringBox();
        SDL_WaitEventTimeout(nullptr, 20);
    }
    g_turnChanged.notify_all();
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
