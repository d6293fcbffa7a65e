// The language against a scene of its own making: binding, evaluation and
// runs read and change only what the scene interface hands them.
#include <gtest/gtest.h>

#include <string>

#include "scenes/core/ScriptedScene.h"
#include "scenes/script/Evaluator.h"
#include "scenes/script/ExpressionScanner.h"
#include "scenes/script/Interpreter.h"
#include "scenes/script/ScriptBinder.h"

namespace vxscene::script {
namespace {

constexpr int kValue1Code = 78;
constexpr int kKeyPressRunner = 18;

// A scene with one scene value, @Value1, and no objects.
class TValueScene final : public TScriptedScene {
 public:
  bool Running = true;
  std::int32_t Value1 = 0;
  std::int32_t EventNumbers[2] = {0, 0};

  TAnimateObj* ScriptObject(const std::string&) override { return nullptr; }
  int ScriptPropertyCode(const std::string& name) const override {
    return name == "@Value1" ? kValue1Code : 0;
  }
  const std::vector<std::unique_ptr<TProcedureInfo>>& ScriptProcedures() const override {
    return procedures_;
  }
  bool ScriptsRunning() const override { return Running; }
  std::unique_ptr<TScriptVariables>& SceneVariables() override { return variables_; }
  std::shared_ptr<TScriptVariables>& ApplicationVariables() override { return application_; }
  TAnimateObj* ObjectByHandle(std::uint32_t) const override { return nullptr; }
  std::uint32_t HandleOf(const TAnimateObj&) const override { return 0; }
  TAnimateObj* CurrentObject() const override { return nullptr; }
  TPropValue SceneValue(int code) const override {
    return {kPropNumber, code == kValue1Code ? double(Value1) : 0, {}};
  }
  TPropValue ObjectProperty(const TAnimateObj&, int) const override { return {}; }
  std::int32_t& EventNumber(int index) override { return EventNumbers[index - 1]; }
  const std::string& EventString() const override { return text_; }
  HWND ScriptOwnerWindow() const override { return 0; }

  const TVariableRec* App(const std::string& name) const {
    auto* list = static_cast<TVariableList*>(application_.get());
    return list ? list->Find(NameKey(name)) : nullptr;
  }

 private:
  std::vector<std::unique_ptr<TProcedureInfo>> procedures_;
  std::unique_ptr<TScriptVariables> variables_;
  std::shared_ptr<TScriptVariables> application_;
  std::string text_;
};

bool RunText(TValueScene& scene, const std::string& text, int runnerCode = 0) {
  std::unique_ptr<TCompiledScript> script = CompileScript(text, scene, nullptr);
  if (!script) return false;
  RunEventScript(scene, nullptr, *script, runnerCode);
  return true;
}

TEST(ScriptedScene, SceneValuesAreReadThroughTheScene) {
  TValueScene scene;
  scene.Value1 = 41;
  std::unique_ptr<TFormula> formula = ScanExpression("@Value1 + 1");
  ASSERT_TRUE(formula);
  BindExpression(*formula, scene);
  TContext context{&scene, nullptr, nullptr};
  TValue value;
  EXPECT_EQ(EvaluateExpression(*formula, context, value), kNumber);
  EXPECT_EQ(value.Number, 42);
}

TEST(ScriptedScene, ApplicationVariablesAreMadeInTheScene) {
  TValueScene scene;
  ASSERT_TRUE(RunText(scene, "AppVar $r Number\r\n$r := @Value1 + 5\r\n"));
  ASSERT_NE(scene.App("$r"), nullptr);
  EXPECT_EQ(scene.App("$r")->Number, 5);
}

TEST(ScriptedScene, AKeyPressHandsItsKeyBackToTheScene) {
  TValueScene scene;
  scene.EventNumbers[0] = 65;
  ASSERT_TRUE(RunText(scene, "$Key := $Key + 1\r\n", kKeyPressRunner));
  EXPECT_EQ(scene.EventNumbers[0], 66);
}

TEST(ScriptedScene, AStoppedSceneRunsNothing) {
  TValueScene scene;
  scene.Running = false;
  ASSERT_TRUE(RunText(scene, "AppVar $r Number\r\n"));
  EXPECT_EQ(scene.App("$r"), nullptr);
}

}  // namespace
}  // namespace vxscene::script
