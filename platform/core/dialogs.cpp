// Message boxes and the beep over the backend's dialogs.
#include "platform/dialogs.h"
#include <cerrno>
#include <cstdio>
#include "platform/codec.h"
#include "platform/core/backend.h"
#include "platform/paths.h"

namespace plat {

int MessageBox(WindowHandle, const char* text, const char* caption, std::uint32_t flags) {
    return detail::Current().dialogs->MessageBox(text ? text : "", caption ? caption : "", flags);
}

void MessageBeep(std::uint32_t) { detail::Current().dialogs->Beep(); }

void ReportLine(const char* text) {
    static char utf8[8192];
    Cp932ToUtf8(text ? text : "", utf8, sizeof utf8);
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, utf8);
}

void ReportFile(const char* name, const char* text) {
    static char path[4096], utf8[4096];
    if (!ResolvePath(name ? name : "", path, sizeof path)) Cp932ToUtf8(name ? name : "", path, sizeof path);
    Cp932ToUtf8(text ? text : "", utf8, sizeof utf8);
    std::fprintf(stderr, "%s: %s: %s\n", program_invocation_short_name, path, utf8);
}

}  // namespace plat
