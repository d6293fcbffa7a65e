/*
 * Creates, links, looks up and destroys windows, and answers the API's questions about their
 * relatives, fields, properties and text. Windows sit in one handle table and form a tree of
 * handles: a window names its parent, the parent lists its children top first, and the desktop,
 * made on first use, is the root. CreateWindowExW registers and links a window, then runs the
 * creation messages, and a refusal ends in DestroyWindow, which frees a subtree from the leaves
 * up. Handlers may destroy windows, so a Window pointer must be looked up again after a message is
 * sent.
 */
#include "platform/windows/window/WindowTree.h"

#include <algorithm>
#include <cstring>

#include "platform/base/HandleTable.h"
#include "platform/windows/backend/BackEnd.h"
#include "platform/windows/exchange/Clipboard.h"
#include "platform/windows/input/Caret.h"
#include "platform/windows/input/Focus.h"
#include "platform/windows/messages/MessageCodes.h"
#include "platform/windows/messages/MessageQueue.h"
#include "platform/windows/messages/Timers.h"
#include "platform/windows/painting/Painting.h"
#include "platform/windows/painting/SystemMetrics.h"
#include "platform/windows/window/UserStrings.h"
#include "platform/windows/window/WindowGeometry.h"
#include "platform/windows/window/WindowObject.h"

namespace vxwin {
namespace {

// Never destroyed: a library may destroy its windows when it is unloaded,
// after the program's own statics are gone.
HandleTable<Window>& Windows() {
  // Built on the first call, so code running during static initialisation can already use the
  // table.
  static auto* const windows = new HandleTable<Window>;
  return *windows;
}

// Set when the desktop is made; until then it is the default id, which matches no running thread.
std::thread::id g_uiThread;

// Builds the root by hand instead of through NewWindow, as it has no class and no procedure. Its
// parent stays 0, and that is how the rest of the code tells the desktop from other windows.
HWND MakeDesktop() {
  g_uiThread = std::this_thread::get_id();
  auto w = std::make_unique<Window>();
  w->style = WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  w->rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  w->client = w->rect;
  w->normalRect = w->rect;
  // Nothing presents the screen's own pixels, so its surface holds none: a
  // DC on the screen measures, and what it draws is clipped away.
  w->surface = std::make_unique<Surface>();
  // Taken before the move, which leaves w empty; the handle is known only once the table has the
  // window.
  Window* raw = w.get();
  raw->handle = Windows().Add(std::move(w));
  return raw->handle;
}

HWND DesktopHandle() {
  // The static makes the desktop once. MakeDesktop must not reach this function itself, for
  // instance through IsTopLevel, because re-entering the initialisation of a static is undefined.
  static const HWND desktop = MakeDesktop();
  return desktop;
}

// Tells one ancestor after another, climbing while the current window is a child without
// WS_EX_NOPARENTNOTIFY. wParam is built once, so each hears of the original window: for a button
// in a group box in a popup dialog, the group box is told, then the dialog, and there the climb
// ends.
void SendParentNotify(HWND hwnd, UINT event) {
  const Window* w = Find(hwnd);
  const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(event), static_cast<WORD>(w ? w->id : 0));
  while (w && (w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOPARENTNOTIFY) && !IsTopLevel(*w)) {
    const HWND parent = w->parent;
    SendMessageW(parent, WM_PARENTNOTIFY, wParam, static_cast<LPARAM>(hwnd));
    // Looked up after the send; if the handler destroyed the parent this is null and the climb
    // stops.
    w = Find(parent);
  }
}

// Adds the window before its children, so the list read backwards has children before parents,
// which DestroyWindow relies on. An unknown handle adds nothing.
void AppendSubtree(HWND hwnd, std::vector<HWND>& out) {
  const Window* w = Find(hwnd);
  if (!w) return;
  out.push_back(hwnd);
  const std::vector<HWND> children = w->children;
  for (HWND c : children) AppendSubtree(c, out);
}

// A default x makes y irrelevant and a default width makes height irrelevant. On a 1920 by 1080
// screen a top-level window with default size starts from 1440 by 810, a child from an empty
// rectangle. Negative sizes become 0.
RECT InitialRect(const Window& w, int x, int y, int width, int height) {
  const bool child = (w.style & WS_CHILD) != 0;
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) {
    width = child ? 0 : GetSystemMetrics(SM_CXSCREEN) * 3 / 4;
    height = child ? 0 : GetSystemMetrics(SM_CYSCREEN) * 3 / 4;
  }
  const SIZE size = TopLevelSize(w, std::max(width, 0), std::max(height, 0));
  return {x, y, x + size.cx, y + size.cy};
}

