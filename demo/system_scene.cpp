// The system queries and a value file that counts the demo's starts.
#include <climits>
#include "demo/demo.h"
#include "system/system_queries.h"
#include "system/value_files.h"

namespace {

constexpr const char* kStartsFile = "demo_starts.dat";
int g_starts = 0;
bool g_counted = false;

void Enter() {
    // Counted once a run, however often the scene is shown.
    if (g_counted) return;
    g_counted = true;
    // A file edited up to the top of the range keeps its count there.
    const int before = elSystem::LoadValue(kStartsFile);
    g_starts = before < INT_MAX ? before + 1 : before;
    elSystem::SaveValue(kStartsFile, g_starts);
}

void Frame() {
    if (DemoPressed('0')) {
        g_starts = 0;
        elSystem::SaveValue(kStartsFile, 0);
    }
    int year, month, day, hour, minute, second;
    char weekday[3];
    elSystem::GetDate(&year, &month, &day, weekday);
    elSystem::GetTime(&hour, &minute, &second);
    const unsigned disk = elSystem::GetFreeDiskSpace('C');
    const unsigned memory = elSystem::GetFreeMemory();
    int y = DemoTop + 16;
    DemoText(40, y, "0: set the start count back to 0");
    DemoText(40, y += 40, "date        %04d-%02d-%02d (%s)", year, month, day, weekday);
    DemoText(40, y += 20, "time        %02d:%02d:%02d", hour, minute, second);
    DemoText(40, y += 20, "free disk   %u bytes (drive C: the program's file system; at most 4 GiB)", disk);
    DemoText(40, y += 20, "free memory %u bytes (at most 4 GiB)", memory);
    DemoText(40, y += 20, "command line \"%s\"", elSystem::GetCommandLine());
    DemoText(40, y += 20, "version     %d (Linux: 100000 + kernel major x 100 + minor)", elSystem::GetOSVersion());
    DemoText(40, y += 40, "%s: this is start %d of the demo that showed this scene", kStartsFile, g_starts);
}

}  // namespace

extern const DemoScene SystemScene = {"system", "Value files and system queries", Enter, Frame, nullptr};
