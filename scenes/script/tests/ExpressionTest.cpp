/*
 * Pins down what script expressions evaluate to, from plain sums to function calls, object
 * properties and array elements. A text is scanned into a formula, bound to a scene and then
 * evaluated in a context of scene, THIS object and local variables; simple cases take the one-call
 * route through the fixture, others do the steps by hand to keep a bound formula and evaluate it
 * again. Several tests evaluate the same text by two routes, numeric steps and tokens, and require
 * equal results. GoogleTest builds the fixture afresh for each fixture test, so locals added in
 * one are absent from the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "platform/headless/Headless.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/script/Evaluator.h"
#include "scenes/script/ExpressionScanner.h"
#include "scenes/script/NumberFolding.h"
#include "scenes/script/ScriptBinder.h"
#include "scenes/script/ScriptReferences.h"
#include "scenes/script/commands/CommandTable.h"
#include "scenes/script/functions/FunctionTable.h"
#include "scenes/script/tests/RecordingScene.h"
#include "scenes/script/tests/ScriptFixture.h"

namespace vxscene::script {
namespace {

// Evaluates a text in a scene holding an object Ball at (7, 8), with a local
// $n of -1 and a local $s of "text".
class ExpressionTest : public ::testing::Test {
 protected:
  // The expected values below rest on these settings: 7 and 8 for the position, -1 as a negative
  // operand, and "text" as a string of four letters. Changing one of them changes results in many
  // tables.
  ExpressionTest() {
    vxheadless::Install();
    ball_ = scene_.Object("Ball", 7, 8);
    locals_.Add("$n", kNumber).Number = -1;
    locals_.Add("$s", kString).Text = "text";
  }

  // Scans the text once just to report a refusal, then hands the text itself to EvaluateText.
  // EXPECT_NE does not stop the test, so the evaluation runs even after a refusal. The object
  // passed as self is what THIS stands for.
  TEvaluation Evaluate(const std::string& text, TAnimateObj* self = nullptr) {
    EXPECT_NE(ScanExpression(text), nullptr) << text;
    return EvaluateText(scene_, text, &locals_, self);
  }

  TRecordingScene scene_;
  // Not owned here: the scene's store holds its objects, so this pointer is good for as long as
  // the object stays in scene_.
  TAnimateObj* ball_;
  TVariableList locals_;
};

// Products and the like bind tighter than the rest, and comparisons share the lower level with +
// and -. So 5 > 3 + 1 is (5 > 3) + 1, which is 1 + 1 = 2, and the result stays logical.
TEST_F(ExpressionTest, NumbersTwoLevelsLeftToRight) {
  // The operators : and % work on whole numbers: 2.5 : 1 gives 2, and -7 : 2 gives -3, cut toward
  // zero. 5000000000 % 7 gives 2, whereas its low 32 bits, 705032704, would give 5. A written sign
  // differs from a negative value: 2 ^ -1 gives 0, but 2 ^ $n, with $n at -1, gives 2.
  const std::tuple<const char*, double, TValueType> cases[] = {
      {"3 + 4 * 2", 11, kNumber},
      {"(3 + 4) * 2", 14, kNumber},
      {"2 + (3 + 4) * 2", 18, kNumber},
      {"7 % 3", 1, kNumber},
      {"7 : 2", 3, kNumber},
      {"2.5 : 1", 2, kNumber},
      {"2 ^ 3", 8, kNumber},
      {"2 ^ 0", 1, kNumber},
      {"2 ^ $n", 2, kNumber},
      {"2 ^ -1", 0, kNumber},
      {"5 / 0", 5, kNumber},
      {"1 = 1", 1, kLogical},
      {"5 > 3 + 1", 2, kLogical},
      {"1 + (2 > 1)", 1, kNumber},
      {"-5 + 2", -3, kNumber},
      {"1e3", 0, kNumber},
      {"a=-5", 0, kLogical},
      {"6 & 3", 2, kNumber},
      {"6 | 3", 7, kNumber},
      {"6 ~ 3", 5, kNumber},
      {"3 >= 3", 1, kLogical},
      {"3 <= 2", 0, kLogical},
      {"3 # 2", 1, kLogical},
      {"1 < > 2", 1, kLogical},
      {"1.2.3", 1.2, kNumber},
      {"--1", -1, kNumber},
      {"", 0, kNumber},
      {"(((1 + 2)))", 3, kNumber},
      {"-7 : 2", -3, kNumber},
      {"-7 % 2", -1, kNumber},
      {"5000000000 % 7", 2, kNumber},
      {"-2147483648 : 2", -1073741824, kNumber},
  };
  for (auto [text, number, type] : cases) {
    const TEvaluation result = Evaluate(text);
    // The comparison is exact, with no tolerance, so an expected fraction such as 1.2 has to be
    // the very double the scanner produces.
    EXPECT_EQ(result.Value.Number, number) << text;
    EXPECT_EQ(result.Type, type) << text;
  }
}

// The left value comes back with its fraction, not rounded as an operand of : or % would be. A
// divisor of 0.4 counts as zero because it rounds to 0 first.
TEST_F(ExpressionTest, RemainderAndQuotientByZeroKeepTheLeftValue) {
  for (const char* text : {"5.5 % 0", "5.5 : 0", "5.5 : 0.4", "5.5 / 0"})
    EXPECT_EQ(Evaluate(text).Value.Number, 5.5) << text;
}

// A value carries a text and a number side by side, and an operator may change one and leave the
// other. "ab" + 1 ends with text "ab" and number 1, and its type is that of the left side, so 1 +
// "ab" has the same contents but is a number. A comparison puts 1 or 0 in the number, keeps the
// left text and makes the type logical.
TEST_F(ExpressionTest, Strings) {
  const std::tuple<const char*, const char*, double, TValueType> cases[] = {
      {"\"ab\" + \"cd\"", "abcd", 0, kString}, {"\"ab\" + 1", "ab", 1, kString},
      {"1 + \"ab\"", "ab", 1, kNumber},        {"\"abc\" < \"abd\"", "abc", 1, kLogical},
      {"\"a b\"", "a b", 0, kString},          {"$s + \"!\"", "text!", 0, kString},
      {"\"x\" = $s", "x", 0, kLogical},
  };
  for (auto [text, string, number, type] : cases) {
    const TEvaluation result = Evaluate(text);
    EXPECT_EQ(result.Value.Text, string) << text;
    EXPECT_EQ(result.Value.Number, number) << text;
    EXPECT_EQ(result.Type, type) << text;
  }
}

TEST_F(ExpressionTest, NamesOfObjectsPropertiesAndSceneValues) {
  scene_.Value2 = 42;
  scene_.EventText = "event";
  // Names are matched without regard to case. An unknown object or scene value reads as 0, but an
  // unknown property of a known object reads as the object itself, so Ball.Bogus gives the same
  // handle as Ball.
  const std::tuple<const char*, double, const char*> cases[] = {
      {"Ball.XPos", 7, ""},         {"ball.ypos + 1", 9, ""}, {"Ball", double(ball_->Handle()), ""},
      {"Nothing", 0, ""},           {"Nothing.XPos", 0, ""},  {"@Value2", 42, ""},
      {"@EventString", 0, "event"}, {"Ball.Name", 0, "Ball"}, {"Ball.Bogus", double(ball_->Handle()), ""},
      {"THIS.XPos", 7, ""},         {"@Bogus", 0, ""},
  };
  for (auto [text, number, string] : cases) {
    // Passing the ball as self is what lets THIS.XPos read 7.
    const TEvaluation result = Evaluate(text, ball_);
    EXPECT_EQ(result.Value.Number, number) << text;
    EXPECT_EQ(result.Value.Text, string) << text;
  }
}

TEST_F(ExpressionTest, AVariableHoldingAReferenceReadsTheObjectsProperties) {
  // The variable holds the object's handle as a plain number, and the property is looked up
  // through it: 7 * 2 = 14.
  locals_.Add("$b", kNumber).Number = ball_->Handle();
  EXPECT_EQ(Evaluate("$b.XPos * 2").Value.Number, 14);
  // $b was added last, so it is the back item. A handle of 0 names no object, and its properties
  // then read as 0.
  locals_.Items.back().Number = 0;
  EXPECT_EQ(Evaluate("$b.XPos").Value.Number, 0);
}

TEST_F(ExpressionTest, BuiltInFunctionCalls) {
  // A missing argument, or one of the wrong kind for LEFT or UPPER, gives an empty value of type
  // kNone, while LEN of a number is still a number, 0. The type of the left side survives the sum:
  // Unknown(1) + 2 has the number 2 but stays kNone.
  const std::tuple<const char*, const char*, double, TValueType> cases[] = {
      {"LEFT(\"abcdef\", 3)", "abc", 0, kString},
      {"left($s, 300)", "text", 0, kString},
      {"LEFT(\"abc\")", "", 0, kNone},
      {"LEFT(\"abc\", \"2\")", "", 0, kNone},
      {"SUBSTR(\"abcdef\", 2, 3)", "bcd", 0, kString},
      {"LEN(\"abcd\") + 1", "", 5, kNumber},
      {"LEN(4)", "", 0, kNumber},
      {"UPPER(5)", "", 0, kNone},
      {"SIN(0)", "", 0, kNumber},
      {"Unknown(1) + 2", "", 2, kNone},
  };
  for (auto [text, string, number, type] : cases) {
    const TEvaluation result = Evaluate(text);
    EXPECT_EQ(result.Value.Text, string) << text;
    EXPECT_EQ(result.Value.Number, number) << text;
    EXPECT_EQ(result.Type, type) << text;
  }
  // 300 is 256 + 44, and 44 characters come back: the length keeps its low eight bits. The earlier
  // left($s, 300) still returns all of "text", which is shorter than 44.
  EXPECT_EQ(Evaluate("LEFT(\"" + std::string(300, 'x') + "\", 300)").Value.Text.size(), 44u);
}

TEST_F(ExpressionTest, NestingIsCappedAtFiftyLevels) {
  const auto nested = [](int depth) {
    return std::string(std::size_t(depth), '(') + "1" + std::string(std::size_t(depth), ')');
  };
  // The cap is inclusive: 50 levels scan and 51 give null. Whoever scans a text has to check for
  // null before using the formula.
  EXPECT_NE(ScanExpression(nested(50)), nullptr);
  EXPECT_EQ(ScanExpression(nested(51)), nullptr);
  EXPECT_EQ(Evaluate(nested(50)).Value.Number, 1);
  // A call with arguments takes two levels: its argument list and the argument.
  std::string calls = "1";
  // 25 calls at two levels each use up exactly 50 levels, so the one LEN added below, which would
  // need 52, is refused.
  for (int i = 0; i < 25; ++i) calls = "LEN(" + calls + ")";
  EXPECT_NE(ScanExpression(calls), nullptr);
  EXPECT_EQ(ScanExpression("LEN(" + calls + ")"), nullptr);
}

TEST_F(ExpressionTest, MalformedTextNeverFails) {
  // Unbalanced brackets, stray commas and open quotes still give a formula, not null, which here
  // answers too deep a nesting. These texts nest far below the cap.
  for (const char* text :
       {")", "(", "1,2", "f(,)", "\"open", "((", "a)b(c", "LEFT(1,2,3,)", "*", "^^", "\"a\"\"b\""})
    EXPECT_NE(ScanExpression(text), nullptr) << text;
}

TEST_F(ExpressionTest, RandomTextScansBindsAndEvaluates) {
  static constexpr char kAlphabet[] = "()+-*/%:^&|~<>=#,\"$n.1 LEFT(Ball@Value1";
  // The seed is fixed and the standard defines this generator's sequence, so a failing text turns
  // up again in the next run.
  std::mt19937 random(17);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    // Lengths run from 0 to 39, so brackets alone cannot reach the cap of 50 levels and a null
    // formula is a real failure.
    const int length = int(random() % 40);
    // The 1 taken off sizeof leaves out the terminating zero of the literal.
    for (int i = 0; i < length; ++i) text += kAlphabet[random() % (sizeof kAlphabet - 1)];
    std::unique_ptr<TFormula> formula = ScanExpression(text);
    // An ASSERT, not an EXPECT, since the next line dereferences the formula. The results are not
    // checked; the test asks that all three steps complete on whatever text comes up.
    ASSERT_NE(formula, nullptr) << text;
    BindExpression(*formula, scene_);
    TContext context{&scene_, ball_, &locals_};
    TValue value;
    EvaluateExpression(*formula, context, value);
  }
}

