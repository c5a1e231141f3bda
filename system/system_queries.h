// The local date and time, free disk space and memory, the command line and
// the system's version code.
#pragma once
#include <cstdint>

namespace elSystem {

// Year in full, month 1..12, day 1..31; `weekday` gets the weekday's
// character ("日" for Sunday .. "土" for Saturday) and a terminator: 3 bytes.
void GetDate(int* year, int* month, int* day, char* weekday);
void GetTime(int* hour, int* minute, int* second);
// Free bytes on the drive (C: the program folder's file system), held at
// 0xFFFFFFFF above 4 GiB; 0 for a drive that does not exist.
std::uint32_t GetFreeDiskSpace(char drive);
// Available physical memory in bytes, held at 0xFFFFFFFF above 4 GiB.
std::uint32_t GetFreeMemory();
// The command line the program was started with (after its name).
const char* GetCommandLine();
// 310 Win32s, 950 / 980 the Windows 95 line, 2000, major x 1000 + minor x 10
// for the NT line; on Linux 100000 + kernel major x 100 + minor (6.1 gives
// 100601), above every Windows code; -1 for anything else.
int GetOSVersion();

}  // namespace elSystem
