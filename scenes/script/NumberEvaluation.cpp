#include "scenes/script/Evaluator.h"

#include <algorithm>
#include <array>

#include "scenes/script/EvaluationParts.h"
#include "scenes/script/Interpreter.h"
#include "scenes/script/RunBounds.h"
#include "scenes/script/commands/CommandEntries.h"

namespace vxscene::script {
namespace {

// A call's number, as the general evaluation takes it.
[[gnu::noinline]] double CallForNumber(const TToken& token, TContext& context) {
  TValue result;
  CallUserFunction(token, context, result);
  return result.Number;
}

// A variable step's number, at its slot among the locals when the formula
// found them all there; false when the variable is missing or holds no
// number.
template <bool kLocalSlots>
[[gnu::always_inline]] inline bool ReadVariable(const TNumberStep& step, TContext& context,
                                                const TVariableRec* locals, double& operand) {
  if constexpr (kLocalSlots) {
    operand = locals[step.Slot].Number;
    return true;
  }
  const TToken& token = *step.Token;
  const TVariableRec* variable = FindCached(context, token.VariableKey, token.VariableCache);
  if (!variable || variable->Type != kNumber) return false;
  operand = variable->Number;
  return true;
}

// A property a step reads, as ReadName reads it, in a call of its own: a
// property of no object reads as 0; false when the object is named by a
// missing variable or the property reads as no number.
[[gnu::noinline]] bool ReadPropertyStep(const TNumberStep& step, TContext& context, double& number) {
  const TToken& token = *step.Token;
  TAnimateObj* object = nullptr;
  if (step.ObjectKind == kVariableObject) {
    const TVariableRec* variable = FindCached(context, token.VariableKey, token.VariableCache);
    if (!variable) return false;
    object = ObjectOf(context, std::uint32_t(RoundToInt32(variable->Number)), token.ObjectCache);
  } else {
    object = ObjectNamedBy(step.ObjectKind, token, context);
  }
  if (!object || !context.Scene) {
    number = 0;
    return true;
  }
  // THIS and CURRENT are read without the token: a frame runs the copies of
  // many objects' scripts, whose tokens are seldom in the cache.
  if (step.ObjectKind == kThisObject || step.ObjectKind == kCurrentObject)
    return context.Scene->ObjectNumber(*object, step.PropCode, number);
  return ReadObjectNumber(*context.Scene, *object, step.PropCode, token.NumberReader, number);
}

// A property of a named object read at once when its last read was of the
// same object, no handle dropped since: a loop reads the same properties
// pass after pass.
[[gnu::always_inline]] inline bool ReadProperty(const TNumberStep& step, TContext& context, double& number) {
  if (step.ObjectKind == kNamedObject) {
    const TNumberReaderCache& cache = step.Token->NumberReader;
    if (cache.Read && context.Scene && cache.Dropped == context.Scene->DroppedHandles())
      return cache.Read(*cache.Object, number);
  }
  return ReadPropertyStep(step, context, number);
}

// A level set aside while a group inside it is worked out.
struct TLevel {
  double Number;
  TValueType Type;
};

// An operand as a step's action takes it: it loads the first level, starts
// an inner level (setting the one around it aside) or joins the level's
// value through an operator. A lean one gives up (false) at a power and at
// a division beyond 32 bits, which need calls.
template <unsigned Action, bool kLean>
[[gnu::always_inline]] inline bool TakeOperand(double& value, TValueType& type, TLevel*& outer,
                                               double operand, TValueType operandType) {
  if constexpr (Action == TNumberStep::kStartLevel) *outer++ = {value, type};
  if constexpr (Action == TNumberStep::kLoad || Action == TNumberStep::kStartLevel) {
    value = operand;
    type = operandType;
  } else if constexpr (kLean && Action == kOpPower) {
    return false;
  } else if constexpr (kLean && (Action == kOpRemainder || Action == kOpQuotient)) {
    return DivideWithin32Bits(TOperator(Action), value, operand);
  } else {
    CombineNumbers(value, type, TOperator(Action), operandType, operand);
  }
  return true;
}

// The group's value joins the level around it.
template <unsigned Action, bool kLean>
[[gnu::always_inline]] inline bool EndGroup(double& value, TValueType& type, TLevel*& outer) {
  const double inner = value;
  const TValueType innerType = type;
  --outer;
  value = outer->Number;
  type = outer->Type;
  return TakeOperand<Action, kLean>(value, type, outer, inner, innerType);
}

// Each handler is one fused step, the read and the action fixed at bind
// time; each ends in a jump of its own to the next step's handler, which
// the processor foresees by where it stands.
#define VX_NEXT_STEP                \
  if (++step == end) goto finished; \
  goto* kHandlers[step->Code]
// A lean folding that gives up is done again in full.
#define VX_GIVE_UP                                                               \
  do {                                                                           \
    if constexpr (kLean) return FoldSteps<kLocalSlots, false>(formula, context); \
    return {0, kNumber, false};                                                  \
  } while (false)
#define VX_NUMBER_READS(action, name)                                                                     \
  name##_literal : if (!TakeOperand<action, kLean>(value, type, outer, step->Value, kNumber)) VX_GIVE_UP; \
  VX_NEXT_STEP;                                                                                           \
  name##_variable : if (!ReadVariable<kLocalSlots>(*step, context, locals, operand)) VX_GIVE_UP;          \
  if (!TakeOperand<action, kLean>(value, type, outer, operand, kNumber)) VX_GIVE_UP;                      \
  VX_NEXT_STEP;                                                                                           \
  name##_call : if constexpr (!kLean) {                                                                   \
    TakeOperand<action, kLean>(value, type, outer, CallForNumber(*step->Token, context), kNumber);        \
    VX_NEXT_STEP;                                                                                         \
  }                                                                                                       \
  __builtin_unreachable();                                                                                \
  name##_array : if (!ReadElementStep(*step->Token, context, operand)) VX_GIVE_UP;                        \
  if (!TakeOperand<action, kLean>(value, type, outer, operand, kNumber)) VX_GIVE_UP;                      \
  VX_NEXT_STEP;                                                                                           \
  name##_property : if (!ReadProperty(*step, context, operand)) VX_GIVE_UP;                               \
  if (!TakeOperand<action, kLean>(value, type, outer, operand, kNumber)) VX_GIVE_UP;                      \
  VX_NEXT_STEP;
#define VX_NUMBER_OPERATOR(op)                                               \
  VX_NUMBER_READS(op, op)                                                    \
  op##_group_end : if (!EndGroup<op, kLean>(value, type, outer)) VX_GIVE_UP; \
  VX_NEXT_STEP;
// The handlers of one action in the order of the sources, and the codes
// no source has.
#define VX_STEP_ROW(name)                                                                                    \
  &&name##_literal, &&name##_variable, &&name##_call, &&name##_group_end, &&name##_array, &&name##_property, \
      &&no_source, &&no_source

// A numeric formula folded without text; not found, with nothing changed
// but caches, when a variable it reads is missing or holds no number (the
// general evaluation then does what such a variable asks). A lean folding
// is of a formula without calls, at its slots; at what needs a call it
// folds the steps again in full, as they change nothing.
template <bool kLocalSlots, bool kLean>
[[gnu::noinline]] TNumberResult FoldSteps(const TFormula& formula, TContext& context) {
  // By code: the operators in order, then loading and starting a level.
  static const void* const kHandlers[] = {
      VX_STEP_ROW(kOpNone),     VX_STEP_ROW(kOpAdd),          VX_STEP_ROW(kOpSubtract),
      VX_STEP_ROW(kOpMultiply), VX_STEP_ROW(kOpDivide),       VX_STEP_ROW(kOpRemainder),
      VX_STEP_ROW(kOpQuotient), VX_STEP_ROW(kOpPower),        VX_STEP_ROW(kOpAnd),
      VX_STEP_ROW(kOpOr),       VX_STEP_ROW(kOpNot),          VX_STEP_ROW(kOpXor),
      VX_STEP_ROW(kOpGreater),  VX_STEP_ROW(kOpLess),         VX_STEP_ROW(kOpEqual),
      VX_STEP_ROW(kOpNotEqual), VX_STEP_ROW(kOpGreaterEqual), VX_STEP_ROW(kOpLessEqual),
      VX_STEP_ROW(load),        VX_STEP_ROW(start_level)};
  static_assert(kOpNone == 0 && kOpLessEqual == 17 && TNumberStep::kStartLevel == 19 &&
                TNumberStep::kProperty == 5 &&
                std::size(kHandlers) == (TNumberStep::kStartLevel + 1) << TNumberStep::kSourceBits);
  const TVariableRec* locals = context.Locals->Items.data();
  // The innermost level's value stays in registers.
  double value = 0;
  TValueType type = kNumber;
  std::array<TLevel, kMaxNumberLevels> levels;
  TLevel* outer = levels.data();
  double operand;
  const TNumberStep* step = formula.Steps.data();
  const TNumberStep* const end = step + formula.Steps.size();
  if (step == end) goto finished;
  goto* kHandlers[step->Code];
  VX_NUMBER_READS(TNumberStep::kLoad, load)
  VX_NUMBER_READS(TNumberStep::kStartLevel, start_level)
  VX_NUMBER_OPERATOR(kOpNone)
  VX_NUMBER_OPERATOR(kOpAdd)
  VX_NUMBER_OPERATOR(kOpSubtract)
  VX_NUMBER_OPERATOR(kOpMultiply)
  VX_NUMBER_OPERATOR(kOpDivide)
  VX_NUMBER_OPERATOR(kOpRemainder)
  VX_NUMBER_OPERATOR(kOpQuotient)
  VX_NUMBER_OPERATOR(kOpPower)
  VX_NUMBER_OPERATOR(kOpAnd)
  VX_NUMBER_OPERATOR(kOpOr)
  VX_NUMBER_OPERATOR(kOpNot)
  VX_NUMBER_OPERATOR(kOpXor)
  VX_NUMBER_OPERATOR(kOpGreater)
  VX_NUMBER_OPERATOR(kOpLess)
  VX_NUMBER_OPERATOR(kOpEqual)
  VX_NUMBER_OPERATOR(kOpNotEqual)
  VX_NUMBER_OPERATOR(kOpGreaterEqual)
  VX_NUMBER_OPERATOR(kOpLessEqual)
// The binder makes no group end that loads or starts a level.
load_group_end:
start_level_group_end:
no_source:
  __builtin_unreachable();
finished:
  return {value, type, true};
}

#undef VX_STEP_ROW
#undef VX_NUMBER_OPERATOR
#undef VX_NUMBER_READS
#undef VX_GIVE_UP
#undef VX_NEXT_STEP

// Looks for the formula's variables among the locals; true when each is
// there holding a number, its step's Slot then its place.
[[gnu::noinline]] bool PlaceSlots(const TFormula& formula, TVariableList& locals) {
  formula.SlotsStamp = locals.Stamp();
  formula.SlotsLocal = true;
  for (const TNumberStep& step : formula.Steps) {
    if (step.Source() != TNumberStep::kVariable) continue;
    const TVariableRec* variable = locals.Find(step.Token->VariableKey);
    if (!variable || variable->Type != kNumber) {
      formula.SlotsLocal = false;
      break;
    }
    step.Slot = std::uint32_t(variable - locals.Items.data());
  }
  return formula.SlotsLocal;
}

}  // namespace

