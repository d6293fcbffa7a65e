#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/base/TextEncodings.h"
#include "platform/gdi/Gdi.h"
#include "platform/sdl/SdlBackEnd.h"
#include "platform/sdl/tests/XInspection.h"
#include "platform/windows/input/MouseTracking.h"

namespace {

std::vector<MSG> g_clicks;
std::u16string g_typed;
int g_leaves = 0;

LRESULT SmokeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR) g_typed += char16_t(wParam);
  if (message == WM_MOUSELEAVE) ++g_leaves;
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)
    g_clicks.push_back(MSG{hwnd, message, wParam, lParam, 0, {}});
  if (message == WM_ERASEBKGND) {
    RECT r;
    GetClientRect(hwnd, &r);
    const HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
    FillRect(static_cast<HDC>(wParam), &r, red);
    DeleteObject(red);
    return 1;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT BlueProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_ERASEBKGND) return SmokeProc(hwnd, message, wParam, lParam);
  RECT r;
  GetClientRect(hwnd, &r);
  const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 200));
  FillRect(static_cast<HDC>(wParam), &r, blue);
  DeleteObject(blue);
  return 1;
}

void Pump() {
  for (int round = 0; round < 20; ++round) {
    MSG msg;
    while (PeekMessageW(&msg, 0, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    SDL_Delay(5);
  }
}

// A window manager acts in its own time, and on a loaded machine it may
// take a while: the bound is far past what it takes on a quiet one.
template <class Condition>
bool PumpUntil(Condition condition) {
  const Uint64 end = SDL_GetTicks64() + 20000;
  while (!condition() && SDL_GetTicks64() < end) Pump();
  return condition();
}

// True once the condition holds on two looks a pump apart: a window
// manager acting on a request in its own time may leave a window's pixels
// bare, or the keyboard elsewhere, for a moment after the first.
template <class Condition>
bool PumpUntilSteady(Condition condition) {
  return PumpUntil([&] {
    if (!condition()) return false;
    Pump();
    return condition();
  });
}

SDL_Window* NativeWindowTitled(const char* title) {
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id); w && std::strcmp(SDL_GetWindowTitle(w), title) == 0)
      return w;
  return nullptr;
}

// The classic screen mode, and a window titled "Main" of `windowClass` that
// fills the screen; 0 when the mode cannot be had.
HWND FullScreenMain(const char16_t* windowClass) {
  DEVMODEW mode;
  if (!EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode)) return 0;
  mode.dmPelsWidth = 800;
  mode.dmPelsHeight = 600;
  if (ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL) return 0;
  const HWND main =
      CreateWindowExW(0, windowClass, u"Main", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, 0, 0, 0, nullptr);
  Pump();
  return main;
}

