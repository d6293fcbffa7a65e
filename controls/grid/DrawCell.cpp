/*
 * Shows strings as a grid of cells and keeps one of them selected. UpdateScrollRanges derives
 * colCount_ and rowCount_ from the client size and the item count, and layout, hit testing and key
 * handling build on these two. In row mode topIndex_ is the first cell of the top row and the bar
 * counts rows. In smooth mode topIndex_ stays 0 and the base class's vertical position shifts the
 * drawing instead. Mouse and keyboard selection both go through SelectAndShow, which scrolls
 * before it selects.
 */
#include "controls/grid/DrawCell.h"

#include <algorithm>
#include <cstdlib>

#include "controls/style/StylePainter.h"
#include "platform/gdi/regions/Region.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/text/Text.h"
#include "platform/windows/input/VirtualKeys.h"

namespace {

constexpr LRESULT kGridDialogCodes = DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_WANTCHARS;

}  // namespace

TDrawCell::TDrawCell(TComponent* owner) : TCustomScrollControl256(owner) {
  SetBounds(Left(), Top(), 300, 300);
  VertScrollBar()->SetLineIncrement(1);
}

void TDrawCell::SetItems(const TStrings* items) {
  items_.Assign(items);
  UpdateScrollRanges();
  Invalidate();
}

void TDrawCell::SetSorted(bool sorted) {
  if (sorted == items_.Sorted()) return;
  items_.SetSorted(sorted);
  Invalidate();
}

void TDrawCell::SetCellWidth(int width) {
  // The layout divides by the cell size, so it must not reach zero.
  width = std::max(width, 1);
  if (width == cellWidth_) return;
  cellWidth_ = width;
  ResetView();
}

void TDrawCell::SetCellHeight(int height) {
  height = std::max(height, 1);
  if (height == cellHeight_) return;
  cellHeight_ = height;
  // The smooth bar counts pixels, so one line step has to be a whole cell height; in row mode a
  // step of 1 is already a row.
  if (smoothScrolling_) VertScrollBar()->SetLineIncrement(height);
  ResetView();
}

void TDrawCell::SetSmoothScrolling(bool smooth) {
  if (smooth == smoothScrolling_) return;
  smoothScrolling_ = smooth;
  VertScrollBar()->SetLineIncrement(smooth ? cellHeight_ : 1);
  ResetView();
}

int TDrawCell::AddCell(const std::string& text) {
  const int index = items_.Add(text);
  if (!updating_) {
    UpdateScrollRanges();
    Invalidate();
  }
  return index;
}

void TDrawCell::ClearCells() {
  items_.Clear();
  topIndex_ = 0;
  itemIndex_ = 0;
  UpdateScrollRanges();
}

void TDrawCell::EndUpdate() {
  // The flag does not nest: one EndUpdate ends any number of BeginUpdate calls.
  updating_ = false;
  UpdateScrollRanges();
  Invalidate();
}

void TDrawCell::ResetView() {
  topIndex_ = 0;
  UpdateScrollRanges();
  Invalidate();
}

void TDrawCell::UpdateScrollRanges() {
  // A client narrower than one cell still shows one column.
  colCount_ = std::max(VisibleWidth() / cellWidth_, 1);
  // Rounds up, so a part-filled last row counts: 10 cells in 3 columns give (10 + 2) / 3 = 4 rows.
  rowCount_ = (Count() + colCount_ - 1) / colCount_;
  if (smoothScrolling_) {
    SetContentSize(0, rowCount_ * cellHeight_);
    TCustomScrollControl256::UpdateScrollRanges();
    return;
  }
  const int visibleRows = VisibleHeight() / cellHeight_;
  if (visibleRows >= rowCount_) return SetVertRange(0);
  // There is one position per possible top row: 10 rows with 4 visible give 7, for top rows 0 to
  // 6. Showing or hiding the bar calls Resize, which re-enters this method with the new width, so
  // the position below is worked out only afterwards.
  SetVertRange(rowCount_ - visibleRows + 1);
  SetVertBarPos(topIndex_ / colCount_ + 1);
}

void TDrawCell::CreateWnd() {
  TCustomScrollControl256::CreateWnd();
  UpdateScrollRanges();
}

void TDrawCell::Resize() {
  // Must precede the inherited Resize, which lays out again and sets the bar from topIndex_. A new
  // column count could also leave the old value in the middle of a row.
  topIndex_ = 0;
  TCustomScrollControl256::Resize();
  Invalidate();
}

