#include "scenes/script/Evaluator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "platform/base/TextEncodings.h"
#include "platform/windows/WinUser.h"
#include "scenes/core/scripting/ScriptedObjects.h"
#include "scenes/core/scripting/ScriptedScene.h"
#include "scenes/script/Interpreter.h"
#include "scenes/script/NumberFolding.h"
#include "scenes/script/RunBounds.h"
#include "scenes/script/Statements.h"
#include "scenes/script/commands/CommandEntries.h"
#include "scenes/script/commands/CommandTable.h"
#include "scenes/script/functions/FunctionTable.h"

namespace vxscene::script {
namespace {

double Power(double base, double exponent) {
  const std::int64_t n = RoundToInt64(exponent);
  if (n == 0) return 1;
  if (n < 0) return base;
  if (n > 64) return std::pow(base, double(n));
  double product = base;
  for (std::int64_t i = 1; i < n; ++i) product *= base;
  return product;
}

double Bitwise(TOperator op, double left, double right) {
  const std::int64_t a = RoundToInt64(left), b = RoundToInt64(right);
  return double(op == kOpAnd ? (a & b) : op == kOpOr ? (a | b) : (a ^ b));
}

// One operator applied to the numbers, for a right operand of any type
// but text: a sum takes numbers and dates only, a comparison of other types
// only makes the result logical.
[[gnu::always_inline]] inline void CombineNumbers(double& result, TValueType& resultType, TOperator op,
                                                  TValueType type, double value) {
  switch (op) {
    case kOpNone:
    case kOpNot:
      break;
    case kOpAdd:
      if (type == kNumber || type == kDate) result += value;
      break;
    case kOpSubtract:
      result -= value;
      break;
    case kOpMultiply:
      result *= value;
      break;
    case kOpDivide:
      if (value != 0) result /= value;
      break;
    case kOpRemainder:
    case kOpQuotient:
      result = IntegerDivision(op, result, value);
      break;
    case kOpPower:
      result = Power(result, value);
      break;
    case kOpAnd:
    case kOpOr:
    case kOpXor:
      result = Bitwise(op, result, value);
      break;
    default:
      if (type == kNumber || type == kDate) result = Holds(op, Order(result, value)) ? 1 : 0;
      resultType = kLogical;
      break;
  }
}

// A text too long to make stops the chain, and is not made.
void Combine(TValue& result, TOperator op, TValueType type, TValue& value) {
  if (type == kString && op == kOpAdd) {
    if (!TextFits(result.Text.size() + value.Text.size())) return;
    result.Text += value.Text;
    ChargeWork(result.Text.size());
  } else if (type == kString && op >= kOpGreater) {
    ChargeWork(std::min(result.Text.size(), value.Text.size()));
    result.Number = Holds(op, Sign(result.Text.compare(value.Text))) ? 1 : 0;
    result.Type = kLogical;
  } else {
    CombineNumbers(result.Number, result.Type, op, type, value.Number);
  }
}

std::uint64_t StampOf(const TScriptVariables* list) { return list ? VariablesOf(list)->Stamp() : 0; }
std::uint64_t SceneStamp(const TContext& context) {
  return context.Scene ? StampOf(context.Scene->SceneVariables()) : 0;
}
std::uint64_t AppStamp(const TContext& context) {
  return context.Scene ? StampOf(context.Scene->ApplicationVariables()) : 0;
}

[[gnu::noinline]] TVariableRec* SearchAgain(const TContext& context, TNameKey key, TVariableCache& cache) {
  TVariableRec* local = context.Locals ? context.Locals->Find(key) : nullptr;
  cache = {StampOf(context.Locals),
           SceneStamp(context),
           AppStamp(context),
           local ? nullptr : FindVariable(context, key),
           local ? std::size_t(local - context.Locals->Items.data()) : 0,
           local != nullptr};
  return local ? local : cache.Found;
}

[[gnu::always_inline]] inline TVariableRec* FindCached(const TContext& context, TNameKey key,
                                                       TVariableCache& cache) {
  if (cache.LocalsStamp == StampOf(context.Locals)) {
    if (cache.FoundLocal) return &context.Locals->Items[cache.LocalIndex];
    if (cache.SceneStamp == SceneStamp(context) && cache.AppStamp == AppStamp(context)) return cache.Found;
  }
  return SearchAgain(context, key, cache);
}

TValueType CallUserFunction(const TToken& token, TContext& context, TValue& out);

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

// The object a handle finds, asked of the scene only when the cache does
// not hold it; a handle that finds nothing is asked again next time.
TAnimateObj* ObjectOf(const TContext& context, std::uint32_t handle, THandleCache& cache) {
  if (!context.Scene) return nullptr;
  const std::uint64_t dropped = context.Scene->DroppedHandles();
  if (cache.Object && cache.Handle == handle && cache.Dropped == dropped) return cache.Object;
  TAnimateObj* object = context.Scene->ObjectByHandle(handle);
  cache = {handle, dropped, object};
  return object;
}

// The object a name's object part of that kind gives without a variable:
// the named one, the script's own or the scene's current one; null for any
// other.
[[gnu::always_inline]] inline TAnimateObj* ObjectNamedBy(std::uint8_t kind, const TToken& token,
                                                         const TContext& context) {
  switch (kind) {
    case kThisObject:
      return context.Self;
    case kNamedObject:
      return ObjectOf(context, token.ObjectHandle, token.ObjectCache);
    case kCurrentObject:
      return context.Scene ? context.Scene->CurrentObject() : nullptr;
    default:
      return nullptr;
  }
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
  return context.Scene->ObjectNumber(*object, step.PropCode, number);
}

// An element a step reads, in a call of its own: the folding's frame
// stays small, as it nests with every user function a formula calls.
[[gnu::noinline]] bool ReadElementStep(const TToken& call, TContext& context, double& element) {
  return ReadArrayElement(call, context, element);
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
  name##_property : if (!ReadPropertyStep(*step, context, operand)) VX_GIVE_UP;                           \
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

// The formula's steps folded, its variables read at their slots while the
// locals keep the layout they were found in; needs locals.
[[gnu::always_inline]] inline TNumberResult EvaluateNumber(const TFormula& formula, TContext& context) {
  if (!formula.ReadsVariables) return FoldAtSlots(formula, context);
  TVariableList& locals = *context.Locals;
  const bool local = formula.SlotsStamp == locals.Stamp() ? formula.SlotsLocal : PlaceSlots(formula, locals);
  return local ? FoldAtSlots(formula, context) : FoldSteps<false, false>(formula, context);
}

TValueType CopyProperty(const TPropValue& property, TValue& out) {
  if (property.Kind == kPropText) {
    if (!TextFits(property.Text.size())) return kString;
    ChargeWork(property.Text.size());
    out.Text = property.Text;
    return kString;
  }
  out.Number = property.Number;
  return TValueType(property.Kind);
}

// Object names, properties, scene values and variables.
TValueType ReadName(const TToken& token, TContext& context, TValue& out) {
  TAnimateObj* byVariable = nullptr;
  if (!token.Text.empty() && token.Text[0] == '$' && context.Locals) {
    TVariableRec* variable = FindVariable(context, token.VariableKey, token.VariableCache);
    if (!variable) {
      ReportMissingVariable(context, token.Text);
      return kNumber;
    }
    if (token.ObjectKind != kVariableObject || token.PropCode == 0) {
      if (variable->Type == kString) {
        ChargeWork(variable->Text.size());
        out.Text = variable->Text;
      } else {
        out.Number = variable->Number;
      }
      return variable->Type;
    }
    byVariable = ObjectOf(context, std::uint32_t(RoundToInt32(variable->Number)), token.ObjectCache);
  }
  TAnimateObj* object =
      token.ObjectKind == kVariableObject ? byVariable : ObjectNamedBy(token.ObjectKind, token, context);
  const int code = token.PropCode;
  if (IsSceneValueCode(code))
    return context.Scene ? CopyProperty(context.Scene->SceneValue(code), out) : kNumber;
  // Fields of table-bound objects come with those objects.
  if (code == kFieldCode) {
    TTableObject* bound = context.Scene ? context.Scene->TableObject(object) : nullptr;
    return bound ? TValueType(bound->ReadField(token.Name, out.Number, out.Text)) : kNone;
  }
  if (code == 0) {
    out.Number = object && context.Scene ? double(context.Scene->HandleOf(*object)) : 0;
    return kNumber;
  }
  return object && context.Scene ? CopyProperty(context.Scene->ObjectProperty(*object, code), out) : kNumber;
}

// The call's result record is out itself, cleared.
TValueType CallUserFunction(const TToken& token, TContext& context, TValue& out) {
  if (!token.Procedure) return kNone;
  out.Type = TValueType(token.Procedure->ResultType);
  out.Number = 0;
  out.Text.clear();
  const TFormula* arguments = token.Kind == kTokenUserFunctionWithArgs ? token.SubFormula.get() : nullptr;
  CallProcedure(*token.Procedure, context, arguments, &out);
  return out.Type;
}

// One operand into its integer and text fields: both are set on every
// evaluation, so neither keeps a value of an earlier run.
void StoreOperand(TValueType type, TValue& value, std::int32_t& number, std::string& text) {
  number = RoundToInt32(value.Number);
  if (type == kString)
    text = std::move(value.Text);
  else
    text.clear();
}

// Both operands, when they are numeric formulas, evaluated without text
// values; a statement without operands prepares zeros. The second must not
// stop the first's calls from counting: with both, the first calls none.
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

TNumberResult FoldStepsAtSlots(const TFormula& formula, TContext& context) {
  return formula.HasCalls ? FoldSteps<true, false>(formula, context)
                          : FoldSteps<true, true>(formula, context);
}

TValueType EvaluateExpression(const TFormula& formula, TContext& context, TValue& out) {
  if (const TNumberResult number = EvaluateNumbers(formula, context); number.Found) {
    out.Number = number.Number;
    out.Type = number.Type;
    out.Text.clear();
    return out.Type;
  }
  out.Type = kNumber;
  out.Number = 0;
  out.Text.clear();
  TValue value;
  TOperator pending = kOpNone;
  bool first = true;
  for (const TToken& token : formula.Tokens) {
    TValueType type;
    if (token.Kind == kTokenNumber && !token.SubFormula) {
      // Literals are most operands: no call for them.
      value.Number = token.Value;
      type = kNumber;
    } else {
      type = EvaluateTokenValue(token, context, value);
    }
    if (first) {
      if (type == kString)
        out.Text.swap(value.Text);
      else if (type == kNumber || type == kDate || type == kLogical)
        out.Number = value.Number;
      out.Type = type;
      first = false;
    } else {
      Combine(out, pending, type, value);
    }
    pending = token.Operator;
  }
  return out.Type;
}

TNumberResult EvaluateNumbers(const TFormula& formula, TContext& context) {
  // Variables are read only in a run, which has a local scope.
  if (!formula.Numeric || !context.Locals) return {0, kNumber, false};
  return EvaluateNumber(formula, context);
}

TValueType EvaluateTokenValue(const TToken& token, TContext& context, TValue& out) {
  out.Number = 0;
  out.Text.clear();
  if (!token.SubFormula) {
    switch (token.Kind) {
      case kTokenName:
        return ReadName(token, context, out);
      case kTokenString:
        out.Text = token.Text;
        return kString;
      default:
        out.Number = token.Value;
        return kNumber;
    }
  }
  if (token.Kind == kTokenName || token.Kind == kTokenNumber)
    return EvaluateExpression(*token.SubFormula, context, out);
  if (token.Kind >= kTokenFirstFunction && token.Kind <= kTokenLastFunction)
    return CallFunction(token.Kind - kFunctionKindOffset, token, context, out);
  if (token.Kind == kTokenUserFunction || token.Kind == kTokenUserFunctionWithArgs)
    return CallUserFunction(token, context, out);
  out.Number = token.Value;
  return kNumber;
}

TVariableRec* FindVariable(const TContext& context, TNameKey key) {
  if (context.Locals)
    if (TVariableRec* found = context.Locals->Find(key)) return found;
  if (!context.Scene) return nullptr;
  if (TVariableList* scene = VariablesOf(context.Scene->SceneVariables()))
    if (TVariableRec* found = scene->Find(key)) return found;
  if (TVariableList* application = VariablesOf(context.Scene->ApplicationVariables()))
    return application->Find(key);
  return nullptr;
}

TVariableRec* FindCachedVariable(const TContext& context, TNameKey key, TVariableCache& cache) {
  return FindCached(context, key, cache);
}

void ReportMissingVariable(const TContext& context, const std::string& name) {
  // Within a top-level run each name is reported once: a loop reading it
  // would raise a box a pass.
  static std::uint64_t reportedIn = 0;
  static std::set<TNameKey> reported;
  if (const std::uint64_t run = TopLevelRunUnderWay(); run != 0) {
    if (run != reportedIn) {
      reported.clear();
      reportedIn = run;
    }
    if (!reported.insert(NameKey(name)).second) return;
  }
  const std::u16string text = WidenBytes("Variable not found: " + name);
  MessageBoxW(context.Scene ? context.Scene->ScriptOwnerWindow() : 0, text.c_str(), nullptr, MB_OK);
}

bool IsSceneValueCode(int code) {
  switch (code) {
    case 78:
    case 79:
    case 80:
    case 81:
    case 89:
    case 126:
    case 127:
    case 128:
    case 129:
    case 148:
    case 156:
    case 159:
    case 160:
    case 162:
    case 163:
    case 166:
    case 167:
    case 182:
      return true;
    default:
      return false;
  }
}

bool IsObjectPropertyCode(int code) {
  return code > 0 && code != kFieldCode && code != kResultPropCode && !IsSceneValueCode(code);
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

void PrepareOperands(TMacroRec& statement, TContext& context) {
  if (PrepareNumbers(statement, context)) return;
  TValue first;
  const TValueType firstType =
      statement.Formula1 ? EvaluateExpression(*statement.Formula1, context, first) : kNone;
  if (!statement.Formula2) {
    StoreOperand(firstType, first, statement.Value1, statement.StrValue1);
    statement.Value2 = 0;
    statement.StrValue2.clear();
    return;
  }
  // Both are evaluated before either is stored: the second may run this
  // statement again through a recursive user function.
  TValue second;
  const TValueType secondType = EvaluateExpression(*statement.Formula2, context, second);
  StoreOperand(firstType, first, statement.Value1, statement.StrValue1);
  StoreOperand(secondType, second, statement.Value2, statement.StrValue2);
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

// As Set stores a number into an object's property: the target resolved
// first, the formula then; the scene, which answers no such code as a scene
// value, is not asked whether it is one.
bool StoreProperty(TMacroRec& statement, TContext& context) {
  // Without a scene no command runs.
  if (!statement.StoresProperty || !context.Scene || !context.Locals) return false;
  ResolveTarget(statement, context);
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
}

TAnimateObj* TargetObject(const TMacroRec& statement, const TContext& context) {
  return statement.ObjectByNumber ? ObjectOf(context, statement.ObjectNumber, statement.TargetObjectCache)
                                  : statement.Object;
}

void PrepareStatement(TMacroRec& statement, TContext& context) {
  ResolveTarget(statement, context);
  PrepareOperands(statement, context);
}

}  // namespace vxscene::script
