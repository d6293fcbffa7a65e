/*
 * Checks when timers fire, using a virtual clock that moves only when a test advances it or waits
 * for a message. Window timers are seen as logged WM_TIMER messages, thread timers through a
 * procedure that records their ids. Results are therefore exact to the millisecond.
 */
#include "testsupport/platform/WindowTestSupport.h"

namespace {

class TimersTest : public WindowTest {
 protected:
  std::vector<WPARAM> Fired() {
    std::vector<WPARAM> ids;
    for (const LoggedMessage& m : Log())
      if (m.message == WM_TIMER) ids.push_back(m.wParam);
    // Emptying the log makes each call report only what fired since the one before.
    Log().clear();
    return ids;
  }
};

TEST_F(TimersTest, DueTimersFireInTheOrderTheyFellDueOncePerPump) {
  const HWND w = Make(WS_POPUP, {0, 0, 10, 10});
  ASSERT_EQ(SetTimer(w, 1, 30, nullptr), 1u);
  ASSERT_EQ(SetTimer(w, 2, 50, nullptr), 2u);
  vxheadless::AdvanceTime(29);
  EXPECT_TRUE(Fired().empty());
  // At 40 timer 1, due at 30, fires late and counts its next interval from there, to 70. So at 60
  // only timer 2, due at 50, fires.
  vxheadless::AdvanceTime(11);
  EXPECT_EQ(Fired(), (std::vector<WPARAM>{1}));
  vxheadless::AdvanceTime(20);
  EXPECT_EQ(Fired(), (std::vector<WPARAM>{2}));
  // Long overdue timers give one message each, not one per lost interval.
  vxheadless::AdvanceTime(100);
  EXPECT_EQ(Fired(), (std::vector<WPARAM>{1, 2}));
}

TEST_F(TimersTest, KillStopsSetAgainRestartsAndDestroyKills) {
  const HWND w = Make(WS_POPUP, {0, 0, 10, 10});
  SetTimer(w, 1, 100, nullptr);
  vxheadless::AdvanceTime(60);
  // Set again at 60, the timer is due at 160: nothing comes at 120, and it fires after 40 more.
  SetTimer(w, 1, 100, nullptr);
  vxheadless::AdvanceTime(60);
  EXPECT_TRUE(Fired().empty()) << "setting it again restarts the interval";
  vxheadless::AdvanceTime(40);
  EXPECT_EQ(Fired(), (std::vector<WPARAM>{1}));
  EXPECT_TRUE(KillTimer(w, 1));
  EXPECT_FALSE(KillTimer(w, 1));
  vxheadless::AdvanceTime(500);
  EXPECT_TRUE(Fired().empty());
  SetTimer(w, 3, 10, nullptr);
  DestroyWindow(w);
  vxheadless::AdvanceTime(500);
  // Destroying the window has already removed the timer, so there is none left to kill.
  EXPECT_FALSE(KillTimer(w, 3));
}

// A timer procedure is a plain function and cannot capture, so it reports through this global,
// which the test clears first.
std::vector<UINT_PTR> g_procCalls;
void RecordTimer(HWND, UINT, UINT_PTR id, DWORD) { g_procCalls.push_back(id); }

TEST_F(TimersTest, ThreadTimersGetTheirOwnIdsAndCallTheirProcedure) {
  g_procCalls.clear();
  // Without a window the system picks the id, and only the returned value can be used to kill the
  // timer.
  const UINT_PTR a = SetTimer(0, 0, 10, RecordTimer);
  const UINT_PTR b = SetTimer(0, 0, 20, RecordTimer);
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  vxheadless::AdvanceTime(25);
  EXPECT_EQ(g_procCalls, (std::vector<UINT_PTR>{a, b}));
  KillTimer(0, a);
  KillTimer(0, b);
}

TEST_F(TimersTest, WaitingForAMessageMovesVirtualTimeToTheNextTimer) {
  const HWND w = Make(WS_POPUP, {0, 0, 10, 10});
  const DWORD start = GetTickCount();
  SetTimer(w, 9, 250, nullptr);
  MSG msg;
  // Nothing advances the clock here: the wait itself jumps the 250 ms to the timer.
  ASSERT_EQ(GetMessageW(&msg, 0, 0, 0), TRUE);
  EXPECT_EQ(msg.message, UINT(WM_TIMER));
  EXPECT_EQ(msg.wParam, 9u);
  EXPECT_EQ(GetTickCount() - start, 250u);
}

}  // namespace