// Windows with a sizing frame or an overlapped style are asked for their
// size limits before they exist on screen.
void ApplySizeLimits(HWND hwnd) {
  Window* w = Find(hwnd);
  // Leaves out popups and children without a sizing frame, which keep the size they were given.
  if (!w || (!(w->style & WS_THICKFRAME) && (w->style & (WS_POPUP | WS_CHILD)))) return;
  const MINMAXINFO info = SizeLimits(hwnd);
  // SizeLimits asks the window by message, so the earlier pointer may be stale.
  if (!(w = Find(hwnd))) return;
  // The lower bound is held to the upper one because std::clamp is undefined when they cross. With
  // a minimum of 200, a maximum of 150 and a width of 300, the bounds are 150 and 150 and the
  // result is 150.
  const LONG width = std::clamp(Width(w->rect), std::min(info.ptMinTrackSize.x, info.ptMaxTrackSize.x),
                                info.ptMaxTrackSize.x);
  const LONG height = std::clamp(Height(w->rect), std::min(info.ptMinTrackSize.y, info.ptMaxTrackSize.y),
                                 info.ptMaxTrackSize.y);
  w->rect.right = w->rect.left + width;
  w->rect.bottom = w->rect.top + height;
}

// Registers the window and links it under its parent, with nothing sent yet to its procedure. The
// class's window count goes up here and down again in FreeWindow, so the two must stay paired.
Window* NewWindow(WindowClass* cls, DWORD exStyle, DWORD style, Window& parent, HWND owner, HMENU menu,
                  HINSTANCE instance) {
  auto w = std::make_unique<Window>();
  w->cls = cls;
  w->proc = cls->proc;
  // Starts hidden whatever was asked for; CreateWindowExW shows the window after the creation
  // messages have succeeded.
  w->style = style & ~WS_VISIBLE;
  w->exStyle = exStyle;
  w->instance = instance;
  w->id = menu;
  w->parent = parent.handle;
  w->owner = owner;
  w->extra.assign(cls->windowExtra, 0);
  Window* raw = w.get();
  raw->handle = Windows().Add(std::move(w));
  ++cls->windowCount;
  // New children go below their siblings, so the first one created stays on top; other windows
  // start at the top.
  LinkWindow(parent, raw->handle, (style & WS_CHILD) ? HWND_BOTTOM : HWND_TOP);
  return raw;
}

// Works out both positions before the first send, since w can't be trusted after it. The origin is
// that of the client area in the parent's client coordinates: a window at 10 with a client offset
// of 8 reports 18. Coordinates are cut to 16 bits and must be read back as signed.
void SendSizeAndMove(HWND hwnd) {
  const Window* w = Find(hwnd);
  if (!w) return;
  const LPARAM size = MAKELPARAM(static_cast<WORD>(Width(w->client)), static_cast<WORD>(Height(w->client)));
  const POINT origin{w->rect.left + w->client.left, w->rect.top + w->client.top};
  SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, size);
  SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
}

// Runs the creation messages; false when the window refused to be created.
bool RunCreation(HWND hwnd, CREATESTRUCTW& cs) {
  ApplySizeLimits(hwnd);
  // The two messages refuse differently: WM_NCCREATE with 0, WM_CREATE with -1.
  if (!SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) return false;
  if (!Find(hwnd)) return false;
  // Comes before WM_CREATE so that its handler finds a client area already worked out.
  RecalcClientRect(hwnd, false);
  if (SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) return false;
  if (!Find(hwnd)) return false;
  SendSizeAndMove(hwnd);
  SendParentNotify(hwnd, WM_CREATE);
  return Find(hwnd) != nullptr;
}

