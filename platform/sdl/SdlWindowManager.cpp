/*
 * Speaks Xlib over the display connection SDL already holds, to set window manager hints and to
 * read focus, pointer and modifier state from the server. Functions that take an SDL window first
 * resolve it to its X display and window; under another video system they change nothing or return
 * a fixed answer. WatchTheActiveWindow has to run before the root window's property changes arrive
 * as the messages that ActiveWindowChanged and ManagerStarted examine. The Xlib error handler is
 * shared by the whole process, so it is swapped only briefly around queries on windows that may
 * vanish, with a sync on either side.
 */
#include "platform/sdl/SdlWindowManager.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

namespace vxsdl {
namespace {

// A running manager names its own check window on the root window, and that
// window names itself again; a manager that has gone leaves a stale name.
Window CheckWindowOf(Display* display, Window window, Atom check) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  Window named = None;
  // A missing property still returns Success, with type None, so the type, format and count decide
  // whether there is a value to read.
  if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                         &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1)
    named = *reinterpret_cast<Window*>(data);
  // Xlib can hand back a buffer even for a reply that fails the checks, such as an empty property,
  // so it is freed on every path.
  if (data != nullptr) XFree(data);
  return named;
}

// Null for a null window or one that is not on X11; `own` is written only on success.
Display* DisplayOf(SDL_Window* window, Window* own = nullptr) {
  SDL_SysWMinfo info;
  // SDL checks this version before filling the structure, so it must be set before the call.
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return nullptr;
  if (own != nullptr) *own = info.info.x11.window;
  return info.info.x11.display;
}

Window TransientFor(Display* display, Window window) {
  Window owner = None;
  return XGetTransientForHint(display, window, &owner) ? owner : None;
}

// Xlib's default handler ends the process on a protocol error; this one lets the failed request
// simply return nothing.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// The handler that was in place before IgnoreHarmlessError, which receives every error that one
// does not drop.
XErrorHandler g_handlerBefore = nullptr;

// Drops two errors that come from a window changing state between request and execution: an event
// sent to a window already destroyed, and focus given to a window not viewable. The request code
// is checked too, so the same errors from other requests still reach the earlier handler.
int IgnoreHarmlessError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  if (error->error_code == BadMatch && error->request_code == X_SetInputFocus) return 0;
  return g_handlerBefore != nullptr ? g_handlerBefore(display, error) : 0;
}

}  // namespace

bool HasWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // Without X11 the answer is true, so callers treat minimising as something the desktop can undo.
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  // Asking only for an existing atom creates nothing; None means no client of this server has ever
  // used the name, so no manager can have set it.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  const Window named = CheckWindowOf(display, DefaultRootWindow(display), check);
  if (named == None) return false;
  // X errors arrive late. Syncing first delivers those of earlier requests to the usual handler,
  // and the sync before restoring it keeps errors of this query from reaching that handler.
  XSync(display, False);
  auto* previous = XSetErrorHandler(IgnoreError);
  // If the root names window W, W must also name W. When W is destroyed the query fails,
  // CheckWindowOf returns None and the comparison is false.
  const bool alive = CheckWindowOf(display, named, check) == named;
  XSync(display, False);
  XSetErrorHandler(previous);
  return alive;
}

void SetWindowTitle(SDL_Window* window, const char* utf8) {
  // SDL goes first because it writes the same properties; the typed values below must be the last
  // ones written.
  SDL_SetWindowTitle(window, utf8);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
  // SDL writes the older name in the locale's code, the bytes typed as
  // Latin-1 in the "C" locale: both names carry their type.
  for (const Atom name : {XInternAtom(display, "_NET_WM_NAME", False), XA_WM_NAME})
    XChangeProperty(display, info.info.x11.window, name, utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8), int(std::strlen(utf8)));
  // Xlib buffers requests; without the flush the title could wait until some later call sends the
  // buffer.
  XFlush(display);
}

void KeepOffManagerFrames(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  // The flags, functions, decorations, input mode and status of the Motif
  // hints, read by every manager: decorations only, and none of them.
  constexpr long kDecorationsGiven = 2;
  // Xlib takes format 32 data as an array of C longs, even where a long has 64 bits, so an array
  // of 32-bit integers would be misread.
  const long hints[5] = {kDecorationsGiven, 0, 0, 0, 0};
  const Atom motifHints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, info.info.x11.window, motifHints, motifHints, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints), 5);
  // Where no client had named the Motif hints yet, SDL made the window
  // transient for the root window instead: a manager started later keeps
  // such a window above every other window of the program.
  if (TransientFor(display, info.info.x11.window) == DefaultRootWindow(display))
    XDeleteProperty(display, info.info.x11.window, XA_WM_TRANSIENT_FOR);
  XFlush(display);
}

