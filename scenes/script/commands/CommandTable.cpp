#include "scenes/script/commands/CommandTable.h"

#include <strings.h>

#include "scenes/protocol/PlayerProtocol.h"
#include "scenes/script/commands/CommandEntries.h"

namespace vxscene::script {
namespace {

using F = TOperandForm;

const TCommandRow kCommands[kCommandCount] = {
    {"Show", F::kGeneral, Show},
    {"Hide", F::kGeneral, Hide},
    {"SwapVisible", F::kGeneral, SwapVisible},
    {"Active", F::kGeneral, Activate},
    {"Deactive", F::kGeneral, Deactivate},
    {"SwapActive", F::kGeneral, SwapActive},
    {"Die", F::kGeneral, Die},
    {"ShowAndActive", F::kGeneral, ShowAndActive},
    {"SetXPos", F::kGeneral, SetXPos},
    {"SetYPos", F::kGeneral, SetYPos},
    {"SetDib", F::kGeneral, SetDib},
    {"PlayFrames", F::kGeneral, PlayFrames},
    {"MakeFloat", F::kGeneral, MakeFloat},
    {"SwapFloat", F::kGeneral, SwapFloat},
    {"EnableEndEvent", F::kGeneral, EnableEndEvent},
    {"PlaySound", F::kGeneral, PlaySound},
    {"StopSound", F::kGeneral, StopSound},
    {"EnableOnClick", F::kGeneral, EnableOnClick},
    {"EnableCollide", F::kGeneral, EnableCollide},
    {"SwapCollide", F::kGeneral, SwapCollide},
    {"RaiseEvent", F::kGeneral, RaiseEvent},
    {"If", F::kExpression, nullptr},
    {"EndIf", F::kNone, nullptr},
    {"For", F::kFor, nullptr},
    {"EndFor", F::kNone, nullptr},
    {"While", F::kExpression, nullptr},
    {"EndWhile", F::kNone, nullptr},
    {"Break", F::kNone, nullptr},
    {"Set", F::kGeneral, Set},
    {"Bury", F::kGeneral, Bury},
    {"NewFrom", F::kGeneral, NewFrom},
    {"SetCurrent", F::kGeneral, SetCurrent},
    {"CallProc", F::kGeneral, CallEvent<SEV_PROC>},
    {"CallOnClick", F::kGeneral, CallEvent<SEV_CLICK>},
    {"CallOnAction", F::kGeneral, CallEvent<SEV_ACTION>},
    {"CallMouseDown", F::kGeneral, CallEvent<SEV_MOUSEDOWN>},
    {"CallMouseUp", F::kGeneral, CallEvent<SEV_MOUSEUP>},
    {"CallDrop", F::kGeneral, CallEvent<SEV_DROP>},
    {"CallOnMove", F::kGeneral, CallEvent<SEV_MOVE>},
    {"CallOnEnd", F::kGeneral, CallEvent<SEV_END>},
    {"CallOnCollide", F::kGeneral, CallEvent<SEV_COLLIDE>},
    {"CallOnSoundEnd", F::kGeneral, CallEvent<SEV_SOUNDEND>},
    {"CallOnUser", F::kGeneral, CallEvent<SEV_USER>},
    {"Scroll", F::kGeneral, Scroll},
    {"Else", F::kNone, nullptr},
    {"FadeIn", F::kGeneral, FadeIn},
    {"FadeOut", F::kGeneral, FadeOut},
    {"ScrollTo", F::kGeneral, ScrollTo},
    {"Random", F::kGeneral, Random},
    {"CallMainProc", F::kGeneral, CallMainProc},
    {"MoveTo", F::kGeneral, MoveTo},
    {"LineTo", F::kGeneral, LineTo},
    {"SetGraph", F::kGeneral, SetGraph},
    {"SetGraphOpacity", F::kGeneral, SetGraphOpacity},
    {"SmoothLineTo", F::kGeneral, SmoothLineToCommand},
    {"Select", F::kTarget, nullptr},
    {"Case", F::kCase, nullptr},
    {"EndSelect", F::kNone, nullptr},
    {"CaseElse", F::kNone, nullptr},
    {"Var", F::kDeclaration, nullptr},
    {"Global", F::kDeclaration, nullptr},
    {"DrawDib", F::kGeneral, DrawDib},
    {"FreeDib", F::kGeneral, FreeDib},
    {"FreeData", F::kGeneral, FreeData},
    {"PlaySoundData", F::kGeneral, PlaySoundData},
    {"SetFocus", F::kGeneral, SetFocus},
    {"PlayMSSound", F::kGeneral, PlayMSSound},
    {"LoopSound", F::kGeneral, LoopSound},
    {"StopMSSound", F::kGeneral, StopMSSound},
    {"PlayFile", F::kGeneral, PlayFile},
    {"PlayFileLoop", F::kGeneral, PlayFileLoop},
    {"StopFile", F::kGeneral, nullptr},
    {"BarTo", F::kGeneral, BarTo},
    {"MoveFront", F::kGeneral, MoveFront},
    {"MoveBack", F::kGeneral, MoveBack},
    {"MoveAbove", F::kGeneral, MoveAbove},
    {"MoveBelow", F::kGeneral, MoveBelow},
    {"ReplaceDib", F::kGeneral, ReplaceDib},
    {"DrawDibItem", F::kGeneral, DrawDibItem},
    {"Clear", F::kGeneral, ClearItems},
    {"DeleteItem", F::kGeneral, DeleteItem},
    {"AddItem", F::kGeneral, AddItem},
    {"Float", F::kGeneral, Float},
    {"Do", F::kDo, nullptr},
    {"ShowCursor", F::kGeneral, ShowCursor},
    {"HideCursor", F::kGeneral, HideCursor},
    {"AppVar", F::kDeclaration, nullptr},
    {"LoadScene", F::kExpression, QueueFileTask<SCENETASK_LOADSCENE>},
    {"LoadSubScene", F::kExpression, QueueFileTask<SCENETASK_LOADSUBSCENE>},
    {"ClearSubScene", F::kNone, QueueTask<SCENETASK_CLEARSUBSCENE>},
    {"Repeat", F::kNone, nullptr},
    {"Until", F::kExpression, nullptr},
    {"SetArray", F::kGeneral, SetArray},
    {"FreeArray", F::kTarget, FreeArray},
    {"ScenePause", F::kNone, QueueTask<SCENETASK_PAUSE>},
    {"SceneResume", F::kNone, QueueTask<SCENETASK_RESUME>},
    {"SetData", F::kGeneral, QueueDataTask<SCENETASK_SETDATA>},
    {"SetSubData", F::kGeneral, QueueDataTask<SCENETASK_SETSUBDATA>},
    {"odfAppendBlank", F::kGeneral, OdfAppendBlank},
    {"odfInsertBlank", F::kGeneral, OdfInsertBlank},
    {"odfFlush", F::kGeneral, OdfFlush},
    {"Execute", F::kGeneral, Execute},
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
  // Execute runs nothing without a scene either: its text needs one.
  if (row.Entry && context.Scene) row.Entry(statement, context);
}

}  // namespace vxscene::script
