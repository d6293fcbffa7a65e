#include "editor/editing/EditorState.h"

namespace vxedit {

void TEditorState::MoveCaretTo(DWORD position) {
  Document.Context.Caret = position;
  int line = Lines.LineOfPosition(LONG(position));
  if (line + 1 < Lines.Count() && Lines[line + 1].Start == LONG(position)) ++line;
  CaretLine = line;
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
  context.Caret = 0;
  context.SelectionActive = false;
  context.HighlightFirst = context.HighlightLast = 0;
  Modified = 0;
}

}  // namespace vxedit
