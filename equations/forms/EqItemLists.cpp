/*
 * Walks a row of items depth first, writing or reading the fields that the stored forms share, and
 * calls virtual methods for the encoding. WriteList and ReadItem must keep the same field order,
 * since nothing in the data names a field.
 */
#include "equations/forms/EqItemLists.h"

#include <algorithm>

#include "equations/items/EqKinds.h"

namespace vxeq {

void EqListWriter::WriteList(TEquation& row) {
  PutNumber(row.GetCount());
  for (int i = 0; i < row.GetCount(); ++i) {
    TEquationItem& item = *row.GetItem(i);
    PutNumber(KindOfItem(item));
    PutNumber(std::int32_t(item.Color));
    PutNumber(std::int32_t(item.TextColor));
    PutVersion(item);
    if (item.HasRowList()) {
      PutNumber(item.GetRowCount());
      for (int r = 0; r < item.GetRowCount(); ++r) WriteList(*item.GetRow(r));
    }
    item.VisitFields(*this);
  }
}

void EqListReader::Fail(TEqReadGuard guard) { throw EEqFormat("equation data the reader stops at", guard); }

void EqListReader::ReadList(TEquation& row, int depth) {
  row.Init();
  if (depth > kMaxListDepth) Fail(TEqReadGuard::Depth);
  std::int32_t count = 0;
  Int(count);
  for (std::int32_t i = 0; i < count; ++i) ReadItem(row, depth);
}

void EqListReader::ReadRows(TEquationItem& item, int depth) {
  std::int32_t rowCount = 0;
  Int(rowCount);
  // Checked before rows are made, so a damaged count cannot cause a huge allocation; a zero or
  // negative count reads no lists.
  if (rowCount > 0 && std::size_t(rowCount) > ListsLeft()) Fail(TEqReadGuard::RowCount);
  while (item.GetRowCount() < rowCount) item.AddRow(std::make_unique<TEquation>());
  for (int r = 0; r < rowCount; ++r) ReadList(*item.GetRow(r), depth + 1);
}

void EqListReader::ReadItem(TEquation& row, int depth) {
  std::int32_t kind = 0;
  Int(kind);
  std::unique_ptr<TEquationItem> item = CreateItemOfKind(kind);
  if (item == nullptr) Fail(TEqReadGuard::Kind);
  std::int32_t color = 0;
  std::int32_t textColor = 0;
  Int(color);
  Int(textColor);
  item->Color = COLORREF(color);
  item->TextColor = COLORREF(textColor);
  TakeVersion(*item);
  if (item->HasRowList()) ReadRows(*item, depth);
  item->VisitFields(*this);
  item->FieldsRead(form_);
  // Appended last, so an item whose rows or fields stop the reader is dropped and the row keeps
  // whole items.
  row.AppendRead(std::move(item));
}

}  // namespace vxeq