// With 3 columns of 64 × 64 cells and topIndex_ 3, cell 7 is the fifth shown: column 1, row 1, so
// {64, 64, 127, 127}.
RECT TDrawCell::CellRect(int k) const {
  const int shown = k - topIndex_;
  const int left = (shown % colCount_) * cellWidth_;
  const int top = (shown / colCount_) * cellHeight_;
  return RECT{left, top, left + cellWidth_ - 1, top + cellHeight_ - 1};
}

int TDrawCell::CellAt(int x, int y) const {
  if (smoothScrolling_) y += VertPos();
  // Without the column check a point right of the last column would hit a cell of the next row.
  if (x < 0 || y < 0 || x / cellWidth_ >= colCount_) return -1;
  const int index = (y / cellHeight_) * colCount_ + topIndex_ + x / cellWidth_;
  return index < Count() ? index : -1;
}

// Only cells meeting updateRect when it is not empty.
void TDrawCell::DrawCellAt(int k, const RECT& updateRect) {
  // Also turns away an itemIndex_ of -1, which SelectCell passes on as the old selection when
  // there was none.
  if (k < 0 || k >= Count()) return;
  RECT rect = CellRect(k);
  // CellRect is inclusive while IntersectRect takes right and bottom as exclusive, hence the added
  // pixel.
  const RECT area{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
  RECT meet;
  if (!IsRectEmpty(&updateRect) && !IntersectRect(&meet, &updateRect, &area)) return;
  InflateRect(&rect, -2, -2);
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetColor(BackColor());
  const bool selected = k == itemIndex_;
  // A handler replaces the default drawing entirely; it gets the inset rectangle, with the brush
  // already set to BackColor.
  if (OnDrawItem) return OnDrawItem(this, k, rect, selected);
  canvas->FillRect(rect);
  const HDC dc = canvas->Handle();
  DrawFrame3D(dc, rect, selected ? ShadColor() : HighColor(), selected ? HighColor() : ShadColor());
  SetBkMode(dc, TRANSPARENT);
  const std::string text = items_.Strings(k);
  DrawTextA(dc, text.c_str(), int(text.size()), &rect, DT_WORDBREAK | DT_CENTER);
}

void TDrawCell::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  const HDC dc = canvas->Handle();
  RECT updateRect{};
  GetClipBox(dc, &updateRect);
  SelectRealizePalette(dc, PaletteHandle());
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(ClientRect());
  const int shift = smoothScrolling_ ? VertPos() : 0;
  // The clip box was read in client coordinates, whereas CellRect gives content coordinates in
  // smooth mode. At a scroll position of 100 a cell with top 128 appears at 28, so the update
  // rectangle moves down by 100 to match.
  OffsetRect(&updateRect, 0, shift);
  SetViewportOrgEx(dc, 0, -shift, nullptr);
  // In smooth mode this starts at cell 0, and DrawCellAt drops the cells above the view because
  // they miss the update rectangle.
  for (int k = topIndex_; k < Count() && CellRect(k).top - shift < ClientHeight(); ++k)
    DrawCellAt(k, updateRect);
  SetViewportOrgEx(dc, 0, 0, nullptr);
}

void TDrawCell::SelectCell(int k) {
  if (k == itemIndex_) return;
  const int old = itemIndex_;
  // Set before drawing, because DrawCellAt compares its cell with itemIndex_ to choose the
  // selected look.
  itemIndex_ = k;
  if (HandleAllocated()) {
    const HDC dc = Canvas()->Handle();
    SetViewportOrgEx(dc, 0, smoothScrolling_ ? -VertPos() : 0, nullptr);
    // In row mode an old cell above the top row gets a rectangle left of or above the client, so
    // nothing of it shows.
    DrawCellAt(old, RECT{});
    DrawCellAt(k, RECT{});
    SetViewportOrgEx(dc, 0, 0, nullptr);
  }
  // Comes last, so that a click handler reads the new ItemIndex.
  Click();
}

void TDrawCell::SelectAndShow(int k) {
  if (k == itemIndex_ || k < 0 || k > Count() - 1) return;
  const int row = k / colCount_;
  const int visibleRows = VisibleRows();
  if (smoothScrolling_) {
    RECT rect = CellRect(k);
    OffsetRect(&rect, 0, -VertPos());
    if (rect.top < 0) SetVertPos(row * cellHeight_);
    // Makes k's row the last full one: row 9 with 4 visible rows puts row 6 at the top. The row
    // mode branch below does the same in cells.
    if (rect.bottom > ClientHeight()) SetVertPos((row - visibleRows + 1) * cellHeight_);
  } else if (k < topIndex_) {
    SetTopIndex(row * colCount_);
  } else if (k >= topIndex_ + visibleRows * colCount_) {
    SetTopIndex((row - visibleRows + 1) * colCount_);
  }
  // Scrolling comes first so that the cells are drawn at their final places.
  SelectCell(k);
}

