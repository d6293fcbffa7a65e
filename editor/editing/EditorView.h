// What editing needs of an editor: its state, and the operations that lay
// out, move the caret, repaint, tell the host and open the windows editing
// asks for. The editor window implements them; editing holds no window and
// reaches one through nothing else, so that it runs on a view of its own
// in tests.
#pragma once

#include <string>

#include "editor/editing/EditorState.h"

namespace vxedit {

// A window message on its way through the engine; the handler writes the
// result the window procedure returns.
struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

class TEditorView {
 public:
  explicit TEditorView(TEditorOutside& outside) : state_(outside) {}
  TEditorView(const TEditorView&) = delete;
  TEditorView& operator=(const TEditorView&) = delete;
  virtual ~TEditorView() = default;

  // What the view shows and types with: its document, objects and lines,
  // the caret and the selection.
  TEditorState& State() { return state_; }
  const TEditorState& State() const { return state_; }

  virtual void LayoutAll() = 0;
  // The objects fitted to the page as a whole layout fits them, when the
  // editor fits objects.
  virtual void FitObjects() = 0;
  // After `count` characters changed at the line (negative: removed).
  virtual void RelayoutInsert(int line, LONG count) = 0;
  // After formats changed over [first, last) with the text as long as before.
  virtual void RelayoutRange(DWORD first, DWORD last) = 0;
  virtual void Reformat() = 0;
  virtual void Repaint() = 0;
  virtual void SetCaret(DWORD position) = 0;
  // The caret's line becomes the first visible one.
  virtual void SetCaretTop(DWORD position) = 0;
  virtual void UpdateCaret() = 0;
  // The line becomes the first visible one, within the scrolling range.
  virtual void ScrollToLine(int line) = 0;
  // The last line that can be the first visible one.
  virtual int LargestFirstLine() const = 0;
  // A line scroll as the scroll bar's arrows make it (SB_LINEUP, SB_LINEDOWN).
  virtual void VertScroll(int code, int position) = 0;
  // A selection found or set: shown from its first end when that lies
  // above the view, else from its second end's line on top.
  virtual void SelectRange(DWORD first, DWORD second) = 0;
  // The author extends the selection to its second end, the caret: the
  // view scrolls the least that shows that end.
  virtual void ExtendRange(DWORD first, DWORD second) = 0;
  // Caret 0, nothing selected, laid out, unmodified, formats announced.
  virtual void DocumentLoaded() = 0;
  // The document emptied (FEM_CLEAR).
  virtual void Clear() = 0;
  virtual int ClientHeight() const = 0;
  // The caret's x in the layout, and the position a line holds at an x.
  virtual int CaretLayoutX() = 0;
  virtual DWORD PositionOnLine(int line, int x) = 0;
  // The modifier keys held as the message in hand was sent (TKeyBits).
  virtual BYTE HeldKeys() const = 0;
  // The clipboard holds a picture, which a paste makes an object of.
  virtual bool ClipboardHoldsPicture() const = 0;

  // Every notice to the host, which listens on the editor's own window;
  // the host's answer. The window names itself in the notices that carry
  // their sender (FEN_CLICK's wParam, FEN_KEYDOWN's lParam), and FEN_PRINT
  // reaches the host once the message in hand is done.
  virtual LRESULT Notify(UINT code, WPARAM wParam, LPARAM lParam) = 0;
  // The input focus comes to the editor.
  virtual void TakeFocus() = 0;
  // The dialogs about to open take the editor's palette and colours.
  virtual void SetDialogColors() = 0;
  // The drawing tool, which belongs to the window's mouse, takes the next
  // drag.
  virtual void StartDrawingTool() = 0;
  // The editor's message box over the window: an error to acknowledge, and
  // a question, true when answered yes.
  virtual void ShowError(const std::u16string& text) = 0;
  virtual bool AskYesNo(const std::u16string& text) = 0;
  // The open and save dialogs of documents, or of templates: true with a
  // name chosen. The open dialog hands back the filter chosen.
  virtual bool ChooseFileToOpen(bool templates, std::string& name, int& filter) = 0;
  virtual bool ChooseFileToSave(bool templates, std::string& name) = 0;

 private:
  TEditorState state_;
};

}  // namespace vxedit
