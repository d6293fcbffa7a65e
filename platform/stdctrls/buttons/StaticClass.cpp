/*
 * A static keeps nothing but its font; everything else it shows comes from the style, the window
 * text and the enabled state, read afresh at each paint. Paint draws the optional sunken border,
 * then passes the remaining rectangle to the text, owner-drawn or shape routine. The row table
 * adds the mouse and enabling notifications, which depend on SS_NOTIFY, and leaves font and
 * erasing to the shared rows.
 */
#include "platform/stdctrls/buttons/StaticClass.h"

#include "platform/gdi/Gdi.h"
#include "platform/stdctrls/common/ControlPaint.h"
#include "platform/stdctrls/common/ControlState.h"
#include "platform/stdctrls/common/MessageRows.h"
#include "platform/stdctrls/common/OwnerDraw.h"
#include "platform/text/Text.h"
#include "platform/windows/WinUser.h"

namespace vxctl {
namespace {

// The shared font rows work because the field is called `font`. With no `focused` or `mouseDown`
// field, the shared focus and release rows give the default answer.
struct StaticState {
  HFONT font = 0;
};

ControlStates<StaticState>& States() { return StatesOf<StaticState>(); }

using Message = ControlMessage<StaticState>;

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
DWORD Kind(HWND hwnd) { return Style(hwnd) & SS_TYPEMASK; }

// SS_NOPREFIX makes an ampersand show as itself instead of underlining the next letter. SS_SIMPLE
// stays on one line and does not expand tabs; SS_LEFTNOWORDWRAP breaks only at line ends in the
// text.
UINT TextFormat(DWORD style) {
  UINT format = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
  if (style & SS_ENDELLIPSIS) format |= DT_END_ELLIPSIS;
  switch (style & SS_TYPEMASK) {
    case SS_CENTER:
      return format | DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS;
    case SS_RIGHT:
      return format | DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS;
    case SS_SIMPLE:
      return format | DT_LEFT | DT_SINGLELINE;
    case SS_LEFTNOWORDWRAP:
      return format | DT_LEFT | DT_EXPANDTABS;
    default:
      return format | DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS;
  }
}

bool IsTextKind(DWORD kind) {
  return kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT || kind == SS_SIMPLE ||
         kind == SS_LEFTNOWORDWRAP;
}

void DrawText(HWND hwnd, HDC dc, const RECT& r) {
  const StaticState* s = States().Find(hwnd);
  const HGDIOBJ oldFont = SelectObject(dc, FontOrDefault(s ? s->font : 0));
  // The parent may set the text colour in this call, so the grey for a disabled control has to
  // come after it. The font is already selected and is restored at the end for a device context
  // lent by a caller.
  const HBRUSH background = ParentColors(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_3DFACE, COLOR_WINDOWTEXT);
  FillRect(dc, &r, background);
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  const std::u16string text = WindowText(hwnd);
  RECT box = r;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, TextFormat(Style(hwnd)));
  SelectObject(dc, oldFont);
}

// Sent synchronously, so the record on the stack outlives the parent's use of it during the
// message.
void DrawOwner(HWND hwnd, HDC dc, const RECT& r) {
  DRAWITEMSTRUCT item;
  item.CtlType = ODT_STATIC;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED;
  item.hwndItem = hwnd;
  item.hDC = dc;
  item.rcItem = r;
  SendMessageW(GetParent(hwnd), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

// The default covers the white rectangle and the white frame.
int ShapeColor(DWORD kind) {
  switch (kind) {
    case SS_BLACKRECT:
    case SS_BLACKFRAME:
      return COLOR_WINDOWFRAME;
    case SS_GRAYRECT:
    case SS_GRAYFRAME:
      return COLOR_3DSHADOW;
    default:
      return COLOR_3DHIGHLIGHT;
  }
}

void DrawShape(HWND hwnd, HDC dc, RECT r) {
  const DWORD kind = Kind(hwnd);
  switch (kind) {
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
      FillRect(dc, &r, GetSysColorBrush(ShapeColor(kind)));
      break;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
      FrameRect(dc, &r, GetSysColorBrush(ShapeColor(kind)));
      break;
    case SS_ETCHEDHORZ:
      // Two rows are enough for an etched line: the outer border paints row 0 in shadow and row 1
      // in highlight, and the inner one, whose rectangle is now empty, paints the same rows in the
      // same colours.
      r.bottom = r.top + 2;
      DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP | BF_BOTTOM);
      break;
    case SS_ETCHEDVERT:
      r.right = r.left + 2;
      DrawEdge(dc, &r, EDGE_ETCHED, BF_LEFT | BF_RIGHT);
      break;
    case SS_ETCHEDFRAME:
      DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
      break;
    default:
      break;
  }
}

LRESULT Paint(const Message& m) {
  const HWND hwnd = m.hwnd;
  const vxctl::PaintDc paint(hwnd, m.wParam);
  const HDC dc = paint.Handle();
  RECT r;
  GetClientRect(hwnd, &r);
  // BF_ADJUST shrinks `r` by the one-pixel border, so the contents of a 100 by 20 control are
  // drawn in 98 by 18 and leave the border intact.
  if (Style(hwnd) & SS_SUNKEN) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  const DWORD kind = Kind(hwnd);
  if (IsTextKind(kind))
    DrawText(hwnd, dc, r);
  else if (kind == SS_OWNERDRAW)
    DrawOwner(hwnd, dc, r);
  else
    DrawShape(hwnd, dc, r);
  return 0;
}

// Without SS_NOTIFY a static lets the mouse through to what lies below, and
// tells its parent nothing.
bool Notifies(HWND hwnd) { return (Style(hwnd) & SS_NOTIFY) != 0; }

// The SS_NOTIFY test is repeated in the click rows because a message sent straight to the window
// skips hit testing.
const MessageRow<StaticState> kRows[] = {
    {WM_NCHITTEST,
     [](const Message& m) { return Notifies(m.hwnd) ? LRESULT(HTCLIENT) : LRESULT(HTTRANSPARENT); }},
    {WM_PAINT, Paint},
    {WM_LBUTTONDOWN,
     [](const Message& m) -> LRESULT {
       if (Notifies(m.hwnd)) NotifyParent(m.hwnd, STN_CLICKED);
       return 0;
     }},
    {WM_LBUTTONDBLCLK,
     [](const Message& m) -> LRESULT {
       if (Notifies(m.hwnd)) NotifyParent(m.hwnd, STN_DBLCLK);
       return 0;
     }},
    {WM_ENABLE,
     [](const Message& m) {
       // Invalidates before telling the parent, whose handler may destroy the control.
       const LRESULT result = RepaintWhole(m);
       if (Notifies(m.hwnd)) NotifyParent(m.hwnd, m.wParam ? STN_ENABLE : STN_DISABLE);
       return result;
     }},
    {WM_GETDLGCODE, [](const Message&) -> LRESULT { return DLGC_STATIC; }},
    {WM_SETTEXT, DefaultThenRepaint<StaticState>},
};

}  // namespace

// A size change repaints everything, because wrapped and centred text moves with the width.
ATOM RegisterStaticClass() {
  return RegisterControlClass(kStaticClassName, RowProc<StaticState, kRows>, IDC_ARROW,
                              CS_HREDRAW | CS_VREDRAW);
}

}  // namespace vxctl
