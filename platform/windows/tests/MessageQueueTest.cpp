/*
 * Checks how sent and posted messages reach a window's handler: nested sends, a window destroyed
 * during its own message, filtered peeks, the quit message and a send from a second thread. Each
 * test puts its own lambda into the fixture's handler or reads the queue directly. An empty
 * optional from the handler leaves the message to the default path.
 */
#include <thread>

#include "testsupport/platform/WindowTestSupport.h"

namespace {

class MessageQueueTest : public WindowTest {};

TEST_F(MessageQueueTest, SendMessageIsReentrantWithinOneHandler) {
  const HWND w = Make(WS_POPUP, {0, 0, 10, 10});
  std::vector<int> trace;
  Handler() = [&](HWND hwnd, UINT m, WPARAM depth, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_USER) return std::nullopt;
    trace.push_back(static_cast<int>(depth));
    // Depths 0 to 3 nest, the deepest returns 0 + 1, and each level above adds 1, so the outermost
    // send gives 4. The trace ends in 0 because -0 is 0.
    const LRESULT inner = depth < 3 ? SendMessageW(hwnd, WM_USER, depth + 1, 0) : 0;
    trace.push_back(-static_cast<int>(depth));
    return inner + 1;
  };
  EXPECT_EQ(SendMessageW(w, WM_USER, 0, 0), 4);
  EXPECT_EQ(trace, (std::vector<int>{0, 1, 2, 3, -3, -2, -1, 0}));
}

TEST_F(MessageQueueTest, HandlerMayDestroyItsOwnWindowWhileBeingSentTo) {
  const HWND w = Make(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
  Handler() = [](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // The result 5 must still reach the sender although the handle is dead by the time the handler
    // returns.
    if (m == WM_USER) return DestroyWindow(hwnd) ? 5 : 6;
    return std::nullopt;
  };
  EXPECT_EQ(SendMessageW(w, WM_USER, 0, 0), 5);
  EXPECT_FALSE(IsWindow(w));
}

TEST_F(MessageQueueTest, PostedMessagesComeInOrderThroughFiltersAndQuitComesLast) {
  const HWND a = Make(WS_POPUP, {0, 0, 10, 10});
  const HWND b = Make(WS_POPUP, {0, 0, 10, 10});
  PostMessageW(a, WM_USER + 1, 0, 0);
  PostMessageW(b, WM_USER + 2, 0, 0);
  PostMessageW(a, WM_USER + 3, 0, 0);
  PostMessageW(0, WM_USER + 4, 0, 0);
  // Quit is handed out only once the posted messages are gone, and its code 7 arrives in wParam.
  PostQuitMessage(7);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, b, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, UINT(WM_USER + 2));
  // PM_NOREMOVE leaves WM_USER + 3 queued, so it turns up again in the loop below, while WM_USER +
  // 2 does not.
  ASSERT_TRUE(PeekMessageW(&msg, 0, WM_USER + 3, WM_USER + 4, PM_NOREMOVE));
  EXPECT_EQ(msg.message, UINT(WM_USER + 3));
  std::vector<UINT> order;
  while (GetMessageW(&msg, 0, 0, 0) > 0) order.push_back(msg.message);
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 3, WM_USER + 4}));
  EXPECT_EQ(msg.message, UINT(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(MessageQueueTest, GetMessageReportsWhenNothingCanArriveInVirtualTime) {
  MSG msg;
  // With virtual time, no message and no timer, waiting could not end, so the call gives -1.
  EXPECT_EQ(GetMessageW(&msg, 0, 0, 0), -1);
}

TEST_F(MessageQueueTest, SendFromAnotherThreadRunsOnTheWindowThreadWhileItPumps) {
  const HWND w = Make(WS_POPUP, {0, 0, 10, 10});
  std::thread::id ranOn;
  Handler() = [&](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_USER) return std::nullopt;
    ranOn = std::this_thread::get_id();
    return static_cast<LRESULT>(wp * 2);
  };
  LRESULT result = 0;
  std::thread other([&] {
    result = SendMessageW(w, WM_USER, 21, 0);
    // Posted only after the send has returned, so the loop below cannot stop before the answer is
    // there.
    PostMessageW(w, WM_USER + 1, 0, 0);
  });
  // On the real clock GetMessageW waits for the other thread and does not report that nothing can
  // arrive.
  vxclock::UseVirtualTime(false);
  MSG msg;
  while (GetMessageW(&msg, 0, 0, 0) > 0 && msg.message != WM_USER + 1) DispatchMessageW(&msg);
  // Joining comes before reading result, which the other thread writes.
  other.join();
  EXPECT_EQ(result, 42);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(MessageQueueTest, ATimerMessageWithAMadeUpProcedureCallsNothing) {
  const HWND w = Make(WS_POPUP, {0, 0, 10, 10});
  // The 0x1234 sits in lParam, where WM_TIMER carries a procedure's address. No such timer was
  // set, so calling it would jump to a meaningless address.
  const MSG forged{w, WM_TIMER, 1, 0x1234, 0, {}};
  EXPECT_EQ(DispatchMessageW(&forged), 0);
}

}  // namespace
