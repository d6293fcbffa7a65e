#include <gtest/gtest.h>

#include <limits>
#include <tuple>
#include <utility>

#include "platform/base/TextEncodings.h"
#include "platform/headless/Headless.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/script/Interpreter.h"
#include "scenes/script/tests/RecordingScene.h"
#include "scenes/script/tests/ScriptFixture.h"
#include "scenes/widgets/LabelObj.h"

namespace vxscene::script {
namespace {

std::string NestedIfs(int depth) {
  std::string text = "AppVar $r Number\r\n";
  for (int i = 0; i < depth; ++i) text += "If 1\r\n";
  text += "$r := 1\r\n";
  for (int i = 0; i < depth; ++i) text += "EndIf\r\n";
  return text;
}

TEST(RunBlock, ConditionsAreTestedOnTheRoundedInteger) {
  const std::pair<const char*, double> cases[] = {
      {"0.4", 0}, {"0.6", 1}, {"-0.4", 0}, {"2.5", 1}, {"0.5", 0}};
  for (auto [condition, expected] : cases) {
    TRecordingScene t;
    t.Run(Lines({"AppVar $r Number", std::string("If ") + condition, "$r := 1", "EndIf"}));
    EXPECT_EQ(t.Number("$r"), expected) << condition;
  }
}

// A procedure's parameters hold numbers as its arguments gave them; a
// condition on them tests on later calls (at the slots the first found) as
// on the first: fractions compared as they are, no number (NaN) ordered as
// equal, a value rounded before it is tested.
TEST(RunBlock, ConditionsOnParametersHoldAlikeOnEveryCall) {
  const char* kNoNumber = "2 ^ 2000 - 2 ^ 2000";
  const struct {
    const char* Condition;
    const char* A;
    const char* B;
    int Holds;
  } cases[] = {
      {"$a > $b", "2.5", "2.4", 1},    {"$a > $b", "2.4", "2.5", 0},   {"$a = $b", "2.5", "2.5", 1},
      {"$a >= $b", kNoNumber, "1", 1}, {"$a > $b", kNoNumber, "1", 0}, {"$a # $b", kNoNumber, "1", 0},
      {"$a", "0.4", "0", 0},           {"$a", "0.6", "0", 1},          {"$a - $b", "2.5", "2", 0},
      {"$a % $b", "7", "0", 1},        {"$a * $b", "0.5", "3", 1},     {"$a < 1", "0.5", "0", 1},
  };
  for (const auto& c : cases) {
    TRecordingScene t;
    t.AddProcedure("T", {{"$a", kNumber}, {"$b", kNumber}}, kNumber,
                   Lines({std::string("If ") + c.Condition, "@Result := 1", "EndIf"}));
    t.Run(Lines({"AppVar $r Number", "Var $k Number", "For $k = 1 to 3",
                 std::string("$r := $r + T(") + c.A + ", " + c.B + ")", "EndFor"}));
    EXPECT_EQ(t.Number("$r"), 3 * c.Holds) << c.Condition << " with " << c.A << ", " << c.B;
  }
}

TEST(RunBlock, TwentyNestedIfsRunAndDeeperNestingRefusesTheScript) {
  TRecordingScene t;
  EXPECT_TRUE(t.Run(NestedIfs(20)));
  EXPECT_EQ(t.Number("$r"), 1);
  TRecordingScene deeper;
  EXPECT_FALSE(deeper.Run(NestedIfs(21)));
  EXPECT_EQ(deeper.App("$r"), nullptr);
}

TEST(RunBlock, StrayBlockEndsRefuseTheScriptAtBinding) {
  const char* scripts[] = {
      "EndIf",
      "Else",
      "EndWhile",
      "If 1\r\nEndIf\r\nEndIf",
      "While 0\r\nEndWhile\r\nEndWhile",
      // A For body runs as a block of its own: the EndIf inside has no If.
      "Var $i Number\r\nIf 1\r\nFor $i = 1 to 2\r\nEndIf\r\nEndFor",
      "Select $x\r\nCase 1\r\nElse\r\nEndSelect",
  };
  for (const char* text : scripts) {
    TRecordingScene t;
    EXPECT_FALSE(t.Run(text)) << text;
  }
}

TEST(RunBlock, IfElseAndNestedConditions) {
  struct {
    const char* condition1;
    const char* condition2;
    const char* path;
  } cases[] = {{"1", "1", "ab"}, {"1", "0", "aB"}, {"0", "1", "A"}, {"0", "0", "A"}};
  for (auto c : cases) {
    TRecordingScene t;
    t.Run(Lines({"AppVar $s String", std::string("If ") + c.condition1, std::string("If ") + c.condition2,
                 "$s := $s + \"ab\"", "Else", "$s := $s + \"aB\"", "EndIf", "Else", "$s := $s + \"A\"",
                 "EndIf"}));
    EXPECT_EQ(t.Text("$s"), c.path) << c.condition1 << c.condition2;
  }
}

TEST(RunBlock, ForRunsFromTheFirstBoundToTheSecondInclusive) {
  const std::tuple<int, int, int, double> cases[] = {{1, 3, 3, 3}, {3, 1, 0, 0}, {2, 2, 1, 2}, {-1, 1, 3, 1}};
  for (auto [from, to, runs, last] : cases) {
    TRecordingScene t;
    t.Run(Lines({"AppVar $n Number", "AppVar $last Number", "Var $i Number",
                 "For $i = " + std::to_string(from) + " to " + std::to_string(to), "$n := $n + 1", "EndFor",
                 "$last := $i"}));
    EXPECT_EQ(t.Number("$n"), runs) << from << ".." << to;
    EXPECT_EQ(t.Number("$last"), last) << from << ".." << to;
  }
}

TEST(RunBlock, ForNeedsALocalLoopVariable) {
  TRecordingScene t;
  t.Run(Lines({"AppVar $i Number", "AppVar $after Number", "For $i = 1 to 3", "EndFor", "$after := 1"}));
  EXPECT_EQ(t.Number("$after"), 0);
}

TEST(RunBlock, BreakEndsTheWholeEvent) {
  TRecordingScene t;
  t.Run(Lines({"AppVar $n Number", "AppVar $after Number", "Var $i Number", "For $i = 1 to 5", "$n := $n + 1",
               "If $i = 2", "Break", "EndIf", "EndFor", "$after := 1"}));
  EXPECT_EQ(t.Number("$n"), 2);
  EXPECT_EQ(t.Number("$after"), 0);
}

TEST(RunBlock, WhileAndRepeatLoop) {
  TRecordingScene t;
  t.Run(Lines({"AppVar $w Number", "AppVar $r Number", "While $w < 5", "$w := $w + 1", "EndWhile", "Repeat",
               "$r := $r + 2", "Until $r >= 7", "While 0", "$w := 100", "EndWhile"}));
  EXPECT_EQ(t.Number("$w"), 5);
  EXPECT_EQ(t.Number("$r"), 8);
}

TEST(RunBlock, UntilWithoutRepeatStops) {
  TRecordingScene t;
  t.Run(Lines({"AppVar $after Number", "Until 1", "$after := 1"}));
  EXPECT_EQ(t.Number("$after"), 0);
}

TEST(RunBlock, SelectMatchesTheListAsWrittenWithoutBlanks) {
  const std::pair<const char*, const char*> cases[] = {
      {"2", "list"}, {"3", "spaced"}, {"7", "else"}, {"1", "list"}};
  for (auto [value, branch] : cases) {
    TRecordingScene t;
    t.Run(Lines({"AppVar $s String", "AppVar $v Number", std::string("$v := ") + value, "Select $v",
                 "Case 1,2", "$s := \"list\"", "Case 4, 3", "$s := \"spaced\"", "Case 3", "$s := \"spaced\"",
                 "CaseElse", "$s := \"else\"", "EndSelect"}));
    EXPECT_EQ(t.Text("$s"), branch) << value;
  }
  // The Part's own case: 1, 2, 3 with blanks does not hold 2.
  TRecordingScene t;
  t.Run(Lines({"AppVar $s String", "AppVar $v Number", "$v := 2", "Select $v", "Case 1, 2, 3",
               "$s := \"blank\"", "CaseElse", "$s := \"else\"", "EndSelect"}));
  EXPECT_EQ(t.Text("$s"), "else");
}

TEST(RunBlock, SelectOnAPropertyAndNestedSelects) {
  TRecordingScene t;
  t.Object("Ball", 7, 0);
  t.Run(
      Lines({"AppVar $s String", "Select Ball.XPos", "Case 7", "Select Ball.YPos", "Case 0",
             "$s := \"inner\"", "EndSelect", "$s := $s + \"+\"", "Case 8", "$s := \"wrong\"", "EndSelect"}));
  EXPECT_EQ(t.Text("$s"), "inner+");
}

TEST(RunBlock, GlobalDeclaresOnlyInOnInit) {
  TScriptScene t;
  t.Run(Lines({"Global $g Number", "$g := 4"}), SEV_INIT);
  const auto* scene = static_cast<TVariableList*>(t.Scene.Scripting().SceneVariables());
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(scene->Items.size(), 0u);
  EXPECT_EQ(scene->Items[0].Number, 4);
  t.Run(Lines({"AppVar $after Number", "Global $h Number", "$after := 1"}));
  EXPECT_EQ(t.Number("$after"), 0);
  EXPECT_EQ(scene->Items.size(), 1u);
  // The scene's variables go with the scene's content.
  t.Scene.Clear();
  EXPECT_TRUE(scene->Items.empty());
}

TEST(RunBlock, VarInsideAFalseIfStillDeclares) {
  TRecordingScene t;
  t.Run(Lines({"AppVar $r Number", "If 0", "Var $local Number", "EndIf", "$local := 3", "$r := $local"}));
  EXPECT_EQ(t.Number("$r"), 3);
}

TEST(RunBlock, AssignmentsRoundAndTruncateTo32Bits) {
  const std::pair<const char*, double> cases[] = {{"2.5", 2},
                                                  {"3.5", 4},
                                                  {"-2.5", -2},
                                                  {"-3.5", -4},
                                                  {"4294967301", 5},
                                                  {"2147483648", -2147483648.0},
                                                  {"2147483647.5", -2147483648.0},
                                                  {"-2147483648", -2147483648.0},
                                                  {"-2147483648.5", -2147483648.0},
                                                  {"-2147483649", 2147483647}};
  for (auto [value, expected] : cases) {
    TRecordingScene t;
    t.Run(Lines({"AppVar $r Number", std::string("$r := ") + value}));
    EXPECT_EQ(t.Number("$r"), expected) << value;
  }
}

TEST(RunBlock, OperandsKeepNothingOfAnEarlierRunOfTheOtherType) {
  TRecordingScene t;
  TAnimateObj* ball = t.Object("Ball");
  t.Run("AppVar $v String\r\n$v := \"abc\"");
  t.Store.SetNumber(*ball, "Tag", 9);
  t.Run("Ball.Info := $v\r\nBall.Tag := $v");
  EXPECT_EQ(t.Property(*ball, "Info").Text, "abc");
  EXPECT_EQ(t.Property(*ball, "Tag").Number, 0);
  // A scene variable of the same name, a number, now comes first.
  t.Run("Global $v Number\r\n$v := 7", SEV_INIT);
  t.RunSceneScript(SEV_MAINPROC);
  EXPECT_EQ(t.Property(*ball, "Info").Text, "");
  EXPECT_EQ(t.Property(*ball, "Tag").Number, 7);
}

TEST(RunBlock, TargetsOfEveryKind) {
  TRecordingScene t;
  TAnimateObj* ball = t.Object("Ball");
  t.Run(Lines({"AppVar $b Number", "$b := Ball", "Ball.XPos := 11", "Set Ball.YPos 12", "$b.Tag := 13",
               "@Value1 := 14", "@EventString := \"text\"", "SetXPos $b 15"}));
  EXPECT_EQ(t.Property(*ball, "XPos").Number, 15);
  EXPECT_EQ(t.Property(*ball, "YPos").Number, 12);
  EXPECT_EQ(t.Property(*ball, "Tag").Number, 13);
  EXPECT_EQ(t.Value1, 14);
  EXPECT_EQ(t.EventText, "text");
}

TEST(RunBlock, ThisIsTheObjectWhoseScriptRuns) {
  TRecordingScene t;
  TAnimateObj* ball = t.Object("Ball");
  t.SetEventScript(*ball, SEV_CLICK, "THIS.XPos := THIS.XPos + 5\r\nShow NULL");
  t.RunEvent(*ball, SEV_CLICK);
  t.RunEvent(*ball, SEV_CLICK);
  EXPECT_EQ(t.Property(*ball, "XPos").Number, 10);
}

TEST(RunBlock, ADeletedObjectActsAsNil) {
  TScriptScene t;
  TAnimateObj* ball = t.Object("Ball", 3, 0);
  t.SetSceneScript(SEV_MAINPROC, "AppVar $r Number\r\nBall.XPos := 9\r\n$r := Ball.XPos + Ball");
  t.Scene.ScriptEngine()->Bind(*t.Scene.SceneScript(SEV_MAINPROC), t.Scene.Scripting(), nullptr);
  t.Scene.DeleteObject(ball);
  t.Scene.Step();
  t.Scene.RunSceneScript(SEV_MAINPROC, 0, 0);
  EXPECT_EQ(t.Number("$r"), 0);
}

// A formula reads each property as the class of the object it reads now
// answers it: one function run by objects of two classes, and a script
// run again after an object it read is gone.
TEST(RunBlock, PropertyReadsFollowTheObjectTheyRead) {
  TScriptScene t;
  auto* title = t.Add(std::make_unique<TDibLabelObj>());
  title->Name = "Title";
  title->XPos = 1;
  title->Value = 5;
  TAnimateObj* ball = t.Object("Ball", 2, 0);
  // A plain object answers no Value: it reads as 0. Each object's action
  // calls the one function, THIS the object.
  t.AddProcedure("Reading", {}, kNumber, "@Result := THIS.Value * 100 + THIS.XPos");
  t.Run("AppVar $Sum Number");
  for (TAnimateObj* object : {static_cast<TAnimateObj*>(title), ball})
    vxscene::testing::TTestScene::SetEvent(*object, SEV_ACTION, "$Sum := $Sum + Reading()");
  t.Scene.Start();
  t.Scene.Step();
  t.Scene.Step();
  EXPECT_EQ(t.Number("$Sum"), 2 * (501 + 2));

  t.SetSceneScript(SEV_MAINPROC, "AppVar $r Number\r\n$r := Ball.XPos * 10 + Title.Value");
  t.Scene.ScriptEngine()->Bind(*t.Scene.SceneScript(SEV_MAINPROC), t.Scene.Scripting(), nullptr);
  t.Scene.RunSceneScript(SEV_MAINPROC, 0, 0);
  EXPECT_EQ(t.Number("$r"), 25);
  t.Scene.DeleteObject(ball);
  t.Scene.Step();
  t.Scene.RunSceneScript(SEV_MAINPROC, 0, 0);
  EXPECT_EQ(t.Number("$r"), 5);
}

TEST(RunBlock, NothingRunsWhileTheSceneIsNotRunning) {
  TRecordingScene t;
  t.Running = 0;
  t.Run("AppVar $r Number\r\n$r := 1");
  EXPECT_EQ(t.App("$r"), nullptr);
}

TEST(RunEventScript, SystemVariablesAndReadBack) {
  TScriptScene t;
  t.Scene.EventValue1 = 3;
  t.Scene.EventValue2 = 4;
  t.Run("@Value1 := $ApplicationID * 10 + $ApplicationValue\r\n$ApplicationValue := 9", SEV_APPLICATION);
  EXPECT_EQ(t.Scene.Value1, 34);
  EXPECT_EQ(t.Scene.EventValue2, 9);
  EXPECT_EQ(t.Scene.ApplicationEvent(1, 2), 9);

  TAnimateObj* box = t.Object("Box");
  TScript key;
  key.Text = "$Key := 0";
  t.Scene.ScriptEngine()->Bind(key, t.Scene.Scripting(), box);
  t.Scene.EventValue1 = 65;
  t.Scene.RunEventScript(box, &key, 18);
  EXPECT_EQ(t.Scene.EventValue1, 0);
}

TEST(RunEventScript, AMissingVariableIsReportedOnceAndReadsAsZero) {
  vxheadless::Install();
  vxheadless::ClearShownMessageBoxes();
  TRecordingScene t;
  t.Run("@Value1 := $Undeclared + 1");
  EXPECT_EQ(t.Value1, 1);
  ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].text, WidenBytes("Variable not found: $Undeclared"));
}

