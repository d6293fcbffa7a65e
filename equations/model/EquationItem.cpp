/*
 * Holds what the item kinds share: font, colours, position and the owned sub-rows. Setters store a
 * value and pass it to the sub-rows; layout runs the other way, placing the rows first and then
 * letting the kind's CalcRegion derive the item's region from them. Stored sizes come from the
 * kind's VisitFields, so a kind lists its fields once. Painting sets the text colour and leaves
 * the rest to the kind's Draw.
 */
#include "equations/model/EquationItem.h"

#include <algorithm>

#include "equations/drawing/EqDrawing.h"
#include "foundation/widetext/UnicodeFunctions.h"

namespace vxeq {

TEquationItem::TEquationItem(bool defaultFont) {
  if (defaultFont) FontID = DefaultFontRecord();
}

TEquationItem::~TEquationItem() = default;

// Canvas before font, so that the row's final font is measured on the item's context. The row
// keeps its own colours.
void TEquationItem::PrepareRow(TEquation& row) {
  row.SetOwner(this);
  row.SetCanvas(canvas_);
  row.SetFontID(FontID);
}

void TEquationItem::CreateRows(int count) {
  // Set even for a count of 0: an item with an empty row list still stores the list's length and
  // accepts rows later, while one without a list refuses them.
  hasRows_ = true;
  for (int i = 0; i < count; ++i) {
    auto row = std::make_unique<TEquation>();
    row->SetOwner(this);
    row->SetFontID(FontID);
    rows_.push_back(std::move(row));
  }
}

void TEquationItem::SetFontID(const TEqFontID& font) {
  FontID = font;
  for (const auto& row : rows_) row->SetFontID(FontID);
}

void TEquationItem::SetFontName(const char* name) {
  SetRecordName(FontID, name);
  for (const auto& row : rows_) row->SetFontName(FontID.Name);
}

void TEquationItem::SetFontSize(int size) {
  // An unchanged size stops here, so the sub-rows are not measured again.
  if (size == FontID.Size) return;
  FontID.Size = size;
  for (const auto& row : rows_) row->SetFontSize(size);
}

int TEquationItem::GetRowsSize(EqForm form) const {
  if (!hasRows_) return 0;
  // The 4 bytes hold for the list as a whole; the rows add their item lists but not their font
  // records.
  int size = 4;
  for (const auto& row : rows_) size += row->GetDataSize(form);
  return size;
}

namespace {

class FieldSizes final : public EqFieldVisitor {
 public:
  explicit FieldSizes(EqForm form) : form_(form) {}
  void Byte(std::uint8_t&) override { size += 1; }
  void Int(std::int32_t&) override { size += 4; }
  // The count and the characters; the stream form adds their NUL.
  void Text(char16_t* text) override {
    // "ab" takes 4 + 2 * 3 = 10 bytes in the stream form and 8 in the others.
    size += 4 + 2 * (UlstrlenW(text) + (form_ == EqForm::Stream ? 1 : 0));
  }

  int size = 0;

 private:
  EqForm form_;
};

}  // namespace

// Colour, text colour and version words, the rows, then the own fields.
int TEquationItem::GetDataSize(EqForm form) const {
  FieldSizes sizes(form);
  // Sizing only reads the fields.
  const_cast<TEquationItem*>(this)->VisitFields(sizes);
  // The 12 is three 4-byte words, so an item with no row list and no fields of its own takes 12
  // bytes.
  return GetRowsSize(form) + 12 + sizes.size;
}

void TEquationItem::VisitFields(EqFieldVisitor&) {}

void TEquationItem::FieldsRead(EqForm) {}

void TEquationItem::GetTextTo(std::string& text) const {
  for (const auto& row : rows_) row->GetTextTo(text);
}

void TEquationItem::SetBasePoint(int x, int y) {
  BaseX = x;
  BaseY = y;
  // All rows start at the item's own base point; a kind that spreads its rows overrides this.
  // CalcRegion comes last because it may read the rows' regions.
  for (const auto& row : rows_) row->SetBasePoint(x, y);
  CalcRegion();
}

void TEquationItem::Paint() {
  // Set on the context before Draw, so text the kind draws takes this item's colour and not that
  // of the item painted before it.
  if (canvas_ != 0) ::SetTextColor(canvas_, TextColor);
  Draw();
}

void TEquationItem::MoveBy(int dx, int dy) {
  BaseX += dx;
  BaseY += dy;
  OffsetRect(&Region, dx, dy);
  for (const auto& row : rows_) row->MoveBy(dx, dy);
}

void TEquationItem::SetCanvas(HDC dc) {
  if (dc == canvas_) return;
  canvas_ = dc;
  for (const auto& row : rows_) row->SetCanvas(dc);
  // The rows have the new context by now, so the kind's CalcRegion works with their new measures.
  Relayout();
}

void TEquationItem::ShareCanvas(HDC dc) {
  canvas_ = dc;
  for (const auto& row : rows_) row->ShareCanvas(dc);
}

void TEquationItem::SetOwnerRow(TEquation* row) {
  ownerRow_ = row;
  // Sub-rows point back to the item, not to the row that holds it, so that link is renewed here as
  // well.
  for (const auto& own : rows_) own->SetOwner(this);
}

void TEquationItem::Relayout() {
  // Rows are laid out where they stand; the item's base point does not change.
  for (const auto& row : rows_) row->Invalidate();
  CalcRegion();
}

void TEquationItem::SetColor(COLORREF color) {
  Color = color;
  for (const auto& row : rows_) row->SetColor(color);
}

void TEquationItem::SetTextColor(COLORREF color) {
  TextColor = color;
  for (const auto& row : rows_) row->SetTextColor(color);
}

void TEquationItem::AddRow(std::unique_ptr<TEquation> row) {
  if (!hasRows_ || row == nullptr) return;
  // The row takes the item's font, replacing its own. The item is not laid out here, unlike in
  // DeleteRow.
  PrepareRow(*row);
  rows_.push_back(std::move(row));
}

void TEquationItem::InsertRow(int index, std::unique_ptr<TEquation> row) {
  if (!hasRows_ || row == nullptr) return;
  PrepareRow(*row);
  // A negative index inserts at the front and one past the end appends.
  index = std::clamp(index, 0, GetRowCount());
  rows_.insert(rows_.begin() + index, std::move(row));
}

int TEquationItem::IndexOfRow(const TEquation* row) const {
  // Compares addresses, not contents; a row of another item, or null, gives -1.
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].get() == row) return int(i);
  }
  return -1;
}

void TEquationItem::DeleteRow(int index) {
  if (index < 0 || index >= GetRowCount()) return;
  rows_.erase(rows_.begin() + index);
  Relayout();
}

TOwnedFont TEquationItem::MakeFont() const {
  return CreateEqFont(canvas_, FontID.Name, FontID.Size, FontID.Bold, FontID.Italic, FontID.Underline);
}

RECT TEquationItem::EmptyRect() const {
  // An item in no row uses 18, which gives 9 pixels on each side of the base line.
  const int height = ownerRow_ != nullptr ? ownerRow_->EmptyRowHeight() : kUnmeasuredRowHeight;
  return EmptyRowRectOf(BaseX, BaseY, height);
}

int TEquationItem::Points(double points) const { return PointsToPixels(canvas_, points); }

}  // namespace vxeq
