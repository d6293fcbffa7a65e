#include "scenes/script/ScriptObjects.h"

#include "scenes/core/ScriptedObjects.h"
#include "scenes/core/ScriptedScene.h"
#include "tabledb/files/ODFFile.h"

namespace vxscene::script {

TODFFile* OpenTableOf(TScriptedScene* scene, TAnimateObj* object) {
  TTableObject* bound = scene ? scene->TableObject(object) : nullptr;
  TODFFile* table = bound ? bound->Table() : nullptr;
  return table && table->IsOpen() ? table : nullptr;
}

}  // namespace vxscene::script
