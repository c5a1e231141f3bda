// Polled key states and the press-and-release detector.
#include "platform/keyboard.h"
#include "system/display_state.h"
#include "system/input.h"

namespace elSystem {

int NextEdgeState(int state, bool down) {
    switch (state) {
    case KeyWentDown:
    case KeyIsHeld: state = down ? KeyIsHeld : KeyWentUp; break;
    case KeyWentUp: state = down ? KeyIsHeld : KeyIsUp; break;
    default: state = down ? KeyWentDown : KeyIsUp; break;   // up, or a state never set
    }
    // Blocked keys read as up, so one still held afterwards reads as a new press.
    if (TransitionLevel != 0 || ScrollOn == 1 || InputLocked == 1) state = KeyIsUp;
    return state;
}

void PollKey(int key, int* state) {
    if (!state) return;
    *state = NextEdgeState(*state, (plat::GetKeyState(key) & 0x80) != 0);
}

namespace {
enum Stage { Idle, Armed, Pressed };
Stage g_stage = Idle;
int g_watched = 0;

bool IsButton(int code) { return code == 1 || code == 2; }
}  // namespace

void ClearReleasedKey() {
    g_stage = Idle;
    g_watched = 0;
}

int GetReleasedKeyIn(const int* codes) {
    if (g_stage == Idle && HeldKey == 0 && HeldButton == 0) g_stage = Armed;
    if (g_stage == Armed && codes) {
        for (const int* c = codes; *c != 0; ++c) {
            if (*c == LastKey || *c == LastButton) {
                g_watched = *c;
                g_stage = Pressed;
                break;
            }
        }
    }
    if (g_stage == Pressed) {
        const bool button = IsButton(g_watched);
        if ((button ? LastButton : LastKey) != g_watched) g_stage = Idle;   // something else was pressed since
        if ((button ? HeldButton : HeldKey) == 0) {
            g_stage = Idle;
            LastKey = 0;
            LastButton = 0;
            return g_watched;
        }
    }
    return 0;
}

}  // namespace elSystem
