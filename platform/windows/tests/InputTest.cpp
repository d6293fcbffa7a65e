/*
 * Drives mouse, keyboard, focus, wheel, hook and playback handling through a headless device and
 * checks which window hears which message. A test makes its windows, clears the log so that
 * messages from creation and activation do not count, queues device input through vxheadless and
 * then pumps; only pumping turns that input into logged messages, which the fixture's filters pick
 * out by number. Hook procedures are plain functions and cannot reach the fixture, so they share
 * global variables with their tests, which must reset them before use. The clock is simulated too,
 * so time passes for a double click only when the test advances it.
 */
#include "testsupport/platform/WindowTestSupport.h"

#include <functional>

#include "platform/windows/backend/BackEnd.h"
#include "platform/windows/input/MouseTracking.h"

namespace {

class InputTest : public WindowTest {
 protected:
  // The input messages a window got, in order.
  std::vector<LoggedMessage> Got(UINT first, UINT last) {
    // Both ends count, and so does every message number in between: Got(WM_KEYDOWN, WM_CHAR) also
    // returns WM_KEYUP.
    std::vector<LoggedMessage> out;
    for (const LoggedMessage& m : Log())
      if (m.message >= first && m.message <= last) out.push_back(m);
    return out;
  }
  // The range covers moves, buttons and the wheel, but neither WM_MOUSEACTIVATE nor WM_MOUSELEAVE,
  // whose numbers lie outside it.
  std::vector<UINT> MouseMessages() {
    std::vector<UINT> out;
    for (const LoggedMessage& m : Got(WM_MOUSEFIRST, WM_MOUSELAST)) out.push_back(m.message);
    return out;
  }
  // Collects WM_CHAR alone, so a character typed with Alt held, which comes as WM_SYSCHAR, is
  // missing from the result.
  std::u16string Typed() {
    std::u16string out;
    for (const LoggedMessage& m : Got(WM_CHAR, WM_CHAR)) out += static_cast<char16_t>(m.wParam);
    return out;
  }
};

TEST_F(InputTest, AClickReachesTheChildUnderItWithClientCoordinatesAndActivatesItsWindow) {
  const HWND other = Make(WS_POPUP | WS_VISIBLE, {300, 300, 400, 400});
  const HWND top = Make(WS_POPUP | WS_VISIBLE, {100, 100, 300, 300});
  const HWND child = Make(WS_CHILD | WS_VISIBLE, {20, 30, 120, 130}, top);
  // Activates the other window first, so that the click has an activation to change.
  SetActiveWindow(other);
  Log().clear();
  vxheadless::Click({125, 135});
  vxheadless::PumpMessages();
  const auto got = Got(WM_LBUTTONDOWN, WM_LBUTTONUP);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].hwnd, child);
  // The child's client area starts at (100 + 20, 100 + 30) = (120, 130) on the screen, so the
  // click at (125, 135) is (5, 5) in it.
  EXPECT_EQ(got[0].lParam, MAKELPARAM(5, 5));
  // wParam tells the buttons held after the event: the left one on the press, none on the release.
  EXPECT_EQ(got[0].wParam, MK_LBUTTON);
  EXPECT_EQ(got[1].wParam, 0u);
  EXPECT_EQ(GetActiveWindow(), top);
  EXPECT_NE(std::find(Log().begin(), Log().end(), LoggedMessage{child, WM_MOUSEACTIVATE}), Log().end());
}

TEST_F(InputTest, TheCaptureWindowGetsTheMouseAlsoOutsideItself) {
  const HWND top = Make(WS_POPUP | WS_VISIBLE, {100, 100, 300, 300});
  const HWND child = Make(WS_CHILD | WS_VISIBLE, {20, 30, 120, 130}, top);
  // SetCapture returns the window that held the mouse before, here none.
  EXPECT_EQ(SetCapture(child), 0u);
  Log().clear();
  vxheadless::MoveMouse({50, 40});
  vxheadless::Click({700, 500});
  vxheadless::PumpMessages();
  const auto got = Got(WM_MOUSEMOVE, WM_LBUTTONUP);
  // One move, one press and one release: the click at a new place adds no move of its own.
  ASSERT_EQ(got.size(), 3u);
  for (const auto& m : got) EXPECT_EQ(m.hwnd, child);
  // Left of and above the child the coordinates are negative, -70 and -90. GET_X_LPARAM keeps the
  // sign, which LOWORD would lose.
  EXPECT_EQ(GET_X_LPARAM(got[0].lParam), 50 - 120);
  EXPECT_EQ(GET_Y_LPARAM(got[0].lParam), 40 - 130);
  EXPECT_EQ(GET_X_LPARAM(got[1].lParam), 700 - 120);
  ReleaseCapture();
  EXPECT_EQ(Recorded().back(), (LoggedMessage{child, WM_CAPTURECHANGED}));
  Log().clear();
  vxheadless::Click({700, 500});
  vxheadless::PumpMessages();
  EXPECT_TRUE(MouseMessages().empty()) << "nothing lies under that point";
}

