#include "scenes/script/running/RunSteps.h"

#include <algorithm>
#include <array>

namespace vxscene::script {
namespace {

constexpr std::uint32_t kPrefetchedStatements = 16;

// A run of a script that has a block plan: control statements jump where
// binding found. For bodies and Select branches run in the same loop; only
// a procedure or another event starts a run of its own.
class TPlannedRun final {
 public:
  TPlannedRun(TContext& context, TCompiledScript& script)
      : context_(context),
        locals_(*context.Locals),
        scene_(*context.Scene),
        script_(script),
        plan_(*script.Plan),
        statements_(script.Statements.data()),
        steps_(plan_.Steps.data()),
        shortConditions_(plan_.ShortConditions.data()),
        stopped_(std::uint32_t(script.Statements.size()) + 1) {}

  // False when the run stopped (Break or an error stop).
  bool Run();

 private:
  // A For between its passes: the loop variable's place and the values
  // of this pass and the last, whole numbers a double holds exactly, as
  // the variable does.
  struct TForPass {
    std::size_t Slot;
    double Value;
    double Last;
  };

  void PrefetchFirst(std::uint32_t end) const;
  bool Holds(std::uint32_t i);
  std::uint32_t Skip(std::uint32_t i, const TBlockStep& step);
  std::uint32_t For(std::uint32_t i, TMacroRec& statement, const TBlockStep& step);
  std::uint32_t NextPass(std::uint32_t i, const TBlockStep& step);
  std::uint32_t Select(TMacroRec& statement, const TBlockStep& step);
  bool StartPass(const TForPass& pass);
  bool DeclareSkipped(std::uint32_t from, std::uint32_t to);
  const TSelectBranch* Branch(TMacroRec& statement, const TSelectPlan& select);