// Searching the desktop's children is enough, as CreateWindowExW puts owned windows there. The
// result is a separate list that stays usable while its windows are destroyed.
std::vector<HWND> OwnedWindows(HWND owner) {
  std::vector<HWND> owned;
  for (HWND top : Desktop().children)
    if (const Window* w = Find(top); w && w->owner == owner) owned.push_back(top);
  return owned;
}

// Takes the window off its parent's list but leaves w.parent as it was; a caller that moves the
// window sets the new parent itself.
void Unlink(Window& w) {
  if (Window* parent = Find(w.parent)) {
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), w.handle), siblings.end());
  }
}

// Doesn't touch children, so the caller has to free them first.
void FreeWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return;
  // Asked before Remove, after which w must no longer be used.
  const bool topLevel = IsTopLevel(*w);
  Unlink(*w);
  --w->cls->windowCount;
  Windows().Remove(hwnd);
  if (topLevel) CurrentBackEnd().WindowDestroyed(hwnd);
}

// Makes the other modules drop what they keep under these handles. DestroyWindow calls it before
// freeing anything, while the handles can still be looked up.
void ForgetEverywhere(const std::vector<HWND>& going) {
  for (HWND h : going) {
    ForgetFocus(h);
    ForgetCaretOwner(h);
    KillWindowTimers(h);
    ForgetClipboardWindow(h);
    PurgeMessagesFor(h);
    ReleaseWindowDcs(h);
  }
}

// Turns a property name into a text key. An atom becomes "#" and one character holding its number,
// so 0xC001 gives "#" and U+C001, not the digits "#49153".
std::u16string PropKey(LPCWSTR name) {
  if (IS_INTRESOURCE(name)) {
    std::u16string key = u"#";
    key.push_back(char16_t(reinterpret_cast<std::uintptr_t>(name)));
    return key;
  }
  return FromWide(name);
}

// A null class or window name matches anything. Class names compare without regard to case, window
// text exactly.
bool MatchesName(const Window& w, LPCWSTR className, LPCWSTR windowName) {
  if (className) {
    const bool byAtom = IS_INTRESOURCE(className);
    if (byAtom ? w.cls->atom != reinterpret_cast<std::uintptr_t>(className)
               : !EqualNoCase(w.cls->name, FromWide(className)))
      return false;
  }
  return !windowName || w.text == FromWide(windowName);
}

}  // namespace

std::thread::id UiThread() { return g_uiThread; }

// 0 gives null, which ends the climbs through parents once they pass the desktop.
Window* Find(HWND hwnd) { return hwnd ? Windows().Find(hwnd) : nullptr; }
Window& Desktop() { return *Windows().Find(DesktopHandle()); }
// Goes by place in the tree, not by style: a WS_CHILD window directly under the desktop counts,
// the desktop itself doesn't.
bool IsTopLevel(const Window& w) { return w.parent == DesktopHandle(); }

Window* TopLevelOf(HWND hwnd) {
  Window* w = Find(hwnd);
  while (w && w->parent && !IsTopLevel(*w)) w = Find(w->parent);
  // The desktop ends the climb at once with a parent of 0 and so becomes null here.
  return w && w->parent ? w : nullptr;
}

// Adds up the window and client offsets of the ancestors below the desktop. For a child at (10,
// 20) in a top-level window at (100, 50) whose client area starts at (8, 31), the window's origin
// is (118, 101).
POINT ScreenOrigin(const Window& w, bool client) {
  POINT p{w.rect.left + (client ? w.client.left : 0), w.rect.top + (client ? w.client.top : 0)};
  for (const Window* a = Find(w.parent); a && a->parent; a = Find(a->parent)) {
    p.x += a->rect.left + a->client.left;
    p.y += a->rect.top + a->client.top;
  }
  return p;
}

