// Character and paragraph formatting of the selection (or the typing
// format, or the caret's paragraph), symbol insertion and case changes.
// Every change takes an undo step and marks the document modified.
#pragma once

#include <string>

#include "editor/editing/Editing.h"

namespace vxedit {

// The style numbers hosts and commands name styles by.
enum class TStyleNumber { Bold, Italic, Underline, DoubleUnderline, Strikethrough, Superscript, Subscript };
constexpr int kStyleCount = 7;
bool HasStyle(const TCharFormat& format, int style);
void SetStyleOf(TCharFormat& format, int style, bool on);

// The format of the selection's first end, else the typing format.
TCharFormat CurrentFormat(TEditing& editing);
void ApplyFormatToSelection(TEditing& editing, int base, const TCharFormat& format);
void SetStyle(TEditing& editing, int style, bool on);
void ToggleStyle(TEditing& editing, int style);
// The parts of the selection's font a host sets one at a time
// (FEM_SETSELFONTPART's numbers).
enum class TFontPart { Face = 1, Color = 2, Size = 3 };
// The face from `face`, the colour or the size in points from `value`.
void SetFontPart(TEditing& editing, TFontPart part, const std::string& face, DWORD value);
void ApplyFont(TEditing& editing, int index);

// Paragraph alignments, as the paragraph format stores them.
enum TAlignment : BYTE { kAlignLeft, kAlignCenter, kAlignRight, kAlignJustify };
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
