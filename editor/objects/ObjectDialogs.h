// The dialogs that make and edit the editor's own kinds of object. The
// library's dialog part installs them when it loads; until a kind's hooks
// are installed, inserting it counts as cancelled and its properties as
// unchanged.
#pragma once

#include <functional>

#include "editor/objects/ObjectItem.h"

namespace vxedit {

struct TObjectDialog {
  // A new object of the kind, filled by the dialog; null when cancelled.
  std::function<TObjectItem*(TObjectSettings& settings)> Insert;
  // The object's properties edited in the same dialog; true when changed.
  std::function<bool(TObjectItem& object)> Edit;
};

// The hooks of one of the editor's own kinds (OBJ_PICTURE .. OBJ_DEX);
// any other kind gets a slot that stays empty.
TObjectDialog& ObjectDialog(WORD kind);

// The kind an insertion code makes through a dialog (codes 2-7 and 9-11);
// 0 for every other code.
WORD KindOfInsertionCode(WORD code);

// The insertion dialog of the code's kind, as installed.
TObjectItem* InsertThroughObjectDialog(WORD code, TObjectSettings& settings);

}  // namespace vxedit