void PushButton(Uint32 windowId, Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = windowId;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

TEST(SdlBackEndTest, AWindowShowsTakesASyntheticClickAndCloses) {
  if (!vxsdl::Install()) GTEST_SKIP() << "no display: " << SDL_GetError();
  WNDCLASSW wc;
  wc.lpfnWndProc = SmokeProc;
  wc.lpszClassName = u"VxSdlSmoke";
  ASSERT_NE(RegisterClassW(&wc), 0);
  const HWND hwnd =
      CreateWindowExW(0, u"VxSdlSmoke", u"Smoke", WS_POPUP | WS_VISIBLE, 10, 10, 120, 80, 0, 0, 0, nullptr);
  ASSERT_NE(hwnd, 0u);
  Pump();
  SDL_Window* native = NativeWindowTitled("Smoke");
  ASSERT_NE(native, nullptr);
  EXPECT_TRUE(SDL_GetWindowFlags(native) & SDL_WINDOW_SHOWN);
  const Uint32 id = SDL_GetWindowID(native);

  PushButton(id, SDL_MOUSEBUTTONDOWN, 5, 6);
  PushButton(id, SDL_MOUSEBUTTONUP, 5, 6);
  Pump();
  ASSERT_EQ(g_clicks.size(), 2u);
  EXPECT_EQ(g_clicks[0].message, UINT(WM_LBUTTONDOWN));
  EXPECT_EQ(g_clicks[0].lParam, MAKELPARAM(5, 6));
  EXPECT_EQ(g_clicks[1].message, UINT(WM_LBUTTONUP));

  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = id;
  SDL_PushEvent(&close);
  Pump();
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(SDL_GetWindowFromID(id), nullptr);
  UnregisterClassW(u"VxSdlSmoke", 0);
  vxsdl::Shutdown();
}

// The X server refuses the keyboard for a window it does not show, as for
// the program's windows a moment after a window manager has gone: the
// program goes on.
TEST(SdlBackEndTest, AKeyboardRequestTheServerRefusesLeavesTheProgramRunning) {
  if (!vxsdl::Install()) GTEST_SKIP() << "no display: " << SDL_GetError();
  WNDCLASSW wc;
  wc.lpfnWndProc = SmokeProc;
  wc.lpszClassName = u"VxSdlRefusedFocus";
  ASSERT_NE(RegisterClassW(&wc), 0);
  const HWND hwnd = CreateWindowExW(0, u"VxSdlRefusedFocus", u"Refused focus", WS_POPUP | WS_VISIBLE, 10, 10,
                                    120, 80, 0, 0, 0, nullptr);
  Pump();
  SDL_Window* native = NativeWindowTitled("Refused focus");
  ASSERT_NE(native, nullptr);

  FocusAnUnmappedWindow(native);
  Pump();
  EXPECT_TRUE(XViewable(native));

  DestroyWindow(hwnd);
  UnregisterClassW(u"VxSdlRefusedFocus", 0);
  vxsdl::Shutdown();
}

// Where no window manager runs, the back end must size the window itself.
TEST(SdlBackEndTest, TheFullScreenModeShowsTheWholeScreenOnTheWholeDisplayAndLeavesTheDesktopAlone) {
  if (!vxsdl::Install()) GTEST_SKIP() << "no display: " << SDL_GetError();
  SDL_DisplayMode desktop{};
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  WNDCLASSW wc;
  wc.lpfnWndProc = SmokeProc;
  wc.lpszClassName = u"VxSdlFull";
  ASSERT_NE(RegisterClassW(&wc), 0);
  // The screen is the display until the program asks for the classic mode.
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), display.w);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), display.h);
  DEVMODEW mode;
  ASSERT_TRUE(EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode));
  mode.dmPelsWidth = 800;
  mode.dmPelsHeight = 600;
  ASSERT_EQ(ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  const HWND main =
      CreateWindowExW(0, u"VxSdlFull", u"Main", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, 0, 0, 0, nullptr);
  const HWND box =
      CreateWindowExW(0, u"VxSdlFull", u"Box", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, 0, 0, 0, nullptr);
  Pump();
  SDL_Window* nativeMain = NativeWindowTitled("Main");
  SDL_Window* nativeBox = NativeWindowTitled("Box");
  ASSERT_NE(nativeMain, nullptr);
  ASSERT_NE(nativeBox, nullptr);
  PumpUntil([&] { return XGeometry(nativeMain).w == display.w && XGeometry(nativeMain).h == display.h; });
  const SDL_Rect shown = XGeometry(nativeMain);
  EXPECT_EQ(shown.x, display.x);
  EXPECT_EQ(shown.y, display.y);
  EXPECT_EQ(shown.w, display.w);
  EXPECT_EQ(shown.h, display.h);
  EXPECT_EQ(XGeometry(nativeBox).w, std::lround(200.0 * display.w / 800))
      << "only the window over the whole screen fills the display; the box is at its scale";
  // The screen is scaled, not cropped: the far corner of the display shows
  // the window's colour, and a click there is the screen's far corner.
  DestroyWindow(box);
  Pump();
  EXPECT_EQ(XPixelAt(nativeMain, display.w - 2, display.h - 2), 0xC80000u);
  g_clicks.clear();
  PushButton(SDL_GetWindowID(nativeMain), SDL_MOUSEBUTTONDOWN, display.w - 1, display.h - 1);
  Pump();
  ASSERT_EQ(g_clicks.size(), 1u);
  EXPECT_EQ(g_clicks[0].lParam, MAKELPARAM(799, 599)) << "the test's display has the screen's shape";

  ASSERT_EQ(ChangeDisplaySettingsW(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
  PumpUntil([&] { return XGeometry(nativeMain).w == 800; });
  const SDL_Rect back = XGeometry(nativeMain);
  EXPECT_EQ(back.w, 800);
  EXPECT_EQ(back.h, 600);
  SDL_DisplayMode after{};
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &after), 0);
  EXPECT_EQ(after.w, desktop.w);
  EXPECT_EQ(after.h, desktop.h);

  DestroyWindow(main);
  UnregisterClassW(u"VxSdlFull", 0);
  vxsdl::Shutdown();
}

