/*
 * Turns a scene object into the item, table or frame interface that scripts use: the type code is
 * compared first and a dynamic_cast follows, so a null object, another code or a class without the
 * interface gives null.
 */
#include "scenes/core/scripting/ScriptedObjects.h"

#include "scenes/core/AnimateObj.h"

namespace vxscene {

TItemObject* ItemObjectOf(TAnimateObj* object, bool listOnly) {
  if (!object || (object->ObjectType() != kListType && (listOnly || object->ObjectType() != kDialogType)))
    return nullptr;
  return dynamic_cast<TItemObject*>(object);
}

TTableObject* TableObjectOf(TAnimateObj* object) {
  if (!object || object->ObjectType() != SOT_ODF) return nullptr;
  return dynamic_cast<TTableObject*>(object);
}

TFramePlayer* FramePlayerOf(TAnimateObj* object) {
  if (!object || (object->ObjectType() != kMovieType && object->ObjectType() != kFrameListMovieType))
    return nullptr;
  return dynamic_cast<TFramePlayer*>(object);
}

}  // namespace vxscene