TEST(BuiltInTables, NamesKeepTheirNumbers) {
  // Lookup ignores case and answers 0 for a name it does not know, so 0 cannot serve as the number
  // of an entry. The command table below follows the same rule.
  const std::pair<const char*, int> functions[] = {
      {"INT", 1},         {"left", 16},      {"VLOWER", 36}, {"LEADSTR", 53}, {"GetObject", 54},
      {"SHUFFLESTR", 66}, {"INTERSECT", 78}, {"PROC", 79},   {"FUNC2", 81},   {"SQRTX", 0}};
  for (auto [name, number] : functions) EXPECT_EQ(FunctionNumber(name), number) << name;
  const std::pair<const char*, int> commands[] = {
      {"Show", 1},    {"if", 22},    {"SET", 29},       {"Else", 45},     {"Case", 57},  {"Do", 84},
      {"AppVar", 87}, {"Until", 92}, {"odfFlush", 101}, {"Execute", 102}, {"Unknown", 0}};
  for (auto [name, code] : commands) EXPECT_EQ(CommandCodeOf(name), code) << name;
}

// Every level of a bound formula evaluated through its tokens.
void FoldThroughTokens(TFormula& formula) {
  // Clearing Numeric sends the evaluation to the tokens. A bracketed group is a formula with a
  // flag of its own, hence the recursion. The formula is changed for good, so the callers keep a
  // second one, scanned from the same text, for the other route.
  formula.Numeric = false;
  for (TToken& token : formula.Tokens)
    if (token.SubFormula) FoldThroughTokens(*token.SubFormula);
}

