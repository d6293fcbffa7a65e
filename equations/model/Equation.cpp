/*
 * Lays out, measures and paints a row of items and passes canvas, font and colour changes down to
 * them. Changes to the canvas, font or item list clear the row's layout mark; SetBasePoint or
 * Invalidate then places the items from left to right and derives the region from theirs. Items
 * lay out their sub-rows through the same calls, so a layout recurses through the tree under one
 * pass number. After a font change or Add, a layout must run before the region is read.
 */
#include "equations/model/Equation.h"

#include <algorithm>

#include "equations/drawing/EqDrawing.h"
#include "equations/model/EquationItem.h"

namespace vxeq {

namespace {

// One layout pass: what the outermost SetBasePoint or Invalidate call lays
// out. A row laid out in the running pass and not changed since is only
// moved when placed again; without that, every level of nesting lays its
// sub-rows out again at each placement and the time doubles per level.
thread_local std::uint64_t gPass = 0;
thread_local int gPassDepth = 0;

// Only the outermost object on the thread starts a new number; nested ones share it. Numbers in
// use begin at 1, so a row's mark of 0 matches no running pass.
class LayoutPass final {
 public:
  LayoutPass() {
    if (gPassDepth++ == 0) ++gPass;
  }
  ~LayoutPass() { --gPassDepth; }
  LayoutPass(const LayoutPass&) = delete;
  LayoutPass& operator=(const LayoutPass&) = delete;

