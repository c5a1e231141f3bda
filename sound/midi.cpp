// The music operations: command strings to the sequencer device "midi".
#include "sound/midi.h"
#include <cstdio>
#include "platform/mci.h"
#include "system/errors.h"
#include "system/program_path.h"
#include "system/shell.h"

namespace elSound {

// Drives one piece at a time through the alias "midi", with two flags for whether it is open and
// whether it repeats. PlayMidi asks for a notification with the play command; MidiPlayEnded checks
// the device's mode when it comes, and MidiNotify rewinds with a new notification or closes.
int MidiOpen = 0;
int MidiLoop = 1;

namespace {

char g_openCommand[260];

std::uint32_t Send(const char* command, plat::WindowHandle notify = 0) {
    return plat::MciSendString(command, nullptr, 0, notify);
}

}  // namespace

int InitMidi() {
    MidiOpen = 0;
    MidiLoop = 1;
    return 1;
}

int PlayMidi(const char* name, int loop) {
    const char* folder = elSystem::ProgramPath(0);
    const int n = std::snprintf(g_openCommand, sizeof g_openCommand,
                                "open \"%s%s\" type sequencer alias midi", folder, name);
    // snprintf returns the length it wanted, so 260 or more means the command was cut.
    if (n < 0 || n >= static_cast<int>(sizeof g_openCommand)) {
        // A cut path would open some other file: refuse it and send nothing.
        g_openCommand[0] = 0;
        elSystem::ReportFile(name, "the path is too long for the music command");
        return static_cast<int>(plat::MCIERR_PARAM_OVERFLOW);
    }
    // Frees the alias for the next open. Coming after the length check, it leaves the current
    // piece playing when a name is refused.
    if (MidiOpen == 1) CloseMidi();
    Send(g_openCommand);
    Send("seek midi to start");
    const std::uint32_t played = Send("play midi notify", elSystem::MainWindow);
    MidiOpen = 1;
    MidiLoop = loop;
    return static_cast<int>(played);
}

void MidiNotify() {
    if (MidiLoop == 1) {
        Send("seek midi to start");
        Send("play midi notify", elSystem::MainWindow);
    } else {
        CloseMidi();
    }
}

void MidiPlayEnded() {
    // A notification that arrives after CloseMidi is ignored.
    if (MidiOpen != 1) return;
    char mode[32];
    plat::MciSendString("status midi mode", mode, sizeof mode, 0);
    // Two letters are needed: "stopped" and "seeking" share the first.
    if (mode[0] == 's' && mode[1] == 't') MidiNotify();
}

void CloseMidi() {
    if (MidiOpen != 1) return;
    Send("stop midi");
    Send("close midi");
    MidiOpen = 0;
}

int StopMidi() {
    Send("stop midi");
    return static_cast<int>(Send("close midi"));
}

void MidiLoopOff() { MidiLoop = 0; }

}  // namespace elSound