struct DoubleClickCase {
  const char* name;
  UINT classStyle;
  // Milliseconds from the first click to the second; the test multiplies by 1000 for the clock.
  DWORD gap;
  int dx;
  // The message that the second press must arrive as.
  UINT second;
  // Lets the test framework print a case by its name instead of its raw bytes.
  friend void PrintTo(const DoubleClickCase& c, std::ostream* out) { *out << c.name; }
};

class DoubleClickTest : public InputTest, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClickTest, SecondPressBecomesADoubleClickOnlyForClassesThatAskSoonAndNear) {
  const DoubleClickCase& c = GetParam();
  const HWND w = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, 0, 0, c.classStyle);
  vxheadless::Click({10, 10});
  vxheadless::PumpMessages();
  vxclock::Advance(std::uint64_t(c.gap) * 1000);
  // Drops the first click, so that only the second press and its release are compared.
  Log().clear();
  vxheadless::Click({10 + c.dx, 10});
  vxheadless::PumpMessages();
  EXPECT_EQ(MouseMessages(), (std::vector<UINT>{c.second, WM_LBUTTONUP}));
  Log().clear();
  vxheadless::Click({10 + c.dx, 10});
  vxheadless::PumpMessages();
  // Checked only after a double click. In the late and far cases the second press counts as a
  // first one, so the third may rightly pair with it.
  if (c.second == WM_LBUTTONDBLCLK) {
    EXPECT_EQ(MouseMessages(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}))
        << "a third press starts afresh";
  }
  (void)w;
}