  std::uint64_t id() const { return gPass; }
};

}  // namespace

TEquation::TEquation() { Init(); }

// Defined here because destroying items_ needs the complete TEquationItem, which the header merely
// declares.
TEquation::~TEquation() = default;

void TEquation::Init() {
  items_.clear();
  laidOutPass_ = 0;
  owner_ = nullptr;
  canvas_ = 0;
  color_ = EqDefaultColor;
  textColor_ = EqDefaultTextColor;
  BaseX = BaseY = 0;
  Region = RECT{};
  bounds_ = RECT{};
  fontId_ = DefaultFontRecord();
}

void TEquation::Clear() {
  items_.clear();
  laidOutPass_ = 0;
}

void TEquation::MoveBy(int dx, int dy) {
  BaseX += dx;
  BaseY += dy;
  OffsetRect(&Region, dx, dy);
  for (const auto& item : items_) item->MoveBy(dx, dy);
}

int TEquation::GetDataSize(EqForm form) const {
  // 4 bytes for the list and 4 more with each item, so an empty row takes 4.
  int size = 4;
  for (const auto& item : items_) size += item->GetDataSize(form) + 4;
  return size;
}

// Both measures depend only on the canvas and the font, so they are taken
// when either changes and not at each layout.
void TEquation::MeasureRowFont() {
  // Without a context nothing can be measured, and the earlier values stay: 18 for the height of a
  // new row.
  if (canvas_ == 0) return;
  const TOwnedFont font =
      CreateEqFont(canvas_, fontId_.Name, fontId_.Size, fontId_.Bold, fontId_.Italic, fontId_.Underline);
  emptyRowHeight_ = TextHeightA(canvas_, "Ag", font.get());
  // The half is an integer division: an ascent of 16 and an "A" 19 high give 16 - 9 = 7.
  Baseline = FontAscent(canvas_, font.get()) - TextHeightA(canvas_, "A", font.get()) / 2;
}

void TEquation::SetCanvas(HDC dc) {
  if (dc == canvas_) return;
  canvas_ = dc;
  laidOutPass_ = 0;
  for (const auto& item : items_) {
    item->SetCanvas(dc);
    item->CalcRegion();
  }
  // Measured before CalcRegion, which uses the new height when the row is empty.
  MeasureRowFont();
  CalcRegion();
}

void TEquation::ShareCanvas(HDC dc) {
  canvas_ = dc;
  for (const auto& item : items_) item->ShareCanvas(dc);
}

std::uint64_t EqLayoutPasses() { return gPass; }

void TEquation::SetFontID(const TEqFontID& font) {
  fontId_ = font;
  laidOutPass_ = 0;
  // The items' sizes change here but the row's region does not; the cleared mark makes the next
  // layout a full one.
  for (const auto& item : items_) item->SetFontID(fontId_);
  MeasureRowFont();
}

void TEquation::SetFontName(const char* name) {
  SetRecordName(fontId_, name);
  laidOutPass_ = 0;
  for (const auto& item : items_) item->SetFontName(fontId_.Name);
  MeasureRowFont();
}

void TEquation::SetFontSize(int size) {
  fontId_.Size = size;
  laidOutPass_ = 0;
  for (const auto& item : items_) item->SetFontSize(size);
  MeasureRowFont();
}

// Reaches the items present now. Add gives a later item the row's font but not its colours.
void TEquation::SetColor(COLORREF color) {
  color_ = color;
  for (const auto& item : items_) item->SetColor(color);
}

void TEquation::SetTextColor(COLORREF color) {
  textColor_ = color;
  for (const auto& item : items_) item->SetTextColor(color);
}

void TEquation::SetOwner(TEquationItem* owner) {
  owner_ = owner;
  for (const auto& item : items_) item->SetOwnerRow(this);
}

RECT EmptyRowRectOf(int x, int y, int rowHeight) {
  // An odd height loses a pixel: 17 gives 8 above and 8 below the base line.
  const int h = rowHeight / 2;
  return RECT{x, y - h, x + EmptyRowWidth, y + h};
}

RECT TEquation::EmptyRowRect(int x, int y) const { return EmptyRowRectOf(x, y, emptyRowHeight_); }

void TEquation::SetBasePoint(int x, int y) {
  const LayoutPass pass;
  // Already laid out in this pass, so moving by the difference gives the same result without
  // visiting the sub-rows' layout again.
  if (laidOutPass_ == pass.id()) {
    MoveBy(x - BaseX, y - BaseY);
    return;
  }
  BaseX = x;
  BaseY = y;
  if (!items_.empty()) {
    int left = x + items_.front()->LeftGap;
    items_.front()->SetBasePoint(left, y);
    for (std::size_t i = 1; i < items_.size(); ++i) {
      // From x = 100, a first item 20 wide and a second with a LeftGap of 4 put the second at 124.
      left += items_[i - 1]->GetWidth() + items_[i]->LeftGap;
      items_[i]->SetBasePoint(left, y);
    }
  }
  CalcRegion();
  laidOutPass_ = pass.id();
}

void TEquation::CalcRegion() {
  Region = EmptyRowRect(BaseX, BaseY);
  if (!items_.empty()) {
    Region = items_.front()->Region;
    // Height is the extreme over the items, but left and right come from the first and last alone,
    // since the items stand in order.
    for (const auto& item : items_) {
      Region.top = std::min(Region.top, item->Region.top);
      Region.bottom = std::max(Region.bottom, item->Region.bottom);
    }
    if (items_.size() > 1) Region.right = items_.back()->Region.right;
  }
}

void TEquation::Invalidate() {
  if (items_.empty()) return;
  const LayoutPass pass;
  // Relayout lays out the sub-rows and marks them with this pass, so the SetBasePoint below merely
  // moves them into place. The row's own mark is still old, so its items are placed anew.
  if (laidOutPass_ != pass.id()) {
    for (const auto& item : items_) item->Relayout();
  }
  SetBasePoint(BaseX, BaseY);
}

void TEquation::Paint() {
  if (canvas_ == 0) return;
  const UINT previous = SetTextAlign(canvas_, TA_LEFT);
  for (const auto& item : items_) item->Paint();
  SetTextAlign(canvas_, previous);
}

void TEquation::DrawScale(int width, int height) {
  if (GetWidth() < width && GetHeight() < height) return;
  const int own = fontId_.Size;
  // Width decides if it is too large, otherwise height. A row 200 wide in a box of 100 starts at
  // half its drawn size.
  const double ratio =
      width < GetWidth() ? double(width) / GetWidth() : double(height) / std::max(1, GetHeight());
  // The row was laid out at the size drawn, which stops at kMaxDrawnPoints.
  int size = RoundEven(std::min(double(own), kMaxDrawnPoints) * ratio);
  if (size < 2) return;
  // Text does not shrink exactly with its point size, so the estimate is laid out and lowered a
  // point at a time until it fits or reaches 2.
  for (;;) {
    SetFontSize(size);
    Invalidate();
    if (!(GetWidth() > width || GetHeight() > height) || size <= 2) break;
    --size;
  }
  Paint();
  // Puts the size back through the items and lays out again, so the caller finds the geometry it
  // had.
  SetFontSize(own);
  Invalidate();
}

void TEquation::Add(std::unique_ptr<TEquationItem> item) {
  if (item == nullptr) return;
  // Canvas and font go in before the position, so the item is measured with both when it is
  // placed.
  item->SetCanvas(canvas_);
  item->SetOwnerRow(this);
  item->SetFontID(fontId_);
  if (!items_.empty()) {
    const TEquationItem& last = *items_.back();
    // Follows the last item with the same offset that one has from its own left edge: a region
    // from 10 to 30 with its base at 11 gives 31. The next layout replaces this position.
    item->SetBasePoint(last.Region.right + (last.BaseX - last.Region.left), last.BaseY);
  } else {
    item->SetBasePoint(BaseX + 1, BaseY);
  }
  // The row's record as it stands, even over a reduced size the item keeps.
  item->FontID = fontId_;
  items_.push_back(std::move(item));
  // The row's region does not yet include the item; the caller lays the row out, which allows many
  // additions at the cost of one layout.
  laidOutPass_ = 0;
}

void TEquation::AppendRead(std::unique_ptr<TEquationItem> item) {
  if (item == nullptr) return;
  items_.push_back(std::move(item));
  laidOutPass_ = 0;
}

void TEquation::GetTextTo(std::string& text) const {
  for (const auto& item : items_) item->GetTextTo(text);
}

void TEquation::Insert(int index, std::unique_ptr<TEquationItem> item) {
  if (item == nullptr) return;
  index = std::max(0, index);
  item->SetFontID(fontId_);
  // At or past the end this is a plain Add, which leaves the layout to the caller; an insertion
  // further left lays the row out itself.
  if (items_.empty() || index >= GetCount()) {
    Add(std::move(item));
    return;
  }
  item->SetCanvas(canvas_);
  item->SetOwnerRow(this);
  items_.insert(items_.begin() + index, std::move(item));
  laidOutPass_ = 0;
  SetBasePoint(BaseX, BaseY);
}

void TEquation::Delete(int index) {
  if (index < 0 || index >= GetCount()) return;
  items_.erase(items_.begin() + index);
  laidOutPass_ = 0;
  Invalidate();
}

int WidthOf(const RECT& region) { return std::max(0, int(region.right - region.left)); }
int HeightOf(const RECT& region) { return std::max(0, int(region.bottom - region.top)); }
int AboveOf(const RECT& region, int baseY) { return std::max(0, baseY - int(region.top)); }
int BelowOf(const RECT& region, int baseY) { return std::max(0, int(region.bottom) - baseY); }

RECT TEquation::GetBoundsRect() const {
  // Bounds without width or height count as unset, as in a new row, and the region stands in.
  const bool hasArea = bounds_.right != bounds_.left && bounds_.bottom != bounds_.top;
  return hasArea ? bounds_ : Region;
}

}  // namespace vxeq
