#include "Evaluator.h"

#include <cmath>

#include "DibAnimator.h"
#include "Interpreter.h"
#include "SceneValues.h"
#include "ScriptObjects.h"
#include "Statements.h"
#include "TextEncodings.h"
#include "commands/CommandTable.h"
#include "WinUser.h"
#include "functions/FunctionTable.h"

namespace vxscene::script {
namespace {

constexpr int kFieldCode = 149;

void Compare(TValue& result, TOperator op, TValueType type, const TValue& value) {
  int order;
  if (type == kNumber || type == kDate)
    order = result.Number < value.Number ? -1 : result.Number > value.Number ? 1 : 0;
  else if (type == kString)
    order = result.Text.compare(value.Text);
  else {
    result.Type = kLogical;
    return;
  }
  bool holds = false;
  switch (op) {
    case kOpGreater: holds = order > 0; break;
    case kOpLess: holds = order < 0; break;
    case kOpEqual: holds = order == 0; break;
    case kOpNotEqual: holds = order != 0; break;
    case kOpGreaterEqual: holds = order >= 0; break;
    default: holds = order <= 0; break;
  }
  result.Number = holds ? 1 : 0;
  result.Type = kLogical;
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

void Combine(TValue& result, TOperator op, TValueType type, TValue& value) {
  switch (op) {
    case kOpNone: case kOpNot: break;
    case kOpAdd:
      if (type == kNumber || type == kDate) result.Number += value.Number;
      else if (type == kString) result.Text += value.Text;
      break;
    case kOpSubtract: result.Number -= value.Number; break;
    case kOpMultiply: result.Number *= value.Number; break;
    case kOpDivide:
      if (value.Number != 0) result.Number /= value.Number;
      break;
    case kOpRemainder:
    case kOpQuotient: result.Number = IntegerDivision(op, result.Number, value.Number); break;
    case kOpPower: result.Number = Power(result.Number, value.Number); break;
    case kOpAnd:
    case kOpOr:
    case kOpXor: result.Number = Bitwise(op, result.Number, value.Number); break;
    default: Compare(result, op, type, value); break;
  }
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
    TVariableRec* variable = FindVariable(context, token.VariableKey);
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
    byVariable = FindObjectByHandle(std::uint32_t(RoundToInt32(variable->Number)));
  }
  TAnimateObj* object = nullptr;
  switch (token.ObjectKind) {
    case kNamedObject: object = token.Object.Get(); break;
    case kThisObject: object = context.Self; break;
    case kCurrentObject: object = context.Scene ? context.Scene->LastCreated.Get() : nullptr; break;
    case kVariableObject: object = byVariable; break;
    default: break;
  }
  const int code = token.PropCode;
  if (IsSceneValueCode(code)) return context.Scene ? CopyProperty(GetSceneValue(*context.Scene, code), out) : kNumber;
  // Fields of table-bound objects come with those objects.
  if (code == kFieldCode) {
    TTableObject* bound = TableObjectOf(object);
    return bound ? TValueType(bound->ReadField(token.Name, out.Number, out.Text)) : kNone;
  }
  if (code == 0) {
    out.Number = object ? double(object->Handle) : 0;
    return kNumber;
  }
  return object ? CopyProperty(object->GetProp(code), out) : kNumber;
}

TValueType CallUserFunction(const TToken& token, TContext& context, TValue& out) {
  if (!token.Procedure) return kNone;
  TValue result;
  result.Type = TValueType(token.Procedure->ResultType);
  const TFormula* arguments = token.Kind == kTokenUserFunctionWithArgs ? token.SubFormula.get() : nullptr;
  CallProcedure(*token.Procedure, context, arguments, &result);
  out.Number = result.Number;
  out.Text = std::move(result.Text);
  return result.Type;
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

}  // namespace

TValueType EvaluateExpression(const TFormula& formula, TContext& context, TValue& out) {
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
  if (auto* scene = static_cast<TVariableList*>(context.Scene->Variables.get()))
    if (TVariableRec* found = scene->Find(key)) return found;
  if (auto* application = static_cast<TVariableList*>(context.Scene->AppVariables.get()))
    return application->Find(key);
  return nullptr;
}

void ReportMissingVariable(const TContext& context, const std::string& name) {
  const std::u16string text = WidenBytes("Variable not found: " + name);
  MessageBoxW(context.Scene ? context.Scene->OwnerWindow : 0, text.c_str(), nullptr, MB_OK);
}

bool IsSceneValueCode(int code) {
  switch (code) {
    case 78: case 79: case 80: case 81: case 89: case 126: case 127: case 128: case 129: case 148:
    case 156: case 159: case 160: case 162: case 163: case 166: case 167: case 182: return true;
    default: return false;
  }
}

void PrepareOperands(TMacroRec& statement, TContext& context) {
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

void PrepareStatement(TMacroRec& statement, TContext& context) {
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
      number = context.Scene ? GetSceneValue(*context.Scene, code).Number : 0;
    else if (const TVariableRec* variable = FindVariable(context, statement.TargetKey))
      number = variable->Number;
    statement.ObjectNumber = std::uint32_t(RoundToInt32(number));
    statement.ObjectByNumber = true;
  } else {
    switch (statement.ObjectKind) {
      case kThisObject: statement.Object = context.Self; break;
      case kCurrentObject: statement.Object = context.Scene ? context.Scene->LastCreated.Get() : nullptr; break;
      case kVariableObject: {
        const TVariableRec* variable = FindVariable(context, statement.TargetKey);
        statement.ObjectNumber = variable && variable->Type == kNumber ? std::uint32_t(RoundToInt32(variable->Number)) : 0;
        statement.ObjectByNumber = true;
        break;
      }
      default: statement.Object = statement.BoundObject.Get(); break;
    }
  }
  PrepareOperands(statement, context);
}

}  // namespace vxscene::script
