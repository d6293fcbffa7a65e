#include "platform/sdl/SdlBackEnd.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/TextEncodings.h"
#include "platform/gdi/regions/Region.h"
#include "platform/sdl/DesktopClipboard.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/sdl/SdlWindowManager.h"
#include "platform/sdl/Stretch.h"
#include "platform/stdctrls/dialogs/MessageBoxWindow.h"
#include "platform/windows/backend/BackEnd.h"
#include "platform/windows/input/Focus.h"

namespace vxsdl {
namespace {

// Where a window's pixels go: its part of the program's screen (screen
// coordinates) stretched onto the SDL window's own pixels.
struct NativeWindow {
  SDL_Window* window = nullptr;
  bool wholeDisplay = false;
  // The desktop has taken the window off the display since it was last given back.
  bool offDisplay = false;
  Stretch shown{};
  // Where the window was put on the desktop (not filling it).
  RECT placed{};
};

SDL_Rect ToSdl(const RECT& r) { return SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top}; }

SDL_SystemCursor SystemCursorFor(WORD id) {
  switch (id) {
    case 32513:
      return SDL_SYSTEM_CURSOR_IBEAM;
    case 32514:
      return SDL_SYSTEM_CURSOR_WAIT;
    case 32515:
      return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case 32642:
      return SDL_SYSTEM_CURSOR_SIZENWSE;
    case 32643:
      return SDL_SYSTEM_CURSOR_SIZENESW;
    case 32644:
      return SDL_SYSTEM_CURSOR_SIZEWE;
    case 32645:
      return SDL_SYSTEM_CURSOR_SIZENS;
    case 32646:
      return SDL_SYSTEM_CURSOR_SIZEALL;
    case 32648:
      return SDL_SYSTEM_CURSOR_NO;
    case 32649:
      return SDL_SYSTEM_CURSOR_HAND;
    case 32650:
      return SDL_SYSTEM_CURSOR_WAITARROW;
    default:
      return SDL_SYSTEM_CURSOR_ARROW;
  }
}

vxwin::MouseButton ButtonFor(Uint8 sdlButton) {
  return sdlButton == SDL_BUTTON_RIGHT    ? vxwin::MouseButton::kRight
         : sdlButton == SDL_BUTTON_MIDDLE ? vxwin::MouseButton::kMiddle
                                          : vxwin::MouseButton::kLeft;
}

class SdlBackEnd final : public vxwin::BackEnd {
 public:
  void WindowChanged(HWND hwnd) override { Sync(hwnd); }
  void WindowDestroyed(HWND hwnd) override { Close(hwnd); }

  // Drawn in software on the window's own surface: no GL stack is loaded.
  void Present(HWND hwnd, const Surface& surface) override {
    auto it = windows_.find(hwnd);
    RECT r;
    if (it == windows_.end() || surface.width == 0 || surface.height == 0 || !GetWindowRect(hwnd, &r)) return;
    NativeWindow& n = it->second;
    SDL_Surface* target = SDL_GetWindowSurface(n.window);
    if (target == nullptr) return;
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(surface.pixels.data()), surface.width,
                                           surface.height, 32, surface.width * 4, SDL_PIXELFORMAT_RGB888);
    if (source == nullptr) return;
    n.shown = n.wholeDisplay ? OverTheDisplay(r, SIZE{target->w, target->h}) : AtPlacedSize(n, r);
    if (n.wholeDisplay) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    SDL_Rect from = ToSdl(n.shown.from);
    from.x -= r.left;
    from.y -= r.top;
    SDL_Rect to = ToSdl(n.shown.to);
    SDL_BlitScaled(source, &from, target, &to);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(n.window);
  }

  void CursorChanged(HCURSOR cursor, bool visible) override {
    if (SDL_Cursor* made = SdlCursorFor(cursor)) SDL_SetCursor(made);
    SDL_ShowCursor(visible && cursor ? SDL_ENABLE : SDL_DISABLE);
  }

