#include "scenes/script/ScriptBinder.h"

#include <strings.h>

#include <algorithm>
#include <charconv>

#include "scenes/core/scripting/ScriptedScene.h"
#include "scenes/script/Evaluator.h"
#include "scenes/script/ExpressionScanner.h"
#include "scenes/script/Interpreter.h"
#include "scenes/script/commands/CommandTable.h"
#include "scenes/script/functions/FunctionTable.h"

namespace vxscene::script {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

struct TResolved {
  std::uint8_t Kind;
  TAnimateObj* Object;
};

TResolved ResolveObject(std::string_view name, TScriptedScene& scene, TAnimateObj* owner) {
  if (SameName(name, "THIS")) return {kThisObject, owner};
  if (SameName(name, "CURRENT")) return {kCurrentObject, nullptr};
  if (!name.empty() && name[0] == '$') return {kVariableObject, nullptr};
  return {kNamedObject, scene.ScriptObject(std::string(name))};
}

// A property part: `$field` names a table field, anything else a property.
int PropertyPartCode(const TScriptedScene& scene, std::string_view part, std::string& fieldName) {
  if (!part.empty() && part[0] == '$') {
    fieldName = part.substr(1);
    return kFieldCode;
  }
  return scene.ScriptPropertyCode(std::string(part));
}

void BindName(TToken& token, TScriptedScene& scene) {
  if (token.Text.empty()) return;
  if (token.Text[0] == '@') {
    token.PropCode = std::uint8_t(scene.ScriptPropertyCode(token.Text));
    token.ObjectKind = kNoObject;
    return;
  }
  const std::size_t dot = token.Text.find('.');
  const std::string objectPart = token.Text.substr(0, dot);
  const TResolved resolved = ResolveObject(objectPart, scene, nullptr);
  token.ObjectKind = resolved.Kind;
  token.ObjectHandle = resolved.Object ? scene.HandleOf(*resolved.Object) : 0;
  if (dot != std::string::npos)
    token.PropCode =
        std::uint8_t(PropertyPartCode(scene, std::string_view(token.Text).substr(dot + 1), token.Name));
  if (resolved.Kind == kVariableObject) {
    token.Text = objectPart;
    token.VariableKey = NameKey(objectPart);
  }
}

bool IsNumberCall(const TToken& token) {
  return (token.Kind == kTokenUserFunction || token.Kind == kTokenUserFunctionWithArgs) && token.Procedure &&
         token.Procedure->ResultType == kNumber;
}

// Array with two arguments, each numeric without calls: its element is
// read without the function's general call.
bool IsArrayRead(const TToken& token) {
  if (token.Kind != kArrayFunction + kFunctionKindOffset || !token.SubFormula) return false;
  const std::vector<TToken>& arguments = token.SubFormula->Tokens;
  return arguments.size() == 2 && std::all_of(arguments.begin(), arguments.end(), [](const TToken& argument) {
           return argument.SubFormula && argument.SubFormula->Numeric && !argument.SubFormula->HasCalls;
         });
}

// An object's own property, read as a number while it holds one.
bool IsPropertyRead(const TToken& token) {
  return token.Kind == kTokenName && !token.SubFormula && token.ObjectKind != kNoObject &&
         IsObjectPropertyCode(token.PropCode) &&
         (token.ObjectKind != kVariableObject || (!token.Text.empty() && token.Text[0] == '$'));
}

// A number or a `$` variable read as a whole.
bool IsPlainOperand(const TToken& token) {
  if (token.SubFormula) return false;
  return token.Kind == kTokenNumber || (token.Kind == kTokenName && token.ObjectKind == kVariableObject &&
                                        token.PropCode == 0 && !token.Text.empty() && token.Text[0] == '$');
}

// A plain operand, a group of numeric operands, an object's property, a
// call of a user function whose result is a number, or an element of an
// array.
bool IsNumericOperand(const TToken& token) {
  if (IsNumberCall(token) || IsArrayRead(token) || IsPropertyRead(token)) return true;
  if (token.Kind == kTokenNumber && token.SubFormula) return token.SubFormula->Numeric;
  return IsPlainOperand(token);
}

// A step reading from source: a value that starts a level loads the first
// one or sets the level around it aside; any other joins through pending.
void AddStep(std::vector<TNumberStep>& steps, TNumberStep::TSource source, bool startsLevel,
             TOperator pending, double value, const TToken* token) {
  const unsigned action = !startsLevel    ? unsigned(pending)
                          : steps.empty() ? TNumberStep::kLoad
                                          : TNumberStep::kStartLevel;
  TNumberStep& step = steps.emplace_back();
  step.Code = TNumberStep::CodeOf(action, source);
  step.Value = value;
  step.Token = token;
  if (source == TNumberStep::kProperty) {
    step.ObjectKind = token->ObjectKind;
    step.PropCode = token->PropCode;
  }
}

std::size_t LayOutNumbers(const TFormula& formula, std::vector<TNumberStep>& steps, std::size_t level);

// The steps of one token of a formula at level `level`, joined through
// pending unless it is the first; returns the deepest level they use.
std::size_t LayOutToken(const TToken& token, bool first, TOperator pending, std::vector<TNumberStep>& steps,
                        std::size_t level) {
  if (IsNumberCall(token)) {
    AddStep(steps, TNumberStep::kCall, first, pending, 0, &token);
  } else if (IsArrayRead(token)) {
    AddStep(steps, TNumberStep::kArrayElement, first, pending, 0, &token);
  } else if (token.SubFormula) {
    // A group that starts a level leaves its value there as the level's own.
    const std::size_t deepest = LayOutNumbers(*token.SubFormula, steps, first ? level : level + 1);
    if (!first) AddStep(steps, TNumberStep::kGroupEnd, false, pending, 0, nullptr);
    return deepest;
  } else if (token.Kind == kTokenNumber) {
    AddStep(steps, TNumberStep::kLiteral, first, pending, token.Value, nullptr);
  } else if (IsPropertyRead(token)) {
    AddStep(steps, TNumberStep::kProperty, first, pending, 0, &token);
  } else {
    AddStep(steps, TNumberStep::kVariable, first, pending, 0, &token);
  }
  return level;
}

bool IsArithmetic(unsigned action) {
  return action == kOpAdd || action == kOpSubtract || action == kOpMultiply || action == kOpRemainder ||
         action == kOpQuotient;
}

// A group of plain operands joined by arithmetic operators: its value is a
// number whatever they hold.
bool IsArithmeticGroup(const TToken& token) {
  if (token.Kind != kTokenNumber || !token.SubFormula || token.SubFormula->Tokens.empty()) return false;
  const std::vector<TToken>& tokens = token.SubFormula->Tokens;
  return std::all_of(tokens.begin(), tokens.end(), [&](const TToken& operand) {
    return IsPlainOperand(operand) && (&operand == &tokens.back() || IsArithmetic(operand.Operator));
  });
}

// Whether a formula starts `operand + group`, which folds as `group +
// operand`: the same number, as a sum is the same from either side and the
// group's value is a number, with no level set aside for the group. `$x +
// $dx * 2` is then short.
bool StartsWithCommutedGroup(const TFormula& formula) {
  const std::vector<TToken>& tokens = formula.Tokens;
  return tokens.size() >= 2 && IsPlainOperand(tokens[0]) && tokens[0].Operator == kOpAdd &&
         IsArithmeticGroup(tokens[1]);
}

// The steps of a numeric formula whose value starts level `level`, in
// evaluation order; returns the deepest level they use.
std::size_t LayOutNumbers(const TFormula& formula, std::vector<TNumberStep>& steps, std::size_t level) {
  if (formula.Tokens.empty()) {
    AddStep(steps, TNumberStep::kLiteral, true, kOpNone, 0, nullptr);
    return level;
  }
  const std::vector<TToken>& tokens = formula.Tokens;
  std::size_t deepest = level;
  std::size_t next = 0;
  if (StartsWithCommutedGroup(formula)) {
    deepest = LayOutToken(tokens[1], true, kOpNone, steps, level);
    LayOutToken(tokens[0], false, tokens[0].Operator, steps, level);
    next = 2;
  }
  for (; next < tokens.size(); ++next) {
    const bool first = next == 0;
    const TOperator pending = first ? kOpNone : tokens[next - 1].Operator;
    deepest = std::max(deepest, LayOutToken(tokens[next], first, pending, steps, level));
  }
  return deepest;
}

bool IsCallStep(const TNumberStep& step) { return step.Source() == TNumberStep::kCall; }

bool IsOperand(const TNumberStep& step) {
  return step.Source() == TNumberStep::kLiteral || step.Source() == TNumberStep::kVariable;
}

bool IsComparison(unsigned action) { return action >= kOpGreater && action <= kOpLessEqual; }

// Marks a numeric formula as short when it is one operand, two joined by
// an arithmetic operator or a comparison, or three or four whose operators
// but the last are arithmetic: the shapes of most conditions and counters,
// folded without a call.
void MarkShort(TFormula& formula) {
  const std::vector<TNumberStep>& steps = formula.Steps;
  if (steps.empty() || steps.size() > 4 || !std::all_of(steps.begin(), steps.end(), IsOperand)) return;
  const unsigned last = steps.back().Action();
  if (steps.size() > 1 && !IsArithmetic(last) && !IsComparison(last)) return;
  if (steps.size() >= 3 && !IsArithmetic(steps[1].Action())) return;
  if (steps.size() == 4 && !IsArithmetic(steps[2].Action())) return;
  formula.Short = true;
  formula.ShortOperator = steps.size() > 1 ? TOperator(last) : kOpNone;
  formula.ShortInner = steps.size() >= 3 ? TOperator(steps[1].Action()) : kOpNone;
  formula.ShortMiddle = steps.size() == 4 ? TOperator(steps[2].Action()) : kOpNone;
}

// Marks a numeric formula that is an element of an array, alone or after
// one operand, as ElementShort.
void MarkElementShort(TFormula& formula) {
  const std::vector<TNumberStep>& steps = formula.Steps;
  if (steps.empty() || steps.size() > 2 || steps.back().Source() != TNumberStep::kArrayElement) return;
  const unsigned last = steps.back().Action();
  if (steps.size() == 2 && (!IsOperand(steps[0]) || (!IsArithmetic(last) && !IsComparison(last)))) return;
  formula.ElementShort = true;
  formula.ShortOperator = steps.size() == 2 ? TOperator(last) : kOpNone;
}

// A variable or property read after a call: the read could fail once the
// call has run.
bool ReadsAfterCall(const std::vector<TNumberStep>& steps) {
  const auto call = std::find_if(steps.begin(), steps.end(), IsCallStep);
  return std::any_of(call, steps.end(), [](const TNumberStep& step) {
    return step.Source() == TNumberStep::kVariable || step.Source() == TNumberStep::kArrayElement ||
           step.Source() == TNumberStep::kProperty;
  });
}

void BindTarget(TMacroRec& record, TScriptedScene& scene, TAnimateObj* owner) {
  const std::string_view target = record.Target;
  if (target.empty()) return;
  const std::size_t dot = target.find('.');
  if (target[0] == '$') {
    record.ObjectKind = kVariableObject;
    record.TargetKey = NameKey(target.substr(0, dot));
    record.PropCode = dot == std::string_view::npos
                          ? kTargetIsVariable
                          : std::int16_t(PropertyPartCode(scene, target.substr(dot + 1), record.FieldName));
    return;
  }
  if (target[0] == '@') {
    record.PropCode = std::int16_t(scene.ScriptPropertyCode(record.Target));
    record.ObjectKind = kNoObject;
    return;
  }
  const TResolved resolved = ResolveObject(target.substr(0, dot), scene, owner);
  record.ObjectKind = resolved.Kind;
  record.BoundHandle = resolved.Object ? scene.HandleOf(*resolved.Object) : 0;
  if (dot != std::string_view::npos)
    record.PropCode = std::int16_t(PropertyPartCode(scene, target.substr(dot + 1), record.FieldName));
}

std::unique_ptr<TFormula> Compiled(const std::string& text, TScriptedScene& scene, bool& ok) {
  if (text.empty()) return nullptr;
  std::unique_ptr<TFormula> formula = ScanExpression(text);
  if (!formula) {
    ok = false;
    return nullptr;
  }
  BindExpression(*formula, scene);
  return formula;
}

// The numbers whose decimal text (as a Select writes its value between
// commas) stands between two commas of the list.
std::vector<std::int32_t> CaseValues(std::string_view list) {
  std::vector<std::int32_t> values;
  for (std::size_t comma = 0; comma + 1 < list.size();) {
    const std::size_t next = list.find(',', comma + 1);
    const std::string_view piece = list.substr(comma + 1, next - comma - 1);
    std::int32_t value;
    char text[16];
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (error == std::errc() && end == piece.data() + piece.size() &&
        std::string_view(text, std::size_t(std::to_chars(text, text + sizeof text, value).ptr - text)) ==
            piece)
      values.push_back(value);
    comma = next;
  }
  return values;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

bool BindStatement(TMacroRec& record, TScriptedScene& scene, TAnimateObj* owner) {
  bool ok = true;
  switch (record.Code) {
    case kCmdComment:
      return true;
    case kCmdVar:
    case kCmdGlobal:
    case kCmdAppVar:
      record.TargetKey = NameKey(record.Target);
      return true;
    case kCmdDo:
      record.Procedure = FindProcedure(scene, record.Target);
      if (!IsBlank(record.Expr1)) record.Formula1 = Compiled("Proc(" + record.Expr1 + ")", scene, ok);
      return ok;
    case kCmdCase:
      record.CaseList = "," + record.Expr1 + ",";
      record.CaseValues = CaseValues(record.CaseList);
      break;
    default:
      record.Formula1 = Compiled(record.Expr1, scene, ok);
      break;
  }
  record.Formula2 = Compiled(record.Expr2, scene, ok);
  BindTarget(record, scene, owner);
  record.AssignsNumber = record.Code == kCmdSet && !record.Formula2 &&
                         (record.PropCode == kTargetIsVariable || record.PropCode == kResultPropCode) &&
                         (!record.Formula1 || record.Formula1->Numeric);
  record.StoresProperty = record.Code == kCmdSet && !record.Formula2 && record.ObjectKind != kNoObject &&
                          IsObjectPropertyCode(record.PropCode) && record.Formula1 &&
                          record.Formula1->Numeric;
  record.SetsElement = record.Code == kCmdSetArray && record.PropCode == kTargetIsVariable &&
                       record.Formula1 && record.Formula1->Numeric && !record.Formula1->HasCalls &&
                       record.Formula2 && record.Formula2->Numeric;
  return ok;
}

// Where each For ends: counting For and EndFor from it on.
void MatchFors(TStatementList& script) {
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i].Code != kCmdFor) continue;
    int depth = 0;
    for (std::size_t j = i; j < script.size(); ++j) {
      if (script[j].Code == kCmdFor) ++depth;
      if (script[j].Code == kCmdEndFor && --depth == 0) {
        script[i].MatchingEnd = std::ptrdiff_t(j);
        break;
      }
    }
  }
}