[[gnu::noinline]] bool ReadElementStep(const TToken& call, TContext& context, double& element) {
  return ReadArrayElement(call, context, element);
}

bool PlaceElementSlots(const TFormula& formula, TVariableList& locals) {
  formula.ElementSlotsStamp = locals.Stamp();
  formula.ElementArgumentsLocal = false;
  const TToken& call = *formula.Steps[formula.ShortOperator == kOpNone ? 0 : 1].Token;
  for (std::size_t i = 0; i < 2; ++i) {
    const TFormula& argument = *call.SubFormula->Tokens[i].SubFormula;
    if (argument.Steps.size() != 1 || argument.Steps[0].Source() != TNumberStep::kVariable) return false;
    const TVariableRec* variable = locals.Find(argument.Steps[0].Token->VariableKey);
    if (!variable || variable->Type != kNumber) return false;
    formula.ElementSlots[i] = std::uint32_t(variable - locals.Items.data());
  }
  formula.ElementArgumentsLocal = true;
  return true;
}

namespace {

// The formula's steps folded, its variables read at their slots while the
// locals keep the layout they were found in; needs locals.
[[gnu::always_inline]] inline TNumberResult EvaluateNumber(const TFormula& formula, TContext& context) {
  if (!formula.ReadsVariables) return FoldAtSlots(formula, context);
  TVariableList& locals = *context.Locals;
  const bool local = formula.SlotsStamp == locals.Stamp() ? formula.SlotsLocal : PlaceSlots(formula, locals);
  return local ? FoldAtSlots(formula, context) : FoldSteps<false, false>(formula, context);
}

// Notes that the statement stores at the slot while the locals keep their
// present layout, when its formula's variables are at their slots in it.
// The caller's locals stay as they are through the calls of its formula.
void NoteStore(TMacroRec& statement, const TFormula* formula, const TContext& context, std::uint32_t slot) {
  const std::uint64_t stamp = context.Locals ? context.Locals->Stamp() : 0;
  if (!formula || !context.Locals || !AtSlots(*formula, *context.Locals)) return;
  statement.LocalStoreStamp = stamp;
  statement.LocalStoreSlot = slot;
}

// Notes a store into the statement's target variable when it is a local.
void NoteVariableStore(TMacroRec& statement, const TFormula* formula, const TContext& context) {
  const TVariableCache& target = statement.TargetCache;
  if (target.FoundLocal && context.Locals && target.LocalsStamp == context.Locals->Stamp())
    NoteStore(statement, formula, context, std::uint32_t(target.LocalIndex));
}

// `@Result := formula`: straight into the caller's record.
[[gnu::noinline]] bool AssignResult(TMacroRec& statement, const TFormula* formula, TContext& context) {
  TNumberResult number{0, kNumber, true};
  if (formula && !(number = EvaluateNumber(*formula, context)).Found) return false;
  NoteStore(statement, formula, context, kResultSlot);
  StoreAtSlot(kResultSlot, context, RoundToInt32(number.Number));
  return true;
}

// `$v := formula` with calls: a call may move a variable of the scene or
// the application (among the variables it declares), so the variable is
// looked for after the formula, and stored into as Set stores.
[[gnu::noinline]] bool AssignAfterCalls(TMacroRec& statement, const TFormula& formula, TContext& context) {
  const TNumberResult number = EvaluateNumber(formula, context);
  if (!number.Found) return false;
  const std::int32_t rounded = RoundToInt32(number.Number);
  TVariableRec* variable = FindCached(context, statement.TargetKey, statement.TargetCache);
  if (!variable || variable->Type != kNumber)
    return StoreScriptValue(statement, context, rounded, std::string());
  variable->Number = rounded;
  NoteVariableStore(statement, &formula, context);
  return true;
}

// `$v := formula` (or nothing) without calls, the variable looked for
// first.
[[gnu::noinline]] bool AssignVariable(TMacroRec& statement, const TFormula* formula, TContext& context) {
  TVariableRec* variable = FindCached(context, statement.TargetKey, statement.TargetCache);
  if (!variable || variable->Type != kNumber) return false;
  TNumberResult number{0, kNumber, true};
  if (formula && !(number = EvaluateNumber(*formula, context)).Found) return false;
  variable->Number = RoundToInt32(number.Number);
  NoteVariableStore(statement, formula, context);
  return true;
}

}  // namespace

