// The engine object behind one editor window: it owns the document and its
// laid-out lines and turns every window message into work on them. It
// lives from the window's WM_CREATE to its WM_DESTROY.
#pragma once

#include <array>
#include <string>

#include "editor/editing/Editing.h"
#include "editor/editing/EditorView.h"
#include "editor/layout/LineDrawing.h"
#include "editor/layout/LineLayout.h"
#include "editor/print/EditorPrint.h"
#include "editor/protocol/ProtocolRecords.h"
#include "editor/window/EditorMouse.h"
#include "editor/window/ObjectLayout.h"
#include "editor/window/WindowOutside.h"
#include "platform/windows/window/UserTypes.h"
#include "ui/editwire/EditorMessages.h"

namespace vxedit {

constexpr UINT_PTR kEditorTimer = 1;
constexpr UINT kEditorTimerPeriod = 100;
constexpr int kCaretWidth = 2;
constexpr int kHorzStep = 8;

// The window an editor engine serves, with the palette the host gave it
// and the outside its document reaches through it: a base of the engine,
// so that they are there before the document is made and until it is gone.
struct TEditorWindow {
  explicit TEditorWindow(HWND window) : Window(window), Outside(window) {}

  HWND Window;
  HPALETTE Palette = 0;
  TWindowOutside Outside;
};

class TFormatEditor : public TEditorWindow, public TEditorView, private TPrintSite {
 public:
  explicit TFormatEditor(HWND window);
  ~TFormatEditor() override;

  virtual void UpdateLayoutRect();
  void Repaint() override;
  virtual void ScrollSelectionIntoView();
  virtual void InvertRange(HDC dc, DWORD first, DWORD second);
  virtual void SetHighlight(DWORD first, DWORD last);
  void UpdateCaret() override;
  virtual void MoveEnd();
  virtual void MovePageDown();
  virtual void UpdateScrollBars();
  virtual void ScrollContents(int dx, int dy);
  void VertScroll(int code, int position) override;
  virtual void AnimateObjects(HDC dc);
  void Clear() override;
  virtual void Resize(TMessage& m);
  virtual void HandleMessage(TMessage& m);

  void LayoutAll() override;
  void FitObjects() override;
  void DocumentLoaded() override;
  void Reformat() override;
  void RelayoutInsert(int line, LONG count) override;
  void RelayoutRange(DWORD first, DWORD last) override;
  void SetCaret(DWORD position) override;
  void SetCaretTop(DWORD position) override;
  void ScrollToLine(int line) override;
  void SetHorzOrigin(int x);
  void SelectRange(DWORD first, DWORD second) override;
  void ExtendRange(DWORD first, DWORD second) override;
  int LargestFirstLine() const override;
  // The window's context ready for drawing: 100 by 100 anisotropic
  // extents, origin at the horizontal scroll position, the palette in.
  HDC GetWindowDC();
  void ReleaseWindowDC(HDC dc);
  LRESULT Notify(UINT code, WPARAM wParam, LPARAM lParam) override;
  void TakeFocus() override;
  void SetDialogColors() override;
  void StartDrawingTool() override;
  void ShowError(const std::u16string& text) override;
  bool AskYesNo(const std::u16string& text) override;
  bool ChooseFileToOpen(bool templates, std::string& name, int& filter) override;
  bool ChooseFileToSave(bool templates, std::string& name) override;
  // The text position at a layout point; the caret's where no text lies
  // there (each editor's HitPos decides where that is).
  virtual DWORD PosFromPoint(int x, int y);
  // Hit tests at a layout point: the text position there (-1 outside the
  // lines), the object drawn there, and the objects' press and release.
  virtual LONG HitPos(int x, int y);
  virtual TObjectItem* ObjectAtPoint(int x, int y) const;
  virtual TObjectItem* ObjectMouseDown(int x, int y);
  virtual void ObjectMouseUp(int x, int y);

