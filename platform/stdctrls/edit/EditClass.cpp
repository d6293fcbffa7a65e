#include "platform/stdctrls/edit/EditClass.h"

#include <algorithm>
#include <cstring>

#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/stdctrls/edit/EditParts.h"
#include "platform/windows/window/UserStrings.h"

namespace vxctl {
namespace {

using namespace edit;

LRESULT GetSel(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  const EditState* s = States().Find(hwnd);
  if (!s) return 0;
  const int start = s->buffer.SelStart(), end = s->buffer.SelEnd();
  if (auto* out = reinterpret_cast<DWORD*>(wParam)) *out = static_cast<DWORD>(start);
  if (auto* out = reinterpret_cast<DWORD*>(lParam)) *out = static_cast<DWORD>(end);
  if (start > 0xFFFF || end > 0xFFFF) return -1;
  return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
}

// -1 for start removes the selection; an end of -1 is the end of the text.
LRESULT SetSel(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  EditState* s = States().Find(hwnd);
  if (!s) return 0;
  const int start = static_cast<int>(static_cast<LONG>(wParam)), end = static_cast<int>(lParam);
  if (start == -1) {
    s->buffer.Select(s->buffer.Caret(), s->buffer.Caret());
  } else {
    s->buffer.Select(start, end < 0 ? s->buffer.Length() : end);
  }
  Redraw(hwnd, *s);
  return 0;
}

int LineIndexArg(HWND hwnd, EditState& s, WPARAM wParam) {
  const int line = static_cast<int>(static_cast<LONG>(wParam));
  return line < 0 ? LineOf(hwnd, s, s.buffer.Caret()) : line;
}

LRESULT LineIndex(HWND hwnd, WPARAM wParam) {
  EditState* s = States().Find(hwnd);
  if (!s) return -1;
  const int line = LineIndexArg(hwnd, *s, wParam);
  const auto& lines = Lines(hwnd, *s);
  return line < static_cast<int>(lines.size()) ? lines[line].start : -1;
}

LRESULT LineFromChar(HWND hwnd, WPARAM wParam) {
  EditState* s = States().Find(hwnd);
  if (!s) return 0;
  const int pos = static_cast<int>(static_cast<LONG>(wParam));
  return LineOf(hwnd, *s, pos < 0 ? s->buffer.SelStart() : pos);
}

// For -1, the characters not selected on the lines the selection touches.
LRESULT LineLength(HWND hwnd, WPARAM wParam) {
  EditState* s = States().Find(hwnd);
  if (!s) return 0;
  const auto& lines = Lines(hwnd, *s);
  const int pos = static_cast<int>(static_cast<LONG>(wParam));
  if (pos >= 0) return lines[LineOf(hwnd, *s, pos)].length;
  const EditLine first = lines[LineOf(hwnd, *s, s->buffer.SelStart())];
  const EditLine last = lines[LineOf(hwnd, *s, s->buffer.SelEnd())];
  return (s->buffer.SelStart() - first.start) + (last.start + last.length - s->buffer.SelEnd());
}

// The buffer's first WORD holds its size in characters; no terminating zero.
LRESULT GetLine(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  EditState* s = States().Find(hwnd);
  auto* buffer = reinterpret_cast<WCHAR*>(lParam);
  if (!s || !buffer) return 0;
  const int capacity = buffer[0];
  const auto& lines = Lines(hwnd, *s);
  const int index = Multi(hwnd) ? static_cast<int>(wParam) : 0;
  if (index < 0 || index >= static_cast<int>(lines.size())) return 0;
  const int count = std::min(capacity, lines[index].length);
  std::copy_n(s->buffer.Text().begin() + lines[index].start, count, buffer);
  return count;
}

LRESULT SetText(HWND hwnd, LPARAM lParam) {
  EditState* s = States().Find(hwnd);
  if (!s) return FALSE;
  s->buffer.SetText(vxwin::FromWide(reinterpret_cast<LPCWSTR>(lParam)));
  s->modified = false;
  s->xOffset = 0;
  s->firstLine = 0;
  Refresh(hwnd, *s);
  // A multi-line edit does not tell of text set through WM_SETTEXT.
  if (!Multi(hwnd)) NotifyChange(hwnd, true);
  return TRUE;
}

LRESULT SetFont(HWND hwnd, WPARAM font, LPARAM redraw) {
  EditState* s = States().Find(hwnd);
  if (!s) return 0;
  s->font = static_cast<HFONT>(font);
  s->lineHeight = LineHeight(s->font);
  if (s->focused) {
    CreateCaret(hwnd, 0, 1, s->lineHeight);
    ShowCaret(hwnd);
  }
  Refresh(hwnd, *s);
  if (!redraw) ValidateRect(hwnd, nullptr);
  return 0;
}

LRESULT SetMargins(HWND hwnd, WPARAM which, LPARAM margins) {
  EditState* s = States().Find(hwnd);
  if (!s) return 0;
  const bool fromFont = which == EC_USEFONTINFO;
  constexpr int kFontMargin = 2;
  if (fromFont || (which & EC_LEFTMARGIN))
    s->leftMargin = fromFont ? kFontMargin : LOWORD(static_cast<DWORD>(margins));
  if (fromFont || (which & EC_RIGHTMARGIN))
    s->rightMargin = fromFont ? kFontMargin : HIWORD(static_cast<DWORD>(margins));
  Refresh(hwnd, *s);
  return 0;
}

LRESULT SetStyleBit(HWND hwnd, DWORD bit, bool on) {
  const DWORD style = Style(hwnd);
  SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(on ? style | bit : style & ~bit));
  if (EditState* s = States().Find(hwnd)) Refresh(hwnd, *s);
  return TRUE;
}

LRESULT Create(HWND hwnd, LPARAM lParam) {
  EditState& s = States().Create(hwnd);
  const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
  if (cs && cs->lpszName) s.buffer.SetText(vxwin::FromWide(cs->lpszName));
  s.lineHeight = LineHeight(0);
  return TRUE;
}

LRESULT TextMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const EditState* s = States().Find(hwnd);
  if (!s) return 0;
  if (message == WM_GETTEXTLENGTH) return s->buffer.Length();
  return vxwin::CopyToBuffer(s->buffer.Text(), reinterpret_cast<LPWSTR>(lParam), static_cast<int>(wParam));
}