// The first case meets all three conditions, and each of the others breaks one: the class style,
// the time or the distance. 501 ms is just past the usual double-click time of 500.
INSTANTIATE_TEST_SUITE_P(Cases, DoubleClickTest,
                         ::testing::Values(DoubleClickCase{"dblclks", CS_DBLCLKS, 100, 1, WM_LBUTTONDBLCLK},
                                           DoubleClickCase{"noClassStyle", 0, 100, 1, WM_LBUTTONDOWN},
                                           DoubleClickCase{"tooLate", CS_DBLCLKS, 501, 0, WM_LBUTTONDOWN},
                                           DoubleClickCase{"tooFar", CS_DBLCLKS, 100, 3, WM_LBUTTONDOWN}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, KeysGoToTheFocusAndTranslateIntoCharactersWithShift) {
  const HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  const HWND edit = Make(WS_CHILD | WS_VISIBLE, {0, 0, 50, 20}, top);
  // The top window had the focus since it was made, so it is returned as the previous one.
  EXPECT_EQ(SetFocus(edit), top);
  Log().clear();
  vxheadless::PressKey('A');
  vxheadless::KeyDown(VK_SHIFT);
  vxheadless::PressKey('A');
  vxheadless::PressKey('1');
  vxheadless::KeyUp(VK_SHIFT);
  vxheadless::PressKey(VK_OEM_2);
  vxheadless::PressKey(VK_RETURN);
  vxheadless::PumpMessages();
  // Shift is down for the second A and the 1 only, giving "A" and "!"; VK_OEM_2 without it is the
  // slash, and Return types a carriage return.
  EXPECT_EQ(Typed(), u"aA!/\r");
  const auto downs = Got(WM_KEYDOWN, WM_KEYDOWN);
  ASSERT_FALSE(downs.empty());
  EXPECT_EQ(downs[0].hwnd, edit);
  // The low word of lParam is the repeat count.
  EXPECT_EQ(downs[0].lParam & 0xFFFF, 1);
  const auto ups = Got(WM_KEYUP, WM_KEYUP);
  ASSERT_FALSE(ups.empty());
  // Bit 30 says the key was down before, bit 31 that it is going up; a release has both, so the
  // shift leaves 3. The cast to DWORD keeps a sign extension out of the shift.
  EXPECT_EQ(static_cast<DWORD>(ups[0].lParam) >> 30, 3u) << "previous state and transition bits";
}

TEST_F(InputTest, CharactersOfALayoutBeyondTheKeysAreTypedAsTheyCame) {
  const HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  const HWND edit = Make(WS_CHILD | WS_VISIBLE, {0, 0, 50, 20}, top);
  SetFocus(edit);
  Log().clear();
  vxheadless::PressKey('V');
  vxheadless::TypeCharacters(u"iệt ơưê");
  vxheadless::PumpMessages();
  EXPECT_EQ(Typed(), u"việt ơưê");
  const auto downs = Got(WM_KEYDOWN, WM_KEYDOWN);
  // One press for V and one for each of the seven characters typed, the space included.
  ASSERT_EQ(downs.size(), 8u);
  // Typed characters carry VK_PACKET instead of a key of their own, even the plain "i" that a key
  // could have made.
  EXPECT_EQ(downs[1].wParam, WPARAM(VK_PACKET));
  EXPECT_EQ(downs[1].hwnd, edit);
}

TEST_F(InputTest, AltMakesSystemKeysAndCharacters) {
  Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  Log().clear();
  vxheadless::KeyDown(VK_MENU);
  vxheadless::PressKey('X');
  vxheadless::KeyUp(VK_MENU);
  vxheadless::PumpMessages();
  const auto sys = Got(WM_SYSKEYDOWN, WM_SYSCHAR);
  ASSERT_FALSE(sys.empty());
  // Lower case, as Shift is not held.
  EXPECT_NE(std::find_if(sys.begin(), sys.end(),
                         [](const auto& m) { return m.message == WM_SYSCHAR && m.wParam == 'x'; }),
            sys.end());
  // Even the press of Alt itself must come as WM_SYSKEYDOWN.
  EXPECT_TRUE(Got(WM_KEYDOWN, WM_KEYDOWN).empty());
}

TEST_F(InputTest, KeyStateFollowsRetrievedMessagesAndAsyncStateTheDevice) {
  Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  vxheadless::KeyDown(VK_CONTROL);
  // The sign bit means the key is down. The device state changes at once, while GetKeyState waits
  // until the message has been retrieved.
  EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
  EXPECT_GE(GetKeyState(VK_CONTROL), 0) << "not retrieved yet";
  vxheadless::PumpMessages();
  EXPECT_LT(GetKeyState(VK_CONTROL), 0);
  // The plain control code also counts as the left key.
  EXPECT_LT(GetKeyState(VK_LCONTROL), 0);
  vxheadless::KeyUp(VK_CONTROL);
  vxheadless::PumpMessages();
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);
  // The low bit is the toggle. It may start either way, so the test expects a flip and not a fixed
  // value.
  const bool capsBefore = GetKeyState(VK_CAPITAL) & 1;
  vxheadless::PressKey(VK_CAPITAL);
  vxheadless::PumpMessages();
  EXPECT_NE(GetKeyState(VK_CAPITAL) & 1, capsBefore ? 1 : 0);
  // A second press puts the toggle back, so that later tests type in the case they expect.
  vxheadless::PressKey(VK_CAPITAL);
  vxheadless::PumpMessages();
}

// A key or button let go while no window of the program could hear it (the
// keyboard with another program, the pointer off every window) is up all the
// same when a window hears the next input: Alt released elsewhere leaves no
// Alt held here.
TEST_F(InputTest, KeysAndButtonsLetGoWhereNoWindowHearsThemAreUpForTheNextInput) {
  const HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  SetFocus(top);
  vxheadless::KeyDown(VK_MENU);
  vxheadless::PressButton({50, 50});
  vxheadless::PumpMessages();
  ASSERT_LT(GetKeyState(VK_MENU), 0);
  // From here no window has the focus, and the release at (500, 500) is off the window, so neither
  // release has a window to go to.
  SetActiveWindow(0);
  vxheadless::KeyUp(VK_MENU);
  vxheadless::ReleaseButton({500, 500});
  vxheadless::PumpMessages();
  EXPECT_GE(GetKeyState(VK_MENU), 0);
  EXPECT_GE(GetKeyState(VK_LMENU), 0);
  EXPECT_GE(GetKeyState(VK_LBUTTON), 0);

  // With the focus back, a stale Alt would turn the 7 into system key messages and a stale button
  // would show in the wParam of the move.
  SetFocus(top);
  Log().clear();
  vxheadless::PressKey('7');
  vxheadless::MoveMouse({60, 60});
  vxheadless::PumpMessages();
  EXPECT_EQ(Typed(), u"7");
  EXPECT_TRUE(Got(WM_SYSKEYDOWN, WM_SYSKEYUP).empty()) << "typed as Alt+7";
  const auto moves = Got(WM_MOUSEMOVE, WM_MOUSEMOVE);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back().wParam & MK_LBUTTON, 0u) << "the button still held";
}

