// A standard control's window procedure as rows of {message, answer}. The
// messages every control answers alike (its state's life, background erase,
// enabling, focus, font and the end of a mouse press) are one shared set of
// rows, and those every view of items answers alike another; a class lists
// only its own, and a row of its own for a shared message takes that
// message's place.
#pragma once

#include "platform/stdctrls/common/ControlState.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/windows/WinUser.h"

namespace vxctl {

// A message as a row answers it, with the control's state.
template <typename State>
struct ControlMessage {
  HWND hwnd;
  State& state;
  UINT id;
  WPARAM wParam;
  LPARAM lParam;

  LRESULT Default() const { return DefWindowProcW(hwnd, id, wParam, lParam); }
  // The client point of a mouse message.
  POINT Point() const { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }
};

// One message, or a family of consecutive ones, and how it is answered.
template <typename State>
struct MessageRow {
  using Answer = LRESULT (*)(const ControlMessage<State>&);

  constexpr MessageRow(UINT message, Answer answer) : first(message), last(message), answer(answer) {}
  constexpr MessageRow(UINT first, UINT last, Answer answer) : first(first), last(last), answer(answer) {}
  bool Holds(UINT message) const { return message >= first && message <= last; }

  UINT first;
  UINT last;
  Answer answer;
};

// A control that shows where the focus is keeps `focused`; one that draws
// text keeps the `font` of WM_SETFONT.
template <typename State>
concept ShowsFocus = requires(State state) {
  state.focused = true;
};
template <typename State>
concept KeepsFont = requires(State state) {
  state.font = HFONT{};
};
// A control that follows a press of the mouse until release keeps `mouseDown`.
template <typename State>
concept FollowsPress = requires(State state) {
  state.mouseDown = true;
};

// The row of a handler that needs only the window; it answers 0.
template <typename State, void (*Handler)(HWND)>
LRESULT OnWindow(const ControlMessage<State>& m) {
  Handler(m.hwnd);
  return 0;
}

// The row of a view that scrolls by `Scroll(hwnd, bar, code)`: its
// WM_VSCROLL and WM_HSCROLL by their codes, a WM_MOUSEWHEEL as three lines
// in the wheel's direction.
template <typename State, void (*Scroll)(HWND hwnd, int bar, WPARAM code)>
LRESULT ScrollView(const ControlMessage<State>& m) {
  if (m.id != WM_MOUSEWHEEL) {
    Scroll(m.hwnd, m.id == WM_VSCROLL ? SB_VERT : SB_HORZ, m.wParam);
    return 0;
  }
  const WPARAM code = GET_WHEEL_DELTA_WPARAM(m.wParam) > 0 ? SB_LINEUP : SB_LINEDOWN;
  for (int i = 0; i < 3; ++i) Scroll(m.hwnd, SB_VERT, code);
  return 0;
}

// The rows every view of items (a list view, a tree view) has: a press of
// either button picks with `Press`, the keys move with `Key`, the bars and
// the wheel scroll by `Scroll`, the arrow keys stay with the view, and a new
// font lays it out with `Font`.
template <typename State, typename MessageRow<State>::Answer Press, typename MessageRow<State>::Answer Key,
          void (*Scroll)(HWND hwnd, int bar, WPARAM code), typename MessageRow<State>::Answer Font>
inline constexpr MessageRow<State> kItemViewRows[] = {
    {WM_LBUTTONDOWN, Press},
    {WM_RBUTTONDOWN, Press},
    {WM_KEYDOWN, Key},
    {WM_VSCROLL, ScrollView<State, Scroll>},
    {WM_HSCROLL, ScrollView<State, Scroll>},
    {WM_MOUSEWHEEL, ScrollView<State, Scroll>},
    {WM_GETDLGCODE, [](const ControlMessage<State>&) -> LRESULT { return DLGC_WANTARROWS; }},
    {WM_SETFONT, Font},
};

template <typename State>
LRESULT RepaintWhole(const ControlMessage<State>& m) {
  InvalidateRect(m.hwnd, nullptr, TRUE);
  return 0;
}

// The default answer (a new window text, say), then the face redrawn.
template <typename State>
LRESULT DefaultThenRepaint(const ControlMessage<State>& m) {
  const LRESULT result = m.Default();
  RepaintWhole(m);
  return result;
}

template <typename State>
LRESULT KeepFocus(const ControlMessage<State>& m) {
  if constexpr (ShowsFocus<State>) {
    m.state.focused = m.id == WM_SETFOCUS;
    return RepaintWhole(m);
  } else {
    return m.Default();
  }
}

template <typename State>
LRESULT KeepFont(const ControlMessage<State>& m) {
  if constexpr (KeepsFont<State>) {
    m.state.font = HFONT(m.wParam);
    return m.lParam ? RepaintWhole(m) : 0;
  } else {
    return m.Default();
  }
}

template <typename State>
LRESULT FontOf(const ControlMessage<State>& m) {
  if constexpr (KeepsFont<State>)
    return LRESULT(m.state.font);
  else
    return m.Default();
}

// Losing the mouse capture ends a press without a release.
template <typename State>
LRESULT EndPress(const ControlMessage<State>& m) {
  if constexpr (FollowsPress<State>) {
    m.state.mouseDown = false;
    return 0;
  } else {
    return m.Default();
  }
}

// A release ends the press and gives the capture back.
template <typename State>
LRESULT ReleasePress(const ControlMessage<State>& m) {
  if constexpr (FollowsPress<State>) {
    if (!m.state.mouseDown) return 0;
    m.state.mouseDown = false;
    ReleaseCapture();
    return 0;
  } else {
    return m.Default();
  }
}

// A control draws its face on WM_PAINT; the classes have no background brush
// for an erase to fill with.
template <typename State>
inline constexpr MessageRow<State> kSharedRows[] = {
    {WM_ERASEBKGND, [](const ControlMessage<State>&) -> LRESULT { return 1; }},
    {WM_ENABLE, RepaintWhole<State>},
    {WM_SETFOCUS, KeepFocus<State>},
    {WM_KILLFOCUS, KeepFocus<State>},
    {WM_SETFONT, KeepFont<State>},
    {WM_GETFONT, FontOf<State>},
    {WM_LBUTTONUP, ReleasePress<State>},
    {WM_CAPTURECHANGED, EndPress<State>},
};

// The window procedure of a class of the rows of `Tables`, the first that
// holds a message answering it: the window's state is made on WM_NCCREATE
// and dropped on WM_NCDESTROY (with what was kept for the window's scroll
// bars); a window without state (a message after its destruction) gets the
// default answer.
template <typename State, const auto&... Tables>
LRESULT RowProc(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam) {
  ControlStates<State>& states = StatesOf<State>();
  if (id == WM_NCCREATE) states.Create(hwnd);
  State* state = states.Find(hwnd);
  if (state == nullptr) return DefWindowProcW(hwnd, id, wParam, lParam);
  if (id == WM_NCDESTROY) {
    states.Erase(hwnd);
    ForgetScrollBars(hwnd);
    return DefWindowProcW(hwnd, id, wParam, lParam);
  }
  const ControlMessage<State> message{hwnd, *state, id, wParam, lParam};
  LRESULT answer = 0;
  const auto answered = [&](const auto& rows) {
    for (const MessageRow<State>& row : rows)
      if (row.Holds(id)) {
        answer = row.answer(message);
        return true;
      }
    return false;
  };
  if ((answered(Tables) || ...) || answered(kSharedRows<State>)) return answer;
  return message.Default();
}

}  // namespace vxctl