  void CursorMoved(POINT screen) override {
    for (auto& [hwnd, n] : windows_) {
      RECT r;
      if (!GetWindowRect(hwnd, &r) || !PtInRect(&r, screen)) continue;
      const POINT shown = n.shown.Forward(screen);
      return SDL_WarpMouseInWindow(n.window, shown.x, shown.y);
    }
  }

  void PollEvents() override {
    FocusActiveWindow();
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e);
  }

  bool WaitForEvents(std::optional<std::uint64_t> deadline) override {
    if (vxclock::IsVirtual()) return BackEnd::WaitForEvents(deadline);
    FocusActiveWindow();
    SDL_Event e;
    int got;
    if (deadline) {
      const std::uint64_t now = vxclock::Now();
      got = SDL_WaitEventTimeout(&e, static_cast<int>(*deadline > now ? (*deadline - now + 999) / 1000 : 0));
    } else {
      got = SDL_WaitEvent(&e);
    }
    if (got) Translate(e);
    return true;
  }

  void Wake() override {
    BackEnd::Wake();
    SDL_Event e{};
    e.type = wakeEvent_;
    SDL_PushEvent(&e);
  }

  // The program's own box is a form on the desktop, answered there.
  std::optional<int> AnswerOwnMessageBox(HWND, const std::u16string&, const std::u16string&, UINT,
                                         int) override {
    return std::nullopt;
  }

  // Drawn by the platform, as every window: the desktop's own boxes cannot
  // be counted on to draw every script.
  int ShowMessageBox(HWND owner, const std::u16string& text, const std::u16string& caption,
                     UINT type) override {
    return vxctl::RunMessageBox(owner, text, caption, type);
  }

  void PublishClipboardText(const std::u16string& text) override {
    SDL_SetClipboardText(Utf16ToUtf8(text).c_str());
    clipboard_->TookOwnership(windows_.empty() ? nullptr : windows_.begin()->second.window);
  }

  bool DesktopClipboardChanged() override { return clipboard_->Changed(); }

  std::optional<std::u16string> DesktopClipboardText() override {
    const std::optional<std::string> utf8 = clipboard_->Text();
    if (!utf8 || utf8->empty()) return std::nullopt;
    return Utf8ToUtf16(*utf8);
  }

  // The desktop keeps its mode: the window that covers the program's screen
  // fills the display instead, the screen's part of it scaled to the display,
  // and the program's other windows show at that scale over it. The window
  // that covers the screen goes first, as the others stand where it shows them.
  LONG ChangeDisplayMode(const DEVMODEW* mode, DWORD flags) override {
    fullScreen_ = mode != nullptr;
    bool failed = false;
    std::vector<HWND> open;
    for (const auto& [hwnd, native] : windows_) open.push_back(hwnd);
    std::stable_partition(open.begin(), open.end(), [](HWND hwnd) {
      RECT r;
      return GetWindowRect(hwnd, &r) && CoversScreen(r);
    });
    for (HWND hwnd : open) failed |= !Sync(hwnd);
    return failed ? DISP_CHANGE_FAILED : DISP_CHANGE_SUCCESSFUL;
  }

  // Sound on virtual time goes on the clock, as everywhere else.
  std::unique_ptr<vxwin::AudioOutput> OpenAudioOutput(const vxwin::AudioSource& source) override {
    if (!vxclock::IsVirtual())
      if (auto output = OpenSdlAudioOutput(source)) return output;
    return BackEnd::OpenAudioOutput(source);
  }

  // The SDL cursor of a cursor: its own picture, else the standard shape.
  SDL_Cursor* SdlCursorFor(HCURSOR cursor) {
    vxwin::CursorShape shape;
    if (vxwin::GetCursorShape(cursor, shape)) {
      SDL_Cursor*& made = pictureCursors_[cursor];
      if (made) return made;
      SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
          shape.pixels.data(), shape.width, shape.height, 32, shape.width * 4, SDL_PIXELFORMAT_ARGB8888);
      if (surface) {
        made = SDL_CreateColorCursor(surface, shape.hotSpot.x, shape.hotSpot.y);
        SDL_FreeSurface(surface);
      }
      return made;
    }
    const SDL_SystemCursor kind = SystemCursorFor(vxwin::StandardCursorId(cursor));
    SDL_Cursor*& made = cursors_[kind];
    if (!made) made = SDL_CreateSystemCursor(kind);
    return made;
  }

  void CloseAll() {
    while (!windows_.empty()) Close(windows_.begin()->first);
    for (auto& [kind, cursor] : cursors_) SDL_FreeCursor(cursor);
    cursors_.clear();
    for (auto& [handle, cursor] : pictureCursors_) SDL_FreeCursor(cursor);
    pictureCursors_.clear();
    fullScreen_ = false;
    focused_ = 0;
    left_ = 0;
    watchingActivation_ = false;
    heldMoveTaken_ = false;
  }

  Uint32 wakeEvent_ = 0;
  std::unique_ptr<DesktopClipboard> clipboard_;

 private:
  // False when the window cannot go to (or leave) the whole display.
  bool Sync(HWND hwnd) {
    RECT r;
    if (!GetWindowRect(hwnd, &r)) return true;
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) {
      if (!IsWindowVisible(hwnd)) return true;
      it = windows_.emplace(hwnd, Open(r)).first;
      if (!it->second.window) {
        windows_.erase(it);
        return true;
      }
      if (!watchingActivation_) WatchTheActiveWindow(it->second.window);
      watchingActivation_ = true;
    }
    NativeWindow& n = it->second;
    WCHAR title[256];
    GetWindowTextW(hwnd, title, 256);
    const std::string shownTitle = Utf16ToUtf8(title);
    if (shownTitle != SDL_GetWindowTitle(n.window)) SetWindowTitle(n.window, shownTitle.c_str());
    // A topmost window (a message box) stays above the desktop's other windows too.
    const bool topmost = (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    if (topmost != ((SDL_GetWindowFlags(n.window) & SDL_WINDOW_ALWAYS_ON_TOP) != 0))
      SDL_SetWindowAlwaysOnTop(n.window, topmost ? SDL_TRUE : SDL_FALSE);
    const bool placed = PlaceOnDisplay(n, fullScreen_ && CoversScreen(r));
    if (!n.wholeDisplay) {
      n.placed = OnDisplay(r);
      n.shown = AtPlacedSize(n, r);
      SDL_SetWindowPosition(n.window, n.placed.left, n.placed.top);
      SDL_SetWindowSize(n.window, std::max<LONG>(n.placed.right - n.placed.left, 1),
                        std::max<LONG>(n.placed.bottom - n.placed.top, 1));
    }
    ShowAsTheWindowIs(hwnd, n);
    if (const Surface* s = vxwin::WindowSurface(hwnd)) Present(hwnd, *s);
    return placed;
  }

  // A minimised window is iconified where a window manager can give it
  // back; on a bare X server nothing could, so it is hidden until the
  // program restores it.
  void ShowAsTheWindowIs(HWND hwnd, NativeWindow& n) {
    const bool shown = IsWindowVisible(hwnd) && !IsIconic(hwnd);
    if (!shown && hwnd == focused_) focused_ = 0;
    if (shown) {
      const bool mapped = (SDL_GetWindowFlags(n.window) & SDL_WINDOW_SHOWN) != 0;
      SDL_ShowWindow(n.window);
      if (SDL_GetWindowFlags(n.window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(n.window);
      if (!mapped && hwnd != focused_) KeepKeyboard();
    } else if (IsWindowVisible(hwnd) && HasWindowManager(n.window)) {
      SDL_MinimizeWindow(n.window);
    } else {
      SDL_HideWindow(n.window);
    }
  }

  static RECT ScreenRect() {
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }

  static bool CoversScreen(const RECT& r) {
    const RECT screen = ScreenRect();
    return r.left <= screen.left && r.top <= screen.top && r.right >= screen.right &&
           r.bottom >= screen.bottom;
  }

  // A window manager is asked for full screen; without one the window covers
  // the display's bounds itself, or SDL would draw for a display-sized
  // window that the X server still shows at its old size.
  bool PlaceOnDisplay(NativeWindow& n, bool whole) {
    if (n.wholeDisplay == whole) return true;
    if (HasWindowManager(n.window)) {
      if (SDL_SetWindowFullscreen(n.window, whole ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    } else if (whole) {
      SDL_Rect bounds;
      if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(n.window), 0), &bounds) != 0) return false;
      SDL_SetWindowPosition(n.window, bounds.x, bounds.y);
      SDL_SetWindowSize(n.window, bounds.w, bounds.h);
    }
    n.wholeDisplay = whole;
    return true;
  }

  // The window the program made active takes the keyboard: a bare X server
  // gives it to nobody when a focused window goes, a closed dialog's say.
  void FocusActiveWindow() {
    const HWND active = GetActiveWindow();
    if (active == focused_ || IsIconic(active) || !IsWindowVisible(active)) return;
    const auto it = windows_.find(active);
    if (it == windows_.end()) return;
    const Uint32 flags = SDL_GetWindowFlags(it->second.window);
    if (!(flags & SDL_WINDOW_SHOWN) || (flags & SDL_WINDOW_MINIMIZED)) return;
    SDL_RaiseWindow(it->second.window);
    if (SDL_SetWindowInputFocus(it->second.window) == 0) focused_ = active;
  }

  // SDL gives the keyboard to every window it maps on a bare X server, and
  // a window manager may give it to a new window too: a window the program
  // did not make active (a hint, a drop-down list) hands it back, or the
  // letters typed next would go to it, and SDL would hold the pointer for
  // it while a button is down.
  void KeepKeyboard() {
    const auto it = windows_.find(focused_);
    if (it != windows_.end()) SDL_SetWindowInputFocus(it->second.window);
  }

  // The program's screen is the display, or lies in its middle while a mode
  // of a smaller size is set, so that what it centres on its screen is
  // centred on the desktop too.
  static POINT OnDesktop(POINT screen) {
    SDL_Rect desktop{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SDL_GetDisplayBounds(0, &desktop);
    return POINT{screen.x + desktop.x + (desktop.w - GetSystemMetrics(SM_CXSCREEN)) / 2,
                 screen.y + desktop.y + (desktop.h - GetSystemMetrics(SM_CYSCREEN)) / 2};
  }

  // The screen's part of a window that fills the display, scaled to the
  // display with its shape kept.
  static Stretch OverTheDisplay(const RECT& r, SIZE display) {
    const RECT screen = ScreenRect();
    RECT part;
    IntersectRect(&part, &r, &screen);
    return Stretch{part, Letterboxed(SIZE{part.right - part.left, part.bottom - part.top},
                                     RECT{0, 0, display.cx, display.cy})};
  }

  // The window's part of the screen at the size it was put on the desktop.
  static Stretch AtPlacedSize(const NativeWindow& n, const RECT& r) {
    return Stretch{r, RECT{0, 0, n.placed.right - n.placed.left, n.placed.bottom - n.placed.top}};
  }

  // The visible window that fills the display, or none.
  const NativeWindow* WholeDisplayWindow() const {
    for (const auto& [hwnd, n] : windows_)
      if (n.wholeDisplay && IsWindowVisible(hwnd) && !IsIconic(hwnd)) return &n;
    return nullptr;
  }

  // The program's screen as the window that fills the display shows it on
  // the desktop, and that display's bounds; none while no window fills it.
  std::optional<Stretch> Page(RECT& display) const {
    const NativeWindow* whole = WholeDisplayWindow();
    SDL_Rect bounds;
    if (whole == nullptr ||
        SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(whole->window), 0), &bounds) != 0)
      return std::nullopt;
    display = RECT{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
    const RECT screen = ScreenRect();
    return Stretch{screen, Letterboxed(SIZE{screen.right, screen.bottom}, display)};
  }

  // Where a window goes on the desktop. Over a window that fills the
  // display every other window shows at the same scale, where the scaled
  // screen shows its place, as on a display whose mode is the screen's: a
  // drop-down list under its field, a dialog centred on the page.
  RECT OnDisplay(const RECT& r) const {
    RECT display;
    if (const std::optional<Stretch> page = Page(display)) return ShownOnPage(*page, r, display);
    const POINT at = OnDesktop({r.left, r.top});
    return RECT{at.x, at.y, at.x + r.right - r.left, at.y + r.bottom - r.top};
  }

  static NativeWindow Open(const RECT& r) {
    NativeWindow n;
    const POINT at = OnDesktop({r.left, r.top});
    n.window =
        SDL_CreateWindow("", at.x, at.y, std::max<LONG>(r.right - r.left, 1),
                         std::max<LONG>(r.bottom - r.top, 1), SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (n.window) KeepOffManagerFrames(n.window);
    return n;
  }

  void Close(HWND hwnd) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    if (hwnd == focused_) focused_ = 0;
    SDL_DestroyWindow(it->second.window);
    windows_.erase(it);
  }

  HWND HwndFor(Uint32 windowId) const {
    for (const auto& [hwnd, n] : windows_)
      if (SDL_GetWindowID(n.window) == windowId) return hwnd;
    return 0;
  }

  // A point of an SDL window on our screen, through the window's scale.
  POINT ScreenPoint(Uint32 windowId, int x, int y) const {
    const auto it = windows_.find(HwndFor(windowId));
    return it == windows_.end() ? POINT{x, y} : it->second.shown.Back(POINT{x, y});
  }

  // While the program holds the pointer (and as the button comes up) the
  // window under it may be moving with it, its caption dragged: an event's
  // place in the window may be older than the window's place. The window
  // shown at its own size under the pointer then, and its place; null
  // otherwise.
  const NativeWindow* HeldWindow(Uint32 windowId, RECT& r) const {
    const HWND hwnd = HwndFor(windowId);
    const auto it = windows_.find(hwnd);
    if (GetCapture() == 0 || it == windows_.end() || it->second.wholeDisplay || !GetWindowRect(hwnd, &r))
      return nullptr;
    return &it->second;
  }

  // A point of the desktop taken back through where a held window was put.
  static POINT HeldPoint(const NativeWindow& n, const RECT& r, int desktopX, int desktopY) {
    return Stretch{r, n.shown.to}.Back(POINT{desktopX - n.placed.left, desktopY - n.placed.top});
  }

  // The pointer over a held window is read where it is now.
  POINT DraggedPoint(Uint32 windowId, int x, int y) const {
    RECT r;
    const NativeWindow* held = HeldWindow(windowId, r);
    int desktopX = 0;
    int desktopY = 0;
    if (held == nullptr || !PointerOnDesktop(held->window, desktopX, desktopY))
      return ScreenPoint(windowId, x, y);
    return HeldPoint(*held, r, desktopX, desktopY);
  }

  // A move over a held window is taken from the window system's own event,
  // which comes first, SDL's after it if at all: true when it was taken.
  bool TakeHeldMove(const SDL_SysWMmsg& message) {
    std::vector<SDL_Window*> own;
    for (const auto& [hwnd, n] : windows_) own.push_back(n.window);
    int desktopX = 0;
    int desktopY = 0;
    SDL_Window* in = PointerMovedIn(message, own, desktopX, desktopY);
    RECT r;
    const NativeWindow* held = in != nullptr ? HeldWindow(SDL_GetWindowID(in), r) : nullptr;
    if (held == nullptr) return false;
    vxwin::QueueMouseMove(HeldPoint(*held, r, desktopX, desktopY));
    return true;
  }

  void Translate(const SDL_Event& e) {
    switch (e.type) {
      case SDL_MOUSEMOTION:
        if (!std::exchange(heldMoveTaken_, false))
          vxwin::QueueMouseMove(DraggedPoint(e.motion.windowID, e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
        vxwin::QueueMouseButton(ScreenPoint(e.button.windowID, e.button.x, e.button.y),
                                ButtonFor(e.button.button), true);
        break;
      case SDL_MOUSEBUTTONUP:
        vxwin::QueueMouseButton(DraggedPoint(e.button.windowID, e.button.x, e.button.y),
                                ButtonFor(e.button.button), false);
        break;
      case SDL_MOUSEWHEEL: {
        POINT p;
        GetCursorPos(&p);
        const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        vxwin::QueueMouseWheel(p, notches * WHEEL_DELTA);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (const int vk = VirtualKeyFor(e.key.keysym.sym)) vxwin::QueueKey(vk, e.type == SDL_KEYDOWN);
        break;
      case SDL_TEXTINPUT:
        QueueLayoutCharacters(e.text.text);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          if (const HWND hwnd = HwndFor(e.window.windowID)) PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        } else if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
          // SDL also says a window was left when the pointer went on to
          // another of the program's windows (or SDL holds it for one
          // while a button is down): only then has it left them all.
          if (SDL_GetMouseFocus() == nullptr) vxwin::QueueMouseLeave();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          if (!ComeBack(HwndFor(e.window.windowID)) && HwndFor(e.window.windowID) != focused_) KeepKeyboard();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          FollowTheDesktopActivation();
        } else {
          WindowEvent(HwndFor(e.window.windowID), e.window.event);
        }
        break;
      case SDL_SYSWMEVENT:
        if (ActiveWindowChanged(*e.syswm.msg)) FollowTheDesktopActivation();
        heldMoveTaken_ = TakeHeldMove(*e.syswm.msg);
        break;
      case SDL_QUIT:
        // SIGTERM or SIGINT, or the session ends: every window is closed
        // as by its user, so the program ends its usual way.
        for (HWND top = GetTopWindow(0); top; top = GetWindow(top, GW_HWNDNEXT))
          if (IsWindowVisible(top)) PostMessageW(top, WM_CLOSE, 0, 0);
        break;
      default:
        break;
    }
  }

  // Another program took the activation: the program loses it, as when its
  // last window goes, and has it again when the desktop gives one of its
  // windows back. Its own windows taking the activation from each other, or
  // none having it for a moment between two of them, change nothing.
  void FollowTheDesktopActivation() {
    std::vector<SDL_Window*> own;
    for (const auto& [hwnd, n] : windows_) own.push_back(n.window);
    switch (WhoHasTheActivation(own)) {
      case DesktopActivation::kOtherProgram:
        if (const HWND active = GetActiveWindow()) {
          left_ = active;
          focused_ = 0;
          vxwin::Activate(0, WA_INACTIVE);
        }
        break;
      case DesktopActivation::kThisProcess:
        ComeBack(0);
        break;
      case DesktopActivation::kNobody:
        break;
    }
  }

  // The program, left for another, is given the desktop's activation again
  // (by its window `hwnd`, or 0 where the desktop did not say which): false
  // when it had not left.
  bool ComeBack(HWND hwnd) {
    if (left_ == 0 || GetActiveWindow() != 0) return false;
    const HWND back = IsWindow(left_) && IsWindowVisible(left_) ? left_ : hwnd;
    if (back == 0) return false;
    left_ = 0;
    vxwin::Activate(back, WA_ACTIVE);
    return true;
  }

  // The desktop minimised or gave back a window: the program hears it as
  // from its own buttons, at once, so that input that follows finds the
  // window in its new state. An event may be older than the program's last
  // change: only a window that really left the display comes back.
  void WindowEvent(HWND hwnd, Uint8 event) {
    const auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    NativeWindow& n = it->second;
    const Uint32 flags = SDL_GetWindowFlags(n.window);
    const bool onDisplay = (flags & SDL_WINDOW_SHOWN) && !(flags & SDL_WINDOW_MINIMIZED);
    switch (event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (const Surface* s = vxwin::WindowSurface(hwnd)) Present(hwnd, *s);
        break;
      case SDL_WINDOWEVENT_RESIZED:
        TakeOutsideSize(hwnd, n);
        break;
      case SDL_WINDOWEVENT_HIDDEN:
      case SDL_WINDOWEVENT_MINIMIZED:
        n.offDisplay = !onDisplay;
        if (n.offDisplay && event == SDL_WINDOWEVENT_MINIMIZED && IsWindowVisible(hwnd) && !IsIconic(hwnd))
          SendMessageW(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
        if (!n.offDisplay || !onDisplay) break;
        n.offDisplay = false;
        if (IsIconic(hwnd)) SendMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
        break;
      default:
        break;
    }
  }

  // A window manager sized a window that has a sizing frame (from its
  // keys, say): the window takes that size as from its own frame, back
  // through the scale it shows at. Sizes the program set come back too,
  // late: only a size that is none of the window's while no button is held
  // is taken.
  void TakeOutsideSize(HWND hwnd, NativeWindow& n) {
    if (n.wholeDisplay || !(GetWindowLongW(hwnd, GWL_STYLE) & WS_THICKFRAME) ||
        SDL_GetMouseState(nullptr, nullptr))
      return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(n.window, &width, &height);
    if (n.placed.right - n.placed.left == width && n.placed.bottom - n.placed.top == height) return;
    const Stretch back{n.shown.to, n.shown.from};
    const POINT corner = back.Forward(POINT{width, height});
    SetWindowPos(hwnd, 0, 0, 0, corner.x - n.shown.from.left, corner.y - n.shown.from.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // The keys of the US layout type through their virtual keys; what a
  // layout or an input method makes beyond them (Vietnamese letters among
  // them) arrives only as text.
  static void QueueLayoutCharacters(const char* utf8) {
    for (char16_t c : Utf8ToUtf16(utf8))
      if (c >= 0x80) vxwin::QueueCharacter(c);
  }

  std::map<HWND, NativeWindow> windows_;
  std::map<SDL_SystemCursor, SDL_Cursor*> cursors_;
  // Cursors with a picture of their own, by handle.
  std::map<HCURSOR, SDL_Cursor*> pictureCursors_;
  bool fullScreen_ = false;
  // The window last given the keyboard.
  HWND focused_ = 0;
  // The window that was active when another program took the activation.
  HWND left_ = 0;
  bool watchingActivation_ = false;
  // The last window-system event was a move over a held window, taken:
  // SDL's own event for it, next, is not.
  bool heldMoveTaken_ = false;
};

SdlBackEnd& TheBackEnd() {
  static SdlBackEnd backEnd;
  return backEnd;
}

// The screen before the display was taken, given back at the end.
SIZE g_screenBefore{};
RECT g_workAreaBefore{};

// The screen is the first display; the work area its part free of the
// desktop's panels, where the desktop says.
void TakeTheDisplay() {
  g_screenBefore = SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  g_workAreaBefore = vxwin::WorkArea();
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return;
  SDL_Rect usable = bounds;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) usable = bounds;
  vxwin::SetDesktopArea(SIZE{bounds.w, bounds.h},
                        RECT{usable.x - bounds.x, usable.y - bounds.y, usable.x - bounds.x + usable.w,
                             usable.y - bounds.y + usable.h});
}

}  // namespace

bool Install() {
  // SDL_QUIT then comes only from signals and the session's end; the
  // windows' own close events stay with their windows.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // SDL would otherwise open a GL context to choose how to present.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL drops a click that it reads within a few milliseconds of a window
  // taking the keyboard, as when the program was busy while both came (a
  // screen opening, a dialog closing); whether a click that activates a
  // window acts is the program's to say.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  const bool onX = std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0;
  if (onX) IgnoreHarmlessXErrors();
  TakeTheDisplay();
  TheBackEnd().clipboard_ = std::make_unique<DesktopClipboard>(onX);
  TheBackEnd().wakeEvent_ = SDL_RegisterEvents(1);
  vxwin::SetBackEnd(&TheBackEnd());
  for (HWND top = GetTopWindow(0); top; top = GetWindow(top, GW_HWNDNEXT)) TheBackEnd().WindowChanged(top);
  return true;
}

void Shutdown() {
  CloseSdlAudioOutputs();
  TheBackEnd().CloseAll();
  vxwin::SetBackEnd(nullptr);
  TheBackEnd().clipboard_.reset();
  SDL_Quit();
  if (g_screenBefore.cx > 0) vxwin::SetDesktopArea(g_screenBefore, g_workAreaBefore);
}

}  // namespace vxsdl
