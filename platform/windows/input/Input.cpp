#include "platform/windows/input/Input.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <utility>

#include "platform/base/Clock.h"
#include "platform/windows/backend/BackEnd.h"
#include "platform/windows/input/Focus.h"
#include "platform/windows/input/Hooks.h"
#include "platform/windows/input/KeyTarget.h"
#include "platform/windows/input/MouseTracking.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/messages/MessageCodes.h"
#include "platform/windows/messages/MessageQueue.h"
#include "platform/windows/painting/SystemMetrics.h"
#include "platform/windows/window/WindowGeometry.h"
#include "platform/windows/window/WindowObject.h"
#include "platform/windows/window/WindowTree.h"

namespace vxwin {
namespace {

enum class EventKind { kMove, kButton, kWheel, kKey };

struct RawEvent {
  EventKind kind = EventKind::kMove;
  POINT pt;
  MouseButton button = MouseButton::kLeft;
  bool down = false;
  int delta = 0;
  int vk = 0;
  WCHAR character = 0;  // of a VK_PACKET key
  DWORD time = 0;
  bool cooked = false;  // converted by a look that left it queued
  MSG msg;
};

struct LastClick {
  HWND hwnd = 0;
  UINT message = 0;
  POINT pt;
  DWORD time = 0;
};

std::deque<RawEvent> g_events;
BYTE g_sync[256] = {};
BYTE g_async[256] = {};
POINT g_cursor;
UINT g_doubleClickTime = 500;
LastClick g_lastClick;
// Where the pointer is taken to be once it left every window of the program.
constexpr POINT kPointerAway{-32000, -32000};
// The window a wheel turn went to, and the focus it goes on to when that
// window and its parents leave it (0: none).
struct WheelFallback {
  HWND target = 0;
  HWND focus = 0;
} g_wheelFallback;
// Where the pointer was as of the input taken so far (g_cursor is where the
// device has it, ahead of the queue).
POINT g_takenPointer;

int ButtonKey(MouseButton b) {
  return b == MouseButton::kLeft ? VK_LBUTTON : b == MouseButton::kRight ? VK_RBUTTON : VK_MBUTTON;
}

// Left and right keys of a pair also move the key that stands for both.
int BothSidesKey(int vk) {
  switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT:
      return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
      return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
      return VK_MENU;
    default:
      return vk;
  }
}

void SetKey(BYTE* state, int vk, bool down) {
  if (down && !(state[vk] & 0x80)) state[vk] ^= 0x01;
  state[vk] = down ? BYTE(state[vk] | 0x80) : BYTE(state[vk] & ~0x80);
}

bool Down(const BYTE* state, int vk) { return (state[vk] & 0x80) != 0; }

void ApplyKey(BYTE* state, int vk, bool down) {
  const int both = BothSidesKey(vk);
  if (both == vk && vk != VK_SHIFT && vk != VK_CONTROL && vk != VK_MENU) return SetKey(state, vk, down);
  const int left = both == VK_SHIFT ? VK_LSHIFT : both == VK_CONTROL ? VK_LCONTROL : VK_LMENU;
  // The key that stands for both sides is pressed as the left one.
  SetKey(state, both == vk ? left : vk, down);
  SetKey(state, both, Down(state, left) || Down(state, left + 1));
}

void Commit(const RawEvent& e) {
  if (e.kind == EventKind::kButton) SetKey(g_sync, ButtonKey(e.button), e.down);
  if (e.kind == EventKind::kKey) ApplyKey(g_sync, e.vk, e.down);
}

// MK_ flags as they stand once this event has happened.
WPARAM MouseKeyFlags(const RawEvent& e) {
  BYTE state[256];
  std::memcpy(state, g_sync, sizeof state);
  if (e.kind == EventKind::kButton) SetKey(state, ButtonKey(e.button), e.down);
  WPARAM flags = 0;
  if (Down(state, VK_LBUTTON)) flags |= MK_LBUTTON;
  if (Down(state, VK_RBUTTON)) flags |= MK_RBUTTON;
  if (Down(state, VK_MBUTTON)) flags |= MK_MBUTTON;
  if (Down(state, VK_SHIFT)) flags |= MK_SHIFT;
  if (Down(state, VK_CONTROL)) flags |= MK_CONTROL;
  return flags;
}

UINT ClientMouseMessage(const RawEvent& e) {
  if (e.kind == EventKind::kMove) return WM_MOUSEMOVE;
  const UINT base = e.button == MouseButton::kLeft    ? WM_LBUTTONDOWN
                    : e.button == MouseButton::kRight ? WM_RBUTTONDOWN
                                                      : WM_MBUTTONDOWN;
  return e.down ? base : base + 1;
}

// Non-client mouse messages sit 0x160 below their client counterparts.
constexpr UINT kNonClientOffset = WM_MOUSEMOVE - WM_NCMOUSEMOVE;

// False when the click is eaten by the activation it causes.
bool MouseActivate(HWND target, LRESULT hit, UINT message) {
  const Window* top = TopLevelOf(target);
  if (!top || top->handle == GetActiveWindow()) return true;
  const HWND topHandle = top->handle;
  const LRESULT answer = SendMessageW(target, WM_MOUSEACTIVATE, topHandle,
                                      MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
  if (answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT && IsWindow(topHandle))
    Activate(topHandle, WA_CLICKACTIVE);
  return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

bool WantsDoubleClicks(HWND hwnd, LRESULT hit) {
  const Window* w = Find(hwnd);
  return w && (hit != HTCLIENT || (w->cls->style & CS_DBLCLKS));
}

// A second press of the same button, on the same window, soon and near
// enough, is a double click; the press after it starts afresh.
UINT ClickMessage(HWND target, UINT message, const RawEvent& e, LRESULT hit) {
  const LastClick& last = g_lastClick;
  const bool second = last.hwnd == target && last.message == message &&
                      e.time - last.time <= g_doubleClickTime &&
                      std::abs(e.pt.x - last.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                      std::abs(e.pt.y - last.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  if (second && WantsDoubleClicks(target, hit)) {
    g_lastClick = LastClick{};
    return message + 2;
  }
  g_lastClick = LastClick{target, message, e.pt, e.time};
  return message;
}

// The enabled window of an enabled top-level window under the pointer, or none.
HWND WheelWindowAt(POINT screen) {
  LRESULT hit = HTNOWHERE;
  const HWND under = HitTest(screen, &hit);
  const Window* top = TopLevelOf(under);
  if (!top || (top->style & WS_DISABLED) || hit == HTERROR || hit == HTNOWHERE) return 0;
  return IsWindowEnabled(under) ? under : 0;
}

// The wheel goes to the window under the pointer; where neither it nor a
// parent takes the turn, the keyboard focus gets it after them.
bool CookWheel(const RawEvent& e, MSG& out) {
  const HWND focus = GetFocus() ? GetFocus() : GetActiveWindow();
  const HWND under = WheelWindowAt(e.pt);
  const HWND target = under ? under : focus;
  if (!target) return false;
  g_wheelFallback = {target, IsSelfOrDescendant(focus, target) ? HWND(0) : focus};
  out = MSG{target,
            WM_MOUSEWHEEL,
            MAKEWPARAM(static_cast<WORD>(MouseKeyFlags(e)), static_cast<WORD>(e.delta)),
            MAKELPARAM(static_cast<WORD>(e.pt.x), static_cast<WORD>(e.pt.y)),
            e.time,
            e.pt};
  return true;
}

bool CookMouse(const RawEvent& e, MSG& out) {
  g_takenPointer = e.pt;
  if (e.kind == EventKind::kWheel) return CookWheel(e, out);
  if (e.kind == EventKind::kMove) WatchLeaving(e.pt);
  UINT message = ClientMouseMessage(e);
  const HWND capture = GetCapture();
  LRESULT hit = HTCLIENT;
  HWND target = capture;
  if (!target) {
    target = HitTest(e.pt, &hit);
    const Window* top = TopLevelOf(target);
    if (!top || (top->style & WS_DISABLED) || hit == HTERROR || hit == HTNOWHERE) return false;
    SendMessageW(target, WM_SETCURSOR, target,
                 MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
    if (!IsWindow(target)) return false;
  }
  const bool press = e.kind == EventKind::kButton && e.down;
  if (press && !capture && !MouseActivate(target, hit, message)) return false;
  if (!IsWindow(target)) return false;
  if (press) message = ClickMessage(target, message, e, hit);
  if (hit == HTCLIENT) {
    POINT p = e.pt;
    ScreenToClient(target, &p);
    out = MSG{target, message, MouseKeyFlags(e), MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)),
              e.time, e.pt};
  } else {
    out = MSG{target,
              message - kNonClientOffset,
              static_cast<WPARAM>(hit),
              MAKELPARAM(static_cast<WORD>(e.pt.x), static_cast<WORD>(e.pt.y)),
              e.time,
              e.pt};
  }
  return true;
}

bool IsExtendedKey(int vk) { return (vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_INSERT || vk == VK_DELETE; }

// lParam of a key message: repeat count 1, the extended-key bit, Alt held
// (bit 29), the key's previous state (bit 30) and the transition (bit 31).
LPARAM KeyLParam(const RawEvent& e, bool altDown) {
  if (e.vk == VK_PACKET) return static_cast<LONG>(DWORD(e.character) << 16 | 1);
  DWORD bits = 1;
  if (IsExtendedKey(e.vk)) bits |= 1u << 24;
  if (altDown) bits |= 1u << 29;
  if (!e.down || Down(g_sync, e.vk)) bits |= 1u << 30;
  if (!e.down) bits |= 1u << 31;
  return static_cast<LONG>(bits);
}

bool CookKey(const RawEvent& e, MSG& out) {
  const int generic = BothSidesKey(e.vk);
  const bool altDown = generic == VK_MENU ? e.down : Down(g_sync, VK_MENU);
  const bool ctrlDown = Down(g_sync, VK_CONTROL);
  HWND target = CaptureTakingKeys();
  if (!target) target = GetFocus();
  bool system = (altDown && !ctrlDown) || generic == VK_MENU || generic == VK_F10;
  if (!target) {
    target = GetActiveWindow();
    system = true;
  }
  if (!target) return false;
  const UINT message = e.down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  out = MSG{target, message, static_cast<WPARAM>(generic), KeyLParam(e, altDown), e.time, g_cursor};
  return true;
}

bool Cook(const RawEvent& e, MSG& out) {
  return e.kind == EventKind::kKey ? CookKey(e, out) : CookMouse(e, out);
}

bool RangeAllows(const RawEvent& e, UINT filterMin, UINT filterMax) {
  if (filterMin == 0 && filterMax == 0) return true;
  const auto overlaps = [&](UINT lo, UINT hi) { return filterMin <= hi && filterMax >= lo; };
  if (e.kind == EventKind::kKey) return overlaps(WM_KEYFIRST, WM_KEYLAST);
  return overlaps(WM_MOUSEFIRST, WM_MOUSELAST) || overlaps(WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK);
}

void Queue(RawEvent e) {
  e.time = GetTickCount();
  g_events.push_back(e);
}

// The owed move comes before input queued after the change, at the pointer
// as that input found it; a move next in the queue tells the window anyway.
void PayOwedMove() {
  if (!TakeOwedMove()) return;
  if (!g_events.empty() && g_events.front().kind == EventKind::kMove) return;
  RawEvent e;
  e.kind = EventKind::kMove;
  e.pt = g_takenPointer;
  e.time = GetTickCount();
  g_events.push_front(e);
}

// Hands a converted event out: through the keyboard hooks, then as the
// message; `done` runs once the event is used up (removed or swallowed).
template <typename Done>
InputFetch Deliver(const RawEvent& e, MSG* msg, bool remove, Done done) {
  if (e.kind == EventKind::kKey &&
      CallKeyboardHooks(remove ? HC_ACTION : HC_NOREMOVE, e.msg.wParam, e.msg.lParam) && remove) {
    Commit(e);
    done();
    return InputFetch::kSwallowed;
  }
  *msg = e.msg;
  if (remove) {
    Commit(e);
    done();
  }
  return InputFetch::kMessage;
}

// Takes one event out of the queue while it is converted: conversion sends
// messages, and their handlers may pump the queue themselves.
InputFetch TakeEvent(std::size_t index, MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
  RawEvent e = g_events[index];
  g_events.erase(g_events.begin() + static_cast<long>(index));
  const auto putBack = [&] {
    g_events.insert(g_events.begin() + static_cast<long>(std::min(index, g_events.size())), e);
  };
  if (!e.cooked && !Cook(e, e.msg)) {
    // No window hears it, yet the key or button did move: a key released
    // while the program had no active window is up for the next one.
    Commit(e);
    return InputFetch::kNothing;
  }
  e.cooked = true;
  if (!PassesFilter(e.msg.hwnd, e.msg.message, filter, filterMin, filterMax)) {
    putBack();
    return InputFetch::kNothing;
  }
  const InputFetch result = Deliver(e, msg, remove, [] {});
  if (result == InputFetch::kMessage && !remove) putBack();
  return result;
}

// The event a journal playback hook handed out, held until it is used up.
struct Playback {
  std::optional<RawEvent> event;
  std::uint64_t due = 0;  // clock time from which it may be taken
  bool busy = false;
};
Playback g_playback;

std::optional<MouseButton> PlayedButton(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      return MouseButton::kLeft;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return MouseButton::kRight;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return MouseButton::kMiddle;
    default:
      return std::nullopt;
  }
}

// A recorded key message holds the virtual key in the low byte of paramL; a
// mouse message the screen position in paramL and paramH.
std::optional<RawEvent> PlayedEvent(const EVENTMSG& m) {
  RawEvent e;
  e.time = m.time;
  if (m.message >= WM_KEYDOWN && m.message <= WM_SYSKEYUP && m.message != WM_CHAR &&
      m.message != WM_DEADCHAR) {
    e.kind = EventKind::kKey;
    e.vk = static_cast<int>(m.paramL & 0xFF);
    e.down = m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN;
    e.pt = g_cursor;
    if (e.vk == 0) return std::nullopt;
    return e;
  }
  e.pt = POINT{static_cast<LONG>(static_cast<int>(m.paramL)), static_cast<LONG>(static_cast<int>(m.paramH))};
  if (m.message == WM_MOUSEMOVE) return e;
  const std::optional<MouseButton> button = PlayedButton(m.message);
  if (!button) return std::nullopt;
  e.kind = EventKind::kButton;
  e.button = *button;
  e.down = m.message == WM_LBUTTONDOWN || m.message == WM_RBUTTONDOWN || m.message == WM_MBUTTONDOWN;
  return e;
}

// Played input stands for the devices: the pointer and the device key state follow it.
void ActAsDevice(const RawEvent& e) {
  if (e.kind == EventKind::kKey) return ApplyKey(g_async, e.vk, e.down);
  g_cursor = e.pt;
  if (e.kind == EventKind::kButton) SetKey(g_async, ButtonKey(e.button), e.down);
}

void SkipPlayedEvent() {
  g_playback.event.reset();
  CallPlaybackHook(HC_SKIP, nullptr);
}

// Asks the hook for its next event, which it may ask to be taken later.
void RetrievePlayedEvent() {
  EVENTMSG recorded;
  const LRESULT delay = CallPlaybackHook(HC_GETNEXT, &recorded);
  g_playback.event = PlayedEvent(recorded);
  if (!g_playback.event) return SkipPlayedEvent();
  g_playback.due = vxclock::Now() + static_cast<std::uint64_t>(std::max<LRESULT>(delay, 0)) * 1000;
}

// Converts the held event once it is due; false when it has nowhere to go.
bool CookPlayedEvent() {
  RawEvent& e = *g_playback.event;
  if (e.cooked) return true;
  ActAsDevice(e);
  e.cooked = Cook(e, e.msg);
  return e.cooked;
}

InputFetch FetchPlayback(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
  // Converting and the keyboard hooks send messages whose handlers may pump:
  // the held event must not be handed out twice.
  if (g_playback.busy) return InputFetch::kNothing;
  if (!g_playback.event) RetrievePlayedEvent();
  if (!g_playback.event || vxclock::Now() < g_playback.due) return InputFetch::kNothing;
  if (!RangeAllows(*g_playback.event, filterMin, filterMax)) return InputFetch::kNothing;
  struct Busy {
    Busy() { g_playback.busy = true; }
    ~Busy() { g_playback.busy = false; }
  } busy;
  if (!CookPlayedEvent()) {
    Commit(*g_playback.event);
    SkipPlayedEvent();
    return InputFetch::kNothing;
  }
  const RawEvent e = *g_playback.event;
  if (!PassesFilter(e.msg.hwnd, e.msg.message, filter, filterMin, filterMax)) return InputFetch::kNothing;
  return Deliver(e, msg, remove, SkipPlayedEvent);
}

}  // namespace

void QueueMouseMove(POINT screen) {
  g_cursor = screen;
  RawEvent e;
  e.kind = EventKind::kMove;
  e.pt = screen;
  Queue(e);
}

void QueueMouseLeave() {
  for (int button : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON})
    if (Down(g_async, button)) return;
  QueueMouseMove(kPointerAway);
}

void QueueMouseButton(POINT screen, MouseButton button, bool down) {
  g_cursor = screen;
  SetKey(g_async, ButtonKey(button), down);
  RawEvent e;
  e.kind = EventKind::kButton;
  e.pt = screen;
  e.button = button;
  e.down = down;
  Queue(e);
}

void QueueMouseWheel(POINT screen, int delta) {
  RawEvent e;
  e.kind = EventKind::kWheel;
  e.pt = screen;
  e.delta = delta;
  Queue(e);
}

void QueueKey(int vk, bool down) {
  if (vk <= 0 || vk > 0xFE) return;
  ApplyKey(g_async, vk, down);
  RawEvent e;
  e.kind = EventKind::kKey;
  e.vk = vk;
  e.down = down;
  e.pt = g_cursor;
  Queue(e);
}

void QueueCharacter(WCHAR ch) {
  if (ch == 0) return;
  RawEvent e;
  e.kind = EventKind::kKey;
  e.vk = VK_PACKET;
  e.character = ch;
  e.pt = g_cursor;
  for (bool down : {true, false}) {
    e.down = down;
    Queue(e);
  }
}

HWND TakeWheelFallback(HWND topLevel) {
  const Window* top = TopLevelOf(g_wheelFallback.target);
  if (!top || top->handle != topLevel) return 0;
  const HWND focus = std::exchange(g_wheelFallback, WheelFallback{}).focus;
  return IsWindow(focus) ? focus : 0;
}

std::optional<std::uint64_t> NextInputDeadline() {
  if (!PlaybackHooked()) return std::nullopt;
  return g_playback.event ? g_playback.due : vxclock::Now();
}

InputFetch FetchInput(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
  // Device input waits while a playback runs.
  if (PlaybackHooked()) return FetchPlayback(msg, filter, filterMin, filterMax, remove);
  if (!g_playback.busy) g_playback.event.reset();
  PayOwedMove();
  for (std::size_t i = 0; i < g_events.size();) {
    if (!RangeAllows(g_events[i], filterMin, filterMax)) {
      ++i;
      continue;
    }
    const std::size_t before = g_events.size();
    const InputFetch result = TakeEvent(i, msg, filter, filterMin, filterMax, remove);
    if (result != InputFetch::kNothing) return result;
    // A skipped event went back in its place; a dropped one is gone, and
    // what its conversion posted (WM_MOUSELEAVE) comes before further input,
    // as for a key a hook swallowed.
    if (g_events.size() < before) return InputFetch::kSwallowed;
    ++i;
  }
  return InputFetch::kNothing;
}

}  // namespace vxwin

namespace {

bool ValidKey(int vk) { return vk > 0 && vk < 256; }

SHORT StateBits(BYTE state) { return static_cast<SHORT>(((state & 0x80) ? 0x8000 : 0) | (state & 0x01)); }

WCHAR ShiftedDigit(int vk) { return u")!@#$%^&*("[vk - '0']; }

WCHAR Punctuation(int vk, bool shift) {
  struct Pair {
    int vk;
    WCHAR plain;
    WCHAR shifted;
  };
  static constexpr Pair kPairs[] = {
      {VK_OEM_1, u';', u':'},     {VK_OEM_PLUS, u'=', u'+'},   {VK_OEM_COMMA, u',', u'<'},
      {VK_OEM_MINUS, u'-', u'_'}, {VK_OEM_PERIOD, u'.', u'>'}, {VK_OEM_2, u'/', u'?'},
      {VK_OEM_3, u'`', u'~'},     {VK_OEM_4, u'[', u'{'},      {VK_OEM_5, u'\\', u'|'},
      {VK_OEM_6, u']', u'}'},     {VK_OEM_7, u'\'', u'"'},     {VK_MULTIPLY, u'*', u'*'},
      {VK_ADD, u'+', u'+'},       {VK_SUBTRACT, u'-', u'-'},   {VK_DECIMAL, u'.', u'.'},
      {VK_DIVIDE, u'/', u'/'},
  };
  for (const Pair& p : kPairs)
    if (p.vk == vk) return shift ? p.shifted : p.plain;
  return 0;
}

// The character a key types on the US layout with the current key state; 0 for none.
WCHAR CharacterFor(int vk) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0;
  const bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl) return static_cast<WCHAR>(vk - 'A' + 1);
    return static_cast<WCHAR>((shift != caps) ? vk : vk - 'A' + 'a');
  }
  if (ctrl) return vk == VK_RETURN ? u'\n' : vk == VK_BACK ? 0x7F : vk == VK_ESCAPE ? 0x1B : 0;
  if (vk >= '0' && vk <= '9') return shift ? ShiftedDigit(vk) : static_cast<WCHAR>(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<WCHAR>('0' + vk - VK_NUMPAD0);
  switch (vk) {
    case VK_SPACE:
      return u' ';
    case VK_RETURN:
      return u'\r';
    case VK_BACK:
      return 0x08;
    case VK_TAB:
      return 0x09;
    case VK_ESCAPE:
      return 0x1B;
    default:
      return Punctuation(vk, shift);
  }
}

}  // namespace

