/*
 * Each button window has one ButtonState record, and the row table at the end sends each message
 * to a small handler that reads or changes it. Mouse and keyboard handlers turn a press and its
 * release into Click, which updates the check mark for the automatic kinds and then sends
 * BN_CLICKED to the parent. State changes go through SetPushed and SetCheck, which invalidate the
 * window, so drawing happens later in Paint, which picks a drawing routine by the kind in the
 * style. A notification or a focus change can destroy the button, so handlers do such calls last
 * or look the state up again.
 */
#include "platform/stdctrls/buttons/ButtonClass.h"

#include "platform/gdi/Gdi.h"
#include "platform/stdctrls/common/ControlPaint.h"
#include "platform/stdctrls/common/ControlState.h"
#include "platform/stdctrls/common/MessageRows.h"
#include "platform/stdctrls/common/OwnerDraw.h"
#include "platform/text/Text.h"
#include "platform/windows/WinUser.h"

namespace vxctl {
namespace {

// `pushed` is the look on screen, while `mouseDown` and `spaceDown` record which device holds a
// press. They differ when the mouse is dragged off the button: `mouseDown` stays true and `pushed`
// turns false.
struct ButtonState {
  WPARAM check = BST_UNCHECKED;
  bool pushed = false;
  bool focused = false;
  bool mouseDown = false;
  bool spaceDown = false;
  // The shared WM_SETFONT and WM_GETFONT rows find this field by its name, so renaming it would
  // silently turn them into default answers. Zero draws with the default font.
  HFONT font = 0;
};

ControlStates<ButtonState>& States() { return StatesOf<ButtonState>(); }

using Message = ControlMessage<ButtonState>;

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
DWORD Kind(HWND hwnd) { return Style(hwnd) & BS_TYPEMASK; }

// BS_OWNERDRAW counts as a push kind here, so code that treats it differently must test for it
// first, as Paint does.
bool IsPushKind(DWORD kind) {
  return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_OWNERDRAW || kind == BS_PUSHBOX ||
         kind == BS_USERBUTTON;
}
bool IsRadioKind(DWORD kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }
bool IsThreeState(DWORD kind) { return kind == BS_3STATE || kind == BS_AUTO3STATE; }
bool HasCheck(DWORD kind) {
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || IsThreeState(kind) || IsRadioKind(kind);
}

void Repaint(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

// The early return for an unchanged look matters while dragging, because MouseMove calls this for
// every move and would otherwise repaint each time.
void SetPushed(HWND hwnd, bool pushed) {
  ButtonState* s = States().Find(hwnd);
  if (!s || s->pushed == pushed) return;
  s->pushed = pushed;
  Repaint(hwnd);
}

// Values are brought into range before they are compared. On a two-state box 2 becomes 1, and on
// any checkable kind 5 becomes 0. Push buttons and group boxes ignore the call, and the parent is
// not told.
void SetCheck(HWND hwnd, WPARAM check) {
  ButtonState* s = States().Find(hwnd);
  const DWORD kind = Kind(hwnd);
  if (!s || !HasCheck(kind)) return;
  if (check == BST_INDETERMINATE && !IsThreeState(kind)) check = BST_CHECKED;
  if (check > BST_INDETERMINATE) check = BST_UNCHECKED;
  if (s->check == check) return;
  s->check = check;
  Repaint(hwnd);
}

// The class name is tested as well as the style, because the low style bits mean other things in
// other classes: 9 is BS_AUTORADIOBUTTON here but SS_WHITEFRAME on a static.
bool IsAutoRadio(HWND hwnd) {
  WCHAR name[16] = {};
  GetClassNameW(hwnd, name, 16);
  return Folded(name) == u"button" && Kind(hwnd) == BS_AUTORADIOBUTTON;
}

// The group runs from the sibling with WS_GROUP at or before the button to
// the next sibling with WS_GROUP.
void UncheckGroupSiblings(HWND hwnd) {
  // With siblings A (WS_GROUP), B, C and D (WS_GROUP), a click on C walks back to A, then visits
  // A, B and C and stops at D. If no earlier sibling has WS_GROUP, the walk starts at the first
  // sibling.
  HWND start = hwnd;
  while (!(Style(start) & WS_GROUP) && GetWindow(start, GW_HWNDPREV)) start = GetWindow(start, GW_HWNDPREV);
  for (HWND w = start; w; w = GetWindow(w, GW_HWNDNEXT)) {
    // The start normally carries WS_GROUP itself, so it must not end its own group.
    if (w != start && (Style(w) & WS_GROUP)) break;
    if (w != hwnd && IsAutoRadio(w)) SendMessageW(w, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// Shared by the mouse, the keyboard and BM_CLICK. Kinds that are not automatic keep their check
// mark and leave any change to the parent.
void Click(HWND hwnd) {
  const ButtonState* s = States().Find(hwnd);
  if (!s) return;
  switch (Kind(hwnd)) {
    case BS_AUTOCHECKBOX:
      SetCheck(hwnd, s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
      break;
    case BS_AUTO3STATE:
      // Cycles 0, 1, 2 and back to 0: unchecked, checked, indeterminate.
      SetCheck(hwnd, (s->check + 1) % 3);
      break;
    case BS_AUTORADIOBUTTON:
      SetCheck(hwnd, BST_CHECKED);
      UncheckGroupSiblings(hwnd);
      break;
    default:
      break;
  }
  // Sent after the check marks are settled, so a parent that asks for BM_GETCHECK in its handler
  // sees the new state. Nothing may use the state after this, since the handler can destroy the
  // button.
  NotifyParent(hwnd, BN_CLICKED);
}

// Setting the focus may destroy the button, so the state is looked up again.
LRESULT MouseDown(const Message& m) {
  const HWND hwnd = m.hwnd;
  if (GetFocus() != hwnd) SetFocus(hwnd);
  ButtonState* s = States().Find(hwnd);
  if (!s) return 0;
  s->mouseDown = true;
  // With the capture held, moves and the release reach the button even outside its area, so a
  // press always gets its end.
  SetCapture(hwnd);
  SetPushed(hwnd, true);
  return 0;
}

// While the mouse is held, the button pops up when the pointer leaves and sinks again when it
// returns. MouseUp relies on this to know where the release happened.
LRESULT MouseMove(const Message& m) {
  if (!m.state.mouseDown) return 0;
  const RECT r = Client(m.hwnd);
  const POINT at = m.Point();
  SetPushed(m.hwnd, PtInRect(&r, at) != FALSE);
  return 0;
}

// Only a release inside the button clicks it.
LRESULT MouseUp(const Message& m) {
  ButtonState& s = m.state;
  if (!s.mouseDown) return 0;
  // Cleared before ReleaseCapture, because that sends WM_CAPTURECHANGED to this window and
  // CaptureLost must then find no press to cancel.
  s.mouseDown = false;
  const bool inside = s.pushed;
  ReleaseCapture();
  SetPushed(m.hwnd, false);
  if (inside) Click(m.hwnd);
  return 0;
}

// Takes the place of the shared row, which would clear `mouseDown` but leave the button looking
// pressed. No click is sent.
LRESULT CaptureLost(const Message& m) {
  if (!m.state.mouseDown) return 0;
  m.state.mouseDown = false;
  SetPushed(m.hwnd, false);
  return 0;
}

LRESULT KeyDown(const Message& m) {
  ButtonState& s = m.state;
  // A held key repeats WM_KEYDOWN. The `spaceDown` test lets only the first one start the press,
  // and the click waits for KeyUp.
  if (m.wParam == VK_SPACE && !s.spaceDown) {
    s.spaceDown = true;
    SetPushed(m.hwnd, true);
  } else if (m.wParam == VK_RETURN && IsPushKind(Kind(m.hwnd))) {
    Click(m.hwnd);
  }
  return 0;
}

LRESULT KeyUp(const Message& m) {
  ButtonState& s = m.state;
  if (m.wParam != VK_SPACE || !s.spaceDown) return 0;
  // The press is fully undone before Click, after which the state may no longer exist.
  s.spaceDown = false;
  SetPushed(m.hwnd, false);
  Click(m.hwnd);
  return 0;
}

LRESULT Focus(const Message& m) {
  ButtonState& s = m.state;
  const bool focused = m.id == WM_SETFOCUS;
  s.focused = focused;
  // Losing the focus with the space bar held cancels the press without a click, since the key's
  // release will go to another window.
  if (!focused && s.spaceDown) {
    s.spaceDown = false;
    SetPushed(m.hwnd, false);
  }
  Repaint(m.hwnd);
  if (Style(m.hwnd) & BS_NOTIFY) NotifyParent(m.hwnd, focused ? BN_SETFOCUS : BN_KILLFOCUS);
  return 0;
}

// Call this after ParentColors, which sets the text colour; otherwise the grey of a disabled
// button would be overwritten.
void DrawLabel(HWND hwnd, HDC dc, RECT r, UINT format) {
  const std::u16string text = WindowText(hwnd);
  SetBkMode(dc, TRANSPARENT);
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
}

// Works from the outside in: each border shrinks `r`, so the next one lies inside it. A pressed
// button swaps the raised edge for a flat shadow line and moves its label one pixel right and
// down.
void DrawPush(HWND hwnd, HDC dc, const ButtonState& s, HBRUSH face) {
  RECT r = Client(hwnd);
  FillRect(dc, &r, face);
  if (Kind(hwnd) == BS_DEFPUSHBUTTON || (s.focused && IsPushKind(Kind(hwnd)))) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&r, -1, -1);
  }
  if (s.pushed) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_3DSHADOW));
    InflateRect(&r, -1, -1);
  } else {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
  }
  RECT label = r;
  if (s.pushed) OffsetRect(&label, 1, 1);
  DrawLabel(hwnd, dc, label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (s.focused) {
    InflateRect(&r, -2, -2);
    DrawFocusRect(dc, &r);
  }
}

// Seven columns, each one pixel wide and three high, form the tick. Their tops lie 4, 5, 6, 7, 6,
// 5 and 4 pixels below the top of the box, so the lowest point is the fourth column.
void DrawTick(HDC dc, const RECT& box, int color) {
  const HBRUSH brush = GetSysColorBrush(color);
  for (int i = 0; i < 7; ++i) {
    const int y = box.top + 5 + (i < 3 ? i : 4 - i + 2) - 1;
    const RECT stroke{box.left + 3 + i, y, box.left + 4 + i, y + 3};
    FillRect(dc, &stroke, brush);
  }
}

void DrawMark(HWND hwnd, HDC dc, const ButtonState& s, RECT box) {
  const bool enabled = IsWindowEnabled(hwnd) != FALSE;
  const int face = s.pushed || !enabled ? COLOR_3DFACE : COLOR_WINDOW;
  if (IsRadioKind(Kind(hwnd))) {
    const HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(face));
    const HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
    if (s.check) {
      SelectObject(dc, GetSysColorBrush(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
      Ellipse(dc, box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
    }
    // The pen must be out of the device context before it is deleted. The system colour brushes
    // belong to the system and are not deleted.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    return;
  }
  DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  FillRect(dc, &box, GetSysColorBrush(s.check == BST_INDETERMINATE ? COLOR_3DFACE : face));
  if (s.check)
    DrawTick(dc, box, s.check == BST_INDETERMINATE || !enabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
}

void DrawCheck(HWND hwnd, HDC dc, const ButtonState& s, HBRUSH background) {
  const RECT r = Client(hwnd);
  FillRect(dc, &r, background);
  constexpr int kBox = 13;
  // Centres the mark vertically: in a client area 20 high, (0 + 20 - 13) / 2 gives 3, so the box
  // covers rows 3 to 15.
  const int top = (r.top + r.bottom - kBox) / 2;
  DrawMark(hwnd, dc, s, RECT{r.left, top, r.left + kBox, top + kBox});
  RECT label{r.left + kBox + 4, r.top, r.right, r.bottom};
  DrawLabel(hwnd, dc, label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (s.focused && GetWindowTextLengthW(hwnd) > 0) {
    const std::u16string text = WindowText(hwnd);
    RECT focus = label;
    // DT_CALCRECT draws nothing and shrinks `focus` to the size of the text. The result sits at
    // the top, so the lines below centre it: height 14 in a client area of 20 gives top 2 and
    // bottom 18, one pixel beyond the text on both sides.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &focus, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    const int height = focus.bottom - focus.top;
    focus.top = (r.top + r.bottom - height) / 2 - 1;
    focus.bottom = focus.top + height + 2;
    focus.left -= 1;
    focus.right += 1;
    DrawFocusRect(dc, &focus);
  }
}

void DrawGroup(HWND hwnd, HDC dc, HBRUSH background) {
  const RECT r = Client(hwnd);
  FillRect(dc, &r, background);
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  // The frame starts half a text line down so that its top edge runs through the middle of the
  // label.
  RECT frame{r.left, r.top + tm.tmHeight / 2, r.right, r.bottom};
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  const std::u16string text = WindowText(hwnd);
  if (text.empty()) return;
  RECT label{r.left + 8, r.top, r.right - 8, r.top + tm.tmHeight};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &label, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
  // Clears the frame line behind the label with two pixels to spare on each side. Text from 8 to
  // 48 clears 6 to 50, and the rectangle is then shrunk back for drawing.
  InflateRect(&label, 2, 0);
  FillRect(dc, &label, background);
  InflateRect(&label, -2, 0);
  DrawLabel(hwnd, dc, label, DT_LEFT | DT_SINGLELINE);
}

// The parent draws the whole face during this call. `item` lives on the stack, so its address is
// valid only until SendMessageW returns.
void DrawOwner(HWND hwnd, HDC dc, const ButtonState& s) {
  DRAWITEMSTRUCT item;
  item.CtlType = ODT_BUTTON;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = (s.pushed ? ODS_SELECTED : 0) | (s.focused ? ODS_FOCUS : 0) |
                   (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
  item.hwndItem = hwnd;
  item.hDC = dc;
  item.rcItem = Client(hwnd);
  SendMessageW(GetParent(hwnd), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

LRESULT Paint(const Message& m) {
  const HWND hwnd = m.hwnd;
  const ButtonState& s = m.state;
  const vxctl::PaintDc paint(hwnd, m.wParam);
  const HDC dc = paint.Handle();
  // The old font is selected back at the end because the device context may be the caller's own,
  // handed over in wParam.
  const HGDIOBJ oldFont = SelectObject(dc, FontOrDefault(s.font));
  const DWORD kind = Kind(hwnd);
  // Tested before IsPushKind, which also accepts this kind.
  if (kind == BS_OWNERDRAW) {
    DrawOwner(hwnd, dc, s);
  } else if (IsPushKind(kind)) {
    DrawPush(hwnd, dc, s, ParentColors(hwnd, dc, WM_CTLCOLORBTN, COLOR_3DFACE, COLOR_BTNTEXT));
  } else {
    const HBRUSH background = ParentColors(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_3DFACE, COLOR_BTNTEXT);
    if (kind == BS_GROUPBOX)
      DrawGroup(hwnd, dc, background);
    else
      DrawCheck(hwnd, dc, s, background);
  }
  SelectObject(dc, oldFont);
  return 0;
}

LRESULT DialogCode(const Message& m) {
  const DWORD kind = Kind(m.hwnd);
  if (kind == BS_GROUPBOX) return DLGC_STATIC;
  if (kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  if (IsPushKind(kind)) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  return IsRadioKind(kind) ? DLGC_BUTTON | DLGC_RADIOBUTTON : DLGC_BUTTON;
}

// The check value takes the two low bits, so the flags can be added without a clash: checked,
// pushed and focused give 1 | 4 | 8 = 13.
LRESULT StateBits(const Message& m) {
  const ButtonState& s = m.state;
  return LRESULT(s.check | (s.pushed ? BST_PUSHED : 0) | (s.focused ? BST_FOCUS : 0));
}

LRESULT DoubleClick(const Message& m) {
  const DWORD kind = Kind(m.hwnd);
  if ((Style(m.hwnd) & BS_NOTIFY) || IsRadioKind(kind) || kind == BS_OWNERDRAW)
    NotifyParent(m.hwnd, BN_DBLCLK);
  // The second press of a double click arrives as this message instead of WM_LBUTTONDOWN, so it
  // must also start a press. The window is tested first because the parent may have destroyed it
  // in the notification.
  return IsWindow(m.hwnd) ? MouseDown(m) : 0;
}

LRESULT SetStyle(const Message& m) {
  // Replaces only the low word, where the BS_ bits live, and keeps the WS_ bits above: 0x50010000
  // with wParam 1 becomes 0x50010001, a default push button.
  SetWindowLongW(m.hwnd, GWL_STYLE,
                 static_cast<LONG>((Style(m.hwnd) & 0xFFFF0000u) | LOWORD(static_cast<DWORD>(m.wParam))));
  if (m.lParam) Repaint(m.hwnd);
  return 0;
}

// These rows are searched before the shared ones, so the focus, release and capture rows here win.
// A group box answers HTTRANSPARENT so that the mouse reaches the buttons it surrounds.
const MessageRow<ButtonState> kRows[] = {
    {WM_NCHITTEST,
     [](const Message& m) { return Kind(m.hwnd) == BS_GROUPBOX ? LRESULT(HTTRANSPARENT) : m.Default(); }},
    {WM_PAINT, Paint},
    {WM_LBUTTONDOWN, MouseDown},
    {WM_LBUTTONDBLCLK, DoubleClick},
    {WM_MOUSEMOVE, MouseMove},
    {WM_LBUTTONUP, MouseUp},
    {WM_CAPTURECHANGED, CaptureLost},
    {WM_KEYDOWN, KeyDown},
    {WM_KEYUP, KeyUp},
    {WM_SETFOCUS, Focus},
    {WM_KILLFOCUS, Focus},
    {WM_GETDLGCODE, DialogCode},
    {WM_SETTEXT, DefaultThenRepaint<ButtonState>},
    {BM_GETCHECK, [](const Message& m) { return LRESULT(m.state.check); }},
    {BM_SETCHECK,
     [](const Message& m) -> LRESULT {
       SetCheck(m.hwnd, m.wParam);
       return 0;
     }},
    {BM_GETSTATE, StateBits},
    {BM_SETSTATE,
     [](const Message& m) -> LRESULT {
       // Changes the look alone: no press begins, so a later release of the mouse does not click.
       SetPushed(m.hwnd, m.wParam != 0);
       return 0;
     }},
    {BM_SETSTYLE, SetStyle},
    {BM_CLICK, OnWindow<ButtonState, Click>},
};

}  // namespace

// The redraw styles repaint the whole button on a size change, since its borders and centred label
// depend on the client size.
ATOM RegisterButtonClass() {
  return RegisterControlClass(kButtonClassName, RowProc<ButtonState, kRows>, IDC_ARROW,
                              CS_HREDRAW | CS_VREDRAW);
}

}  // namespace vxctl
