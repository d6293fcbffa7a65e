/*
 * Checks the life of windows and their place in the tree: the messages sent on creation, showing,
 * placement, activation and destruction, and the lookups for classes, properties, parents, points
 * and titles. Most tests make windows through the fixture, clear its log, do one thing and compare
 * the logged window and message pairs in order. Some put a lambda into the handler to refuse or
 * redirect a message. Handles are plain numbers, so stale and invented ones are tried too, and
 * must give each call's failure result.
 */
#include <functional>
#include <vector>

#include "testsupport/platform/WindowTestSupport.h"

namespace {

using Order = std::vector<LoggedMessage>;

class WindowTreeTest : public WindowTest {};

TEST_F(WindowTreeTest, VisiblePopupIsCreatedShownAndActivatedInPlatformOrder) {
  const HWND w = Make(WS_POPUP | WS_VISIBLE, {10, 10, 110, 60});
  ASSERT_NE(w, 0u);
  // The client area is worked out before WM_CREATE, so a handler can use it there. Activation and
  // focus come inside the showing, between WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED.
  EXPECT_EQ(Recorded(), (Order{{w, WM_NCCREATE},
                               {w, WM_NCCALCSIZE},
                               {w, WM_CREATE},
                               {w, WM_SIZE},
                               {w, WM_MOVE},
                               {w, WM_SHOWWINDOW},
                               {w, WM_WINDOWPOSCHANGING},
                               {w, WM_ACTIVATEAPP},
                               {w, WM_NCACTIVATE},
                               {w, WM_ACTIVATE},
                               {w, WM_SETFOCUS},
                               {w, WM_WINDOWPOSCHANGED}}));
  EXPECT_EQ(GetActiveWindow(), w);
  EXPECT_EQ(GetFocus(), w);
}

TEST_F(WindowTreeTest, ChildTellsItsParentAndShowsWithoutActivation) {
  const HWND parent = Make(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
  // Leaves out the parent's own creation, so its only entry below is the notice about the child.
  Log().clear();
  const HWND child = Make(WS_CHILD | WS_VISIBLE, {5, 5, 50, 50}, parent);
  // The parent is told once the child is created but before it is shown. No activation or focus
  // message appears, as showing a child leaves both where they are.
  EXPECT_EQ(Recorded(), (Order{{child, WM_NCCREATE},
                               {child, WM_NCCALCSIZE},
                               {child, WM_CREATE},
                               {child, WM_SIZE},
                               {child, WM_MOVE},
                               {parent, WM_PARENTNOTIFY},
                               {child, WM_SHOWWINDOW},
                               {child, WM_WINDOWPOSCHANGING},
                               {child, WM_WINDOWPOSCHANGED}}));
  EXPECT_EQ(GetParent(child), parent);
}

TEST_F(WindowTreeTest, DestroyHidesDeactivatesThenDestroysParentsFirstAndFreesChildrenFirst) {
  const HWND parent = Make(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
  const HWND child = Make(WS_CHILD | WS_VISIBLE, {5, 5, 50, 50}, parent);
  Log().clear();
  EXPECT_TRUE(DestroyWindow(parent));
  // The window is hidden and loses activation and focus first. WM_DESTROY then goes down from the
  // parent, which can still reach its child, and WM_NCDESTROY comes back up, so the parent's is
  // the last message of all.
  EXPECT_EQ(Recorded(), (Order{{parent, WM_WINDOWPOSCHANGING},
                               {parent, WM_WINDOWPOSCHANGED},
                               {parent, WM_NCACTIVATE},
                               {parent, WM_ACTIVATE},
                               {parent, WM_ACTIVATEAPP},
                               {parent, WM_KILLFOCUS},
                               {parent, WM_DESTROY},
                               {child, WM_DESTROY},
                               {child, WM_NCDESTROY},
                               {parent, WM_NCDESTROY}}));
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(GetFocus(), 0u);
  EXPECT_EQ(GetActiveWindow(), 0u);
}

TEST_F(WindowTreeTest, WmCloseDestroysThroughDefWindowProc) {
  const HWND w = Make(WS_POPUP, {0, 0, 10, 10});
  // No handler is set, so WM_CLOSE falls through to the default, which destroys the window.
  SendMessageW(w, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(w));
}

TEST_F(WindowTreeTest, RefusedCreationDestroysTheWindowAndReturnsZero) {
  Handler() = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Returning -1 from WM_CREATE refuses the window. It already exists by then, so it still has
    // to go through WM_DESTROY and WM_NCDESTROY.
    if (m == WM_CREATE) return -1;
    return std::nullopt;
  };
  EXPECT_EQ(Make(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10}), 0u);
  const Order recorded = Recorded();
  // Guards the index below: with fewer than two entries, size() - 2 would wrap round to a huge
  // number.
  ASSERT_GE(recorded.size(), 2u);
  EXPECT_EQ(recorded[recorded.size() - 2].message, UINT(WM_DESTROY));
  EXPECT_EQ(recorded.back().message, UINT(WM_NCDESTROY));
  // No half-made window may stay behind among the top-level ones.
  EXPECT_EQ(GetTopWindow(0), 0u);
}

TEST_F(WindowTreeTest, StaleAndMadeUpHandlesGiveTheFailureResult) {
  const HWND gone = Make(WS_POPUP, {0, 0, 10, 10});
  DestroyWindow(gone);
  // The first handle was valid once, the other two never were; all must be turned down alike.
  for (HWND bad : {gone, HWND(12345), HWND(1)}) {
    RECT r;
    POINT p{};
    WCHAR name[8];
    EXPECT_FALSE(IsWindow(bad));
    EXPECT_EQ(SendMessageW(bad, WM_USER, 1, 2), 0);
    EXPECT_FALSE(PostMessageW(bad, WM_USER, 1, 2));
    EXPECT_FALSE(SetWindowPos(bad, 0, 1, 1, 1, 1, 0));
    EXPECT_FALSE(GetWindowRect(bad, &r));
    EXPECT_FALSE(ClientToScreen(bad, &p));
    EXPECT_FALSE(DestroyWindow(bad));
    EXPECT_FALSE(SetPropW(bad, u"X", 5));
    EXPECT_EQ(GetPropW(bad, u"X"), 0u);
    EXPECT_EQ(GetClassNameW(bad, name, 8), 0);
    EXPECT_EQ(SetTimer(bad, 1, 10, nullptr), 0u);
    EXPECT_EQ(SetFocus(bad), 0u);
    EXPECT_EQ(SetCapture(bad), 0u);
    EXPECT_EQ(GetDC(bad), 0u);
    EXPECT_EQ(SetWindowLongPtrW(bad, GWLP_USERDATA, 9), 0);
    // A child needs a living parent, so creation itself fails here.
    EXPECT_EQ(CreateWindowExW(0, kClass, u"", WS_CHILD, 0, 0, 1, 1, bad, 0, 0, nullptr), 0u);
  }
}

// Each sub-class procedure logs its mark and hands on to the one it replaced.
WNDPROC g_beforeFirst = nullptr;
WNDPROC g_beforeSecond = nullptr;
// Shared by both procedures and the class handler, so the order of the marks is the order of the
// calls.
std::vector<char> g_marks;

LRESULT FirstSubclass(HWND hwnd, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER) g_marks.push_back('1');
  // Passes on every message, not just the marked one, since the class procedure still has to see
  // the rest.
  return CallWindowProcW(g_beforeFirst, hwnd, m, w, l);
}

