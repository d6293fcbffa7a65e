// Searching the document's text: a pattern (optionally of one font), a run
// of one font, replacing every match, and the next paragraph of a format.
#pragma once

#include "editor/editing/Editing.h"

namespace vxedit {

constexpr BYTE kMatchCase = 0x01;
constexpr BYTE kWholeWord = 0x02;

// Start -1 continues after the selection, else from the caret. The
// position of the match, or -1 (the caret then goes to the end). The
// caller's pattern is not changed.
LONG FindText(TEditing& editing, LONG start, const WCHAR* pattern, BYTE flags, bool select, int font);
// The next run of characters whose attribute byte is `font` (marked
// characters are not of it); min(run, size - 1) characters and a NUL go
// into `out` when there is one. With whole word only the whole words of a
// run count; match case has no letters to compare and changes nothing.
LONG FindFontRun(TEditing& editing, LONG start, BYTE font, WCHAR* out, LONG size, bool select, BYTE flags);
// The count of replacements, made as one undo step.
int ReplaceAll(TEditing& editing, const WCHAR* pattern, int font, BYTE flags, const TCharFormat* format,
               const WCHAR* replacement);
// Selects the next paragraph whose end carries the paragraph format index;
// 1 found, 0 not.
int SelectParaOfFormat(TEditing& editing, LONG start, BYTE index);

}  // namespace vxedit
