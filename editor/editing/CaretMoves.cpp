#include "editor/editing/CaretMoves.h"

#include <algorithm>

#include "platform/windows/messages/MessageCodes.h"

namespace vxedit {

namespace {

// The lines from `from` on, in the direction of `step` (1 or -1), that fit
// into `room`, which they take; the next line when none fits.
int LinesThatFit(const TEditorLines& lines, int from, int step, LONG& room) {
  int fit = 0;
  for (int line = from; line >= 0 && line < lines.Count() && lines[line].TotalHeight() <= room;
       line += step) {
    room -= lines[line].TotalHeight();
    ++fit;
  }
  return fit;
}

// A page is the lines that fit into the client height: down, those shown
// from the top one; up, those above it, so that a page up from the
// document's end, with the last line on top, goes back a screenful too
// (at the start, the lines shown fill what the lines above leave).
int PageStep(const TEditorView& view, bool down) {
  const TEditorLines& lines = view.State().Lines;
  LONG room = view.ClientHeight();
  int fit =
      down ? LinesThatFit(lines, lines.TopLine, 1, room) : LinesThatFit(lines, lines.TopLine - 1, -1, room);
  if (!down && fit == lines.TopLine) fit += LinesThatFit(lines, lines.TopLine, 1, room);
  return std::max(1, fit);
}

DWORD PageMoved(TEditorView& view, int line, bool down) {
  const TEditorLines& lines = view.State().Lines;
  const int step = PageStep(view, down);
  if (down) {
    if (lines.TopLine >= lines.Count() - 1) return view.State().Caret();
    view.ScrollToLine(std::min(lines.TopLine + step, view.LargestFirstLine()));
    return DWORD(lines[lines.Clamp(line + step)].Start);
  }
  if (line == 0) return view.State().Caret();
  view.ScrollToLine(lines.TopLine - step);
  return DWORD(lines[std::max(0, line - step)].Start);
}

DWORD Moved(TEditing& e, TCaretMove move, bool second) {
  TEditorView& view = e.View;
  const TEditorBuffer& buffer = view.State().Document.Buffer;
  const DWORD caret = view.State().Caret();
  const DWORD length = buffer.TextLength();
  const int line = view.State().Lines.Clamp(view.State().CaretLine());
  switch (move) {
    case TCaretMove::Left:
      if (caret == 0) return 0;
      if (second) return buffer.PrevWordStart(caret);
      return caret >= 2 && buffer.CharAt(caret - 1) == kLF ? caret - 2 : caret - 1;
    case TCaretMove::Right:
      if (caret >= length) return length;
      if (second) return buffer.NextWordStart(caret);
      return std::min(length, caret + (buffer.CharAt(caret) == kCR ? 2 : 1));
    case TCaretMove::Home:
      if (!second) return DWORD(view.State().Lines[line].Start);
      view.ScrollToLine(0);
      return 0;
    case TCaretMove::End:
      if (!second) return DWORD(view.State().LineEnd(line));
      view.ScrollToLine(view.LargestFirstLine());
      return length;
    case TCaretMove::Up:
    case TCaretMove::Down: {
      const int to = line + (move == TCaretMove::Up ? -1 : 1);
      if (!view.State().EditingAllowed() || to < 0 || to >= view.State().Lines.Count()) return caret;
      return std::min(DWORD(view.State().LineEnd(to)), view.PositionOnLine(to, view.CaretLayoutX()));
    }
    case TCaretMove::PageUp:
    case TCaretMove::PageDown:
      return PageMoved(view, line, move == TCaretMove::PageDown);
  }
  return caret;
}

}  // namespace

void MoveCaret(TEditing& e, TCaretMove move, bool extend, bool second) {
  e.ResetComposition();
  if (!e.View.State().EditingAllowed() && (move == TCaretMove::Up || move == TCaretMove::Down)) {
    e.View.VertScroll(move == TCaretMove::Up ? SB_LINEUP : SB_LINEDOWN, 0);
    return;
  }
  // A move starts from the selection's moving end, on that end's line.
  e.View.State().MoveCaretTo(e.View.State().Selection().MovingEnd());
  const DWORD from = e.View.State().Caret();
  const DWORD to = Moved(e, move, second);
  if (extend) {
    ExtendSelection(e.View, from, to);
    return;
  }
  e.View.State().ClearSelection();
  e.View.Repaint();
  e.View.SetCaret(to);
}

void ExtendSelection(TEditorView& view, DWORD from, DWORD to) {
  const TTextSelection& selection = view.State().Selection();
  const DWORD anchor = selection.Active() ? selection.First() : from;
  view.ExtendRange(anchor, to);
  if (anchor == to) view.SetCaret(to);
}

bool CaretMoveOfCommand(WPARAM value, TCaretMove& move) {
  constexpr TCaretMove kMoves[] = {TCaretMove::Left, TCaretMove::Right,  TCaretMove::Up,
                                   TCaretMove::Down, TCaretMove::PageUp, TCaretMove::PageDown,
                                   TCaretMove::Home, TCaretMove::End};
  if (value >= std::size(kMoves)) return false;
  move = kMoves[value];
  return true;
}

}  // namespace vxedit
