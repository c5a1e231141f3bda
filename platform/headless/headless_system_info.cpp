// Scripted system queries: a calendar that runs with the virtual clock, and
// fixed figures for disk, memory and version.
#include <ctime>
#include "platform/core/backend.h"
#include "platform/headless/headless_state.h"

namespace plat::headless {

namespace detail {

// Answers system queries from the shared State behind S(), which the setters below fill; nothing
// is cached, so a new value shows at the next query. The date is held as a base second plus the
// clock reading at which it was set. LocalTime adds the time run since.
struct HeadlessSystem final : plat::detail::SystemService {
    void LocalTime(SystemTime* t) override {
        const State& s = S();
        const std::uint32_t ms = s.now - s.localTimeAt;
        // 2500 ms after the set, two seconds are added here and the other 500 become the
        // milliseconds field.
        const std::time_t seconds = static_cast<std::time_t>(s.localTime + ms / 1000);
        tm cal{};
#ifdef _WIN32
        gmtime_s(&cal, &seconds);
#else
        gmtime_r(&seconds, &cal);
#endif
        *t = SystemTime{cal.tm_year + 1900, cal.tm_mon + 1, cal.tm_wday, cal.tm_mday,
                        cal.tm_hour, cal.tm_min, cal.tm_sec, static_cast<int>(ms % 1000)};
    }
    bool FreeDiskBytes(const char*, std::uint64_t* bytes) override {
        *bytes = S().freeDisk;
        return true;
    }
    std::uint64_t AvailableMemory() override { return S().memory; }
    void Version(OsVersionInfo* info) override { *info = S().version; }
};

plat::detail::SystemService* System() {
    static HeadlessSystem service;
    return &service;
}

}  // namespace detail

// Converted as UTC, as LocalTime converts back, so the host's time zone cannot shift the date.
void SetLocalTime(int year, int month, int day, int hour, int minute, int second) {
    tm cal{};
    cal.tm_year = year - 1900;
    cal.tm_mon = month - 1;
    cal.tm_mday = day;
    cal.tm_hour = hour;
    cal.tm_min = minute;
    cal.tm_sec = second;
#ifdef _WIN32
    detail::S().localTime = _mkgmtime(&cal);
#else
    detail::S().localTime = timegm(&cal);
#endif
    // Without this new starting point, time run before the call would be added to the date.
    detail::S().localTimeAt = detail::S().now;
}

void SetFreeDiskBytes(std::uint64_t bytes) { detail::S().freeDisk = bytes; }
void SetAvailableMemory(std::uint64_t bytes) { detail::S().memory = bytes; }
void SetVersion(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor) {
    // Filled by position: platformId goes last, though it is the first parameter.
    detail::S().version = OsVersionInfo{sizeof(OsVersionInfo), major, minor, 0, platformId};
}

}  // namespace plat::headless