// The keys in the order in which the hooks saw them, one entry for each call. CountAll adds 1000,
// so the entries of the two hooks can be told apart.
std::vector<WPARAM> g_hooked;
// The hook installed first, and so the last to be called.
HHOOK g_first = 0;
HHOOK g_second = 0;

// Swallows the digit keys, as the Vietnamese typing hook does, and posts its own character.
LRESULT SwallowDigits(int code, WPARAM vk, LPARAM flags) {
  g_hooked.push_back(vk);
  if (code == HC_ACTION && vk >= '1' && vk <= '9') {
    // Bit 31 is set on a release, so the character is posted once, on the press. The lParam of 255
    // marks it for the test, which tells it by that from a translated character.
    if (!(flags & (1u << 31))) PostMessageW(GetFocus(), WM_CHAR, 0x0301, 255);
    // A nonzero result swallows the key: no older hook is called and no key message arrives.
    return 1;
  }
  return CallNextHookEx(g_second, code, vk, flags);
}

LRESULT CountAll(int code, WPARAM vk, LPARAM flags) {
  g_hooked.push_back(1000 + vk);
  return CallNextHookEx(g_first, code, vk, flags);
}

TEST_F(InputTest, KeyboardHooksSeeKeysNewestFirstAndMaySwallowThem) {
  Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  g_hooked.clear();
  // The order matters: the hook installed later runs first and decides whether CountAll sees a key
  // at all.
  g_first = SetWindowsHookExW(WH_KEYBOARD, CountAll, 0, 0);
  g_second = SetWindowsHookExW(WH_KEYBOARD, SwallowDigits, 0, 0);
  ASSERT_NE(g_first, 0u);
  EXPECT_EQ(SetWindowsHookExW(WH_CBT, CountAll, 0, 0), 0u);
  Log().clear();
  vxheadless::PressKey('5');
  vxheadless::PressKey('Q');
  vxheadless::PumpMessages();
  // Press and release of the 5 stop at the newer hook; those of the Q pass through both, newest
  // first.
  EXPECT_EQ(g_hooked, (std::vector<WPARAM>{'5', '5', 'Q', 1000 + 'Q', 'Q', 1000 + 'Q'}));
  const auto keys = Got(WM_KEYDOWN, WM_CHAR);
  // The posted character, then press, character and release of Q. The 5 leaves no key message of
  // its own.
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].message, UINT(WM_CHAR));
  EXPECT_EQ(keys[0].lParam, 255);
  EXPECT_EQ(keys[1].wParam, WPARAM('Q'));
  EXPECT_TRUE(UnhookWindowsHookEx(g_second));
  EXPECT_FALSE(UnhookWindowsHookEx(g_second));
  EXPECT_TRUE(UnhookWindowsHookEx(g_first));
}

// A menu or a dropped-down list holds the mouse and takes the keys over the
// focused window; a control of the focused window that holds the mouse only
// to watch the pointer (a hot-tracking button) leaves them to the focus.
TEST_F(InputTest, WhileCapturedKeysGoToAMenuAndElseToTheFocus) {
  const HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  const HWND edit = Make(WS_CHILD | WS_VISIBLE, {0, 30, 50, 20}, top);
  const HWND button = Make(WS_CHILD | WS_VISIBLE, {0, 0, 50, 20}, top);
  const HWND menu = Make(WS_POPUP | WS_VISIBLE, {0, 60, 50, 20}, 0, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
  // Making the menu popup may have moved the activation, so it is handed back to the form before
  // the cases start.
  SetActiveWindow(top);
  const struct {
    const char* name;
    HWND capture;
    // The window that must get the key, which differs from the capture for the button.
    HWND keys;
  } cases[] = {{"a menu", menu, menu}, {"a hot-tracking button", button, edit}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetFocus(edit);
    SetCapture(c.capture);
    Log().clear();
    vxheadless::PressKey(VK_DOWN);
    vxheadless::PumpMessages();
    const auto got = Got(WM_KEYDOWN, WM_KEYUP);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].hwnd, c.keys);
    EXPECT_EQ(got[0].wParam, WPARAM(VK_DOWN));
    // Bit 24 marks the arrow keys as apart from those of the number pad.
    EXPECT_TRUE(static_cast<DWORD>(got[0].lParam) & (1u << 24)) << "an extended key";
    // The menu takes the keys without becoming active.
    EXPECT_EQ(GetActiveWindow(), top);
    ReleaseCapture();
  }
}

