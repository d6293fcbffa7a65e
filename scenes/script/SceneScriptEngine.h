// The script engine scenes run their scripts with: it compiles a script's
// text when the scene binds it and runs the compiled statements as events.
#pragma once

#include "SceneScripts.h"

namespace vxscene::script {

class TSceneScriptEngine final : public TScriptEngine {
 public:
  // A text that does not parse or bind leaves the script without
  // statements: it runs nothing.
  void Bind(TScript& script, TDibAnimator& scene, TAnimateObj* owner) override;
  // Runs nested in other runs (event-calling commands) go at most
  // kMaxCallDepth deep; a deeper one runs nothing.
  void Run(TDibAnimator& scene, TAnimateObj* self, TScript& script, int runnerCode) override;

 private:
  int runDepth_ = 0;
};

// The engine every scene of the process shares.
TScriptEngine& SceneScriptEngine();

}  // namespace vxscene::script
