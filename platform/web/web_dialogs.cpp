// Message boxes as a modal dialog of the page, and the beep as a short tone
// of the page's audio.
#include <emscripten.h>
#include "platform/codec.h"
#include "platform/core/backend.h"
#include "platform/dialogs.h"
#include "platform/web/web.h"

namespace plat::web {
namespace {

struct PageDialogs final : plat::detail::DialogService {
    int MessageBox(const char* text, const char* caption, std::uint32_t flags) override {
        static char utext[8192], ucaption[1024];
        Cp932ToUtf8(text, utext, sizeof utext);
        Cp932ToUtf8(caption, ucaption, sizeof ucaption);
        const bool yesNo = (flags & 0xF) == MB_YESNO;
        web_box_open(utext, ucaption, yesNo ? 2 : 1);
        // The box's own loop: the page keeps its turns, the main window its messages.
        int answer = 0;
        while ((answer = web_box_answer()) == 0) {
            emscripten_sleep(16);
            plat::detail::DispatchDuringBox();
        }
        if (answer < 0) return yesNo ? IDNO : IDOK;   // closed with Esc
        return yesNo ? (answer == 1 ? IDYES : IDNO) : IDOK;
    }
    void Beep() override { web_beep(); }
};

}  // namespace

plat::detail::DialogService* Dialogs() {
    static PageDialogs service;
    return &service;
}

}  // namespace plat::web
