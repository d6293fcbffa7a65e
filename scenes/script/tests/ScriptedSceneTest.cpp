// The language against a scene of its own making: binding, evaluation, runs
// and the built-in commands and functions read and change only what the
// scene interface hands them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/script/Evaluator.h"
#include "scenes/script/ExpressionScanner.h"
#include "scenes/script/Interpreter.h"
#include "scenes/script/SceneScriptEngine.h"
#include "scenes/script/ScriptBinder.h"
#include "scenes/script/tests/RecordingScene.h"

namespace vxscene::script {
namespace {

// Gives false only when the text does not compile. A run that the scene refuses still gives true,
// so a test has to look at the scene to learn whether anything ran.
bool RunText(TRecordingScene& scene, const std::string& text, int runnerCode = 0) {
  std::unique_ptr<TCompiledScript> script = CompileScript(text, scene, nullptr);
  if (!script) return false;
  RunEventScript(scene, nullptr, *script, runnerCode);
  return true;
}

// Evaluates the text with no self object and no locals. The result is the number field whatever
// type the expression has, and -1 stands for a text that does not scan.
double NumberOf(TRecordingScene& scene, const std::string& text) {
  std::unique_ptr<TFormula> formula = ScanExpression(text);
  if (!formula) return -1;
  BindExpression(*formula, scene);
  TContext context{&scene, nullptr, nullptr};
  TValue value;
  EvaluateExpression(*formula, context, value);
  return value.Number;
}

TEST(ScriptedScene, SceneValuesAreReadThroughTheScene) {
  TRecordingScene scene;
  scene.Value1 = 41;
  EXPECT_EQ(NumberOf(scene, "@Value1 + 1"), 42);
}

// Value1 keeps its initial value here, and the expected 5 holds only if that value is 0: 0 + 5.
// The null check comes first because the next line reads through the pointer.
TEST(ScriptedScene, ApplicationVariablesAreMadeInTheScene) {
  TRecordingScene scene;
  ASSERT_TRUE(RunText(scene, "AppVar $r Number\r\n$r := @Value1 + 5\r\n"));
  ASSERT_NE(scene.App("$r"), nullptr);
  EXPECT_EQ(scene.App("$r")->Number, 5);
}

TEST(ScriptedScene, AKeyPressHandsItsKeyBackToTheScene) {
  TRecordingScene scene;
  // The run starts $Key from this slot and writes it back afterwards: 65 goes in, the script adds
  // 1, and 66 must stand in the same slot.
  scene.EventNumbers[0] = 65;
  ASSERT_TRUE(RunText(scene, "$Key := $Key + 1\r\n", SEV_KEYPRESS));
  EXPECT_EQ(scene.EventNumbers[0], 66);
}

// Compiling does not depend on Running, so RunText still succeeds. The missing $r is the proof
// that no statement ran, because AppVar would have made it.
TEST(ScriptedScene, AStoppedSceneRunsNothing) {
  TRecordingScene scene;
  scene.Running = false;
  ASSERT_TRUE(RunText(scene, "AppVar $r Number\r\n"));
  EXPECT_EQ(scene.App("$r"), nullptr);
}

// Each command reaches the scene with its operands as the language gives
// them: positions, steps and widths as written (fades keep the low 16 bits
// of their step), objects by name or by number, sounds by number or name.
TEST(ScriptedScene, CommandsAskTheSceneForWhatTheyDo) {
  // Calls lists the whole log expected for a line, with "-" where no object is given. The fade
  // step 70000 arrives as 70000 - 65536 = 4464, while "Bury Nobody" names no object and must log
  // nothing. A sound name the scene does not know arrives as -1.
  const struct {
    const char* Line;
    std::vector<std::string> Calls;
  } cases[] = {
      {"Scroll NULL 5, 6", {"ScrollBy 5 6"}},
      {"ScrollTo NULL 7, -8", {"ScrollTo 7 -8"}},
      {"FadeIn NULL 70000, 255", {"FadeIn 4464 255"}},
      {"FadeOut NULL 3, 0", {"FadeOut 3 0"}},
      {"MoveTo NULL 1, 2", {"GraphMoveTo 1 2"}},
      {"LineTo NULL 3, 4", {"GraphLineTo 3 4"}},
      {"BarTo NULL 5, 6", {"GraphBarTo 5 6"}},
      {"SmoothLineTo NULL 7, 8", {"GraphSmoothLineTo 7 8"}},
      {"SetGraph NULL 255, 2", {"SetGraph 255 2"}},
      {"SetGraphOpacity NULL 50", {"SetGraphOpacity 50"}},
      {"DrawDibItem NULL 3", {"DrawDib 3"}},
      {"ShowCursor NULL", {"SetCursorVisible 1"}},
      {"HideCursor NULL", {"SetCursorVisible 0"}},
      {"Bury Ball", {"DeleteObject Ball"}},
      {"Bury Nobody", {}},
      {"NewFrom Ball", {"CloneObject Ball", "SetCurrentObject BallCopy"}},
      {"SetCurrent Box", {"SetCurrentObject Box"}},
      {"SetFocus NULL", {"SetFocusObject -"}},
      {"MoveFront Ball", {"MoveFront Ball"}},
      {"MoveBack Ball", {"MoveBack Ball"}},
      {"MoveAbove Ball Box", {"MoveAbove Ball Box"}},
      {"MoveBelow Ball 0", {"MoveBelow Ball -"}},
      {"PlaySound Ball 2, 7", {"QueueSound Ball 2 7"}},
      {"PlaySound Ball \"bell\", 7", {"QueueSound Ball 4 7"}},
      {"PlaySound Ball \"none\", 7", {"QueueSound Ball -1 7"}},
      {"StopSound Ball", {"StopSounds Ball"}},
      {"StopSound NULL", {"StopSounds -"}},
      {"PlayMSSound NULL \"bell\"", {"PlaySoundEntry 4 0"}},
      {"LoopSound NULL 2", {"PlaySoundEntry 2 1"}},
      {"StopMSSound NULL", {"StopLooseSounds"}},
      {"PlayFile NULL \"a.wav\"", {"PlayWaveFile a.wav 0"}},
      {"PlayFileLoop NULL \"a.wav\"", {"PlayWaveFile a.wav 1"}},
      {"RaiseEvent Ball 1, 2", {"RaiseUserEvent Ball 1 2"}},
      {"CallMainProc NULL", {"RunEventScript - - 30"}},
      {"Set @Value1 9", {"SetSceneValue 78 9"}},
      {"Random @Value1 0, 10", {"SetSceneValue 78 5"}},
      {"Execute Ball \"Scroll NULL 1, 2\"", {"ScrollBy 1 2"}},
  };
  for (const auto& c : cases) {
    // Each case gets a scene of its own, so the log compared below holds only the calls of that
    // one line.
    TRecordingScene scene;
    scene.ScriptEngine = &SceneScriptEngine();
    scene.Add("Ball");
    scene.Add("Box");
    ASSERT_TRUE(RunText(scene, std::string(c.Line) + "\r\n")) << c.Line;
    EXPECT_EQ(scene.Log.Calls, c.Calls) << c.Line;
  }
}

// A number stored into an object's property at once is what Set stores:
// the same properties asked of the scene with the same values, nothing for
// no object, nothing once a call in the formula stopped the chain.
TEST(ScriptedScene, PropertyStoresAtOnceDoAsSetDoes) {
  const char* cases[] = {
      "Ball.XPos := Ball.XPos + Ball.YPos * 2",
      "Ball.XPos := 70000.5",
      "$o.YPos := $o.XPos - 1",
      "$none.YPos := 3",
      "Nobody.XPos := 1",
      "THIS.XPos := 4",
      "Ball.Tag := Ball.Name + 1",
      "Ball.Tag := Stopper()",
  };
  for (const char* line : cases) {
    // Indexed by atOnce: entry 1 holds the run that stores at once, entry 0 the run that goes the
    // way of Set.
    std::vector<std::string> stores[2];
    double positions[2];
    for (const bool atOnce : {true, false}) {
      TRecordingScene scene;
      TAnimateObj* ball = scene.Object("Ball", 3, 4);
      // Stopper sets its result before the huge array request stops the chain. A store that
      // overlooked the stop would therefore have a value at hand and would show up in the log.
      scene.AddProcedure("Stopper", {}, kNumber, "@Result := 1\r\n$a := NewIntArray(2000000000)");
      // $o holds the ball's handle, so "$o.YPos" reaches the object through a number, while $none
      // is never declared. The two lines put in front are statements 0 and 1, which makes the line
      // under test statement 2.
      const std::string text =
          "Var $o Number\r\n$o := " + std::to_string(ball->Handle()) + "\r\n" + line + "\r\n";
      std::unique_ptr<TCompiledScript> script = CompileScript(text, scene, nullptr);
      ASSERT_NE(script, nullptr) << line;
      EXPECT_TRUE(script->Statements[2].StoresProperty) << line;
      // Clearing the mark after compiling sends the same statements down the ordinary path, so the
      // two runs differ in nothing else.
      if (!atOnce)
        for (TMacroRec& statement : script->Statements) statement.StoresProperty = false;
      RunEventScript(scene, nullptr, *script, 0);
      for (const std::string& call : scene.Log.Calls)
        if (call.starts_with("SetObjectProperty")) stores[atOnce].push_back(call);
      // The final position is compared as well as the logged calls, so both the requests and their
      // effect on the ball have to agree.
      positions[atOnce] = scene.Property(*ball, "XPos").Number;
    }
    EXPECT_EQ(stores[true], stores[false]) << line;
    EXPECT_EQ(positions[true], positions[false]) << line;
  }
}

// Expected handles are taken from the objects just added, and a name no object has must give 0.
// The text width follows from the recorder's fixed character width, three characters giving three
// times that width.
TEST(ScriptedScene, FunctionsReadTheSceneTheyAskAbout) {
  TRecordingScene scene;
  TAnimateObj* ball = scene.Add("Ball");
  TAnimateObj* box = scene.Add("Box");
  scene.Objects.Focused = box;
  scene.Objects.DropTarget = box;
  const struct {
    std::string Text;
    double Number;
  } cases[] = {
      {"GETOBJECT(\"Ball\")", double(ball->Handle())},
      {"GETOBJECT(\"Nobody\")", 0},
      {"GETFOCUS()", double(box->Handle())},
      {"GETCONTAINER(Ball)", double(box->Handle())},
      {"CURSORCOUNT()", TRecordingCursors::kCursorCount},
      {"CURSORVISIBLE()", 1},
      {"DIBTEXTWIDTH(\"abc\")", 3 * TRecordingDrawing::kCharWidth},
      {"RND(0, 10)", 5},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberOf(scene, c.Text), c.Number) << c.Text;
}

// Short of their arguments, they give -1 and ask nothing.
TEST(ScriptedScene, CursorFunctionsHandTheirArgumentsOn) {
  TRecordingScene scene;
  EXPECT_EQ(NumberOf(scene, "ADDCURSOR(1, 2, 3, 4, 5)"), TRecordingCursors::kCursorCount);
  EXPECT_EQ(NumberOf(scene, "REPLACECURSOR(3, 1, 2, 3, 4, 5)"), 3);
  EXPECT_EQ(NumberOf(scene, "ADDCURSOR(1, 2, 3, 4)"), -1);
  EXPECT_EQ(NumberOf(scene, "REPLACECURSOR(1, 2, 3, 4, 5)"), -1);
  // Only the two calls with full arguments may appear, five for ADDCURSOR and six for
  // REPLACECURSOR, whose first is the cursor to replace. The comparison is exact, so a short call
  // that reached the scene would fail here.
  EXPECT_EQ(scene.Log.Calls,
            (std::vector<std::string>{"AddCursorFromDib 1 2 3 4 5", "ReplaceCursorFromDib 3 1 2 3 4 5"}));
}

}  // namespace
}  // namespace vxscene::script
