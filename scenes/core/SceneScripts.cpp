/*
 * Copies a script's text alone, so each copy must be bound afresh.
 */
#include "scenes/core/SceneScripts.h"

namespace vxscene {

TScriptPtr CopyScript(const TScriptPtr& script) {
  if (!script) return nullptr;
  auto copy = std::make_unique<TScript>();
  copy->Text = script->Text;
  return copy;
}

}  // namespace vxscene
