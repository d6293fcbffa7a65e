#include "platform/stdctrls/edit/EditClass.h"

#include <algorithm>
#include <optional>
#include <cstring>
#include <cwctype>

#include "platform/stdctrls/common/ControlPaint.h"
#include "platform/stdctrls/common/ControlState.h"
#include "platform/stdctrls/edit/EditBuffer.h"
#include "platform/gdi/Gdi.h"
#include "platform/base/GlobalMemory.h"
#include "platform/text/Text.h"
#include "platform/windows/window/UserStrings.h"
#include "platform/windows/WinUser.h"
#include "platform/stdctrls/common/WindowScrollBars.h"

namespace vxctl {
namespace {

using Undo = EditBuffer::Undo;

struct EditState {
  EditBuffer buffer;
  HFONT font = 0;
  int lineHeight = 1;
  int leftMargin = 1;
  int rightMargin = 1;
  std::optional<RECT> formatRect;  // set by EM_SETRECTNP
  int firstLine = 0;
  int xOffset = 0;
  bool focused = false;
  bool mouseDown = false;
  bool modified = false;
  char16_t passwordChar = u'*';
  std::vector<EditLine> lines;
  bool linesDirty = true;
};

ControlStates<EditState>& States() {
  static ControlStates<EditState> states;
  return states;
}

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
bool Multi(HWND hwnd) { return (Style(hwnd) & ES_MULTILINE) != 0; }
bool ReadOnly(HWND hwnd) { return (Style(hwnd) & ES_READONLY) != 0; }
bool Password(HWND hwnd) { return (Style(hwnd) & ES_PASSWORD) && !Multi(hwnd); }

std::u16string Shown(HWND hwnd, const EditState& s) {
  if (Password(hwnd)) return std::u16string(s.buffer.Text().size(), s.passwordChar);
  return s.buffer.Text();
}

// A screen DC with the control's font, to measure text.
class MeasureDc {
 public:
  explicit MeasureDc(HFONT font) : dc_(GetDC(0)), old_(SelectObject(dc_, FontOrDefault(font))) {}
  ~MeasureDc() {
    SelectObject(dc_, old_);
    ReleaseDC(0, dc_);
  }
  MeasureDc(const MeasureDc&) = delete;
  MeasureDc& operator=(const MeasureDc&) = delete;
  int Width(std::u16string_view text) const {
    if (text.empty()) return 0;
    SIZE size;
    GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
  }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

RECT FormatRect(HWND hwnd, const EditState& s) {
  if (s.formatRect) return *s.formatRect;
  RECT r;
  GetClientRect(hwnd, &r);
  r.left += s.leftMargin;
  r.right = std::max(r.left, r.right - s.rightMargin);
  return r;
}

int VisibleLines(HWND hwnd, const EditState& s) {
  RECT r;
  GetClientRect(hwnd, &r);
  return std::max(1, static_cast<int>(r.bottom - r.top) / s.lineHeight);
}

const std::vector<EditLine>& Lines(HWND hwnd, EditState& s) {
  if (!s.linesDirty) return s.lines;
  s.linesDirty = false;
  if (!Multi(hwnd)) {
    s.lines = {EditLine{0, s.buffer.Length()}};
    return s.lines;
  }
  const RECT fr = FormatRect(hwnd, s);
  const int wrap = (Style(hwnd) & ES_AUTOHSCROLL) ? 0 : std::max(1, static_cast<int>(fr.right - fr.left));
  const MeasureDc measure(s.font);
  s.lines = BreakLines(Shown(hwnd, s), wrap, [&](std::u16string_view t) { return measure.Width(t); });
  return s.lines;
}

int LineOf(HWND hwnd, EditState& s, int pos) {
  const auto& lines = Lines(hwnd, s);
  const auto it =
      std::upper_bound(lines.begin(), lines.end(), pos, [](int p, const EditLine& l) { return p < l.start; });
  return std::max(0, static_cast<int>(it - lines.begin()) - 1);
}

std::u16string_view LineText(const std::u16string& shown, const EditLine& line) {
  return std::u16string_view(shown).substr(static_cast<std::size_t>(line.start), static_cast<std::size_t>(line.length));
}

// Where a line's text starts, before horizontal scrolling.
int LineLeft(HWND hwnd, const EditState& s, const MeasureDc& measure, std::u16string_view text) {
  const RECT fr = FormatRect(hwnd, s);
  const int room = fr.right - fr.left;
  const int width = measure.Width(text);
  const DWORD align = Style(hwnd) & (ES_CENTER | ES_RIGHT);
  if (width >= room || align == ES_LEFT) return fr.left;
  return fr.left + (align == ES_CENTER ? (room - width) / 2 : room - width);
}

POINT PosFromChar(HWND hwnd, EditState& s, int pos) {
  const int index = LineOf(hwnd, s, pos);
  const EditLine line = Lines(hwnd, s)[index];
  const std::u16string shown = Shown(hwnd, s);
  const MeasureDc measure(s.font);
  const std::u16string_view text = LineText(shown, line);
  const int column = std::clamp(pos - line.start, 0, line.length);
  return POINT{LineLeft(hwnd, s, measure, text) - s.xOffset + measure.Width(text.substr(0, column)),
               (index - s.firstLine) * s.lineHeight};
}

int CharFromPoint(HWND hwnd, EditState& s, POINT p) {
  const auto& lines = Lines(hwnd, s);
  const int row = p.y >= 0 ? p.y / s.lineHeight : -((s.lineHeight - 1 - p.y) / s.lineHeight);
  const int index = std::clamp(s.firstLine + row, 0, static_cast<int>(lines.size()) - 1);
  const EditLine line = lines[index];
  const std::u16string shown = Shown(hwnd, s);
  const MeasureDc measure(s.font);
  const std::u16string_view text = LineText(shown, line);
  const int x = p.x - (LineLeft(hwnd, s, measure, text) - s.xOffset);
  int low = 0, high = line.length;
  while (low < high) {
    const int mid = (low + high) / 2;
    if (measure.Width(text.substr(0, static_cast<std::size_t>(mid) + 1)) <= x) low = mid + 1;
    else high = mid;
  }
  // Past the middle of a character is after it.
  if (low < line.length) {
    const int before = measure.Width(text.substr(0, static_cast<std::size_t>(low)));
    const int after = measure.Width(text.substr(0, static_cast<std::size_t>(low) + 1));
    if (x - before > after - x) ++low;
  }
  return line.start + low;
}

int LastFirstLine(HWND hwnd, EditState& s) {
  return std::max(0, static_cast<int>(Lines(hwnd, s).size()) - VisibleLines(hwnd, s));
}

void UpdateScrollBar(HWND hwnd, EditState& s) {
  if (!Multi(hwnd) || !(Style(hwnd) & WS_VSCROLL)) return;
  SCROLLINFO info;
  info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  info.nMax = static_cast<int>(Lines(hwnd, s).size()) - 1;
  info.nPage = static_cast<UINT>(VisibleLines(hwnd, s));
  info.nPos = s.firstLine;
  SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

void ScrollToCaret(HWND hwnd, EditState& s) {
  const int caretLine = LineOf(hwnd, s, s.buffer.Caret());
  if (caretLine < s.firstLine) s.firstLine = caretLine;
  if (caretLine >= s.firstLine + VisibleLines(hwnd, s)) s.firstLine = caretLine - VisibleLines(hwnd, s) + 1;
  const RECT fr = FormatRect(hwnd, s);
  const int x = PosFromChar(hwnd, s, s.buffer.Caret()).x + s.xOffset;
  if (x - s.xOffset < fr.left) s.xOffset = x - fr.left;
  if (x - s.xOffset >= fr.right) s.xOffset = x - fr.right + 1;
  s.xOffset = std::max(0, s.xOffset);
}

// Lays out again, puts the caret in place and repaints.
void Redraw(HWND hwnd, EditState& s) {
  s.firstLine = std::clamp(s.firstLine, 0, LastFirstLine(hwnd, s));
  if (s.focused) {
    const POINT caret = PosFromChar(hwnd, s, s.buffer.Caret());
    SetCaretPos(caret.x, caret.y);
  }
  UpdateScrollBar(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void Refresh(HWND hwnd, EditState& s) {
  s.linesDirty = true;
  ScrollToCaret(hwnd, s);
  Redraw(hwnd, s);
}

void Select(HWND hwnd, int anchor, int caret) {
  EditState* s = States().Find(hwnd);
  if (!s) return;
  s->buffer.Select(anchor, caret);
  Refresh(hwnd, *s);
}

void NotifyChange(HWND hwnd, bool whole) {
  NotifyParent(hwnd, EN_UPDATE);
  NotifyParent(hwnd, EN_CHANGE);
  if (!whole) NotifyParent(hwnd, EN_MAXTEXT);
}

// An edit of the text by the user or by EM_REPLACESEL; limited and undoable.
void Edit(HWND hwnd, std::u16string_view text, Undo undo) {
  EditState* s = States().Find(hwnd);
  if (!s) return;
  const EditBuffer::Replaced result = s->buffer.ReplaceSelection(text, undo, true);
  if (result.changed) {
    s->modified = true;
    Refresh(hwnd, *s);
    NotifyChange(hwnd, result.whole);
  } else if (!result.whole) {
    NotifyParent(hwnd, EN_MAXTEXT);
  }
}

void CopySelection(HWND hwnd) {
  const EditState* s = States().Find(hwnd);
  if (!s || !s->buffer.HasSelection() || Password(hwnd) || !OpenClipboard(hwnd)) return;
  const std::u16string text = s->buffer.SelectedText();
  EmptyClipboard();
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
  if (void* p = GlobalLock(block)) {
    std::memcpy(p, text.c_str(), (text.size() + 1) * sizeof(char16_t));
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
  }
  CloseClipboard();
}

std::u16string ClipboardText() {
  std::u16string text;
  if (!OpenClipboard(0)) return text;
  const HANDLE block = GetClipboardData(CF_UNICODETEXT);
  if (const auto* p = static_cast<const char16_t*>(GlobalLock(block))) {
    const std::size_t capacity = GlobalSize(block) / sizeof(char16_t);
    text.assign(p, std::find(p, p + capacity, u'\0'));
    GlobalUnlock(block);
  }
  CloseClipboard();
  return text;
}

void Paste(HWND hwnd) {
  if (ReadOnly(hwnd)) return;
  std::u16string text = ClipboardText();
  // A single line takes what comes before the first line break.
  if (!Multi(hwnd)) text = text.substr(0, text.find_first_of(u"\r\n"));
  if (!text.empty()) Edit(hwnd, text, Undo::kStep);
}

void Clear(HWND hwnd) {
  const EditState* s = States().Find(hwnd);
  if (s && s->buffer.HasSelection() && !ReadOnly(hwnd)) Edit(hwnd, u"", Undo::kStep);
}

void UndoEdit(HWND hwnd) {
  EditState* s = States().Find(hwnd);
  if (!s || ReadOnly(hwnd) || !s->buffer.UndoStep()) return;
  s->modified = true;
  Refresh(hwnd, *s);
  NotifyChange(hwnd, true);
}

void DeleteBeside(HWND hwnd, bool forward) {
  EditState* s = States().Find(hwnd);
  if (!s || ReadOnly(hwnd)) return;
  if (!s->buffer.HasSelection()) {
    const int caret = s->buffer.Caret();
    s->buffer.Select(caret, forward ? s->buffer.Next(caret) : s->buffer.Previous(caret));
  }
  if (s->buffer.HasSelection()) Edit(hwnd, u"", Undo::kStep);
}

char16_t Cased(HWND hwnd, char16_t c) {
  if (Style(hwnd) & ES_UPPERCASE) return static_cast<char16_t>(std::towupper(c));
  if (Style(hwnd) & ES_LOWERCASE) return static_cast<char16_t>(std::towlower(c));
  return c;
}

void Character(HWND hwnd, char16_t c) {
  EditState* s = States().Find(hwnd);
  if (!s) return;
  switch (c) {
    case 0x01: Select(hwnd, 0, s->buffer.Length()); return;
    case 0x03: CopySelection(hwnd); return;
    case 0x16: Paste(hwnd); return;
    case 0x18: CopySelection(hwnd); Clear(hwnd); return;
    case 0x1A: UndoEdit(hwnd); return;
    case 0x08: DeleteBeside(hwnd, false); return;
    default: break;
  }
  if (ReadOnly(hwnd)) return;
  if (c == u'\r' || c == u'\n') {
    if (Multi(hwnd)) Edit(hwnd, u"\r\n", Undo::kStep);
    return;
  }
  if (c == u'\t' && Multi(hwnd)) {
    Edit(hwnd, u"\t", Undo::kTyping);
    return;
  }
  if (c < 0x20 || c == 0x7F || ((Style(hwnd) & ES_NUMBER) && (c < u'0' || c > u'9'))) return;
  const char16_t typed = Cased(hwnd, c);
  Edit(hwnd, std::u16string_view(&typed, 1), Undo::kTyping);
}

int VerticalTarget(HWND hwnd, EditState& s, int lines) {
  const int line = LineOf(hwnd, s, s.buffer.Caret()) + lines;
  if (line < 0) return 0;
  if (line >= static_cast<int>(Lines(hwnd, s).size())) return s.buffer.Length();
  POINT p = PosFromChar(hwnd, s, s.buffer.Caret());
  p.y = (line - s.firstLine) * s.lineHeight;
  return CharFromPoint(hwnd, s, p);
}

int LineEnd(HWND hwnd, EditState& s, int pos) {
  const EditLine line = Lines(hwnd, s)[LineOf(hwnd, s, pos)];
  return line.start + line.length;
}

// Where a movement key takes the caret; -1 for keys that do not move it.
int KeyTarget(HWND hwnd, EditState& s, WPARAM vk, bool ctrl) {
  const EditBuffer& b = s.buffer;
  const bool multi = Multi(hwnd);
  const int page = VisibleLines(hwnd, s);
  switch (vk) {
    case VK_LEFT: return ctrl ? b.WordStart(b.Previous(b.Caret())) : b.Previous(b.Caret());
    case VK_RIGHT: return ctrl ? b.WordEnd(b.WordEnd(b.Caret())) : b.Next(b.Caret());
    case VK_UP: return multi ? VerticalTarget(hwnd, s, -1) : b.Previous(b.Caret());
    case VK_DOWN: return multi ? VerticalTarget(hwnd, s, 1) : b.Next(b.Caret());
    case VK_PRIOR: return multi ? VerticalTarget(hwnd, s, -page) : -1;
    case VK_NEXT: return multi ? VerticalTarget(hwnd, s, page) : -1;
    case VK_HOME: return ctrl || !multi ? 0 : Lines(hwnd, s)[LineOf(hwnd, s, b.Caret())].start;
    case VK_END: return ctrl || !multi ? b.Length() : LineEnd(hwnd, s, b.Caret());
    default: return -1;
  }
}

void KeyDown(HWND hwnd, WPARAM vk) {
  EditState* s = States().Find(hwnd);
  if (!s) return;
  const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  if (vk == VK_DELETE) {
    if (shift) Character(hwnd, 0x18);
    else DeleteBeside(hwnd, true);
    return;
  }
  if (vk == VK_INSERT) {
    if (ctrl) CopySelection(hwnd);
    else if (shift) Paste(hwnd);
    return;
  }
  // Without Shift, Left and Right first close a selection at its end.
  if (!shift && s->buffer.HasSelection() && (vk == VK_LEFT || vk == VK_RIGHT) && !ctrl) {
    const int end = vk == VK_LEFT ? s->buffer.SelStart() : s->buffer.SelEnd();
    Select(hwnd, end, end);
    return;
  }
  const int target = KeyTarget(hwnd, *s, vk, ctrl);
  if (target < 0) return;
  Select(hwnd, shift ? s->buffer.Anchor() : target, target);
}

POINT MousePoint(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

void MouseDown(HWND hwnd, LPARAM lParam, WPARAM keys) {
  if (GetFocus() != hwnd) SetFocus(hwnd);
  EditState* s = States().Find(hwnd);
  if (!s) return;
  const int pos = CharFromPoint(hwnd, *s, MousePoint(lParam));
  s->mouseDown = true;
  SetCapture(hwnd);
  Select(hwnd, (keys & MK_SHIFT) ? s->buffer.Anchor() : pos, pos);
}

void MouseMove(HWND hwnd, LPARAM lParam) {
  EditState* s = States().Find(hwnd);
  if (s && s->mouseDown) Select(hwnd, s->buffer.Anchor(), CharFromPoint(hwnd, *s, MousePoint(lParam)));
}

void MouseUp(HWND hwnd) {
  EditState* s = States().Find(hwnd);
  if (!s || !s->mouseDown) return;
  s->mouseDown = false;
  ReleaseCapture();
}

void SelectWord(HWND hwnd, LPARAM lParam) {
  EditState* s = States().Find(hwnd);
  if (!s) return;
  const int start = s->buffer.WordStart(CharFromPoint(hwnd, *s, MousePoint(lParam)));
  Select(hwnd, start, s->buffer.WordEnd(start));
}

void Focus(HWND hwnd, bool focused) {
  EditState* s = States().Find(hwnd);
  if (!s) return;
  s->focused = focused;
  if (focused) {
    CreateCaret(hwnd, 0, 1, s->lineHeight);
    Redraw(hwnd, *s);
    ShowCaret(hwnd);
  } else {
    DestroyCaret();
    Redraw(hwnd, *s);
  }
  NotifyParent(hwnd, focused ? EN_SETFOCUS : EN_KILLFOCUS);
}

void DrawPiece(HDC dc, int x, int y, int height, std::u16string_view text, int width, bool selected) {
  if (text.empty()) return;
  if (selected) {
    const RECT r{x, y, x + width, y + height};
    FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
  }
  const COLORREF old = selected ? SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT)) : 0;
  TextOutW(dc, x, y, text.data(), static_cast<int>(text.size()));
  if (selected) SetTextColor(dc, old);
}

void DrawLine(HWND hwnd, HDC dc, EditState& s, const MeasureDc& measure, const std::u16string& shown, int index,
              bool showSelection) {
  const EditLine line = Lines(hwnd, s)[index];
  const std::u16string_view text = LineText(shown, line);
  const int y = (index - s.firstLine) * s.lineHeight;
  const int left = LineLeft(hwnd, s, measure, text) - s.xOffset;
  const int selFrom = showSelection ? std::clamp(s.buffer.SelStart() - line.start, 0, line.length) : 0;
  const int selTo = showSelection ? std::clamp(s.buffer.SelEnd() - line.start, 0, line.length) : 0;
  const int cuts[] = {0, selFrom, selTo, line.length};
  for (int i = 0; i < 3; ++i) {
    const std::u16string_view piece =
        text.substr(static_cast<std::size_t>(cuts[i]), static_cast<std::size_t>(cuts[i + 1] - cuts[i]));
    const int x = left + measure.Width(text.substr(0, static_cast<std::size_t>(cuts[i])));
    DrawPiece(dc, x, y, s.lineHeight, piece, measure.Width(piece), i == 1);
  }
}

// The parent's colours for the edit on dc, and its background brush.
HBRUSH EditColors(HWND hwnd, HDC dc) {
  const bool plain = ReadOnly(hwnd) || !IsWindowEnabled(hwnd);
  return ParentColors(hwnd, dc, plain ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, plain ? COLOR_3DFACE : COLOR_WINDOW,
                      COLOR_WINDOWTEXT);
}

// The background is the erasing's, so that a window that paints its own
// background keeps it under the text.
LRESULT EraseBackground(HWND hwnd, HDC dc) {
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, EditColors(hwnd, dc));
  return 1;
}

void Paint(HWND hwnd, WPARAM given) {
  const vxctl::PaintDc paint(hwnd, given);
  const HDC dc = paint.Handle();
  if (EditState* s = States().Find(hwnd)) {
    EditColors(hwnd, dc);
    RECT client;
    GetClientRect(hwnd, &client);
    if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    const HGDIOBJ oldFont = SelectObject(dc, FontOrDefault(s->font));
    SetBkMode(dc, TRANSPARENT);
    const RECT fr = FormatRect(hwnd, *s);
    IntersectClipRect(dc, fr.left, fr.top, fr.right, fr.bottom);
    const MeasureDc measure(s->font);
    const std::u16string shown = Shown(hwnd, *s);
    const bool showSelection = s->focused || (Style(hwnd) & ES_NOHIDESEL);
    const int count = static_cast<int>(Lines(hwnd, *s).size());
    for (int i = s->firstLine; i < count && (i - s->firstLine) * s->lineHeight < client.bottom; ++i)
      DrawLine(hwnd, dc, *s, measure, shown, i, showSelection);
    SelectObject(dc, oldFont);
  }
}

void ScrollLines(HWND hwnd, int delta) {
  EditState* s = States().Find(hwnd);
  if (!s || !Multi(hwnd)) return;
  s->firstLine += delta;
  Redraw(hwnd, *s);
}

LRESULT VerticalScroll(HWND hwnd, WPARAM wParam) {
  EditState* s = States().Find(hwnd);
  if (!s || !Multi(hwnd)) return 0;
  const int before = s->firstLine;
  const int page = VisibleLines(hwnd, *s);
  switch (LOWORD(static_cast<DWORD>(wParam))) {
    case SB_LINEUP: s->firstLine -= 1; break;
    case SB_LINEDOWN: s->firstLine += 1; break;
    case SB_PAGEUP: s->firstLine -= page; break;
    case SB_PAGEDOWN: s->firstLine += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: s->firstLine = HIWORD(static_cast<DWORD>(wParam)); break;
    case SB_TOP: s->firstLine = 0; break;
    case SB_BOTTOM: s->firstLine = LastFirstLine(hwnd, *s); break;
    default: return 0;
  }
  Redraw(hwnd, *s);
  return MAKELONG(static_cast<WORD>(s->firstLine - before), TRUE);
}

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
  if (fromFont || (which & EC_LEFTMARGIN)) s->leftMargin = fromFont ? kFontMargin : LOWORD(static_cast<DWORD>(margins));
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
    case EM_GETSEL: return GetSel(hwnd, wParam, lParam);
    case EM_SETSEL: return SetSel(hwnd, wParam, lParam);
    case EM_GETRECT:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = FormatRect(hwnd, *s);
      return 0;
    case EM_SETRECTNP:
      s->formatRect.reset();
      if (auto* r = reinterpret_cast<const RECT*>(lParam)) s->formatRect = *r;
      s->linesDirty = true;
      return 0;
    case EM_SCROLL: return VerticalScroll(hwnd, wParam);
    case EM_LINESCROLL: ScrollLines(hwnd, static_cast<int>(lParam)); return TRUE;
    case EM_SCROLLCARET: Refresh(hwnd, *s); return TRUE;
    case EM_GETMODIFY: return s->modified;
    case EM_SETMODIFY: s->modified = wParam != 0; return 0;
    case EM_GETLINECOUNT: return static_cast<LRESULT>(Lines(hwnd, *s).size());
    case EM_LINEINDEX: return LineIndex(hwnd, wParam);
    case EM_LINELENGTH: return LineLength(hwnd, wParam);
    case EM_REPLACESEL:
      Edit(hwnd, vxwin::FromWide(reinterpret_cast<LPCWSTR>(lParam)), wParam ? Undo::kStep : Undo::kNone);
      return 0;
    case EM_GETLINE: return GetLine(hwnd, wParam, lParam);
    case EM_LIMITTEXT: s->buffer.SetLimit(static_cast<int>(std::min<WPARAM>(wParam, EditBuffer::kNoLimit))); return 0;
    case EM_GETLIMITTEXT: return s->buffer.Limit();
    case EM_CANUNDO: return s->buffer.CanUndo();
    case EM_UNDO: UndoEdit(hwnd); return TRUE;
    case EM_EMPTYUNDOBUFFER: s->buffer.EmptyUndo(); return 0;
    case EM_LINEFROMCHAR: return LineFromChar(hwnd, wParam);
    case EM_GETFIRSTVISIBLELINE: return Multi(hwnd) ? s->firstLine : CharFromPoint(hwnd, *s, POINT{s->leftMargin, 0});
    case EM_SETREADONLY: return SetStyleBit(hwnd, ES_READONLY, wParam != 0);
    case EM_SETPASSWORDCHAR:
      if (wParam) s->passwordChar = static_cast<char16_t>(wParam);
      return SetStyleBit(hwnd, ES_PASSWORD, wParam != 0);
    case EM_GETPASSWORDCHAR: return Password(hwnd) ? s->passwordChar : 0;
    case EM_SETMARGINS: return SetMargins(hwnd, wParam, lParam);
    case EM_GETMARGINS: return MAKELONG(static_cast<WORD>(s->leftMargin), static_cast<WORD>(s->rightMargin));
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
    case WM_SETTEXT: return SetText(hwnd, lParam);
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: return TextMessage(hwnd, message, wParam, lParam);
    case WM_SETFONT: return SetFont(hwnd, wParam, lParam);
    case WM_GETFONT: return States().Find(hwnd) ? States().Find(hwnd)->font : 0;
    case WM_PAINT: Paint(hwnd, wParam); return 0;
    case WM_ERASEBKGND: return EraseBackground(hwnd, HDC(wParam));
    case WM_SIZE:
      if (EditState* s = States().Find(hwnd)) Refresh(hwnd, *s);
      return 0;
    case WM_SETFOCUS: Focus(hwnd, true); return 0;
    case WM_KILLFOCUS: Focus(hwnd, false); return 0;
    case WM_GETDLGCODE: return DialogCode(hwnd);
    case WM_CHAR: Character(hwnd, static_cast<char16_t>(wParam)); return 0;
    case WM_KEYDOWN: KeyDown(hwnd, wParam); return 0;
    case WM_LBUTTONDOWN: MouseDown(hwnd, lParam, wParam); return 0;
    case WM_LBUTTONDBLCLK: SelectWord(hwnd, lParam); return 0;
    case WM_MOUSEMOVE: MouseMove(hwnd, lParam); return 0;
    case WM_LBUTTONUP: MouseUp(hwnd); return 0;
    case WM_CAPTURECHANGED:
      if (EditState* s = States().Find(hwnd)) s->mouseDown = false;
      return 0;
    case WM_MOUSEWHEEL:
      if (!Multi(hwnd)) break;
      ScrollLines(hwnd, -GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3);
      return 0;
    case WM_VSCROLL: VerticalScroll(hwnd, wParam); return 0;
    case WM_CUT: CopySelection(hwnd); Clear(hwnd); return 0;
    case WM_COPY: CopySelection(hwnd); return 0;
    case WM_PASTE: Paste(hwnd); return 0;
    case WM_CLEAR: Clear(hwnd); return 0;
    case WM_UNDO: UndoEdit(hwnd); return TRUE;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

ATOM RegisterEditClass() { return RegisterControlClass(kEditClassName, EditProc, IDC_IBEAM, 0); }

}  // namespace vxctl
