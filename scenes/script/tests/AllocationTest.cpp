// Purely numeric evaluation allocates nothing: every operator new of this
// executable is counted.
#include <gtest/gtest.h>

#include "scenes/core/DibAnimator.h"
#include "scenes/script/Evaluator.h"
#include "scenes/script/ExpressionScanner.h"
#include "scenes/script/Interpreter.h"
#include "scenes/script/ScriptBinder.h"
#include "scenes/script/tests/ScriptFixture.h"
#include "testsupport/CountedHeap.h"

namespace {
std::size_t Allocations() { return vxtest::HeapRequests().Blocks; }
}  // namespace

namespace vxscene::script {
namespace {

class NumericEvaluation : public ::testing::Test {
 protected:
  NumericEvaluation() {
    t_.Object("Ball", 5, 6);
    locals_.Add("$s", kNumber).Number = 1;
    locals_.Add("$i", kNumber).Number = 7;
  }

  // Runs the script twice on the locals; what the second run allocates.
  std::size_t AllocationsOfASecondRun(TCompiledScript& script) {
    TContext context{&t_.Scene.Scripting(), nullptr, &locals_};
    RunScript(context, script);
    const std::size_t before = Allocations();
    RunScript(context, script);
    return Allocations() - before;
  }

  TScriptScene t_;
  TVariableList locals_;
};

TEST_F(NumericEvaluation, EvaluatingAFormulaAllocatesNothing) {
  const char* texts[] = {"$s + $i * 2 % 7", "Ball.XPos + 3 * (Ball.YPos - 1)", "(1 + 2) * 3 > 4 & 7",
                         "@Value1 + THIS.XPos", "2 ^ 5 : 3 - 0.5"};
  for (const char* text : texts) {
    const std::size_t atScan = Allocations();
    std::unique_ptr<TFormula> formula = ScanExpression(text);
    ASSERT_GT(Allocations(), atScan) << "allocations are counted";
    BindExpression(*formula, t_.Scene.Scripting());
    TContext context{&t_.Scene.Scripting(), t_.Scene.FindObject("Ball"), &locals_};
    TValue value;
    EvaluateExpression(*formula, context, value);
    const std::size_t before = Allocations();
    for (int i = 0; i < 1000; ++i) EvaluateExpression(*formula, context, value);
    EXPECT_EQ(Allocations() - before, 0u) << text;
  }
}

TEST_F(NumericEvaluation, RunningANumericLoopAllocatesNothing) {
  std::unique_ptr<TCompiledScript> script = CompileScript(
      "For $i = 1 to 1000\r\n"
      "  $s := $s + $i * 2 % 7\r\n"
      "  If $s > 100\r\n"
      "    Ball.XPos := Ball.XPos + 1\r\n"
      "  EndIf\r\n"
      "EndFor",
      t_.Scene.Scripting(), nullptr);
  ASSERT_TRUE(script);
  EXPECT_EQ(AllocationsOfASecondRun(*script), 0u);
  EXPECT_GT(t_.Scene.FindObject("Ball")->XPos, 5);
}

// A statement's text operand is worked out in the room it took in the last
// run: a sum of texts stored pass after pass takes no new memory.
TEST_F(NumericEvaluation, ATextSumStoredPassAfterPassAllocatesNothing) {
  locals_.Add("$t", kString).Text = std::string(40, 'x');
  locals_.Add("$u", kString);
  std::unique_ptr<TCompiledScript> script =
      CompileScript("For $i = 1 to 100\r\n  $u := $t + \"ab\"\r\nEndFor", t_.Scene.Scripting(), nullptr);
  ASSERT_TRUE(script);
  EXPECT_EQ(AllocationsOfASecondRun(*script), 0u);
  EXPECT_EQ(locals_.Find(NameKey("$u"))->Text.str(), std::string(40, 'x') + "ab");
}

// Calls reuse the frames earlier calls laid out, at every depth of
// recursion, with the variables the bodies declare.
TEST_F(NumericEvaluation, RepeatedProcedureCallsAllocateNothing) {
  t_.AddProcedure("Mix", {{"$a", kNumber}, {"$b", kNumber}, {"$c", kNumber}}, kNumber,
                  "@Result := $a + $b * $c");
  t_.AddProcedure(
      "Fact", {{"$n", kNumber}}, kNumber,
      "Var $t Number\r\n$t := $n\r\nIf $n > 1\r\n$t := Fact($n - 1) * $n\r\nEndIf\r\n@Result := $t");
  std::unique_ptr<TCompiledScript> script = CompileScript(
      "For $i = 1 to 100\r\n"
      "  $s := $s + Mix($i % 10, 2, 3) + Fact(5)\r\n"
      "EndFor",
      t_.Scene.Scripting(), nullptr);
  ASSERT_TRUE(script);
  EXPECT_EQ(AllocationsOfASecondRun(*script), 0u);
  // $s starts at 1; each run adds the same.
  EXPECT_EQ(locals_.Find(NameKey("$s"))->Number, 1 + 2 * (100 * 6 + 45 * 10 + 100 * 120));
}

}  // namespace
}  // namespace vxscene::script
