// A grid of colour cells (the 16 standard colours, the 256 of the palette
// or a fixed 256-colour spectrum) with an optional row of the eight recent
// colours and a more-colours button; as a pop-up it is the drop-down of a
// colour control.
#pragma once

#include <array>

#include "controls/colors/RecentColors.h"
#include "controls/scheme/ColorStyle.h"
#include "controls/scheme/Control256.h"
#include "platform/vcl/controls/panels/Panel.h"

class TColorControl;

// The 16 standard colours in cell order.
extern const std::array<COLORREF, 16> kStandardColors;
// The fixed spectrum of the true-colour table, 16 rows of 16.
extern const std::array<COLORREF, 256> kTrueColorTable;

// The screen's bits per pixel, which pick the automatic table style.
int ScreenBitsPerPixel();

class TColorTable final : public TCustomControl256 {
 public:
  explicit TColorTable(TComponent* owner);
  // The drop-down of control, owned by owner.
  static TColorTable* CreatePopup(TComponent* owner, TColorControl* control);
  ~TColorTable() override;

  TColorStyle ColorStyle() const { return colorStyle_; }
  void SetColorStyle(TColorStyle style);
  COLORREF SelColor() const { return selColor_; }
  void SetSelColor(COLORREF color) { selColor_ = color; }
  TBevelCut Bevel() const { return bevel_; }
  void SetBevel(TBevelCut bevel);
  bool MoresVisible() const { return moresVisible_; }
  void SetMoresVisible(bool visible);
  int CellSize() const { return cellSize_; }
  void SetCellSize(int size);
  void SetPaletteStyle(HPALETTE palette, TColorStyle style);
  void SetPaletteHandle(HPALETTE palette) override;

  // 16 or 256.
  int CellCount() const { return cellCount_; }
  COLORREF Cell(int index) const { return cells_[std::size_t(index)]; }
  // cts_16Color, cts_256Color or cts_TrueColor.
  TColorStyle EffectiveStyle() const { return effective_; }
  const TRecentColors& Recent() const { return recent_; }
  void SetRecent(const TRecentColors& recent) { recent_ = recent; }
  bool IsPopup() const { return control_ != nullptr; }

  // The cell under a client point, -1 outside the cell area.
  int CellAt(POINT p) const;
  RECT RecentBox(int k) const;
  RECT MoreButton() const;

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void Paint() override;
  void PaletteObjectChanged() override;

 private:
  void BuildCells();
  // The control keeps the size of its cells: any other size set goes back to it.
  void Resize() override;
  SIZE FormulaSize() const;
  int Rows() const { return cellCount_ / 16; }
  RECT CellRect(int index) const;
  RECT CellArea() const;
  // -1 none, 0 to 7 a recent box, kMoreBox the more-colours button.
  int BoxAt(POINT p) const;
  RECT HotBoxRect(int box) const;
  void SetHotCell(int cell);
  void SetHotBox(int box);
  void DrawHotCell(HDC dc, int cell, bool hot);
  void DrawHotBox(HDC dc, int box, bool hot);
  // DrawHotBox on a DC of its own, outside painting.
  void RedrawHotBox(int box, bool hot);
  void DrawBottomRow(HDC dc);
  void MouseMoved(POINT p);
  void ButtonDown(POINT p);
  void ButtonUp(POINT p);
  void Commit();
  void MoreColors();
  // A pop-up goes after the handler that closes it has returned.
  void ClosePopup();

  std::array<COLORREF, 256> cells_{};
  int cellCount_ = 16;
  TColorStyle colorStyle_ = cts_Auto;
  TColorStyle effective_ = cts_16Color;
  COLORREF selColor_ = 0xFFFFFF;
  TBevelCut bevel_ = bvRaised;
  bool moresVisible_ = false;
  int cellSize_ = 10;
  int hotCell_ = -1;
  int hotBox_ = -1;
  TRecentColors recent_;
  TColorControl* control_ = nullptr;
  bool buttonDown_ = false;
  bool closing_ = false;
};
