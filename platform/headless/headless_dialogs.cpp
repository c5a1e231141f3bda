// Message boxes recorded and answered from a script.
#include <string>
#include "platform/core/backend.h"
#include "platform/dialogs.h"
#include "platform/headless/headless_state.h"

namespace plat::headless {

namespace detail {

struct HeadlessDialogs final : plat::detail::DialogService {
    int MessageBox(const char* text, const char* caption, std::uint32_t flags) override {
        State& s = S();
        s.boxes.push_back({text, caption, flags, s.now});
        s.now += s.boxDuration;  // the user reads the box for a while
        int id = (flags & 0xF) == MB_YESNO ? IDYES : IDOK;
        if (!s.answers.empty()) {
            id = s.answers.front();
            s.answers.erase(s.answers.begin());
        }
        // Nobody sees a headless box: scripts and CI read it here.
        std::string body = text;
        while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
        std::string line = std::string("message box [") + caption + "] " + body + " -> " +
                           (id == IDYES ? "Yes" : id == IDNO ? "No" : "OK");
        ReportLine(line.c_str());
        return id;
    }
    void Beep() override { ++S().beeps; }
};

plat::detail::DialogService* Dialogs() {
    static HeadlessDialogs service;
    return &service;
}

}  // namespace detail

const std::vector<BoxRecord>& Boxes() { return detail::S().boxes; }
void QueueBoxAnswer(int id) { detail::S().answers.push_back(id); }
void SetBoxDuration(std::uint32_t ms) { detail::S().boxDuration = ms; }
int Beeps() { return detail::S().beeps; }

}  // namespace plat::headless