  // A run's context has its scene and locals, and keeps them.
  TContext& context_;
  TVariableList& locals_;
  const TScriptedScene& scene_;
  const TCompiledScript& script_;
  const TBlockPlan& plan_;
  TMacroRec* statements_;
  const TBlockStep* steps_;
  const TShortCondition* shortConditions_;
  // The step a run that stops goes on with, the plan's kStop.
  const std::uint32_t stopped_;
  std::array<TForPass, kMaxPlannedFors> fors_;
};

// Each kind's handler ends in a dispatch of its own to the next step's
// handler, which the processor foresees by where it stands; the handler of
// a statement counts it first.
#define VX_GO_ON(next)                    \
  do {                                    \
    i = (next);                           \
    goto* kHandlers[int(steps_[i].Kind)]; \
  } while (false)
#define VX_SPEND \
  if (!SpendStatement()) return false

bool TPlannedRun::Run() {
  // By kind, in the order of TStepKind.
  static const void* const kHandlers[] = {
      &&statement, &&assign_number,   &&store_property, &&set_element, &&nothing,     &&if_step,
      &&else_step, &&while_step,      &&loop,           &&until,       &&stray_until, &&for_step,
      &&next_pass, &&for_without_end, &&select,         &&branch_end,  &&break_step,  &&declare,
      &&do_step,   &&end_step,        &&stop_step};
  static_assert(std::size(kHandlers) == std::size_t(TStepKind::kStop) + 1);
  PrefetchFirst(std::uint32_t(script_.Statements.size()));
  std::uint32_t i = 0;
  VX_GO_ON(0);
statement:
  VX_SPEND;
  CarryOutInFull(statements_[i], context_);
  VX_GO_ON(steps_[i].Target);
assign_number:
  VX_SPEND;
  if (!QuickAssignNumber(statements_[i], context_)) CarryOutInFull(statements_[i], context_);
  VX_GO_ON(steps_[i].Target);
store_property:
  VX_SPEND;
  if (!StoreProperty(statements_[i], context_)) CarryOutInFull(statements_[i], context_);
  VX_GO_ON(steps_[i].Target);
set_element:
  VX_SPEND;
  if (!SetArrayElement(statements_[i], context_)) CarryOutInFull(statements_[i], context_);
  VX_GO_ON(steps_[i].Target);
nothing:
  VX_SPEND;
  VX_GO_ON(i + 1);
if_step:
while_step:
  VX_SPEND;
  VX_GO_ON(Holds(i) ? i + 1 : Skip(i, steps_[i]));
else_step:
  VX_SPEND;
  VX_GO_ON(Skip(i, steps_[i]));
loop:
branch_end:
  VX_SPEND;
  VX_GO_ON(steps_[i].Target);
until:
  VX_SPEND;
  VX_GO_ON(Holds(i) ? i + 1 : steps_[i].Target);
stray_until:
  VX_SPEND;
  ConditionHolds(statements_[i], context_);
  return false;
for_step:
  VX_SPEND;
  VX_GO_ON(For(i, statements_[i], steps_[i]));
next_pass:
  VX_SPEND;
  VX_GO_ON(NextPass(i, steps_[i]));
for_without_end:
  VX_SPEND;
  VX_GO_ON(StartFor(statements_[i], context_) ? steps_[i].Target : stopped_);
select:
  VX_SPEND;
  VX_GO_ON(Select(statements_[i], steps_[i]));
break_step:
  VX_SPEND;
  return false;
declare:
  VX_SPEND;
  VX_GO_ON(Declare(statements_[i], context_, script_) ? i + 1 : stopped_);
do_step:
  VX_SPEND;
  CallBound(statements_[i], context_);
  VX_GO_ON(i + 1);
end_step:
  return true;
stop_step:
  return false;
}

#undef VX_SPEND
#undef VX_GO_ON

// A frame runs the scripts of many objects, each its own copy, seldom still
// in the cache: the first statements' bound fields are asked for at once
// rather than one after the other.
void TPlannedRun::PrefetchFirst(std::uint32_t end) const {
  for (std::uint32_t i = 0; i < std::min(end, kPrefetchedStatements); ++i)
    __builtin_prefetch(&statements_[i].BoundHandle);
}

// A step's condition; one the plan found a short comparison is folded at
// once while its variables are at their slots, with the number it
// compares with and the orders it accepts as the plan found them.
[[gnu::always_inline]] inline bool TPlannedRun::Holds(std::uint32_t i) {
  const TShortCondition& condition = shortConditions_[i];
  if (!condition.Formula || !AtSlots(*condition.Formula, locals_))
    return QuickConditionHolds(statements_[i], context_);
  const TVariableRec* items = locals_.Items.data();
  if (condition.VariableAgainstNumber) {
    const double variable = items[condition.Formula->Steps[0].Slot].Number;
    return Accepts(condition.Accepted, NumberOrder(variable, condition.Number));
  }
  const TShortOperands operands = ShortOperands(*condition.Formula, items);
  const double right = condition.AgainstNumber ? condition.Number : ShortOperand(*operands.Right, items);
  return Accepts(condition.Accepted, NumberOrder(operands.Left, right));
}

// A block not taken is skipped, with what it declares declared.
std::uint32_t TPlannedRun::Skip(std::uint32_t i, const TBlockStep& step) {
  if (step.SkipsDeclarations && !DeclareSkipped(i, step.Target)) return stopped_;
  return step.Target;
}

std::uint32_t TPlannedRun::For(std::uint32_t i, TMacroRec& statement, const TBlockStep& step) {
  const std::optional<std::size_t> slot = StartFor(statement, context_);
  if (!slot) return stopped_;
  // The bounds are taken now: a pass may prepare the For again through a
  // recursive call.
  TForPass& pass = fors_[step.ForDepth];
  pass = {*slot, double(statement.Value1), double(statement.Value2)};
  if (i + 1 == step.Target || pass.Value > pass.Last) return step.Target + 1;
  return StartPass(pass) ? i + 1 : stopped_;
}

std::uint32_t TPlannedRun::NextPass(std::uint32_t i, const TBlockStep& step) {
  TForPass& pass = fors_[step.ForDepth];
  if (++pass.Value > pass.Last) return i + 1;
  return StartPass(pass) ? step.Target + 1 : stopped_;
}

std::uint32_t TPlannedRun::Select(TMacroRec& statement, const TBlockStep& step) {
  const TSelectPlan& select = plan_.Selects[step.Target];
  const TSelectBranch* branch = Branch(statement, select);
  if (!branch || branch->First == branch->End) return select.Next;
  return scene_.ScriptsRunning() ? branch->First : stopped_;
}

// A pass starts with the loop variable set; a scene stopped meanwhile stops
// the run.
bool TPlannedRun::StartPass(const TForPass& pass) {
  locals_.Items[pass.Slot].Number = pass.Value;
  return scene_.ScriptsRunning();
}

// What the statements after `from` and before `to` declare, when a run
// skips them.
bool TPlannedRun::DeclareSkipped(std::uint32_t from, std::uint32_t to) {
  const std::uint32_t* before = plan_.DeclarationsBefore.data();
  for (std::uint32_t k = before[from + 1]; k < before[to]; ++k)
    if (!Declare(statements_[plan_.Declarations[k]], context_, script_)) return false;
  return true;
}

// The first branch that is a CaseElse or whose Case holds the Select's
// value; null when none is.
const TSelectBranch* TPlannedRun::Branch(TMacroRec& statement, const TSelectPlan& select) {
  const std::int32_t value = SelectValue(statement, context_);
  const TCaseValue* values = select.Values.data();
  for (std::uint32_t k = 0; k < select.ValuesBeforeCaseElse; ++k)
    if (values[k].Value == value) return &select.Branches[values[k].Branch];
  return select.CaseElse == kNoCaseElse ? nullptr : &select.Branches[select.CaseElse];
}

}  // namespace

bool RunPlanned(TContext& context, TCompiledScript& script) { return TPlannedRun(context, script).Run(); }

}  // namespace vxscene::script