LRESULT EditMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  EditState* s = States().Find(hwnd);
  if (!s) return 0;
  switch (message) {
    case EM_GETSEL:
      return GetSel(hwnd, wParam, lParam);
    case EM_SETSEL:
      return SetSel(hwnd, wParam, lParam);
    case EM_GETRECT:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = FormatRect(hwnd, *s);
      return 0;
    case EM_SETRECTNP:
      s->formatRect.reset();
      if (auto* r = reinterpret_cast<const RECT*>(lParam)) s->formatRect = *r;
      s->linesDirty = true;
      return 0;
    case EM_SCROLL:
      return VerticalScroll(hwnd, wParam);
    case EM_LINESCROLL:
      ScrollLines(hwnd, static_cast<int>(lParam));
      return TRUE;
    case EM_SCROLLCARET:
      Refresh(hwnd, *s);
      return TRUE;
    case EM_GETMODIFY:
      return s->modified;
    case EM_SETMODIFY:
      s->modified = wParam != 0;
      return 0;
    case EM_GETLINECOUNT:
      return static_cast<LRESULT>(Lines(hwnd, *s).size());
    case EM_LINEINDEX:
      return LineIndex(hwnd, wParam);
    case EM_LINELENGTH:
      return LineLength(hwnd, wParam);
    case EM_REPLACESEL:
      Edit(hwnd, vxwin::FromWide(reinterpret_cast<LPCWSTR>(lParam)), wParam ? Undo::kStep : Undo::kNone);
      return 0;
    case EM_GETLINE:
      return GetLine(hwnd, wParam, lParam);
    case EM_LIMITTEXT:
      s->buffer.SetLimit(static_cast<int>(std::min<WPARAM>(wParam, EditBuffer::kNoLimit)));
      return 0;
    case EM_GETLIMITTEXT:
      return s->buffer.Limit();
    case EM_CANUNDO:
      return s->buffer.CanUndo();
    case EM_UNDO:
      UndoEdit(hwnd);
      return TRUE;
    case EM_EMPTYUNDOBUFFER:
      s->buffer.EmptyUndo();
      return 0;
    case EM_LINEFROMCHAR:
      return LineFromChar(hwnd, wParam);
    case EM_GETFIRSTVISIBLELINE:
      return Multi(hwnd) ? s->firstLine : CharFromPoint(hwnd, *s, POINT{s->leftMargin, 0});
    case EM_SETREADONLY:
      return SetStyleBit(hwnd, ES_READONLY, wParam != 0);
    case EM_SETPASSWORDCHAR:
      if (wParam) s->passwordChar = static_cast<char16_t>(wParam);
      return SetStyleBit(hwnd, ES_PASSWORD, wParam != 0);
    case EM_GETPASSWORDCHAR:
      return Password(hwnd) ? s->passwordChar : 0;
    case EM_SETMARGINS:
      return SetMargins(hwnd, wParam, lParam);
    case EM_GETMARGINS:
      return MAKELONG(static_cast<WORD>(s->leftMargin), static_cast<WORD>(s->rightMargin));
    case EM_POSFROMCHAR: {
      const int pos = static_cast<int>(wParam);
      if (pos < 0 || pos > s->buffer.Length()) return -1;
      const POINT p = PosFromChar(hwnd, *s, pos);
      return MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
    }
    default: {
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const int pos = CharFromPoint(hwnd, *s, p);
      return MAKELONG(static_cast<WORD>(pos), static_cast<WORD>(LineOf(hwnd, *s, pos)));
    }
  }
}

