// What editing needs of an editor window: the document it shows with its
// objects and laid-out lines, the typing state, and the operations that lay
// out, move the caret and repaint. The window implements it; editing
// reaches the window through nothing else.
#pragma once

#include "editor/editing/WindowOutside.h"
#include "editor/layout/EditorLines.h"
#include "editor/model/DocumentModel.h"
#include "editor/objects/EditorObjects.h"
#include "ui/editwire/EditorMessages.h"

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
  explicit TEditorView(HWND window) : Window(window) {}
  virtual ~TEditorView() = default;
  TEditorView(const TEditorView&) = delete;
  TEditorView& operator=(const TEditorView&) = delete;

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
  virtual void SelectRange(DWORD first, DWORD second) = 0;
  // Caret 0, nothing selected, laid out, unmodified, formats announced.
  virtual void DocumentLoaded() = 0;
  // The document emptied (FEM_CLEAR).
  virtual void Clear() = 0;
  virtual int ClientHeight() const = 0;
  // The caret's x in the layout, and the position a line holds at an x.
  virtual int CaretLayoutX() = 0;
  virtual DWORD PositionOnLine(int line, int x) = 0;
  // Sent to the editor's own window, where the host listens.
  virtual LRESULT Notify(UINT code, WPARAM wParam, LPARAM lParam) = 0;

  LONG TextLength() const { return LONG(Document.Buffer.TextLength()); }
  DWORD TopPosition() const { return Lines.Count() > 0 ? DWORD(Lines[Lines.TopLine].Start) : 0; }

  HWND Window;
  TWindowOutside Outside{Window};
  TDocumentModel Document{Outside};
  TEditorObjects Objects{Document.Context, Window};
  TEditorLines Lines;
  DWORD Options = FEO_CONTROL;
  bool EditingAllowed = true;
  LONG Modified = 0;
  int CaretLine = 0;
  // The format the next typed character gets while CurrentFontIndex is -1.
  TCharFormat TypingFormat;
  int CurrentFontIndex = 0;
  // Timer ticks left in the current burst of keystrokes, which makes one
  // undo step.
  int TypingBurst = 0;
  DWORD VietTyping = 0;
  BYTE Units = 0;
  TBulletFormat BulletSettings;
  HPALETTE Palette = 0;
  BYTE ColorStyle = 0;
  COLORREF BackColor = 0, HighColor = 0, ShadowColor = 0;
};

}  // namespace vxedit
