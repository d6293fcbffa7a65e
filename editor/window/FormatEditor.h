// The engine object behind one editor window: it owns the document and its
// laid-out lines and turns every window message into work on them. It
// lives from the window's WM_CREATE to its WM_DESTROY.
#pragma once

#include <array>
#include <string>

#include "editor/model/DocumentModel.h"
#include "editor/layout/EditorLines.h"
#include "editor/objects/EditorObjects.h"
#include "ui/editwire/EditorMessages.h"
#include "editor/layout/LineDrawing.h"
#include "editor/layout/LineLayout.h"
#include "editor/window/ObjectLayout.h"
#include "editor/print/EditorPrint.h"
#include "editor/protocol/ProtocolRecords.h"
#include "platform/windows/window/UserTypes.h"

namespace vxedit {

// A window message on its way through the engine; the handler writes the
// result the window procedure returns.
struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

constexpr UINT_PTR kEditorTimer = 1;
constexpr UINT kEditorTimerPeriod = 100;
constexpr int kUndoLimit = 10;
constexpr int kCaretWidth = 2;
constexpr int kHorzStep = 8;

class TFormatEditor : private TPrintSite {
 public:
  explicit TFormatEditor(HWND window);
  virtual ~TFormatEditor();
  TFormatEditor(const TFormatEditor&) = delete;
  TFormatEditor& operator=(const TFormatEditor&) = delete;

  virtual void UpdateLayoutRect();
  virtual void Repaint();
  virtual void ScrollSelectionIntoView();
  virtual void InvertRange(HDC dc, DWORD first, DWORD second);
  virtual void SetHighlight(DWORD first, DWORD last);
  virtual void UpdateCaret();
  virtual void MoveEnd();
  virtual void MovePageDown();
  virtual void UpdateScrollBars();
  virtual void ScrollContents(int dx, int dy);
  virtual void VertScroll(int code, int position);
  virtual void AnimateObjects(HDC dc);
  virtual void Clear();
  virtual void Resize(TMessage& m);
  virtual void HandleMessage(TMessage& m);

  void LayoutAll();
  // After a document was loaded: caret 0, no selection or highlight, full
  // layout, unmodified, and the host told the formats changed.
  void DocumentLoaded();
  void Reformat();
  void RelayoutInsert(int line, LONG count);
  void SetCaret(DWORD position);
  void SetCaretTop(DWORD position);
  void ScrollToLine(int line);
  void SetHorzOrigin(int x);
  void HorzScroll(int code, int position);
  void SelectRange(DWORD first, DWORD second);
  void UpdateHostHorzBar();
  int LargestFirstLine() const;
  // FEM_SETOPTIONS.
  void ApplyOptions(DWORD options);
  // The window's context ready for drawing: 100 by 100 anisotropic
  // extents, origin at the horizontal scroll position, the palette in.
  HDC GetWindowDC();
  void ReleaseWindowDC(HDC dc);
  void DrawLineAt(HDC dc, int line, int y);
  // Notifications go to the editor's own window, where the host listens.
  LRESULT Notify(UINT code, WPARAM wParam, LPARAM lParam);

  int ClientWidth() const;
  int ClientHeight() const;
  int LayoutWidth() const { return LayoutRect.right - LayoutRect.left; }
  LONG TextLength() const { return LONG(Document.Buffer.TextLength()); }
  TDrawOptions DrawOptions() const;

  HWND Window;
  TDocumentModel Document;
  TEditorObjects Objects{Document.Context};
  TObjectLayout ObjectView{Objects};
  TEditorLines Lines;
  TLineLayout Layout{Document};
  TLineDrawing Drawing{Layout};
  HBRUSH BackgroundBrush = 0;
  bool Transparent = false;
  RECT LayoutRect{};
  SHORT BitmapMode = 0;
  DWORD HighlightFirst = 0, HighlightLast = 0;
  BYTE MarkSwitch = 0;
  COLORREF MarkValue = 255;
  DWORD Options = FEO_CONTROL;
  HPALETTE Palette = 0;
  BYTE ColorStyle = 0;
  COLORREF BackColor = 0, HighColor = 0, ShadowColor = 0;
  int CaretLine = 0;
  TPageSetup PageSetup;
  bool EditingAllowed = true;
  LONG Modified = 0;
  HWND HostVertBar = 0, HostHorzBar = 0;
  int HorzOrigin = 0;
  int LargestFirst = 0;
  DWORD VietTyping = 0;
  int ColumnsPerPage = 1;
  BYTE Units = 0;
  TCharFormat TypingFormat;
  int CurrentFontIndex = 0;
  char SystemFontFace[kSystemFontFaceSize] = "Tahoma";
  TBulletFormat BulletSettings;
  bool FittingObjects = true;
  bool CaretAllowed = true;
  bool CaretShown = false;
  POINT LastCaretPoint{-1, -1};
  bool FocusOnClick = true;
  bool SoundsEnabled = false;
  bool SpecialRightClick = false;
  int UndoLimit = kUndoLimit;
  int TypingBurst = 0;
  // Copies handed out by FEM_GETTYPINGFONT and FEM_GETCURPARAFORMAT, valid
  // until the next message.
  TCharFormat TypingCopy;
  TParagraphFormat ParagraphCopy;
  TEditorPrint Print{*this, {Document, Objects, Layout, Drawing, PageSetup, Options}};

 protected:
  void Paint();
  void EraseBackground(HDC dc);
  void PaintLines(HDC dc, const RECT& update);
  // Inverts the part of the selection first..second on the line drawn at y.
  void InvertLinePart(HDC dc, int line, int y, DWORD first, DWORD second);
  void RealizePaletteIn(HDC dc) const;
  void PlaceCaret();
  void SendUpdateState(POINT caret);
  // The caret's x in the layout, and its point in the window.
  int CaretX(TLayoutFields& f);
  POINT CaretPoint();
  DWORD CaretPosition() const { return Document.Context.Caret; }
  void OnFocus(bool gained);

 private:
  void EnterPrintMode() override;
  void LeavePrintMode() override;
};

}  // namespace vxedit
