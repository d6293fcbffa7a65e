// TDrawCell: a grid of equal cells, one per string of Items, laid out row
// by row from the top left, with one selected cell, keyboard and mouse
// selection and an owner-draw event. It scrolls by whole rows, or by pixels
// with SmoothScrolling.
#pragma once

#include <algorithm>
#include <functional>

#include "controls/grid/ScrollControl256.h"
#include "platform/vcl/core/Strings.h"

using TDrawCellPaintEvent =
    std::function<void(TPersistent* sender, int index, const RECT& rect, bool isSelect)>;

class TDrawCell final : public TCustomScrollControl256 {
 public:
  explicit TDrawCell(TComponent* owner);

  // Changes made straight to Items wait for one of the calls below.
  TStringList* Items() { return &items_; }
  void SetItems(const TStrings* items);
  bool Sorted() const { return items_.Sorted(); }
  void SetSorted(bool sorted);
  // At least one pixel; a change returns to the top.
  int CellWidth() const { return cellWidth_; }
  void SetCellWidth(int width);
  int CellHeight() const { return cellHeight_; }
  void SetCellHeight(int height);
  bool SmoothScrolling() const { return smoothScrolling_; }
  void SetSmoothScrolling(bool smooth);

  // Appends a cell; its index.
  int AddCell(const std::string& text);
  // Empties the grid and puts the selection on the first cell.
  void ClearCells();
  // Between these AddCell neither lays out nor repaints.
  void BeginUpdate() { updating_ = true; }
  void EndUpdate();
  // Back to the first row.
  void ResetView();

  // -1 for none.
  int ItemIndex() const { return itemIndex_; }
  // Selects k and scrolls it into view; ignored outside the items.
  void SelectAndShow(int k);
  int ColCount() const { return colCount_; }
  int RowCount() const { return rowCount_; }
  // The first cell shown in row mode.
  int TopIndex() const { return topIndex_; }
  // The cell under a client point, -1 for none.
  int CellAt(int x, int y) const;
  // Where cell k is drawn: from the top row shown in row mode, in content
  // pixels in smooth mode; right and bottom inclusive.
  RECT CellRect(int k) const;

  TDrawCellPaintEvent OnDrawItem;

  void Dispatch(TMessage& message) override;

 protected:
  void UpdateScrollRanges() override;
  void CreateWnd() override;
  void Resize() override;
  void Paint() override;
  void KeyDown(WORD& key, TShiftState shift) override;
  // A single border without Ctl3D is a flat frame here.
  void DrawBorder() override;

 private:
  // At least one, for a client lower than one cell.
  int VisibleRows() const { return std::max(ClientHeight() / cellHeight_, 1); }
  int Count() const { return items_.Count(); }
  void DrawCellAt(int k, const RECT& updateRect);
  void SelectCell(int k);
  void SetTopIndex(int t);
  void ScrollRows(int code, int barPosition);
  int KeyTarget(WORD key) const;
  void ClickAt(int x, int y, bool doubleClick);

  TStringList items_;
  int cellWidth_ = 64;
  int cellHeight_ = 64;
  int colCount_ = 1;
  int rowCount_ = 0;
  int topIndex_ = 0;
  int itemIndex_ = -1;
  bool smoothScrolling_ = false;
  bool updating_ = false;
};
