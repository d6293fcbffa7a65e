// What the two ways of running a script's statements share (the planned
// run, which jumps where binding found, and the block run, statement by
// statement with block flags, for scripts whose blocks cross), and what a
// procedure call shares with them: a level of the run chain, a whole run as
// an event or a call starts it, what a statement does when carried out,
// declarations, Do and the start of a For.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "scenes/core/scripting/ScriptedScene.h"
#include "scenes/script/Evaluator.h"
#include "scenes/script/Interpreter.h"
#include "scenes/script/NumberFolding.h"
#include "scenes/script/RunBounds.h"
#include "scenes/script/ScriptBinder.h"
#include "scenes/script/ScriptObjects.h"
#include "scenes/script/ScriptReferences.h"
#include "scenes/script/commands/CommandTable.h"

namespace vxscene::script {

// One level of the chain while a run lasts; the first level starts the
// chain. A run past the nesting depth or the budget is refused.
class TNestedRun final {
 public:
  TNestedRun() : entered_(runChain.Depth < kMaxRunNesting) {
    if (entered_ && runChain.Depth++ == 0) StartChain();
  }
  // A chain that stopped leaves none of the arrays it made behind; a chain
  // that ends lets the tables it wrote go.
  ~TNestedRun() {
    if (!entered_ || --runChain.Depth > 0) return;
    EndChainBatches();
    if (ChainStopped()) FreeArraysMadeInRun(runChain.TopLevelRuns);
  }
  TNestedRun(const TNestedRun&) = delete;
  TNestedRun& operator=(const TNestedRun&) = delete;

  bool Admitted() const { return entered_ && runChain.StatementsLeft > 0; }
  static bool Room() { return runChain.Depth < kMaxRunNesting; }

 private:
  const bool entered_;
};

// The value a Select compares: a scene value, a variable, or the target's
// property, rounded. A Select has no operands: only an object needs
// resolving.
[[gnu::always_inline]] inline std::int32_t SelectValue(TMacroRec& statement, TContext& context) {
  const int code = statement.PropCode;
  if (code == kTargetIsVariable) {
    if (const TVariableRec* variable = FindVariable(context, statement.TargetKey, statement.TargetCache))
      return RoundToInt32(variable->Number);
    ReportMissingVariable(context, statement.Target);
    return 0;
  }
  if (IsSceneValueCode(code)) return RoundToInt32(context.Scene->SceneValue(code).Number);
  ResolveTarget(statement, context);
  const TAnimateObj* object = TargetObject(statement, context);
  // A property that reads as a text selects as 0.
  double number = 0;
  return object && context.Scene->ObjectNumber(*object, code, number) ? RoundToInt32(number) : 0;
}

// Declarations take effect whether their block runs or not; false when a
// Global outside the OnInit script stops the run.
bool Declare(const TMacroRec& statement, TContext& context, const TCompiledScript& script);

// A statement prepared and carried out as any command is; one whose
// operands stopped the chain carries out nothing.
[[gnu::always_inline]] inline void CarryOutInFull(TMacroRec& statement, TContext& context) {
  PrepareStatement(statement, context);
  if (!ChainHalted()) ExecuteStatement(statement, context);
}

// A statement carried out at once where its kind allows, else in full.
[[gnu::always_inline]] inline void CarryOut(TMacroRec& statement, TContext& context) {
  if (statement.SetsElement      ? SetArrayElement(statement, context)
      : statement.StoresProperty ? StoreProperty(statement, context)
                                 : QuickAssignNumber(statement, context))
    return;
  CarryOutInFull(statement, context);
}

// A Do: the procedure it names called with its arguments.
void CallBound(const TMacroRec& statement, TContext& context);

// A For's loop variable, a local one, by its place in the list (the body
// may add locals and move them); its bounds are prepared. Nothing, and
// nothing prepared, without the variable.
std::optional<std::size_t> StartFor(TMacroRec& statement, TContext& context);

// Number assignments inside a run: each counts against the budget as in any
// run, and as they start no run they need no level of their own.
bool RunAssignments(TContext& context, TCompiledScript& script);
// A run on a level of its own; kept out of RunWhole, whose short path then
// sets up none of its state.
[[gnu::noinline]] bool RunNested(TContext& context, TCompiledScript& script);

// RunScript, written out where a call runs its body.
[[gnu::always_inline]] inline bool RunWhole(TContext& context, TCompiledScript& script) {
  if (script.Statements.empty() || !context.Scene || !context.Scene->ScriptsRunning()) return false;
  if (script.AssignsNumbersOnly && runChain.Depth > 0 && TNestedRun::Room())
    return RunAssignments(context, script);
  return RunNested(context, script);
}

// A run of a script that has a block plan, and one of a script whose
// blocks cross, from statement first to last; false when it stopped.
bool RunPlanned(TContext& context, TCompiledScript& script);
bool RunBlocks(TContext& context, TCompiledScript& script, std::size_t first, std::size_t last);

}  // namespace vxscene::script