TEST(RunEventScript, EachMissingNameIsReportedOnceATopLevelRun) {
  vxheadless::Install();
  vxheadless::ClearShownMessageBoxes();
  TRecordingScene t;
  const std::string reads = Lines(
      {"Var $i Number", "For $i = 1 to 1000", "  @Value1 := $nope + $Other", "  @Value2 := $NOPE", "EndFor"});
  t.Run(reads);
  ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].text, WidenBytes("Variable not found: $nope"));
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[1].text, WidenBytes("Variable not found: $Other"));
  t.Run(reads);
  EXPECT_EQ(vxheadless::ShownMessageBoxes().size(), 4u) << "the next run reports them again";
}

// A tick that arrives while a nested run's outer script is still running
// must not step the scene.
class TTickingObject final : public TAnimateObj {
 public:
  int Steps = 0;
  void Step() override { ++Steps; }
  void SetProp(int code, std::int32_t number, const std::string& text) override {
    if (code == PROP_STORE1) Scene->Step();
    TAnimateObj::SetProp(code, number, text);
  }
};

TEST(RunEventScript, ANestedRunKeepsTheOuterRunMarked) {
  TScriptScene t;
  auto* ticker = t.Add(std::make_unique<TTickingObject>());
  ticker->Name = "Ticker";
  TAnimateObj* button = t.Object("Button");
  vxscene::testing::TTestScene::SetEvent(*button, SEV_CLICK, "Ticker.Store1 := 1");
  button->Prepare();
  t.Run("CallOnClick Button\r\nTicker.Store1 := 2");
  EXPECT_EQ(ticker->Steps, 0);
  EXPECT_EQ(t.Scene.ScriptRunning(), 0);
  t.Scene.Step();
  EXPECT_EQ(ticker->Steps, 1);
}

