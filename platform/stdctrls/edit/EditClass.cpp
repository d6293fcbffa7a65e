/*
 * Turns the messages sent to an edit window into calls on its state. The table at the end maps
 * each message to a handler, with one row sending the whole EM_ range to a single switch. Handlers
 * here mostly answer queries or set properties, and pass text changes on to the shared editing
 * functions. Those that change what is shown finish with Refresh or Redraw, and positions and
 * lengths are character offsets into the buffer.
 */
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
  // The result has 16 bits for each end, so 3 to 7 packs as low word 3 and high word 7, while
  // larger positions give -1. The pointers, either of which may be null, have already received the
  // full values.
  if (start > 0xFFFF || end > 0xFFFF) return -1;
  return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
}

// -1 for start removes the selection; an end of -1 is the end of the text.
LRESULT SetSel(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  EditState* s = States().Find(hwnd);
  if (!s) return 0;
  // The cast through LONG lets a 32-bit -1 that arrives as 0xFFFFFFFF in a wider WPARAM still
  // compare equal to -1.
  const int start = static_cast<int>(static_cast<LONG>(wParam)), end = static_cast<int>(lParam);
  if (start == -1) {
    s->buffer.Select(s->buffer.Caret(), s->buffer.Caret());
  } else {
    s->buffer.Select(start, end < 0 ? s->buffer.Length() : end);
  }
  // Redraw and not Refresh; EM_SCROLLCARET is the separate message that runs Refresh.
  Redraw(hwnd, *s);
  return 0;
}

// A negative argument stands for the line the caret is on.
int LineIndexArg(HWND hwnd, EditState& s, WPARAM wParam) {
  const int line = static_cast<int>(static_cast<LONG>(wParam));
  return line < 0 ? LineOf(hwnd, s, s.buffer.Caret()) : line;
}

LRESULT LineIndex(HWND hwnd, WPARAM wParam) {
  EditState* s = States().Find(hwnd);
  if (!s) return -1;
  const int line = LineIndexArg(hwnd, *s, wParam);
  const auto& lines = Lines(hwnd, *s);
  // A line past the last one gives -1, so a caller can tell it from a line that starts at 0.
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
  // The part before the selection on its first line plus the part after it on its last. With
  // "hello world" on one line and 2 to 7 selected, that is (2 - 0) + (0 + 11 - 7) = 6.
  return (s->buffer.SelStart() - first.start) + (last.start + last.length - s->buffer.SelEnd());
}

// The buffer's first WORD holds its size in characters; no terminating zero.
LRESULT GetLine(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  EditState* s = States().Find(hwnd);
  auto* buffer = reinterpret_cast<WCHAR*>(lParam);
  if (!s || !buffer) return 0;
  // Read before the copy, which overwrites this same WORD with the first character.
  const int capacity = buffer[0];
  const auto& lines = Lines(hwnd, *s);
  // A single-line edit ignores the line number and gives its only line.
  const int index = Multi(hwnd) ? static_cast<int>(wParam) : 0;
  if (index < 0 || index >= static_cast<int>(lines.size())) return 0;
  const int count = std::min(capacity, lines[index].length);
  std::copy_n(s->buffer.Text().begin() + lines[index].start, count, buffer);
  return count;
}

LRESULT SetText(const Message& m) {
  const HWND hwnd = m.hwnd;
  EditState* s = &m.state;
  s->buffer.SetText(vxwin::FromWide(reinterpret_cast<LPCWSTR>(m.lParam)));
  s->modified = false;
  // Scroll positions from the old text could lie beyond the end of the new one.
  s->xOffset = 0;
  s->firstLine = 0;
  Refresh(hwnd, *s);
  // A multi-line edit does not tell of text set through WM_SETTEXT.
  if (!Multi(hwnd)) NotifyChange(hwnd, true);
  return TRUE;
}