// Each Select's Case and CaseElse statements outside inner Selects, and the
// EndSelect that closes it.
void MatchSelects(TStatementList& script) {
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i].Code != kCmdSelect) continue;
    int depth = 0;
    for (std::size_t j = i + 1; j < script.size(); ++j) {
      const int code = script[j].Code;
      if (code == kCmdSelect) ++depth;
      if (code == kCmdEndSelect && depth-- == 0) {
        script[i].Branches.push_back(j);
        break;
      }
      if (depth == 0 && (code == kCmdCase || code == kCmdCaseElse)) script[i].Branches.push_back(j);
    }
  }
}

// The If, While and Repeat levels of statements [from, to) walked as one
// block run walks them: none may close below its start or open past the
// stack.
bool BlocksFit(const TStatementList& script, std::size_t from, std::size_t to) {
  int ifs = 0, whiles = 0, repeats = 0;
  for (std::size_t i = from; i < to; ++i) {
    switch (script[i].Code) {
      case kCmdIf:
        if (++ifs > kMaxBlockNesting) return false;
        break;
      case kCmdElse:
        if (ifs == 0) return false;
        break;
      case kCmdEndIf:
        if (--ifs < 0) return false;
        break;
      case kCmdWhile:
        if (++whiles > kMaxBlockNesting) return false;
        break;
      case kCmdEndWhile:
        if (--whiles < 0) return false;
        break;
      case kCmdRepeat:
        if (++repeats > kMaxBlockNesting) return false;
        break;
      case kCmdUntil:
        if (repeats > 0) --repeats;
        break;
      default:
        break;
    }
  }
  return true;
}