TEST(CallProcedure, ArgumentsAreStoredByTheParameterType) {
  struct {
    const char* argument;
    std::uint8_t type;
    const char* expected;
  } cases[] = {
      {"7", kNumber, "7"},     {"7", kString, ""},    {"7", kLogical, "7"}, {"\"x\"", kNumber, "0"},
      {"\"x\"", kString, "x"}, {"1=1", kNumber, "0"}, {"", kNumber, "0"},
  };
  for (auto c : cases) {
    TRecordingScene t;
    t.AddProcedure("Keep", {{"$p", c.type}}, 0,
                   c.type == kString ? "@EventString := $p" : "@EventString := \"\"\r\n@Value1 := $p");
    t.Run(std::string("Do Keep ") + c.argument);
    const std::string got = c.type == kString ? t.EventText : std::to_string(t.Value1);
    EXPECT_EQ(got, c.expected) << c.argument << " into type " << int(c.type);
  }
}

TEST(CallProcedure, EachCallHasItsOwnFrameAndResult) {
  TRecordingScene t;
  // Recursion: $n and the local $t of an outer call survive the inner calls.
  t.AddProcedure(
      "Fact", {{"$n", kNumber}}, kNumber,
      Lines({"Var $t Number", "$t := $n", "If $n > 1", "$t := Fact($n - 1) * $n", "EndIf", "@Result := $t"}));
  // A result set before another function is called is still this call's.
  t.AddProcedure("Seven", {}, kNumber, "@Result := 7");
  t.AddProcedure("Five", {}, kNumber, "@Result := 5\r\nVar $x Number\r\n$x := Seven()");
  // Numbers only, the calls of one layout of frames: each stores into its
  // own caller's record.
  t.AddProcedure("Sum", {{"$n", kNumber}}, kNumber,
                 Lines({"If $n > 0", "@Result := $n + Sum($n - 1)", "EndIf"}));
  t.Run(
      "@Value1 := Fact(5)\r\n@Value2 := Five()\r\n@Value3 := Fact(3) + Fact(3)\r\n"
      "AppVar $sums Number\r\n$sums := Sum(4) * 100 + Sum(5)");
  EXPECT_EQ(t.Value1, 120);
  EXPECT_EQ(t.Value2, 5);
  EXPECT_EQ(t.Value3, 12);
  EXPECT_EQ(t.Number("$sums"), 1015);
}