// A formula of numbers folds through its numeric steps as it does through
// its tokens.
TEST_F(ExpressionTest, NumericStepsFoldAsTheTokensDo) {
  // No results are written here, since the token route is the reference; its own values are pinned
  // in the tables above. As there, comparisons are ordinary steps: 1 > 0 + 5 is 1 + 5 = 6.
  const char* texts[] = {
      "1 > 0 + 5", "(2 > 1) + 3", "(2 > 1) - 3", "(3 > 1) * 2", "7 % 0", "2 ^ 3 ^ 2", "-1 : 2", "(1 = 1) = 1",
      "()", "1 + ()", "3 & 5 | 8 ~ 1", "((2 + 3) * (4 - 1)) % 4 # 3", "(1 + ((3 + (4 > 1)) * 2))",
      "2.5 * 3 > (1 < 2) + 0.5",
      // every operator with a variable on its right, the additive ones with a group
      "$n + 2 - $n * 3 / $n", "7 % $n : $n ^ $n", "6 & $n | $n ~ 3", "$n > $n < 2 = $n # $n >= $n <= 1",
      "2 + ($n > 1) - (3 = 3) * (4 + $n) / ($n + 3)", "5 & (4 | 2) | ($n < 0) ~ (3 > 2)",
      "1 > (2 < 3) < (1 = 1) = ($n # 1) # (2 >= 1) >= ($n <= 0) <= (4)",
      // divisions beyond 32 bits and powers, between steps that need no call
      "5000000000 % 7 + $n", "$n - 2147483648 : $n * 3", "-2147483648 % 3 + 4294967296 : $n",
      "$n + 2 ^ 3 * $n",
      // a sum whose right side is a product, which folds first
      "$n + $n * 3 - 1", "1 + 2 * 3 + $n * 2", "$n + 7 / 2 * $n", "$n + ($n > 1) * 3", "$n + $n % 4 * 2 > 3",
      "($n * 2 + (1 + $n * 3)) * 2", "$n + $n : 2 ^ 2"};
  for (const char* text : texts) {
    std::unique_ptr<TFormula> steps = ScanExpression(text);
    std::unique_ptr<TFormula> tokens = ScanExpression(text);
    BindExpression(*steps, scene_);
    BindExpression(*tokens, scene_);
    // Without the flag both formulas would go through their tokens, and the comparison below would
    // show nothing.
    EXPECT_TRUE(steps->Numeric) << text;
    FoldThroughTokens(*tokens);
    TContext context{&scene_, nullptr, &locals_};
    TValue bySteps, byTokens;
    EXPECT_EQ(EvaluateExpression(*steps, context, bySteps), EvaluateExpression(*tokens, context, byTokens))
        << text;
    EXPECT_EQ(bySteps.Number, byTokens.Number) << text;
  }
}

