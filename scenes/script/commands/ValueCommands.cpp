// Assignment, chance and arrays.
#include "scenes/core/scripting/ScriptedObjects.h"
#include "scenes/core/scripting/ScriptedScene.h"
#include "scenes/script/RunBounds.h"
#include "scenes/script/ScriptReferences.h"
#include "scenes/script/commands/CommandEntries.h"

namespace vxscene::script {
namespace {

// The variable holds the array's number as a real, so it is rounded before the lookup. A text
// variable, or a target that is no variable, gives null.
TScriptArray* TargetArray(const TMacroRec& statement, const TContext& context) {
  const TVariableRec* variable = TargetVariable(statement, context);
  return variable && variable->Type == kNumber
             ? FindArray(std::uint32_t(RoundToInt32(variable->Number)), statement.ArrayCache)
             : nullptr;
}

}  // namespace

TVariableRec* TargetVariable(const TMacroRec& statement, const TContext& context) {
  return statement.PropCode == kTargetIsVariable
             ? FindVariable(context, statement.TargetKey, statement.TargetCache)
             : nullptr;
}

// True means the assignment is finished, even if nothing was stored; for a scene code the answer
// is the scene's own. Set goes on to the target object only on false.
bool StoreScriptValue(const TMacroRec& statement, TContext& context, std::int32_t number,
                      const std::string& text) {
  const int code = statement.PropCode;
  if (code != kResultPropCode && code != kTargetIsVariable)
    return context.Scene->SetSceneValue(code, number, text);
  if (code == kResultPropCode) {
    // Without a result to fill, the assignment is dropped but still counts as handled.
    if (context.Result) {
      context.Result->Number = number;
      context.Result->Text = text;
    }
    return true;
  }
  if (TVariableRec* variable = TargetVariable(statement, context)) {
    // An assignment never changes a variable's type: the type decides whether the number or the
    // text is taken, and the other is ignored.
    if (variable->Type == kNumber) variable->Number = number;
    // A text past what variables may hold stops the chain instead.
    if (variable->Type == kString && VariableTextFits(variable->Text.size(), text.size())) {
      // The copy is charged by its length before it is made.
      ChargeWork(text.size());
      variable->Text = text;
    }
  }
  return true;
}

void Set(TMacroRec& statement, TContext& context) {
  // Scene values, the result and variables come first, so the target object is looked up only for
  // codes that none of them took.
  if (StoreScriptValue(statement, context, statement.Value1, statement.StrValue1)) return;
  TAnimateObj* object = TargetObject(statement, context);
  if (statement.PropCode != kFieldCode) {
    // An object's text (its own, or its list's item) is a held text.
    if (!object || !HeldTextRoom(statement.StrValue1.size())) return;
    ChargeWork(statement.StrValue1.size());
    context.Scene->SetObjectProperty(*object, statement.PropCode, statement.Value1, statement.StrValue1);
  } else if (TTableObject* bound = context.Scene->TableObject(object)) {
    // The field gets both the number and the text. An object with no table behind it leaves the
    // statement without effect.
    bound->SetField(statement.FieldName, statement.Value1, statement.StrValue1);
  }
}

// v = Round(r * (b - a)) + a: the ends come half as often as the values
// between them.
void Random(TMacroRec& statement, TContext& context) {
  // Drawn before the target is looked at, so a statement that stores nothing still uses up one
  // draw.
  const double r = context.Scene->Random();
  // The difference is taken in double, so distant ends cannot overflow 32 bits. With ends 1 and 4,
  // r of 0.5 gives 1.5, which rounds to 2 and yields 3; r of 0.1 gives 0.3, which rounds to 0 and
  // yields 1.
  const std::int32_t value =
      RoundToInt32(RoundHalfEven(r * (double(statement.Value2) - statement.Value1)) + statement.Value1);
  const int code = statement.PropCode;
  const bool stored =
      code == 78 || code == 79 || code == 80 || code == 81 || code == 89 || code == kTargetIsVariable;
  // These codes go through StoreScriptValue and its answer is ignored, so there is no second try
  // on the object as in Set.
  if (stored) {
    StoreScriptValue(statement, context, value, statement.StrValue1);
  } else if (TAnimateObj* object = TargetObject(statement, context)) {
    context.Scene->SetObjectProperty(*object, code, value, std::string());
  }
}

void SetArray(TMacroRec& statement, TContext& context) {
  // Value1 is the index and Value2 the element; a target that leads to no array is skipped.
  if (TScriptArray* array = TargetArray(statement, context)) array->Set(statement.Value1, statement.Value2);
}

// The variable keeps the number, which finds nothing from now on.
void FreeArray(TMacroRec& statement, TContext& context) {
  const TVariableRec* variable = TargetVariable(statement, context);
  // The number is rounded just as TargetArray rounds it, so both reach the same array.
  if (variable && variable->Type == kNumber)
    FreeArrayReference(std::uint32_t(RoundToInt32(variable->Number)));
}

}  // namespace vxscene::script