LRESULT SecondSubclass(HWND hwnd, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER) {
    g_marks.push_back('2');
    // Adding to the inner result shows that the value travels back out through the chain: 7 from
    // the class, 7 through the first, 107 here.
    return CallWindowProcW(g_beforeSecond, hwnd, m, w, l) + 100;
  }
  return CallWindowProcW(g_beforeSecond, hwnd, m, w, l);
}

TEST_F(WindowTreeTest, SubclassingChainsRunNewestFirstDownToTheClassProcedure) {
  const HWND w = Make(WS_POPUP, {0, 0, 10, 10});
  Handler() = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_USER) {
      g_marks.push_back('C');
      return 7;
    }
    return std::nullopt;
  };
  g_marks.clear();
  // The call returns the procedure it replaces. It has to be stored before the next message comes,
  // because the new procedure forwards to it.
  g_beforeFirst = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FirstSubclass)));
  g_beforeSecond = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SecondSubclass)));
  EXPECT_EQ(g_beforeFirst, RecordingProc);
  EXPECT_EQ(SendMessageW(w, WM_USER, 0, 0), 107);
  EXPECT_EQ(g_marks, (std::vector<char>{'2', '1', 'C'}));
  // Puts back what the second one replaced, which is the first procedure and not the class's, so
  // one link of the chain remains.
  SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_beforeSecond));
  g_marks.clear();
  EXPECT_EQ(SendMessageW(w, WM_USER, 0, 0), 7);
  EXPECT_EQ(g_marks, (std::vector<char>{'1', 'C'}));
  EXPECT_EQ(GetWindowLongW(w, GWLP_WNDPROC), 0) << "an address does not fit the 32-bit form";
}

