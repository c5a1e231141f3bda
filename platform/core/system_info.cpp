// The system queries over the backend; drive letters name file systems here.
#include "platform/system_info.h"
#include <cstring>
#include "platform/codec.h"
#include "platform/core/backend.h"
#include "platform/paths.h"

namespace plat {

void GetLocalTime(SystemTime* time) { detail::Current().system->LocalTime(time); }

bool GetDiskFreeSpace(const char* root, std::uint64_t* freeBytes) {
    *freeBytes = 0;
    // Linux has no drives: C is where the program lives, as it is on most
    // machines the program was written for.
    if (!root || (root[0] != 'C' && root[0] != 'c') || root[1] != ':') return false;
    char folder[512];
    if (!ModuleFileName(folder, sizeof folder)) return false;
    char* name = const_cast<char*>(Cp932LastComponent(folder));
    if (name == folder) return false;
    *name = 0;
    char native[1024];
    if (!ResolvePath(folder, native, sizeof native)) return false;
    return detail::Current().system->FreeDiskBytes(native, freeBytes);
}

std::uint64_t AvailablePhysicalMemory() { return detail::Current().system->AvailableMemory(); }

bool GetVersionEx(OsVersionInfo* info) {
    if (!info || info->size != sizeof *info) return false;
    detail::Current().system->Version(info);
    info->size = sizeof *info;
    return true;
}

}  // namespace plat
