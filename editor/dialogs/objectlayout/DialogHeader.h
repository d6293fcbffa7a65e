// The header an object dialog works on: a new object's starts with every
// field zero, and the object takes the dialog's header when it closes.
#pragma once

#include <memory>
#include <string>

#include "editor/objects/ObjectItem.h"

namespace vxedit {

// A header with every field 0, the working header of a new object.
TObjectInfo ZeroedObjectInfo();

// The dialog's header on the object, which keeps its own kind and id.
void TakeDialogHeader(TObjectItem& object, const TObjectInfo& header);

// A new object of the kind with the dialog's header; a linked one is named
// by its file and takes its content from the host.
template <class Object>
std::unique_ptr<Object> NewDialogObject(TObjectSettings& settings, const TObjectInfo& header,
                                        const std::string& fileName) {
  auto object = std::make_unique<Object>(settings);
  TakeDialogHeader(*object, header);
  if (header.Linked != 0) {
    object->SetFileName(fileName);
    object->LoadData({});
  }
  return object;
}

// Whether the dialogs offer to link a file instead of storing it: the
// objects' editor allows it with its expert option.
bool LinkOffered(const TObjectSettings& settings);

}  // namespace vxedit
