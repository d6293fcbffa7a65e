/*
 * Prepares the header a dialog edits, puts it on an object and finds out from the object's editor
 * whether linking may be offered.
 */
#include "editor/dialogs/objectlayout/DialogHeader.h"

#include "editor/objects/EditorObjects.h"

namespace vxedit {

TObjectInfo ZeroedObjectInfo() {
  TObjectInfo info;
  info.Kind = 0;
  info.LeftDistance = info.TopDistance = info.RightDistance = info.BottomDistance = 0;
  info.InFlow = 0;
  return info;
}

void TakeDialogHeader(TObjectItem& object, const TObjectInfo& header) {
  // Saved first, because the next assignment overwrites the whole header, kind and id included.
  const TObjectInfo own = object.Info;
  object.Info = header;
  object.Info.Kind = own.Kind;
  object.Info.Id = own.Id;
}

bool LinkOffered(const TObjectSettings& settings) {
  // Without an editor, or when its Objects is of another type, no link is offered.
  const auto* objects =
      settings.Editor != nullptr ? dynamic_cast<const TEditorObjects*>(settings.Editor->Objects) : nullptr;
  return objects != nullptr && objects->AllowLink != 0;
}

}  // namespace vxedit
