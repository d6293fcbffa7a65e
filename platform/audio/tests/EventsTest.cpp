/*
 * Exercises the Win32 event calls with real waits: auto-reset against manual-reset events, a wait
 * on two events at once, and calls on closed handles. Helper threads set or close an event while
 * the test thread waits without a time limit.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/audio/events/Events.h"

namespace {

TEST(Events, AutoResetEventsWakeOneWaitManualOnesStaySet) {
  HANDLE automatic = CreateEventW(nullptr, FALSE, TRUE, nullptr);
  HANDLE manual = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // The event was created already set; this wait succeeds and resets it, so the next one times
  // out.
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);
  SetEvent(manual);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  ResetEvent(manual);
  EXPECT_EQ(WaitForSingleObject(manual, 1), WAIT_TIMEOUT);
  CloseHandle(automatic);
  CloseHandle(manual);
}

TEST(Events, WaitForManyTellsWhichAndFailsOnAClosedOne) {
  HANDLE events[2] = {CreateEventW(nullptr, FALSE, FALSE, nullptr),
                      CreateEventW(nullptr, FALSE, FALSE, nullptr)};
  std::thread setter([&] { SetEvent(events[1]); });
  // The result carries the array index of the event that ended the wait, here 1.
  EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, INFINITE), WAIT_OBJECT_0 + 1);
  setter.join();
  std::thread closer([&] { CloseHandle(events[0]); });
  // Must fail whether the close comes before the wait or during it.
  EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, INFINITE), WAIT_FAILED);
  closer.join();
  EXPECT_FALSE(SetEvent(events[0]));
  EXPECT_TRUE(CloseHandle(events[1]));
  EXPECT_FALSE(CloseHandle(events[1]));
  // Named events are refused with a zero handle.
  EXPECT_EQ(CreateEventW(nullptr, FALSE, FALSE, u"named"), 0u);
}

}  // namespace