// Over the full-screen window, every other window shows at the scale of the
// screen on the display, where the scaled screen shows its place (a dialog
// centred on the screen is centred on the display), and the pointer it
// holds is taken back through that same place and scale.
TEST(SdlBackEndTest, AWindowOverTheFullScreenShowsAtTheScreensScaleAndMapsThePointerBack) {
  if (!vxsdl::Install()) GTEST_SKIP() << "no display: " << SDL_GetError();
  WNDCLASSW wc;
  wc.lpfnWndProc = SmokeProc;
  wc.lpszClassName = u"VxSdlOver";
  ASSERT_NE(RegisterClassW(&wc), 0);
  const HWND main = FullScreenMain(u"VxSdlOver");
  ASSERT_NE(main, 0u);
  SDL_Window* nativeMain = NativeWindowTitled("Main");
  ASSERT_NE(nativeMain, nullptr);
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
  ASSERT_TRUE(PumpUntil([&] { return XGeometry(nativeMain).w == display.w; }));
  const double scale = std::min(display.w / 800.0, display.h / 600.0);
  ASSERT_GT(scale, 1.0) << "the test's display is larger than the screen";
  const int left = int((display.w - 800 * scale) / 2), top = int((display.h - 600 * scale) / 2);
  const auto onDisplayX = [&](LONG x) { return left + int(std::lround(x * scale)); };
  const auto onDisplayY = [&](LONG y) { return top + int(std::lround(y * scale)); };
  const struct {
    const char* title;
    RECT rect;
  } cases[] = {
      {"List", {100, 300, 220, 380}},
      {"Hint", {700, 20, 790, 40}},
      {"Dialog", {250, 200, 550, 400}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const LONG width = c.rect.right - c.rect.left, height = c.rect.bottom - c.rect.top;
    const HWND popup = CreateWindowExW(WS_EX_NOACTIVATE, u"VxSdlOver", WidenBytes(c.title).c_str(), WS_POPUP,
                                       c.rect.left, c.rect.top, width, height, main, 0, 0, nullptr);
    SetWindowPos(popup, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    Pump();
    SDL_Window* native = NativeWindowTitled(c.title);
    ASSERT_NE(native, nullptr);
    const SDL_Rect expected{onDisplayX(c.rect.left), onDisplayY(c.rect.top),
                            onDisplayX(c.rect.right) - onDisplayX(c.rect.left),
                            onDisplayY(c.rect.bottom) - onDisplayY(c.rect.top)};
    const auto placed = [&] {
      const SDL_Rect at = XGeometry(native);
      return at.x == expected.x && at.y == expected.y && at.w == expected.w && at.h == expected.h;
    };
    ASSERT_TRUE(PumpUntil(placed)) << XGeometry(native).x << "," << XGeometry(native).y << " "
                                   << XGeometry(native).w << " x " << XGeometry(native).h << " for "
                                   << expected.x << "," << expected.y << " " << expected.w << " x "
                                   << expected.h;
    // Its picture is stretched too: the far corner shows the window's colour.
    EXPECT_EQ(XPixelAt(native, expected.w - 2, expected.h - 2), 0xC80000u);
    // The pointer held by the window, wherever SDL said it was: the middle
    // of where the window's stretched picture shows its point (7, 9).
    SetCapture(popup);
    SDL_WarpMouseGlobal(display.x + expected.x + int(7.5 * expected.w / width),
                        display.y + expected.y + int(9.5 * expected.h / height));
    SDL_Delay(50);
    g_clicks.clear();
    PushButton(SDL_GetWindowID(native), SDL_MOUSEBUTTONUP, 0, 0);
    Pump();
    ReleaseCapture();
    ASSERT_EQ(g_clicks.size(), 1u);
    EXPECT_EQ(g_clicks[0].hwnd, popup);
    EXPECT_EQ(g_clicks[0].lParam, MAKELPARAM(7, 9));
    DestroyWindow(popup);
  }
  ChangeDisplaySettingsW(nullptr, 0);
  DestroyWindow(main);
  UnregisterClassW(u"VxSdlOver", 0);
  vxsdl::Shutdown();
}

// A pop-up without an owner (a drop-down list, a hint, a menu) stands over
// the window it opens over, typed as what it is and left off the task bar
// and the pager: over a window that fills the display it shows, at the
// screen's scale, under a window manager too. It opens over the window the
// pointer is in, else over the active one.
TEST(SdlBackEndTest, APopUpWithoutAnOwnerStandsOverTheWindowItOpensOver) {
  if (!vxsdl::Install()) GTEST_SKIP() << "no display: " << SDL_GetError();
  WNDCLASSW wc;
  wc.lpfnWndProc = SmokeProc;
  wc.lpszClassName = u"VxSdlPage";
  ASSERT_NE(RegisterClassW(&wc), 0);
  wc.lpfnWndProc = BlueProc;
  wc.lpszClassName = u"VxSdlPopUp";
  ASSERT_NE(RegisterClassW(&wc), 0);
  const HWND main = FullScreenMain(u"VxSdlPage");
  ASSERT_NE(main, 0u);
  SDL_Window* nativeMain = NativeWindowTitled("Main");
  ASSERT_NE(nativeMain, nullptr);
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
  ASSERT_TRUE(PumpUntil([&] { return XGeometry(nativeMain).w == display.w && XHasInputFocus(nativeMain); }));
  const auto openPopUp = [](const char16_t* title, PopUpKind kind, const RECT& r) {
    const HWND popUp =
        CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, u"VxSdlPopUp", title, WS_POPUP,
                        r.left, r.top, r.right - r.left, r.bottom - r.top, 0, 0, 0, nullptr);
    SetPopUpKind(popUp, kind);
    SetWindowPos(popUp, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    return popUp;
  };
  const struct {
    const char16_t* title;
    PopUpKind kind;
    const char* type;
  } kinds[] = {{u"List", PopUpKind::kDropDown, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU"},
               {u"Hint", PopUpKind::kHint, "_NET_WM_WINDOW_TYPE_TOOLTIP"},
               {u"Menu", PopUpKind::kMenu, "_NET_WM_WINDOW_TYPE_POPUP_MENU"}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(Utf16ToUtf8(k.title));
    const HWND popUp = openPopUp(k.title, k.kind, {300, 250, 500, 350});
    Pump();
    SDL_Window* native = NativeWindowTitled(Utf16ToUtf8(k.title).c_str());
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(XTransientFor(native), XWindowId(nativeMain));
    EXPECT_TRUE(XTypedAs(native, k.type));
    EXPECT_TRUE(XSkipsTaskBar(native));
    EXPECT_TRUE(XSkipsPager(native));
    // The middle of the display is the middle of the pop-up, in its colour.
    EXPECT_TRUE(PumpUntil([&] { return XPixelAt(native, display.w / 2, display.h / 2) == 0x0000C8u; }))
        << "the pop-up is hidden behind the window that fills the display";
    EXPECT_EQ(GetActiveWindow(), main);
    DestroyWindow(popUp);
  }
  ASSERT_EQ(ChangeDisplaySettingsW(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
  ASSERT_TRUE(PumpUntil([&] { return XGeometry(nativeMain).w == 800; }));

  // Another window of the program, beside the main one and not active.
  const HWND other =
      CreateWindowExW(0, u"VxSdlPage", u"Other", WS_POPUP, 820, 20, 150, 100, 0, 0, 0, nullptr);
  ShowWindow(other, SW_SHOWNOACTIVATE);
  Pump();
  SDL_Window* nativeOther = NativeWindowTitled("Other");
  ASSERT_NE(nativeOther, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return XViewable(nativeOther); }));
  const SDL_Rect otherShown = XGeometry(nativeOther);
  SDL_WarpMouseGlobal(otherShown.x + 20, otherShown.y + 20);
  ASSERT_TRUE(PumpUntil([&] { return SDL_GetMouseFocus() == nativeOther; }));
  const HWND hint = openPopUp(u"Hint", PopUpKind::kHint, {830, 60, 900, 80});
  Pump();
  SDL_Window* nativeHint = NativeWindowTitled("Hint");
  ASSERT_NE(nativeHint, nullptr);
  EXPECT_EQ(XTransientFor(nativeHint), XWindowId(nativeOther)) << "the window under the pointer";
  // Shown again with the pointer over no window of the program.
  ShowWindow(hint, SW_HIDE);
  Pump();
  SDL_WarpMouseGlobal(display.x + display.w - 5, display.y + display.h - 5);
  ASSERT_TRUE(PumpUntil([&] { return SDL_GetMouseFocus() == nullptr; }));
  SetWindowPos(hint, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
  Pump();
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(XTransientFor(nativeHint), XWindowId(nativeMain)) << "the active window";

  DestroyWindow(hint);
  DestroyWindow(other);
  DestroyWindow(main);
  UnregisterClassW(u"VxSdlPopUp", 0);
  UnregisterClassW(u"VxSdlPage", 0);
  vxsdl::Shutdown();
}

// Another program's window taking the desktop's activation (through the
// window manager where one runs, else the X input focus) takes it from the
// program; the program's own window given it back makes the program active
// again with that window.
TEST(SdlBackEndTest, AnotherProgramTakesTheActivationAndTheDesktopGivesItBack) {
  if (!vxsdl::Install()) GTEST_SKIP() << "no display: " << SDL_GetError();
  WNDCLASSW wc;
  wc.lpfnWndProc = SmokeProc;
  wc.lpszClassName = u"VxSdlActive";
  ASSERT_NE(RegisterClassW(&wc), 0);
  const HWND main =
      CreateWindowExW(0, u"VxSdlActive", u"Main", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 0, nullptr);
  Pump();
  SDL_Window* nativeMain = NativeWindowTitled("Main");
  ASSERT_NE(nativeMain, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return XHasInputFocus(nativeMain); }));
  ASSERT_EQ(GetActiveWindow(), main);

  OtherXProgram other;
  ASSERT_TRUE(other.Shown());
  other.Activate();
  EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == 0; })) << "the program stays active";
  Pump();
  EXPECT_FALSE(XHasInputFocus(nativeMain)) << "the program took the keyboard back";

  ActivateOnDesktop(nativeMain);
  EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == main; })) << "the program is not active again";
  EXPECT_TRUE(PumpUntil([&] { return XHasInputFocus(nativeMain); }));

  DestroyWindow(main);
  UnregisterClassW(u"VxSdlActive", 0);
  vxsdl::Shutdown();
}

