#include "scenes/script/ScriptObjects.h"

#include "scenes/core/AnimateObj.h"
#include "tabledb/files/ODFFile.h"

namespace vxscene::script {

TItemObject* ItemObjectOf(TAnimateObj* object, bool listOnly) {
  if (!object || (object->TypeCode != kListType && (listOnly || object->TypeCode != kDialogType)))
    return nullptr;
  return dynamic_cast<TItemObject*>(object);
}

TTableObject* TableObjectOf(TAnimateObj* object) {
  if (!object || object->TypeCode != kTableBoundType) return nullptr;
  return dynamic_cast<TTableObject*>(object);
}

TODFFile* OpenTableOf(TAnimateObj* object) {
  TTableObject* bound = TableObjectOf(object);
  TODFFile* table = bound ? bound->Table() : nullptr;
  return table && table->IsOpen() ? table : nullptr;
}

}  // namespace vxscene::script
