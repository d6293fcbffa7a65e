// Scripts run from their block plan do what the statement-by-statement walk
// does with them; scripts whose blocks cross keep the walk.
#include <gtest/gtest.h>

#include "scenes/script/ScriptBinder.h"
#include "scenes/script/tests/RecordingScene.h"

namespace vxscene::script {
namespace {
// The program's test files are compiled as one: these names stay apart.
namespace block_plan {

// Each line of a case: "<x>" appends x to the log, anything else stands.
std::string ScriptText(std::initializer_list<const char*> lines) {
  // Every case shares these three declarations. The expected logs rely on $log starting empty and
  // on $i and $n starting at 0: a Select on an untouched $n takes Case 0.
  std::string text = "AppVar $log String\r\nVar $i Number\r\nVar $n Number\r\n";
  for (std::string_view line : lines) {
    // The length check leaves a bare "<" or "<>" as script text, since neither has anything to
    // append. "<a>" becomes $log := $log + "a", one statement that leaves its mark at the place
    // where it ran.
    if (line.size() > 2 && line.front() == '<' && line.back() == '>')
      text += "$log := $log + \"" + std::string(line.substr(1, line.size() - 2)) + "\"\r\n";
    else
      text += std::string(line) + "\r\n";
  }
  return text;
}

// Planned tells whether binding made a plan, even for a run that then dropped it, so it says
// nothing about which way the script was run.
struct TRunResult {
  bool Planned;
  std::string Log;
};

// Binds and runs the text as the scene's main script, from its plan or,
// with the plan dropped, statement by statement.
TRunResult RunLogged(TRecordingScene& t, const std::string& text, bool usePlan) {
  TScript& script = t.SetSceneScript(SEV_MAINPROC, text);
  t.ScriptEngine->Bind(script, t, nullptr);
  auto* compiled = static_cast<TCompiledScript*>(script.Bound.get());
  // No case expects this text as its log, so a script that fails to bind shows up as a mismatch
  // instead of passing for an empty log.
  if (!compiled) return {false, "<unbound>"};
  // Read before the reset below, which would otherwise make every walked script look as if it had
  // never had a plan.
  const bool planned = compiled->Plan.has_value();
  // Has to come between Bind, which makes the plan, and Run, which would follow it. The statements
  // stay bound, so both ways start from the same compiled script.
  if (!usePlan) compiled->Plan.reset();
  t.ScriptEngine->Run(t, nullptr, script, SEV_MAINPROC);
  return {planned, t.Text("$log")};
}

// Log is what both ways of running must leave in $log; Planned is whether binding is expected to
// find a plan for the text.
struct TCase {
  const char* Name;
  std::string Text;
  const char* Log;
  bool Planned;
};

void ExpectBothRunsAgree(const TCase& c) {
  // A scene for each run, so that nothing the first leaves behind, $log included, reaches the
  // second.
  TRecordingScene planned, walked;
  const TRunResult fromPlan = RunLogged(planned, c.Text, true);
  const TRunResult fromWalk = RunLogged(walked, c.Text, false);
  // Where a case expects no plan, both runs walk the statements and the logs below check the walk
  // alone. This line then guards that binding refused the plan.
  EXPECT_EQ(fromPlan.Planned, c.Planned) << c.Name;
  // Both logs are held against the written one rather than against each other, so a mistake the
  // two ways share is caught too.
  EXPECT_EQ(fromPlan.Log, c.Log) << c.Name;
  EXPECT_EQ(fromWalk.Log, c.Log) << c.Name;
}

TEST(BlockPlan, ControlStatementsGoWhereTheWalkGoes) {
  // Some cases guard a particular rule of the planned run. A For up to 2147483647 ends because its
  // pass value is a double: it steps to 2147483648, which is above the last value, where a 32-bit
  // integer would overflow. A CaseElse ahead of the matching Case wins because only the values
  // listed before it are searched.
  const TCase cases[] = {
      {"every Else after a true If is skipped",
       ScriptText({"If 1", "<a>", "Else", "<b>", "Else", "<c>", "EndIf", "<d>"}), "ad", true},
      {"every Else after a false If runs on",
       ScriptText({"If 0", "<a>", "Else", "<b>", "Else", "<c>", "EndIf", "<d>"}), "bcd", true},
      {"an If open at the end closes there", ScriptText({"If 0", "<a>", "Else", "<b>"}), "b", true},
      {"a While open at the end runs once", ScriptText({"While $n < 3", "$n := $n + 1", "<a>"}), "a", true},
      {"a false While open at the end", ScriptText({"<a>", "While 0", "<b>"}), "a", true},
      {"While with an If and Else inside",
       ScriptText({"While $n < 4", "$n := $n + 1", "If $n % 2 = 0", "<a>", "Else", "<b>", "EndIf", "EndWhile",
                   "<c>"}),
       "babac", true},
      {"Repeat with an If inside",
       ScriptText({"Repeat", "$n := $n + 1", "If $n = 2", "<a>", "EndIf", "Until $n >= 3", "<b>"}), "ab",
       true},
      {"Repeat inside a false If", ScriptText({"If 0", "Repeat", "<a>", "Until 1", "EndIf", "<b>"}), "b",
       true},
      {"nested Repeats",
       ScriptText({"Repeat", "$n := $n + 1", "Repeat", "<a>", "Until 1", "Until $n = 2", "<b>"}), "aab",
       true},
      {"a Repeat without Until", ScriptText({"Repeat", "<a>", "If 1", "<b>", "EndIf"}), "ab", true},
      {"an Until without Repeat stops", ScriptText({"<a>", "Repeat", "Until 1", "Until 1", "<b>"}), "a",
       true},
      {"Break inside a While inside a For",
       ScriptText({"For $i = 1 to 3", "While 1", "<a>", "Break", "EndWhile", "EndFor", "<b>"}), "a", true},
      {"an If left open in a For body",
       ScriptText({"For $i = 1 to 2", "If $i = 1", "<a>", "Else", "<b>", "EndFor", "<c>"}), "abc", true},
      {"a For without EndFor ends the block", ScriptText({"<a>", "For $i = 1 to 2", "<b>"}), "a", true},
      {"a skipped For without EndFor", ScriptText({"If 0", "For $i = 1 to 2", "<a>", "EndIf", "<b>"}), "b",
       true},
      {"an empty For body", ScriptText({"For $i = 1 to 3", "EndFor", "<a>"}), "a", true},
      {"a For up to the highest whole number",
       ScriptText({"For $i = 2147483646 to 2147483647", "<a>", "EndFor", "<b>"}), "aab", true},
      {"a For from the lowest whole number",
       ScriptText({"For $i = -2147483647 - 1 to -2147483647", "<a>", "EndFor", "<b>"}), "aab", true},
      {"a Select without EndSelect in a For body",
       ScriptText({"For $i = 1 to 3", "Select $i", "Case 2", "<a>", "CaseElse", "<b>", "EndFor", "<c>"}),
       "babc", true},
      {"a Select without EndSelect ends the event",
       ScriptText({"$n := 2", "Select $n", "Case 2", "<a>", "CaseElse", "<b>"}), "a", true},
      {"a CaseElse before the matching Case wins",
       ScriptText({"$n := 2", "Select $n", "CaseElse", "<a>", "Case 2", "<b>", "EndSelect", "<c>"}), "ac",
       true},
      {"nothing before the first Case runs",
       ScriptText({"Select $n", "<a>", "Case 0", "<b>", "EndSelect", "<c>"}), "bc", true},
      {"an empty branch", ScriptText({"Select $n", "Case 0", "Case 1", "<a>", "EndSelect", "<b>"}), "b",
       true},
      {"Selects inside a While",
       ScriptText({"While $n < 3", "$n := $n + 1", "Select $n", "Case 1", "<a>", "Case 2", "Select $n",
                   "Case 2", "<b>", "EndSelect", "CaseElse", "<c>", "EndSelect", "EndWhile"}),
       "abc", true},
      {"Break inside a Select branch",
       ScriptText({"Select $n", "Case 0", "<a>", "Break", "EndSelect", "<b>"}), "a", true},
      {"a For without EndFor ends its branch",
       ScriptText(
           {"Select $n", "Case 0", "<a>", "For $i = 1 to 2", "<b>", "Case 1", "<c>", "EndSelect", "<d>"}),
       "ad", true},
      {"nested Fors", ScriptText({"For $i = 1 to 2", "For $n = 1 to 2", "<a>", "EndFor", "<b>", "EndFor"}),
       "aabaab", true},
      {"a For inside a branch inside a For",
       ScriptText({"For $i = 1 to 3", "Select $i", "Case 2", "For $n = 1 to 2", "<a>", "EndFor", "CaseElse",
                   "<b>", "EndSelect", "EndFor"}),
       "baab", true},
  };
  for (const TCase& c : cases) ExpectBothRunsAgree(c);
}

TEST(BlockPlan, SkippedStatementsStillDeclare) {
  // A planned run jumps over a block not taken, so DeclareSkipped has to carry out the
  // declarations in between. Without it the later assignments would find no $x and the log would
  // lack its letter. The skipped Global makes Declare return false, which ends the run before "b".
  const TCase cases[] = {
      {"a false If", ScriptText({"If 0", "Var $x String", "EndIf", "$x := \"x\"", "$log := $x"}), "x", true},
      {"the Else of a true If",
       ScriptText({"If 1", "<a>", "Else", "Var $x String", "EndIf", "$x := \"x\"", "$log := $log + $x"}),
       "ax", true},
      {"a false While", ScriptText({"While 0", "Var $x String", "EndWhile", "$x := \"x\"", "$log := $x"}),
       "x", true},
      {"a For body and Select branches in a false If",
       ScriptText({"If 0", "For $i = 1 to 2", "Var $x String", "EndFor", "Select $n", "Case 0",
                   "Var $y String", "CaseElse", "Var $z String", "EndSelect", "EndIf", "$x := \"x\"",
                   "$y := \"y\"", "$z := \"z\"", "$log := $x + $y + $z"}),
       "xyz", true},
      {"a Global outside OnInit stops even when skipped",
       ScriptText({"<a>", "If 0", "Global $g Number", "EndIf", "<b>"}), "a", true},
  };
  for (const TCase& c : cases) ExpectBothRunsAgree(c);
}

// Each comparison of a condition takes the branch the walk takes, on each
// side and on the point where it turns: a variable and a number either way
// round, two variables, a sum or remainder and a number or a variable.
TEST(BlockPlan, ConditionsTakeTheBranchesTheWalkTakes) {
  // With $i going from -3 to 3 and $n at 1, the sides meet or cross within the loop. $i * 2 - 1 is
  // odd, so it passes from -1 to 1 without ever equalling 0, while $i + $n equals $n when $i is 0.
  const std::pair<const char*, const char*> sides[] = {
      {"$i", "1"},     {"$i", "-2"},    {"1", "$i"},         {"$i", "$n"},
      {"$i + 1", "2"}, {"$i % 2", "1"}, {"$i * 2 - 1", "0"}, {"$i + $n", "$n"},
  };
  for (const std::string op : {">", "<", "=", "#", ">=", "<="})
    for (const auto& [left, right] : sides) {
      const std::string ifLine = "If " + std::string(left) + " " + op + " " + right;
      const std::string text = ScriptText(
          {"$n := 1", "For $i = -3 to 3", ifLine.c_str(), "<a>", "Else", "<b>", "EndIf", "EndFor"});
      TRecordingScene planned, walked;
      const TRunResult fromPlan = RunLogged(planned, text, true);
      EXPECT_TRUE(fromPlan.Planned) << ifLine;
      // No log is written out for these scripts; the walk's own result is the measure.
      EXPECT_EQ(fromPlan.Log, RunLogged(walked, text, false).Log) << ifLine;
      // Seven passes, -3 to 3, each add one letter whichever branch is taken. The length shows
      // that the loop ran to its end, which two equal but shortened logs would not.
      EXPECT_EQ(fromPlan.Log.size(), 7u) << ifLine;
    }
}

// Blocks that cross one another keep the meaning the walk's flags give them.
TEST(BlockPlan, CrossingBlocksRunStatementByStatement) {
  // In the first case EndWhile comes while the If is still open: the two passes log "aa", then the
  // false While goes on after EndWhile with "b" and "c". In the last, the run never reaches the
  // final "a", so the log stays empty.
  const TCase cases[] = {
      {"an If closed after its While",
       ScriptText({"While $n < 2", "$n := $n + 1", "If 1", "<a>", "EndWhile", "<b>", "EndIf", "<c>"}), "aabc",
       false},
      {"a While closed after its If", ScriptText({"If 0", "While 1", "EndIf", "<a>", "EndWhile", "<b>"}), "a",
       false},
      {"an Until inside an If of its Repeat",
       ScriptText({"Repeat", "$n := $n + 1", "If 1", "<a>", "Until $n = 2", "EndIf", "<b>"}), "aab", false},
      {"an Else inside a While", ScriptText({"If 0", "While 0", "Else", "<a>", "EndWhile", "EndIf", "<b>"}),
       "ab", false},
      {"a For body left open inside an If",
       ScriptText({"If 0", "For $i = 1 to 2", "If 1", "EndFor", "EndIf", "<a>"}), "", false},
  };
  for (const TCase& c : cases) ExpectBothRunsAgree(c);
}

TEST(BlockPlan, EachProcedureCallHasItsOwnLoops) {
  // Each call runs the same compiled body, so an outer loop must keep its place while inner calls
  // go through the same For statement. $i lives in the call's own frame, and a planned run holds
  // its pass values in its own fors_.
  TRecordingScene t;
  t.AddProcedure(
      "Tree", {{"$d", kNumber}}, 0,
      "Var $i Number\r\nFor $i = 1 to 2\r\n@Value1 := @Value1 + 1\r\nIf $d > 0\r\nDo Tree $d - 1\r\n"
      "EndIf\r\nEndFor");
  t.Run("Do Tree 2");
  // Tree 0 adds 2, one for each pass. Tree 1 adds 2 * (1 + 2) = 6, and Tree 2 adds 2 * (1 + 6) =
  // 14.
  EXPECT_EQ(t.Value1, 14);
}

TEST(BlockPlan, DeeplyNestedForsRunStatementByStatement) {
  // The deepest nest that gets a plan, the first that does not, and one of 70 levels. A planned
  // run keeps one entry of fors_ for each nesting depth, kMaxPlannedFors in all, so binding must
  // give no plan to a deeper nest.
  for (const int depth : {kMaxPlannedFors, kMaxPlannedFors + 1, 70}) {
    std::string text = "AppVar $log String\r\nVar $i Number\r\n";
    // Each For makes a single pass, so the innermost statement logs one "a" at any depth, and the
    // loops can share $i.
    for (int level = 0; level < depth; ++level) text += "For $i = 1 to 1\r\n";
    text += "$log := $log + \"a\"\r\n";
    for (int level = 0; level < depth; ++level) text += "EndFor\r\n";
    ExpectBothRunsAgree({"nested Fors", text, "a", depth <= kMaxPlannedFors});
  }
}

TEST(BlockPlan, AStoppedSceneRunsNoFurtherPassOrBranch) {
  // The stop takes effect at the next pass or branch, not at once: the rest of the For body still
  // logs "b", and the statement before the Select still logs "a". StartPass and Select then find
  // the scene stopped and end the run, so "c" is missing from both logs.
  const TCase cases[] = {
      {"For", ScriptText({"For $i = 1 to 3", "<a>", "Stopper.Store1 := 1", "<b>", "EndFor", "<c>"}), "ab",
       true},
      {"Select", ScriptText({"Stopper.Store1 := 1", "<a>", "Select $n", "Case 0", "<b>", "EndSelect", "<c>"}),
       "a", true},
  };
  for (const TCase& c : cases) {
    // Indexed by usePlan: the walk's log is at 0 and the plan's at 1.
    std::string logs[2];
    for (const bool usePlan : {true, false}) {
      // A new scene each time, because RunWhole refuses to start a script in a scene that has
      // stopped.
      TRecordingScene t;
      t.Add("Stopper");
      // Set before the run, so that the script's own store to Stopper is what stops the scene
      // midway.
      t.Log.StopOn = "SetObjectProperty Stopper";
      logs[usePlan] = RunLogged(t, c.Text, usePlan).Log;
    }
    EXPECT_EQ(logs[true], c.Log) << c.Name;
    EXPECT_EQ(logs[false], c.Log) << c.Name;
  }
}

}  // namespace block_plan
}  // namespace
}  // namespace vxscene::script