LRESULT SetFont(const Message& m) {
  const HWND hwnd = m.hwnd;
  EditState* s = &m.state;
  s->font = static_cast<HFONT>(m.wParam);
  s->lineHeight = LineHeight(s->font);
  // A caret keeps the height it was created with, so a focused edit needs a new one for the new
  // font. It starts hidden, hence ShowCaret. An unfocused edit gets its caret from Focus later,
  // with the lineHeight stored above.
  if (s->focused) {
    CreateCaret(hwnd, 0, 1, s->lineHeight);
    ShowCaret(hwnd);
  }
  Refresh(hwnd, *s);
  // lParam says whether to repaint now; when it is zero, the pending repaint is dropped.
  if (!m.lParam) ValidateRect(hwnd, nullptr);
  return 0;
}

LRESULT SetMargins(HWND hwnd, WPARAM which, LPARAM margins) {
  EditState* s = States().Find(hwnd);
  if (!s) return 0;
  const bool fromFont = which == EC_USEFONTINFO;
  constexpr int kFontMargin = 2;
  // EC_USEFONTINFO has both margin bits set, so it is recognised by its whole value and sets both
  // margins to 2. Otherwise only the flagged sides change: margins of 0x00050003 mean 3 on the
  // left and 5 on the right.
  if (fromFont || (which & EC_LEFTMARGIN))
    s->leftMargin = fromFont ? kFontMargin : LOWORD(static_cast<DWORD>(margins));
  if (fromFont || (which & EC_RIGHTMARGIN))
    s->rightMargin = fromFont ? kFontMargin : HIWORD(static_cast<DWORD>(margins));
  Refresh(hwnd, *s);
  return 0;
}

// Changes one flag and writes the other style bits back as they were. Code that reads Style() sees
// the new value from then on.
LRESULT SetStyleBit(HWND hwnd, DWORD bit, bool on) {
  const DWORD style = Style(hwnd);
  SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(on ? style | bit : style & ~bit));
  if (EditState* s = States().Find(hwnd)) Refresh(hwnd, *s);
  return TRUE;
}

// The edit keeps its text itself, from the creation's window name on.
LRESULT Create(const Message& m) {
  EditState& s = m.state;
  const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(m.lParam);
  // A window created without a name starts with an empty buffer.
  if (cs && cs->lpszName) s.buffer.SetText(vxwin::FromWide(cs->lpszName));
  // No font has been set yet; SetFont works the height out again when one arrives.
  s.lineHeight = LineHeight(0);
  // A zero answer to WM_NCCREATE would make the window's creation fail.
  return TRUE;
}

LRESULT TextLength(const Message& m) { return m.state.buffer.Length(); }

LRESULT GetText(const Message& m) {
  return vxwin::CopyToBuffer(m.state.buffer.Text(), reinterpret_cast<LPWSTR>(m.lParam),
                             static_cast<int>(m.wParam));
}

LRESULT EditMessage(const Message& m) {
  const HWND hwnd = m.hwnd;
  EditState* s = &m.state;
  const WPARAM wParam = m.wParam;
  const LPARAM lParam = m.lParam;
  switch (m.id) {
    case EM_GETSEL:
      return GetSel(hwnd, wParam, lParam);
    case EM_SETSEL:
      return SetSel(hwnd, wParam, lParam);
    case EM_GETRECT:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = FormatRect(hwnd, *s);
      return 0;
    case EM_SETRECTNP:
      // Reset first, so that a null pointer leaves no rectangle of its own set.
      s->formatRect.reset();
      if (auto* r = reinterpret_cast<const RECT*>(lParam)) s->formatRect = *r;
      // Another rectangle can mean another wrap width, so the broken lines no longer hold.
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
      // Edit applies the length limit but does not look at the read-only style, so a program can
      // still replace text in a read-only edit.
      Edit(hwnd, vxwin::FromWide(reinterpret_cast<LPCWSTR>(lParam)), wParam ? Undo::kStep : Undo::kNone);
      return 0;
    case EM_GETLINE:
      return GetLine(hwnd, wParam, lParam);
    case EM_LIMITTEXT:
      // Compared at full WPARAM width before narrowing, so 0xFFFFFFFF becomes kNoLimit and not -1.
      // Zero passes through, and SetLimit turns it into kNoLimit.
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
      // A single-line edit answers with its first visible character instead, found by a hit test
      // at the left margin.
      return Multi(hwnd) ? s->firstLine : CharFromPoint(hwnd, *s, POINT{s->leftMargin, 0});
    case EM_SETREADONLY:
      return SetStyleBit(hwnd, ES_READONLY, wParam != 0);
    case EM_SETPASSWORDCHAR:
      // Stored before SetStyleBit refreshes the window. Zero only removes the style and leaves the
      // old character in place, which is why EM_GETPASSWORDCHAR checks the style before giving it.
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
      // The length itself is a valid position: the place after the last character.
      if (pos < 0 || pos > s->buffer.Length()) return -1;
      const POINT p = PosFromChar(hwnd, *s, pos);
      return MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
    }
    default: {
      // EM_CHARFROMPOS has no case of its own and is answered here, with the character in the low
      // word and its line in the high word.
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const int pos = CharFromPoint(hwnd, *s, p);
      return MAKELONG(static_cast<WORD>(pos), static_cast<WORD>(LineOf(hwnd, *s, pos)));
    }
  }
}

