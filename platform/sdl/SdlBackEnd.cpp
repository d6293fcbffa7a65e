#include "platform/sdl/SdlBackEnd.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Clock.h"
#include "platform/base/TextEncodings.h"
#include "platform/sdl/DesktopClipboard.h"
#include "platform/sdl/SdlActivation.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlCursors.h"
#include "platform/sdl/SdlDisplayModes.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlPlacing.h"
#include "platform/sdl/SdlWindowManager.h"
#include "platform/sdl/SdlWindows.h"
#include "platform/stdctrls/dialogs/MessageBoxWindow.h"
#include "platform/windows/backend/BackEnd.h"

namespace vxsdl {
namespace {

SDL_Rect ToSdl(const RECT& r) { return SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top}; }

class SdlBackEnd final : public vxwin::BackEnd {
 public:
  void WindowChanged(HWND hwnd) override { Sync(hwnd); }

  void WindowDestroyed(HWND hwnd) override {
    activation_.Closed(hwnd);
    windows_.Close(hwnd);
  }

  // Drawn in software on the window's own surface: no GL stack is loaded.
  void Present(HWND hwnd, const Surface& surface) override {
    NativeWindow* n = windows_.Find(hwnd);
    RECT r;
    if (n == nullptr || surface.width == 0 || surface.height == 0 || !GetWindowRect(hwnd, &r)) return;
    SDL_Surface* target = SDL_GetWindowSurface(n->window);
    if (target == nullptr) return;
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(surface.pixels.data()), surface.width,
                                           surface.height, 32, surface.width * 4, SDL_PIXELFORMAT_RGB888);
    if (source == nullptr) return;
    n->shown = n->wholeDisplay ? OverTheDisplay(r, SIZE{target->w, target->h}) : AtPlacedSize(*n, r);
    if (n->wholeDisplay) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    SDL_Rect from = ToSdl(n->shown.from);
    from.x -= r.left;
    from.y -= r.top;
    SDL_Rect to = ToSdl(n->shown.to);
    SDL_BlitScaled(source, &from, target, &to);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(n->window);
  }

  void CursorChanged(HCURSOR cursor, bool visible) override { cursors_.Show(cursor, visible); }
  void CursorMoved(POINT screen) override { WarpPointer(windows_, screen); }

  void PollEvents() override {
    activation_.FocusActiveWindow();
    SDL_Event e;
    while (SDL_PollEvent(&e)) events_.Translate(e);
  }

  bool WaitForEvents(std::optional<std::uint64_t> deadline) override {
    if (vxclock::IsVirtual()) return BackEnd::WaitForEvents(deadline);
    activation_.FocusActiveWindow();
    SDL_Event e;
    int got;
    if (deadline) {
      const std::uint64_t now = vxclock::Now();
      got = SDL_WaitEventTimeout(&e, static_cast<int>(*deadline > now ? (*deadline - now + 999) / 1000 : 0));
    } else {
      got = SDL_WaitEvent(&e);
    }
    if (got) events_.Translate(e);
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
    clipboard_->TookOwnership(windows_.Any());
  }

  bool DesktopClipboardChanged() override { return clipboard_->Changed(); }

  std::optional<std::u16string> DesktopClipboardText() override {
    const std::optional<std::string> utf8 = clipboard_->Text();
    if (!utf8 || utf8->empty()) return std::nullopt;
    return Utf8ToUtf16(*utf8);
  }

  // The program's other windows show at the scale of the one that fills
  // the display: it goes first.
  LONG ChangeDisplayMode(const DEVMODEW* mode, DWORD flags) override {
    fullScreen_ = mode != nullptr;
    bool failed = false;
    for (HWND hwnd : CoveringWindowFirst(windows_.Handles())) failed |= !Sync(hwnd);
    return failed ? DISP_CHANGE_FAILED : DISP_CHANGE_SUCCESSFUL;
  }

  // Sound on virtual time goes on the clock, as everywhere else.
  std::unique_ptr<vxwin::AudioOutput> OpenAudioOutput(const vxwin::AudioSource& source) override {
    if (!vxclock::IsVirtual())
      if (auto output = OpenSdlAudioOutput(source)) return output;
    return BackEnd::OpenAudioOutput(source);
  }

  void Start(bool onX) {
    clipboard_ = std::make_unique<DesktopClipboard>(onX);
    wakeEvent_ = SDL_RegisterEvents(1);
  }

  void CloseAll() {
    windows_.CloseAll();
    cursors_.FreeAll();
    fullScreen_ = false;
    activation_.Reset();
    events_.Reset();
  }

  void Stop() { clipboard_.reset(); }

 private:
  // The SDL window made, titled, placed and shown as the program's window
  // is; false when the window cannot go to (or leave) the whole display.
  bool Sync(HWND hwnd) {
    RECT r;
    if (!GetWindowRect(hwnd, &r)) return true;
    NativeWindow* n = windows_.Find(hwnd);
    if (n == nullptr) {
      if (!IsWindowVisible(hwnd)) return true;
      n = windows_.Open(hwnd, r, OnDesktop({r.left, r.top}));
      if (n == nullptr) return true;
      activation_.Watch(n->window);
    }
    WCHAR title[256];
    GetWindowTextW(hwnd, title, 256);
    const std::string shownTitle = Utf16ToUtf8(title);
    if (shownTitle != SDL_GetWindowTitle(n->window)) SetWindowTitle(n->window, shownTitle.c_str());
    // A topmost window (a message box) stays above the desktop's other windows too.
    const bool topmost = (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    if (topmost != ((SDL_GetWindowFlags(n->window) & SDL_WINDOW_ALWAYS_ON_TOP) != 0))
      SDL_SetWindowAlwaysOnTop(n->window, topmost ? SDL_TRUE : SDL_FALSE);
    StandOverOwner(hwnd, *n, windows_);
    const bool placed = FillDisplay(*n, fullScreen_ && CoversScreen(r));
    if (!n->wholeDisplay) PlaceOnDesktop(*n, r, windows_);
    activation_.Shown(hwnd, ShowAsTheWindowIs(hwnd, *n));
    if (const Surface* s = vxwin::WindowSurface(hwnd)) Present(hwnd, *s);
    return placed;
  }

  SdlWindows windows_;
  SdlActivation activation_{windows_};
  SdlEvents events_{*this, windows_, activation_};
  SdlCursors cursors_;
  std::unique_ptr<DesktopClipboard> clipboard_;
  Uint32 wakeEvent_ = 0;
  bool fullScreen_ = false;
};

SdlBackEnd& TheBackEnd() {
  static SdlBackEnd backEnd;
  return backEnd;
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
  TheBackEnd().Start(onX);
  vxwin::SetBackEnd(&TheBackEnd());
  for (HWND top = GetTopWindow(0); top; top = GetWindow(top, GW_HWNDNEXT)) TheBackEnd().WindowChanged(top);
  return true;
}

void Shutdown() {
  CloseSdlAudioOutputs();
  TheBackEnd().CloseAll();
  vxwin::SetBackEnd(nullptr);
  TheBackEnd().Stop();
  SDL_Quit();
  GiveBackTheDisplay();
}

}  // namespace vxsdl
