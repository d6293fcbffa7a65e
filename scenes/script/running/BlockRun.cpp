/*
 * Runs a range of compiled statements one by one, keeping open If, While and Repeat blocks on
 * stacks. RunBlocks starts a TBlockRun, whose Run loop passes statements to Execute; the block
 * handlers update the flags or move the index. Skipped If and While blocks are still walked so
 * that their levels stay paired, while commands and calls act only when exec_ is true. For passes
 * and Select branches go through RunBranch to a fresh TBlockRun, which shares the context and
 * script but not the block state. A false result travels outwards and ends the enclosing runs too.
 */
#include "scenes/script/running/RunSteps.h"

#include <algorithm>
#include <array>

namespace vxscene::script {
namespace {

struct TIfLevel {
  bool Condition;
  // Records that the If's own condition failed, so that the EndIf of an inner If can restore
  // elsePending_ for this level.
  bool Else;
};

struct TWhileLevel {
  bool Condition;
  // Index of the While statement itself, to which EndWhile returns.
  std::size_t Start;
};

// A script whose blocks cross one another runs statement by statement, its
// flags and block stacks giving it the meaning it always had. For bodies
// and Select branches run with a state of their own.
class TBlockRun final {
 public:
  TBlockRun(TContext& context, TCompiledScript& script) : context_(context), script_(script) {}
  bool Run(std::size_t first, std::size_t last);

 private:
  // kStop ends the run with false, which also stops the callers; kFinish ends it early but with
  // success.
  enum class TStep { kNext, kStop, kFinish };
  TStep Execute(TMacroRec& statement, std::size_t& i, std::size_t last);
  TStep If(TMacroRec& statement);
  TStep Else();
  TStep EndIf();
  TStep While(TMacroRec& statement, std::size_t i);
  TStep EndWhile(std::size_t& i);
  TStep Repeat(std::size_t i);
  TStep Until(TMacroRec& statement, std::size_t& i);
  TStep For(TMacroRec& statement, std::size_t& i);
  TStep Select(TMacroRec& statement, std::size_t& i, std::size_t last);
  bool RunBranch(std::size_t first, std::size_t last);
  void UpdateExec() { exec_ = ifCond_ && whileCond_; }