// The screen origin less the top-level window's corner: a child at (118, 101) in a window at (100,
// 50) lies at (18, 51) on its surface. The desktop has no top-level window and keeps screen
// coordinates.
POINT SurfaceOrigin(const Window& w, bool client) {
  const POINT screen = ScreenOrigin(w, client);
  const Window* top = TopLevelOf(w.handle);
  if (!top) return screen;
  return {screen.x - top->rect.left, screen.y - top->rect.top};
}

// The climb includes the desktop, so it needs the WS_VISIBLE that MakeDesktop gives it.
bool IsShown(const Window& w) {
  for (const Window* a = &w; a; a = Find(a->parent))
    if (!(a->style & WS_VISIBLE)) return false;
  return true;
}

bool IsSelfOrDescendant(HWND ancestor, HWND hwnd) {
  for (const Window* w = Find(hwnd); w; w = Find(w->parent))
    if (w->handle == ancestor) return true;
  return false;
}

std::vector<HWND> Subtree(HWND hwnd) {
  std::vector<HWND> out;
  AppendSubtree(hwnd, out);
  return out;
}

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

SIZE TopLevelSize(const Window& w, LONG width, LONG height) {
  if (!IsTopLevel(w)) return {width, height};
  return {std::min<LONG>(width, GetSystemMetrics(SM_CXMAXTRACK)),
          std::min<LONG>(height, GetSystemMetrics(SM_CYMAXTRACK))};
}

}  // namespace vxwin

using vxwin::Find;
using vxwin::Window;

HWND GetDesktopWindow() { return vxwin::DesktopHandle(); }

// Order matters: the window is linked, given its rectangle and, when top-level, its surface before
// the first creation message, so handlers find a complete window. It is shown last.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  vxwin::WindowClass* cls = vxwin::FindClass(instance, className);
  if (!cls) return 0;
  Window* parentWindow = parent ? Find(parent) : &vxwin::Desktop();
  // A child must name its parent; other windows without one go under the desktop. A stale parent
  // handle fails instead of falling back to the desktop.
  if (!parentWindow || ((style & WS_CHILD) && !parent)) return 0;
  HWND owner = 0;
  // For a window that isn't a child, the parent argument names an owner. The top-level window
  // above it is taken, so passing a button makes its dialog the owner, and the new window itself
  // hangs under the desktop.
  if (!(style & WS_CHILD) && parentWindow->parent) {
    owner = vxwin::TopLevelOf(parent)->handle;
    parentWindow = &vxwin::Desktop();
  }
  Window* w =
      vxwin::NewWindow(cls, exStyle, style, *parentWindow, owner, (style & WS_CHILD) ? menu : 0, instance);
  w->rect = vxwin::InitialRect(*w, x, y, width, height);
  w->normalRect = w->rect;
  const HWND hwnd = w->handle;
  if (vxwin::IsTopLevel(*w)) {
    w->surface = std::make_unique<Surface>();
    w->surface->ResizeLater(vxwin::Width(w->rect), vxwin::Height(w->rect));
    vxwin::CurrentBackEnd().WindowCreated(hwnd);
  }
  // Describes the rectangle after defaults were resolved, so handlers don't see CW_USEDEFAULT. The
  // style is the caller's and still has the WS_VISIBLE that NewWindow removed.
  CREATESTRUCTW cs;
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.x = w->rect.left;
  cs.y = w->rect.top;
  cs.cx = vxwin::Width(w->rect);
  cs.cy = vxwin::Height(w->rect);
  cs.style = static_cast<LONG>(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;
  if (!vxwin::RunCreation(hwnd, cs)) {
    // Returns FALSE without effect if a handler has already destroyed the window.
    DestroyWindow(hwnd);
    return 0;
  }
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  // Showing the window runs its handlers too, and they may have destroyed it.
  return IsWindow(hwnd) ? hwnd : 0;
}