TEST_F(WindowTreeTest, PropertiesAreNamedWithoutRegardToCaseAndGoWithTheWindow) {
  const HWND w = Make(WS_POPUP, {0, 0, 10, 10});
  EXPECT_TRUE(SetPropW(w, u"EDOBJ", 42));
  EXPECT_TRUE(SetPropW(w, u"DIBANOBJ", 43));
  EXPECT_EQ(GetPropW(w, u"edobj"), 42u);
  // Another spelling of the same name overwrites the value and adds no entry, so the count below
  // is two and not three.
  EXPECT_TRUE(SetPropW(w, u"EdObj", 44));
  EXPECT_EQ(GetPropW(w, u"EDOBJ"), 44u);
  int seen = 0;
  // The callback has to be a plain function pointer and cannot capture seen, so it reaches the
  // counter through a static.
  static int* counter;
  counter = &seen;
  EXPECT_EQ(EnumPropsExW(
                w, [](HWND, LPWSTR, HANDLE, ULONG_PTR) -> BOOL { return ++*counter, TRUE; }, 0),
            TRUE);
  EXPECT_EQ(seen, 2);
  // Removing hands back the stored value; a second removal finds nothing and gives 0.
  EXPECT_EQ(RemovePropW(w, u"EDOBJ"), 44u);
  EXPECT_EQ(GetPropW(w, u"EDOBJ"), 0u);
  EXPECT_EQ(RemovePropW(w, u"EDOBJ"), 0u);
}

TEST_F(WindowTreeTest, APopUpKindGoesWithItsWindowAndAStrangeValueIsNone) {
  const HWND w = Make(WS_POPUP, {0, 0, 10, 10});
  EXPECT_EQ(PopUpKindOf(w), PopUpKind::kNone);
  // The kinds are set one over another without a reset between, so each has to replace the last.
  for (const PopUpKind kind : {PopUpKind::kDropDown, PopUpKind::kHint, PopUpKind::kMenu}) {
    SetPopUpKind(w, kind);
    EXPECT_EQ(PopUpKindOf(w), kind);
  }
  SetPopUpKind(w, PopUpKind::kNone);
  EXPECT_EQ(PopUpKindOf(w), PopUpKind::kNone);
  // Writes straight to the property that holds the kind, with a number that matches none; it must
  // not come back as a kind.
  SetPropW(w, u"VxPopUpKind", 77);
  EXPECT_EQ(PopUpKindOf(w), PopUpKind::kNone) << "a value no kind has";
  // Gives the window a proper kind before it is destroyed, so that kNone afterwards can only come
  // from the window being gone.
  SetPopUpKind(w, PopUpKind::kHint);
  DestroyWindow(w);
  EXPECT_EQ(PopUpKindOf(w), PopUpKind::kNone) << "a stale window";
  EXPECT_EQ(PopUpKindOf(12345), PopUpKind::kNone) << "a made-up window";
}