// The branches of a Select (each Case or CaseElse up to the next one at the
// same depth, or the EndSelect) run as block runs of their own.
bool SelectBranchesFit(const TStatementList& script, std::size_t select) {
  int depth = 0;
  std::size_t branch = 0;
  bool open = false;
  for (std::size_t j = select + 1; j < script.size(); ++j) {
    const int code = script[j].Code;
    const bool ends =
        (code == kCmdEndSelect && depth == 0) || (depth == 0 && (code == kCmdCase || code == kCmdCaseElse));
    if (ends && open && !BlocksFit(script, branch, j)) return false;
    if (code == kCmdSelect) ++depth;
    if (code == kCmdEndSelect && depth-- == 0) return true;
    if (depth == 0 && (code == kCmdCase || code == kCmdCaseElse)) {
      branch = j + 1;
      open = true;
    }
  }
  return !open || BlocksFit(script, branch, script.size());
}

bool ScriptBlocksFit(const TStatementList& script) {
  if (!BlocksFit(script, 0, script.size())) return false;
  for (std::size_t i = 0; i < script.size(); ++i) {
    const TMacroRec& record = script[i];
    if (record.Code == kCmdFor && record.MatchingEnd >= 0 &&
        !BlocksFit(script, i + 1, std::size_t(record.MatchingEnd)))
      return false;
    if (record.Code == kCmdSelect && !SelectBranchesFit(script, i)) return false;
  }
  return true;
}

