/*
 * Checks the clock in its two modes: virtual time, which moves by explicit advances and sleeps,
 * and real time. The tests that turn virtual time on turn it off again before they end, since
 * others read the machine's own clock. Times are in microseconds and are compared as differences
 * from a starting value.
 */
#include "platform/base/Clock.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

TEST(Clock, VirtualTimeMovesOnlyWhenAdvanced) {
  vxclock::UseVirtualTime(true);
  const auto start = vxclock::Now();
  std::vector<std::uint64_t> seen;
  const int id = vxclock::AddListener([&](std::uint64_t now) { seen.push_back(now - start); });
  EXPECT_EQ(vxclock::Now(), start);
  vxclock::Advance(1500);
  vxclock::Advance(500);
  vxclock::RemoveListener(id);
  vxclock::Advance(1000);
  // The listener gets the time reached by each advance, not the step: 1500, then 1500 + 500 =
  // 2000. The last 1000 comes after its removal and shows only in the clock.
  EXPECT_EQ(seen, (std::vector<std::uint64_t>{1500, 2000}));
  EXPECT_EQ(vxclock::Now() - start, 3000u);
  vxclock::UseVirtualTime(false);
}

TEST(Clock, LocalTimeFixedByATestRunsWithTheVirtualClock) {
  vxclock::UseVirtualTime(true);
  // 31 December 2023, a Sunday, one second before midnight.
  vxclock::SetVirtualLocalTime(SYSTEMTIME{2023, 12, 0, 31, 23, 59, 59, 250});
  SYSTEMTIME time{};
  GetLocalTime(&time);
  EXPECT_EQ(time.wYear, 2023);
  EXPECT_EQ(time.wDayOfWeek, 0);
  EXPECT_EQ(time.wMilliseconds, 250);
  // 800 ms on top of 59.250 s makes 60.050 s, which carries through every field into Monday, 1
  // January 2024, with 50 ms left.
  vxclock::Advance(800 * 1000);
  GetLocalTime(&time);
  const SYSTEMTIME expected{2024, 1, 1, 1, 0, 0, 0, 50};
  EXPECT_EQ(std::make_tuple(time.wYear, time.wMonth, time.wDayOfWeek, time.wDay, time.wHour, time.wMinute,
                            time.wSecond, time.wMilliseconds),
            std::make_tuple(expected.wYear, expected.wMonth, expected.wDayOfWeek, expected.wDay,
                            expected.wHour, expected.wMinute, expected.wSecond, expected.wMilliseconds));
  vxclock::UseVirtualTime(false);
}

TEST(Clock, LocalTimeOutsideVirtualTimeIsTheMachinesCalendar) {
  SYSTEMTIME time{};
  GetLocalTime(&time);
  EXPECT_GE(time.wYear, 2024);
  EXPECT_GE(time.wMonth, 1);
  EXPECT_LE(time.wMonth, 12);
  EXPECT_LE(time.wHour, 23);
  EXPECT_LE(time.wMilliseconds, 999);
}

TEST(ClockSleep, VirtualSleepAdvancesTheClockRealSleepWaits) {
  vxclock::UseVirtualTime(true);
  const std::uint64_t before = vxclock::Now();
  vxclock::SleepFor(2500);
  EXPECT_EQ(vxclock::Now() - before, 2500u);
  vxclock::UseVirtualTime(false);
  const std::uint64_t start = vxclock::Now();
  vxclock::SleepFor(2000);
  // Only a lower bound holds here, as a real sleep may last longer than asked.
  EXPECT_GE(vxclock::Now() - start, 2000u);
}

// The thread's own time runs while it works, in virtual time too, and not
// while it sleeps.
TEST(Clock, ThreadTimeCountsWorkAlone) {
  vxclock::UseVirtualTime(true);
  const std::uint64_t start = vxclock::ThreadTime();
  // Volatile keeps the compiler from dropping the additions, the work done between two readings.
  volatile std::uint64_t sum = 0;
  while (vxclock::ThreadTime() - start < 20000) sum = sum + 1;
  EXPECT_GT(sum, 0u);
  vxclock::UseVirtualTime(false);
  const std::uint64_t beforeSleep = vxclock::ThreadTime();
  vxclock::SleepFor(200000);
  // The sleep lasts 200000, so a clock that counted it would go past this limit; the room below it
  // allows for the cost of the calls.
  EXPECT_LT(vxclock::ThreadTime() - beforeSleep, 100000u);
}