TEST_F(WindowTreeTest, ClassesAreUniqueUntilUnregisteredAndStayWhileWindowsLive) {
  WNDCLASSW wc;
  wc.lpfnWndProc = RecordingProc;
  // Differs only in case from the class the fixture's windows use, so it must be refused as taken.
  wc.lpszClassName = u"vxtestwindow";
  EXPECT_EQ(RegisterClassW(&wc), 0) << "names compare without case";
  wc.lpszClassName = u"VxGlobal";
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
  wc.hInstance = 77;
  const ATOM atom = RegisterClassW(&wc);
  ASSERT_NE(atom, 0);
  WNDCLASSW info;
  // Asks as module 99 and in capitals, though 77 registered the class; CS_GLOBALCLASS is what lets
  // this succeed.
  ASSERT_TRUE(GetClassInfoW(99, u"VXGLOBAL", &info)) << "global classes serve every module";
  EXPECT_EQ(info.style, UINT(CS_GLOBALCLASS | CS_DBLCLKS));
  // The class is named by its atom here, and the module is again not the one that registered it.
  const HWND w = CreateWindowExW(0, MAKEINTRESOURCEW(atom), u"", WS_POPUP, 0, 0, 5, 5, 0, 0, 99, nullptr);
  ASSERT_NE(w, 0u);
  WCHAR name[16];
  // The length is that of "VxGlobal" without the closing null.
  EXPECT_EQ(GetClassNameW(w, name, 16), 8);
  EXPECT_EQ(std::u16string(name), u"VxGlobal");
  // Refused while a window of the class lives; the same call works once that window is destroyed.
  EXPECT_FALSE(UnregisterClassW(u"VxGlobal", 77));
  DestroyWindow(w);
  EXPECT_TRUE(UnregisterClassW(u"VxGlobal", 77));
  EXPECT_FALSE(GetClassInfoW(77, u"VxGlobal", &info));
}

TEST_F(WindowTreeTest, FindWindowMatchesTopLevelWindowsByClassAndTitle) {
  const HWND a = CreateWindowExW(0, kClass, u"Velmorax", WS_POPUP, 0, 0, 5, 5, 0, 0, 0, nullptr);
  const HWND b = Make(WS_POPUP, {0, 0, 5, 5});
  Make(WS_CHILD, {0, 0, 1, 1}, b);
  EXPECT_EQ(FindWindowW(u"VXTESTWINDOW", u"Velmorax"), a);
  // Two top-level windows have this class, so only finding one is checked, not which.
  EXPECT_NE(FindWindowW(kClass, nullptr), 0u);
  EXPECT_EQ(FindWindowW(u"NoSuchClass", nullptr), 0u);
  // Given a parent, the search runs among that window's children and not the top-level windows.
  EXPECT_EQ(FindWindowExW(b, 0, kClass, nullptr), GetWindow(b, GW_CHILD));
  WCHAR text[4];
  // Room for four holds three characters and the null, yet GetWindowTextLengthW still reports the
  // full eight.
  EXPECT_EQ(GetWindowTextW(a, text, 4), 3) << "cut to the buffer";
  EXPECT_EQ(std::u16string(text), u"Vel");
  EXPECT_EQ(GetWindowTextLengthW(a), 8);
}

TEST_F(WindowTreeTest, GeometryMapsBetweenScreenWindowAndClientCoordinates) {
  // The one-pixel border puts the client area at 101,51. The child at 10,20 in it therefore starts
  // at 111,71 on the screen and, being 50 by 50, ends at 161,121.
  const HWND top = Make(WS_POPUP | WS_BORDER, {100, 50, 300, 250});
  const HWND child = Make(WS_CHILD | WS_VISIBLE, {10, 20, 60, 70}, top, WS_EX_CLIENTEDGE);
  RECT r;
  GetWindowRect(child, &r);
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{111, 71, 161, 121}));
  // The client edge takes 2 pixels on each side: 50 - 4 = 46, and the client origin below is 111 +
  // 2, 71 + 2.
  GetClientRect(child, &r);
  EXPECT_EQ((std::vector<LONG>{r.right, r.bottom}), (std::vector<LONG>{46, 46}));
  POINT p{0, 0};
  ClientToScreen(child, &p);
  EXPECT_EQ((std::vector<LONG>{p.x, p.y}), (std::vector<LONG>{113, 73}));
  POINT q{5, 5};
  // The point 5,5 is 118,78 on the screen; less the parent's client origin 101,51 that is 17,27.
  MapWindowPoints(child, top, &q, 1);
  EXPECT_EQ((std::vector<LONG>{q.x, q.y}), (std::vector<LONG>{17, 27}));
  RECT adjusted{0, 0, 46, 46};
  // The reverse sum: a 46-pixel client area needs a window 46 + 4 = 50 wide.
  AdjustWindowRectEx(&adjusted, WS_CHILD, FALSE, WS_EX_CLIENTEDGE);
  EXPECT_EQ(adjusted.right - adjusted.left, 50);
}

