/*
 * Builds one equation row that holds an item of each kind in the kind table, with the same short
 * text in every child row, so that no kind is written out empty.
 */
#include "fuzz/equations/SeedEquations.h"

#include "equations/items/EqKinds.h"
#include "equations/items/TextItems.h"

namespace vxfuzz {

std::unique_ptr<vxeq::TEquation> EveryKindRow() {
  auto row = std::make_unique<vxeq::TEquation>();
  for (const vxeq::EqKind& kind : vxeq::EqKinds()) {
    auto item = vxeq::CreateItemOfKind(kind.code);
    for (int r = 0; r < item->GetRowCount(); ++r) {
      auto text = std::make_unique<vxeq::TSimpleExpr>();
      text->SetText(u"x-1");
      item->GetRow(r)->AppendRead(std::move(text));
    }
    row->AppendRead(std::move(item));
  }
  return row;
}

}  // namespace vxfuzz