TEST_F(InputTest, FocusMovesWithKillThenSetAndLeavesDisabledWindows) {
  const HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  const HWND a = Make(WS_CHILD | WS_VISIBLE, {0, 0, 50, 20}, top);
  const HWND b = Make(WS_CHILD | WS_VISIBLE, {0, 30, 50, 50}, top);
  SetFocus(a);
  Log().clear();
  EXPECT_EQ(SetFocus(b), a);
  ASSERT_EQ(Recorded().size(), 2u);
  // Comparing logged messages does not look at wParam: this holds although the wParam checked next
  // is not 0.
  EXPECT_EQ(Recorded()[0], (LoggedMessage{a, WM_KILLFOCUS}));
  // WM_KILLFOCUS names the window that gains the focus, and WM_SETFOCUS the one that loses it.
  EXPECT_EQ(Recorded()[0].wParam, WPARAM(b));
  EXPECT_EQ(Recorded()[1], (LoggedMessage{b, WM_SETFOCUS}));
  EXPECT_EQ(Recorded()[1].wParam, WPARAM(a));
  EnableWindow(b, FALSE);
  EXPECT_EQ(GetFocus(), 0u);
  // A result of 0 could also mean that nothing had the focus before, so the GetFocus after it
  // settles that the disabled window did not take it.
  EXPECT_EQ(SetFocus(b), 0u);
  EXPECT_EQ(GetFocus(), 0u);
  ShowWindow(a, SW_SHOW);
  SetFocus(a);
  ShowWindow(a, SW_HIDE);
  EXPECT_EQ(GetFocus(), top) << "hiding the focus hands it to the parent";
}

// The wheel goes to the window under the pointer and up its parents; when
// none of them takes it, to the keyboard focus and up its parents; with
// nothing of the program under the pointer, to the focus.
TEST_F(InputTest, TheWheelGoesUnderThePointerThenToTheFocus) {
  struct Windows {
    HWND top, list, page, other;
  };
  const struct {
    const char* name;
    POINT pointer;
    bool pageTakesIt;
    // Pointers to members, because the windows are made anew for each case and have no handles yet
    // when this table is built.
    std::vector<HWND Windows::*> expected;
  } cases[] = {
      {"a page that takes it", {110, 60}, true, {&Windows::page}},
      {"a page that leaves it",
       {110, 60},
       false,
       {&Windows::page, &Windows::top, &Windows::list, &Windows::top}},
      {"the form itself", {190, 190}, true, {&Windows::top, &Windows::list, &Windows::top}},
      {"the focused list", {20, 20}, true, {&Windows::list, &Windows::top}},
      {"outside every window", {700, 500}, true, {&Windows::list, &Windows::top}},
      {"a disabled window", {410, 410}, true, {&Windows::list, &Windows::top}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Windows w;
    w.top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
    w.list = Make(WS_CHILD | WS_VISIBLE, {0, 0, 50, 100}, w.top);
    w.page = Make(WS_CHILD | WS_VISIBLE, {100, 0, 200, 100}, w.top);
    w.other = Make(WS_POPUP | WS_VISIBLE | WS_DISABLED, {400, 400, 500, 500});
    SetFocus(w.list);
    // Returning 0 takes the message and ends its way. Returning nullopt leaves it to the default
    // handling, which sends it on to the parent.
    Handler() = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (message == WM_MOUSEWHEEL && hwnd == w.page && c.pageTakesIt) return 0;
      return std::nullopt;
    };
    Log().clear();
    vxheadless::Wheel(c.pointer, -WHEEL_DELTA);
    vxheadless::PumpMessages();
    std::vector<HWND> expected;
    for (const auto member : c.expected) expected.push_back(w.*member);
    std::vector<HWND> got;
    for (const LoggedMessage& m : Got(WM_MOUSEWHEEL, WM_MOUSEWHEEL)) {
      got.push_back(m.hwnd);
      // The turn is the signed high word of wParam, negative when the wheel turns towards the
      // user.
      EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(m.wParam), -WHEEL_DELTA);
    }
    EXPECT_EQ(got, expected);
    // The handler refers to this round's w and c, so it must go before they do.
    Handler() = nullptr;
    // Destroying the top window takes its children, the list and the page, along.
    for (const HWND hwnd : {w.other, w.top}) DestroyWindow(hwnd);
  }
}

TEST_F(InputTest, SetCursorPosMovesThePointerLikeTheDevice) {
  const HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  Log().clear();
  SetCursorPos(40, 50);
  POINT p;
  // Read before pumping: the position changes at once, while the move still waits in the queue.
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 40);
  vxheadless::PumpMessages();
  const auto got = Got(WM_MOUSEMOVE, WM_MOUSEMOVE);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].hwnd, top);
}