// A window minimised by the program and given back by the desktop's window
// manager is restored for the program too: it does not vanish again at its
// next change. Where no manager runs, nothing could give back a window taken
// off the display: Minimise leaves it where it is, in use.
TEST(SdlBackEndTest, AMinimisedWindowGivenBackByTheDesktopStaysRestored) {
  if (!vxsdl::Install()) GTEST_SKIP() << "no display: " << SDL_GetError();
  WNDCLASSW wc;
  wc.lpfnWndProc = SmokeProc;
  wc.lpszClassName = u"VxSdlMin";
  ASSERT_NE(RegisterClassW(&wc), 0);
  const HWND main =
      CreateWindowExW(0, u"VxSdlMin", u"Main", WS_POPUP | WS_VISIBLE, 40, 40, 300, 200, 0, 0, 0, nullptr);
  Pump();
  SDL_Window* native = NativeWindowTitled("Main");
  ASSERT_NE(native, nullptr);
  ASSERT_TRUE(XViewable(native));

  SendMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  if (XWindowManagerRuns(native)) {
    EXPECT_TRUE(PumpUntil([&] { return !XViewable(native); }));
    Pump();
    EXPECT_TRUE(IsIconic(main)) << "the window must stay minimised";
    // As the desktop maps it again: the window manager on a pick from its list.
    SDL_ShowWindow(native);
  }
  EXPECT_TRUE(PumpUntil([&] { return !IsIconic(main); }));
  SetWindowTextW(main, u"Main, later");
  Pump();
  EXPECT_TRUE(XViewable(native)) << "the window must not minimise itself again, nor leave a bare display";
  EXPECT_TRUE(PumpUntil([&] { return SDL_GetKeyboardFocus() == native; }));

  DestroyWindow(main);
  UnregisterClassW(u"VxSdlMin", 0);
  vxsdl::Shutdown();
}

