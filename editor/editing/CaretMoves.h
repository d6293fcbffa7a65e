// Moving the caret with the cursor keys and FEM_MOVECARET, extending the
// selection with Shift.
#pragma once

#include "editor/editing/Editing.h"

namespace vxedit {

// In the order of the keys' virtual codes, Page Up first.
enum class TCaretMove { PageUp, PageDown, End, Home, Left, Up, Right, Down };

// `second` moves Left and Right by word and Home and End to the
// document's start and end.
void MoveCaret(TEditing& editing, TCaretMove move, bool extend, bool second);
// The caret moves from `from` to `to` extending the selection; reaching the
// selection's first end ends it.
void ExtendSelection(TEditorView& view, DWORD from, DWORD to);
// FEM_MOVECARET's numbering: 0 left, 1 right, 2 up, 3 down, 4 page up,
// 5 page down, 6 home, 7 end.
bool CaretMoveOfCommand(WPARAM value, TCaretMove& move);

}  // namespace vxedit