namespace {

// Null for kAsMade tells StandOver to leave the window's type property untouched.
const char* TypeName(DesktopType type) {
  switch (type) {
    case DesktopType::kDialog:
      return "_NET_WM_WINDOW_TYPE_DIALOG";
    case DesktopType::kDropDownMenu:
      return "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU";
    case DesktopType::kTooltip:
      return "_NET_WM_WINDOW_TYPE_TOOLTIP";
    case DesktopType::kPopupMenu:
      return "_NET_WM_WINDOW_TYPE_POPUP_MENU";
    case DesktopType::kAsMade:
      break;
  }
  return nullptr;
}

}  // namespace

// Sets or clears the transient-for hint, then the type. A null owner removes the hint, so a window
// reused elsewhere does not stay tied to its former owner.
void StandOver(SDL_Window* window, SDL_Window* owner, DesktopType type) {
  Window own = None;
  Window ownerWindow = None;
  Display* display = DisplayOf(window, &own);
  // An owner that was given but has no X window stops everything here; going on would take it for
  // no owner and delete the hint.
  if (display == nullptr || (owner != nullptr && DisplayOf(owner, &ownerWindow) == nullptr)) return;
  if (ownerWindow != None)
    XSetTransientForHint(display, own, ownerWindow);
  else
    XDeleteProperty(display, own, XA_WM_TRANSIENT_FOR);
  if (const char* name = TypeName(type)) {
    // The property is a list of atoms, here of length one, so the atom is passed by its address.
    const Atom typeAtom = XInternAtom(display, name, False);
    XChangeProperty(display, own, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&typeAtom), 1);
  }
  XFlush(display);
}

namespace {

// The states the window asks for (_NET_WM_STATE), as it holds them now.
std::vector<Atom> NetStates(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<Atom> states;
  // Reads at most 64 states. An unset property has type None and gives an empty list.
  if (XGetWindowProperty(display, window, property, 0, 64, False, XA_ATOM, &type, &format, &count, &after,
                         &data) == Success &&
      type == XA_ATOM && format == 32) {
    const Atom* held = reinterpret_cast<Atom*>(data);
    states.assign(held, held + count);
  }
  if (data != nullptr) XFree(data);
  return states;
}

}  // namespace

namespace {

// Asks the window manager to add or remove one state of a shown window,
// whose states are the manager's.
void AskForState(Display* display, Window own, Atom property, Atom state, bool add) {
  constexpr long kRemove = 0;
  constexpr long kAdd = 1;
  constexpr long kFromAnApplication = 1;
  // Zeroed, so data.l[2], the place for a second state, stays 0 and the message changes one state
  // only.
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = own;
  event.xclient.message_type = property;
  event.xclient.format = 32;
  event.xclient.data.l[0] = add ? kAdd : kRemove;
  event.xclient.data.l[1] = long(state);
  event.xclient.data.l[3] = kFromAnApplication;
  // Sent to the root window with these masks because the manager listens there for its clients'
  // requests; the window itself would not pass it on.
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
}

}  // namespace

// Before a window is mapped its state list is the program's to write; once it is shown the manager
// owns the list and has to be asked. Hence the two branches.
void LeaveOffTaskBar(SDL_Window* window, LeftOff off) {
  Window own = None;
  Display* display = DisplayOf(window, &own);
  if (display == nullptr) return;
  const Atom property = XInternAtom(display, "_NET_WM_STATE", False);
  // Both states are listed whatever `off` is, so that a change also undoes the earlier choice:
  // going from kTaskBarAndPager to kTaskBar adds the first and removes the second.
  const std::pair<Atom, bool> wanted[] = {
      {XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False), off != LeftOff::kNone},
      {XInternAtom(display, "_NET_WM_STATE_SKIP_PAGER", False), off == LeftOff::kTaskBarAndPager}};
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0) {
    for (const auto& [state, add] : wanted) AskForState(display, own, property, state, add);
  } else {
    // The property is replaced whole, so the states already there are read first and kept. With
    // kTaskBar, {ABOVE, SKIP_PAGER} becomes {ABOVE, SKIP_TASKBAR}.
    std::vector<Atom> states = NetStates(display, own, property);
    const std::vector<Atom> before = states;
    for (const auto& [state, add] : wanted) {
      // Erasing before adding keeps a state from appearing twice when it was already set.
      states.erase(std::remove(states.begin(), states.end(), state), states.end());
      if (add) states.push_back(state);
    }
    if (states != before)
      XChangeProperty(display, own, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(states.data()), int(states.size()));
  }
  XFlush(display);
}

