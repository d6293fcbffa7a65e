#include "CommandTable.h"

#include <strings.h>

#include "DibAnimator.h"
#include "Evaluator.h"
#include "SceneValues.h"
#include "Statements.h"

namespace vxscene::script {
namespace {

constexpr int kResultCode = 178;
constexpr int kFieldCode = 149;

void Show(TMacroRec& statement, TContext&) {
  if (TAnimateObj* object = statement.TargetObject(); object && !object->Visible) object->SetVisible(true);
}

void Hide(TMacroRec& statement, TContext&) {
  if (TAnimateObj* object = statement.TargetObject(); object && object->Visible) object->SetVisible(false);
}

void SetXPos(TMacroRec& statement, TContext&) {
  if (TAnimateObj* object = statement.TargetObject()) object->SetXPos(std::int16_t(statement.Value1));
}

void SetYPos(TMacroRec& statement, TContext&) {
  if (TAnimateObj* object = statement.TargetObject()) object->SetYPos(std::int16_t(statement.Value1));
}

void Set(TMacroRec& statement, TContext& context) {
  const int code = statement.PropCode;
  if (SetSceneValue(*context.Scene, code, statement.Value1, statement.StrValue1)) return;
  if (code == kResultCode) {
    if (context.Result) {
      context.Result->Number = statement.Value1;
      context.Result->Text = statement.StrValue1;
    }
  } else if (code == kTargetIsVariable) {
    TVariableRec* variable = FindVariable(context, statement.TargetKey);
    if (variable && variable->Type == kNumber) variable->Number = statement.Value1;
    if (variable && variable->Type == kString) variable->Text = statement.StrValue1;
  } else if (code != kFieldCode) {
    // Fields of table-bound objects come with those objects.
    if (TAnimateObj* object = statement.TargetObject()) object->SetProp(code, statement.Value1, statement.StrValue1);
  }
}

// The event-calling commands run the target's script with THIS still the
// caller.
template <int kEvent>
void CallEvent(TMacroRec& statement, TContext& context) {
  TAnimateObj* object = statement.TargetObject();
  if (object && object->HasEvent(kEvent))
    context.Scene->RunEventScript(context.Self, object->Events[kEvent].get(), kEvent);
}

using F = TOperandForm;

const TCommandRow kCommands[kCommandCount] = {
    {"Show", F::kGeneral, Show},
    {"Hide", F::kGeneral, Hide},
    {"SwapVisible", F::kGeneral, nullptr},
    {"Active", F::kGeneral, nullptr},
    {"Deactive", F::kGeneral, nullptr},
    {"SwapActive", F::kGeneral, nullptr},
    {"Die", F::kGeneral, nullptr},
    {"ShowAndActive", F::kGeneral, nullptr},
    {"SetXPos", F::kGeneral, SetXPos},
    {"SetYPos", F::kGeneral, SetYPos},
    {"SetDib", F::kGeneral, nullptr},
    {"PlayFrames", F::kGeneral, nullptr},
    {"MakeFloat", F::kGeneral, nullptr},
    {"SwapFloat", F::kGeneral, nullptr},
    {"EnableEndEvent", F::kGeneral, nullptr},
    {"PlaySound", F::kGeneral, nullptr},
    {"StopSound", F::kGeneral, nullptr},
    {"EnableOnClick", F::kGeneral, nullptr},
    {"EnableCollide", F::kGeneral, nullptr},
    {"SwapCollide", F::kGeneral, nullptr},
    {"RaiseEvent", F::kGeneral, nullptr},
    {"If", F::kExpression, nullptr},
    {"EndIf", F::kNone, nullptr},
    {"For", F::kFor, nullptr},
    {"EndFor", F::kNone, nullptr},
    {"While", F::kExpression, nullptr},
    {"EndWhile", F::kNone, nullptr},
    {"Break", F::kNone, nullptr},
    {"Set", F::kGeneral, Set},
    {"Bury", F::kGeneral, nullptr},
    {"NewFrom", F::kGeneral, nullptr},
    {"SetCurrent", F::kGeneral, nullptr},
    {"CallProc", F::kGeneral, nullptr},
    {"CallOnClick", F::kGeneral, CallEvent<SEV_CLICK>},
    {"CallOnAction", F::kGeneral, nullptr},
    {"CallMouseDown", F::kGeneral, nullptr},
    {"CallMouseUp", F::kGeneral, nullptr},
    {"CallDrop", F::kGeneral, nullptr},
    {"CallOnMove", F::kGeneral, nullptr},
    {"CallOnEnd", F::kGeneral, nullptr},
    {"CallOnCollide", F::kGeneral, nullptr},
    {"CallOnSoundEnd", F::kGeneral, nullptr},
    {"CallOnUser", F::kGeneral, nullptr},
    {"Scroll", F::kGeneral, nullptr},
    {"Else", F::kNone, nullptr},
    {"FadeIn", F::kGeneral, nullptr},
    {"FadeOut", F::kGeneral, nullptr},
    {"ScrollTo", F::kGeneral, nullptr},
    {"Random", F::kGeneral, nullptr},
    {"CallMainProc", F::kGeneral, nullptr},
    {"MoveTo", F::kGeneral, nullptr},
    {"LineTo", F::kGeneral, nullptr},
    {"SetGraph", F::kGeneral, nullptr},
    {"SetGraphOpacity", F::kGeneral, nullptr},
    {"SmoothLineTo", F::kGeneral, nullptr},
    {"Select", F::kTarget, nullptr},
    {"Case", F::kCase, nullptr},
    {"EndSelect", F::kNone, nullptr},
    {"CaseElse", F::kNone, nullptr},
    {"Var", F::kDeclaration, nullptr},
    {"Global", F::kDeclaration, nullptr},
    {"DrawDib", F::kGeneral, nullptr},
    {"FreeDib", F::kGeneral, nullptr},
    {"FreeData", F::kGeneral, nullptr},
    {"PlaySoundData", F::kGeneral, nullptr},
    {"SetFocus", F::kGeneral, nullptr},
    {"PlayMSSound", F::kGeneral, nullptr},
    {"LoopSound", F::kGeneral, nullptr},
    {"StopMSSound", F::kGeneral, nullptr},
    {"PlayFile", F::kGeneral, nullptr},
    {"PlayFileLoop", F::kGeneral, nullptr},
    {"StopFile", F::kGeneral, nullptr},
    {"BarTo", F::kGeneral, nullptr},
    {"MoveFront", F::kGeneral, nullptr},
    {"MoveBack", F::kGeneral, nullptr},
    {"MoveAbove", F::kGeneral, nullptr},
    {"MoveBelow", F::kGeneral, nullptr},
    {"ReplaceDib", F::kGeneral, nullptr},
    {"DrawDibItem", F::kGeneral, nullptr},
    {"Clear", F::kGeneral, nullptr},
    {"DeleteItem", F::kGeneral, nullptr},
    {"AddItem", F::kGeneral, nullptr},
    {"Float", F::kGeneral, nullptr},
    {"Do", F::kDo, nullptr},
    {"ShowCursor", F::kGeneral, nullptr},
    {"HideCursor", F::kGeneral, nullptr},
    {"AppVar", F::kDeclaration, nullptr},
    {"LoadScene", F::kExpression, nullptr},
    {"LoadSubScene", F::kExpression, nullptr},
    {"ClearSubScene", F::kNone, nullptr},
    {"Repeat", F::kNone, nullptr},
    {"Until", F::kExpression, nullptr},
    {"SetArray", F::kGeneral, nullptr},
    {"FreeArray", F::kTarget, nullptr},
    {"ScenePause", F::kNone, nullptr},
    {"SceneResume", F::kNone, nullptr},
    {"SetData", F::kGeneral, nullptr},
    {"SetSubData", F::kGeneral, nullptr},
    {"odfAppendBlank", F::kGeneral, nullptr},
    {"odfInsertBlank", F::kGeneral, nullptr},
    {"odfFlush", F::kGeneral, nullptr},
    {"Execute", F::kGeneral, nullptr},
};

}  // namespace

int CommandCodeOf(std::string_view word) {
  for (int i = 0; i < kCommandCount; ++i) {
    const char* name = kCommands[i].Name;
    if (word.size() == std::char_traits<char>::length(name) &&
        strncasecmp(word.data(), name, word.size()) == 0)
      return i + 1;
  }
  return 0;
}

const TCommandRow& CommandRow(int code) { return kCommands[code - 1]; }

void ExecuteStatement(TMacroRec& statement, TContext& context) {
  if (statement.Code < 1 || statement.Code > kCommandCount) return;
  const TCommandRow& row = CommandRow(statement.Code);
  // Execute (the one command that runs without a scene) comes with the
  // command behaviours.
  if (row.Entry && context.Scene) row.Entry(statement, context);
}

}  // namespace vxscene::script
