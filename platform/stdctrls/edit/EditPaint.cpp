/*
 * Paints an edit control and scrolls it vertically. Paint sets the colours, font and clipping,
 * then draws from firstLine down; DrawLine cuts each line into the text before, in and after the
 * selection, and DrawPiece puts out one such part. The background is filled separately by
 * EraseBackground, so Paint lays only text and highlight. The scrolling functions just move
 * firstLine and leave it to Redraw to clamp it and repaint.
 */
#include "platform/stdctrls/edit/EditParts.h"

#include <algorithm>

#include "platform/stdctrls/common/WindowScrollBars.h"

namespace vxctl::edit {

void DrawPiece(HDC dc, int x, int y, int height, std::u16string_view text, int width, bool selected) {
  if (text.empty()) return;
  if (selected) {
    const RECT r{x, y, x + width, y + height};
    FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
  }
  // The old colour is put back afterwards, so the text after the selection is drawn in the
  // control's own colour again.
  const COLORREF old = selected ? SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT)) : 0;
  TextOutW(dc, x, y, text.data(), static_cast<int>(text.size()));
  if (selected) SetTextColor(dc, old);
}

void DrawLine(HWND hwnd, HDC dc, EditState& s, const MeasureDc& measure, const std::u16string& shown,
              int index, int y, bool showSelection) {
  const EditLine line = Lines(hwnd, s)[index];
  const std::u16string_view text = LineText(shown, line);
  const int left = LineLeft(hwnd, s, measure, text) - s.xOffset;
  // The selection is clamped to this line: with start 10, length 5 and selection 3 to 12, the cuts
  // are 0, 0, 2, 5. A line outside the selection gets an empty middle piece.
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

HBRUSH EditColors(HWND hwnd, HDC dc) {
  const bool plain = ReadOnly(hwnd) || !IsWindowEnabled(hwnd);
  return ParentColors(hwnd, dc, plain ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                      plain ? COLOR_3DFACE : COLOR_WINDOW, COLOR_WINDOWTEXT);
}

LRESULT EraseBackground(const Message& m) {
  const HDC dc = HDC(m.wParam);
  RECT client;
  GetClientRect(m.hwnd, &client);
  FillRect(dc, &client, EditColors(m.hwnd, dc));
  return 1;
}

LRESULT Paint(const Message& m) {
  const HWND hwnd = m.hwnd;
  EditState& s = m.state;
  const vxctl::PaintDc paint(hwnd, m.wParam);
  const HDC dc = paint.Handle();
  EditColors(hwnd, dc);
  RECT client;
  GetClientRect(hwnd, &client);
  // Comes after EditColors so that the grey replaces the text colour set there.
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  const HGDIOBJ oldFont = SelectObject(dc, FontOrDefault(s.font));
  SetBkMode(dc, TRANSPARENT);
  const RECT fr = FormatRect(hwnd, s);
  // Keeps text shifted by xOffset from running into the margins.
  IntersectClipRect(dc, fr.left, fr.top, fr.right, fr.bottom);
  const MeasureDc measure(s.font);
  const std::u16string shown = Shown(hwnd, s);
  const bool showSelection = s.focused || (Style(hwnd) & ES_NOHIDESEL);
  const int count = static_cast<int>(Lines(hwnd, s).size());
  const int top = TextTop(hwnd, s, measure, shown);
  // A line cut off by the bottom edge is still drawn: a client 50 high with lines of 16 gets 4,
  // the last starting at 48.
  for (int i = s.firstLine; i < count && (i - s.firstLine) * s.lineHeight < client.bottom; ++i)
    DrawLine(hwnd, dc, s, measure, shown, i, top + (i - s.firstLine) * s.lineHeight, showSelection);
  SelectObject(dc, oldFont);
  return 0;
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
    case SB_LINEUP:
      s->firstLine -= 1;
      break;
    case SB_LINEDOWN:
      s->firstLine += 1;
      break;
    case SB_PAGEUP:
      s->firstLine -= page;
      break;
    case SB_PAGEDOWN:
      s->firstLine += page;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      s->firstLine = HIWORD(static_cast<DWORD>(wParam));
      break;
    case SB_TOP:
      s->firstLine = 0;
      break;
    case SB_BOTTOM:
      s->firstLine = LastFirstLine(hwnd, *s);
      break;
    default:
      return 0;
  }
  Redraw(hwnd, *s);
  // Read after Redraw has clamped firstLine, so the distance is the one really scrolled: a line up
  // at the very top returns 0 in the low word.
  return MAKELONG(static_cast<WORD>(s->firstLine - before), TRUE);
}

}  // namespace vxctl::edit
