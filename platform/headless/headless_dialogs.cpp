// Message boxes recorded and answered from a script.
#include "platform/core/backend.h"
#include "platform/headless/headless_state.h"

namespace plat::headless {

namespace detail {

struct HeadlessDialogs final : plat::detail::DialogService {
    int MessageBox(const char* text, const char* caption, std::uint32_t flags) override {
        State& s = S();
        s.boxes.push_back({text, caption, flags, s.now});
        s.now += s.boxDuration;  // the user reads the box for a while
        if (!s.answers.empty()) {
            int id = s.answers.front();
            s.answers.erase(s.answers.begin());
            return id;
        }
        return (flags & 0xF) == MB_YESNO ? IDYES : IDOK;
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
