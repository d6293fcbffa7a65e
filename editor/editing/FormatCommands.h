// Character and paragraph formatting of the selection (or the typing
// format, or the caret's paragraph), symbol insertion and case changes.
// Every change takes an undo step and marks the document modified.
#pragma once

#include <string>

#include "editor/editing/Editing.h"

namespace vxedit {

// Style numbers: 0 bold, 1 italic, 2 underline, 3 double underline,
// 4 strikethrough, 5 superscript, 6 subscript.
constexpr int kStyleCount = 7;
bool HasStyle(const TCharFormat& format, int style);
void SetStyleOf(TCharFormat& format, int style, bool on);

// The format of the selection's first end, else the typing format.
TCharFormat CurrentFormat(TEditing& editing);
void ApplyFormatToSelection(TEditing& editing, int base, const TCharFormat& format);
void SetStyle(TEditing& editing, int style, bool on);
void ToggleStyle(TEditing& editing, int style);
// Part 1 the face, 2 the colour, 3 the size in points.
void SetFontPart(TEditing& editing, int part, const std::string& face, DWORD value);
void ApplyFont(TEditing& editing, int index);

void SetAlignment(TEditing& editing, BYTE alignment);
void ApplyParagraphFormat(TEditing& editing, int base, const TParagraphFormat& format, bool withAlignment);
void ApplyParagraphIndex(TEditing& editing, int index);
// FEM_PARACOMMAND: kind 1 borders, 2 bullet, 3 indents, 4 tab stops, 5 the
// bottom border's colour.
void ParaCommand(TEditing& editing, int kind, LPARAM value);

// The dialog commands: each does nothing while its dialog is not there or
// is cancelled.
void FormatFontDialog(TEditing& editing);
void FormatParagraphDialog(TEditing& editing);
enum class TParagraphPart { Tabs, Borders, Bullets };
void FormatParagraphPart(TEditing& editing, TParagraphPart part);
void ModifyFormatsDialog(TEditing& editing);
void InsertSymbol(TEditing& editing);

// Two lower-case letters first give title case, upper then lower all
// capitals, anything else all lower case.
void ChangeCase(TEditing& editing);

}  // namespace vxedit
