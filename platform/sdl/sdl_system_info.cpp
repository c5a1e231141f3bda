// The system queries on the real machine: the C library's local time,
// statvfs, the kernel's memory figures and uname.
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <cstdio>
#include <ctime>
#include "platform/core/backend.h"

namespace plat::sdl {
namespace {

struct SdlSystem final : plat::detail::SystemService {
    void LocalTime(SystemTime* t) override {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        tm local{};
        localtime_r(&now.tv_sec, &local);
        *t = SystemTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_wday, local.tm_mday,
                        local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 1000000)};
    }

    bool FreeDiskBytes(const char* folder, std::uint64_t* bytes) override {
        struct statvfs fs{};
        if (statvfs(folder, &fs) != 0) return false;
        // What an ordinary user may still write, as the Windows call reports it.
        *bytes = static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
        return true;
    }

    std::uint64_t AvailableMemory() override {
        // MemAvailable counts the page cache the kernel would give up, as
        // Windows counts its standby pages; "free" alone would read far too low.
        if (std::FILE* f = std::fopen("/proc/meminfo", "r")) {
            char line[256];
            unsigned long long kb = 0;
            bool found = false;
            while (!found && std::fgets(line, sizeof line, f))
                found = std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1;
            std::fclose(f);
            if (found) return static_cast<std::uint64_t>(kb) * 1024;
        }
        struct sysinfo info{};
        if (sysinfo(&info) != 0) return 0;
        return static_cast<std::uint64_t>(info.freeram + info.bufferram) * info.mem_unit;
    }

    void Version(OsVersionInfo* info) override {
        utsname names{};
        unsigned major = 0, minor = 0, patch = 0;
        if (uname(&names) == 0) std::sscanf(names.release, "%u.%u.%u", &major, &minor, &patch);
        info->majorVersion = major;
        info->minorVersion = minor;
        info->buildNumber = patch;
        info->platformId = VER_PLATFORM_LINUX;
    }
};

}  // namespace

plat::detail::SystemService* System() {
    static SdlSystem service;
    return &service;
}

}  // namespace plat::sdl