// Each comparison between two numbers, ordered either way, equal, or not
// ordered at all (not a number, which compares equal).
TEST(NumberComparison, EachOperatorHoldsForTheOrdersItAccepts) {
  // In C++ a NaN is unequal to everything, so == is false and != is true. Here it is the other way
  // round: NaN against 1 holds for =, >= and <= and fails for #.
  const double nan = std::nan(""), infinity = std::numeric_limits<double>::infinity();
  struct TCase {
    double Left, Right;
    bool Holds[6];  // >, <, =, #, >=, <=
  };
  const TCase cases[] = {
      {1, 2, {false, true, false, true, false, true}},
      {2, 1, {true, false, false, true, true, false}},
      {2, 2, {false, false, true, false, true, true}},
      {-0.0, 0.0, {false, false, true, false, true, true}},
      {infinity, 1e308, {true, false, false, true, true, false}},
      {nan, 1, {false, false, true, false, true, true}},
      {1, nan, {false, false, true, false, true, true}},
  };
  // The order has to match the columns of Holds, since one index k picks from both.
  const TOperator operators[] = {kOpGreater, kOpLess, kOpEqual, kOpNotEqual, kOpGreaterEqual, kOpLessEqual};
  for (const TCase& c : cases)
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(NumbersHold(operators[k], c.Left, c.Right), c.Holds[k])
          << c.Left << " against " << c.Right << ", operator " << k;
}

