// The engine behind the display class: a read-only document in newspaper
// columns across the window, optionally over a background the host paints
// into an off-screen bitmap, and drawn the same way into any context.
#pragma once

#include "FormatEditor.h"

namespace vxedit {

// The off-screen background: a 24-bit bitmap with its own context.
struct TBackBitmap {
  TBackBitmap(int width, int height);
  ~TBackBitmap();
  TBackBitmap(const TBackBitmap&) = delete;
  TBackBitmap& operator=(const TBackBitmap&) = delete;

  HBITMAP Bitmap = 0;
  HDC Dc = 0;
  int Width = 0, Height = 0;

 private:
  HGDIOBJ old_ = 0;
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
  void Resize(TMessage& m) override;
  void HandleMessage(TMessage& m) override;

  int SetColumns(int n);
  void SetBackNeeded(bool on);
  void CreateBackground();
  void DrawColumns(HDC dc);
  void PaintWithBackground(HDC dc);
  // Column index and y of a line; y is the client height beyond the last
  // column.
  void ColumnOfLine(int line, int& column, int& y) const;
  int LastTopLine() const;

  TBackBitmap* Background = nullptr;  // owned
  bool BackNeeded = false;
  COLORREF LineColor = 0;
  bool LineBetween = true;
  WORD Spacing = 10;
  int ColumnStep = 0;
  bool NoAutoDraw = false;

 private:
  void ScrollDisplayTo(int line);
  void FreeBackground();
};

}  // namespace vxedit