// Refuses the desktop and a window already on its way out, so a WM_DESTROY handler calling this
// for its own window gets FALSE instead of recursing.
BOOL DestroyWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || !w->parent || w->destroying) return FALSE;
  w->destroying = true;
  vxwin::SendParentNotify(hwnd, WM_DESTROY);
  // Done while the window and its relatives are still linked. The flags rule out any change but
  // hiding.
  if (IsWindowVisible(hwnd))
    SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Owned windows aren't in the subtree, so each goes through a complete destruction of its own
  // first.
  for (HWND owned : vxwin::OwnedWindows(hwnd)) DestroyWindow(owned);
  const std::vector<HWND> going = vxwin::Subtree(hwnd);
  // Marks the descendants too, so that a handler can't start a second destruction of a window
  // already in the list.
  for (HWND h : going)
    if (Window* d = Find(h)) d->destroying = true;
  vxwin::ForgetEverywhere(going);
  // WM_DESTROY runs parents first, with the children still there. The second pass runs backwards,
  // so a dialog holding a button loses the button first and the parent is still in the table when
  // the child unlinks.
  for (HWND h : going) SendMessageW(h, WM_DESTROY, 0, 0);
  for (auto it = going.rbegin(); it != going.rend(); ++it) {
    SendMessageW(*it, WM_NCDESTROY, 0, 0);
    vxwin::FreeWindow(*it);
  }
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return Find(hwnd) ? TRUE : FALSE; }

// Goes by style: a child answers its parent, a popup its owner, and an overlapped window 0 even
// when it has an owner.
HWND GetParent(HWND hwnd) {
  const Window* w = Find(hwnd);
  if (!w) return 0;
  if (w->style & WS_CHILD) return w->parent;
  return (w->style & WS_POPUP) ? w->owner : 0;
}

// Moves a window to the top of another parent's children. Neither its style nor its position
// numbers change; the position now counts from the new parent's client area.
HWND SetParent(HWND child, HWND newParent) {
  Window* w = Find(child);
  Window* parent = newParent ? Find(newParent) : &vxwin::Desktop();
  // Refusing the window itself and its descendants keeps the tree free of loops, in which the
  // climbs through parents would not end.
  if (!w || !w->parent || !parent || vxwin::IsSelfOrDescendant(child, newParent)) return 0;
  const HWND old = w->parent;
  const bool wasTopLevel = vxwin::IsTopLevel(*w);
  // Must come before Unlink, while the window still has its old place.
  if (IsWindowVisible(child)) vxwin::InvalidateUnder(child);
  vxwin::Unlink(*w);
  w->parent = parent->handle;
  vxwin::LinkWindow(*parent, child, HWND_TOP);
  const bool topLevel = vxwin::IsTopLevel(*w);
  // Surface and back end follow the change of level: a window that becomes top-level gets both,
  // with its size capped, and one that stops being top-level gives them up.
  if (topLevel && !wasTopLevel) {
    const SIZE size = vxwin::TopLevelSize(*w, vxwin::Width(w->rect), vxwin::Height(w->rect));
    w->rect.right = w->rect.left + size.cx;
    w->rect.bottom = w->rect.top + size.cy;
    w->surface = std::make_unique<Surface>();
    w->surface->ResizeLater(vxwin::Width(w->rect), vxwin::Height(w->rect));
    vxwin::CurrentBackEnd().WindowCreated(child);
  } else if (!topLevel && wasTopLevel) {
    w->surface.reset();
    vxwin::CurrentBackEnd().WindowDestroyed(child);
  }
  if (IsWindowVisible(child)) InvalidateRect(child, nullptr, TRUE);
  return old == vxwin::DesktopHandle() ? GetDesktopWindow() : old;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  const Window* w = Find(hwnd);
  if (!w || !w->parent) return 0;
  // Unlike GetParent this ignores style, so a top-level window answers the desktop.
  if (flags == GA_PARENT) return w->parent;
  const Window* top = vxwin::TopLevelOf(hwnd);
  if (flags == GA_ROOT) return top->handle;
  if (flags != GA_ROOTOWNER) return 0;
  while (top->owner && Find(top->owner)) top = Find(top->owner);
  return top->handle;
}

