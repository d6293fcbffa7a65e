#include "scenes/script/Interpreter.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "scenes/core/scripting/ScriptedScene.h"
#include "scenes/script/NumberFolding.h"
#include "scenes/script/ScriptBinder.h"
#include "scenes/script/ScriptObjects.h"
#include "scenes/script/ScriptReferences.h"
#include "scenes/script/commands/CommandTable.h"

namespace vxscene::script {
namespace {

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

// Runner codes whose scripts hand a value back through a variable.
constexpr int kKeyPressRunner = 18;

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
    {15, "$DataID", TSystemVariable::kValue1},
    {15, "$DataText", TSystemVariable::kText},
    {16, "$ItemText", TSystemVariable::kText},
    {16, "$ItemHeight", TSystemVariable::kValue1},
    {16, "$ItemIndex", TSystemVariable::kValue2},
    {17, "$OldFrame", TSystemVariable::kValue1},
    {17, "$NewFrame", TSystemVariable::kValue2},
    {kKeyPressRunner, "$Key", TSystemVariable::kValue1},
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
static_assert(std::all_of(std::begin(kSystemVariables), std::end(kSystemVariables),
                          [](const TSystemVariable& entry) {
                            return entry.Runner >= 0 && entry.Runner < 64;
                          }));

void AddSystemVariables(TVariableList& locals, TScriptedScene& scene, int runnerCode) {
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

// A variable of a run hands its number back to the scene.
void ReadBack(TVariableList& locals, const char* name, std::int32_t& into) {
  if (const TVariableRec* variable = locals.Find(NameKey(name))) into = RoundToInt32(variable->Number);
}

TVariableList& SceneVariables(TScriptedScene& scene) {
  std::unique_ptr<TScriptVariables>& variables = scene.SceneVariables();
  if (!variables) variables = std::make_unique<TVariableList>();
  return static_cast<TVariableList&>(*variables);
}

TVariableList& ApplicationVariables(TScriptedScene& scene) {
  std::shared_ptr<TScriptVariables>& variables = scene.ApplicationVariables();
  if (!variables) variables = std::make_shared<TVariableList>();
  return static_cast<TVariableList&>(*variables);
}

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
bool Declare(const TMacroRec& statement, TContext& context, const TCompiledScript& script) {
  if (statement.Target.empty()) return true;
  const TValueType type = DeclaredType(statement.Expr1);
  if (statement.Code == kCmdVar) {
    // A name the scope holds already is found there first: a second one
    // would only take memory, a loop's pass after pass.
    if (!context.Locals->Find(statement.TargetKey))
      context.Locals->Add(statement.Target, statement.TargetKey, type);
  } else if (statement.Code == kCmdGlobal) {
    if (!script.IsInitScript) return false;
    SceneVariables(*context.Scene).Add(statement.Target, type);
  } else {
    TVariableList& application = ApplicationVariables(*context.Scene);
    if (!application.Find(statement.TargetKey)) application.Add(statement.Target, type);
  }
  return true;
}

// A statement whose operands stopped the chain carries out nothing.
[[gnu::always_inline]] inline void CarryOut(TMacroRec& statement, TContext& context) {
  if (statement.SetsElement      ? SetArrayElement(statement, context)
      : statement.StoresProperty ? StoreProperty(statement, context)
                                 : QuickAssignNumber(statement, context))
    return;
  PrepareStatement(statement, context);
  if (!ChainHalted()) ExecuteStatement(statement, context);
}

void CallBound(const TMacroRec& statement, TContext& context) {
  if (!statement.Procedure) return;
  const TFormula* arguments = statement.Formula1 ? statement.Formula1->Tokens[0].SubFormula.get() : nullptr;
  CallProcedure(*statement.Procedure, context, arguments, nullptr);
}

// A For's loop variable, a local one, by its place in the list (the body
// may add locals and move them); its bounds are prepared. Nothing, and
// nothing prepared, without the variable.
std::optional<std::size_t> StartFor(TMacroRec& statement, TContext& context) {
  TVariableList& locals = *context.Locals;
  const TVariableRec* variable = locals.Find(statement.TargetKey);
  if (!variable) return std::nullopt;
  PrepareOperands(statement, context);
  return std::size_t(variable - locals.Items.data());
}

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
  // A For between its passes: the loop variable's place and the values
  // of this pass and the last.
  struct TForPass {
    std::size_t Slot;
    std::int64_t Value;
    std::int64_t Last;
  };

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
  // A frame runs the scripts of many objects, each its own copy, seldom
  // still in the cache: the first statements' bound fields are asked for
  // at once rather than one after the other.
  for (std::uint32_t i = 0; i < std::min(end, kPrefetchedStatements); ++i)
    __builtin_prefetch(&statements_[i].BoundHandle);
  for (std::uint32_t i = 0; i < end;) {
    if (!SpendStatement()) return false;
    TMacroRec& statement = statements_[i];
    const TBlockStep& step = steps_[i];
    switch (step.Kind) {
      case TStepKind::kStatement:
        CarryOut(statement, context_);
        break;
      case TStepKind::kStatementJump:
        CarryOut(statement, context_);
        i = step.Target;
        continue;
      case TStepKind::kNothing:
        break;
      case TStepKind::kIf:
      case TStepKind::kWhile:
        if (QuickConditionHolds(statement, context_)) break;
        [[fallthrough]];
      case TStepKind::kElse:
        if (step.SkipsDeclarations && !DeclareSkipped(i, step.Target)) return false;
        i = step.Target;
        continue;
      case TStepKind::kLoop:
      case TStepKind::kBranchEnd:
        i = step.Target;
        continue;
      case TStepKind::kUntil:
        if (QuickConditionHolds(statement, context_)) break;
        i = step.Target;
        continue;
      case TStepKind::kStrayUntil:
        ConditionHolds(statement, context_);
        return false;
      case TStepKind::kFor: {
        const std::optional<std::size_t> slot = StartFor(statement, context_);
        if (!slot) return false;
        // The bounds are taken now: a pass may prepare the For again
        // through a recursive call.
        TForPass& pass = fors_[step.ForDepth];
        pass = {*slot, statement.Value1, statement.Value2};
        if (i + 1 == step.Target || pass.Value > pass.Last) {
          i = step.Target + 1;
          continue;
        }
        if (!StartPass(pass)) return false;
        break;
      }
      case TStepKind::kNextPass: {
        TForPass& pass = fors_[step.ForDepth];
        if (++pass.Value > pass.Last) break;
        if (!StartPass(pass)) return false;
        i = step.Target + 1;
        continue;
      }
      case TStepKind::kForWithoutEnd:
        if (!StartFor(statement, context_)) return false;
        i = step.Target;
        continue;
      case TStepKind::kSelect: {
        const TSelectPlan& select = plan_.Selects[step.Target];
        const TSelectBranch* branch = Branch(statement, select);
        if (!branch || branch->First == branch->End) {
          i = select.Next;
          continue;
        }
        if (!context_.Scene->ScriptsRunning()) return false;
        i = branch->First;
        continue;
      }
      case TStepKind::kBreak:
        return false;
      case TStepKind::kDeclare:
        if (!Declare(statement, context_, script_)) return false;
        break;
      case TStepKind::kDo:
        CallBound(statement, context_);
        break;
      // The plan holds no other kind: the jump needs no range check.
      default:
        __builtin_unreachable();
    }
    ++i;
  }
  return true;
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

struct TIfLevel {
  bool Condition;
  bool Else;
};

struct TWhileLevel {
  bool Condition;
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
  std::array<TIfLevel, kMaxBlockNesting> ifs_;
  std::array<TWhileLevel, kMaxBlockNesting> whiles_;
  std::array<std::size_t, kMaxBlockNesting> repeats_;
};

bool TBlockRun::Run(std::size_t first, std::size_t last) {
  TStatementList& statements = script_.Statements;
  for (std::size_t i = first;; ++i) {
    if (i >= statements.size() || !SpendStatement()) return false;
    switch (Execute(statements[i], i, last)) {
      case TStep::kStop:
        return false;
      case TStep::kFinish:
        return true;
      case TStep::kNext:
        break;
    }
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
      return exec_ ? TStep::kStop : TStep::kNext;
    case kCmdSelect:
      return Select(statement, i, last);
    case kCmdVar:
    case kCmdGlobal:
    case kCmdAppVar:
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
  if (!exec_) return TStep::kNext;
  if (repeatDepth_ == kMaxBlockNesting) return TStep::kStop;
  repeats_[repeatDepth_++] = i;
  return TStep::kNext;
}

TBlockRun::TStep TBlockRun::Until(TMacroRec& statement, std::size_t& i) {
  if (!exec_) return TStep::kNext;
  const bool condition = ConditionHolds(statement, context_);
  if (repeatDepth_ < 1) return TStep::kStop;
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
  if (end > i + 1) {
    for (std::int64_t v = from; v <= to; ++v) {
      context_.Locals->Items[*slot].Number = double(v);
      if (!RunBranch(i + 1, end - 1)) return TStep::kStop;
    }
  }
  i = end;
  return TStep::kNext;
}

TBlockRun::TStep TBlockRun::Select(TMacroRec& statement, std::size_t& i, std::size_t last) {
  if (!exec_) return TStep::kNext;
  const std::int32_t value = SelectValue(statement, context_);
  TStatementList& statements = script_.Statements;
  std::ptrdiff_t start = -1;
  bool ran = false;
  auto runPending = [&](std::size_t before) {
    if (start < 0 || ran) return true;
    ran = true;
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
      if (start < 0 && !ran) start = std::ptrdiff_t(j + 1);
    }
  }
  // Without its EndSelect a Select takes the rest of the block.
  const std::size_t stop = std::min(last + 1, statements.size());
  if (!runPending(stop)) return TStep::kStop;
  return TStep::kFinish;
}

bool TBlockRun::RunBranch(std::size_t first, std::size_t last) {
  const TNestedRun nested;
  return nested.Admitted() && context_.Scene->ScriptsRunning() &&
         TBlockRun(context_, script_).Run(first, last);
}

bool SameParameters(const TCompiledScript& body, const TProcedureInfo& procedure) {
  const std::vector<TProcedureParam>& now = procedure.Params;
  return body.FrameStamp != 0 && body.Parameters.size() == now.size() &&
         std::equal(now.begin(), now.end(), body.Parameters.begin(), [](const auto& a, const auto& b) {
           return a.Name == b.Name && a.ValueType == b.ValueType;
         });
}

// Whether the procedure's parameters are still those its body was bound
// with, compared once in each top-level run.
bool ParametersAsBound(TCompiledScript& body, const TProcedureInfo& procedure) {
  const bool inRun = runChain.Depth > 0;
  if (inRun && body.ParametersConfirmedIn == runChain.TopLevelRuns) return true;
  if (!SameParameters(body, procedure)) return false;
  if (inRun) body.ParametersConfirmedIn = runChain.TopLevelRuns;
  return true;
}

// An argument into a parameter by the parameter's type.
void StoreArgument(TVariableRec& parameter, TValueType type, TValue& argument) {
  const bool numeric = parameter.Type == kNumber || parameter.Type == kLogical;
  if (type == kNumber && numeric) parameter.Number = argument.Number;
  if (type == kString && parameter.Type == kString &&
      VariableTextFits(parameter.Text.size(), argument.Text.size()))
    parameter.Text = std::move(argument.Text);
}

// An argument evaluated in the caller's context; a number for a numeric
// parameter is taken without a value record when its formula allows.
void PassArgument(TVariableRec& parameter, const TToken& argument, TContext& caller) {
  if ((parameter.Type == kNumber || parameter.Type == kLogical) && argument.SubFormula) {
    const TFormula& formula = *argument.SubFormula;
    if (formula.Literal) {
      parameter.Number = formula.Steps[0].Value;
      return;
    }
    if (const TNumberResult number = EvaluateNumbers(formula, caller); number.Found) {
      if (number.Type == kNumber) parameter.Number = number.Number;
      return;
    }
  }
  TValue value;
  StoreArgument(parameter, EvaluateTokenValue(argument, caller, value), value);
}

// The frame of a call at the body's present nesting level, holding the
// procedure's parameters with empty values. A frame its last call left
// laid out as bound is taken as it is.
TVariableList& TakeFrame(TCompiledScript& body, const TProcedureInfo& procedure, bool bound) {
  if (body.CallsUnderWay == body.Frames.size()) body.Frames.push_back(std::make_unique<TVariableList>());
  TVariableList& frame = *body.Frames[body.CallsUnderWay++];
  if (bound && frame.Stamp() == body.FrameStamp) return frame;
  frame.Clear();
  for (std::size_t i = 0; i < procedure.Params.size(); ++i) {
    const TProcedureParam& declared = procedure.Params[i];
    frame.Add(declared.Name, bound ? body.ParameterKeys[i] : NameKey(declared.Name),
              TValueType(declared.ValueType));
  }
  if (bound) frame.ShareStamp(body.FrameStamp);
  return frame;
}

// Ends the call of the innermost frame: a frame laid out as bound keeps its
// parameters, cleared, and drops the variables its call declared.
void GiveBackFrame(TCompiledScript& body, TVariableList& frame, bool bound) {
  --body.CallsUnderWay;
  if (!bound) {
    frame.Clear();
    return;
  }
  // A frame still of its bound stamp holds its parameters alone.
  if (frame.Stamp() != body.FrameStamp) {
    frame.Items.resize(body.Parameters.size());
    frame.ShareStamp(body.FrameStamp);
  }
  for (TVariableRec& parameter : frame.Items) {
    parameter.Number = 0;
    parameter.Text.clear();
  }
}

// Number assignments inside a run: each counts against the budget as in any
// run, and as they start no run they need no level of their own.
bool RunAssignments(TContext& context, TCompiledScript& script) {
  for (TMacroRec& statement : script.Statements) {
    if (!SpendStatement()) return false;
    CarryOut(statement, context);
  }
  return true;
}

// A run on a level of its own; kept out of RunScript, whose short path
// then sets up none of its state.
[[gnu::noinline]] bool RunNested(TContext& context, TCompiledScript& script) {
  const TNestedRun nested;
  if (!nested.Admitted()) return false;
  if (script.Plan) return TPlannedRun(context, script).Run();
  return TBlockRun(context, script).Run(0, script.Statements.size() - 1);
}

// RunScript, written out where a call runs its body.
[[gnu::always_inline]] inline bool RunWhole(TContext& context, TCompiledScript& script) {
  if (script.Statements.empty() || !context.Scene || !context.Scene->ScriptsRunning()) return false;
  if (script.AssignsNumbersOnly && runChain.Depth > 0 && TNestedRun::Room())
    return RunAssignments(context, script);
  return RunNested(context, script);
}

}  // namespace

void RunEventScript(TScriptedScene& scene, TAnimateObj* self, TCompiledScript& script, int runnerCode) {
  TVariableList locals;
  AddSystemVariables(locals, scene, runnerCode);
  TContext context{&scene, self, &locals};
  RunScript(context, script);
  if (runnerCode == SEV_APPLICATION) ReadBack(locals, "$ApplicationValue", scene.EventNumber(2));
  if (runnerCode == kKeyPressRunner) ReadBack(locals, "$Key", scene.EventNumber(1));
}

bool RunScript(TContext& context, TCompiledScript& script) { return RunWhole(context, script); }

int CallProcedure(const TProcedureInfo& procedure, TContext& caller, const TFormula* arguments,
                  TValue* result) {
  auto* body = static_cast<TCompiledScript*>(procedure.Body.Bound.get());
  if (!body || body->Statements.empty() || !TNestedRun::Room()) return -1;
  // Parameters as the body was bound with give frames of one layout.
  const bool bound = ParametersAsBound(*body, procedure);
  TVariableList& frame = TakeFrame(*body, procedure, bound);
  if (arguments) {
    TVariableRec* parameter = frame.Items.data();
    const std::size_t given = std::min(arguments->Tokens.size(), frame.Items.size());
    for (const TToken& argument : std::span(arguments->Tokens.data(), given))
      PassArgument(*parameter++, argument, caller);
  }
  TContext context{caller.Scene, caller.Self, &frame, result};
  RunWhole(context, *body);
  GiveBackFrame(*body, frame, bound);
  return 0;
}

}  // namespace vxscene::script