LRESULT DialogCode(HWND hwnd) {
  const LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  return Multi(hwnd) ? code | DLGC_WANTALLKEYS : code;
}

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= EM_GETSEL && message <= EM_CHARFROMPOS) return EditMessage(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_NCCREATE:
      Create(hwnd, lParam);
      break;
    case WM_NCDESTROY:
      States().Erase(hwnd);
      ForgetScrollBars(hwnd);
      break;
    case WM_SETTEXT:
      return SetText(hwnd, lParam);
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      return TextMessage(hwnd, message, wParam, lParam);
    case WM_SETFONT:
      return SetFont(hwnd, wParam, lParam);
    case WM_GETFONT:
      return States().Find(hwnd) ? States().Find(hwnd)->font : 0;
    case WM_PAINT:
      Paint(hwnd, wParam);
      return 0;
    case WM_ERASEBKGND:
      return EraseBackground(hwnd, HDC(wParam));
    case WM_SIZE:
      if (EditState* s = States().Find(hwnd)) Refresh(hwnd, *s);
      return 0;
    case WM_SETFOCUS:
      Focus(hwnd, true);
      return 0;
    case WM_KILLFOCUS:
      Focus(hwnd, false);
      return 0;
    case WM_GETDLGCODE:
      return DialogCode(hwnd);
    case WM_CHAR:
      Character(hwnd, static_cast<char16_t>(wParam));
      return 0;
    case WM_KEYDOWN:
      KeyDown(hwnd, wParam);
      return 0;
    case WM_LBUTTONDOWN:
      MouseDown(hwnd, lParam, wParam);
      return 0;
    case WM_LBUTTONDBLCLK:
      SelectWord(hwnd, lParam);
      return 0;
    case WM_MOUSEMOVE:
      MouseMove(hwnd, lParam);
      return 0;
    case WM_LBUTTONUP:
      MouseUp(hwnd);
      return 0;
    case WM_CAPTURECHANGED:
      if (EditState* s = States().Find(hwnd)) s->mouseDown = false;
      return 0;
    case WM_MOUSEWHEEL:
      if (!Multi(hwnd)) break;
      ScrollLines(hwnd, -GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3);
      return 0;
    case WM_VSCROLL:
      VerticalScroll(hwnd, wParam);
      return 0;
    case WM_CUT:
      CopySelection(hwnd);
      Clear(hwnd);
      return 0;
    case WM_COPY:
      CopySelection(hwnd);
      return 0;
    case WM_PASTE:
      Paste(hwnd);
      return 0;
    case WM_CLEAR:
      Clear(hwnd);
      return 0;
    case WM_UNDO:
      UndoEdit(hwnd);
      return TRUE;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

ATOM RegisterEditClass() { return RegisterControlClass(kEditClassName, EditProc, IDC_IBEAM, 0); }

}  // namespace vxctl
