/*
 * Gives window tests a class whose procedure logs each message it gets, and a fixture that sets up
 * and clears away the state around it. RecordingProc puts a message in the shared log, then asks
 * the handler a test may have set, and falls back to DefWindowProcW when that gives no answer. Log
 * and handler are function statics that outlive a single test, so TearDown has to empty both.
 */
#include "testsupport/platform/WindowTestSupport.h"

#include <algorithm>

namespace {

constexpr UINT kPinned[] = {
    WM_CREATE,           WM_DESTROY,   WM_MOVE,           WM_SIZE,          WM_ACTIVATE,
    WM_SETFOCUS,         WM_KILLFOCUS, WM_SHOWWINDOW,     WM_ACTIVATEAPP,   WM_WINDOWPOSCHANGING,
    WM_WINDOWPOSCHANGED, WM_NCCREATE,  WM_NCDESTROY,      WM_NCCALCSIZE,    WM_NCACTIVATE,
    WM_PARENTNOTIFY,     WM_CLOSE,     WM_CAPTURECHANGED, WM_MOUSEACTIVATE, WM_GETMINMAXINFO,
};

}  // namespace

MessageHandler& Handler() {
  static MessageHandler handler;
  return handler;
}

std::vector<LoggedMessage>& Log() {
  static std::vector<LoggedMessage> log;
  return log;
}

std::vector<LoggedMessage> Recorded() {
  std::vector<LoggedMessage> out;
  for (const LoggedMessage& m : Log())
    if (std::find(std::begin(kPinned), std::end(kPinned), m.message) != std::end(kPinned)) out.push_back(m);
  return out;
}

LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back({hwnd, message, wParam, lParam});
  if (Handler())
    if (auto answer = Handler()(hwnd, message, wParam, lParam)) return *answer;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void WindowTest::SetUp() {
  vxheadless::Install();
  vxclock::UseVirtualTime(true);
  for (auto [name, style] : {std::pair{kClass, 0u}, std::pair{kDoubleClickClass, UINT(CS_DBLCLKS)}}) {
    WNDCLASSW wc;
    wc.style = style;
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = name;
    RegisterClassW(&wc);
  }
  Log().clear();
}

void WindowTest::TearDown() {
  // Dropped first, so that a test's handler can't answer the messages sent while its windows are
  // destroyed.
  Handler() = nullptr;
  ReleaseCapture();
  while (HWND top = GetTopWindow(0)) DestroyWindow(top);
  vxheadless::PumpMessages();
  // The classes go after their windows: Windows refuses to unregister a class still in use.
  UnregisterClassW(kClass, 0);
  UnregisterClassW(kDoubleClickClass, 0);
  vxheadless::ClearShownMessageBoxes();
  Log().clear();
}

HWND WindowTest::Make(DWORD style, RECT r, HWND parent, DWORD exStyle, UINT classStyle) {
  // A rect of {10, 20, 110, 70} makes a 100 by 50 window at (10, 20). Of classStyle only
  // CS_DBLCLKS counts.
  return CreateWindowExW(exStyle, classStyle & CS_DBLCLKS ? kDoubleClickClass : kClass, u"", style, r.left,
                         r.top, r.right - r.left, r.bottom - r.top, parent, 0, 0, nullptr);
}
