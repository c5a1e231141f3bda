// Message boxes and the beep.
#pragma once
#include <cstdint>
#include "platform/types.h"

namespace plat {

// Modal box with the CP932 text and caption; flags are MB_* values. Returns
// IDOK, IDYES or IDNO. While it is open the window procedure keeps getting
// the main window's messages (keys and clicks are the box's; a close request
// waits until it is answered); the program's own loop does not run.
int MessageBox(WindowHandle owner, const char* text, const char* caption, std::uint32_t flags);
void MessageBeep(std::uint32_t type);

// One line on standard error, the program's name first: the CP932 text in
// UTF-8. Called by the headless message boxes, which nobody sees.
void ReportLine(const char* text);
// The same naming a file: its Windows-style name resolved as OpenFile
// resolves it, then what went wrong with it. Called by elSystem::ReportFile.
void ReportFile(const char* name, const char* text);

}  // namespace plat
