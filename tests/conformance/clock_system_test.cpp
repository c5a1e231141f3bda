// The clock, the instance lock, the system queries and the joysticks, as
// every backend must answer them.
#include <gtest/gtest.h>
#include <string>
#include "platform/core/backend.h"

namespace {

plat::detail::Services& Backend() { return plat::detail::Current(); }

TEST(ClockConformance, SleepLastsAtLeastItsTimeAndTheClockNeverRunsBack) {
    auto* clock = Backend().clock;
    std::uint32_t before = clock->Now();
    clock->Sleep(25);
    std::uint32_t after = clock->Now();
    EXPECT_GE(static_cast<std::int32_t>(after - before), 25);
    clock->Sleep(0);
    for (int i = 0; i < 10000; ++i) {
        std::uint32_t now = clock->Now();
        ASSERT_GE(static_cast<std::int32_t>(now - after), 0) << "read " << i;
        after = now;
    }
}

// The lock is one name a process holds; a second creation of a held name
// says so and keeps the first holder's lock.
TEST(InstanceConformance, ANameIsHeldUntilReleased) {
    auto* instance = Backend().instance;
    const std::string name = "conformance-lock-" + std::to_string(Backend().clock->Now());
    bool held = true;
    const plat::MutexHandle first = instance->Create(name.c_str(), &held);
    EXPECT_NE(first, 0u);
    EXPECT_FALSE(held);
    instance->Create(name.c_str(), &held);
    EXPECT_TRUE(held);
    EXPECT_TRUE(instance->Release(first));
    instance->Create(name.c_str(), &held);
    EXPECT_FALSE(held) << "released names are free again";
    EXPECT_TRUE(instance->Release(first));
    EXPECT_FALSE(instance->Release(first)) << "nothing left to release";
}

// Sakamoto's rule: the weekday of a Gregorian date, 0 Sunday.
int Weekday(int y, int m, int d) {
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (m < 3) y -= 1;
    return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}

TEST(SystemConformance, LocalTimeIsACalendarDateWithItsWeekday) {
    plat::SystemTime t{};
    Backend().system->LocalTime(&t);
    ASSERT_GE(t.month, 1);
    ASSERT_LE(t.month, 12);
    ASSERT_GE(t.day, 1);
    ASSERT_LE(t.day, 31);
    EXPECT_EQ(t.dayOfWeek, Weekday(t.year, t.month, t.day)) << t.year << "-" << t.month << "-" << t.day;
    EXPECT_LT(t.hour, 24);
    EXPECT_LT(t.minute, 60);
    EXPECT_LT(t.second, 61);
    EXPECT_LT(t.milliseconds, 1000);
}

TEST(SystemConformance, DiskMemoryAndVersionAreReported) {
    std::uint64_t bytes = 0;
    EXPECT_TRUE(Backend().system->FreeDiskBytes(".", &bytes));
    EXPECT_GT(bytes, 0u);
    EXPECT_GT(Backend().system->AvailableMemory(), 0u);
    plat::OsVersionInfo info{};
    Backend().system->Version(&info);
    EXPECT_GT(info.majorVersion, 0u);
}

// Whatever is plugged in, the devices listed read, a device never listed
// does not, and the list keeps to its room.
TEST(JoystickConformance, ListedDevicesReadAndOthersDoNot) {
    auto* joysticks = Backend().joysticks;
    joysticks->Start();
    joysticks->Start();   // the program starts it again after each stop
    int ids[16];
    const int n = joysticks->Connected(ids, 16);
    plat::detail::NativeJoystick j{};
    for (int i = 0; i < n; ++i) EXPECT_TRUE(joysticks->Read(ids[i], &j)) << "device " << ids[i];
    EXPECT_EQ(joysticks->Connected(ids, 0), 0);
    EXPECT_FALSE(joysticks->Read(0x7fff0000, &j));
}

}  // namespace