// Gives the position relative to the root window, whichever window the pointer is over. The result
// is false when the pointer is on another X screen; without X11, x and y are left unchanged.
bool PointerOnDesktop(SDL_Window* window, int& x, int& y) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  Window root = None;
  Window child = None;
  int windowX = 0;
  int windowY = 0;
  unsigned int buttons = 0;
  return XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &windowX, &windowY,
                       &buttons) != False;
}

namespace {

// NoSymbol for a key that is not one of these six; ModifiersHeldOnDesktop then leaves it out of
// its result.
KeySym ModifierSym(SDL_Keycode key) {
  switch (key) {
    case SDLK_LSHIFT:
      return XK_Shift_L;
    case SDLK_RSHIFT:
      return XK_Shift_R;
    case SDLK_LCTRL:
      return XK_Control_L;
    case SDLK_RCTRL:
      return XK_Control_R;
    case SDLK_LALT:
      return XK_Alt_L;
    case SDLK_RALT:
      return XK_Alt_R;
    default:
      return NoSymbol;
  }
}

}  // namespace

// The server's own key map: SDL's follows the key events it was sent, and
// misses a release that went to another program as much as the program does.
std::optional<std::vector<SDL_Keycode>> ModifiersHeldOnDesktop(SDL_Window* window,
                                                               std::span<const SDL_Keycode> keys) {
  Display* display = DisplayOf(window);
  if (display == nullptr) return std::nullopt;
  // One bit for each of the 256 possible keycodes.
  char map[32] = {};
  XQueryKeymap(display, map);
  std::vector<SDL_Keycode> held;
  for (SDL_Keycode key : keys) {
    const KeySym sym = ModifierSym(key);
    // Keycodes depend on the keyboard map, so they are looked up on each call. Zero means no key
    // produces the symbol, and is never a real keycode.
    const KeyCode code = sym != NoSymbol ? XKeysymToKeycode(display, sym) : 0;
    // Keycode 50 is byte 50 / 8 = 6, bit 50 % 8 = 2.
    if (code != 0 && (map[code / 8] >> (code % 8) & 1) != 0) held.push_back(key);
  }
  return held;
}

namespace {

// The desktop's active window; false where no manager says.
bool ActiveWindowOf(Display* display, Window& active) {
  const Atom property = XInternAtom(display, "_NET_ACTIVE_WINDOW", True);
  if (property == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const bool said = XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1, False, XA_WINDOW,
                                       &type, &format, &count, &after, &data) == Success &&
                    type == XA_WINDOW && format == 32 && count == 1;
  // `active` is always written, None when nothing was said. A manager can also say None itself,
  // and then the result is still true.
  active = said ? *reinterpret_cast<Window*>(data) : None;
  if (data != nullptr) XFree(data);
  return said;
}

// Whether `window` is one of `own` or lies in one of them.
bool HeldByOneOf(Display* display, Window window, const std::vector<Window>& own) {
  // Climbs from `window` towards the root, because the focus may be on a child of a program
  // window. The depth limit ends the walk even if the tree is rearranged meanwhile.
  const Window root = DefaultRootWindow(display);
  for (int depth = 0; window != None && window != root && depth < 64; ++depth) {
    if (std::find(own.begin(), own.end(), window) != own.end()) return true;
    Window rootReturned = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int childCount = 0;
    // Fails when the window has been destroyed, which also raises an X error: the caller must have
    // IgnoreError installed.
    if (!XQueryTree(display, window, &rootReturned, &parent, &children, &childCount)) return false;
    // Only the parent is wanted, but Xlib allocates the list of children as well.
    if (children != nullptr) XFree(children);
    window = parent;
  }
  return false;
}

}  // namespace