// A function whose result is a number joins a formula's numbers; each
// call runs once, whether the formula is worked out with numbers only or
// (a variable read after a call, or an operand that holds text) in full.
TEST(CallProcedure, FunctionsInFormulasRunOnceEach) {
  struct {
    const char* statement;
    int value;  // of $v
    int calls;
  } cases[] = {
      {"$v := $v + Tick()", 5, 1},
      {"$v := Tick() + $v", 5, 1},
      {"$v := Tick() * Tick() + 1", 5, 2},
      {"$v := (Tick() + 1) * $v", 9, 1},
      {"$v := $v + Sum(4)", 13, 0},
      // The call declares variables beside $v, which may move it.
      {"$v := $v + Grow()", 5, 0},
      {"$v := $t + Tick()", 2, 1},
      // A number into a text variable leaves it empty, as Set does.
      {"$t := \"x\"\r\n$t := Tick()\r\n$v := LEN($t) + 7", 7, 1},
      {"If Tick() = 2\r\n$v := 1\r\nEndIf", 1, 1},
      {"For $i = 1 to Tick()\r\n$v := $v + 1\r\nEndFor", 5, 1},
      {"For $i = Tick() to $v\r\n$v := $v - 1\r\nEndFor", 1, 1},
  };
  for (auto c : cases) {
    TRecordingScene t;
    t.AddProcedure("Tick", {}, kNumber, "@Value3 := @Value3 + 1\r\n@Result := 2");
    // Recursion through a formula: each level's frame is its own.
    t.AddProcedure("Sum", {{"$n", kNumber}}, kNumber,
                   Lines({"If $n > 0", "@Result := $n + Sum($n - 1)", "EndIf"}));
    t.AddProcedure("Grow", {}, kNumber, Lines({"AppVar $w1 Number", "AppVar $w2 Number", "@Result := 2"}));
    t.Run(Lines({"AppVar $v Number", "Var $t String", "Var $i Number", "$v := 3", c.statement}));
    EXPECT_EQ(t.Number("$v"), c.value) << c.statement;
    EXPECT_EQ(t.Value3, c.calls) << c.statement;
  }
}