// A caption dragged in equal steps by the desktop's pointer: each step
// leaves the pointer where the step before left it in the window, once the
// window has followed; the window follows every step all the same.
struct CaptionDrag {
  HWND hwnd = 0;
  POINT from{};
  POINT step{};
  int steps = 0;
  int made = 0;
  Uint32 waitUntil = 0;
  std::vector<POINT> places{};  // where the window stood after each step
  bool released = false;
};

CaptionDrag& TheDrag() {
  static CaptionDrag drag;
  return drag;
}

void Xdotool(const std::string& arguments) {
  ASSERT_EQ(std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()), 0) << arguments;
}

// Runs in the move loop: the next step once the window has followed the last.
void DragStep(HWND, UINT, UINT_PTR id, DWORD) {
  CaptionDrag& drag = TheDrag();
  RECT r;
  GetWindowRect(drag.hwnd, &r);
  const bool followed =
      r.left == drag.from.x + drag.step.x * drag.made && r.top == drag.from.y + drag.step.y * drag.made;
  if (!followed && SDL_GetTicks() < drag.waitUntil) return;
  if (drag.made > 0) drag.places.push_back(POINT{r.left, r.top});
  if (drag.made == drag.steps) {
    KillTimer(0, id);
    Xdotool("mouseup 1");
    drag.released = true;
    return;
  }
  ++drag.made;
  Xdotool("mousemove_relative -- " + std::to_string(drag.step.x) + " " + std::to_string(drag.step.y));
  drag.waitUntil = SDL_GetTicks() + 2000;
}

