/*
 * Works out where an edit control's text stands: it breaks the text into lines, maps character
 * positions to client points and back, and keeps the first shown line and the horizontal offset in
 * range. The state of each window is an EditState; the broken lines are cached there behind
 * linesDirty, and Lines rebuilds them on demand for the functions that measure or scroll. After a
 * change to the text or its measures, Refresh marks the cache stale, scrolls to the caret and
 * repaints, in that order.
 */
#include "platform/stdctrls/edit/EditParts.h"

#include <algorithm>

#include "platform/stdctrls/common/WindowScrollBars.h"

namespace vxctl::edit {

ControlStates<EditState>& States() { return StatesOf<EditState>(); }

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

bool Multi(HWND hwnd) { return (Style(hwnd) & ES_MULTILINE) != 0; }

bool ReadOnly(HWND hwnd) { return (Style(hwnd) & ES_READONLY) != 0; }

bool Password(HWND hwnd) { return (Style(hwnd) & ES_PASSWORD) && !Multi(hwnd); }

// One mask character stands for each code unit, so positions and line ranges index the masked text
// and the real one alike.
std::u16string Shown(HWND hwnd, const EditState& s) {
  if (Password(hwnd)) return std::u16string(s.buffer.Text().size(), s.passwordChar);
  return s.buffer.Text();
}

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
  // The least width of 1 keeps an empty format rectangle apart from the 0 passed under
  // ES_AUTOHSCROLL.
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

int TextTop(HWND hwnd, const EditState& s, const MeasureDc& measure, std::u16string_view shown) {
  RECT client;
  GetClientRect(hwnd, &client);
  // The field measured is what the last visible line has left: a client 50 high with lines of 16
  // shows 3, so 50 - 2 * 16 = 18 rows.
  const int linesAbove = Multi(hwnd) ? VisibleLines(hwnd, s) - 1 : 0;
  return measure.LineTop(shown, client.bottom - linesAbove * s.lineHeight);
}

std::u16string_view LineText(const std::u16string& shown, const EditLine& line) {
  return std::u16string_view(shown).substr(static_cast<std::size_t>(line.start),
                                           static_cast<std::size_t>(line.length));
}

int LineLeft(HWND hwnd, const EditState& s, const MeasureDc& measure, std::u16string_view text) {
  const RECT fr = FormatRect(hwnd, s);
  const int room = fr.right - fr.left;
  const int width = measure.Width(text);
  const DWORD align = Style(hwnd) & (ES_CENTER | ES_RIGHT);
  // A line too wide for the room starts at the left whatever its alignment, so that xOffset can
  // scroll to all of it.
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
               TextTop(hwnd, s, measure, shown) + (index - s.firstLine) * s.lineHeight};
}

int CharFromPoint(HWND hwnd, EditState& s, POINT p) {
  const auto& lines = Lines(hwnd, s);
  const std::u16string shown = Shown(hwnd, s);
  const MeasureDc measure(s.font);
  const int y = p.y - TextTop(hwnd, s, measure, shown);
  // Rounds down for points above the text too: with lines of 16, y = -1 gives row -1, where plain
  // division would give 0.
  const int row = y >= 0 ? y / s.lineHeight : -((s.lineHeight - 1 - y) / s.lineHeight);
  const int index = std::clamp(s.firstLine + row, 0, static_cast<int>(lines.size()) - 1);
  const EditLine line = lines[index];
  const std::u16string_view text = LineText(shown, line);
  const int x = p.x - (LineLeft(hwnd, s, measure, text) - s.xOffset);
  // Searches for how many leading characters end at or before x; this relies on prefix widths not
  // shrinking as characters are added.
  int low = 0, high = line.length;
  while (low < high) {
    const int mid = (low + high) / 2;
    if (measure.Width(text.substr(0, static_cast<std::size_t>(mid) + 1)) <= x)
      low = mid + 1;
    else
      high = mid;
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
  // With 10 lines and 3 visible, nMax 9 and a page of 3 let the thumb reach 7, the same limit as
  // LastFirstLine.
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
  // The extra 1 puts the caret inside the edge: x 130 with a right edge of 100 gives offset 31, so
  // the caret shows at 99.
  if (x - s.xOffset >= fr.right) s.xOffset = x - fr.right + 1;
  // Text scrolled away on the left comes back while the line's end stands
  // short of the right edge, as when the edit is made wider.
  const EditLine line = Lines(hwnd, s)[caretLine];
  const int end = PosFromChar(hwnd, s, line.start + line.length).x + s.xOffset;
  s.xOffset = std::min(s.xOffset, end - fr.right + 1);
  // Must come last, because a line that ends short of the right edge makes the limit above
  // negative.
  s.xOffset = std::max(0, s.xOffset);
}

void Redraw(HWND hwnd, EditState& s) {
  // Callers may leave firstLine out of range; it is clamped before the caret and the scroll bar
  // are placed from it.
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

}  // namespace vxctl::edit
