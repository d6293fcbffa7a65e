#include "scenes/script/Evaluator.h"

#include <array>
#include <cmath>

#include "scenes/core/ScriptedScene.h"
#include "scenes/script/Interpreter.h"
#include "scenes/script/ScriptObjects.h"
#include "scenes/script/Statements.h"
#include "platform/base/TextEncodings.h"
#include "scenes/script/commands/CommandEntries.h"
#include "scenes/script/commands/CommandTable.h"
#include "platform/windows/WinUser.h"
#include "scenes/script/functions/FunctionTable.h"

namespace vxscene::script {
namespace {

constexpr int kFieldCode = 149;

bool Holds(TOperator op, int order) {
  switch (op) {
    case kOpGreater: return order > 0;
    case kOpLess: return order < 0;
    case kOpEqual: return order == 0;
    case kOpNotEqual: return order != 0;
    case kOpGreaterEqual: return order >= 0;
    default: return order <= 0;
  }
}

double Power(double base, double exponent) {
  const std::int64_t n = RoundToInt64(exponent);
  if (n == 0) return 1;
  if (n < 0) return base;
  if (n > 64) return std::pow(base, double(n));
  double product = base;
  for (std::int64_t i = 1; i < n; ++i) product *= base;
  return product;
}

// Remainder and quotient of the rounded operands; a zero divisor keeps the
// left value, as division does.
double IntegerDivision(TOperator op, double left, double right) {
  const std::int64_t a = RoundToInt64(left), b = RoundToInt64(right);
  if (b == 0) return left;
  if (b == -1) return op == kOpRemainder ? 0 : -double(a);
  // Script numbers mostly fit 32 bits, whose division is the cheaper one.
  if (a == std::int32_t(a) && b == std::int32_t(b)) {
    const std::int32_t a32 = std::int32_t(a), b32 = std::int32_t(b);
    return double(op == kOpRemainder ? a32 % b32 : a32 / b32);
  }
  return double(op == kOpRemainder ? a % b : a / b);
}

double Bitwise(TOperator op, double left, double right) {
  const std::int64_t a = RoundToInt64(left), b = RoundToInt64(right);
  return double(op == kOpAnd ? (a & b) : op == kOpOr ? (a | b) : (a ^ b));
}

// One operator applied to the numbers, for a right operand of any type
// but text: a sum takes numbers and dates only, a comparison of other types
// only makes the result logical.
[[gnu::always_inline]] inline void CombineNumbers(double& result, TValueType& resultType, TOperator op, TValueType type,
                                                 double value) {
  switch (op) {
    case kOpNone: case kOpNot: break;
    case kOpAdd:
      if (type == kNumber || type == kDate) result += value;
      break;
    case kOpSubtract: result -= value; break;
    case kOpMultiply: result *= value; break;
    case kOpDivide:
      if (value != 0) result /= value;
      break;
    case kOpRemainder:
    case kOpQuotient: result = IntegerDivision(op, result, value); break;
    case kOpPower: result = Power(result, value); break;
    case kOpAnd:
    case kOpOr:
    case kOpXor: result = Bitwise(op, result, value); break;
    default:
      if (type == kNumber || type == kDate) result = Holds(op, result < value ? -1 : result > value ? 1 : 0) ? 1 : 0;
      resultType = kLogical;
      break;
  }
}

void Combine(TValue& result, TOperator op, TValueType type, TValue& value) {
  if (type == kString && op == kOpAdd) {
    result.Text += value.Text;
  } else if (type == kString && op >= kOpGreater) {
    result.Number = Holds(op, result.Text.compare(value.Text)) ? 1 : 0;
    result.Type = kLogical;
  } else {
    CombineNumbers(result.Number, result.Type, op, type, value.Number);
  }
}

std::uint64_t StampOf(const TScriptVariables* list) {
  return list ? static_cast<const TVariableList*>(list)->Stamp() : 0;
}
std::uint64_t SceneStamp(const TContext& context) {
  return context.Scene ? StampOf(context.Scene->SceneVariables().get()) : 0;
}
std::uint64_t AppStamp(const TContext& context) {
  return context.Scene ? StampOf(context.Scene->ApplicationVariables().get()) : 0;
}

[[gnu::noinline]] TVariableRec* SearchAgain(const TContext& context, TNameKey key, TVariableCache& cache) {
  TVariableRec* local = context.Locals ? context.Locals->Find(key) : nullptr;
  cache = {StampOf(context.Locals), SceneStamp(context), AppStamp(context), local ? nullptr : FindVariable(context, key),
           local ? std::size_t(local - context.Locals->Items.data()) : 0, local != nullptr};
  return local ? local : cache.Found;
}

[[gnu::always_inline]] inline TVariableRec* FindCached(const TContext& context, TNameKey key, TVariableCache& cache) {
  if (cache.LocalsStamp == StampOf(context.Locals)) {
    if (cache.FoundLocal) return &context.Locals->Items[cache.LocalIndex];
    if (cache.SceneStamp == SceneStamp(context) && cache.AppStamp == AppStamp(context)) return cache.Found;
  }
  return SearchAgain(context, key, cache);
}

// The value of a numeric formula, handed back in registers.
struct TNumberValue {
  double Number;
  TValueType Type;
  bool Found;  // false when a variable it reads is missing or holds no number
};

TValueType CallUserFunction(const TToken& token, TContext& context, TValue& out);

// A call's number, as the general evaluation takes it.
[[gnu::noinline]] double CallForNumber(const TToken& token, TContext& context) {
  TValue result;
  CallUserFunction(token, context, result);
  return result.Number;
}

// A variable step's number; false when the variable is missing or holds
// no number.
[[gnu::always_inline]] inline bool ReadVariable(const TNumberStep& step, TContext& context, double& operand) {
  const TToken& token = *step.Token;
  const TVariableRec* variable = FindCached(context, token.VariableKey, token.VariableCache);
  if (!variable || variable->Type != kNumber) return false;
  operand = variable->Number;
  return true;
}

// A level set aside while a group inside it is worked out.
struct TLevel {
  double Number;
  TValueType Type;
};

// An operand as a step's action takes it: it loads the first level, starts
// an inner level (setting the one around it aside) or joins the level's
// value through an operator.
template <unsigned Action>
[[gnu::always_inline]] inline void TakeOperand(double& value, TValueType& type, TLevel*& outer,
                                               double operand, TValueType operandType) {
  if constexpr (Action == TNumberStep::kStartLevel) *outer++ = {value, type};
  if constexpr (Action == TNumberStep::kLoad || Action == TNumberStep::kStartLevel) {
    value = operand;
    type = operandType;
  } else {
    CombineNumbers(value, type, TOperator(Action), operandType, operand);
  }
}

// The group's value joins the level around it.
template <unsigned Action>
[[gnu::always_inline]] inline void EndGroup(double& value, TValueType& type, TLevel*& outer) {
  const double inner = value;
  const TValueType innerType = type;
  --outer;
  value = outer->Number;
  type = outer->Type;
  TakeOperand<Action>(value, type, outer, inner, innerType);
}

// Each case is one fused step: the read and the action fixed at bind time.
#define VX_NUMBER_READS(action)                                                            \
  case TNumberStep::CodeOf(action, TNumberStep::kLiteral):                                 \
    TakeOperand<action>(value, type, outer, step.Value, kNumber);                          \
    break;                                                                                 \
  case TNumberStep::CodeOf(action, TNumberStep::kVariable):                                \
    if (!ReadVariable(step, context, operand)) return {0, kNumber, false};                 \
    TakeOperand<action>(value, type, outer, operand, kNumber);                             \
    break;                                                                                 \
  case TNumberStep::CodeOf(action, TNumberStep::kCall):                                    \
    TakeOperand<action>(value, type, outer, CallForNumber(*step.Token, context), kNumber); \
    break;
#define VX_NUMBER_OPERATOR(op)                          \
  VX_NUMBER_READS(op)                                   \
  case TNumberStep::CodeOf(op, TNumberStep::kGroupEnd): \
    EndGroup<op>(value, type, outer);                   \
    break;

// A numeric formula folded without text; not found, with nothing changed
// but caches, when a variable it reads is missing or holds no number (the
// general evaluation then does what such a variable asks).
[[gnu::always_inline]] inline TNumberValue EvaluateNumber(const TFormula& formula, TContext& context) {
  // The innermost level's value stays in registers.
  double value = 0;
  TValueType type = kNumber;
  std::array<TLevel, kMaxNumberLevels> levels;
  TLevel* outer = levels.data();
  for (const TNumberStep& step : formula.Steps) {
    double operand;
    switch (step.Code) {
      VX_NUMBER_READS(TNumberStep::kLoad)
      VX_NUMBER_READS(TNumberStep::kStartLevel)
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
      // The binder makes no other code: the jump needs no range check.
      default: __builtin_unreachable();
    }
  }
  return {value, type, true};
}

#undef VX_NUMBER_OPERATOR
#undef VX_NUMBER_READS

TAnimateObj* ObjectOf(const TContext& context, std::uint32_t handle) {
  return context.Scene ? context.Scene->ObjectByHandle(handle) : nullptr;
}

TValueType CopyProperty(const TPropValue& property, TValue& out) {
  if (property.Kind == kPropText) {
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
      if (variable->Type == kString)
        out.Text = variable->Text;
      else
        out.Number = variable->Number;
      return variable->Type;
    }
    byVariable = ObjectOf(context, std::uint32_t(RoundToInt32(variable->Number)));
  }
  TAnimateObj* object = nullptr;
  switch (token.ObjectKind) {
    case kNamedObject: object = ObjectOf(context, token.ObjectHandle); break;
    case kThisObject: object = context.Self; break;
    case kCurrentObject: object = context.Scene ? context.Scene->CurrentObject() : nullptr; break;
    case kVariableObject: object = byVariable; break;
    default: break;
  }
  const int code = token.PropCode;
  if (IsSceneValueCode(code)) return context.Scene ? CopyProperty(context.Scene->SceneValue(code), out) : kNumber;
  // Fields of table-bound objects come with those objects.
  if (code == kFieldCode) {
    TTableObject* bound = TableObjectOf(object);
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
  TNumberValue firstNumber{0, kNumber, true}, secondNumber{0, kNumber, true};
  if (first && !(firstNumber = EvaluateNumber(*first, context)).Found) return false;
  if (second && !(secondNumber = EvaluateNumber(*second, context)).Found) return false;
  statement.Value1 = RoundToInt32(firstNumber.Number);
  statement.Value2 = RoundToInt32(secondNumber.Number);
  statement.StrValue1.clear();
  statement.StrValue2.clear();
  return true;
}

}  // namespace

TValueType EvaluateExpression(const TFormula& formula, TContext& context, TValue& out) {
  if (const std::optional<TNumberResult> number = EvaluateNumbers(formula, context)) {
    out.Number = number->Number;
    out.Type = number->Type;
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

std::optional<TNumberResult> EvaluateNumbers(const TFormula& formula, TContext& context) {
  // Variables are read only in a run, which has a local scope.
  if (!formula.Numeric || !context.Locals) return std::nullopt;
  const TNumberValue number = EvaluateNumber(formula, context);
  if (!number.Found) return std::nullopt;
  return TNumberResult{number.Number, number.Type};
}

TValueType EvaluateTokenValue(const TToken& token, TContext& context, TValue& out) {
  out.Number = 0;
  out.Text.clear();
  if (!token.SubFormula) {
    switch (token.Kind) {
      case kTokenName: return ReadName(token, context, out);
      case kTokenString: out.Text = token.Text; return kString;
      default: out.Number = token.Value; return kNumber;
    }
  }
  if (token.Kind == kTokenName || token.Kind == kTokenNumber) return EvaluateExpression(*token.SubFormula, context, out);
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
  if (auto* scene = static_cast<TVariableList*>(context.Scene->SceneVariables().get()))
    if (TVariableRec* found = scene->Find(key)) return found;
  if (auto* application = static_cast<TVariableList*>(context.Scene->ApplicationVariables().get()))
    return application->Find(key);
  return nullptr;
}

TVariableRec* FindVariable(const TContext& context, TNameKey key, TVariableCache& cache) {
  return FindCached(context, key, cache);
}

void ReportMissingVariable(const TContext& context, const std::string& name) {
  const std::u16string text = WidenBytes("Variable not found: " + name);
  MessageBoxW(context.Scene ? context.Scene->ScriptOwnerWindow() : 0, text.c_str(), nullptr, MB_OK);
}

bool IsSceneValueCode(int code) {
  switch (code) {
    case 78: case 79: case 80: case 81: case 89: case 126: case 127: case 128: case 129: case 148:
    case 156: case 159: case 160: case 162: case 163: case 166: case 167: case 182: return true;
    default: return false;
  }
}

bool ConditionHolds(TMacroRec& statement, TContext& context) {
  const TFormula* formula = statement.Formula1.get();
  if (formula && formula->Numeric && context.Locals && !statement.Formula2) {
    if (const TNumberValue number = EvaluateNumber(*formula, context); number.Found)
      return RoundToInt32(number.Number) != 0;
  }
  PrepareOperands(statement, context);
  return statement.Value1 != 0;
}

void PrepareOperands(TMacroRec& statement, TContext& context) {
  if (PrepareNumbers(statement, context)) return;
  TValue first;
  const TValueType firstType = statement.Formula1 ? EvaluateExpression(*statement.Formula1, context, first) : kNone;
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
  // Without a scene no command runs.
  const TFormula* formula = statement.Formula1.get();
  if (!statement.AssignsNumber || !context.Scene || (formula && !context.Locals)) return false;
  const bool toResult = statement.PropCode == kResultPropCode;
  // A call may move the variable (among the variables it declares): then
  // it is looked for after the operand, and stored into as Set stores.
  const bool storeAfter = toResult || (formula && formula->HasCalls);
  TVariableRec* variable = storeAfter ? nullptr : FindCached(context, statement.TargetKey, statement.TargetCache);
  if (!storeAfter && (!variable || variable->Type != kNumber)) return false;
  TNumberValue number{0, kNumber, true};
  if (formula && !(number = EvaluateNumber(*formula, context)).Found) return false;
  const std::int32_t rounded = RoundToInt32(number.Number);
  if (toResult) {
    // Straight into the caller's record: a number leaves no text.
    if (context.Result) {
      context.Result->Number = rounded;
      context.Result->Text.clear();
    }
    return true;
  }
  if (storeAfter) variable = FindCached(context, statement.TargetKey, statement.TargetCache);
  if (!variable || variable->Type != kNumber) return StoreScriptValue(statement, context, rounded, std::string());
  variable->Number = rounded;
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
  } else if (code == kTargetIsVariable || code == 78 || code == 79 || code == 80 || code == 81 || code == 89) {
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
      case kThisObject: statement.Object = context.Self; break;
      case kCurrentObject: statement.Object = context.Scene ? context.Scene->CurrentObject() : nullptr; break;
      case kVariableObject: {
        const TVariableRec* variable = FindVariable(context, statement.TargetKey, statement.TargetCache);
        statement.ObjectNumber = variable && variable->Type == kNumber ? std::uint32_t(RoundToInt32(variable->Number)) : 0;
        statement.ObjectByNumber = true;
        break;
      }
      default: statement.Object = ObjectOf(context, statement.BoundHandle); break;
    }
  }
}

TAnimateObj* TargetObject(const TMacroRec& statement, const TContext& context) {
  return statement.ObjectByNumber ? ObjectOf(context, statement.ObjectNumber) : statement.Object;
}

void PrepareStatement(TMacroRec& statement, TContext& context) {
  ResolveTarget(statement, context);
  PrepareOperands(statement, context);
}

}  // namespace vxscene::script
