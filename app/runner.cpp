// The frame hook of headless runs: key script, trace, last-frame outputs.
#include "app/runner.h"
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include "app/screenshot.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "system/scene.h"
#include "system/shell.h"

namespace runner {

// Drives a run from the framework's frame hook, with all progress kept in g_run. Start resets that
// state, sorts the keys and installs AfterFrame; each call of the hook then records the finished
// frame and either ends the run or queues keys for the next one. Finish closes the trace and
// removes the hook, so it belongs after the main loop has returned.
const char* ProgramName = "rapitum";

namespace {

struct Running {
    Session* session = nullptr;
    std::size_t nextKey = 0;
    int frame = 0;
    std::FILE* trace = nullptr;
};
Running g_run;

// Queues the key changes that frame `frame` must see; they are taken from
// the queue before that frame's pass runs.
void QueueKeys(int frame) {
    auto& keys = g_run.session->keys;
    // Events are sorted, so the scan stops at the first later one; nextKey only moves forward, so
    // none is sent twice.
    while (g_run.nextKey < keys.size() && keys[g_run.nextKey].frame <= frame) {
        const KeyEvent& k = keys[g_run.nextKey++];
        plat::SendUserKey(k.vk, k.down);
    }
}

void WriteState(const std::string& file, int frame) {
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) return;
    // writeState is not null here, since Start refuses a dump without it.
    g_run.session->writeState(f, frame);
    std::fclose(f);
}

void AfterFrame() {
    Session& s = *g_run.session;
    int frame = g_run.frame++;
    if (g_run.trace) s.writeState(g_run.trace, frame);
    if (s.afterFrame) s.afterFrame(frame);
    // The counter is already advanced: with frames = 3 this holds after frame 2. A limit of 0
    // still lets one frame run, and -1 never ends the run here.
    bool last = s.options.frames >= 0 && g_run.frame >= s.options.frames;
    if (last) {
        if (!s.options.dumpFile.empty()) WriteState(s.options.dumpFile, frame);
        // The frame just presented is the one to keep.
        if (!s.options.screenshotFile.empty()) SaveScreenshot(s.options.screenshotFile.c_str());
        elSystem::Shutdown();
        return;
    }
    // g_run.frame is now the number of the coming frame, whose keys must be queued before it runs.
    if (plat::CurrentBackend() == plat::Backend::Headless) QueueKeys(g_run.frame);
}

}  // namespace

bool Start(Session* session, std::string* error) {
    g_run = Running{};
    g_run.session = session;
    // A stable sort keeps script order within a frame, so a down and an up of one key are not
    // swapped.
    std::stable_sort(session->keys.begin(), session->keys.end(),
                     [](const KeyEvent& a, const KeyEvent& b) { return a.frame < b.frame; });
    if ((!session->options.traceFile.empty() || !session->options.dumpFile.empty()) && !session->writeState) {
        *error = "this program writes no trace or dump";
        return false;
    }
    if (!session->options.traceFile.empty()) {
        g_run.trace = std::fopen(session->options.traceFile.c_str(), "w");
        if (!g_run.trace) {
            *error = "cannot write " + session->options.traceFile + ": " + std::strerror(errno);
            return false;
        }
    }
    elSystem::FixedSeed = session->options.seed;
    elSystem::FrameHook = AfterFrame;
    // The hook first runs after frame 0, so that frame's keys are queued here.
    if (plat::CurrentBackend() == plat::Backend::Headless) QueueKeys(0);
    return true;
}

int Finish() {
    if (g_run.trace) std::fclose(g_run.trace);
    g_run.trace = nullptr;
    elSystem::FrameHook = nullptr;
    return g_run.frame;
}

}  // namespace runner
