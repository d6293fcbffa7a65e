// The script engine scenes run their scripts with: it compiles a script's
// text when the scene binds it and runs the compiled statements as events.
#pragma once

#include <string_view>

#include "scenes/core/SceneScripts.h"

namespace vxscene::script {

class TSceneScriptEngine final : public TScriptEngine {
 public:
  // A text that does not parse or bind leaves the script without
  // statements: it runs nothing.
  void Bind(TScript& script, TScriptedScene& scene, TAnimateObj* owner) override;
  // Runs nested in other runs (event-calling commands) share the outer
  // run's statement budget and nesting depth.
  void Run(TScriptedScene& scene, TAnimateObj* self, TScript& script, int runnerCode) override;
};

// The engine every scene of the process shares.
TScriptEngine& SceneScriptEngine();

// Runs a text at once as a script of its own, owned by the object, through
// the scene's engine (runner code 0); nothing for a blank text, a text that
// does not parse or bind, or a scene that is not running.
void ExecuteCode(TScriptedScene* scene, TAnimateObj* object, std::string_view text);

}  // namespace vxscene::script
