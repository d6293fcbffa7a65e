#include "scenes/core/scripting/ScriptedObjects.h"

#include "scenes/core/AnimateObj.h"

namespace vxscene {

TItemObject* ItemObjectOf(TAnimateObj* object, bool listOnly) {
  if (!object || (object->TypeCode != kListType && (listOnly || object->TypeCode != kDialogType)))
    return nullptr;
  return dynamic_cast<TItemObject*>(object);
}

TTableObject* TableObjectOf(TAnimateObj* object) {
  if (!object || object->TypeCode != kTableBoundType) return nullptr;
  return dynamic_cast<TTableObject*>(object);
}

TFramePlayer* FramePlayerOf(TAnimateObj* object) {
  if (!object || (object->TypeCode != kMovieType && object->TypeCode != kFrameListMovieType)) return nullptr;
  return dynamic_cast<TFramePlayer*>(object);
}

}  // namespace vxscene
