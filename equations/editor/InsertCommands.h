// The items the equation editor inserts by command number: each command's
// item, the parameters it takes and the placeholders its rows start with,
// in one table.
#pragma once

#include <memory>

#include "equations/items/TextItems.h"
#include "equations/model/EquationItem.h"

namespace vxeq {

// The parameters of an insert command as the palettes pass them.
struct InsertArgs {
  int a = 0;
  int p1 = 0;
  int p2 = 0;
};

// What a command made, and where editing goes on.
struct InsertedItem {
  std::unique_ptr<TEquationItem> item;
  // The text item the edit box opens on (the item itself, or one in its
  // rows); null: the edit box does not open.
  TSimpleExpr* editText = nullptr;
  // The row the caret goes into; null: the caret's row stays.
  TEquation* caretRow = nullptr;
  // Where the item goes instead of the caret: appended to this row.
  TEquation* appendTo = nullptr;
};

// A new text item's content: ten spaces, which the edit box replaces.
inline constexpr char16_t kNewTextContent[] = u"          ";

// The item of a command for a caret in `current`; no item for a number
// the table does not hold.
InsertedItem MakeInsertItem(int command, const InsertArgs& args, const TEquation& current);

// Text items, the only ones the edit box works on.
bool IsTextItem(const TEquationItem& item);
// Items whose rows are rows of a stack: rows are added and removed.
bool IsMultiRowItem(const TEquationItem& item);

}  // namespace vxeq
