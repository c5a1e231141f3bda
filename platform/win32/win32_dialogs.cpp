// Message boxes of the system, owned by the main window. A timer of the
// box's own loop keeps handing the main window's events to the layer while
// it is open, as the framework's modal boxes expect.
#include "platform/core/backend.h"
#include "platform/win32/win32_window.h"

namespace plat::win32 {
namespace {

void CALLBACK WhileOpen(HWND, UINT, UINT_PTR, DWORD) { plat::detail::DispatchDuringBox(); }

struct Win32Dialogs final : plat::detail::DialogService {
    int MessageBox(const char* textCp932, const char* captionCp932, std::uint32_t flags) override {
        static wchar_t text[8192], caption[512];
        WidenCp932(textCp932 ? textCp932 : "", text, 8192);
        WidenCp932(captionCp932 ? captionCp932 : "", caption, 512);
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, WhileOpen);
        const int id = MessageBoxW(MainWindow(), text, caption, flags);
        if (timer) KillTimer(nullptr, timer);
        return id;
    }
    void Beep() override { MessageBeep(MB_OK); }
};

Win32Dialogs g_dialogs;

}  // namespace

plat::detail::DialogService* Dialogs() { return &g_dialogs; }

}  // namespace plat::win32