const TProcedureInfo* FindNamed(const TScriptedScene& scene, std::string_view name, bool functionsOnly) {
  for (const auto& procedure : scene.ScriptProcedures())
    if ((!functionsOnly || procedure->ResultType != 0) && SameName(procedure->Name, name))
      return procedure.get();
  return nullptr;
}

}  // namespace

void BindExpression(TFormula& formula, TScriptedScene& scene) {
  formula.Numeric = true;
  for (TToken& token : formula.Tokens) {
    if (token.Kind == kTokenUserFunction || token.Kind == kTokenUserFunctionWithArgs)
      token.Procedure = FindFunction(scene, token.Name);
    if (token.Kind == kTokenName) BindName(token, scene);
    if (token.SubFormula) BindExpression(*token.SubFormula, scene);
    if (!IsNumericOperand(token)) formula.Numeric = false;
  }
  if (!formula.Numeric) return;
  const std::size_t levels = LayOutNumbers(formula, formula.Steps, 1);
  formula.Numeric = levels <= kMaxNumberLevels && !ReadsAfterCall(formula.Steps);
  formula.HasCalls = std::any_of(formula.Steps.begin(), formula.Steps.end(), IsCallStep);
  formula.ReadsVariables =
      std::any_of(formula.Steps.begin(), formula.Steps.end(),
                  [](const TNumberStep& step) { return step.Source() == TNumberStep::kVariable; });
  formula.Literal =
      formula.Numeric && formula.Steps.size() == 1 && formula.Steps[0].Source() == TNumberStep::kLiteral;
  if (formula.Numeric) MarkShort(formula);
  if (formula.Numeric) MarkElementShort(formula);
}

