/*
 * Compiles script texts and runs them: Bind leaves the result in the script's Bound, where Run
 * picks it up, so an unbound script runs nothing. ExecuteCode does both at once on a temporary
 * script.
 */
#include "scenes/script/SceneScriptEngine.h"

#include "scenes/core/scripting/ScriptedScene.h"
#include "scenes/script/Interpreter.h"
#include "scenes/script/ScriptBinder.h"

namespace vxscene::script {

void TSceneScriptEngine::Bind(TScript& script, TScriptedScene& scene, TAnimateObj* owner) {
  std::unique_ptr<TCompiledScript> compiled = CompileScript(script.Text, scene, owner);
  if (compiled) {
    // Compared by address, so a copy with the same text does not count as the init script.
    compiled->IsInitScript = &script == scene.SceneScript(SEV_INIT);
    for (const auto& procedure : scene.ScriptProcedures())
      if (&procedure->Body == &script) BindParameters(*compiled, *procedure);
  }
  // Stored even when null: a failed rebind drops the earlier statements.
  script.Bound = std::move(compiled);
}

void TSceneScriptEngine::Run(TScriptedScene& scene, TAnimateObj* self, TScript& script, int runnerCode) {
  auto* compiled = static_cast<TCompiledScript*>(script.Bound.get());
  if (compiled) RunEventScript(scene, self, *compiled, runnerCode);
}

TScriptEngine& SceneScriptEngine() {
  static TSceneScriptEngine engine;
  return engine;
}

void ExecuteCode(TScriptedScene* scene, TAnimateObj* object, std::string_view text) {
  TScriptEngine* engine = scene ? scene->Engine() : nullptr;
  // A null scene gives a null engine, so this test also guards the scene's dereference.
  if (!engine || !scene->ScriptsRunning()) return;
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return;
  TScript script{std::string(text), nullptr};
  engine->Bind(script, *scene, object);
  if (script.Bound) engine->Run(*scene, object, script, 0);
}

}  // namespace vxscene::script
