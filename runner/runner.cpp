// The frame hook of headless runs: key script, trace, last-frame outputs.
#include "runner/runner.h"
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>
#include "runner/recorder.h"
#include "runner/screenshot.h"
#include "platform/audio.h"
#include "platform/keyboard.h"
#include "platform/paths.h"
#include "platform/whole_file.h"
#include "platform/platform.h"
#include "system/scene.h"
#include "system/shell.h"

namespace runner {

const char* ProgramName = "rapitum";

namespace {

struct Running {
    Session* session = nullptr;
    std::size_t nextKey = 0;
    int frame = 0;
    std::FILE* trace = nullptr;
    std::FILE* pictureHashes = nullptr;
    std::size_t nextPicture = 0;   // in options.pictureFrames
    bool outputsWritten = false;
    bool failed = false;   // an output could not be written
    bool captureShort = false;   // --audio-out could not keep all of the run
};
Running g_run;

// Queues the key changes that frame `frame` must see; they are taken from
// the queue before that frame's pass runs.
void QueueKeys(int frame) {
    auto& keys = g_run.session->keys;
    while (g_run.nextKey < keys.size() && keys[g_run.nextKey].frame <= frame) {
        const KeyEvent& k = keys[g_run.nextKey++];
        plat::SendUserKey(k.vk, k.down);
    }
}

// A file that could not be written whole (no folder, no room) fails the run.
bool Closed(std::FILE* f, const std::string& file) {
    const bool bad = std::ferror(f) != 0;
    const int savedErrno = errno;
    if (std::fclose(f) != 0 || bad) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", ProgramName, file.c_str(),
                     std::strerror(bad ? savedErrno : errno));
        g_run.failed = true;
        return false;
    }
    return true;
}

// An earlier dump stays until the new one is whole.
void WriteState(const std::string& file, int frame) {
    plat::WholeFile out;
    if (plat::BeginWholeFile(&out, file.c_str())) {
        g_run.session->writeState(out.file, frame);
        if (plat::CommitWholeFile(&out)) return;
    }
    std::fprintf(stderr, "%s: cannot write %s: %s\n", ProgramName, file.c_str(), std::strerror(errno));
    g_run.failed = true;
}

// The dump and the screenshot, once: after the last of --frames, or when the
// run ends sooner (Esc, the close button) with the last frame that ran.
void WriteOutputs() {
    RecordEnd(g_run.frame);
    if (g_run.outputsWritten || g_run.frame == 0) return;
    g_run.outputsWritten = true;
    const Options& o = g_run.session->options;
    if (!o.dumpFile.empty()) WriteState(o.dumpFile, g_run.frame - 1);
    if (!o.screenshotFile.empty() && !SaveScreenshot(o.screenshotFile.c_str())) g_run.failed = true;
}

// The picture of a frame --picture-frames lists (of every frame without the list).
void HashPicture(int frame) {
    const std::vector<int>& frames = g_run.session->options.pictureFrames;
    if (!frames.empty()) {
        if (g_run.nextPicture >= frames.size() || frames[g_run.nextPicture] != frame) return;
        ++g_run.nextPicture;
    }
    std::uint64_t hash = 0;
    if (PresentedHash(&hash))
        std::fprintf(g_run.pictureHashes, "%d %016llx\n", frame, static_cast<unsigned long long>(hash));
}

void AfterFrame() {
    Session& s = *g_run.session;
    int frame = g_run.frame++;
    if (!s.options.audioOutFile.empty() && !g_run.captureShort) g_run.captureShort = !plat::GrowSoundCapture(4);
    if (g_run.trace) s.writeState(g_run.trace, frame);
    if (g_run.pictureHashes) HashPicture(frame);
    RecordFrame(frame);
    if (s.afterFrame) s.afterFrame(frame);
    bool last = s.options.frames >= 0 && g_run.frame >= s.options.frames;
    if (last) {
        // The frame just presented is the one to keep.
        WriteOutputs();
        elSystem::Shutdown();
        return;
    }
    if (plat::CurrentBackend() == plat::Backend::Headless) QueueKeys(g_run.frame);
}

}  // namespace

bool Start(Session* session, std::string* error) {
    g_run = Running{};
    g_run.session = session;
    std::stable_sort(session->keys.begin(), session->keys.end(),
                     [](const KeyEvent& a, const KeyEvent& b) { return a.frame < b.frame; });
    if ((!session->options.traceFile.empty() || !session->options.dumpFile.empty()) && !session->writeState) {
        *error = "this program writes no trace or dump";
        return false;
    }
    if (!session->options.traceFile.empty()) {
        g_run.trace = plat::OpenNativeFile(session->options.traceFile.c_str(), "w");
        if (!g_run.trace) {
            *error = "cannot write " + session->options.traceFile + ": " + std::strerror(errno);
            g_run.failed = true;
            return false;
        }
    }
    if (!session->options.pictureHashesFile.empty()) {
        g_run.pictureHashes = plat::OpenNativeFile(session->options.pictureHashesFile.c_str(), "w");
        if (!g_run.pictureHashes) {
            *error = "cannot write " + session->options.pictureHashesFile + ": " + std::strerror(errno);
            g_run.failed = true;
            return false;
        }
    }
    if (!session->options.recordFile.empty()) {
        // The seed goes into the script, so a run seeded from the time replays too.
        if (session->options.seed < 0) session->options.seed = static_cast<long long>(std::time(nullptr) & 0x7FFFFFFF);
        if (!StartRecording(session->options.recordFile, session->options.seed, session->recordKeys, error)) {
            g_run.failed = true;
            return false;
        }
    }
    // Room for the whole run, taken before the sound card opens: a frame
    // is at most 1/30 s (a run of unknown length keeps ten minutes).
    // Room for a minute to start with; it grows after each frame, outside
    // the card's callback, which never allocates.
    if (!session->options.audioOutFile.empty()) plat::StartSoundCapture(60);
    elSystem::FixedSeed = session->options.seed;
    elSystem::FrameHook = AfterFrame;
    elSystem::ShutdownHook = WriteOutputs;
    if (plat::CurrentBackend() == plat::Backend::Headless) QueueKeys(0);
    return true;
}

int Finish() {
    if (g_run.trace) Closed(g_run.trace, g_run.session->options.traceFile);
    if (g_run.pictureHashes) Closed(g_run.pictureHashes, g_run.session->options.pictureHashesFile);
    if (!StopRecording()) g_run.failed = true;
    g_run.trace = nullptr;
    g_run.pictureHashes = nullptr;
    elSystem::FrameHook = nullptr;
    elSystem::ShutdownHook = nullptr;
    return g_run.frame;
}

bool OutputsFailed() { return g_run.failed; }

bool WriteAudioOut(const Options& options, std::string* error) {
    if (options.audioOutFile.empty()) return true;
    if (g_run.captureShort || plat::SoundCaptureDropped() > 0) {
        *error = "cannot keep the whole run's sound for " + options.audioOutFile +
                 " (more than a WAV file holds, or no memory for it); not written";
        return false;
    }
    if (plat::WriteSoundCapture(options.audioOutFile.c_str())) return true;
    *error = "cannot write " + options.audioOutFile + ": " + std::strerror(errno);
    return false;
}

}  // namespace runner
