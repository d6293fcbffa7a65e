// What the editor does to its text: typing (with Vietnamese composition and
// smart quotes), deleting, paragraph breaks, the clipboard and undo. Each
// editor window owns one and hands it its keys and editing commands.
#pragma once

#include <string>

#include "editor/editing/EditorKeyboard.h"
#include "editor/editing/EditorView.h"
#include "editor/editing/UndoList.h"
#include "foundation/vietnamese/AccentComposer.h"

namespace vxedit {

// Timer ticks (100 ms each) that keystrokes keep making one undo step.
constexpr int kTypingBurst = 20;

// The attribute pair of a paragraph break: the CR's byte (the paragraph
// format index) low, the LF's (the alignment) high.
constexpr WORD BreakPair(BYTE formatIndex, BYTE alignment) { return WORD(formatIndex | alignment << 8); }

class TEditing final {
 public:
  explicit TEditing(TEditorView& view) : View(view) {}

  // WM_CHAR (and WM_SYSCHAR, with Alt+minus as 31); `keys` the modifiers held.
  void TypeKey(WCHAR code, BYTE keys);
  void TypeChar(WCHAR c);
  // With font -1 the typing format, an undo step, and a selection deleted
  // first; else that font index and no more.
  void InsertText(const WCHAR* text, int font);
  // CR LF at the caret: the CR gets the pair's low byte (the paragraph
  // format index), the LF its high byte (the alignment).
  void InsertParaBreak(WORD pair);
  void DeleteChars(DWORD position, DWORD count);
  void DeleteSelection();
  // With a selection: text replaces it (in the format, when given); empty
  // text with a format re-formats it; empty text without deletes it.
  void ReplaceSelection(const WCHAR* text, const TCharFormat* format);
  // The author's "Xóa hết": the document emptied as one undo step; a
  // document that held anything is modified by it. (A host's FEM_CLEAR
  // starts a new document instead: View.Clear.)
  void ClearAll();
  // The object the object list makes for the insertion code (FEM_INSERTOBJECT)
  // placed at the caret: a floating one at the top of the caret line, an
  // inline one as a placeholder; false when none was made.
  bool InsertObject(WORD code);
  // A new floating object at the top of the caret line, anchored at its start.
  void PlaceFloating(TObjectItem& object);
  // An object dialog (an insertion's, an object's properties, the drawing
  // tool's) opened in the editor's palette and colours; what it returns.
  template <class Dialog>
  auto RunObjectDialog(Dialog dialog) {
    View.SetDialogColors();
    return dialog();
  }

  void CutToClipboard();
  void CopyToClipboard();
  void PasteFromClipboard();

  // An undo step, unless a group of changes already took one.
  // True when it took one.
  bool TakeSnapshot();
  // Typing, Backspace, Tab and Delete take an undo step only when no
  // burst of keystrokes is running, and start one.
  void BurstSnapshot();
  void UndoLast();
  // The caret moved or the key broke the word: composition starts again.
  void ResetComposition();
  void MarkModified() { View.State().MarkModified(); }
  // The paragraph format index of the caret's paragraph.
  BYTE CaretParagraphIndex();
  // The font index a character typed at the caret gets.
  int TypingFontIndex();

  TEditorView& View;
  TUndoOperator Undo{View};
  TEditorKeyboard Keyboard;
  TAccentComposer Composer;
  // The last key came from the numeric keypad: no composition.
  bool KeypadKey = false;

  // While it lives, the changes made take one undo step together.
  class TSnapshotGroup final {
   public:
    explicit TSnapshotGroup(TEditing& editing);
    ~TSnapshotGroup();
    TSnapshotGroup(const TSnapshotGroup&) = delete;
    TSnapshotGroup& operator=(const TSnapshotGroup&) = delete;

   private:
    TEditing& editing_;
    bool outer_;
  };

 private:
  // Relays out after `count` characters changed at the position.
  void RelayoutAt(DWORD position, LONG count);
  bool InsertAtCaret(const WCHAR* text, DWORD count, BYTE attribute);
  // A composed letter or word in place of what it was typed from.
  void PutComposition(const TComposition& composed);
  void SendBreakChar(WCHAR code);

  bool grouped_ = false;
  bool groupSnapshot_ = false;
};

}  // namespace vxedit
