// How closely the frame-pacing wait ends each frame on the native backend's real
// clock, against the coarse wait with a fixed 3 ms margin that the pacing
// used before (the smallest SDL2 program's pacing, bench/minimal_present.cpp),
// in the same run: a frame of about 2 ms of work at 75 frames a second, each
// way; prints how late each wait returned after its millisecond began and
// the processor time each way spent.
// usage: pacing_jitter [FRAMES]   (default 750 = 10 s each way)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>
#include "platform/clock.h"
#include "platform/platform.h"
#include "system/pacing.h"

namespace {

double Seconds(clockid_t id) {
    timespec ts;
    clock_gettime(id, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

void Work() {
    const double end = Seconds(CLOCK_MONOTONIC) + 0.002;
    while (Seconds(CLOCK_MONOTONIC) < end) {
    }
}

// The wait as it was: sleep to 3 ms before the period ends, then poll.
void CoarseWait() {
    std::uint32_t now = plat::TimeMs();
    std::uint32_t elapsed = now - elSystem::FrameStart;
    std::int32_t s = static_cast<std::int32_t>(elSystem::FramePeriod - elapsed - 3);
    plat::SleepMs(s > 0 ? static_cast<std::uint32_t>(s) : 0);
    while (elapsed < elSystem::FramePeriod) {
        now = plat::TimeMs();
        elapsed = now - elSystem::FrameStart;
    }
    elSystem::FrameStart = now;
}

void Run(const char* name, void (*wait)(), int frames) {
    std::vector<double> late;
    elSystem::SetFrameRate(75);
    const double cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    for (int i = 0; i < frames; ++i) {
        Work();
        wait();
        // Microseconds since the millisecond the wait ended on began.
        late.push_back(std::fmod(Seconds(CLOCK_MONOTONIC) * 1e3, 1.0) * 1e3);
    }
    const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    std::sort(late.begin(), late.end());
    std::printf("%-26s late after its millisecond: median %6.1f us, 99%% %6.1f us, max %6.1f us; processor %.3f s\n",
                name, late[late.size() / 2], late[late.size() * 99 / 100], late.back(), cpu);
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 750;
    if (!plat::SelectBackend(plat::Backend::Native)) return 1;
    Run("wait (fine sleep)", [] { elSystem::Wait(); }, frames);
    Run("coarse wait (3 ms margin)", CoarseWait, frames);
    return 0;
}
