#include "platform/sdl/SdlBackEnd.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/windows/backend/BackEnd.h"
#include "platform/base/Clock.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/base/TextEncodings.h"

namespace vxsdl {
namespace {

struct NativeWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0;
  int textureHeight = 0;
};

SDL_SystemCursor SystemCursorFor(WORD id) {
  switch (id) {
    case 32513: return SDL_SYSTEM_CURSOR_IBEAM;
    case 32514: return SDL_SYSTEM_CURSOR_WAIT;
    case 32515: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case 32642: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case 32643: return SDL_SYSTEM_CURSOR_SIZENESW;
    case 32644: return SDL_SYSTEM_CURSOR_SIZEWE;
    case 32645: return SDL_SYSTEM_CURSOR_SIZENS;
    case 32646: return SDL_SYSTEM_CURSOR_SIZEALL;
    case 32648: return SDL_SYSTEM_CURSOR_NO;
    case 32649: return SDL_SYSTEM_CURSOR_HAND;
    case 32650: return SDL_SYSTEM_CURSOR_WAITARROW;
    default: return SDL_SYSTEM_CURSOR_ARROW;
  }
}

const char* ButtonText(int id) {
  switch (id) {
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    default: return "OK";
  }
}

Uint32 IconFlags(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return SDL_MESSAGEBOX_ERROR;
    case MB_ICONEXCLAMATION: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
  }
}

vxwin::MouseButton ButtonFor(Uint8 sdlButton) {
  return sdlButton == SDL_BUTTON_RIGHT ? vxwin::MouseButton::kRight
         : sdlButton == SDL_BUTTON_MIDDLE ? vxwin::MouseButton::kMiddle
                                          : vxwin::MouseButton::kLeft;
}

class SdlBackEnd final : public vxwin::BackEnd {
 public:
  void WindowChanged(HWND hwnd) override { Sync(hwnd); }
  void WindowDestroyed(HWND hwnd) override { Close(hwnd); }

  void Present(HWND hwnd, const Surface& surface) override {
    auto it = windows_.find(hwnd);
    if (it == windows_.end() || surface.width == 0 || surface.height == 0) return;
    NativeWindow& n = it->second;
    if (!n.texture || n.textureWidth != surface.width || n.textureHeight != surface.height) {
      if (n.texture) SDL_DestroyTexture(n.texture);
      n.texture = SDL_CreateTexture(n.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, surface.width,
                                    surface.height);
      n.textureWidth = surface.width;
      n.textureHeight = surface.height;
    }
    SDL_UpdateTexture(n.texture, nullptr, surface.pixels.data(), surface.width * 4);
    SDL_RenderClear(n.renderer);
    SDL_RenderCopy(n.renderer, n.texture, nullptr, nullptr);
    SDL_RenderPresent(n.renderer);
  }

  void CursorChanged(HCURSOR cursor, bool visible) override {
    if (SDL_Cursor* made = SdlCursorFor(cursor)) SDL_SetCursor(made);
    SDL_ShowCursor(visible && cursor ? SDL_ENABLE : SDL_DISABLE);
  }

  void CursorMoved(POINT screen) override {
    for (auto& [hwnd, n] : windows_) {
      RECT r;
      if (GetWindowRect(hwnd, &r) && PtInRect(&r, screen))
        return SDL_WarpMouseInWindow(n.window, screen.x - r.left, screen.y - r.top);
    }
  }

