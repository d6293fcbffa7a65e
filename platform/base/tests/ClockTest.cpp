#include "Clock.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(seen, (std::vector<std::uint64_t>{1500, 2000}));
  EXPECT_EQ(vxclock::Now() - start, 3000u);
  vxclock::UseVirtualTime(false);
}
