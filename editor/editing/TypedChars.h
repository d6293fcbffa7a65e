// What a typed key becomes in the text: the typographic substitution of
// quotes, dashes and the degree sign, and where the word before a typed
// break ends.
#pragma once

#include "editor/model/EditorBuffer.h"

namespace vxedit {

// The modifier keys held while a character was typed.
enum TKeyBits : BYTE { kShiftKey = 1, kCtrlKey = 2, kAltKey = 4 };

// The character that `code` becomes with smart quotes on, the caret
// standing at `caret` of the buffer; `code` itself when nothing applies.
WCHAR SubstituteTyped(WCHAR code, BYTE keys, const TEditorBuffer& buffer, DWORD caret);

// The position reported with FEN_BREAKCHAR after a tab, space (code 9 or
// 32) or Enter (13) was typed and the caret stands at `caret`: the last
// character of the word before the break, 0 when there is none.
LONG BreakCharPosition(const TEditorBuffer& buffer, DWORD caret, WCHAR code);

}  // namespace vxedit
