// Commands that run event scripts of T, raise the user event, or run text.
#include "scenes/core/scripting/ScriptedScene.h"
#include "scenes/script/SceneScriptEngine.h"
#include "scenes/script/commands/CommandEntries.h"

namespace vxscene::script {

// THIS stays the object of the script that issues the command.
template <int kEvent>
void CallEvent(TMacroRec& statement, TContext& context) {
  // A target that resolves to no object, or an object without a script for this event, makes the
  // command do nothing; the chain goes on.
  const TAnimateObj* object = TargetObject(statement, context);
  if (TScript* script = object ? context.Scene->ObjectEventScript(*object, kEvent) : nullptr)
    context.Scene->RunEventScript(context.Self, script, kEvent);
}

// The template's body is in this source file, while the command table names its instances from
// another. Each event used there needs its line here, or the program does not link.
template void CallEvent<SEV_PROC>(TMacroRec&, TContext&);
template void CallEvent<SEV_CLICK>(TMacroRec&, TContext&);
template void CallEvent<SEV_ACTION>(TMacroRec&, TContext&);
template void CallEvent<SEV_MOUSEDOWN>(TMacroRec&, TContext&);
template void CallEvent<SEV_MOUSEUP>(TMacroRec&, TContext&);
template void CallEvent<SEV_DROP>(TMacroRec&, TContext&);
template void CallEvent<SEV_MOVE>(TMacroRec&, TContext&);
template void CallEvent<SEV_END>(TMacroRec&, TContext&);
template void CallEvent<SEV_COLLIDE>(TMacroRec&, TContext&);
template void CallEvent<SEV_SOUNDEND>(TMacroRec&, TContext&);
template void CallEvent<SEV_USER>(TMacroRec&, TContext&);

// The statement is not read, so a target written after the word has no effect here.
void CallMainProc(TMacroRec&, TContext& context) {
  context.Scene->RunEventScript(context.Self, context.Scene->SceneScript(SEV_MAINPROC), SEV_MAINPROC);
}

void RaiseEvent(TMacroRec& statement, TContext& context) {
  // The target is handed on untested, so it may be null here, unlike in CallEvent.
  context.Scene->RaiseUserEvent(TargetObject(statement, context), statement.Value1, statement.Value2);
}

void Execute(TMacroRec& statement, TContext& context) {
  // The text to run is the first operand's string value, and the object handed over is the target,
  // not context.Self.
  ExecuteCode(context.Scene, TargetObject(statement, context), statement.StrValue1);
}

}  // namespace vxscene::script
