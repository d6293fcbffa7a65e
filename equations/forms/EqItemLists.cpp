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

void EqListReader::Int(std::int32_t& value) {
  if (failed_) return;
  const TEqReadGuard guard = TakeNumber(value);
  if (guard != TEqReadGuard::None) Fail(guard);
}

void EqListReader::Fail(TEqReadGuard guard) {
  if (!failed_) Refuse(guard);
  failed_ = true;
}

bool EqListReader::ReadList(TEquation& row, int depth) {
  row.Init();
  if (depth > kMaxListDepth) Fail(TEqReadGuard::Depth);
  std::int32_t count = 0;
  Int(count);
  for (std::int32_t i = 0; i < count && !failed_; ++i) ReadItem(row, depth);
  return !failed_;
}

bool EqListReader::ReadRows(TEquationItem& item, int depth) {
  std::int32_t rowCount = 0;
  Int(rowCount);
  if (failed_) return false;
  if (rowCount > 0 && std::size_t(rowCount) > ListsLeft()) {
    Fail(TEqReadGuard::RowCount);
    return false;
  }
  while (item.GetRowCount() < rowCount) item.AddRow(std::make_unique<TEquation>());
  for (int r = 0; r < rowCount && !failed_; ++r) ReadList(*item.GetRow(r), depth + 1);
  return !failed_;
}

bool EqListReader::ReadItem(TEquation& row, int depth) {
  std::int32_t kind = 0;
  Int(kind);
  if (failed_) return false;
  std::unique_ptr<TEquationItem> item = CreateItemOfKind(kind);
  if (item == nullptr) {
    Fail(TEqReadGuard::Kind);
    return false;
  }
  std::int32_t color = 0;
  std::int32_t textColor = 0;
  Int(color);
  Int(textColor);
  if (failed_) return false;
  item->Color = COLORREF(color);
  item->TextColor = COLORREF(textColor);
  TakeVersion(*item);
  if (item->HasRowList() && !ReadRows(*item, depth)) return false;
  item->VisitFields(*this);
  if (failed_) return false;
  item->FieldsRead(form_);
  row.AppendRead(std::move(item));
  return true;
}

}  // namespace vxeq
