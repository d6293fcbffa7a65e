// The header an object dialog works on: a new object's starts with every
// field zero, and the object takes the dialog's header when it closes.
#pragma once

#include "editor/objects/ObjectItem.h"

namespace vxedit {

// A header with every field 0, the working header of a new object.
TObjectInfo ZeroedObjectInfo();

// The dialog's header on the object, which keeps its own kind and id.
void TakeDialogHeader(TObjectItem& object, const TObjectInfo& header);

}  // namespace vxedit