// The pointer rests at (50, 50) of a top-level window; each case changes
// the windows around it without moving it.
class StillPointerTest;
// The fixture is only declared at this point, which is enough for a reference in the function
// type. It takes this struct as its parameter and so has to follow it.
struct StillPointerCase {
  const char* name;
  // Makes the windows, changes them once the pointer rests, and names the
  // window that must hear of the pointer (0: none).
  std::function<HWND(StillPointerTest&, HWND top)> change;
  friend void PrintTo(const StillPointerCase& c, std::ostream* out) { *out << c.name; }
};

class StillPointerTest : public InputTest, public ::testing::WithParamInterface<StillPointerCase> {
 public:
  // Pass 0 as visible for a child that starts hidden.
  HWND Child(HWND top, RECT r, DWORD visible = WS_VISIBLE) { return Make(WS_CHILD | visible, r, top); }
  // Brings the pointer to its place and drops the messages of that real move, so any later
  // WM_MOUSEMOVE comes from a change of the windows. Each case calls it after making its windows
  // and before changing them.
  static void Rest() {
    vxheadless::MoveMouse({50, 50});
    vxheadless::PumpMessages();
    Log().clear();
  }
};

TEST_P(StillPointerTest, TheWindowNowUnderItGetsAMouseMove) {
  const HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
  const HWND expected = GetParam().change(*this, top);
  vxheadless::PumpMessages();
  const auto got = Got(WM_MOUSEMOVE, WM_MOUSEMOVE);
  if (!expected) {
    EXPECT_TRUE(got.empty());
    return;
  }
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].hwnd, expected);
  POINT p{50, 50};
  // The move must carry the pointer in the coordinates of the window now under it: (10, 10) for a
  // child at (40, 40).
  ScreenToClient(expected, &p);
  EXPECT_EQ(got[0].lParam, MAKELPARAM(p.x, p.y));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StillPointerTest,
    ::testing::Values(StillPointerCase{"shownUnder",
                                       [](StillPointerTest& s, HWND top) {
                                         const HWND pause = s.Child(top, {40, 40, 80, 60}, 0);
                                         s.Rest();
                                         ShowWindow(pause, SW_SHOW);
                                         return pause;
                                       }},
                      StillPointerCase{"movedUnder",
                                       [](StillPointerTest& s, HWND top) {
                                         const HWND card = s.Child(top, {100, 100, 140, 120});
                                         s.Rest();
                                         // MoveWindow takes a width and a height, unlike the
                                         // rectangles above: the card now covers 40 to 79 across
                                         // and 40 to 59 down, and so the pointer.
                                         MoveWindow(card, 40, 40, 40, 20, TRUE);
                                         return card;
                                       }},
                      StillPointerCase{"hiddenUncovers",
                                       [](StillPointerTest& s, HWND top) {
                                         const HWND below = s.Child(top, {40, 40, 80, 60});
                                         const HWND above = s.Child(top, {40, 40, 80, 60});
                                         // Both children fill the same rectangle, so the order is
                                         // set outright. The zeros are ignored because of
                                         // SWP_NOMOVE and SWP_NOSIZE.
                                         SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
                                         s.Rest();
                                         ShowWindow(above, SW_HIDE);
                                         return below;
                                       }},
                      StillPointerCase{"destroyedUncovers",
                                       [](StillPointerTest& s, HWND top) {
                                         const HWND dialog = s.Child(top, {0, 0, 100, 100});
                                         s.Rest();
                                         DestroyWindow(dialog);
                                         return top;
                                       }},
                      StillPointerCase{"captureReleased",
                                       [](StillPointerTest& s, HWND top) {
                                         const HWND other = s.Child(top, {150, 150, 190, 190});
                                         s.Rest();
                                         SetCapture(other);
                                         // Taking the capture may itself bring a move to the
                                         // capturing window. It is pumped out and dropped, so that
                                         // only the release is judged.
                                         vxheadless::PumpMessages();
                                         Log().clear();
                                         ReleaseCapture();
                                         return top;
                                       }},
                      StillPointerCase{"changeElsewhere",
                                       [](StillPointerTest& s, HWND top) {
                                         const HWND far = s.Child(top, {150, 150, 190, 190}, 0);
                                         s.Rest();
                                         ShowWindow(far, SW_SHOW);
                                         // The shown window does not reach the pointer, so no move
                                         // is owed to anyone.
                                         return HWND(0);
                                       }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, AMoveAlreadyQueuedStandsForTheOwedOne) {
  const HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
  const HWND pause = Make(WS_CHILD, {40, 40, 80, 60}, top);
  vxheadless::MoveMouse({50, 50});
  vxheadless::PumpMessages();
  Log().clear();
  ShowWindow(pause, SW_SHOW);
  // Showing the child owes it a move, and a real one is queued before the pump. Only one may
  // arrive, with the newer position: (60 - 40, 50 - 40) = (20, 10).
  vxheadless::MoveMouse({60, 50});
  vxheadless::PumpMessages();
  const auto got = Got(WM_MOUSEMOVE, WM_MOUSEMOVE);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].lParam, MAKELPARAM(20, 10));
}