// Children are kept top first, so next means further down and previous further up. The desktop has
// no parent and answers 0 for sibling relations.
HWND GetWindow(HWND hwnd, UINT relation) {
  const Window* w = Find(hwnd);
  if (!w) return 0;
  if (relation == GW_OWNER) return w->owner;
  if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
  const Window* parent = Find(w->parent);
  if (!parent) return 0;
  const auto& siblings = parent->children;
  const auto it = std::find(siblings.begin(), siblings.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST:
      return siblings.front();
    case GW_HWNDLAST:
      return siblings.back();
    case GW_HWNDNEXT:
      return it + 1 < siblings.end() ? *(it + 1) : 0;
    case GW_HWNDPREV:
      return it != siblings.begin() ? *(it - 1) : 0;
    default:
      return 0;
  }
}

HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD); }

BOOL IsChild(HWND parent, HWND hwnd) {
  const Window* w = Find(hwnd);
  return w && (w->style & WS_CHILD) && parent != hwnd && vxwin::IsSelfOrDescendant(parent, hwnd);
}

// Negative indices name fields of the window; from 0 up they are byte offsets into its extra
// memory.
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  const Window* w = Find(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
      return w->instance;
    case GWLP_HWNDPARENT:
      return GetParent(hwnd);
    case GWLP_ID:
      return static_cast<LONG_PTR>(w->id);
    case GWL_STYLE:
      // Passing through LONG extends the sign, so a style with WS_POPUP comes back negative.
      return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
      return static_cast<LONG>(w->exStyle);
    case GWLP_USERDATA:
      return w->userData;
    default:
      break;
  }
  // The whole value must fit: with 12 extra bytes and an 8-byte LONG_PTR, 4 is the last valid
  // offset. Negative indices are sorted out first, since the sum is unsigned and could wrap into
  // range.
  if (index < 0 || index + sizeof(LONG_PTR) > w->extra.size()) return 0;
  LONG_PTR value;
  // Copied as bytes because the offset need not be aligned.
  std::memcpy(&value, w->extra.data() + index, sizeof value);
  return value;
}

namespace {

LONG_PTR SetStyle(HWND hwnd, int index, DWORD value) {
  const LONG_PTR old = GetWindowLongPtrW(hwnd, index);
  // The WM_STYLECHANGING handler may edit styleNew, and what it leaves there is stored. The frame
  // isn't recalculated here; that takes a SetWindowPos with SWP_FRAMECHANGED.
  STYLESTRUCT change{static_cast<DWORD>(old), value};
  SendMessageW(hwnd, WM_STYLECHANGING, index, reinterpret_cast<LPARAM>(&change));
  Window* w = Find(hwnd);
  if (!w) return 0;
  (index == GWL_STYLE ? w->style : w->exStyle) = change.styleNew;
  SendMessageW(hwnd, WM_STYLECHANGED, index, reinterpret_cast<LPARAM>(&change));
  return old;
}

}  // namespace

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  Window* w = Find(hwnd);
  if (!w || !w->parent) return 0;
  const LONG_PTR old = GetWindowLongPtrW(hwnd, index);
  switch (index) {
    case GWLP_WNDPROC:
      w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE:
      w->instance = static_cast<HINSTANCE>(value);
      return old;
    case GWLP_ID:
      w->id = static_cast<UINT_PTR>(value);
      return old;
    case GWLP_USERDATA:
      w->userData = value;
      return old;
    case GWL_STYLE:
    case GWL_EXSTYLE:
      return SetStyle(hwnd, index, static_cast<DWORD>(value));
    case GWLP_HWNDPARENT:
      // Changes the owner, not the place in the tree, which is SetParent's work.
      if (!(w->style & WS_CHILD)) w->owner = static_cast<HWND>(value);
      return old;
    default:
      break;
  }
  if (index < 0 || index + sizeof(LONG_PTR) > w->extra.size()) return 0;
  std::memcpy(w->extra.data() + index, &value, sizeof value);
  return old;
}

LONG GetWindowLongW(HWND hwnd, int index) {
  const Window* w = Find(hwnd);
  // A procedure's address may not fit in a LONG, so it is refused rather than cut short.
  if (!w || index == GWLP_WNDPROC) return 0;
  if (index < 0) return static_cast<LONG>(GetWindowLongPtrW(hwnd, index));
  // Four bytes are enough here, so with 12 extra bytes offsets up to 8 are valid.
  if (index + sizeof(LONG) > w->extra.size()) return 0;
  LONG value;
  std::memcpy(&value, w->extra.data() + index, sizeof value);
  return value;
}

LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
  Window* w = Find(hwnd);
  if (!w || index == GWLP_WNDPROC) return 0;
  if (index < 0) return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, value));
  if (index + sizeof(LONG) > w->extra.size()) return 0;
  const LONG old = GetWindowLongW(hwnd, index);
  std::memcpy(w->extra.data() + index, &value, sizeof value);
  return old;
}

int GetDlgCtrlID(HWND hwnd) {
  const Window* w = Find(hwnd);
  return w && (w->style & WS_CHILD) ? static_cast<int>(w->id) : 0;
}

// Looks at direct children alone; when two share an id, the one higher in the z-order is found.
HWND GetDlgItem(HWND parent, int id) {
  const Window* w = Find(parent);
  if (!w) return 0;
  for (HWND c : w->children)
    if (GetDlgCtrlID(c) == id) return c;
  return 0;
}

BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE data) {
  Window* w = Find(hwnd);
  if (!w || !name) return FALSE;
  const std::u16string key = vxwin::PropKey(name);
  // Names match without regard to case. An existing entry keeps its spelling and gets the new
  // value.
  for (auto& [k, v] : w->props)
    if (vxwin::EqualNoCase(k, key)) {
      v = data;
      return TRUE;
    }
  w->props.emplace_back(key, data);
  return TRUE;
}

HANDLE GetPropW(HWND hwnd, LPCWSTR name) {
  const Window* w = Find(hwnd);
  if (!w || !name) return 0;
  const std::u16string key = vxwin::PropKey(name);
  for (auto& [k, v] : w->props)
    if (vxwin::EqualNoCase(k, key)) return v;
  return 0;
}

// Hands the stored value back to the caller; whatever it refers to isn't released here.
HANDLE RemovePropW(HWND hwnd, LPCWSTR name) {
  Window* w = Find(hwnd);
  if (!w || !name) return 0;
  const std::u16string key = vxwin::PropKey(name);
  auto& props = w->props;
  for (auto it = props.begin(); it != props.end(); ++it)
    if (vxwin::EqualNoCase(it->first, key)) {
      const HANDLE data = it->second;
      props.erase(it);
      return data;
    }
  return 0;
}

// Answers -1 when there is nothing to enumerate, otherwise the last callback's result; 0 from the
// callback stops the loop. The names point into the local copy, so a callback must copy one it
// wants to keep.
int EnumPropsExW(HWND hwnd, PROPENUMPROCEXW callback, LPARAM data) {
  const Window* w = Find(hwnd);
  if (!w || !callback || w->props.empty()) return -1;
  // A copy: the callback may remove properties.
  auto props = w->props;
  BOOL result = TRUE;
  for (auto& [name, value] : props)
    if (!(result = callback(hwnd, name.data(), value, static_cast<ULONG_PTR>(data)))) break;
  return result;
}

// Searches direct children from just below `after`, so passing the previous result back in walks
// through the matches from top to bottom. An `after` that isn't a child of this parent gives 0.
HWND FindWindowExW(HWND parent, HWND after, LPCWSTR className, LPCWSTR windowName) {
  const Window* p = parent ? Find(parent) : &vxwin::Desktop();
  if (!p) return 0;
  const auto& children = p->children;
  auto it = children.begin();
  if (after) {
    it = std::find(children.begin(), children.end(), after);
    if (it == children.end()) return 0;
    ++it;
  }
  for (; it != children.end(); ++it)
    if (const Window* w = Find(*it); w && vxwin::MatchesName(*w, className, windowName)) return *it;
  return 0;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) { return FindWindowExW(0, 0, className, windowName); }

// Goes through the window's procedure, so a window class may keep its text in its own way.
BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  return static_cast<BOOL>(SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int capacity) {
  if (!buffer || capacity <= 0) return 0;
  // Leaves the caller an empty string if the message isn't answered.
  buffer[0] = 0;
  return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, capacity, reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) { return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0)); }
