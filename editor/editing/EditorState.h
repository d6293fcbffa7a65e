// What an editor shows and types with, held as values: the document with
// its objects and laid-out lines, the typing state, and the colours its
// dialogs take. It knows no window: the document reaches outside through
// the outside it is given.
#pragma once

#include <algorithm>

#include "editor/layout/EditorLines.h"
#include "editor/model/DocumentModel.h"
#include "editor/objects/EditorObjects.h"
#include "ui/editwire/EditorMessages.h"

namespace vxedit {

class TEditorState {
 public:
  explicit TEditorState(TEditorOutside& outside) : Document(outside) {
    Document.Context.ReadSelectionFrom(selection_);
  }
  TEditorState(const TEditorState&) = delete;
  TEditorState& operator=(const TEditorState&) = delete;

  LONG TextLength() const { return LONG(Document.Buffer.TextLength()); }
  DWORD TopPosition() const { return Lines.Count() > 0 ? DWORD(Lines[Lines.TopLine].Start) : 0; }
  // The caret and the selection, which change only through the operations
  // below.
  const TTextSelection& Selection() const { return selection_; }
  // The caret: its position in the text and the line it stands on.
  DWORD Caret() const { return selection_.Caret(); }
  int CaretLine() const { return caretLine_; }
  // The caret at the position and on the line that shows it: a position
  // where one line ends and the next begins stands at the start of the
  // next. Nothing scrolls.
  void MoveCaretTo(DWORD position);
  // The caret at the position on the line given: the one place that
  // writes the caret, the line derived above or kept by the callers below
  // and the views.
  void MoveCaretTo(DWORD position, int line);
  // The caret's line kept inside the lines after they were laid out anew.
  void KeepCaretLineInLines() { MoveCaretTo(Caret(), Lines.Clamp(caretLine_)); }
  // A line scroll by `step` lines (-1 or 1) takes the caret with it: onto
  // the line that far, within the lines, at the column it had, or at that
  // line's end when shorter.
  void MoveCaretWithLineScroll(int step);
  // Where the caret stops at a line's end: before the paragraph's CR LF.
  LONG LineEnd(int line) const;
  // The selection from first to second, each end within the text, and
  // active when they differ; the caret goes to the larger end of the
  // selection it replaces, on that end's line. True when one is active.
  bool StoreSelection(DWORD first, DWORD second);
  // Nothing selected; the caret stays.
  void ClearSelection() { selection_.Clear(); }
  // Nothing selected, both ends and the caret at the position, on the
  // caret's line: where a selection deleted or replaced leaves them, and
  // where a press of the mouse starts one.
  void CollapseSelectionAt(DWORD position);
  // The document emptied: no text, objects or links, the formats back to
  // their defaults unless it uses a template, the caret at 0, nothing
  // selected or highlighted, unmodified. The view lays it out.
  void ClearDocument();
  // A document just loaded starts with the caret at 0, nothing selected or
  // highlighted, unmodified. The view lays it out.
  void StartLoadedDocument();

  // The FEO_ options, as the window applies them.
  DWORD Options() const { return options_; }
  void StoreOptions(DWORD options) { options_ = options; }
  bool EditingAllowed() const { return editingAllowed_; }
  void AllowEditing(bool allowed) { editingAllowed_ = allowed; }
  // 0 while the document is as loaded or saved; -1 once changed, or the
  // value the host set.
  LONG Modified() const { return modified_; }
  void MarkModified() { modified_ = -1; }
  void SetModified(LONG modified) { modified_ = modified; }
  // What the next typed character gets: the font at CurrentFontIndex, or
  // the TypingFormat while that is -1.
  const TCharFormat& TypingFormat() const { return typingFormat_; }
  int CurrentFontIndex() const { return currentFontIndex_; }
  void SetTyping(const TCharFormat& format, int fontIndex) {
    typingFormat_ = format;
    currentFontIndex_ = fontIndex;
  }
  void SetTypingFont(int fontIndex) { currentFontIndex_ = fontIndex; }
  // Timer ticks left in the current burst of keystrokes, which makes one
  // undo step; none: the next keystroke starts a step of its own.
  int TypingBurst() const { return typingBurst_; }
  void StartBurst(int ticks) { typingBurst_ = ticks; }
  void EndBurst() { typingBurst_ = 0; }
  void TickBurst() { typingBurst_ = std::max(0, typingBurst_ - 1); }
  // Vietnamese composition of typed letters: on while not 0.
  DWORD VietTyping() const { return vietTyping_; }
  void SetVietTyping(DWORD typing) { vietTyping_ = typing; }
  // The unit the paragraph dialogs measure in, which the author may switch
  // in them.
  BYTE Units() const { return units_; }
  void SetUnits(BYTE units) { units_ = units; }
  // The bullet a paragraph gets when bullets are switched on.
  const TBulletFormat& BulletSettings() const { return bulletSettings_; }
  void SetBulletSettings(const TBulletFormat& bullet) { bulletSettings_ = bullet; }
  // The look and colours of the dialogs the editor opens.
  BYTE ColorStyle() const { return colorStyle_; }
  COLORREF BackColor() const { return backColor_; }
  COLORREF HighColor() const { return highColor_; }
  COLORREF ShadowColor() const { return shadowColor_; }
  void StoreColorStyle(BYTE style) { colorStyle_ = style; }
  void StoreColors(COLORREF back, COLORREF high, COLORREF shadow) {
    backColor_ = back;
    highColor_ = high;
    shadowColor_ = shadow;
  }

  TDocumentModel Document;
  TEditorObjects Objects{Document.Context};
  TEditorLines Lines;

 private:
  TTextSelection selection_;
  int caretLine_ = 0;
  DWORD options_ = FEO_CONTROL;
  bool editingAllowed_ = true;
  LONG modified_ = 0;
  TCharFormat typingFormat_;
  int currentFontIndex_ = 0;
  int typingBurst_ = 0;
  DWORD vietTyping_ = 0;
  BYTE units_ = 0;
  TBulletFormat bulletSettings_;
  BYTE colorStyle_ = 0;
  COLORREF backColor_ = 0, highColor_ = 0, shadowColor_ = 0;
};

}  // namespace vxedit
