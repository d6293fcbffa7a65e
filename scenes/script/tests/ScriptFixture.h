// A scene that runs its scripts with the script engine, and ways to run a
// text and read what it left behind.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "scenes/core/AnimateObj.h"
#include "scenes/script/Evaluator.h"
#include "scenes/script/ExpressionScanner.h"
#include "scenes/script/SceneScriptEngine.h"
#include "scenes/script/ScriptBinder.h"
#include "scenes/script/ScriptValues.h"
#include "scenes/script/tests/ScriptTestScenes.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene::script {

struct TScriptScene : vxscene::testing::TTestScene {
  TScriptScene() {
    Scene.SetScriptEngine(&SceneScriptEngine());
    Scene.SetRunning(true);
  }

  void AddProcedure(const std::string& name, std::vector<TProcedureParam> params, std::uint8_t resultType,
                    const std::string& body) {
    Scene.AddProcedure(MakeProcedure(name, std::move(params), resultType, body));
    // Bound after joining the list: a body may call its own procedure.
    Scene.ScriptEngine()->Bind(Scene.Procedures().back()->Body, Scene.Scripting(), nullptr);
  }

  // Binds the text as scene script `code` and runs it; false when it did
  // not bind.
  bool Run(const std::string& text, int code = SEV_MAINPROC) {
    SetSceneScript(code, text);
    TScript& script = *Scene.SceneScript(code);
    Scene.ScriptEngine()->Bind(script, Scene.Scripting(), nullptr);
    Scene.RunSceneScript(code, Scene.EventValue1, Scene.EventValue2);
    return script.Bound != nullptr;
  }

  // An application variable the script declared with AppVar.
  const TVariableRec* App(const std::string& name) const {
    return FindAppVariable(Scene.Scripting().ApplicationVariables(), name);
  }
  double Number(const std::string& name) const { return NumberOrMark(App(name)); }
  std::string Text(const std::string& name) const { return TextOrMark(App(name)); }
};

// Script lines, each closed by CR LF.
inline std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

struct TEvaluation {
  TValueType Type;
  TValue Value;
};

// A text evaluated in a scene as an expression; kNone with nothing when it
// does not scan.
inline TEvaluation EvaluateText(TScriptedScene& scene, const std::string& text,
                                TVariableList* locals = nullptr, TAnimateObj* self = nullptr) {
  std::unique_ptr<TFormula> formula = ScanExpression(text);
  if (!formula) return {kNone, {}};
  BindExpression(*formula, scene);
  TContext context{&scene, self, locals};
  TEvaluation result;
  result.Type = EvaluateExpression(*formula, context, result.Value);
  return result;
}

}  // namespace vxscene::script
