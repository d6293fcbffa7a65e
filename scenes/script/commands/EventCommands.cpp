// Commands that run event scripts of T, raise the user event, or run text.
#include "scenes/script/SceneContext.h"
#include "scenes/script/SceneScriptEngine.h"
#include "scenes/script/commands/CommandEntries.h"

namespace vxscene::script {

// THIS stays the object of the script that issues the command.
template <int kEvent>
void CallEvent(TMacroRec& statement, TContext& context) {
  TAnimateObj* object = TargetObject(statement, context);
  if (object && object->HasEvent(kEvent))
    SceneOf(context)->RunEventScript(context.Self, object->Events[kEvent].get(), kEvent);
}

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

void CallMainProc(TMacroRec&, TContext& context) {
  SceneOf(context)->RunEventScript(context.Self, SceneOf(context)->SceneScript(SEV_MAINPROC), SEV_MAINPROC);
}

void RaiseEvent(TMacroRec& statement, TContext& context) {
  TSceneHost* host = SceneOf(context)->EventHost();
  if (!host) return;
  const TAnimateObj* object = TargetObject(statement, context);
  host->UserEvent(*SceneOf(context), object ? std::int32_t(object->Handle) : 0, statement.Value1,
                  statement.Value2);
}

void Execute(TMacroRec& statement, TContext& context) {
  ExecuteCode(SceneOf(context), TargetObject(statement, context), statement.StrValue1);
}

}  // namespace vxscene::script