LRESULT DialogCode(const Message& m) {
  // The code for all keys makes a dialog leave Enter and Escape to a multi-line edit instead of
  // using them for its buttons.
  const LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  return Multi(m.hwnd) ? code | DLGC_WANTALLKEYS : code;
}

LRESULT Resized(const Message& m) {
  Refresh(m.hwnd, m.state);
  return 0;
}

LRESULT Typed(const Message& m) {
  Character(m.hwnd, static_cast<char16_t>(m.wParam));
  return 0;
}

// Only a multi-line edit scrolls; a single-line one leaves the wheel to its parent.
LRESULT Wheel(const Message& m) {
  if (!Multi(m.hwnd)) return m.Default();
  // One notch away from the user is +120, giving -120 / 120 * 3 = -3, three lines up. The division
  // comes first and drops fractions, so a delta below 120 scrolls nothing.
  ScrollLines(m.hwnd, -GET_WHEEL_DELTA_WPARAM(m.wParam) / WHEEL_DELTA * 3);
  return 0;
}

LRESULT Scrolled(const Message& m) {
  VerticalScroll(m.hwnd, m.wParam);
  return 0;
}

LRESULT Cut(const Message& m) {
  // Copy must come first, as Clear removes the selection. Clear does nothing in a read-only edit,
  // so a cut there removes no text.
  CopySelection(m.hwnd);
  Clear(m.hwnd);
  return 0;
}

LRESULT Undone(const Message& m) {
  UndoEdit(m.hwnd);
  return TRUE;
}

// A row with two ids covers every message from the first to the second. Both focus messages share
// one handler, which tells them apart by id, and OnWindow fits functions that take just the window
// into the table.
const MessageRow<EditState> kRows[] = {
    {EM_GETSEL, EM_CHARFROMPOS, EditMessage},
    {WM_NCCREATE, Create},
    {WM_SETTEXT, SetText},
    {WM_GETTEXT, GetText},
    {WM_GETTEXTLENGTH, TextLength},
    {WM_SETFONT, SetFont},
    {WM_PAINT, Paint},
    {WM_ERASEBKGND, EraseBackground},
    {WM_SIZE, Resized},
    {WM_SETFOCUS, Focus},
    {WM_KILLFOCUS, Focus},
    {WM_GETDLGCODE, DialogCode},
    {WM_CHAR, Typed},
    {WM_KEYDOWN, KeyDown},
    {WM_LBUTTONDOWN, MouseDown},
    {WM_LBUTTONDBLCLK, SelectWord},
    {WM_MOUSEMOVE, MouseMove},
    {WM_MOUSEWHEEL, Wheel},
    {WM_VSCROLL, Scrolled},
    {WM_CUT, Cut},
    {WM_COPY, OnWindow<EditState, CopySelection>},
    {WM_PASTE, OnWindow<EditState, Paste>},
    {WM_CLEAR, OnWindow<EditState, Clear>},
    {WM_UNDO, Undone},
};

}  // namespace

ATOM RegisterEditClass() {
  return RegisterControlClass(kEditClassName, RowProc<EditState, kRows>, IDC_IBEAM, 0);
}

}  // namespace vxctl
