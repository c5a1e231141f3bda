// Message boxes recorded and answered from a script.
#include <string>
#include "platform/core/backend.h"
#include "platform/dialogs.h"
#include "platform/headless/headless_state.h"

namespace plat::headless {

namespace detail {

// The time of the earliest scheduled event still to come that is due by `limit`.
bool NextEventBy(std::uint32_t limit, std::uint32_t* at) {
    const State& s = S();
    bool found = false;
    for (const Scheduled& e : s.scheduled) {
        const bool future = static_cast<std::int32_t>(e.at - s.now) > 0;
        const bool inTime = static_cast<std::int32_t>(limit - e.at) >= 0;
        if (future && inTime && (!found || static_cast<std::int32_t>(e.at - *at) < 0)) {
            *at = e.at;
            found = true;
        }
    }
    return found;
}

struct HeadlessDialogs final : plat::detail::DialogService {
    int MessageBox(const char* text, const char* caption, std::uint32_t flags) override {
        State& s = S();
        s.boxes.push_back({text, caption, flags, s.now});
        // The user reads the box for a while; what is scheduled meanwhile
        // arrives while it is open, each event at its own time.
        const std::uint32_t closeAt = s.now + s.boxDuration;
        plat::detail::DispatchDuringBox();
        for (std::uint32_t next = 0; NextEventBy(closeAt, &next);) {
            s.now = next;
            plat::detail::DispatchDuringBox();
        }
        s.now = closeAt;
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
