/*
 * Checks TTimer on a virtual clock, so no test waits in real time. Run advances the clock in small
 * steps and lets due ticks reach the handler, after which the tests count the ticks. They cover
 * when a timer runs at all, how it ends with its owner or by its own handler, and where a
 * handler's exception goes.
 */
#include "platform/vcl/components/Timer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/base/Clock.h"
#include "platform/headless/Headless.h"
#include "platform/vcl/components/UtilWindow.h"

namespace {

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vxheadless::Install();
    vxclock::UseVirtualTime(true);
  }
  void TearDown() override {
    // The handler may capture a test's locals by reference, so it must not stay installed after
    // the test.
    SetExceptionHandler(nullptr);
    vxclock::UseVirtualTime(false);
  }

  // Moves the clock in steps of `step` milliseconds, pumping after each.
  static void Run(int milliseconds, int step) {
    for (int t = 0; t < milliseconds; t += step) vxheadless::AdvanceTime(DWORD(step));
  }
};

TEST_F(TimerTest, TicksEveryIntervalWhileEnabledWithAHandler) {
  TTimer timer(nullptr);
  int ticks = 0;
  TPersistent* sender = nullptr;
  timer.SetInterval(100);
  Run(300, 50);
  EXPECT_EQ(ticks, 0);  // no handler, no timer
  timer.SetOnTimer([&](TPersistent* s) {
    ++ticks;
    sender = s;
  });
  // With an interval of 100, ticks fall at 100, 200 and 300, and 350 is too early for a fourth.
  Run(350, 50);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(sender, &timer);
  timer.SetEnabled(false);
  Run(300, 50);
  EXPECT_EQ(ticks, 3);
  timer.SetEnabled(true);
  // An interval of 0 stops the timer even though it is enabled and has a handler.
  timer.SetInterval(0);
  Run(300, 50);
  EXPECT_EQ(ticks, 3);
}

TEST_F(TimerTest, FreedWithItsOwnerAndStopsTicking) {
  int ticks = 0;
  auto owner = new TComponent(nullptr);
  auto timer = new TTimer(owner);
  timer->SetInterval(10);
  timer->SetOnTimer([&](TPersistent*) { ++ticks; });
  Run(20, 10);
  EXPECT_EQ(ticks, 2);
  delete owner;
  Run(50, 10);
  EXPECT_EQ(ticks, 2);
}

TEST_F(TimerTest, HandlerExceptionsGoToTheExceptionHandler) {
  TTimer timer(nullptr);
  std::string caught;
  SetExceptionHandler([&](TPersistent* sender, std::exception_ptr error) {
    EXPECT_EQ(sender, &timer);
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      caught = e.what();
    }
  });
  timer.SetInterval(10);
  timer.SetOnTimer([](TPersistent*) { throw std::runtime_error("boom"); });
  Run(10, 10);
  EXPECT_EQ(caught, "boom");
}

TEST_F(TimerTest, AHandlerMayFreeItsTimer) {
  auto timer = new TTimer(nullptr);
  int ticks = 0;
  timer->SetInterval(10);
  // Deleting the timer also ends the handler that is running, so the count goes up first and
  // nothing follows the delete.
  timer->SetOnTimer([&](TPersistent*) {
    ++ticks;
    delete timer;
  });
  Run(50, 10);
  EXPECT_EQ(ticks, 1);
}

}  // namespace