bool PrepareNumbers(TMacroRec& statement, TContext& context) {
  const TFormula* first = statement.Formula1.get();
  const TFormula* second = statement.Formula2.get();
  if (!first && second) return false;
  if (first && (!context.Locals || !first->Numeric || (second && (!second->Numeric || first->HasCalls))))
    return false;
  TNumberResult firstNumber{0, kNumber, true}, secondNumber{0, kNumber, true};
  if (first && !(firstNumber = EvaluateNumber(*first, context)).Found) return false;
  if (second && !(secondNumber = EvaluateNumber(*second, context)).Found) return false;
  statement.Value1 = RoundToInt32(firstNumber.Number);
  statement.Value2 = RoundToInt32(secondNumber.Number);
  statement.StrValue1.clear();
  statement.StrValue2.clear();
  return true;
}

TNumberResult FoldStepsAtSlots(const TFormula& formula, TContext& context) {
  return formula.HasCalls ? FoldSteps<true, false>(formula, context)
                          : FoldSteps<true, true>(formula, context);
}

TNumberResult EvaluateNumbers(const TFormula& formula, TContext& context) {
  // Variables are read only in a run, which has a local scope.
  if (!formula.Numeric || !context.Locals) return {0, kNumber, false};
  return EvaluateNumber(formula, context);
}