SHORT GetKeyState(int vk) { return ValidKey(vk) ? StateBits(vxwin::g_sync[vk]) : 0; }

SHORT GetAsyncKeyState(int vk) {
  return ValidKey(vk) && (vxwin::g_async[vk] & 0x80) ? static_cast<SHORT>(0x8000) : 0;
}

BOOL GetKeyboardState(BYTE* state) {
  if (!state) return FALSE;
  std::memcpy(state, vxwin::g_sync, sizeof vxwin::g_sync);
  return TRUE;
}

BOOL SetKeyboardState(const BYTE* state) {
  if (!state) return FALSE;
  std::memcpy(vxwin::g_sync, state, sizeof vxwin::g_sync);
  return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  const WCHAR ch = msg->wParam == VK_PACKET ? static_cast<WCHAR>(HIWORD(DWORD(msg->lParam)))
                                            : CharacterFor(static_cast<int>(msg->wParam));
  if (!ch) return FALSE;
  return PostMessageW(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, ch, msg->lParam);
}

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  *point = vxwin::g_cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  vxwin::QueueMouseMove(POINT{x, y});
  vxwin::CurrentBackEnd().CursorMoved(POINT{x, y});
  return TRUE;
}

UINT GetDoubleClickTime() { return vxwin::g_doubleClickTime; }

BOOL SetDoubleClickTime(UINT milliseconds) {
  vxwin::g_doubleClickTime = milliseconds ? milliseconds : 500;
  return TRUE;
}
