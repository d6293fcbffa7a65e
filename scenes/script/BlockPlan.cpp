#include "scenes/script/BlockPlan.h"

#include <algorithm>

#include "scenes/script/NumberFolding.h"
#include "scenes/script/commands/CommandTable.h"

namespace vxscene::script {
namespace {

constexpr std::uint32_t kNoElse = UINT32_MAX;
// For bodies and Select branches planned inside one another at most this
// deep; a deeper script runs statement by statement.
constexpr int kMaxPlannedNesting = 64;

// An If, While or Repeat whose end the planner has not reached yet.
struct TOpenBlock {
  int Code;
  std::uint32_t At;
  std::uint32_t FirstElse = kNoElse;
};

bool IsDeclaration(int code) { return code == kCmdVar || code == kCmdGlobal || code == kCmdAppVar; }

// An If or While still open: a false condition there skips what follows.
bool HasOpenCondition(const std::vector<TOpenBlock>& open) {
  return std::any_of(open.begin(), open.end(),
                     [](const TOpenBlock& block) { return block.Code != kCmdRepeat; });
}

// A statement by how a run carries it out.
TStepKind StatementKind(const TMacroRec& statement) {
  if (statement.AssignsNumber) return TStepKind::kAssignNumber;
  if (statement.StoresProperty) return TStepKind::kStoreProperty;
  return statement.SetsElement ? TStepKind::kSetElement : TStepKind::kStatement;
}

bool IsStatement(TStepKind kind) {
  return kind == TStepKind::kStatement || kind == TStepKind::kAssignNumber ||
         kind == TStepKind::kStoreProperty || kind == TStepKind::kSetElement;
}

TStepKind SimpleKind(const TMacroRec& statement) {
  switch (statement.Code) {
    case kCmdComment:
    case kCmdEndFor:
    case kCmdCase:
    case kCmdCaseElse:
    case kCmdEndSelect:
      return TStepKind::kNothing;
    case kCmdBreak:
      return TStepKind::kBreak;
    case kCmdDo:
      return TStepKind::kDo;
    default:
      return IsDeclaration(statement.Code) ? TStepKind::kDeclare : StatementKind(statement);
  }
}

TShortCondition ShortConditionOf(const TMacroRec& statement) {
  const TFormula* condition = statement.Formula1.get();
  if (!condition || statement.Formula2 || !condition->Short || condition->ShortOperator < kOpGreater)
    return {};
  const std::vector<TNumberStep>& steps = condition->Steps;
  const bool againstNumber = steps.back().Source() == TNumberStep::kLiteral;
  const bool ofVariable = steps.size() == 2 && steps[0].Source() == TNumberStep::kVariable;
  return {condition, againstNumber ? steps.back().Value : 0, AcceptedOrders(condition->ShortOperator),
          againstNumber, againstNumber && ofVariable};
}

class TPlanner final {
 public:
  TPlanner(const TStatementList& script, TBlockPlan& plan) : script_(script), plan_(plan) {}

  // Plans statements first..end-1 as one block run: blocks still open at
  // its end close there. False when blocks cross; leavesOpen tells whether
  // an If or While closes only at the end.
  bool Block(std::uint32_t first, std::uint32_t end, bool& leavesOpen);

 private:
  bool Statement(std::uint32_t& i, std::uint32_t end, std::vector<TOpenBlock>& open);
  bool Until(std::uint32_t i, std::vector<TOpenBlock>& open);
  bool For(std::uint32_t& i, std::uint32_t end, bool enclosed);
  bool Select(std::uint32_t& i, std::uint32_t end, bool enclosed);
  bool Nested(std::uint32_t first, std::uint32_t end, bool enclosed);
  void Close(const TOpenBlock& block, std::uint32_t next);
  void Set(std::uint32_t i, TStepKind kind, std::uint32_t target = 0) {
    plan_.Steps[i] = {kind, std::uint8_t(fors_), false, target};
  }

