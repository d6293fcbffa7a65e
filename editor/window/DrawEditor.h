// The engine behind the display class: a read-only document in newspaper
// columns across the window, optionally over a background the host paints
// into an off-screen bitmap, and drawn the same way into any context.
#pragma once

#include "editor/window/FormatEditor.h"
#include "foundation/drawing/MemoryDC.h"
#include "foundation/drawing/OwnedGdiObject.h"
#include "foundation/drawing/Selection.h"

namespace vxedit {

// The off-screen background: a 24-bit bitmap with its own context.
struct TBackBitmap {
  TBackBitmap(int width, int height);

  HBITMAP Bitmap() const { return bitmap_.get(); }
  HDC Dc() const { return dc_.get(); }
  int Width = 0, Height = 0;

 private:
  TMemoryDC dc_;
  TOwnedBitmap bitmap_;
  TSelection selected_;
};

constexpr int kLeastColumnWidth = 60;

class TDrawEditor final : public TFormatEditor {
 public:
  explicit TDrawEditor(HWND window);
  ~TDrawEditor() override;

  void UpdateLayoutRect() override;
  void Repaint() override;
  void ScrollSelectionIntoView() override;
  void InvertRange(HDC dc, DWORD first, DWORD second) override;
  void UpdateCaret() override;
  void MoveEnd() override;
  void MovePageDown() override;
  void UpdateScrollBars() override;
  void ScrollContents(int dx, int dy) override;
  void VertScroll(int code, int position) override;
  void AnimateObjects(HDC dc) override;
  void Resize(TMessage& m) override;
  void HandleMessage(TMessage& m) override;

  int SetColumns(int n);
  void SetBackNeeded(bool on);
  void CreateBackground();
  void DrawColumns(HDC dc);
  void PaintWithBackground(HDC dc);
  // Column index and y of a line as the columns are drawn; beyond the last
  // column (or above the first visible line) the column is the column count
  // and y the client height.
  void ColumnOfLine(int line, int& column, int& y) const;
  // The line at y in a column (y from the column's top, negative above
  // it); -1 outside the lines.
  int LineAt(int column, int y) const;
  int LastTopLine() const;
  // The display never scrolls sideways: layout points are client points,
  // met in the columns they are drawn in.
  LONG HitPos(int x, int y) override;
  TObjectItem* ObjectAtPoint(int x, int y) const override;
  TObjectItem* ObjectMouseDown(int x, int y) override;
  void ObjectMouseUp(int x, int y) override;

  TBackBitmap* Background = nullptr;  // owned
  bool BackNeeded = false;
  COLORREF LineColor = 0;
  bool LineBetween = true;
  WORD Spacing = 10;
  int ColumnStep = 0;
  bool NoAutoDraw = false;

 private:
  // The messages the display answers itself, a row each; the others are
  // the formatted editor's.
  struct TDisplayRow {
    UINT Message;
    void (*Handle)(TDrawEditor& editor, TMessage& m);
  };
  static const TDisplayRow kDisplayRows[];
  void PaintDisplay();
  // Shown, the display makes its background; hidden, it frees it.
  void PositionChanged(TMessage& m);
  void KeyDown(int key);
  // The columns drawn into a host's context, the origin at the point
  // `origin` packs.
  void DrawToContext(HDC dc, LPARAM origin);

  // A walk through the lines from the first visible one, column by column.
  struct TColumnCursor {
    int Line = 0;
    int Column = 0;
    int Y = 0;           // height used in the column
    LONG Top = 0;        // document y of the line
    LONG ColumnTop = 0;  // document y where the column starts
  };
  TColumnCursor FirstVisible() const;
  // Moves the cursor into the next column when its line opens one; true
  // when it did.
  bool NextColumnAt(TColumnCursor& c) const;
  void Advance(TColumnCursor& c) const;
  // The floating objects whose tops lie in the column's document range.
  void DrawColumnObjects(HDC dc, int column, LONG from, LONG to);
  void DrawSeparator(HDC dc);
  void ScrollDisplayTo(int line);
  void FreeBackground();
};

}  // namespace vxedit