  int ClientHeight() const override;
  int CaretLayoutX() override;
  DWORD PositionOnLine(int line, int x) override;
  BYTE HeldKeys() const override;
  bool ClipboardHoldsPicture() const override;
  int LayoutWidth() const { return LayoutRect.right - LayoutRect.left; }
  // Pixels the view is scrolled to the right.
  int HorizontalOrigin() const { return HorzOrigin; }
  int ColumnCount() const { return ColumnsPerPage; }
  // A press gives the window the keyboard (not the display class's).
  bool FocusesOnClick() const { return FocusOnClick; }
  bool RightClickIsSpecial() const { return SpecialRightClick; }
  // The face of the Find and Replace windows' edit boxes, as the host gave it.
  const char* SystemFace() const { return SystemFontFace; }

 protected:
  void HorzScroll(int code, int position);
  void UpdateHostHorzBar();
  // FEM_SETOPTIONS.
  void ApplyOptions(DWORD options);
  void DrawLineAt(HDC dc, int line, int y);
  TDrawOptions DrawOptions() const;
  int ClientWidth() const;
  void Paint();
  void EraseBackground(HDC dc);
  void PaintLines(HDC dc, const RECT& update);
  // Inverts the part of the selection first..second on the line drawn at y.
  void InvertLinePart(HDC dc, int line, int y, DWORD first, DWORD second);
  void RealizePaletteIn(HDC dc) const;
  void PlaceCaret();
  // The first visible line that shows the line at the bottom of the window.
  int FirstLineShowing(int line) const;
  void SendUpdateState(POINT caret);
  // The caret's x in the layout, and its point in the window.
  int CaretX(TLayoutFields& f);
  POINT CaretPoint();
  void OnFocus(bool gained);

  TObjectLayout ObjectView{State().Objects};
  TLineLayout Layout{State().Document};
  TLineDrawing Drawing{Layout};
  HBRUSH BackgroundBrush = 0;
  bool Transparent = false;
  SHORT BitmapMode = 0;
  BYTE MarkSwitch = 0;
  COLORREF MarkValue = 255;
  TPageSetup PageSetup;
  HWND HostVertBar = 0, HostHorzBar = 0;
  int HorzOrigin = 0;
  int LargestFirst = 0;
  int ColumnsPerPage = 1;
  char SystemFontFace[kSystemFontFaceSize] = "Tahoma";
  bool FittingObjects = true;
  bool CaretAllowed = true;
  bool CaretShown = false;
  POINT LastCaretPoint{-1, -1};
  bool FocusOnClick = true;
  // The editor had the keyboard as printing disabled it: it takes it back.
  bool FocusedBeforePrinting = false;
  bool SoundsEnabled = false;
  bool SpecialRightClick = false;
  // Copies handed out by FEM_GETTYPINGFONT and FEM_GETCURPARAFORMAT, valid
  // until the next message.
  TCharFormat TypingCopy;
  TParagraphFormat ParagraphCopy;

 public:
  // The area text is laid out in: the client rectangle, or a page column.
  RECT LayoutRect{};
  // The window's parts, made after the fields they are given.
  TEditorPrint Print{*this,
                     {Window, State().Document, State().Objects, Layout, Drawing, PageSetup, LayoutRect}};
  TEditing Editing{*this};
  TEditorMouse Mouse{*this};

 private:
  // The host's commands, in rows of their own, set the window's fields.
  friend struct TEditorCommandRows;

  // The selection's ends stored, the caret hidden while one is active;
  // whether one is.
  bool SelectAndHideCaret(DWORD first, DWORD second);
  void EnterPrintMode() override;
  void LeavePrintMode() override;
  DWORD EditorOptions() const override { return State().Options(); }
};

// The editor window a view is; null for a view that is none, as a test's.
TFormatEditor* EditorWindowOf(TEditorView& view);
// The window and the palette of that editor window; 0 for a view that is
// none.
HWND WindowOf(TEditorView& view);
HPALETTE PaletteOf(TEditorView& view);

}  // namespace vxedit
