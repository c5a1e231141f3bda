// Recording the keys the frames saw, one flushed line a change, so the script
// is whole up to the last change even when the program is killed.
#include "runner/recorder.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include "runner/options.h"
#include "runner/runner.h"
#include "platform/keyboard.h"
#include "platform/paths.h"

namespace runner {
namespace {

// Writes key changes as script lines through one shared recording, g_rec. StartRecording resets it
// and picks the keys to watch, RecordFrame compares their state with the last one seen, RecordEnd
// adds the closing Esc and StopRecording closes the file. Without an open file the last three do
// nothing. A failed write does not stop the run; its first error is kept and reported by
// StopRecording.
struct Recording {
    std::FILE* file = nullptr;
    std::string name;
    int keys[256];
    int keyCount = 0;
    // Indexed by key code, not by position in keys. It starts all false, so a key already held at
    // frame 0 is written as a press.
    bool down[256];
    bool ended = false;
    int failed = 0;   // why the first line that could not be written was not
};
Recording g_rec;

bool KeyIsDown(int vk) { return plat::GetKeyState(vk) < 0; }

void Line(const char* text) {
    if ((std::fputs(text, g_rec.file) < 0 || std::fflush(g_rec.file) != 0) && !g_rec.failed) g_rec.failed = errno;
}

}  // namespace

bool StartRecording(const std::string& file, long long seed, const int* keys, std::string* error) {
    g_rec = Recording{};
    g_rec.name = file;
    if (keys) {
        // Codes without a script name are dropped, as no line could be written for them.
        for (; *keys && g_rec.keyCount < 256; ++keys)
            if (KeyNameOf(*keys)) g_rec.keys[g_rec.keyCount++] = *keys;
    } else {
        for (int vk = 1; vk < 256; ++vk)
            if (KeyNameOf(vk)) g_rec.keys[g_rec.keyCount++] = vk;
    }
    g_rec.file = plat::OpenNativeFile(file.c_str(), "w");
    if (!g_rec.file) {
        *error = "cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    char header[160];
    std::snprintf(header, sizeof header, "# %s %s seed %lld\n", ProgramName, RAPITUM_VERSION, seed);
    Line(header);
    return true;
}

void RecordFrame(int frame) {
    if (!g_rec.file || g_rec.ended) return;
    for (int i = 0; i < g_rec.keyCount; ++i) {
        int vk = g_rec.keys[i];
        bool down = KeyIsDown(vk);
        // A key held from frame 5 and let go at 9 gives two lines, "5 Up down" and "9 Up up".
        if (down == g_rec.down[vk]) continue;
        g_rec.down[vk] = down;
        char line[64];
        std::snprintf(line, sizeof line, "%d %s %s\n", frame, KeyNameOf(vk), down ? "down" : "up");
        Line(line);
    }
}

void RecordEnd(int frames) {
    if (!g_rec.file || g_rec.ended) return;
    // WriteOutputs can run twice, after the last frame and at shutdown; this keeps the end line
    // single.
    g_rec.ended = true;
    char line[96];
    std::snprintf(line, sizeof line, "%d Esc down   # the recorded run ended here\n", frames);
    Line(line);
}

bool StopRecording() {
    if (!g_rec.file) return true;
    const bool closed = std::fclose(g_rec.file) == 0;
    const int reason = g_rec.failed ? g_rec.failed : closed ? 0 : errno;
    g_rec.file = nullptr;
    if (reason) std::fprintf(stderr, "%s: cannot write %s: %s\n", ProgramName, g_rec.name.c_str(), std::strerror(reason));
    return reason == 0;
}

}  // namespace runner
