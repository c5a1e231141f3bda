// The player's settings file: extra keys for the game's keys, the pad's
// buttons, full screen and the window's scale at start.
#pragma once
#include <cstdio>

namespace runner {

// The file as it is written when there is none: every setting at its
// default, as a comment.
extern const char* const DefaultSettings;

// Applies the settings read from `in`; a malformed line is reported on
// standard error as "NAME: line N: ..." and ignored. Returns the number of
// such lines. Called by LoadDesktopSettings and the tests.
int ApplySettings(std::FILE* in, const char* name);
// $XDG_CONFIG_HOME/rapitum/settings.conf (written with the defaults as
// comments when missing), then the pad turned into keys. Called by the
// game's entry before WinMain.
void LoadDesktopSettings();

}  // namespace runner