// Leave tracking: the watched window hears once that the pointer left its
// client area, whether to a sibling, off every window, or before the watch.
TEST_F(InputTest, AWatchedWindowHearsOnceThatThePointerLeft) {
  const HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
  const HWND card = Make(WS_CHILD | WS_VISIBLE, {10, 10, 60, 60}, top);
  // Pumps, returns the windows that heard a leave since the last call, and clears the log, so each
  // call reports only its own stretch.
  const auto leaves = [&] {
    vxheadless::PumpMessages();
    std::vector<HWND> out;
    for (const LoggedMessage& m : Got(WM_MOUSELEAVE, WM_MOUSELEAVE)) out.push_back(m.hwnd);
    Log().clear();
    return out;
  };
  const auto watch = [&](DWORD flags) {
    TRACKMOUSEEVENT track;
    track.dwFlags = flags;
    track.hwndTrack = card;
    return TrackMouseEvent(&track);
  };
  struct Case {
    const char* name;
    POINT then;  // {-1, -1}: off every window
    DWORD flags;
    std::vector<HWND> heard;
    std::vector<HWND> later;  // as the pointer goes out, in and out again
  };
  const Case cases[] = {
      {"to the parent", {100, 100}, TME_LEAVE, {card}, {}},
      {"inside the card", {30, 30}, TME_LEAVE, {}, {card}},
      {"off every window", {-1, -1}, TME_LEAVE, {card}, {}},
      {"watch ended", {100, 100}, TME_LEAVE | TME_CANCEL, {}, {}},
  };
  for (const Case& c : cases) {
    vxheadless::MoveMouse({20, 20});
    // Called for its pumping and clearing; the pointer must be inside the card before the watch
    // starts.
    leaves();
    ASSERT_TRUE(watch(TME_LEAVE)) << c.name;
    if (c.flags & TME_CANCEL) {
      ASSERT_TRUE(watch(c.flags));
    }
    if (c.then.x < 0) {
      vxwin::QueueMouseLeave();
    } else {
      vxheadless::MoveMouse(c.then);
    }
    EXPECT_EQ(leaves(), c.heard) << c.name;
    // Out, in and out again. If the leave was already heard, the watch is spent and nothing more
    // comes; if the pointer was still inside, the first way out is reported and the second is not.
    vxheadless::MoveMouse({150, 150});
    vxheadless::MoveMouse({20, 20});
    vxheadless::MoveMouse({150, 150});
    EXPECT_EQ(leaves(), c.later) << c.name << ": once only";
  }
  // The last case left the pointer at (150, 150), outside the card, so the leave is due as soon as
  // the watch begins.
  EXPECT_TRUE(watch(TME_LEAVE)) << "the pointer is already off it";
  EXPECT_EQ(leaves(), std::vector<HWND>{card});
  EXPECT_FALSE(watch(0x1)) << "hovering is not watched";
}

TEST_F(InputTest, OffEveryWindowThePointerIsNowhereUnlessAButtonIsHeld) {
  const HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
  vxheadless::MoveMouse({20, 20});
  vxheadless::PressButton({20, 20});
  // With the button down, the pointer keeps its last place when it leaves, so a drag does not lose
  // its window.
  vxwin::QueueMouseLeave();
  vxheadless::PumpMessages();
  POINT p;
  GetCursorPos(&p);
  EXPECT_EQ(WindowFromPoint(p), top) << "a drag goes on outside";
  vxheadless::ReleaseButton({20, 20});
  // The same call with no button held puts the pointer where no window lies.
  vxwin::QueueMouseLeave();
  vxheadless::PumpMessages();
  GetCursorPos(&p);
  EXPECT_EQ(WindowFromPoint(p), HWND(0));
}

// A journal playback of recorded events, each with the delay its HC_GETNEXT
// asks for; it unhooks itself after the last one, as playbacks do.
struct Played {
  EVENTMSG event;
  // Milliseconds to wait before the event is played.
  LRESULT delay;
};
std::vector<Played> g_script;
// Index of the event to play next; it moves on only at HC_SKIP.
std::size_t g_played = 0;
// How often HC_GETNEXT was called, to show that waiting does not ask again.
int g_asked = 0;
HHOOK g_playback = 0;

