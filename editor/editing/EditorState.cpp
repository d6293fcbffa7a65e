/*
 * Moves the caret and selection and resets the state around a document. Caret moves end in the
 * two-argument MoveCaretTo, which keeps position and line together.
 */
#include "editor/editing/EditorState.h"

#include <algorithm>

namespace vxedit {

void TEditorState::MoveCaretTo(DWORD position) {
  int line = Lines.LineOfPosition(LONG(position));
  if (line + 1 < Lines.Count() && Lines[line + 1].Start == LONG(position)) ++line;
  MoveCaretTo(position, line);
}

void TEditorState::MoveCaretTo(DWORD position, int line) {
  selection_.PlaceCaret(position);
  caretLine_ = line;
}

void TEditorState::MoveCaretWithLineScroll(int step) {
  if (Lines.Count() == 0) return;
  const int from = Lines.Clamp(caretLine_);
  // At the first or last line the clamp yields the same line, so the caret keeps its place.
  const int to = Lines.Clamp(from + step);
  // With a line start of 10 and the caret at 14 the column is 4; a target line from 20 to 22 then
  // puts it at 22.
  const LONG column = std::max<LONG>(0, LONG(Caret()) - Lines[from].Start);
  MoveCaretTo(DWORD(std::min(Lines[to].Start + column, LineEnd(to))), to);
}

LONG TEditorState::LineEnd(int line) const {
  const LONG end = line + 1 < Lines.Count() ? Lines[line + 1].Start : TextLength();
  // A line that ends its paragraph ends before the CR LF.
  const WCHAR* text = Document.Buffer.Text;
  // The start test keeps an empty last line from taking the LF of the line before it.
  if (end >= 2 && end > Lines[line].Start && text[end - 1] == kLF) return end - 2;
  return end;
}

bool TEditorState::StoreSelection(DWORD first, DWORD second) {
  const DWORD length = DWORD(TextLength());
  // Must run before Set, which overwrites the old ends read here.
  MoveCaretTo(std::min(std::max(selection_.First(), selection_.Second()), length));
  selection_.Set(std::min(first, length), std::min(second, length));
  return selection_.Active();
}

void TEditorState::CollapseSelectionAt(DWORD position) {
  selection_.Set(position, position);
  MoveCaretTo(position, caretLine_);
}

void TEditorState::ClearDocument() {
  Objects.Clear();
  Document.Buffer.Clear();
  Document.Links.Clear();
  if (!Document.Context.UsesTemplate()) Document.ResetFormats();
  StartLoadedDocument();
}

void TEditorState::StartLoadedDocument() {
  TEditorContext& context = Document.Context;
  MoveCaretTo(0, 0);
  selection_.Clear();
  context.HighlightFirst = context.HighlightLast = 0;
  modified_ = 0;
}

}  // namespace vxedit