LRESULT DragProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENTERSIZEMOVE) SetTimer(0, 0, 20, DragStep);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(SdlBackEndTest, ACaptionDraggedInEqualStepsFollowsEveryStep) {
  if (!vxsdl::Install()) GTEST_SKIP() << "no display: " << SDL_GetError();
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
  WNDCLASSW wc;
  wc.lpfnWndProc = DragProc;
  wc.lpszClassName = u"VxSdlDrag";
  ASSERT_NE(RegisterClassW(&wc), 0);
  const HWND hwnd = CreateWindowExW(0, u"VxSdlDrag", u"Drag", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 150,
                                    300, 200, 0, 0, 0, nullptr);
  Pump();
  SDL_Window* native = NativeWindowTitled("Drag");
  ASSERT_NE(native, nullptr);
  for (const POINT step : {POINT{50, 30}, POINT{-5, -3}, POINT{7, 0}}) {
    const int steps = step.y == -3 ? 20 : 3;
    SCOPED_TRACE(std::to_string(steps) + " steps of " + std::to_string(step.x) + "," +
                 std::to_string(step.y));
    RECT r;
    GetWindowRect(hwnd, &r);
    ASSERT_TRUE(PumpUntil([&] { return XGeometry(native).x == r.left && XGeometry(native).y == r.top; }));
    const POINT grip{r.left + 100, r.top + 10};
    ASSERT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(grip.x, grip.y)), HTCAPTION);
    TheDrag() = CaptionDrag{.hwnd = hwnd, .from = {r.left, r.top}, .step = step, .steps = steps};
    Xdotool("mousemove " + std::to_string(grip.x) + " " + std::to_string(grip.y));
    Xdotool("mousedown 1");
    ASSERT_TRUE(PumpUntil([] { return TheDrag().released; }));
    ASSERT_EQ(TheDrag().places.size(), std::size_t(steps));
    for (int i = 0; i < steps; ++i) {
      EXPECT_EQ(TheDrag().places[i].x, r.left + step.x * (i + 1)) << "after step " << i + 1;
      EXPECT_EQ(TheDrag().places[i].y, r.top + step.y * (i + 1)) << "after step " << i + 1;
    }
  }
  DestroyWindow(hwnd);
  UnregisterClassW(u"VxSdlDrag", 0);
  vxsdl::Shutdown();
}

