#include "platform/sdl/DesktopClipboard.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>

#include <chrono>

namespace vxsdl {
namespace {

using Clock = std::chrono::steady_clock;

// An owner that stops answering is given up after this long, and one that
// hands over more than this is refused: a paste never hangs the program.
constexpr auto kPatience = std::chrono::seconds(5);
constexpr std::size_t kMaxText = std::size_t(64) << 20;

struct PropertyEvent {
  Window window;
  Atom property;
};

Bool IsSelectionNotify(Display*, XEvent* event, XPointer arg) {
  const auto* wanted = reinterpret_cast<const PropertyEvent*>(arg);
  return event->type == SelectionNotify && event->xselection.requestor == wanted->window;
}

Bool IsNewValue(Display*, XEvent* event, XPointer arg) {
  const auto* wanted = reinterpret_cast<const PropertyEvent*>(arg);
  return event->type == PropertyNotify && event->xproperty.window == wanted->window &&
         event->xproperty.atom == wanted->property && event->xproperty.state == PropertyNewValue;
}

Bool IsAnyNotice(Display*, XEvent* event, XPointer arg) {
  const auto* wanted = reinterpret_cast<const PropertyEvent*>(arg);
  return (event->type == PropertyNotify && event->xproperty.window == wanted->window) ||
         (event->type == SelectionNotify && event->xselection.requestor == wanted->window);
}

}  // namespace

struct DesktopClipboard::Connection {
  Display* display = nullptr;
  Window window = 0;
  Atom clipboard = 0, utf8 = 0, incr = 0, property = 0;
  int fixesEvents = -1;  // the first XFixes event code; -1 without XFixes
  Window ownOwner = 0;

  ~Connection() {
    if (display == nullptr) return;
    XDestroyWindow(display, window);
    XCloseDisplay(display);
  }

  // Waits for the event `match` picks, up to the deadline.
  bool WaitFor(Bool (*match)(Display*, XEvent*, XPointer), Clock::time_point deadline, XEvent& event) {
    PropertyEvent wanted{window, property};
    XFlush(display);
    while (!XCheckIfEvent(display, &event, match, reinterpret_cast<XPointer>(&wanted))) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return false;
      pollfd fd{ConnectionNumber(display), POLLIN, 0};
      poll(&fd, 1, int(left.count()));
    }
    return true;
  }

  // Takes the property's value off the window (which asks a sender of parts
  // for the next); its type and bytes.
  bool Take(Atom& type, std::string& bytes) {
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, property, 0, long(kMaxText / 4 + 1), True,
                                          AnyPropertyType, &type, &format, &count, &after, &data);
    const bool taken = status == Success && after == 0;
    if (taken && data != nullptr)
      bytes.assign(reinterpret_cast<const char*>(data), count * std::size_t(format / 8));
    if (data != nullptr) XFree(data);
    return taken;
  }

  // The parts of an incremental transfer, until the empty one that ends it.
  // A notice of a value already taken finds the property gone.
  std::optional<std::string> TakeParts(Clock::time_point deadline) {
    std::string text;
    for (;;) {
      XEvent event;
      Atom type = 0;
      std::string part;
      if (!WaitFor(IsNewValue, deadline, event) || !Take(type, part)) return std::nullopt;
      if (type == 0) continue;
      if (part.empty()) return text;
      if (text.size() + part.size() > kMaxText) return std::nullopt;
      text += part;
    }
  }

  // Notices left from an earlier transfer.
  void ForgetNotices() {
    XEvent event;
    PropertyEvent wanted{window, property};
    while (XCheckIfEvent(display, &event, IsAnyNotice, reinterpret_cast<XPointer>(&wanted))) {
    }
  }

  std::optional<std::string> Read() {
    const Window owner = XGetSelectionOwner(display, clipboard);
    if (owner == 0 || owner == ownOwner) return std::nullopt;
    const auto deadline = Clock::now() + kPatience;
    ForgetNotices();
    XConvertSelection(display, clipboard, utf8, property, window, CurrentTime);
    XEvent event;
    if (!WaitFor(IsSelectionNotify, deadline, event) || event.xselection.property == 0) return std::nullopt;
    Atom type = 0;
    std::string text;
    if (!Take(type, text)) return std::nullopt;
    if (type == incr) return TakeParts(deadline);
    if (type != utf8) return std::nullopt;
    return text;
  }

  // Whether the clipboard changed owner (or was set again) since last asked.
  bool OwnerChanged() {
    bool changed = false;
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      changed |= event.type == fixesEvents + XFixesSelectionNotify;
    }
    return changed;
  }
};

DesktopClipboard::DesktopClipboard(bool onX) {
  Display* display = onX ? XOpenDisplay(nullptr) : nullptr;
  if (display == nullptr) return;
  x_ = std::make_unique<Connection>();
  x_->display = display;
  XSetWindowAttributes attributes{};
  attributes.event_mask = PropertyChangeMask;
  x_->window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, InputOnly, CopyFromParent,
                             CWEventMask, &attributes);
  x_->clipboard = XInternAtom(display, "CLIPBOARD", False);
  x_->utf8 = XInternAtom(display, "UTF8_STRING", False);
  x_->incr = XInternAtom(display, "INCR", False);
  x_->property = XInternAtom(display, "VX_CLIPBOARD", False);
  int errors = 0;
  if (XFixesQueryExtension(display, &x_->fixesEvents, &errors)) {
    XFixesSelectSelectionInput(display, x_->window, x_->clipboard,
                               XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
  } else {
    x_->fixesEvents = -1;
  }
  XFlush(display);
}

DesktopClipboard::~DesktopClipboard() = default;

void DesktopClipboard::TookOwnership(SDL_Window* window) {
  if (x_ == nullptr) return;
  // Asked on SDL's own connection, the answer comes after SDL's claim; on
  // another it could come before.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  Display* display =
      window != nullptr && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11
          ? info.info.x11.display
          : x_->display;
  x_->ownOwner = XGetSelectionOwner(display, x_->clipboard);
}

bool DesktopClipboard::Changed() {
  if (x_ == nullptr || x_->fixesEvents < 0) return true;
  changed_ |= x_->OwnerChanged();
  return changed_;
}

std::optional<std::string> DesktopClipboard::Text() {
  changed_ = false;
  if (x_ != nullptr) return x_->Read();
  char* utf8 = SDL_GetClipboardText();
  if (utf8 == nullptr) return std::nullopt;
  std::string text(utf8);
  SDL_free(utf8);
  return text;
}

}  // namespace vxsdl
