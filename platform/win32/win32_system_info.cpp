// Local time, free space, memory and the version from the system's calls.
#include "platform/core/backend.h"
#include "platform/win32/win32_system.h"

namespace plat::win32 {
namespace {

// Answers the platform layer's questions about the local clock, free disk space, free memory and
// the Windows version by asking Win32 and copying the results into the layer's own types. The
// calls do not depend on each other, and System() hands out the one shared object, which has no
// fields. Failure shows as false for the disk, 0 for the memory and a fixed version for the
// system.
struct Win32System final : plat::detail::SystemService {
    void LocalTime(SystemTime* t) override {
        SYSTEMTIME s;
        GetLocalTime(&s);
        *t = SystemTime{s.wYear, s.wMonth, s.wDayOfWeek, s.wDay, s.wHour, s.wMinute, s.wSecond, s.wMilliseconds};
    }
    bool FreeDiskBytes(const char* folder, std::uint64_t* bytes) override {
        static wchar_t wide[kPathChars];
        // A null or empty folder means the current directory.
        if (!Widen(folder && *folder ? folder : ".", wide, kPathChars)) return false;
        ULARGE_INTEGER available;
        // The first result counts the bytes this user may still use, which a quota can hold below
        // the disk's free total.
        if (!GetDiskFreeSpaceExW(wide, &available, nullptr, nullptr)) return false;
        *bytes = available.QuadPart;
        return true;
    }
    std::uint64_t AvailableMemory() override {
        MEMORYSTATUSEX m{};
        // The call fails unless the structure's size is filled in first.
        m.dwLength = sizeof m;
        return GlobalMemoryStatusEx(&m) ? m.ullAvailPhys : 0;
    }
    // The version the system itself reports, not the one a manifest lets
    // the program see: ntdll's own call.
    void Version(OsVersionInfo* info) override {
        using Query = LONG(WINAPI*)(OSVERSIONINFOW*);
        OSVERSIONINFOW v{};
        v.dwOSVersionInfoSize = sizeof v;
        // ntdll is loaded in every Windows process, so this takes no reference that would have to
        // be released.
        HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        auto query = ntdll ? reinterpret_cast<Query>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
                           : nullptr;
        // The query returns 0 for success; otherwise version 6.2, build 9200 is reported.
        if (!query || query(&v) != 0) v = OSVERSIONINFOW{sizeof v, 6, 2, 9200, VER_PLATFORM_WIN32_NT, {}};
        info->majorVersion = v.dwMajorVersion;
        info->minorVersion = v.dwMinorVersion;
        info->buildNumber = v.dwBuildNumber;
        info->platformId = v.dwPlatformId;
    }
};

Win32System g_system;

}  // namespace

plat::detail::SystemService* System() { return &g_system; }

}  // namespace plat::win32