// Parameters changed after the body was bound still name the frame's
// variables.
TEST(CallProcedure, ParametersChangedAfterBindingNameTheFrame) {
  TRecordingScene t;
  t.AddProcedure("Twice", {{"$n", kNumber}}, kNumber, "@Result := $m * 2");
  t.Procedures.back()->Params[0].Name = "$m";
  t.Run("@Value1 := Twice(21)");
  EXPECT_EQ(t.Value1, 42);
}

TEST(CallProcedure, ParametersReorderedBetweenRunsTakeTheArgumentsInTheNewOrder) {
  TRecordingScene t;
  t.AddProcedure("Join", {{"$a", kNumber}, {"$b", kNumber}}, kNumber, "@Result := $a * 10 + $b");
  t.Run("@Value1 := Join(1, 2)");
  EXPECT_EQ(t.Value1, 12);
  std::swap(t.Procedures.back()->Params[0], t.Procedures.back()->Params[1]);
  t.Run("@Value1 := Join(1, 2)");
  EXPECT_EQ(t.Value1, 21);
}

// A string function reads a variable's text as it stood when its argument
// was taken: a later argument that calls may change the variable, and the
// function's result may be stored into the variable it read.
TEST(CallProcedure, AStringArgumentIsTheVariableAsItWasRead) {
  struct {
    const char* assignment;
    const char* result;
  } const cases[] = {{"$r := LEFT($t, 3)", "abc"},
                     {"$r := SUBSTR($t, 2, 3)", "bcd"},
                     {"$r := LEFT($t, Shorten())", "ab"},
                     {"$r := LEFT($t, 2) + $t", "ababcdef"},
                     {"$t := LEFT($t, 4)\r\n$r := $t", "abcd"},
                     {"$r := SUBSTR(LEFT($t, 4), 2, 2) + LEFT($t, 1)", "bca"}};
  for (const auto& c : cases) {
    TRecordingScene t;
    t.AddProcedure("Shorten", {}, kNumber, "$t := \"xyz\"\r\n@Result := 2");
    t.Run(Lines({"AppVar $t String", "AppVar $r String", "$t := \"abcdef\"", c.assignment}));
    EXPECT_EQ(t.Text("$r"), c.result) << c.assignment;
  }
}

