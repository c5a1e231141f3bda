// Milliseconds of the performance counter, which never runs back.
#include "platform/core/backend.h"
#include "platform/win32/win32_system.h"

namespace plat::win32 {
namespace {

// Turns the performance counter into 32-bit milliseconds, which wrap to 0 about every 49.7 days,
// so compare times by unsigned difference.
struct Win32Clock final : plat::detail::ClockService {
    std::uint32_t Now() override {
        static const LONGLONG frequency = [] {
            LARGE_INTEGER f;
            QueryPerformanceFrequency(&f);
            return f.QuadPart;
        }();
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        // Seconds and remainder are scaled apart to keep the product from overflowing: at
        // 10,000,000 ticks a second, 25,000,000 gives 2000 + 500 = 2500.
        return static_cast<std::uint32_t>(now.QuadPart / frequency * 1000 + now.QuadPart % frequency * 1000 / frequency);
    }
    void Sleep(std::uint32_t ms) override { ::Sleep(ms); }
};

Win32Clock g_clock;

}  // namespace

plat::detail::ClockService* Clock() { return &g_clock; }

}  // namespace plat::win32