  TContext& context_;
  TCompiledScript& script_;
  bool exec_ = true, ifCond_ = true, whileCond_ = true, elsePending_ = false;
  int ifDepth_ = 0, whileDepth_ = 0, repeatDepth_ = 0;
  // The stacks start uninitialised; only entries below the matching depth hold values.
  std::array<TIfLevel, kMaxBlockNesting> ifs_;
  std::array<TWhileLevel, kMaxBlockNesting> whiles_;
  std::array<std::size_t, kMaxBlockNesting> repeats_;
};

bool TBlockRun::Run(std::size_t first, std::size_t last) {
  TStatementList& statements = script_.Statements;
  for (std::size_t i = first;; ++i) {
    // Each statement visited is paid for, comments and skipped ones included, so a loop with an
    // empty body also uses up the allowance.
    if (i >= statements.size() || !SpendStatement()) return false;
    switch (Execute(statements[i], i, last)) {
      case TStep::kStop:
        return false;
      case TStep::kFinish:
        return true;
      case TStep::kNext:
        break;
    }
    // The last index is included. The test follows the handler, so an index moved past the block
    // ends the run here.
    if (i + 1 > last) return true;
  }
}

TBlockRun::TStep TBlockRun::Execute(TMacroRec& statement, std::size_t& i, std::size_t last) {
  switch (statement.Code) {
    case kCmdComment:
      return TStep::kNext;
    case kCmdIf:
      return If(statement);
    case kCmdElse:
      return Else();
    case kCmdEndIf:
      return EndIf();
    case kCmdWhile:
      return While(statement, i);
    case kCmdEndWhile:
      return EndWhile(i);
    case kCmdRepeat:
      return Repeat(i);
    case kCmdUntil:
      return Until(statement, i);
    case kCmdFor:
      return For(statement, i);
    case kCmdBreak:
      // Break yields false, which For and Select pass on, so it leaves the whole nest of runs and
      // not just the nearest loop.
      return exec_ ? TStep::kStop : TStep::kNext;
    case kCmdSelect:
      return Select(statement, i, last);
    case kCmdVar:
    case kCmdGlobal:
    case kCmdAppVar:
      // Declarations do not look at exec_ and so take place even inside a skipped block.
      return Declare(statement, context_, script_) ? TStep::kNext : TStep::kStop;
    case kCmdDo:
      if (exec_) CallBound(statement, context_);
      return TStep::kNext;
    default:
      if (exec_) CarryOut(statement, context_);
      return TStep::kNext;
  }
}

TBlockRun::TStep TBlockRun::If(TMacroRec& statement) {
  if (ifDepth_ == kMaxBlockNesting) return TStep::kStop;
  TIfLevel& level = ifs_[ifDepth_++];
  // An If inside a skipped block still takes a level for its EndIf to remove. With nothing
  // pending, its Else cannot switch execution on.
  if (!exec_) {
    level = {false, false};
    elsePending_ = false;
    return TStep::kNext;
  }
  const bool condition = ConditionHolds(statement, context_);
  level = {condition, !condition};
  ifCond_ = condition;
  elsePending_ = !condition;
  UpdateExec();
  return TStep::kNext;
}

TBlockRun::TStep TBlockRun::Else() {
  if (ifDepth_ == 0) return TStep::kStop;
  TIfLevel& level = ifs_[ifDepth_ - 1];
  if (elsePending_) {
    level.Condition = true;
    ifCond_ = true;
    // The If side has just become true, so only the While side decides.
    exec_ = whileCond_;
  } else {
    exec_ = false;
    level.Condition = false;
  }
  return TStep::kNext;
}

TBlockRun::TStep TBlockRun::EndIf() {
  if (ifDepth_ == 0) return TStep::kStop;
  --ifDepth_;
  // Back at the enclosing If, its saved state applies again; outside any If the condition counts
  // as true and no Else is pending.
  ifCond_ = ifDepth_ == 0 || ifs_[ifDepth_ - 1].Condition;
  elsePending_ = ifDepth_ != 0 && ifs_[ifDepth_ - 1].Else;
  UpdateExec();
  return TStep::kNext;
}

TBlockRun::TStep TBlockRun::While(TMacroRec& statement, std::size_t i) {
  if (whileDepth_ == kMaxBlockNesting) return TStep::kStop;
  TWhileLevel& level = whiles_[whileDepth_++];
  if (!exec_) {
    level = {false, i};
    return TStep::kNext;
  }
  level = {ConditionHolds(statement, context_), i};
  whileCond_ = level.Condition;
  UpdateExec();
  return TStep::kNext;
}

TBlockRun::TStep TBlockRun::EndWhile(std::size_t& i) {
  if (whileDepth_ == 0) return TStep::kStop;
  // The level is removed before jumping back because the While pushes it again. For a While at
  // index 0 the subtraction wraps to the largest size_t, and the additions in Run wrap it back to
  // 0.
  if (whileCond_ && exec_) {
    i = whiles_[--whileDepth_].Start - 1;  // the While runs again next
    return TStep::kNext;
  }
  --whileDepth_;
  whileCond_ = whileDepth_ == 0 || whiles_[whileDepth_ - 1].Condition;
  UpdateExec();
  return TStep::kNext;
}

TBlockRun::TStep TBlockRun::Repeat(std::size_t i) {
  // Skipped Repeats take no level, and Until ignores them likewise, so the two stay paired.
  if (!exec_) return TStep::kNext;
  if (repeatDepth_ == kMaxBlockNesting) return TStep::kStop;
  repeats_[repeatDepth_++] = i;
  return TStep::kNext;
}

TBlockRun::TStep TBlockRun::Until(TMacroRec& statement, std::size_t& i) {
  if (!exec_) return TStep::kNext;
  const bool condition = ConditionHolds(statement, context_);
  if (repeatDepth_ < 1) return TStep::kStop;
  // Run adds 1 afterwards, so a Repeat at 4 continues at 5 and is not pushed a second time.
  if (!condition)
    i = repeats_[repeatDepth_ - 1];
  else
    --repeatDepth_;
  return TStep::kNext;
}

TBlockRun::TStep TBlockRun::For(TMacroRec& statement, std::size_t& i) {
  if (!exec_) return TStep::kNext;
  const std::optional<std::size_t> slot = StartFor(statement, context_);
  if (!slot) return TStep::kStop;
  if (statement.MatchingEnd < 0) return TStep::kFinish;
  const std::size_t end = std::size_t(statement.MatchingEnd);
  // The bounds are taken first: a pass may prepare the For again through a
  // recursive call.
  const std::int64_t from = statement.Value1, to = statement.Value2;
  // An empty body must not reach RunBranch, as Run carries out a statement before it compares with
  // last. Bounds of 1 and 3 make three passes; a start above the end makes none.
  if (end > i + 1) {
    for (std::int64_t v = from; v <= to; ++v) {
      context_.Locals->Items[*slot].Number = double(v);
      if (!RunBranch(i + 1, end - 1)) return TStep::kStop;
    }
  }
  i = end;
  return TStep::kNext;
}

// A branch's end is known only at the next marker, so a matching Case merely notes its start. With
// a match at 3 and the next Case at 6, start becomes 4 and statements 4 to 5 run when 6 is
// reached. At most one branch runs.
TBlockRun::TStep TBlockRun::Select(TMacroRec& statement, std::size_t& i, std::size_t last) {
  if (!exec_) return TStep::kNext;
  const std::int32_t value = SelectValue(statement, context_);
  TStatementList& statements = script_.Statements;
  std::ptrdiff_t start = -1;
  bool ran = false;
  auto runPending = [&](std::size_t before) {
    if (start < 0 || ran) return true;
    ran = true;
    // A branch without statements counts as run and succeeds.
    return std::size_t(start) >= before || RunBranch(std::size_t(start), before - 1);
  };
  for (const std::size_t j : statement.Branches) {
    if (j > last) break;
    const TMacroRec& branch = statements[j];
    if (branch.Code == kCmdEndSelect) {
      i = j;
      return runPending(j) ? TStep::kNext : TStep::kStop;
    }
    if (branch.Code == kCmdCase && !ran) {
      if (start >= 0) {
        if (!runPending(j)) return TStep::kStop;
      } else if (std::find(branch.CaseValues.begin(), branch.CaseValues.end(), value) !=
                 branch.CaseValues.end()) {
        start = std::ptrdiff_t(j + 1);
      }
    } else if (branch.Code == kCmdCaseElse) {
      if (!runPending(j)) return TStep::kStop;
      // CaseElse is chosen only when no Case before it has matched.
      if (start < 0 && !ran) start = std::ptrdiff_t(j + 1);
    }
  }
  // Without its EndSelect a Select takes the rest of the block.
  const std::size_t stop = std::min(last + 1, statements.size());
  if (!runPending(stop)) return TStep::kStop;
  return TStep::kFinish;
}

bool TBlockRun::RunBranch(std::size_t first, std::size_t last) {
  // The guard stays alive while the branch runs. A refused nesting, or a scene whose scripts no
  // longer run, gives false and so stops the caller as well.
  const TNestedRun nested;
  return nested.Admitted() && context_.Scene->ScriptsRunning() &&
         TBlockRun(context_, script_).Run(first, last);
}

}  // namespace

bool RunBlocks(TContext& context, TCompiledScript& script, std::size_t first, std::size_t last) {
  return TBlockRun(context, script).Run(first, last);
}

}  // namespace vxscene::script
