/*
 * Sets up the frame of an event run and holds steps that running a script is made of. An event run
 * starts with a fresh local list, fills in the system variables of its runner code, runs the
 * script and, for two codes, hands a variable's number back to the scene. The other functions
 * carry out declarations, bound calls, the start of a For and nested or plain runs. Scene and
 * application variables live in lists the scene keeps, made on first use, while locals end with
 * their run.
 */
#include "scenes/script/Interpreter.h"

#include <algorithm>
#include <optional>

#include "scenes/core/scripting/ScriptedScene.h"
#include "scenes/script/NumberFolding.h"
#include "scenes/script/ScriptBinder.h"
#include "scenes/script/ScriptObjects.h"
#include "scenes/script/ScriptReferences.h"
#include "scenes/script/commands/CommandTable.h"
#include "scenes/script/running/RunSteps.h"

namespace vxscene::script {
namespace {

// One row ties a variable to a runner code and to the event value it starts with: kValue1 is the
// scene's event number 1, kValue2 number 2 and kText the event string.
struct TSystemVariable {
  int Runner;
  const char* Name;
  enum TSource : std::uint8_t { kValue1, kValue2, kText } Source;
};

// The system variables each runner code adds to the local scope.
constexpr TSystemVariable kSystemVariables[] = {
    {SEV_MOVE, "$Dx", TSystemVariable::kValue1},
    {SEV_MOVE, "$Dy", TSystemVariable::kValue2},
    {SEV_MOUSEDOWN, "$MouseX", TSystemVariable::kValue1},
    {SEV_MOUSEDOWN, "$MouseY", TSystemVariable::kValue2},
    {SEV_MOUSEUP, "$MouseX", TSystemVariable::kValue1},
    {SEV_MOUSEUP, "$MouseY", TSystemVariable::kValue2},
    {SEV_SCENEMOUSEDOWN, "$MouseX", TSystemVariable::kValue1},
    {SEV_SCENEMOUSEDOWN, "$MouseY", TSystemVariable::kValue2},
    {SEV_SCENEMOUSEMOVE, "$MouseX", TSystemVariable::kValue1},
    {SEV_SCENEMOUSEMOVE, "$MouseY", TSystemVariable::kValue2},
    {SEV_SCENEMOUSEUP, "$MouseX", TSystemVariable::kValue1},
    {SEV_SCENEMOUSEUP, "$MouseY", TSystemVariable::kValue2},
    {SEV_COLLIDE, "$CollidedObject", TSystemVariable::kValue1},
    {SEV_COLLIDE, "$CollidedEdge", TSystemVariable::kValue2},
    {SEV_DROP, "$DropOnObject", TSystemVariable::kValue1},
    {SEV_SOUNDEND, "$SoundID", TSystemVariable::kValue1},
    {SEV_DATA, "$DataID", TSystemVariable::kValue1},
    {SEV_DATA, "$DataText", TSystemVariable::kText},
    {SEV_DRAWITEM, "$ItemText", TSystemVariable::kText},
    {SEV_DRAWITEM, "$ItemHeight", TSystemVariable::kValue1},
    {SEV_DRAWITEM, "$ItemIndex", TSystemVariable::kValue2},
    {SEV_FRAMECHANGE, "$OldFrame", TSystemVariable::kValue1},
    {SEV_FRAMECHANGE, "$NewFrame", TSystemVariable::kValue2},
    {SEV_KEYPRESS, "$Key", TSystemVariable::kValue1},
    {SEV_SCROLL, "$ScrollX", TSystemVariable::kValue1},
    {SEV_SCROLL, "$ScrollY", TSystemVariable::kValue2},
    {SEV_APPLICATION, "$ApplicationID", TSystemVariable::kValue1},
    {SEV_APPLICATION, "$ApplicationValue", TSystemVariable::kValue2},
};

// The runner codes below 64 that add system variables, a bit each: most
// runs (an object's action on every frame among them) add none.
constexpr std::uint64_t kRunnersWithVariables = [] {
  std::uint64_t runners = 0;
  for (const TSystemVariable& entry : kSystemVariables) runners |= std::uint64_t(1) << entry.Runner;
  return runners;
}();
// Keeps the shifts above defined: shifting a 64-bit value by 64 or more, or by a negative count,
// is not.
static_assert(std::all_of(std::begin(kSystemVariables), std::end(kSystemVariables),
                          [](const TSystemVariable& entry) {
                            return entry.Runner >= 0 && entry.Runner < 64;
                          }));

void AddSystemVariables(TVariableList& locals, TScriptedScene& scene, int runnerCode) {
  // A code outside 0 to 63 must not be shifted by, so it goes on to the table, where the assertion
  // above ensures that no row matches.
  if (runnerCode >= 0 && runnerCode < 64 && !(kRunnersWithVariables >> runnerCode & 1)) return;
  for (const TSystemVariable& entry : kSystemVariables) {
    if (entry.Runner != runnerCode) continue;
    if (entry.Source == TSystemVariable::kText) {
      locals.Add(entry.Name, kString).Text = scene.EventString();
    } else {
      locals.Add(entry.Name, kNumber).Number =
          scene.EventNumber(entry.Source == TSystemVariable::kValue1 ? 1 : 2);
    }
  }
}

// A variable of a run hands its number back to the scene as an event value.
void ReadBack(TVariableList& locals, const char* name, TScriptedScene& scene, int eventIndex) {
  // The number is rounded to 32 bits; when the name is not found, the event value stays as it was.
  if (const TVariableRec* variable = locals.Find(NameKey(name)))
    scene.SetEventNumber(eventIndex, RoundToInt32(variable->Number));
}

TVariableList& SceneVariables(TScriptedScene& scene) {
  // The list is handed to the scene before it is used, so the reference returned is to the one the
  // scene keeps.
  if (!scene.SceneVariables()) scene.KeepSceneVariables(std::make_unique<TVariableList>());
  return *VariablesOf(scene.SceneVariables());
}

TVariableList& ApplicationVariables(TScriptedScene& scene) {
  if (!scene.ApplicationVariables()) scene.KeepApplicationVariables(std::make_shared<TVariableList>());
  return *VariablesOf(scene.ApplicationVariables());
}

}  // namespace

// Runs the statements straight down, with no jumps of its own. When SpendStatement refuses, that
// statement and the rest are left undone and the result is false.
bool RunAssignments(TContext& context, TCompiledScript& script) {
  for (TMacroRec& statement : script.Statements) {
    if (!SpendStatement()) return false;
    CarryOut(statement, context);
  }
  return true;
}

bool RunNested(TContext& context, TCompiledScript& script) {
  // A named object, so that it lives until the run below has returned.
  const TNestedRun nested;
  if (!nested.Admitted()) return false;
  if (script.Plan) return RunPlanned(context, script);
  // Needs at least one statement: with none, the unsigned size less 1 would wrap round to the
  // largest index.
  return RunBlocks(context, script, 0, script.Statements.size() - 1);
}

// Takes only declaring statements, as every code other than Var and Global lands in the
// application scope. A statement without a name declares nothing and still gives true.
bool Declare(const TMacroRec& statement, TContext& context, const TCompiledScript& script) {
  if (statement.Target.empty()) return true;
  const TValueType type = DeclaredType(statement.Expr1);
  if (statement.Code == kCmdVar) {
    // A name the scope holds already is found there first: a second one
    // would only take memory, a loop's pass after pass.
    if (!context.Locals->Find(statement.TargetKey))
      context.Locals->Add(statement.Target, statement.TargetKey, type);
  } else if (statement.Code == kCmdGlobal) {
    // Checked before SceneVariables is called, so a refused Global does not even create the list.
    if (!script.IsInitScript) return false;
    SceneVariables(*context.Scene).Add(statement.Target, type);
  } else {
    TVariableList& application = ApplicationVariables(*context.Scene);
    // A name already there keeps its value and type, so running the declaration again does not
    // reset it.
    if (!application.Find(statement.TargetKey)) application.Add(statement.Target, type);
  }
  return true;
}

void CallBound(const TMacroRec& statement, TContext& context) {
  if (!statement.Procedure) return;
  // The first token stands for the whole call, and its formula is the list with one token per
  // argument. Without a formula the procedure is called with no arguments.
  const TFormula* arguments = statement.Formula1 ? statement.Formula1->Tokens[0].SubFormula.get() : nullptr;
  CallProcedure(*statement.Procedure, context, arguments, nullptr);
}

std::optional<std::size_t> StartFor(TMacroRec& statement, TContext& context) {
  TVariableList& locals = *context.Locals;
  const TVariableRec* variable = locals.Find(statement.TargetKey);
  // The loop variable must already be a local; otherwise the operands are not evaluated at all.
  if (!variable) return std::nullopt;
  PrepareOperands(statement, context);
  // An index stays right when the list later grows and moves its records. The pointer is still
  // good here because evaluating the operands leaves this list in place: functions they call run
  // in frames of their own.
  return std::size_t(variable - locals.Items.data());
}

void RunEventScript(TScriptedScene& scene, TAnimateObj* self, TCompiledScript& script, int runnerCode) {
  TVariableList locals;
  AddSystemVariables(locals, scene, runnerCode);
  TContext context{&scene, self, &locals};
  RunScript(context, script);
  // Read back even when the script stopped early, and under the index the variable came from: a
  // script that sets $Key to 0 leaves event number 1 at 0.
  if (runnerCode == SEV_APPLICATION) ReadBack(locals, "$ApplicationValue", scene, 2);
  if (runnerCode == SEV_KEYPRESS) ReadBack(locals, "$Key", scene, 1);
}

bool RunScript(TContext& context, TCompiledScript& script) { return RunWhole(context, script); }

}  // namespace vxscene::script
