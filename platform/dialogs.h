// Message boxes and the beep.
#pragma once
#include <cstdint>
#include "platform/types.h"

namespace plat {

// Modal box with the CP932 text and caption; flags are MB_* values. Returns
// IDOK, IDYES or IDNO. Messages that arrive meanwhile wait in the queue.
int MessageBox(WindowHandle owner, const char* text, const char* caption, std::uint32_t flags);
void MessageBeep(std::uint32_t type);

}  // namespace plat