TEST(CallProcedure, VarInAProcedureDoesNotPileUpAcrossCalls) {
  TRecordingScene t;
  t.AddProcedure("Count", {}, kNumber, "Var $c Number\r\n$c := $c + 1\r\n@Result := $c");
  t.Run("@Value1 := Count() * 10 + Count()");
  EXPECT_EQ(t.Value1, 11);
}

// Frames are laid out once and handed from call to call: nothing of one
// call (its arguments, its texts, the variables it declares) reaches the
// next, however the calls nest and whatever arguments they are given.
TEST(CallProcedure, EachCallStartsFromAnEmptyFrame) {
  struct {
    const char* statement;
    int value;
  } cases[] = {
      {"@Value1 := Mix(1, 2, 3) + Mix(4)", 7 + 4},
      {"@Value1 := Mix(1, 2, 3, Tick())", 7},
      {"@Value1 := Mix(Mix(1, 2, 3), Mix(0, 1, 1), 3)", 7 + 1 * 3},
      {"@Value1 := Mix(Mix(Mix(1, 1, 1), 1, 1), 1, 1)", 4},
      {"@Value1 := Mix($t, 2, 3)", 6},
      {"@Value1 := Mix(\"5\", 2, 3) + Mix(1 = 1, 2, 3)", 6 + 6},
      {"@Value1 := Count(5) + Count(6)", 5 + 6},
      {"@Value1 := Named(2, \"abc\") + Named(1)", 5 + 1},
      {"@Value1 := Named(Named(1, \"ab\"), \"abcd\")", 3 + 4},
      {"@Value1 := Fact(4) + Fact(3)", 24 + 6},
      {"@Value1 := Fact(Fact(3))", 720},
  };
  for (auto c : cases) {
    TRecordingScene t;
    t.AddProcedure("Mix", {{"$a", kNumber}, {"$b", kNumber}, {"$c", kNumber}}, kNumber,
                   "@Result := $a + $b * $c");
    t.AddProcedure("Tick", {}, kNumber, "@Value3 := @Value3 + 1\r\n@Result := 2");
    t.AddProcedure("Count", {{"$n", kNumber}}, kNumber, "Var $c Number\r\n$c := $c + $n\r\n@Result := $c");
    t.AddProcedure("Named", {{"$n", kNumber}, {"$s", kString}}, kNumber, "@Result := $n + LEN($s)");
    t.AddProcedure("Fact", {{"$n", kNumber}}, kNumber,
                   Lines({"Var $t Number", "$t := $n", "If $n > 1", "$t := Fact($n - 1) * $n", "EndIf",
                          "@Result := $t"}));
    t.Run(Lines({"Var $t String", "$t := \"9\"", c.statement}));
    EXPECT_EQ(t.Value1, c.value) << c.statement;
    EXPECT_EQ(t.Value3, 0) << c.statement << ": an argument past the parameters ran";
  }
}

TEST(CallProcedure, UnknownProceduresAndFunctionsDoNothing) {
  TRecordingScene t;
  t.AddProcedure("Plain", {}, 0, "@Value2 := 1");
  t.Run("Do Missing 1\r\n@Value1 := Plain() + Missing(2) + 3\r\nDo Plain");
  EXPECT_EQ(t.Value1, 3);
  EXPECT_EQ(t.Value2, 1);
}

TEST(RunEventScript, EndlessEventRecursionStopsAtTheRunDepth) {
  TRecordingScene t;
  TAnimateObj* button = t.Object("Button");
  t.SetEventScript(*button, SEV_CLICK, "@Value1 := @Value1 + 1\r\nCallOnClick Button");
  t.RunEvent(*button, SEV_CLICK);
  EXPECT_EQ(t.Value1, kMaxRunNesting);
}

TEST(CallProcedure, EndlessRecursionStopsAtTheNestingDepth) {
  TRecordingScene t;
  t.AddProcedure("Down", {}, kNumber, "@Value1 := @Value1 + 1\r\n@Result := Down()");
  t.Run("@Value2 := Down()");
  // The event run that calls it is the first level.
  EXPECT_EQ(t.Value1, kMaxRunNesting - 1);
}

TEST(RunEventScript, EventRunsAndProcedureCallsShareOneNestingDepth) {
  // A function recursing deep before it raises a click that calls it again:
  // the two depths do not multiply.
  TRecordingScene t;
  TAnimateObj* button = t.Object("Button");
  t.AddProcedure("Dive", {{"$n", kNumber}}, kNumber,
                 Lines({"@Value1 := @Value1 + 1", "If $n > 0", "@Result := Dive($n - 1)", "Else",
                        "CallOnClick Button", "EndIf"}));
  t.SetEventScript(*button, SEV_CLICK, "@Value2 := @Value2 + 1\r\n@Value3 := Dive(150)");
  t.RunEvent(*button, SEV_CLICK);
  EXPECT_EQ(t.Value2, 2) << "the second click run is as deep as runs go";
  // 151 calls under the first click (levels 2 to 152), the second click at
  // level 153, and calls from there to the deepest level.
  EXPECT_EQ(t.Value1, 151 + (kMaxRunNesting - 153));
}