TEST_F(WindowTreeTest, PlacementSendsMoveAndSizeOnlyForWhatChanged) {
  const HWND w = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  Log().clear();
  // SWP_NOSIZE makes the call ignore the zero width and height, so neither WM_NCCALCSIZE nor
  // WM_SIZE follows.
  SetWindowPos(w, 0, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(Recorded(), (Order{{w, WM_WINDOWPOSCHANGING}, {w, WM_WINDOWPOSCHANGED}, {w, WM_MOVE}}));
  Log().clear();
  // The position is the one the window already has, so only the size messages come and no WM_MOVE.
  MoveWindow(w, 5, 5, 80, 90, TRUE);
  EXPECT_EQ(Recorded(),
            (Order{{w, WM_WINDOWPOSCHANGING}, {w, WM_NCCALCSIZE}, {w, WM_WINDOWPOSCHANGED}, {w, WM_SIZE}}));
  // Width in the low word and height in the high word, here equal to the window's size because it
  // has no frame.
  EXPECT_EQ(Log().back().lParam, MAKELPARAM(80, 90));
  const Surface* pixels = vxheadless::WindowPixels(w);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->width, 80);
}

TEST_F(WindowTreeTest, DeferredPlacementsHappenTogetherAtTheEnd) {
  const HWND parent = Make(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
  const HWND a = Make(WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, parent);
  const HWND b = Make(WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, parent);
  HDWP batch = BeginDeferWindowPos(2);
  ASSERT_NE(batch, 0u);
  // The handle must be taken from each call, as it may change and turns 0 on failure.
  batch = DeferWindowPos(batch, a, 0, 5, 6, 20, 30, SWP_NOZORDER | SWP_NOACTIVATE);
  batch = DeferWindowPos(batch, b, 0, 40, 6, 20, 30, SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_NE(batch, 0u);
  // Noted so that the order of the children can be compared afterwards; SWP_NOZORDER must leave it
  // alone.
  const HWND top = GetTopWindow(parent);
  Log().clear();
  RECT r{};
  GetWindowRect(a, &r);
  // Still at the old place: deferring only collects the moves.
  EXPECT_EQ(r.left, 0);
  EXPECT_TRUE(EndDeferWindowPos(batch));
  EXPECT_EQ(Recorded().front(), (LoggedMessage{a, WM_WINDOWPOSCHANGING}));
  GetWindowRect(b, &r);
  EXPECT_EQ(r.left, 40);
  // Top 6 plus height 30.
  EXPECT_EQ(r.bottom, 36);
  EXPECT_EQ(GetTopWindow(parent), top);
  // Ending a batch uses it up, so its handle is no longer good.
  EXPECT_FALSE(EndDeferWindowPos(batch));

  // A made-up window drops the batch; made-up batches and counts fail.
  batch = BeginDeferWindowPos(1);
  // One bad window spoils the whole batch, so ending it fails too, even with the old handle.
  EXPECT_EQ(DeferWindowPos(batch, 0xDEAD, 0, 0, 0, 1, 1, 0), 0u);
  EXPECT_FALSE(EndDeferWindowPos(batch));
  EXPECT_EQ(DeferWindowPos(0xBEEF, a, 0, 0, 0, 1, 1, 0), 0u);
  EXPECT_EQ(BeginDeferWindowPos(-1), 0u);
}

TEST_F(WindowTreeTest, TopmostWindowsStayAboveAndHitTestingFindsTheDeepestEnabledWindow) {
  const HWND low = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  const HWND topmost = Make(WS_POPUP | WS_VISIBLE, {50, 50, 150, 150}, 0, WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
  SetWindowPos(topmost, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Activating a window normally brings it to the front, but not past a topmost one. The point
  // 60,60 lies in both windows and so shows which is above.
  SetActiveWindow(low);
  EXPECT_EQ(GetTopWindow(0), topmost);
  EXPECT_EQ(WindowFromPoint({60, 60}), topmost);
  const HWND child = Make(WS_CHILD | WS_VISIBLE, {10, 10, 40, 40}, low);
  EXPECT_EQ(WindowFromPoint({20, 20}), child);
  EnableWindow(child, FALSE);
  EXPECT_EQ(WindowFromPoint({20, 20}), low) << "a disabled child lets the point through";
  ShowWindow(child, SW_HIDE);
  // Enabled again but hidden, which shows that being hidden is reason enough to be passed over.
  EnableWindow(child, TRUE);
  EXPECT_EQ(WindowFromPoint({20, 20}), low);
  EXPECT_EQ(WindowFromPoint({500, 500}), 0u);
}

TEST_F(WindowTreeTest, MaximiseFillsTheScreenFrameBeyondItAndRestoreGoesBack) {
  const HWND w = Make(WS_POPUP | WS_VISIBLE | WS_THICKFRAME, {10, 20, 210, 170});
  Log().clear();
  ShowWindow(w, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(w));
  RECT r;
  GetWindowRect(w, &r);
  // The sizing frame is 4 wide and hangs over the 800 by 600 screen on all sides.
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{-4, -4, 804, 604}));
  // Takes the first WM_SIZE since the log was cleared, which is the one from maximising.
  const auto sized =
      std::find_if(Log().begin(), Log().end(), [](const LoggedMessage& m) { return m.message == WM_SIZE; });
  ASSERT_NE(sized, Log().end());
  EXPECT_EQ(sized->wParam, SIZE_MAXIMIZED);
  ShowWindow(w, SW_RESTORE);
  GetWindowRect(w, &r);
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{10, 20, 210, 170}));
  ShowWindow(w, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(w));
  // Relies on WM_SIZE being the last message logged by minimising.
  EXPECT_EQ(Log().back().wParam, SIZE_MINIMIZED);
  ShowWindow(w, SW_RESTORE);
  EXPECT_FALSE(IsIconic(w));
}