bool ConditionHolds(TMacroRec& statement, TContext& context) {
  const TFormula* formula = statement.Formula1.get();
  if (formula && formula->Numeric && context.Locals && !statement.Formula2) {
    if (const TNumberResult number = EvaluateNumber(*formula, context); number.Found)
      return RoundToInt32(number.Number) != 0;
  }
  PrepareOperands(statement, context);
  return statement.Value1 != 0;
}

bool AssignNumber(TMacroRec& statement, TContext& context) {
  const TFormula* formula = statement.Formula1.get();
  TVariableList* locals = context.Locals;
  // Without a scene no command runs.
  if (!statement.AssignsNumber || !context.Scene || (formula && !locals)) return false;
  if (statement.PropCode == kResultPropCode) return AssignResult(statement, formula, context);
  if (formula && formula->HasCalls) return AssignAfterCalls(statement, *formula, context);
  return AssignVariable(statement, formula, context);
}

namespace {

// The object the statement's object part names, for this run: a variable
// naming one leaves its number, looked for when the object is asked for.
[[gnu::always_inline]] inline void ResolveObjectTarget(TMacroRec& statement, TContext& context) {
  switch (statement.ObjectKind) {
    case kThisObject:
      statement.Object = context.Self;
      break;
    case kCurrentObject:
      statement.Object = context.Scene ? context.Scene->CurrentObject() : nullptr;
      break;
    case kVariableObject: {
      const TVariableRec* variable = FindVariable(context, statement.TargetKey, statement.TargetCache);
      statement.ObjectNumber =
          variable && variable->Type == kNumber ? std::uint32_t(RoundToInt32(variable->Number)) : 0;
      statement.ObjectByNumber = true;
      break;
    }
    default:
      statement.Object = ObjectOf(context, statement.BoundHandle, statement.TargetObjectCache);
      break;
  }
}

}  // namespace

