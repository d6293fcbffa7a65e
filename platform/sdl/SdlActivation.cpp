#include "platform/sdl/SdlActivation.h"

#include "platform/sdl/SdlWindowManager.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/input/Focus.h"

namespace vxsdl {
namespace {

// The desktop gave the keyboard to a window that a modal one keeps disabled
// (its owner clicked, or the program activated from the task bar): the
// active window, the modal one, is raised and given the keyboard before the
// next events are read, as the user must see where the keys go.
bool HeldByAModalWindow(HWND hwnd) {
  const HWND active = GetActiveWindow();
  return hwnd != 0 && active != 0 && active != hwnd && !IsWindowEnabled(hwnd);
}

}  // namespace

void SdlActivation::Watch(SDL_Window* first) {
  if (!watching_) WatchTheActiveWindow(first);
  watching_ = true;
}

void SdlActivation::FocusActiveWindow() {
  const HWND active = GetActiveWindow();
  if ((active == focused_ && !KeyboardTakenByTheManager(active)) || IsIconic(active) ||
      !IsWindowVisible(active))
    return;
  const NativeWindow* n = windows_.Find(active);
  if (n == nullptr) return;
  const Uint32 flags = SDL_GetWindowFlags(n->window);
  if (!(flags & SDL_WINDOW_SHOWN) || (flags & SDL_WINDOW_MINIMIZED)) return;
  SDL_RaiseWindow(n->window);
  if (SDL_SetWindowInputFocus(n->window) == 0) focused_ = active;
}

// A manager that has just started takes the keyboard from the program's
// window as it frames it, and may give it to a window of its own once it has
// framed them all: until it names an active window or gives the keyboard
// to one of the program's, the active window that shows without the
// keyboard asks for it again, or the first key typed would go nowhere.
bool SdlActivation::KeyboardTakenByTheManager(HWND active) const {
  const NativeWindow* n = windows_.Find(active);
  return managerStarting_ && n != nullptr && ShownWithoutTheKeyboard(n->window);
}

// A window mapped now that the program made active (a dialog) keeps the
// keyboard SDL gave it, and the next look at the active window raises it:
// handed back, then taken again, it would take it a second time from
// whatever the user went on to.
void SdlActivation::Shown(HWND hwnd, Showing showing) {
  if (showing == Showing::kOffDisplay && hwnd == focused_) focused_ = 0;
  if (showing == Showing::kMappedNow && hwnd != focused_ && hwnd != GetActiveWindow()) KeepKeyboard();
}

void SdlActivation::Closed(HWND hwnd) {
  if (hwnd == focused_) focused_ = 0;
}

void SdlActivation::KeyboardGiven(HWND hwnd) {
  managerStarting_ = false;
  if (ComeBack(hwnd) || hwnd == focused_) return;
  if (HeldByAModalWindow(hwnd))
    focused_ = 0;
  else
    KeepKeyboard();
}

// Another program took the activation: the program loses it, as when its
// last window goes, and has it again when the desktop gives one of its
// windows back. Its own windows taking the activation from each other, or
// none having it for a moment between two of them, change nothing.
void SdlActivation::FollowTheDesktop() {
  const DesktopActivation who = WhoHasTheActivation(windows_.Ours());
  if (who != DesktopActivation::kNobody) managerStarting_ = false;
  switch (who) {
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

void SdlActivation::Reset() {
  focused_ = 0;
  left_ = 0;
  watching_ = false;
  managerStarting_ = false;
}

// SDL gives the keyboard to every window it maps on a bare X server, and a
// window manager may give it to a new window too: a window the program did
// not make active (a hint, a drop-down list) hands it back, or the letters
// typed next would go to it, and SDL would hold the pointer for it while a
// button is down.
void SdlActivation::KeepKeyboard() {
  if (const NativeWindow* n = windows_.Find(focused_)) SDL_SetWindowInputFocus(n->window);
}

// The program, left for another, is given the desktop's activation again
// (by its window `hwnd`, or 0 where the desktop did not say which): false
// when it had not left.
bool SdlActivation::ComeBack(HWND hwnd) {
  if (left_ == 0 || GetActiveWindow() != 0) return false;
  const HWND back = IsWindow(left_) && IsWindowVisible(left_) ? left_ : hwnd;
  if (back == 0) return false;
  left_ = 0;
  vxwin::Activate(back, WA_ACTIVE);
  return true;
}

}  // namespace vxsdl
