// The system queries in a page: the browser's local time; the page's store
// and memory as the program may use them.
#include <ctime>
#include <emscripten/heap.h>
#include "platform/core/backend.h"
#include "platform/web/web.h"

namespace plat::web {
namespace {

// What a browser gives a site's store, without asking it (the estimate is
// asynchronous); the program only checks there is room for a few files.
constexpr std::uint64_t kStoreBytes = std::uint64_t{1} << 30;

struct PageSystem final : plat::detail::SystemService {
    void LocalTime(SystemTime* t) override {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        tm local{};
        localtime_r(&now.tv_sec, &local);
        *t = SystemTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_wday, local.tm_mday,
                        local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 1000000)};
    }
    bool FreeDiskBytes(const char*, std::uint64_t* bytes) override {
        *bytes = kStoreBytes;
        return true;
    }
    // The heap may still grow this far.
    std::uint64_t AvailableMemory() override {
        return emscripten_get_heap_max() - emscripten_get_heap_size();
    }
    // The browser's major version (Node's under Node); the platform is the
    // family the page runs on most (no Windows number fits a browser).
    void Version(OsVersionInfo* info) override {
        info->majorVersion = static_cast<std::uint32_t>(web_browser_version());
        info->minorVersion = info->buildNumber = 0;
        info->platformId = VER_PLATFORM_LINUX;
    }
};

}  // namespace

plat::detail::SystemService* System() {
    static PageSystem service;
    return &service;
}

}  // namespace plat::web
