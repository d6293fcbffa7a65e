#include "tools/contentbuild/TableBuild.h"

#include <algorithm>
#include <charconv>

#include "platform/base/TextEncodings.h"
#include "tabledb/files/StructItem.h"

namespace contentbuild {

namespace {

bool IsNote(const std::string& column) { return !column.empty() && column[0] == '#'; }

// The reference points into table.Fields, so the table must outlive the pointers BuildTable keeps.
const TFieldDef& FieldOfColumn(const TTableSource& table, const std::string& column,
                               std::string_view source) {
  const auto found = std::find_if(table.Fields.begin(), table.Fields.end(),
                                  [&](const TFieldDef& field) { return field.Name == column; });
  if (found == table.Fields.end())
    throw TSourceError(source, 1, "column \"" + column + "\" is no field of " + table.FileName);
  return *found;
}

void SetCell(TTableWriter& writer, const TFieldDef& field, const std::string& cell, const TMemoCells& memos,
             std::string_view source, int line) {
  switch (field.Type) {
    case ODF_FT_STRING:
      // Plain char may be signed, and then bytes above 127 are negative and would pass the
      // comparison without the cast.
      if (std::any_of(cell.begin(), cell.end(), [](char c) { return static_cast<unsigned char>(c) > 127; }))
        throw TSourceError(source, line,
                           "8-bit field " + field.Name + " takes ASCII only (write &#N for others)");
      // The text has to be shorter than the width: a field of width 10 takes 9 characters at most.
      if (cell.size() >= field.Width)
        throw TSourceError(source, line, "\"" + cell + "\" is too long for field " + field.Name);
      writer.SetString(field.Name, cell);
      break;
    case ODF_FT_WIDESTRING:
      writer.SetWideString(field.Name, Utf8ToUtf16(cell));
      break;
    case ODF_FT_BYTE:
    case ODF_FT_SMALLINT: {
      int value = 0;
      const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
      // from_chars stops at the first character it cannot use, so "12x" gives 12 without an error;
      // comparing the end catches it. An empty cell is an error, not zero.
      if (error != std::errc() || end != cell.data() + cell.size())
        throw TSourceError(source, line, "\"" + cell + "\" is no number for field " + field.Name);
      writer.SetNumber(field.Name, value);
      break;
    }
    case ODF_FT_MEMO: {
      const TMemoValue value = memos.Value(cell, {source, line});
      writer.SetMemo(field.Name, value.Kind, value.Bytes);
      break;
    }
    default:
      throw TSourceError(source, line, "field " + field.Name + " cannot be written from rows");
  }
}

}  // namespace

TTableWriter BuildTable(const TTableSource& Table, const TRows* Rows, std::string_view RowsSource,
                        const TMemoCells& Memos) {
  TTableWriter writer(Table.Fields);
  if (Rows == nullptr) return writer;
  std::vector<const TFieldDef*> fields;
  // A note column keeps its place as a null pointer, so that index i means the same column here
  // and in the cells of a row.
  for (const std::string& column : Rows->Columns)
    fields.push_back(IsNote(column) ? nullptr : &FieldOfColumn(Table, column, RowsSource));
  for (std::size_t r = 0; r < Rows->Rows.size(); ++r) {
    writer.AddRecord();
    // Each row must hold at least as many cells as there are columns; the cells are indexed
    // without a check.
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (fields[i] != nullptr)
        SetCell(writer, *fields[i], Rows->Rows[r][i], Memos, RowsSource, Rows->Lines[r]);
    }
  }
  return writer;
}

}  // namespace contentbuild