// Scripts that never end on their own: each stops once the run has carried
// out its budget, and the scene goes on.
TEST(RunBudget, EndlessScriptsStopAtTheStatementBudget) {
  const struct {
    const char* what;
    std::string script;
  } cases[] = {
      {"While 1", Lines({"While 1", "EndWhile"})},
      {"Until never true", Lines({"AppVar $n Number", "Repeat", "$n := $n + 1", "Until 0"})},
      {"For over the 32-bit range",
       Lines({"Var $i Number", "For $i = 1 to 2147483647", "@Value2 := $i", "EndFor"})},
      {"forty nested Fors",
       [] {
         std::string text = "Var $i Number\r\n";
         for (int i = 0; i < 40; ++i) text += "For $i = 1 to 2\r\n";
         text += "@Value2 := 1\r\n";
         for (int i = 0; i < 40; ++i) text += "EndFor\r\n";
         return text;
       }()},
  };
  for (const auto& c : cases) {
    TRecordingScene t;
    t.Run(c.script);
    EXPECT_TRUE(t.Running) << c.what;
    t.Run("@Value1 := 7");
    EXPECT_EQ(t.Value1, 7) << c.what << ": the next run has a budget of its own";
  }
}

TEST(RunBudget, RunsThatMultiplyShareTheBudgetOfTheirTopLevelRun) {
  TRecordingScene t;
  TAnimateObj* button = t.Object("Button");
  // Each run counts to 500 and raises itself twice: 2^200 runs without a
  // budget, some ten thousand with it.
  t.SetEventScript(*button, SEV_CLICK,
                   Lines({"@Value1 := @Value1 + 1", "Var $i Number", "For $i = 1 to 500", "@Value3 := $i",
                          "EndFor", "CallOnClick Button", "CallOnClick Button"}));
  t.RunEvent(*button, SEV_CLICK);
  EXPECT_GT(t.Value1, kMaxRunNesting);
  EXPECT_LT(t.Value1, kRunStatementBudget / 500);
  t.Run("@Value2 := 7");
  EXPECT_EQ(t.Value2, 7) << "the next run has a budget of its own";
}

// Statements that each take long (a text growing without end) stop at the
// run's time bound long before the statement budget.
TEST(RunBudget, EndlessSlowScriptsStopAtTheTimeBound) {
  TRecordingScene t;
  t.Run(Lines({"AppVar $s String", "AppVar $n Number", "While 1",
               "  $s := $s + \"0123456789012345678901234567890123456789\"", "  $n := $n + 1", "EndWhile"}));
  EXPECT_TRUE(t.Running);
  EXPECT_GT(t.Number("$n"), 0);
  EXPECT_LT(t.Number("$n"), kRunStatementBudget / 2);
  t.Run("@Value1 := 7");
  EXPECT_EQ(t.Value1, 7) << "the next run has a time of its own";
}

// A body of number assignments alone runs on a short path, any other body
// on its plan; their statements count as those of any body do, and reaching
// a body's end counts none: a pass of the loop is the While, the assignment,
// the statements of the body and the EndWhile, five with two assignments
// and six with an If, its assignment and its EndIf (whose last pass stops
// before the If's assignment: F gives 0 then).
TEST(RunBudget, AFunctionOfAssignmentsSpendsTheBudgetAsAnyFunctionDoes) {
  const std::pair<const char*, std::int64_t> cases[] = {
      {"@Result := 2\r\n@Result := 1", kRunStatementBudget / 5},
      {"If 1\r\n@Result := 1\r\nEndIf", kRunStatementBudget / 6},
  };
  for (const auto& [body, sum] : cases) {
    SetRunTimeBound(std::numeric_limits<std::uint64_t>::max() / 2);
    TRecordingScene assignments;
    assignments.AddProcedure("F", {}, kNumber, body);
    assignments.Run(Lines({"AppVar $n Number", "While 1", "$n := $n + F()", "EndWhile"}));
    SetRunTimeBound(kRunTimeBoundMicroseconds);
    EXPECT_EQ(std::int64_t(assignments.Number("$n")), sum) << body;
  }
}

TEST(RunBudget, ALongFiniteScriptRunsToItsEnd) {
  TRecordingScene t;
  t.Run(Lines({"AppVar $n Number", "Var $i Number", "For $i = 1 to 500000", "$n := $n + 1", "EndFor",
               "$n := $n * 2"}));
  EXPECT_EQ(t.Number("$n"), 1000000);
}

// Element reads and writes take a direct path when their operands are
// numeric; a read gives what the general call gives (a third argument keeps
// Array on the general call), its array and index named by locals or not.
TEST(ArrayElements, AReadGivesWhatTheGeneralCallGives) {
  const char* indexes[] = {"0",  "2",      "3",     "0-1",        "1.5",  "2.5",
                           "$i", "$i > 1", "$text", "4294967298", "$app", "$neg"};
  for (const char* array : {"$a", "$g"})
    for (const char* index : indexes) {
      TRecordingScene t;
      t.Run(Lines({"AppVar $direct Number", "AppVar $general Number", "AppVar $app Number",
                   "AppVar $g Number", "Var $a Number", "Var $i Number", "Var $neg Number",
                   "Var $text String", "$i := 2", "$app := 1", "$neg := 0 - 1", "$text := \"1\"",
                   "$a := NewByteArray(3)", "$g := $a", "SetArray $a 0, 300", "SetArray $a 1, 7",
                   "SetArray $a 2, 0-1", std::string("$direct := Array(") + array + ", " + index + ")",
                   std::string("$general := Array(") + array + ", " + index + ", 0)"}));
      EXPECT_EQ(t.Number("$direct"), t.Number("$general")) << array << " " << index;
    }
}

