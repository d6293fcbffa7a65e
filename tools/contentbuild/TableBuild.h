// Tables of the Data folder from their schema and rows.
#pragma once

#include "tabledb/files/TableWriter.h"
#include "tools/contentbuild/ContentSources.h"
#include "tools/contentbuild/MemoCells.h"

namespace contentbuild {

// The table with one record a row; null rows give an empty table. Columns
// name fields (notes are skipped); 8-bit fields take ASCII only, wide
// fields UTF-8, memo fields memo cells. TSourceError (naming RowsSource) on
// a fault.
TTableWriter BuildTable(const TTableSource& Table, const TRows* Rows, std::string_view RowsSource,
                        const TMemoCells& Memos);

}  // namespace contentbuild