// A short formula (one operand, two joined by one operator, or three whose
// first two an arithmetic operator joins) folds at once as it does through
// its tokens, whatever its operands hold: a fraction, a number beyond 32
// bits, zero, or no number at all (NaN, which a parameter may hold).
TEST_F(ExpressionTest, ShortFormulasFoldAsTheTokensDo) {
  locals_.Add("$f", kNumber).Number = 2.5;
  locals_.Add("$big", kNumber).Number = 5000000000;
  locals_.Add("$z", kNumber).Number = 0;
  locals_.Add("$nan", kNumber).Number = std::nan("");
  const char* operands[] = {"$n", "$f", "$big", "$z", "$nan", "7", "-3"};
  const char* operators[] = {"+", "-", "*", "%", ":", ">", "<", "=", "#", ">=", "<="};
  const auto multiplicative = [](std::string_view op) { return op == "*" || op == "%" || op == ":"; };
  std::vector<std::pair<std::string, bool>> texts;  // and whether the formula is short
  for (const char* operand : operands) texts.push_back({operand, true});
  for (const char* op : operators)
    for (const char* left : operands)
      for (const char* right : operands) {
        // This adds 7 * 11 * 7 = 539 pairs. The loops below add 9240 triples, because -3 is left
        // out as the middle operand.
        texts.push_back({std::string(left) + " " + op + " " + right, true});
        // Three operands are short when they fold left to right, or when a
        // sum's right side is a product, which folds first (a signed number
        // in the middle starts a group of its own).
        if (right[0] == '-') continue;
        // The flag expected of three operands depends on both operators. $n * $f - 2 and $n - $f >
        // 2 fold left to right and are short; $n + $f * 2 is short as a sum with a product on its
        // right; $n - $f * 2 is not, because there the product follows a minus.
        for (const char* inner : {"+", "-", "*", "%", ":"})
          for (const char* third : {"$n", "$f", "$nan", "2"})
            texts.push_back({std::string(left) + " " + inner + " " + right + " " + op + " " + third,
                             multiplicative(inner) || !multiplicative(op) || inner == std::string_view("+")});
      }
  // Four operands are short when the operators but the last are arithmetic.
  for (const char* text : {"$big * 2 % 7 + $n", "$n : $z * 3 - $f", "$nan + 1 - 2 > $n", "$f * $f % 2 + 1",
                           "$n - 3 + $big <= 2", "7 % $z * 2 - $f"})
    texts.push_back({text, true});
  // Not short, because a comparison stands before the last operator.
  texts.push_back({"$n * 2 > 1 + $n", false});
  // NaN == NaN is false, so a plain comparison would fail wherever both routes rightly end in NaN.
  const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  for (const auto& [text, isShort] : texts) {
    std::unique_ptr<TFormula> steps = ScanExpression(text);
    std::unique_ptr<TFormula> tokens = ScanExpression(text);
    BindExpression(*steps, scene_);
    BindExpression(*tokens, scene_);
    // Checks the choice of route as well as the result: a formula that lost its flag could still
    // give the right number by the slower steps.
    EXPECT_EQ(steps->Short, isShort) << text;
    FoldThroughTokens(*tokens);
    TContext context{&scene_, nullptr, &locals_};
    // Both values outlive the loop, so the second pass writes over the first one's result and must
    // not depend on what it finds there.
    TValue bySteps, byTokens;
    for (int pass = 0; pass < 2; ++pass) {  // the second at the slots the first found
      EXPECT_EQ(EvaluateExpression(*steps, context, bySteps), EvaluateExpression(*tokens, context, byTokens))
          << text;
      EXPECT_TRUE(same(bySteps.Number, byTokens.Number))
          << text << ": " << bySteps.Number << " " << byTokens.Number;
    }
  }
}

