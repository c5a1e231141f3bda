/*
 * Answers questions about the machine through the platform layer. The date, time, space, memory
 * and version calls ask afresh and keep nothing between calls, while the command line is the
 * shared buffer WinMain fills at start-up. Both byte counts pass through one clamp, so a figure
 * too large for 32 bits never looks small.
 */
#include "system/system_queries.h"
#include <cstring>
#include "platform/system_info.h"
#include "system/shell.h"

namespace elSystem {

namespace {

constexpr const char* kWeekdays[7] = {"日", "月", "火", "水", "木", "金", "土"};

// The Windows calls answer in 32 bits; a larger figure reads as the most
// they can say rather than wrapping to a small one.
std::uint32_t Held(std::uint64_t bytes) { return bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(bytes); }

}  // namespace

void GetDate(int* year, int* month, int* day, char* weekday) {
    plat::SystemTime t{};
    plat::GetLocalTime(&t);
    *year = t.year;
    *month = t.month;
    *day = t.day;
    // A weekday outside 0..6 falls back to entry 0, Sunday, so the table is not read past its end.
    std::memcpy(weekday, kWeekdays[t.dayOfWeek >= 0 && t.dayOfWeek < 7 ? t.dayOfWeek : 0], 3);
}

void GetTime(int* hour, int* minute, int* second) {
    plat::SystemTime t{};
    plat::GetLocalTime(&t);
    *hour = t.hour;
    *minute = t.minute;
    *second = t.second;
}

std::uint32_t GetFreeDiskSpace(char drive) {
    const char root[4] = {drive, ':', '\\', 0};
    std::uint64_t bytes = 0;
    if (!plat::GetDiskFreeSpace(root, &bytes)) return 0;
    return Held(bytes);
}

std::uint32_t GetFreeMemory() { return Held(plat::AvailablePhysicalMemory()); }

const char* GetCommandLine() { return CommandLine; }

int GetOSVersion() {
    plat::OsVersionInfo info{};
    // The structure's size goes in before the call, as the Win32 version query requires.
    info.size = sizeof info;
    if (!plat::GetVersionEx(&info)) return -1;
    const int major = static_cast<int>(info.majorVersion), minor = static_cast<int>(info.minorVersion);
    switch (info.platformId) {
    case plat::VER_PLATFORM_WIN32s: return 310;
    case plat::VER_PLATFORM_WIN32_WINDOWS:
        if (major == 4) return minor == 0 ? 950 : 980;
        return major * 100 + minor;
    case plat::VER_PLATFORM_WIN32_NT:
        if (major == 5) return 2000;
        // Version 6.1 gives 6010 and 10.0 gives 10000.
        return major * 1000 + minor * 10;
    case plat::VER_PLATFORM_LINUX:
        // The minor number is capped at 99 so that it cannot spill into the major's digits; the
        // largest code is 199999.
        return 100000 + (major > 999 ? 999 : major) * 100 + (minor > 99 ? 99 : minor);
    default: return -1;
    }
}

}  // namespace elSystem