  const TStatementList& script_;
  TBlockPlan& plan_;
  int depth_ = 0;  // For bodies and Select branches around the block
  int fors_ = 0;   // For bodies around the block
};

bool TPlanner::Block(std::uint32_t first, std::uint32_t end, bool& leavesOpen) {
  std::vector<TOpenBlock> open;
  for (std::uint32_t i = first; i < end; ++i)
    if (!Statement(i, end, open)) return false;
  leavesOpen = HasOpenCondition(open);
  for (const TOpenBlock& block : open) Close(block, end);
  return true;
}

bool TPlanner::Statement(std::uint32_t& i, std::uint32_t end, std::vector<TOpenBlock>& open) {
  const int code = script_[i].Code;
  // Else and EndIf belong to the innermost open If, EndWhile to its While.
  const bool closesInner = !open.empty() && open.back().Code == (code == kCmdEndWhile ? kCmdWhile : kCmdIf);
  switch (code) {
    case kCmdIf:
    case kCmdWhile:
    case kCmdRepeat:
      open.push_back({code, i});
      Set(i, code == kCmdIf ? TStepKind::kIf : code == kCmdWhile ? TStepKind::kWhile : TStepKind::kNothing);
      return true;
    case kCmdElse:
      if (!closesInner) return false;
      // Once an If's own branch has run, its first Else skips the rest;
      // after a false condition every Else lets the run go on.
      Set(i, open.back().FirstElse == kNoElse ? TStepKind::kElse : TStepKind::kNothing);
      if (open.back().FirstElse == kNoElse) open.back().FirstElse = i;
      return true;
    case kCmdEndIf:
    case kCmdEndWhile:
      if (!closesInner) return false;
      Close(open.back(), i + 1);
      Set(i, code == kCmdEndIf ? TStepKind::kNothing : TStepKind::kLoop, open.back().At);
      open.pop_back();
      return true;
    case kCmdUntil:
      return Until(i, open);
    case kCmdFor:
    case kCmdSelect: {
      const bool enclosed = HasOpenCondition(open);
      return code == kCmdFor ? For(i, end, enclosed) : Select(i, end, enclosed);
    }
    default: {
      const TStepKind kind = SimpleKind(script_[i]);
      Set(i, kind, IsStatement(kind) ? i + 1 : 0);
      return true;
    }
  }
}

bool TPlanner::Until(std::uint32_t i, std::vector<TOpenBlock>& open) {
  if (!open.empty() && open.back().Code == kCmdRepeat) {
    Set(i, TStepKind::kUntil, open.back().At + 1);
    open.pop_back();
    return true;
  }
  // An Until inside another block of its Repeat would jump into that block.
  if (std::any_of(open.begin(), open.end(), [](const TOpenBlock& b) { return b.Code == kCmdRepeat; }))
    return false;
  Set(i, TStepKind::kStrayUntil);
  return true;
}

// A For body runs as a block of its own; when a false condition around the
// For skips it, its blocks must close inside it.
bool TPlanner::For(std::uint32_t& i, std::uint32_t end, bool enclosed) {
  const std::ptrdiff_t close = script_[i].MatchingEnd;
  if (close < 0) {
    Set(i, TStepKind::kForWithoutEnd, end);
    return true;
  }
  if (std::uint32_t(close) >= end || fors_ == kMaxPlannedFors) return false;
  ++fors_;
  const bool fits = Nested(i + 1, std::uint32_t(close), enclosed);
  --fors_;
  if (!fits) return false;
  Set(i, TStepKind::kFor, std::uint32_t(close));
  Set(std::uint32_t(close), TStepKind::kNextPass, i);
  i = std::uint32_t(close);
  return true;
}

// Each branch runs as a block of its own, up to the next Case or CaseElse of
// this Select, its EndSelect or the end of the block. The statements before
// the first branch run only as skipped ones (their declarations).
bool TPlanner::Select(std::uint32_t& i, std::uint32_t end, bool enclosed) {
  const TMacroRec& select = script_[i];
  std::vector<std::size_t> marks;
  for (const std::size_t mark : select.Branches) {
    if (mark >= end) break;
    marks.push_back(mark);
  }
  const bool ended = !marks.empty() && script_[marks.back()].Code == kCmdEndSelect;
  const std::uint32_t stop = ended ? std::uint32_t(marks.back()) : end;
  if (ended) marks.pop_back();
  if (!Nested(i + 1, marks.empty() ? stop : std::uint32_t(marks.front()), enclosed)) return false;
  TSelectPlan selectPlan;
  selectPlan.Next = ended ? stop + 1 : end;
  for (std::size_t k = 0; k < marks.size(); ++k) {
    const std::uint32_t first = std::uint32_t(marks[k] + 1);
    const std::uint32_t branchEnd = k + 1 < marks.size() ? std::uint32_t(marks[k + 1]) : stop;
    if (!Nested(first, branchEnd, enclosed)) return false;
    const TMacroRec& branch = script_[marks[k]];
    const auto index = std::uint32_t(selectPlan.Branches.size());
    if (branch.Code == kCmdCase)
      for (const std::int32_t value : branch.CaseValues) selectPlan.Values.push_back({value, index});
    else if (selectPlan.CaseElse == kNoCaseElse)
      selectPlan.CaseElse = index;
    selectPlan.Branches.push_back({first, branchEnd});
    Set(std::uint32_t(marks[k]), TStepKind::kBranchEnd, selectPlan.Next);
  }
  if (ended) Set(stop, TStepKind::kNothing);
  selectPlan.ValuesBeforeCaseElse = std::uint32_t(
      std::partition_point(selectPlan.Values.begin(), selectPlan.Values.end(),
                           [&](const TCaseValue& match) { return match.Branch < selectPlan.CaseElse; }) -
      selectPlan.Values.begin());
  Set(i, TStepKind::kSelect, std::uint32_t(plan_.Selects.size()));
  plan_.Selects.push_back(std::move(selectPlan));
  i = ended ? stop : end - 1;
  return true;
}

bool TPlanner::Nested(std::uint32_t first, std::uint32_t end, bool enclosed) {
  if (depth_ == kMaxPlannedNesting) return false;
  ++depth_;
  bool leavesOpen = false;
  const bool fits = Block(first, end, leavesOpen) && !(enclosed && leavesOpen);
  --depth_;
  return fits;
}

void TPlanner::Close(const TOpenBlock& block, std::uint32_t next) {
  if (block.Code == kCmdRepeat) return;
  if (block.FirstElse == kNoElse) {
    plan_.Steps[block.At].Target = next;
    return;
  }
  plan_.Steps[block.At].Target = block.FirstElse + 1;
  plan_.Steps[block.FirstElse].Target = next;
}

// A jump lands past the statements that do nothing.
std::uint32_t PastNothing(const TBlockPlan& plan, std::uint32_t target) {
  while (target < plan.Steps.size() && plan.Steps[target].Kind == TStepKind::kNothing) ++target;
  return target;
}

// Whether a run that reaches the step only jumps on to what follows its
// block.
bool OnlyJumps(const TBlockStep& step) {
  return step.Kind == TStepKind::kBranchEnd || (step.Kind == TStepKind::kElse && !step.SkipsDeclarations);
}

// Jumps go straight to the next statement that does something; a condition
// or Else marks whether what it skips declares anything; a statement
// followed by an Else or Case that only jumps goes on there itself.
void SettleJumps(TBlockPlan& plan) {
  for (std::uint32_t i = 0; i < plan.Steps.size(); ++i) {
    TBlockStep& step = plan.Steps[i];
    switch (step.Kind) {
      case TStepKind::kIf:
      case TStepKind::kWhile:
      case TStepKind::kElse:
        step.Target = PastNothing(plan, step.Target);
        step.SkipsDeclarations = plan.DeclarationsBefore[i + 1] != plan.DeclarationsBefore[step.Target];
        break;
      case TStepKind::kUntil:
      case TStepKind::kBranchEnd:
        step.Target = PastNothing(plan, step.Target);
        break;
      default:
        break;
    }
  }
  for (TSelectPlan& select : plan.Selects) select.Next = PastNothing(plan, select.Next);
  for (std::uint32_t i = 0; i + 1 < plan.Steps.size(); ++i) {
    TBlockStep& step = plan.Steps[i];
    const TBlockStep& next = plan.Steps[i + 1];
    if (IsStatement(step.Kind) && OnlyJumps(next)) step.Target = next.Target;
  }
}

}  // namespace

std::optional<TBlockPlan> PlanBlocks(const TStatementList& script) {
  TBlockPlan plan;
  plan.Steps.resize(script.size());
  plan.DeclarationsBefore.reserve(script.size() + 1);
  for (std::uint32_t i = 0; i < script.size(); ++i) {
    plan.DeclarationsBefore.push_back(std::uint32_t(plan.Declarations.size()));
    if (IsDeclaration(script[i].Code)) plan.Declarations.push_back(i);
  }
  plan.DeclarationsBefore.push_back(std::uint32_t(plan.Declarations.size()));
  bool leavesOpen = false;
  if (!TPlanner(script, plan).Block(0, std::uint32_t(script.size()), leavesOpen)) return std::nullopt;
  SettleJumps(plan);
  plan.Steps.push_back({TStepKind::kEnd});
  plan.Steps.push_back({TStepKind::kStop});
  plan.ShortConditions.resize(plan.Steps.size());
  for (std::uint32_t i = 0; i < script.size(); ++i) plan.ShortConditions[i] = ShortConditionOf(script[i]);
  return plan;
}

}  // namespace vxscene::script