void TDrawCell::SetTopIndex(int t) {
  const int visibleRows = VisibleRows();
  // The upper limit is the start of a row: 10 rows of 3 columns with 4 visible give 3 * 6 = 18.
  // When everything fits, the top is 0.
  t = visibleRows * colCount_ < Count() ? std::clamp(t, 0, colCount_ * (rowCount_ - visibleRows)) : 0;
  if (t == topIndex_) return;
  // Going from cell 3 to cell 9 with 3 columns of height 64 gives -2 * 64 = -128, which moves the
  // content up.
  const int d = (topIndex_ - t) / colCount_ * cellHeight_;
  topIndex_ = t;
  if (std::abs(d) < ClientHeight()) {
    ScrollContent(0, d);
  } else {
    Invalidate();
  }
  SetVertBarPos(t / colCount_ + 1);
}

void TDrawCell::ScrollRows(int code, int barPosition) {
  const int page = VisibleRows() * colCount_;
  switch (code) {
    case SB_LINEUP:
      return SetTopIndex(topIndex_ - colCount_);
    case SB_LINEDOWN:
      return SetTopIndex(topIndex_ + colCount_);
    case SB_PAGEUP:
      return SetTopIndex(topIndex_ - page);
    case SB_PAGEDOWN:
      return SetTopIndex(topIndex_ + page);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // Undoes the one-based bar position: position 3 with 3 columns is cell 6.
      return SetTopIndex((barPosition - 1) * colCount_);
    case SB_TOP:
      return SetTopIndex(0);
    case SB_BOTTOM:
      // Deliberately too far; SetTopIndex clamps it to the last possible top row.
      return SetTopIndex(Count());
    default:
      return;
  }
}

// Left and Right stop at the ends of a row, and Up and Down stay put when no cell lies there: with
// 10 cells in 3 columns, Down goes from 6 to 9 but stays on 7. Other keys return the current
// index, which SelectAndShow ignores, as it does the -1 that End gives for an empty grid.
int TDrawCell::KeyTarget(WORD key) const {
  const int n = itemIndex_;
  const int page = VisibleRows() * colCount_;
  switch (key) {
    case VK_PRIOR:
      return std::max(n - page, 0);
    case VK_HOME:
      return 0;
    case VK_NEXT:
      return std::min(n + page, Count() - 1);
    case VK_END:
      return Count() - 1;
    case VK_LEFT:
      return n % colCount_ > 0 && n > 0 ? n - 1 : n;
    case VK_UP:
      return n >= colCount_ ? n - colCount_ : n;
    case VK_RIGHT:
      return n % colCount_ < colCount_ - 1 && n < Count() - 1 ? n + 1 : n;
    case VK_DOWN:
      return n < Count() - colCount_ ? n + colCount_ : n;
    default:
      return n;
  }
}

void TDrawCell::KeyDown(WORD& key, TShiftState) { SelectAndShow(KeyTarget(key)); }

void TDrawCell::ClickAt(int x, int y, bool doubleClick) {
  const int k = CellAt(x, y);
  if (k < 0) return;
  // The first press of the double click has already made the selection.
  if (doubleClick) return DblClick();
  SelectAndShow(k);
  if (CanFocus()) SetFocus();
}

void TDrawCell::DrawBorder() {
  if (Ctl3D() || BorderStyle() != bsSingle || !HandleAllocated())
    return TCustomScrollControl256::DrawBorder();
  DrawBorderFlat(Handle(), 0, ShadColor(), Color());
}

void TDrawCell::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_GETDLGCODE:
      // In a dialog the arrow keys would otherwise move the focus between controls and never reach
      // KeyDown.
      message.Result = kGridDialogCodes;
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      ClickAt(GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam), message.Msg == WM_LBUTTONDBLCLK);
      return;
    case WM_VSCROLL:
      // The base class counts in its own scroll units, while in row mode the bar counts rows, so
      // the message must not reach it then.
      if (smoothScrolling_) return TCustomScrollControl256::Dispatch(message);
      return ScrollRows(int(message.WParam), int(message.LParam));
    default:
      TCustomScrollControl256::Dispatch(message);
  }
}
