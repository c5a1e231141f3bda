// Message boxes and the beep over the backend's dialogs.
#include "platform/dialogs.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include "platform/codec.h"
#include "platform/core/backend.h"
#include "platform/messages.h"
#include "platform/paths.h"

namespace plat {

namespace {

// How the lines on standard error begin: the program's own file name.
const char* ProgramShortName() {
#ifdef _WIN32
    static char name[256] = "";
    if (!name[0]) {
        char path[1024];
        const char* base = "program";
        if (ModuleFileName(path, sizeof path)) base = Cp932LastComponent(path);
        std::snprintf(name, sizeof name, "%s", base);
        if (char* dot = std::strrchr(name, '.')) *dot = 0;
    }
    return name;
#else
    return program_invocation_short_name;
#endif
}

// Close requests that came while a box was up, for after it.
constexpr int kHeldMax = 8;
Msg g_held[kHeldMax];
int g_heldCount = 0;

bool IsUserInput(std::uint32_t message) {
    return (message >= WM_KEYDOWN && message <= WM_SYSCHAR) ||
           (message >= WM_MOUSEMOVE && message <= WM_RBUTTONDBLCLK) || message == WM_HOTKEY;
}

}  // namespace

void detail::DispatchDuringBox() {
    Msg m;
    // A quit request ends the program's own loop, not the box's.
    while (PeekMessage(&m, false) && m.message != WM_QUIT) {
        PeekMessage(&m, true);
        // The owner is disabled while its box is up: keys and clicks are the
        // box's, and its close button does nothing until the box is answered.
        if (IsUserInput(m.message)) continue;
        if (m.message == WM_SYSCOMMAND) {
            if (g_heldCount < kHeldMax) g_held[g_heldCount++] = m;
            continue;
        }
        DispatchMessage(&m);
    }
}

int MessageBox(WindowHandle, const char* text, const char* caption, std::uint32_t flags) {
    const int id = detail::Current().dialogs->MessageBox(text ? text : "", caption ? caption : "", flags);
    for (int i = 0; i < g_heldCount; ++i) PostMessage(g_held[i].window, g_held[i].message, g_held[i].wParam, g_held[i].lParam);
    g_heldCount = 0;
    return id;
}

void MessageBeep(std::uint32_t) { detail::Current().dialogs->Beep(); }

void ReportLine(const char* text) {
    static char utf8[8192];
    Cp932ToUtf8(text ? text : "", utf8, sizeof utf8);
    std::fprintf(stderr, "%s: %s\n", ProgramShortName(), utf8);
}

void ReportFile(const char* name, const char* text) {
    static char path[4096], utf8[4096];
    if (!ResolvePath(name ? name : "", path, sizeof path)) Cp932ToUtf8(name ? name : "", path, sizeof path);
    Cp932ToUtf8(text ? text : "", utf8, sizeof utf8);
    std::fprintf(stderr, "%s: %s: %s\n", ProgramShortName(), path, utf8);
}

}  // namespace plat