// Objects' properties fold as they read through the tokens: of a named
// object, THIS, CURRENT or an object a variable names; of no object (0);
// one that reads as a text leaves the formula to the tokens. Each formula
// is folded twice, the second time from where the first found its object.
TEST_F(ExpressionTest, PropertiesFoldAsTheTokensDo) {
  // $b names the ball by handle and $t holds its name as a text. $gone is not added at all, so its
  // property is read through a variable that does not exist.
  locals_.Add("$b", kNumber).Number = ball_->Handle();
  locals_.Add("$t", kString).Text = "Ball";
  scene_.SetCurrentObject(ball_);
  // The flag tells whether binding leaves the formula numeric. A property counts as numeric before
  // it is read, even Ball.Name, whose text shows up at evaluation; a bare object name or a scene
  // value does not.
  const std::pair<const char*, bool> cases[] = {
      {"Ball.XPos + Ball.YPos * 2", true},
      {"(Ball.XPos + 1) * (Ball.YPos - 1) % 5", true},
      {"THIS.XPos - 1", true},
      {"CURRENT.YPos > 7", true},
      {"$b.XPos * 2 + $n", true},
      {"$t.XPos + 1", true},
      {"$gone.XPos + 1", true},
      {"Nothing.XPos + 3", true},
      {"Ball.Name + 1", true},
      {"1 + Ball.Name", true},
      {"Ball.XPos : 0", true},
      {"Ball + 1", false},
      {"@Value1 + Ball.XPos", false},
  };
  for (auto [text, numeric] : cases) {
    std::unique_ptr<TFormula> steps = ScanExpression(text);
    std::unique_ptr<TFormula> tokens = ScanExpression(text);
    BindExpression(*steps, scene_);
    BindExpression(*tokens, scene_);
    EXPECT_EQ(steps->Numeric, numeric) << text;
    FoldThroughTokens(*tokens);
    TContext context{&scene_, ball_, &locals_};
    for (int pass = 0; pass < 2; ++pass) {
      TValue bySteps, byTokens;
      EXPECT_EQ(EvaluateExpression(*steps, context, bySteps), EvaluateExpression(*tokens, context, byTokens))
          << text;
      EXPECT_EQ(bySteps.Number, byTokens.Number) << text;
      // The texts matter for Ball.Name, where a route that gave the right number could still lose
      // the name.
      EXPECT_EQ(bySteps.Text, byTokens.Text) << text;
    }
  }
}