DesktopActivation WhoHasTheActivation(const std::vector<SDL_Window*>& ours) {
  // With no window to compare, or no X11 below, the program counts as holding the activation.
  if (ours.empty()) return DesktopActivation::kThisProcess;
  Display* display = DisplayOf(ours.front());
  if (display == nullptr) return DesktopActivation::kThisProcess;
  std::vector<Window> own;
  for (SDL_Window* window : ours) {
    Window x = None;
    // A window without an X counterpart is skipped, so the search list can be shorter than `ours`.
    if (DisplayOf(window, &x) != nullptr) own.push_back(x);
  }
  // A manager that has named no active window yet (one just started) has
  // given the activation to nobody, whatever window of its own holds the
  // X input focus meanwhile.
  Window active = None;
  if (!HasWindowManager(ours.front())) {
    int revert = 0;
    // With no manager to name an active window, the server's input focus is the only evidence.
    XGetInputFocus(display, &active, &revert);
  } else {
    // The result can be ignored because `active` is None whenever it is false, and the next test
    // covers that.
    ActiveWindowOf(display, active);
  }
  // None and PointerRoot are special focus values rather than windows, so they must not reach the
  // tree walk.
  if (active == None || active == PointerRoot || active == DefaultRootWindow(display))
    return DesktopActivation::kNobody;
  // A window gone meanwhile has no parent to ask for.
  XSync(display, False);
  auto* previous = XSetErrorHandler(IgnoreError);
  const bool held = HeldByOneOf(display, active, own);
  XSync(display, False);
  XSetErrorHandler(previous);
  return held ? DesktopActivation::kThisProcess : DesktopActivation::kOtherProgram;
}

void WatchTheActiveWindow(SDL_Window* any) {
  Display* display = DisplayOf(any);
  if (display == nullptr) return;
  XWindowAttributes attributes;
  const Window root = DefaultRootWindow(display);
  if (!XGetWindowAttributes(display, root, &attributes)) return;
  // XSelectInput replaces this client's whole mask for the window, so the events already selected
  // on the root are added back; otherwise they would stop arriving.
  XSelectInput(display, root, attributes.your_event_mask | PropertyChangeMask);
  // SDL does not deliver raw window-system events until they are enabled.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

// Any change of the property counts, its deletion included, since the message does not carry the
// new value; WhoHasTheActivation reads it.
bool ActiveWindowChanged(const SDL_SysWMmsg& message) {
  if (message.subsystem != SDL_SYSWM_X11) return false;
  const XEvent& event = message.msg.x11.event;
  if (event.type != PropertyNotify) return false;
  Display* display = event.xproperty.display;
  return event.xproperty.window == DefaultRootWindow(display) &&
         event.xproperty.atom == XInternAtom(display, "_NET_ACTIVE_WINDOW", True);
}

SDL_Window* PointerMovedIn(const SDL_SysWMmsg& message, const std::vector<SDL_Window*>& ours, int& x,
                           int& y) {
  if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != MotionNotify) return nullptr;
  const XMotionEvent& motion = message.msg.x11.event.xmotion;
  for (SDL_Window* window : ours) {
    Window own = None;
    if (DisplayOf(window, &own) == nullptr || own != motion.window) continue;
    // Root coordinates do not depend on where the window stands, so they hold even if it moves
    // before the message is handled. Without a match x and y are not written.
    x = motion.x_root;
    y = motion.y_root;
    return window;
  }
  return nullptr;
}

// Only a newly written value counts; a manager that deletes the property as it leaves does not
// look like a start.
bool ManagerStarted(const SDL_SysWMmsg& message) {
  if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != PropertyNotify) return false;
  const XPropertyEvent& property = message.msg.x11.event.xproperty;
  return property.window == DefaultRootWindow(property.display) && property.state == PropertyNewValue &&
         property.atom == XInternAtom(property.display, "_NET_SUPPORTING_WM_CHECK", True);
}

bool ShownWithoutTheKeyboard(SDL_Window* window) {
  Window own = None;
  Display* display = DisplayOf(window, &own);
  XWindowAttributes attributes;
  // IsViewable requires every ancestor to be mapped too, so a window inside an unmapped frame
  // counts as not shown.
  if (display == nullptr || !XGetWindowAttributes(display, own, &attributes) ||
      attributes.map_state != IsViewable)
    return false;
  Window focused = None;
  int revert = 0;
  XGetInputFocus(display, &focused, &revert);
  // The comparison is exact: focus on a child window, on PointerRoot or on nothing all count as
  // the window lacking the keyboard.
  return focused != own;
}

void IgnoreHarmlessXErrors() {
  const XErrorHandler before = XSetErrorHandler(IgnoreHarmlessError);
  // On a repeated call the previous handler is IgnoreHarmlessError itself; saving it would make it
  // call itself without end.
  if (before != IgnoreHarmlessError) g_handlerBefore = before;
}

}  // namespace vxsdl
