#include "scenes/script/Evaluator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "platform/base/TextEncodings.h"
#include "platform/windows/WinUser.h"
#include "scenes/core/scripting/ScriptedObjects.h"
#include "scenes/core/scripting/ScriptedScene.h"
#include "scenes/script/EvaluationParts.h"
#include "scenes/script/Interpreter.h"
#include "scenes/script/NumberFolding.h"
#include "scenes/script/RunBounds.h"
#include "scenes/script/Statements.h"
#include "scenes/script/commands/CommandEntries.h"
#include "scenes/script/commands/CommandTable.h"
#include "scenes/script/functions/FunctionTable.h"

namespace vxscene::script {
namespace {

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

// A formula's first operand, read into the result itself, whose text keeps
// the room it has (a statement's operands keep theirs from run to run, so a
// text read and grown there takes no new memory): the result then holds
// the text of a text and the number of the number types only.
TValueType ReadFirstOperand(const TToken& token, TContext& context, TValue& out) {
  if (token.Kind == kTokenNumber && !token.SubFormula) {
    // Literals are most operands: no call for them.
    out.Number = token.Value;
    return kNumber;
  }
  const TValueType type = EvaluateTokenValue(token, context, out);
  if (type != kString) out.Text.clear();
  if (type != kNumber && type != kDate && type != kLogical) out.Number = 0;
  return type;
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

TValueType CallUserFunction(const TToken& token, TContext& context, TValue& out) {
  if (!token.Procedure) return kNone;
  out.Type = TValueType(token.Procedure->ResultType);
  out.Number = 0;
  out.Text.clear();
  const TFormula* arguments = token.Kind == kTokenUserFunctionWithArgs ? token.SubFormula.get() : nullptr;
  CallProcedure(*token.Procedure, context, arguments, &out);
  return out.Type;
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
  if (formula.Tokens.empty()) return out.Type;
  out.Type = ReadFirstOperand(formula.Tokens[0], context, out);
  TValue value;
  for (std::size_t i = 1; i < formula.Tokens.size(); ++i) {
    const TToken& token = formula.Tokens[i];
    TValueType type;
    if (token.Kind == kTokenNumber && !token.SubFormula) {
      // Literals are most operands: no call for them.
      value.Number = token.Value;
      type = kNumber;
    } else {
      type = EvaluateTokenValue(token, context, value);
    }
    Combine(out, formula.Tokens[i - 1].Operator, type, value);
  }
  return out.Type;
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

void PrepareOperands(TMacroRec& statement, TContext& context) {
  if (PrepareNumbers(statement, context)) return;
  // Each operand is worked out in the room its text took in the last run.
  TValue first;
  first.Text.swap(statement.StrValue1);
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
  second.Text.swap(statement.StrValue2);
  const TValueType secondType = EvaluateExpression(*statement.Formula2, context, second);
  StoreOperand(firstType, first, statement.Value1, statement.StrValue1);
  StoreOperand(secondType, second, statement.Value2, statement.StrValue2);
}

void PrepareStatement(TMacroRec& statement, TContext& context) {
  ResolveTarget(statement, context);
  PrepareOperands(statement, context);
}

}  // namespace vxscene::script