// Formulas that found their object read nothing of it once it is gone.
TEST_F(ExpressionTest, AnObjectThatIsGoneIsReadNoMore) {
  TAnimateObj* box = scene_.Object("Box", 30, 40);
  locals_.Add("$box", kNumber).Number = box->Handle();
  // 31 is 30 + 1, and 40 is read through the handle in $box. One formula finds the object by name,
  // the other through a variable.
  const std::pair<const char*, double> cases[] = {{"Box.XPos + 1", 31}, {"$box.YPos", 40}};
  std::vector<std::unique_ptr<TFormula>> formulas;
  TContext context{&scene_, nullptr, &locals_};
  for (auto [text, before] : cases) {
    formulas.push_back(ScanExpression(text));
    BindExpression(*formulas.back(), scene_);
    ASSERT_TRUE(formulas.back()->Numeric) << text;
    TValue value;
    EvaluateExpression(*formulas.back(), context, value);
    EXPECT_EQ(value.Number, before) << text;
  }
  // Erasing the entry destroys the box, after which the pointer dangles and is not used again.
  // $box keeps the old handle.
  std::erase_if(scene_.Store.Objects, [&](const auto& object) { return object.get() == box; });
  // The same formulas run again without a new binding, so whatever they found the first time has
  // to be checked against the scene. A missing object reads as 0, leaving 0 + 1 = 1 and 0.
  for (std::size_t i = 0; i < formulas.size(); ++i) {
    TValue value;
    EvaluateExpression(*formulas[i], context, value);
    EXPECT_EQ(value.Number, i == 0 ? 1 : 0) << cases[i].first;
  }
}

TEST_F(ExpressionTest, AVariableIsFoundAgainWhenItsScopeChanges) {
  std::unique_ptr<TFormula> formula = ScanExpression("$x + 1");
  BindExpression(*formula, scene_);
  TVariableList numbers, texts;
  numbers.Add("$x", kNumber).Number = 2;
  texts.Add("$x", kString).Text = "a";
  // EvaluateExpression returns the type apart from the value, so the two are joined here for the
  // checks.
  auto evaluate = [&](TVariableList& locals) {
    TContext context{&scene_, nullptr, &locals};
    TEvaluation result;
    result.Type = EvaluateExpression(*formula, context, result.Value);
    return result;
  };
  EXPECT_EQ(evaluate(numbers).Value.Number, 3);
  EXPECT_EQ(evaluate(texts).Type, kString);
  EXPECT_EQ(evaluate(numbers).Value.Number, 3);
  // A value changed in place leaves the variable where it was, so the formula has to read the
  // number anew and not reuse the 3 it gave before: 4 + 1 = 5.
  numbers.Items[0].Number = 4;
  EXPECT_EQ(evaluate(numbers).Value.Number, 5);
  // The list object is the same, and $x is again its first item, but now a text. Recognising the
  // list by address or position would miss this; its stamp does change.
  numbers.Clear();
  numbers.Add("$x", kString).Text = "b";
  EXPECT_EQ(evaluate(numbers).Value.Text, "b");
}

