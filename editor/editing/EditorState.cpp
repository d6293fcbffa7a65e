#include "editor/editing/EditorState.h"

#include <algorithm>

namespace vxedit {

void TEditorState::MoveCaretTo(DWORD position) {
  int line = Lines.LineOfPosition(LONG(position));
  if (line + 1 < Lines.Count() && Lines[line + 1].Start == LONG(position)) ++line;
  MoveCaretTo(position, line);
}

void TEditorState::MoveCaretTo(DWORD position, int line) {
  Document.Context.Caret = position;
  caretLine_ = line;
}

bool TEditorState::StoreSelection(DWORD first, DWORD second) {
  const DWORD length = DWORD(TextLength());
  TEditorContext& c = Document.Context;
  MoveCaretTo(std::min(std::max(c.SelFirst, c.SelSecond), length), caretLine_);
  c.SelFirst = std::min(first, length);
  c.SelSecond = std::min(second, length);
  c.SelectionActive = c.SelFirst != c.SelSecond;
  return c.SelectionActive;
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
  context.SelectionActive = false;
  context.HighlightFirst = context.HighlightLast = 0;
  Modified = 0;
}

}  // namespace vxedit
