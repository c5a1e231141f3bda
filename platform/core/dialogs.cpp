// Message boxes and the beep over the backend's dialogs.
#include "platform/dialogs.h"
#include "platform/core/backend.h"

namespace plat {

int MessageBox(WindowHandle, const char* text, const char* caption, std::uint32_t flags) {
    return detail::Current().dialogs->MessageBox(text ? text : "", caption ? caption : "", flags);
}

void MessageBeep(std::uint32_t) { detail::Current().dialogs->Beep(); }

}  // namespace plat