LRESULT PlayScript(int code, WPARAM, LPARAM lParam) {
  // Hands out the current event without moving on, so asking twice gives the same event.
  if (code == HC_GETNEXT) {
    ++g_asked;
    *reinterpret_cast<EVENTMSG*>(lParam) = g_script[g_played].event;
    return g_script[g_played].delay;
  }
  // The count goes up only for HC_SKIP, because && stops at any other code. After the last event
  // the handle is cleared as well, which keeps TearDown from unhooking it again.
  if (code == HC_SKIP && ++g_played == g_script.size()) {
    UnhookWindowsHookEx(g_playback);
    g_playback = 0;
  }
  return 0;
}

class PlaybackTest : public InputTest {
 protected:
  // The script must hold at least one event, since the first HC_GETNEXT reads g_script[0]. The
  // globals are set before the hook is installed, so it can be called from then on.
  void Play(std::vector<Played> script) {
    g_script = std::move(script);
    g_played = 0;
    g_asked = 0;
    g_playback = SetWindowsHookExW(WH_JOURNALPLAYBACK, PlayScript, 0, 0);
    ASSERT_NE(g_playback, 0u);
  }
  void TearDown() override {
    // Still set when a test stopped before the script ran out. The hook must not outlast its test,
    // because it holds back device input.
    if (g_playback) UnhookWindowsHookEx(g_playback);
    g_playback = 0;
    InputTest::TearDown();
  }
};

TEST_F(PlaybackTest, PlayedKeysReachTheFocusOnTimeWhileDeviceKeysWait) {
  const HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  SetFocus(top);
  // Queued before the playback starts, and yet it has to wait until the playback is over.
  vxheadless::PressKey('B');
  // The low byte of 0x1E41 is the virtual key, 0x41 or 'A'. The press is due at once, the release
  // 40 ms later.
  Play({{{WM_KEYDOWN, 0x1E41, 1, 0, 0}, 0}, {{WM_KEYUP, 0x1E41, 1, 0, 0}, 40}});
  Log().clear();
  vxheadless::PumpMessages();
  EXPECT_EQ(Typed(), u"a");
  EXPECT_EQ(Got(WM_KEYUP, WM_KEYUP).size(), 0u) << "the release is 40 ms away";
  // Played keys also change the device state, not just the messages.
  EXPECT_LT(GetAsyncKeyState('A'), 0);

  MSG msg;
  ASSERT_EQ(GetMessageW(&msg, 0, 0, 0), TRUE) << "waits for the played release";
  EXPECT_EQ(msg.message, UINT(WM_KEYUP));
  EXPECT_EQ(msg.wParam, WPARAM('A'));
  // The release was the last event, so the hook has already removed itself by the time the message
  // is returned.
  EXPECT_EQ(g_playback, 0u);
  DispatchMessageW(&msg);
  vxheadless::PumpMessages();
  EXPECT_EQ(Typed(), u"ab") << "the device key comes after the playback";
  // Once for each event, although the queue was pumped while the release was still waiting.
  EXPECT_EQ(g_asked, 2);
}

TEST_F(PlaybackTest, PlayedClicksLandWhereTheyWereRecorded) {
  const HWND top = Make(WS_POPUP | WS_VISIBLE, {100, 100, 300, 300});
  Log().clear();
  Play({{{WM_LBUTTONDOWN, 150, 120, 0, 0}, 0}, {{WM_LBUTTONUP, 150, 120, 0, 0}, 0}});
  vxheadless::PumpMessages();
  const auto got = Got(WM_LBUTTONDOWN, WM_LBUTTONUP);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].hwnd, top);
  // Mouse events are recorded in screen coordinates: (150 - 100, 120 - 100) = (50, 20) in the
  // window.
  EXPECT_EQ(got[0].lParam, MAKELPARAM(50, 20));
  POINT p;
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 150);
}

TEST_F(PlaybackTest, UnhookingEndsThePlaybackAndLetsTheDeviceIn) {
  const HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  SetFocus(top);
  vxheadless::PressKey('B');
  Play({{{WM_KEYDOWN, 0x1E41, 1, 0, 0}, 1000}});
  Log().clear();
  vxheadless::PumpMessages();
  // Neither key is typed: the played one is a second away, and the device key waits behind it.
  EXPECT_EQ(Typed(), u"");
  ASSERT_TRUE(UnhookWindowsHookEx(g_playback));
  // Already unhooked here, so TearDown must not do it again.
  g_playback = 0;
  vxheadless::PumpMessages();
  // The played A that was still pending is dropped together with its hook.
  EXPECT_EQ(Typed(), u"b");
}

}  // namespace
