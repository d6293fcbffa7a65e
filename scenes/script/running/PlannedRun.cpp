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
        script_(script),
        plan_(*script.Plan),
        statements_(script.Statements.data()),
        steps_(plan_.Steps.data()) {}

  // False when the run stopped (Break or an error stop).
  bool Run();

 private:
  // The statement a step goes on with; kStopped when the run stops there.
  static constexpr std::uint32_t kStopped = ~std::uint32_t(0);

  // A For between its passes: the loop variable's place and the values
  // of this pass and the last.
  struct TForPass {
    std::size_t Slot;
    std::int64_t Value;
    std::int64_t Last;
  };

  void PrefetchFirst(std::uint32_t end) const;
  std::uint32_t Step(std::uint32_t i);
  std::uint32_t Skip(std::uint32_t i, const TBlockStep& step);
  std::uint32_t For(std::uint32_t i, TMacroRec& statement, const TBlockStep& step);
  std::uint32_t NextPass(std::uint32_t i, const TBlockStep& step);
  std::uint32_t Select(TMacroRec& statement, const TBlockStep& step);
  bool StartPass(const TForPass& pass);
  bool DeclareSkipped(std::uint32_t from, std::uint32_t to);
  const TSelectBranch* Branch(TMacroRec& statement, const TSelectPlan& select);

  TContext& context_;
  const TCompiledScript& script_;
  const TBlockPlan& plan_;
  TMacroRec* statements_;
  const TBlockStep* steps_;
  std::array<TForPass, kMaxPlannedFors> fors_;
};

bool TPlannedRun::Run() {
  const auto end = std::uint32_t(script_.Statements.size());
  PrefetchFirst(end);
  // A stop leaves the loop as a jump past the end does.
  std::uint32_t i = 0;
  while (i < end) {
    if (!SpendStatement()) return false;
    i = Step(i);
  }
  return i != kStopped;
}

// A frame runs the scripts of many objects, each its own copy, seldom still
// in the cache: the first statements' bound fields are asked for at once
// rather than one after the other.
void TPlannedRun::PrefetchFirst(std::uint32_t end) const {
  for (std::uint32_t i = 0; i < std::min(end, kPrefetchedStatements); ++i)
    __builtin_prefetch(&statements_[i].BoundHandle);
}

// One statement carried out, by the kind of its step.
[[gnu::always_inline]] inline std::uint32_t TPlannedRun::Step(std::uint32_t i) {
  TMacroRec& statement = statements_[i];
  const TBlockStep& step = steps_[i];
  switch (step.Kind) {
    case TStepKind::kStatement:
      CarryOut(statement, context_);
      return i + 1;
    case TStepKind::kStatementJump:
      CarryOut(statement, context_);
      return step.Target;
    case TStepKind::kNothing:
      return i + 1;
    case TStepKind::kIf:
    case TStepKind::kWhile:
      return QuickConditionHolds(statement, context_) ? i + 1 : Skip(i, step);
    case TStepKind::kElse:
      return Skip(i, step);
    case TStepKind::kLoop:
    case TStepKind::kBranchEnd:
      return step.Target;
    case TStepKind::kUntil:
      return QuickConditionHolds(statement, context_) ? i + 1 : step.Target;
    case TStepKind::kStrayUntil:
      ConditionHolds(statement, context_);
      return kStopped;
    case TStepKind::kFor:
      return For(i, statement, step);
    case TStepKind::kNextPass:
      return NextPass(i, step);
    case TStepKind::kForWithoutEnd:
      return StartFor(statement, context_) ? step.Target : kStopped;
    case TStepKind::kSelect:
      return Select(statement, step);
    case TStepKind::kBreak:
      return kStopped;
    case TStepKind::kDeclare:
      return Declare(statement, context_, script_) ? i + 1 : kStopped;
    case TStepKind::kDo:
      CallBound(statement, context_);
      return i + 1;
  }
  // The plan holds no other kind: the jump needs no range check.
  __builtin_unreachable();
}

// A block not taken is skipped, with what it declares declared.
std::uint32_t TPlannedRun::Skip(std::uint32_t i, const TBlockStep& step) {
  if (step.SkipsDeclarations && !DeclareSkipped(i, step.Target)) return kStopped;
  return step.Target;
}

std::uint32_t TPlannedRun::For(std::uint32_t i, TMacroRec& statement, const TBlockStep& step) {
  const std::optional<std::size_t> slot = StartFor(statement, context_);
  if (!slot) return kStopped;
  // The bounds are taken now: a pass may prepare the For again through a
  // recursive call.
  TForPass& pass = fors_[step.ForDepth];
  pass = {*slot, statement.Value1, statement.Value2};
  if (i + 1 == step.Target || pass.Value > pass.Last) return step.Target + 1;
  return StartPass(pass) ? i + 1 : kStopped;
}

std::uint32_t TPlannedRun::NextPass(std::uint32_t i, const TBlockStep& step) {
  TForPass& pass = fors_[step.ForDepth];
  if (++pass.Value > pass.Last) return i + 1;
  return StartPass(pass) ? step.Target + 1 : kStopped;
}

std::uint32_t TPlannedRun::Select(TMacroRec& statement, const TBlockStep& step) {
  const TSelectPlan& select = plan_.Selects[step.Target];
  const TSelectBranch* branch = Branch(statement, select);
  if (!branch || branch->First == branch->End) return select.Next;
  return context_.Scene->ScriptsRunning() ? branch->First : kStopped;
}

// A pass starts with the loop variable set; a scene stopped meanwhile stops
// the run.
bool TPlannedRun::StartPass(const TForPass& pass) {
  context_.Locals->Items[pass.Slot].Number = double(pass.Value);
  return context_.Scene->ScriptsRunning();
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
  std::uint32_t taken = select.CaseElse;
  for (const TCaseValue& match : select.Values) {
    if (match.Branch > taken) break;
    if (match.Value == value) {
      taken = match.Branch;
      break;
    }
  }
  return taken == kNoCaseElse ? nullptr : &select.Branches[taken];
}

}  // namespace

bool RunPlanned(TContext& context, TCompiledScript& script) { return TPlannedRun(context, script).Run(); }

}  // namespace vxscene::script