// A window given back from its icon is in its new state when its
// activation comes: what the activation does (a program entering full
// screen again) finds it restored, not iconic.
TEST_F(WindowTreeTest, AWindowGivenBackFromItsIconIsRestoredBeforeItIsActivated) {
  const HWND other = Make(WS_POPUP | WS_VISIBLE, {300, 300, 400, 400});
  const HWND w = Make(WS_POPUP | WS_VISIBLE | WS_THICKFRAME, {10, 20, 210, 170});
  std::vector<bool> iconicWhenActivated;
  Handler() = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    // The high word of wParam tells whether the window is minimised, so only the low word may be
    // compared. WM_ACTIVATE also comes on losing activation, which is skipped.
    if (hwnd == w && message == WM_ACTIVATE && LOWORD(DWORD(wParam)) != WA_INACTIVE)
      iconicWhenActivated.push_back(IsIconic(w) != FALSE);
    return std::nullopt;
  };
  // The inner lambda copies command, because it runs long after restoreBy has returned.
  const auto restoreBy = [&](int command) { return [=] { ShowWindow(w, command); }; };
  const struct {
    const char* how;
    std::function<void()> giveBack;
  } cases[] = {{"SW_RESTORE", restoreBy(SW_RESTORE)},
               {"SW_SHOWNORMAL", restoreBy(SW_SHOWNORMAL)},
               {"SW_SHOWMAXIMIZED", restoreBy(SW_SHOWMAXIMIZED)},
               {"SC_RESTORE", [=] { SendMessageW(w, WM_SYSCOMMAND, SC_RESTORE, 0); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    // An earlier case may have left the window maximised; restoring first gives each case the same
    // start.
    ShowWindow(w, SW_RESTORE);
    ShowWindow(w, SW_MINIMIZE);
    SetActiveWindow(other);
    // Cleared only now, since the preparation above may activate the window as well.
    iconicWhenActivated.clear();
    c.giveBack();
    EXPECT_EQ(GetActiveWindow(), w);
    // Exactly one activation, and not iconic at that moment.
    EXPECT_EQ(iconicWhenActivated, std::vector<bool>{false});
  }
}

// The desktop gives back an owner and the modal window it holds together:
// the owner, kept disabled, comes back without taking the activation
// (and the keyboard) from the modal window, however it is given back.
TEST_F(WindowTreeTest, AWindowAModalOneKeepsDisabledIsGivenBackWithoutTheActivation) {
  const HWND owner = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 20, 310, 220});
  const HWND modal = Make(WS_POPUP | WS_VISIBLE, {50, 50, 150, 150});
  const HWND button = Make(WS_CHILD | WS_VISIBLE, {5, 5, 50, 25}, modal);
  // Disabling the owner is what makes the other window modal here; no owner is given when it is
  // created.
  EnableWindow(owner, FALSE);
  const struct {
    const char* how;
    // Minimised or hidden, to match the way the case brings the window back.
    int takenAway;
    std::function<void()> giveBack;
  } cases[] = {{"SW_RESTORE", SW_MINIMIZE, [=] { ShowWindow(owner, SW_RESTORE); }},
               {"SC_RESTORE", SW_MINIMIZE, [=] { SendMessageW(owner, WM_SYSCOMMAND, SC_RESTORE, 0); }},
               {"SW_SHOW", SW_HIDE, [=] { ShowWindow(owner, SW_SHOW); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    // Puts focus and activation back into the modal window, so no case depends on the one before.
    SetFocus(button);
    ShowWindow(owner, c.takenAway);
    c.giveBack();
    EXPECT_FALSE(IsIconic(owner));
    EXPECT_TRUE(IsWindowVisible(owner));
    EXPECT_EQ(GetActiveWindow(), modal);
    EXPECT_EQ(GetFocus(), button);
  }
}

// A window activated while minimised has the keys without a focus, as its
// controls cannot take them: restored, it is given the focus, which a
// dialog passes on to the control it keeps for it.
TEST_F(WindowTreeTest, AWindowActivatedMinimisedTakesTheFocusWhenRestored) {
  const HWND other = Make(WS_POPUP | WS_VISIBLE, {300, 300, 400, 400});
  const HWND w = Make(WS_POPUP | WS_VISIBLE | WS_THICKFRAME, {10, 20, 210, 170});
  const HWND kept = Make(WS_CHILD | WS_VISIBLE, {5, 5, 50, 25}, w);
  Handler() = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // SetFocus below sends WM_SETFOCUS to the control too; letting that one pass keeps the handler
    // from calling itself again.
    if (hwnd != w || message != WM_SETFOCUS) return std::nullopt;
    SetFocus(kept);
    return 0;
  };
  ShowWindow(w, SW_MINIMIZE);
  SetActiveWindow(other);
  // Leaving for the other window and coming back makes the activation happen while this one is
  // minimised.
  SetActiveWindow(w);
  EXPECT_EQ(GetFocus(), HWND(0)) << "focus in a minimised window";
  ShowWindow(w, SW_RESTORE);
  EXPECT_EQ(GetActiveWindow(), w);
  EXPECT_EQ(GetFocus(), kept);
}

TEST_F(WindowTreeTest, SetParentMovesAWindowBetweenTheDesktopAndAParent) {
  const HWND host = Make(WS_POPUP | WS_VISIBLE, {100, 100, 300, 300});
  const HWND palette = Make(WS_CHILD | WS_VISIBLE, {10, 10, 60, 60}, host);
  // A child draws on its host's surface and has none itself, hence null.
  EXPECT_EQ(vxheadless::WindowPixels(palette), nullptr);
  // The result is the former parent, as it is the desktop when the window goes back below.
  EXPECT_EQ(SetParent(palette, 0), host);
  EXPECT_EQ(GetAncestor(palette, GA_PARENT), GetDesktopWindow());
  ASSERT_NE(vxheadless::WindowPixels(palette), nullptr) << "a top-level window has its own surface";
  RECT r;
  GetWindowRect(palette, &r);
  // The numbers of the position stay and now count from the screen: left was 110 there as a child
  // and is 10 now.
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(SetParent(palette, host), GetDesktopWindow());
  EXPECT_EQ(GetWindow(host, GW_CHILD), palette);
  // Allowing it would close the tree into a ring; the call gives 0.
  EXPECT_EQ(SetParent(host, palette), 0u) << "a window cannot go below its own child";
}

}  // namespace
