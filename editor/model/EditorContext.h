// What the parts of one document share through their editor: what it
// reaches outside itself through, the document type, the caret and the
// selection to read, the layout resolution, and the tables themselves. The editor object owns
// it; every part holds a reference to it.
#pragma once

#include "editor/model/EditorOutside.h"
#include "editor/model/TextSelection.h"
#include "platform/base/WinTypes.h"
#include "ui/editwire/EditorMessages.h"

namespace vxedit {

// Format tables address at most 128 entries (7 bits of an attribute byte);
// Add and PlaceFormat give this value when a new entry would not fit.
constexpr int kTableFull = 128;

class TEditorBuffer;
class TEditorFonts;
class TEditorParagraphs;
class THyperLinks;
class TObjectStore;

struct TEditorContext {
  TEditorOutside* Outside = &DetachedOutside();
  WORD DocType = DOC_NORMAL;
  // Pixels per inch that sizes are laid out at: the screen's, or the
  // printer's while printing.
  int LayoutDpiX = 96;
  int LayoutDpiY = 96;
  // The highlight (FEM_HIGHLIGHT): an inclusive range; equal ends: none.
  DWORD HighlightFirst = 0;
  DWORD HighlightLast = 0;

  TEditorBuffer* Buffer = nullptr;
  TEditorFonts* Fonts = nullptr;
  TEditorParagraphs* Paragraphs = nullptr;
  THyperLinks* Links = nullptr;
  TObjectStore* Objects = nullptr;  // none: the document holds no objects

  bool UsesTemplate() const { return DocType == DOC_USETEMPLATE; }
  // The caret and the selection of the editor the document is in, which
  // the parts read and never change; none selected, the caret at 0, until
  // an editor's state lends its own.
  const TTextSelection& Selection() const { return *selection_; }
  void ReadSelectionFrom(const TTextSelection& selection) { selection_ = &selection; }
  void NotifyFormatChanged() const;
  // The highlight stays on its characters when `delta` characters are
  // inserted at the position (negative: deleted there); a highlight
  // deleted whole is gone.
  void MoveHighlight(DWORD position, LONG delta);

 private:
  const TTextSelection* selection_ = &NoSelection();
  static const TTextSelection& NoSelection();
};

}  // namespace vxedit
