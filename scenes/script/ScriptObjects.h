// The open table of a table-bound object, as a table command or function
// acts on it.
#pragma once

class TODFFile;

namespace vxscene {
class TAnimateObj;
class TScriptedScene;
}  // namespace vxscene

namespace vxscene::script {

// Null for no scene or object, another kind of object or a table that is
// not open.
TODFFile* OpenTableOf(TScriptedScene* scene, TAnimateObj* object);

}  // namespace vxscene::script