void PushKey(Uint32 windowId, Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.windowID = windowId;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

// A modal dialog takes the keyboard; when it goes, its owner takes it back
// (a bare X server would leave it with nobody), without a modifier let go
// while another program had it.
TEST(SdlBackEndTest, TheKeyboardFollowsTheActiveWindowAndComesBackWhenADialogCloses) {
  if (!vxsdl::Install()) GTEST_SKIP() << "no display: " << SDL_GetError();
  WNDCLASSW wc;
  wc.lpfnWndProc = SmokeProc;
  wc.lpszClassName = u"VxSdlFocus";
  ASSERT_NE(RegisterClassW(&wc), 0);
  const HWND main =
      CreateWindowExW(0, u"VxSdlFocus", u"Main", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 0, nullptr);
  Pump();
  SDL_Window* nativeMain = NativeWindowTitled("Main");
  ASSERT_NE(nativeMain, nullptr);
  EXPECT_TRUE(PumpUntil([&] { return SDL_GetKeyboardFocus() == nativeMain; }));

  const HWND dialog = CreateWindowExW(0, u"VxSdlFocus", u"Dialog", WS_POPUP | WS_VISIBLE, 100, 80, 200, 100,
                                      main, 0, 0, nullptr);
  EnableWindow(main, FALSE);
  SetActiveWindow(dialog);
  Pump();
  SDL_Window* nativeDialog = NativeWindowTitled("Dialog");
  ASSERT_NE(nativeDialog, nullptr);
  EXPECT_TRUE(PumpUntil([&] { return SDL_GetKeyboardFocus() == nativeDialog; }));

  EnableWindow(main, TRUE);
  DestroyWindow(dialog);
  Pump();
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_TRUE(PumpUntil([&] { return SDL_GetKeyboardFocus() == nativeMain; }));

  // Alt pressed here and let go while another program had the keyboard
  // (Alt+Tab there and back) never comes as a release: when the keyboard
  // comes back, the keys typed are plain keys, as the X server holds no Alt.
  const Uint32 id = SDL_GetWindowID(nativeMain);
  PushKey(id, SDL_KEYDOWN, SDLK_LALT);
  Pump();
  ASSERT_LT(GetKeyState(VK_MENU), 0);
  SDL_Event gained{};
  gained.type = SDL_WINDOWEVENT;
  gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  gained.window.windowID = id;
  SDL_PushEvent(&gained);
  g_typed.clear();
  PushKey(id, SDL_KEYDOWN, SDLK_7);
  PushKey(id, SDL_KEYUP, SDLK_7);
  Pump();
  EXPECT_GE(GetKeyState(VK_MENU), 0);
  EXPECT_GE(GetAsyncKeyState(VK_LMENU), 0);
  EXPECT_EQ(g_typed, u"7") << "typed as Alt+7";

  DestroyWindow(main);
  UnregisterClassW(u"VxSdlFocus", 0);
  vxsdl::Shutdown();
}

// A dialog and a drop-down list stand over their owner on the desktop, the
// dialog typed as one; while the dialog is modal, the owner raised over it
// and given the keyboard (clicked under a window manager, or activated from
// the task bar) shows the dialog in front again with the keyboard, so keys
// never go to a window the user cannot see.
TEST(SdlBackEndTest, OwnedWindowsStandOverTheirOwnerAndAModalOneComesBackInFront) {
  if (!vxsdl::Install()) GTEST_SKIP() << "no display: " << SDL_GetError();
  WNDCLASSW wc;
  wc.lpfnWndProc = SmokeProc;
  wc.lpszClassName = u"VxSdlOwner";
  ASSERT_NE(RegisterClassW(&wc), 0);
  wc.lpfnWndProc = BlueProc;
  wc.lpszClassName = u"VxSdlOwned";
  ASSERT_NE(RegisterClassW(&wc), 0);
  const HWND main =
      CreateWindowExW(0, u"VxSdlOwner", u"Main", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 0, nullptr);
  Pump();
  const HWND list = CreateWindowExW(WS_EX_NOACTIVATE, u"VxSdlOwned", u"List", WS_POPUP | WS_BORDER, 20, 20,
                                    80, 60, main, 0, 0, nullptr);
  ShowWindow(list, SW_SHOWNOACTIVATE);
  const HWND dialog = CreateWindowExW(0, u"VxSdlOwned", u"Dialog", WS_POPUP | WS_CAPTION, 150, 100, 200, 120,
                                      main, 0, 0, nullptr);
  EnableWindow(main, FALSE);
  ShowWindow(dialog, SW_SHOW);
  Pump();
  SDL_Window* nativeMain = NativeWindowTitled("Main");
  SDL_Window* nativeList = NativeWindowTitled("List");
  SDL_Window* nativeDialog = NativeWindowTitled("Dialog");
  ASSERT_TRUE(nativeMain && nativeList && nativeDialog);
  EXPECT_EQ(XTransientFor(nativeMain), 0u);
  EXPECT_EQ(XTransientFor(nativeList), XWindowId(nativeMain));
  EXPECT_EQ(XTransientFor(nativeDialog), XWindowId(nativeMain));
  EXPECT_TRUE(XTypedAsDialog(nativeDialog));
  EXPECT_FALSE(XTypedAsDialog(nativeList)) << "a drop-down list keeps its own type";
  // Owned windows have no task bar entry of their own: the owner's stands for them.
  EXPECT_FALSE(XSkipsTaskBar(nativeMain));
  EXPECT_TRUE(XSkipsTaskBar(nativeList));
  EXPECT_TRUE(XSkipsTaskBar(nativeDialog));
  ASSERT_EQ(GetActiveWindow(), dialog);
  ASSERT_TRUE(PumpUntil([&] { return XHasInputFocus(nativeDialog); }));

  const SDL_Rect shown = XGeometry(nativeDialog);
  const auto dialogInFront = [&] {
    return XPixelAt(nativeDialog, shown.x + shown.w / 2, shown.y + shown.h - 10) == 0x0000C8;
  };
  ASSERT_TRUE(PumpUntil(dialogInFront));
  RaiseOnDesktop(nativeMain);
  ActivateOnDesktop(nativeMain);
  EXPECT_TRUE(PumpUntilSteady([&] { return XHasInputFocus(nativeDialog) && dialogInFront(); }))
      << "the keyboard or the front went to the disabled owner";
  EXPECT_EQ(GetActiveWindow(), dialog);

  EnableWindow(main, TRUE);
  DestroyWindow(dialog);
  DestroyWindow(list);
  DestroyWindow(main);
  UnregisterClassW(u"VxSdlOwned", 0);
  UnregisterClassW(u"VxSdlOwner", 0);
  vxsdl::Shutdown();
}

// A window shown without being made active (a hint under the pointer, a
// drop-down list) leaves the keyboard with the active window, though SDL
// hands it to every window it maps where no window manager runs; and SDL
// saying that window was left, as the pointer went on to another window of
// the program, does not tell the program the pointer left its windows.
TEST(SdlBackEndTest, AWindowShownWithoutActivationTakesNeitherKeyboardNorPointer) {
  if (!vxsdl::Install()) GTEST_SKIP() << "no display: " << SDL_GetError();
  WNDCLASSW wc;
  wc.lpfnWndProc = SmokeProc;
  wc.lpszClassName = u"VxSdlHint";
  ASSERT_NE(RegisterClassW(&wc), 0);
  const HWND main =
      CreateWindowExW(0, u"VxSdlHint", u"Main", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 0, nullptr);
  Pump();
  SDL_Window* nativeMain = NativeWindowTitled("Main");
  ASSERT_NE(nativeMain, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return SDL_GetKeyboardFocus() == nativeMain; }));
  SDL_WarpMouseInWindow(nativeMain, 100, 100);
  ASSERT_TRUE(PumpUntil([&] { return SDL_GetMouseFocus() == nativeMain; }));
  Pump();

  const HWND hint = CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOPMOST, u"VxSdlHint", u"Hint", WS_POPUP, 100,
                                    130, 80, 20, 0, 0, 0, nullptr);
  SetWindowPos(hint, HWND_TOPMOST, 100, 130, 80, 20, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  Pump();
  SDL_Window* nativeHint = NativeWindowTitled("Hint");
  ASSERT_NE(nativeHint, nullptr);
  EXPECT_TRUE(XViewable(nativeHint));
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_TRUE(PumpUntil([&] { return SDL_GetKeyboardFocus() == nativeMain && XHasInputFocus(nativeMain); }));

  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, main, 0};
  ASSERT_TRUE(TrackMouseEvent(&track));
  g_leaves = 0;
  SDL_Event left{};
  left.type = SDL_WINDOWEVENT;
  left.window.event = SDL_WINDOWEVENT_LEAVE;
  left.window.windowID = SDL_GetWindowID(nativeHint);
  SDL_PushEvent(&left);
  Pump();
  EXPECT_EQ(g_leaves, 0) << "the pointer is still over the main window";

  DestroyWindow(hint);
  DestroyWindow(main);
  UnregisterClassW(u"VxSdlHint", 0);
  vxsdl::Shutdown();
}

