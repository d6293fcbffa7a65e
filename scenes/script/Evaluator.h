// Evaluating compiled expressions, reading names and variables, and
// preparing a statement's target and operands before it runs.
#pragma once

#include "scenes/script/ScriptTokens.h"
#include "scenes/script/ScriptValues.h"

namespace vxscene {
class TScriptedScene;
class TAnimateObj;
}  // namespace vxscene

namespace vxscene::script {

struct TMacroRec;

// What an expression is evaluated against.
struct TContext {
  TScriptedScene* Scene = nullptr;
  TAnimateObj* Self = nullptr;
  TVariableList* Locals = nullptr;
  // The result of the user function whose body runs; null elsewhere.
  TValue* Result = nullptr;
};

// A number and its type, as a numeric formula yields them (handed back in
// registers).
struct TNumberResult {
  double Number;
  TValueType Type;
  bool Found;  // false when a variable it reads is missing or holds no number
};

// The value of a formula; returns its type. A purely numeric evaluation
// allocates nothing.
TValueType EvaluateExpression(const TFormula& formula, TContext& context, TValue& out);
// The value of a numeric formula worked out without text values; not
// found, with nothing run, when the formula is not numeric or a variable it
// reads is missing or holds no number.
TNumberResult EvaluateNumbers(const TFormula& formula, TContext& context);
// The value of a numeric formula that is not short, its variables at their
// slots among the context's locals (its SlotsStamp is theirs, SlotsLocal
// set).
TNumberResult FoldStepsAtSlots(const TFormula& formula, TContext& context);
// The value of one token (out is cleared first).
TValueType EvaluateTokenValue(const TToken& token, TContext& context, TValue& out);

// A variable of the local, then the scene, then the application scope.
TVariableRec* FindVariable(const TContext& context, TNameKey key);
// The same, searched again only when one of the three scopes has changed
// since the cache was filled.
TVariableRec* FindCachedVariable(const TContext& context, TNameKey key, TVariableCache& cache);
// FindCachedVariable, at once for a local found before.
inline TVariableRec* FindVariable(const TContext& context, TNameKey key, TVariableCache& cache) {
  if (cache.FoundLocal && context.Locals && cache.LocalsStamp == context.Locals->Stamp())
    return &context.Locals->Items[cache.LocalIndex];
  return FindCachedVariable(context, key, cache);
}
// Shows "Variable not found: " with the name, once for each name in a
// top-level run.
void ReportMissingVariable(const TContext& context, const std::string& name);
// The scene values scripts read by property code (@Value1, @Hour, ...).
bool IsSceneValueCode(int code);
// The codes of objects' own properties: no scene value, table field,
// @Result, or the object itself (0, its handle).
bool IsObjectPropertyCode(int code);

// The object the statement acts on in this run, as ResolveTarget left it;
// null for none or a stale handle.
TAnimateObj* TargetObject(const TMacroRec& statement, const TContext& context);
// Resolves the statement's object for this run and evaluates both operands.
void PrepareStatement(TMacroRec& statement, TContext& context);
// Resolves the statement's object for this run only.
void ResolveTarget(TMacroRec& statement, TContext& context);
// Carries out `$v := expression` and `@Result := expression` at once when
// the expression is numeric (and $v, unless the expression calls a
// function, holds a number), storing what Set would store (no command
// reads the statement's prepared operands then); false, with nothing done,
// for any other statement. QuickAssignNumber first takes a store noted
// for the locals' present layout.
bool AssignNumber(TMacroRec& statement, TContext& context);
// Carries out `Object.Property := expression` at once when the expression
// is numeric, storing what Set would store (no command reads the
// statement's prepared operands then); false, with nothing done, for any
// other statement or when the expression reads a missing variable or no
// number.
bool StoreProperty(TMacroRec& statement, TContext& context);
// Evaluates the operands only (For resolves no target).
void PrepareOperands(TMacroRec& statement, TContext& context);
// The condition of an If, While or Until (which have no target): its
// operand, rounded, is not zero. A numeric operand is only evaluated, the
// statement's operand fields left as they were.
bool ConditionHolds(TMacroRec& statement, TContext& context);

}  // namespace vxscene::script