  void PollEvents() override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e);
  }

  bool WaitForEvents(std::optional<std::uint64_t> deadline) override {
    if (vxclock::IsVirtual()) return BackEnd::WaitForEvents(deadline);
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

  int ShowMessageBox(HWND owner, const std::u16string& text, const std::u16string& caption, UINT type) override {
    const std::vector<int> ids = vxwin::MessageBoxButtons(type);
    const int byDefault = vxwin::DefaultMessageBoxAnswer(type);
    const bool canCancel = std::find(ids.begin(), ids.end(), IDCANCEL) != ids.end();
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (int id : ids) {
      Uint32 flags = id == byDefault ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
      if (id == IDCANCEL || (!canCancel && ids.size() == 1)) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
      buttons.push_back({flags, id, ButtonText(id)});
    }
    const std::string message = Utf16ToUtf8(text);
    const std::string title = Utf16ToUtf8(caption);
    const HWND top = owner ? GetAncestor(owner, GA_ROOT) : 0;
    const auto native = windows_.find(top);
    SDL_MessageBoxData box{IconFlags(type),
                           native != windows_.end() ? native->second.window : nullptr,
                           title.c_str(),
                           message.c_str(),
                           static_cast<int>(buttons.size()),
                           buttons.data(),
                           nullptr};
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) return byDefault;
    return chosen >= 0 ? chosen : (canCancel ? IDCANCEL : byDefault);
  }

  // The desktop keeps its mode: the window that covers the program's screen
  // fills the display instead, its pixels scaled from the screen's size.
  LONG ChangeDisplayMode(const DEVMODEW* mode, DWORD flags) override {
    fullScreen_ = mode != nullptr;
    bool failed = false;
    std::vector<HWND> open;
    for (const auto& [hwnd, native] : windows_) open.push_back(hwnd);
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
      SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(shape.pixels.data(), shape.width, shape.height, 32,
                                                                shape.width * 4, SDL_PIXELFORMAT_ARGB8888);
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
  }

  Uint32 wakeEvent_ = 0;

 private:
  // False when the window cannot go to (or leave) the whole display.
  bool Sync(HWND hwnd) {
    RECT r;
    if (!GetWindowRect(hwnd, &r)) return true;
    const bool shown = IsWindowVisible(hwnd) && !IsIconic(hwnd);
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) {
      if (!shown) return true;
      it = windows_.emplace(hwnd, Open(r)).first;
      if (!it->second.window) {
        windows_.erase(it);
        return true;
      }
      if (const Surface* s = vxwin::WindowSurface(hwnd)) Present(hwnd, *s);
    }
    NativeWindow& n = it->second;
    WCHAR title[256];
    GetWindowTextW(hwnd, title, 256);
    SDL_SetWindowTitle(n.window, Utf16ToUtf8(title).c_str());
    const bool placed = PlaceOnDisplay(hwnd, n, fullScreen_ && CoversScreen(r));
    if (!IsFullScreen(n)) {
      const POINT at = OnDesktop({r.left, r.top});
      SDL_SetWindowPosition(n.window, at.x, at.y);
      SDL_SetWindowSize(n.window, std::max<LONG>(r.right - r.left, 1), std::max<LONG>(r.bottom - r.top, 1));
    }
    if (shown) SDL_ShowWindow(n.window);
    else SDL_HideWindow(n.window);
    return placed;
  }

  static bool CoversScreen(const RECT& r) {
    return r.left <= 0 && r.top <= 0 && r.right >= GetSystemMetrics(SM_CXSCREEN) &&
           r.bottom >= GetSystemMetrics(SM_CYSCREEN);
  }

  static bool IsFullScreen(const NativeWindow& n) {
    return (SDL_GetWindowFlags(n.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  }

  bool PlaceOnDisplay(HWND hwnd, NativeWindow& n, bool whole) {
    if (IsFullScreen(n) == whole) return true;
    if (SDL_SetWindowFullscreen(n.window, whole ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    SDL_RenderSetLogicalSize(n.renderer, whole ? width : 0, whole ? height : 0);
    if (const Surface* s = vxwin::WindowSurface(hwnd)) Present(hwnd, *s);
    return true;
  }

  // The program's screen lies in the middle of the desktop, so that what it
  // centres on its screen is centred on the desktop too.
  static POINT OnDesktop(POINT screen) {
    SDL_Rect desktop{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SDL_GetDisplayBounds(0, &desktop);
    return POINT{screen.x + desktop.x + (desktop.w - GetSystemMetrics(SM_CXSCREEN)) / 2,
                 screen.y + desktop.y + (desktop.h - GetSystemMetrics(SM_CYSCREEN)) / 2};
  }

  static NativeWindow Open(const RECT& r) {
    NativeWindow n;
    const POINT at = OnDesktop({r.left, r.top});
    n.window = SDL_CreateWindow("", at.x, at.y, std::max<LONG>(r.right - r.left, 1),
                                std::max<LONG>(r.bottom - r.top, 1), SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (n.window) n.renderer = SDL_CreateRenderer(n.window, -1, 0);
    if (n.window && !n.renderer) {
      SDL_DestroyWindow(n.window);
      n.window = nullptr;
    }
    return n;
  }

  void Close(HWND hwnd) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    SDL_DestroyRenderer(it->second.renderer);
    SDL_DestroyWindow(it->second.window);
    windows_.erase(it);
  }

  HWND HwndFor(Uint32 windowId) const {
    for (const auto& [hwnd, n] : windows_)
      if (SDL_GetWindowID(n.window) == windowId) return hwnd;
    return 0;
  }

  // A point of an SDL window on our screen (logical coordinates when full-screen).
  POINT ScreenPoint(Uint32 windowId, int x, int y) const {
    RECT r{};
    GetWindowRect(HwndFor(windowId), &r);
    return POINT{r.left + x, r.top + y};
  }

  void Translate(const SDL_Event& e) {
    switch (e.type) {
      case SDL_MOUSEMOTION:
        vxwin::QueueMouseMove(ScreenPoint(e.motion.windowID, e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        vxwin::QueueMouseButton(ScreenPoint(e.button.windowID, e.button.x, e.button.y), ButtonFor(e.button.button),
                                e.type == SDL_MOUSEBUTTONDOWN);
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
      case SDL_TEXTINPUT: QueueLayoutCharacters(e.text.text); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          if (const HWND hwnd = HwndFor(e.window.windowID)) PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
          const HWND hwnd = HwndFor(e.window.windowID);
          if (const Surface* s = vxwin::WindowSurface(hwnd)) Present(hwnd, *s);
        }
        break;
      default: break;
    }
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
};

SdlBackEnd& TheBackEnd() {
  static SdlBackEnd backEnd;
  return backEnd;
}

}  // namespace

bool Install() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  TheBackEnd().wakeEvent_ = SDL_RegisterEvents(1);
  vxwin::SetBackEnd(&TheBackEnd());
  for (HWND top = GetTopWindow(0); top; top = GetWindow(top, GW_HWNDNEXT)) TheBackEnd().WindowChanged(top);
  return true;
}

void Shutdown() {
  CloseSdlAudioOutputs();
  TheBackEnd().CloseAll();
  vxwin::SetBackEnd(nullptr);
  SDL_Quit();
}

}  // namespace vxsdl
