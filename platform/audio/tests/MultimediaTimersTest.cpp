/*
 * Runs multimedia timers on the virtual clock and checks their firing order, periodic and one-shot
 * behaviour, and killing, including a timer that kills itself. The callbacks record the timer ID
 * and the time they saw.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/events/MultimediaTimers.h"
#include "platform/base/Clock.h"

namespace {

std::vector<std::pair<UINT, std::uint64_t>> g_fired;

void Record(UINT id, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) { g_fired.emplace_back(id, vxclock::Now()); }

// Kills a periodic timer from inside its own callback, so it must fire just once.
void KillSelf(UINT id, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
  Record(id, 0, 0, 0, 0);
  timeKillEvent(id);
}

TEST(MultimediaTimers, FireInVirtualTimeInTheOrderTheyFallDue) {
  vxclock::UseVirtualTime(true);
  g_fired.clear();
  const std::uint64_t start = vxclock::Now();
  const UINT periodic = timeSetEvent(250, 10, Record, 0, TIME_PERIODIC);
  const UINT once = timeSetEvent(300, 10, Record, 0, TIME_ONESHOT);
  const UINT self = timeSetEvent(100, 10, KillSelf, 0, TIME_PERIODIC);
  // The timers fall due at 100, 250, 300 and 500 ms. A single jump of 600 ms runs them in that
  // order, but each callback already sees the end time.
  vxclock::Advance(600000);
  using Fire = std::pair<UINT, std::uint64_t>;
  EXPECT_EQ(g_fired, (std::vector<Fire>{{self, start + 600000},
                                        {periodic, start + 600000},
                                        {once, start + 600000},
                                        {periodic, start + 600000}}));
  // A one-shot timer is gone once it has fired, so there is nothing left to kill.
  EXPECT_EQ(timeKillEvent(once), TIMERR_NOCANDO);
  EXPECT_EQ(timeKillEvent(periodic), TIMERR_NOERROR);
  g_fired.clear();
  vxclock::Advance(1000000);
  EXPECT_TRUE(g_fired.empty());
  // A delay of zero is refused.
  EXPECT_EQ(timeSetEvent(0, 0, Record, 0, TIME_ONESHOT), 0u);
}

}  // namespace