// An element read finds its array and index again in locals laid out
// another way, and in locals that hold them as texts or not at all.
TEST_F(ExpressionTest, AnElementIsReadWhereTheLocalsAtHandHoldItsOperands) {
  const std::uint32_t array = AddArrayReference(TArrayKind::Integers, 3);
  FindArray(array)->Elements = {10, 20, 30};
  std::unique_ptr<TFormula> formula = ScanExpression("5 + Array($a, $i)");
  BindExpression(*formula, scene_);
  TVariableList first, second, texts, none;
  // Indexes start at 0, so $i = 1 picks 20 and the sum is 25, and $i = 2 picks 30 for 35. The
  // second list holds the same names at other positions.
  first.Add("$a", kNumber).Number = array;
  first.Add("$i", kNumber).Number = 1;
  second.Add("$i", kNumber).Number = 2;
  second.Add("$x", kNumber).Number = 0;
  second.Add("$a", kNumber).Number = array;
  texts.Add("$a", kNumber).Number = array;
  texts.Add("$i", kString).Text = "1";
  // The lists alternate so that a position found in one is wrong for the next. An index held as
  // text, or no variables at all, makes the element 0 and leaves 5.
  const std::pair<TVariableList*, double> cases[] = {{&first, 25}, {&second, 35}, {&first, 25},
                                                     {&texts, 5},  {&none, 5},    {&second, 35}};
  for (const auto& [locals, sum] : cases) {
    TContext context{&scene_, nullptr, locals};
    TValue value;
    EvaluateExpression(*formula, context, value);
    EXPECT_EQ(value.Number, sum) << locals->Items.size();
  }
  // The reference is a plain number, so leaving the scope releases nothing and the array has to be
  // freed by hand.
  FreeArrayReference(array);
}

// Numbers round half to even into 64 bits; what no 64-bit integer holds
// (NaN, the infinities, 2^63 and beyond either way) gives 0.
TEST(NumberRounding, IntoSixtyFourBitsHalfToEvenAndZeroOutside) {
  constexpr double kTwoTo63 = 9223372036854775808.0;
  // 4503599627370497 is 2^52 + 1, where adding 0.5 and cutting off would already land on the next
  // number. 2^63 - 1024 is the largest double below 2^63 and still converts exactly. -2^63 gives 0
  // too, although it equals INT64_MIN.
  const std::pair<double, std::int64_t> cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {-7.25, -7},
      {4503599627370497.0, 4503599627370497},
      {kTwoTo63 - 1024, INT64_MAX - 1023},
      {-(kTwoTo63 - 1024), -(INT64_MAX - 1023)},
      {kTwoTo63, 0},
      {-kTwoTo63, 0},
      {1e300, 0},
      {-1e300, 0},
      {std::numeric_limits<double>::infinity(), 0},
      {-std::numeric_limits<double>::infinity(), 0},
      {std::nan(""), 0},
  };
  for (const auto& [number, rounded] : cases) EXPECT_EQ(RoundToInt64(number), rounded) << number;
}

// Two lists differ in stamp even when both are empty, so a stamp tells lists apart as well as the
// states of one list. Adding and clearing change it; writing a value through Items does not, so an
// equal stamp vouches for where the variables are, not for what they hold.
TEST(VariableList, EveryChangeOfItsVariablesTakesANewStamp) {
  TVariableList a, b;
  EXPECT_NE(a.Stamp(), b.Stamp());
  std::uint64_t stamp = a.Stamp();
  a.Add("$x", kNumber);
  EXPECT_NE(a.Stamp(), stamp);
  stamp = a.Stamp();
  a.Items[0].Number = 3;
  EXPECT_EQ(a.Stamp(), stamp);
  a.Clear();
  EXPECT_NE(a.Stamp(), stamp);
}

}  // namespace
}  // namespace vxscene::script
