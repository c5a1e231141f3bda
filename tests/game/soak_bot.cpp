// The soak: the bot of bot.h plays run after run of the generated stage in
// one process, on a tour of all nine rooms to the dragon, fighting every kind
// of enemy on the way; a run ends after a while of the dragon fight, with the
// party's death (every other run stands still among the walkers of the
// fourth room), when the bot is stuck, or at the frame limit, and the next
// run starts the game afresh. It reports the
// frames per second, what the runs covered, and the memory after the first
// run and at the end: after that warm-up, memory must not grow.
//
// usage: soak_bot BUILD_DIR FRAMES [--require-all]
//   --require-all: fail unless the runs visited all nine rooms, killed every
//   kind of enemy, died and reached the dragon.
// Exit code 1 when memory grew or the bot never left the start room.
#include <sys/resource.h>
#include <climits>
#include <unistd.h>
#include <time.h>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <vector>
#include "bot.h"
#include "replay_setup.h"

namespace {

using namespace bot;

// Every room once, the boss room last.
const std::vector<Room> kTour = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}, {0, 2}, {1, 2}, {2, 2}};

// Resident memory now, in kilobytes.
long ResidentKb() {
    long pages = 0, resident = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = -1;
    std::fclose(f);
    return resident < 0 ? -1 : resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Seconds of the monotonic clock (<chrono> does not build under CP932).
double Now() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

long PeakKb() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s BUILD_DIR FRAMES [--require-all]\n", argv[0]);
        return 2;
    }
    // Each run enters the folder afresh: it must not depend on the current one.
    char buildDir[4096];
    if (!::realpath(argv[1], buildDir)) {
        std::fprintf(stderr, "soak: no folder %s\n", argv[1]);
        return 2;
    }
    const long total = std::atol(argv[2]);
    const bool requireAll = argc > 3 && std::strcmp(argv[3], "--require-all") == 0;
    long frames = 0;
    int runs = 0, deaths = 0, dragons = 0, failures = 0;
    int kills[EnemyKinds] = {};
    unsigned rooms = 0;
    long warmResident = -1, warmPeak = -1;
    // Resident memory after each run: the kept surface blocks and the
    // allocator's pools grow over the first runs and then stay, so growth is
    // judged over the second half of the runs, after they have settled.
    std::vector<long> residentAfter;
    const double start = Now();
    while (frames < total) {
        if (!replay::EnterBuildFolder(buildDir)) {
            std::fprintf(stderr, "soak: cannot enter %s\n", buildDir);
            return 2;
        }
        runner::Session session;
        Rules rules{kTour, true};
        // Every other run gives itself up to the walkers of the fourth room.
        if (runs % 2 == 1) rules.surrender = Room{2, 1};
        rules.maxFrames = static_cast<int>(std::min<long>(replay::MaxFrames, total - frames));
        Bot player(&session, static_cast<unsigned>(runs + 1), rules);
        session.afterFrame = [&](int frame) { player.AfterFrame(frame); };
        const int ran = replay::Play(&session, rules.maxFrames);
        if (ran <= 0) {
            std::fprintf(stderr, "soak: run %d did not start\n", runs + 1);
            return 2;
        }
        frames += ran;
        ++runs;
        deaths += player.died;
        dragons += player.reachedDragon;
        failures += !player.failure.empty();
        rooms |= player.roomsVisited;
        for (int k = 0; k < EnemyKinds; ++k) kills[k] += player.kills[k];
        std::fprintf(stderr, "run %d: %d frames, rooms %03x, %s%s%s\n", runs, ran, player.roomsVisited,
                     player.died ? "died" : "lived", player.reachedDragon ? ", reached the dragon" : "",
                     player.failure.empty() ? "" : (", " + player.failure).c_str());
        if (runs == 1) warmResident = ResidentKb(), warmPeak = PeakKb();
        residentAfter.push_back(ResidentKb());
    }
    const double seconds = Now() - start;
    const long endResident = ResidentKb(), endPeak = PeakKb();
    int roomCount = __builtin_popcount(rooms);
    std::printf("soak: %ld frames in %d runs, %.1f s, %.0f frames a second\n", frames, runs, seconds,
                frames / seconds);
    std::printf("soak: rooms visited %d of 9, deaths %d, dragon reached %d times, runs ended stuck %d\n", roomCount,
                deaths, dragons, failures);
    std::printf("soak: kills");
    for (int k = 0; k < EnemyKinds; ++k) std::printf(" %s %d", KindNames[k], kills[k]);
    std::printf("\nsoak: memory after the first run %ld KB resident (peak %ld KB), at the end %ld KB (peak %ld KB)\n",
                warmResident, warmPeak, endResident, endPeak);
    const int settledRun = runs / 2;   // 1-based: the run after which growth is judged
    const long settled = settledRun >= 1 ? residentAfter[settledRun - 1] : warmResident;
    if (settledRun >= 1) std::printf("soak: memory after run %d (half-way) %ld KB resident\n", settledRun, settled);
    int rc = 0;
    // A little room for the allocator's own book-keeping; a leak of a frame's
    // worth over a soak is far more. Under AddressSanitizer freed memory waits
    // in its quarantine (up to 256 MB) and resident memory grows regardless:
    // there LeakSanitizer, at the end, is the check.
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool kMeasuresGrowth = false;
#else
    constexpr bool kMeasuresGrowth = true;
#endif
    if (!kMeasuresGrowth) std::printf("soak: memory growth not judged under AddressSanitizer\n");
    if (kMeasuresGrowth && runs > 3 && endResident > settled + 1024) {
        std::printf("soak: FAIL: memory grew by %ld KB over runs %d to %d\n", endResident - settled, settledRun + 1,
                    runs);
        rc = 1;
    }
    if (roomCount < 2) {
        std::printf("soak: FAIL: the bot never left the start room\n");
        rc = 1;
    }
    if (requireAll) {
        bool everyKind = true;
        for (int k : kills) everyKind = everyKind && k > 0;
        if (roomCount < 9 || !everyKind || deaths == 0 || dragons == 0) {
            std::printf("soak: FAIL: the runs did not cover every room, every kind of enemy, a death and the dragon\n");
            rc = 1;
        }
    }
    return rc;
}