// A window centred on the program's screen is centred on the desktop, as
// the main window is at start and after leaving full screen; the letters
// of a keyboard layout beyond the US keys arrive as text and are typed,
// the US keys' own characters only through their keys.
TEST(SdlBackEndTest, AScreenCentredWindowIsDesktopCentredAndLayoutLettersAreTyped) {
  if (!vxsdl::Install()) GTEST_SKIP() << "no display: " << SDL_GetError();
  SDL_Rect desktop{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &desktop), 0);
  WNDCLASSW wc;
  wc.lpfnWndProc = SmokeProc;
  wc.lpszClassName = u"VxSdlCentre";
  ASSERT_NE(RegisterClassW(&wc), 0);
  const int width = 300, height = 200;
  const HWND hwnd = CreateWindowExW(
      0, u"VxSdlCentre", u"Centre", WS_POPUP | WS_VISIBLE, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
      (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, 0, 0, 0, nullptr);
  Pump();
  SDL_Window* native = NativeWindowTitled("Centre");
  ASSERT_NE(native, nullptr);
  int x = 0, y = 0;
  SDL_GetWindowPosition(native, &x, &y);
  EXPECT_NEAR(x, desktop.x + (desktop.w - width) / 2, 1);
  EXPECT_NEAR(y, desktop.y + (desktop.h - height) / 2, 1);

  SetFocus(hwnd);
  g_typed.clear();
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = SDL_GetWindowID(native);
  std::strcpy(text.text.text, "a\xE1\xBB\x87\xC6\xA1\xC3\xAA");  // a, U+1EC7, U+01A1, U+00EA
  SDL_PushEvent(&text);
  Pump();
  EXPECT_EQ(g_typed, u"ệơê");
  DestroyWindow(hwnd);
  UnregisterClassW(u"VxSdlCentre", 0);
  vxsdl::Shutdown();
}

// Text goes to the desktop's clipboard as UTF-8 when the program sets it,
// and what another program put there is the program's text to paste.
TEST(SdlBackEndTest, ClipboardTextGoesToAndComesFromTheDesktop) {
  if (!vxsdl::Install()) GTEST_SKIP() << "no display: " << SDL_GetError();
  const std::u16string text = u"Tài liệu đã thay đổi.\r\nLưu lại không?";
  ASSERT_TRUE(OpenClipboard(0));
  EmptyClipboard();
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * 2);
  std::memcpy(GlobalLock(block), text.c_str(), (text.size() + 1) * 2);
  GlobalUnlock(block);
  SetClipboardData(CF_UNICODETEXT, block);
  CloseClipboard();
  char* desktop = SDL_GetClipboardText();
  EXPECT_STREQ(desktop,
               "T\xC3\xA0i li\xE1\xBB\x87u \xC4\x91\xC3\xA3 thay \xC4\x91\xE1\xBB\x95i.\nL\xC6\xB0u "
               "l\xE1\xBA\xA1i kh\xC3\xB4ng?");
  SDL_free(desktop);

  // Another program copies; it serves the text from then on.
  ASSERT_EQ(std::system("printf 'phi\xE1\xBA\xBFu h\xE1\xBB\x8D\x63 t\xE1\xBA\xADp' | "
                        "xclip -selection clipboard -i >/dev/null 2>&1"),
            0);
  const auto pasted = [] {
    std::u16string text;
    if (!OpenClipboard(0)) return text;
    if (const HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
      text = static_cast<const char16_t*>(GlobalLock(block));
      GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
  };
  EXPECT_TRUE(PumpUntil([&] { return pasted() == u"phiếu học tập"; })) << "the other program's text";
  ASSERT_TRUE(OpenClipboard(0));
  EmptyClipboard();
  CloseClipboard();
  vxsdl::Shutdown();
}

}  // namespace
