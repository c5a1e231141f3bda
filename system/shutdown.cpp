// The orderly shutdown and the single-instance check.
#include "platform/instance.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "system/bounded_text.h"
#include "system/display_state.h"
#include "system/errors.h"
#include "system/input.h"
#include "system/scene.h"
#include "system/shell.h"
#include "system/sound_hooks.h"

namespace elSystem {

// Detects a second instance through a mutex named after the title, and takes the program down once
// in a fixed order: hook, cursor clip, fonts, sound, display, mutex. A 0 from the check means the
// name was already taken.
int CheckSingleInstance(const char* title) {
    char name[256];
    CopyCut(name, sizeof name, title);
    AppendCut(name, sizeof name, ":ElMutex");
    InstanceMutex = plat::CreateMutex(name);
    if (plat::LastError() == plat::ERROR_ALREADY_EXISTS) {
        plat::SetForegroundWindow(plat::FindWindow("DEFAULT", title));
        // Ending at once without a word would look like a start that failed.
        ReportFile(title, "already running; its window was brought to the front");
        return 0;
    }
    return 1;
}

void (*ShutdownHook)() = nullptr;

int Shutdown() {
    if (ShutdownDone) return 1;
    // Set before the hook and the releases, so a call made from inside them returns at once.
    ShutdownDone = 1;
    if (ShutdownHook) ShutdownHook();
    ReleaseCursorClip();
    DisplayHooks.freeFonts();
    SoundHooks.release();
    DisplayHooks.release();
    if (InstanceMutex) {
        plat::ReleaseMutex(InstanceMutex);
        InstanceMutex = 0;
    }
    // Tested before it becomes 2: a close the window already requested (1) is not posted again.
    if (CloseState == 0) plat::PostMessage(MainWindow, plat::WM_CLOSE, 0, 0);
    CloseState = 2;
    return 1;
}

void EnableIME(int on) { plat::EnableInputMethod(on != 0); }

}  // namespace elSystem