TEST(ArrayElements, WritesKeepWhatTheKindHoldsInsideTheArray) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"NewByteArray(3)", "1, 300", "0 44 0"}, {"NewByteArray(3)", "2, 0-1", "0 0 255"},
      {"NewIntArray(3)", "2, 0-1", "0 0 -1"},  {"NewIntArray(3)", "1.5, 2.5", "0 0 2"},
      {"NewIntArray(3)", "3, 9", "0 0 0"},     {"NewIntArray(3)", "0-1, 9", "0 0 0"},
      {"NewIntArray(3)", "\"1\", 9", "9 0 0"},
  };
  for (auto [made, operands, elements] : cases) {
    TRecordingScene t;
    t.Run(Lines({"AppVar $e String", "Var $a Number", std::string("$a := ") + made,
                 std::string("SetArray $a ") + operands,
                 "$e := STR(Array($a, 0)) + \" \" + STR(Array($a, 1)) + \" \" + STR(Array($a, 2))"}));
    EXPECT_EQ(t.Text("$e"), elements) << made << ": " << operands;
  }
}

// Where a read or a write found its array is taken again only while no
// array was freed and the number is the same.
TEST(ArrayElements, AFreedArrayIsFoundNoMore) {
  TRecordingScene t;
  t.Run(Lines({"AppVar $log Number",
               "AppVar $after Number",
               "Var $a Number",
               "Var $b Number",
               "Var $k Number",
               "$a := NewIntArray(3)",
               "$b := NewIntArray(3)",
               "SetArray $a 1, 7",
               "SetArray $b 1, 9",
               "For $k = 1 to 3",
               "$log := $log * 10 + Array($a, 1)",
               "SetArray $a 1, 8",
               "If $k = 1",
               "FreeArray $a",
               "EndIf",
               "If $k = 2",
               "$a := $b",
               "EndIf",
               "EndFor",
               "$after := Array($b, 1)"}));
  EXPECT_EQ(t.Number("$log"), 709);
  EXPECT_EQ(t.Number("$after"), 8);
}

TEST(RunBlock, CaseMatchesTheDecimalTextOfTheValue) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"-3", "-3", true},
      {"007", "7", false},
      {"+3", "3", false},
      {"-0", "0", false},
      {"0", "0", true},
      {"1,,2", "2", true},
      {"x,5", "5", true},
      {"2.0", "2", false},
      {"5", "5.4", true},
      {"2147483647", "2147483647", true},
      {"2147483648", "-2147483648", false},
  };
  for (auto [values, value, matches] : cases) {
    TRecordingScene t;
    t.Run(
        Lines({"AppVar $s String", "AppVar $v Number", std::string("$v := ") + value, "Select $v",
               std::string("Case ") + values, "$s := \"case\"", "CaseElse", "$s := \"else\"", "EndSelect"}));
    EXPECT_EQ(t.Text("$s"), matches ? "case" : "else") << values << " for " << value;
  }
}

TEST(VariableLookup, ANameFollowsTheNearerScopeThatGainsItLater) {
  TRecordingScene t;
  t.Run(Lines({"AppVar $x Number", "AppVar $log Number", "AppVar $t String", "AppVar $out String", "$x := 7",
               "$t := \"app\"", "Var $i Number", "For $i = 1 to 2", "  $log := $log * 10 + $x",
               "  $out := $out + $t", "  Var $x Number", "  Var $t String", "EndFor"}));
  EXPECT_EQ(t.Number("$log"), 70);
  EXPECT_EQ(t.Text("$out"), "app");

  // The scene's scope gains a name the application's already had.
  TRecordingScene init;
  init.Run(Lines({"AppVar $g Number", "AppVar $log Number", "$g := 3", "Var $i Number", "For $i = 1 to 2",
                  "  $log := $log * 10 + $g", "  Global $g Number", "EndFor", "$g := 5"}),
           SEV_INIT);
  EXPECT_EQ(init.Number("$log"), 30);
  EXPECT_EQ(init.Number("$g"), 3);
  const auto* scene = VariablesOf(init.SceneVariables());
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->Items.front().Number, 5);
}

TEST(VariableLookup, EachRunOfABoundScriptReadsItsOwnLocals) {
  TRecordingScene t;
  ASSERT_TRUE(t.Run(Lines({"Var $a Number", "$a := $a + 1", "AppVar $r Number", "$r := $r * 10 + $a"})));
  for (int run = 0; run < 2; ++run) t.RunSceneScript(SEV_MAINPROC);
  EXPECT_EQ(t.Number("$r"), 111);
}

}  // namespace
}  // namespace vxscene::script