// As Set stores a number into an object's property: the target resolved
// first, the formula then; the scene, which answers no such code as a scene
// value, is not asked whether it is one, nor is a target that stands for a
// number looked for.
bool StoreProperty(TMacroRec& statement, TContext& context) {
  // Without a scene no command runs.
  if (!statement.StoresProperty || !context.Scene || !context.Locals) return false;
  statement.ObjectByNumber = false;
  statement.Object = nullptr;
  ResolveObjectTarget(statement, context);
  const TNumberResult number = EvaluateNumber(*statement.Formula1, context);
  if (!number.Found) return false;
  if (ChainHalted()) return true;
  if (TAnimateObj* object = TargetObject(statement, context))
    context.Scene->SetObjectProperty(*object, statement.PropCode, RoundToInt32(number.Number), std::string());
  return true;
}

void ResolveTarget(TMacroRec& statement, TContext& context) {
  statement.ObjectByNumber = false;
  statement.Object = nullptr;
  const int code = statement.PropCode;
  // Set on a variable acts on no object: the variable's number is not
  // looked for.
  if (code == kTargetIsVariable && statement.Code == kCmdSet) {
    statement.ObjectNumber = 0;
    statement.ObjectByNumber = true;
  } else if (code == kTargetIsVariable || code == 78 || code == 79 || code == 80 || code == 81 ||
             code == 89) {
    // A number taken as an object; most commands never ask for it.
    double number = 0;
    if (code != kTargetIsVariable)
      number = context.Scene ? context.Scene->SceneValue(code).Number : 0;
    else if (const TVariableRec* variable = FindVariable(context, statement.TargetKey, statement.TargetCache))
      number = variable->Number;
    statement.ObjectNumber = std::uint32_t(RoundToInt32(number));
    statement.ObjectByNumber = true;
  } else {
    ResolveObjectTarget(statement, context);
  }
}

TAnimateObj* TargetObject(const TMacroRec& statement, const TContext& context) {
  return statement.ObjectByNumber ? ObjectOf(context, statement.ObjectNumber, statement.TargetObjectCache)
                                  : statement.Object;
}

}  // namespace vxscene::script