bool BindScript(TScriptedScene& scene, TAnimateObj* owner, TStatementList& script) {
  for (TMacroRec& record : script)
    if (!BindStatement(record, scene, owner)) return false;
  MatchFors(script);
  MatchSelects(script);
  return ScriptBlocksFit(script);
}

std::unique_ptr<TCompiledScript> CompileScript(std::string_view text, TScriptedScene& scene,
                                               TAnimateObj* owner) {
  std::optional<TStatementList> statements = ParseScript(text);
  if (!statements || !BindScript(scene, owner, *statements)) return nullptr;
  auto compiled = std::make_unique<TCompiledScript>();
  compiled->Statements = std::move(*statements);
  compiled->Plan = PlanBlocks(compiled->Statements);
  compiled->AssignsNumbersOnly =
      std::all_of(compiled->Statements.begin(), compiled->Statements.end(), [](const TMacroRec& statement) {
        return statement.AssignsNumber && !(statement.Formula1 && statement.Formula1->HasCalls);
      });
  return compiled;
}

void BindParameters(TCompiledScript& body, const TProcedureInfo& procedure) {
  body.Parameters = procedure.Params;
  body.ParameterKeys.clear();
  for (const TProcedureParam& parameter : procedure.Params)
    body.ParameterKeys.push_back(NameKey(parameter.Name));
  body.FrameStamp = NextVariablesStamp();
  body.ParametersConfirmedIn = 0;
}

const TProcedureInfo* FindProcedure(const TScriptedScene& scene, std::string_view name) {
  return FindNamed(scene, name, false);
}

const TProcedureInfo* FindFunction(const TScriptedScene& scene, std::string_view name) {
  return FindNamed(scene, name, true);
}

}  // namespace vxscene::script
