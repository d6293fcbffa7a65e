/*
 * The controls draw, measure text and talk to their parent through these helpers. Painting usually
 * runs from PaintDc, which settles who owns the device context, through FontOrDefault and
 * ParentColors to DrawEdge, which builds 3D borders from filled one-pixel bands. Notifications are
 * sent synchronously, so the parent's handler has finished, and may have destroyed the control,
 * when they return.
 */
#include "platform/stdctrls/common/ControlPaint.h"

#include <algorithm>
#include <cwctype>

#include "platform/gdi/Gdi.h"
#include "platform/text/Text.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/messages/NotifyHeader.h"

namespace {

void Band(HDC dc, LONG left, LONG top, LONG right, LONG bottom, int color) {
  const RECT r{left, top, right, bottom};
  FillRect(dc, &r, GetSysColorBrush(color));
}

// Bottom and right are painted last and so own the corners they share with top and left. The
// rectangle shrinks only after all bands are drawn, since each band needs the full outline: with
// BF_RECT, 0,0,10,10 becomes 1,1,9,9.
void Border(HDC dc, RECT& r, UINT flags, int topLeft, int bottomRight) {
  if (flags & BF_TOP) Band(dc, r.left, r.top, r.right, r.top + 1, topLeft);
  if (flags & BF_LEFT) Band(dc, r.left, r.top, r.left + 1, r.bottom, topLeft);
  if (flags & BF_BOTTOM) Band(dc, r.left, r.bottom - 1, r.right, r.bottom, bottomRight);
  if (flags & BF_RIGHT) Band(dc, r.right - 1, r.top, r.right, r.bottom, bottomRight);
  if (flags & BF_LEFT) ++r.left;
  if (flags & BF_TOP) ++r.top;
  if (flags & BF_RIGHT) --r.right;
  if (flags & BF_BOTTOM) --r.bottom;
}

}  // namespace

// Works on a copy, so the caller's rectangle changes only with BF_ADJUST. EDGE_RAISED has two
// borders and turns 0,0,10,10 into 2,2,8,8. If raised and sunken are both given for one border,
// raised wins.
BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags) {
  if (!rect) return FALSE;
  RECT r = *rect;
  if (edge & BDR_RAISEDOUTER)
    Border(dc, r, flags, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
  else if (edge & BDR_SUNKENOUTER)
    Border(dc, r, flags, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT);
  if (edge & BDR_RAISEDINNER)
    Border(dc, r, flags, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW);
  else if (edge & BDR_SUNKENINNER)
    Border(dc, r, flags, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
  if (flags & BF_MIDDLE) FillRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
  if (flags & BF_ADJUST) *rect = r;
  return TRUE;
}

namespace vxctl {

ATOM RegisterControlClass(LPCWSTR name, WNDPROC proc, LPCWSTR cursor, UINT style) {
  WNDCLASSW wc;
  // Without CS_DBLCLKS a window gets a second WM_LBUTTONDOWN instead of WM_LBUTTONDBLCLK, and the
  // double-click rows would never run.
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS | style;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursorW(0, cursor);
  wc.lpszClassName = name;
  return RegisterClassW(&wc);
}

RECT Client(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return r;
}

void NotifyParent(HWND control, WORD code) {
  const HWND parent = GetParent(control);
  if (!parent) return;
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
               static_cast<LPARAM>(control));
}

HBRUSH ParentColors(HWND control, HDC dc, UINT message, int background, int text) {
  // The defaults go in before the parent is asked, so the colours it sets during the message
  // remain.
  SetTextColor(dc, GetSysColor(text));
  SetBkColor(dc, GetSysColor(background));
  const HWND parent = GetParent(control);
  const LRESULT answer =
      parent ? SendMessageW(parent, message, static_cast<WPARAM>(dc), static_cast<LPARAM>(control)) : 0;
  // A parent may answer with a number that is no brush, such as 1; that falls back to the system
  // brush. The caller must not delete the result, which belongs to the parent or the system.
  if (answer && GetObjectType(static_cast<HGDIOBJ>(answer)) == OBJ_BRUSH) return static_cast<HBRUSH>(answer);
  return GetSysColorBrush(background);
}

// `began_` records who opened the device context, so the destructor ends only a paint that was
// begun here.
PaintDc::PaintDc(HWND hwnd, WPARAM given) : hwnd_(hwnd), dc_(static_cast<HDC>(given)), began_(given == 0) {
  if (began_) dc_ = BeginPaint(hwnd, &ps_);
}

PaintDc::~PaintDc() {
  if (began_) EndPaint(hwnd_, &ps_);
}

// A handle that is no longer a font, for instance after its owner deleted it, also gives the
// default.
HFONT FontOrDefault(HFONT font) {
  return font && GetObjectType(font) == OBJ_FONT ? font
                                                 : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

int LineHeight(HFONT font) {
  const HDC dc = GetDC(0);
  const HGDIOBJ old = SelectObject(dc, FontOrDefault(font));
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(0, dc);
  // The floor of 1 lets a caller divide by the line height.
  return tm.tmHeight > 0 ? tm.tmHeight : 1;
}

std::u16string WindowText(HWND hwnd) {
  // One extra character leaves room for the NUL. A five-letter title gets a buffer of 6, and the
  // resize to the returned count of 5 drops the terminator.
  std::u16string text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, u'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Converts one UTF-16 unit at a time, so the length never changes.
std::u16string Folded(std::u16string text) {
  for (char16_t& c : text) c = static_cast<char16_t>(std::towlower(c));
  return text;
}

LRESULT NotifyParentCode(HWND control, UINT code) {
  NMHDR header;
  return NotifyParentRecord(control, code, header);
}

// The header must be the first member of a larger record, because the parent gets its address and
// casts it to the full type. Fields the parent writes there can be read after the return.
LRESULT NotifyParentRecord(HWND control, UINT code, NMHDR& header) {
  header.hwndFrom = control;
  header.idFrom = WPARAM(GetDlgCtrlID(control));
  header.code = code;
  return SendMessageW(GetParent(control), WM_NOTIFY, header.idFrom, LPARAM(&header));
}

int TextWidth(HFONT font, const std::u16string& text) {
  const HDC dc = GetDC(0);
  const HGDIOBJ old = SelectObject(dc, FontOrDefault(font));
  // Starting from zero makes the width 0 if measuring fails.
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(0, dc);
  return size.cx;
}

void CopyText(const std::u16string& text, WCHAR* out, int capacity) {
  if (out == nullptr || capacity <= 0) return;
  // One place is kept for the NUL: "Hello" into a capacity of 4 gives "Hel", and a capacity of 1
  // gives an empty string.
  const std::size_t n = std::min(text.size(), std::size_t(capacity - 1));
  std::copy_n(text.begin(), n, out);
  out[n] = 0;
}

}  // namespace vxctl
