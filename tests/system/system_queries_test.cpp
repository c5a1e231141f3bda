// The date and time, disk and memory figures, command line and version code.
#include <gtest/gtest.h>
#include <cstring>
#include "platform/headless/headless.h"
#include "platform/system_info.h"
#include "support/headless_fixture.h"
#include "system/shell.h"
#include "system/system_queries.h"

namespace hl = plat::headless;
using namespace elSystem;

namespace {

// Feeds the headless platform a clock, disk, memory and version figures, then checks what the
// elSystem queries make of them. Each test sets its own inputs before it asks, so the results do
// not depend on the machine. The command line test writes the shell's buffer directly instead.
class SystemQueriesTest : public HeadlessTest {};

TEST_F(SystemQueriesTest, DateCarriesTheWeekdayCharacter) {
    struct Case { int year, month, day; const char* weekday; };
    const Case cases[] = {
        {2004, 1, 4, "日"}, {2004, 1, 5, "月"}, {2004, 1, 6, "火"}, {2004, 1, 7, "水"},
        {2004, 1, 8, "木"}, {2004, 1, 9, "金"}, {2004, 1, 10, "土"}, {2000, 2, 29, "火"},
    };
    for (const Case& c : cases) {
        hl::SetLocalTime(c.year, c.month, c.day, 12, 0, 0);
        int y = 0, m = 0, d = 0;
        // The literals must compile to two bytes each: with the NUL they fill the first three
        // places, and the last 'x' shows that nothing was written past them. In UTF-8 these
        // characters would take three bytes and the checks would fail.
        char weekday[4] = {'x', 'x', 'x', 'x'};
        GetDate(&y, &m, &d, weekday);
        EXPECT_EQ(y, c.year);
        EXPECT_EQ(m, c.month);
        EXPECT_EQ(d, c.day);
        EXPECT_STREQ(weekday, c.weekday) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(weekday[3], 'x');   // three bytes, no more
    }
}

TEST_F(SystemQueriesTest, TimeOfDayRunsWithTheClock) {
    hl::SetLocalTime(2004, 12, 31, 23, 59, 58);
    int h, m, s;
    GetTime(&h, &m, &s);
    EXPECT_EQ(h * 10000 + m * 100 + s, 235958);
    // 2500 ms after 23:59:58 is half a second past midnight, so the packed time is 0 and day,
    // month and year must all roll over together.
    hl::AdvanceClock(2500);
    GetTime(&h, &m, &s);
    EXPECT_EQ(h * 10000 + m * 100 + s, 0);
    int y, mo, d;
    char weekday[3];
    GetDate(&y, &mo, &d, weekday);
    EXPECT_EQ(y * 10000 + mo * 100 + d, 20050101);
    EXPECT_STREQ(weekday, "土");
}

TEST_F(SystemQueriesTest, DiskAndMemoryAreHeldAtTheThirtyTwoBitTop) {
    hl::SetFreeDiskBytes(123456789);
    EXPECT_EQ(GetFreeDiskSpace('C'), 123456789u);
    EXPECT_EQ(GetFreeDiskSpace('c'), 123456789u);
    EXPECT_EQ(GetFreeDiskSpace('D'), 0u);   // no other drive exists
    // 5 << 30 is 5368709120, above the 32-bit top. Plain truncation would give 1073741824, so this
    // tells holding at the top from wrapping.
    hl::SetFreeDiskBytes(5ull << 30);
    EXPECT_EQ(GetFreeDiskSpace('C'), 0xFFFFFFFFu);
    // One past the 32-bit top, which would truncate to 0.
    hl::SetAvailableMemory(0x100000000ull);
    EXPECT_EQ(GetFreeMemory(), 0xFFFFFFFFu);
    hl::SetAvailableMemory(512u << 20);
    EXPECT_EQ(GetFreeMemory(), 512u << 20);
}

TEST_F(SystemQueriesTest, VersionCodes) {
    struct Case { std::uint32_t platform, major, minor; int code; };
    // Most NT codes are major * 1000 + minor * 10, so 6.1 gives 6010, but 5.1 gives 2000. Linux
    // adds major * 100 + minor to 100000, and an unknown platform gives -1.
    const Case cases[] = {
        {plat::VER_PLATFORM_WIN32s, 3, 10, 310},
        {plat::VER_PLATFORM_WIN32_WINDOWS, 4, 0, 950},
        {plat::VER_PLATFORM_WIN32_WINDOWS, 4, 10, 980},
        {plat::VER_PLATFORM_WIN32_WINDOWS, 4, 90, 980},
        {plat::VER_PLATFORM_WIN32_WINDOWS, 5, 2, 502},
        {plat::VER_PLATFORM_WIN32_NT, 5, 1, 2000},
        {plat::VER_PLATFORM_WIN32_NT, 4, 0, 4000},
        {plat::VER_PLATFORM_WIN32_NT, 6, 1, 6010},
        {plat::VER_PLATFORM_WIN32_NT, 10, 0, 10000},
        {plat::VER_PLATFORM_LINUX, 6, 1, 100601},
        {plat::VER_PLATFORM_LINUX, 5, 15, 100515},
        {3, 5, 0, -1},
    };
    for (const Case& c : cases) {
        hl::SetVersion(c.platform, c.major, c.minor);
        EXPECT_EQ(GetOSVersion(), c.code) << c.platform << " " << c.major << "." << c.minor;
    }
}

TEST_F(SystemQueriesTest, CommandLineIsTheShellsCopy) {
    std::strcpy(CommandLine, "--fast 3");
    EXPECT_STREQ(GetCommandLine(), "--fast 3");
}

}  // namespace
