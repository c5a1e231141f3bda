// The system queries: local date and time, free disk space, available
// memory and the system's version.
#pragma once
#include <cstdint>

namespace plat {

struct SystemTime {
    int year, month, dayOfWeek, day;   // month 1..12, dayOfWeek 0 (Sunday) .. 6
    int hour, minute, second, milliseconds;
};

struct OsVersionInfo {
    std::uint32_t size;   // sizeof(OsVersionInfo), or the query fails
    std::uint32_t majorVersion, minorVersion, buildNumber;
    std::uint32_t platformId;
};

constexpr std::uint32_t VER_PLATFORM_WIN32s = 0;
constexpr std::uint32_t VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr std::uint32_t VER_PLATFORM_WIN32_NT = 2;
// Ours: Linux, with the kernel's version. Far from the Windows family's
// numbers (3 was Windows CE), so no caller mistakes it for one of them.
constexpr std::uint32_t VER_PLATFORM_LINUX = 16;

// Called by the date and time queries of the shell.
void GetLocalTime(SystemTime* time);
// Called by the free-disk query. `root` is a drive root such as "C:\": drive
// C is the file system that holds the program's folder; no other drive
// exists. false for a drive that does not exist.
bool GetDiskFreeSpace(const char* root, std::uint64_t* freeBytes);
// Called by the free-memory query: physical memory available to programs
// now (what the system can hand out without swapping), in bytes.
std::uint64_t AvailablePhysicalMemory();
// Called by the version query; false when info->size is not the record's size.
bool GetVersionEx(OsVersionInfo* info);

}  // namespace plat
