// Commands that run event scripts of T, raise the user event, or run text.
#include "scenes/script/commands/CommandEntries.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/script/SceneScriptEngine.h"

namespace vxscene::script {

// THIS stays the object of the script that issues the command.
template <int kEvent>
void CallEvent(TMacroRec& statement, TContext& context) {
  TAnimateObj* object = statement.TargetObject();
  if (object && object->HasEvent(kEvent))
    context.Scene->RunEventScript(context.Self, object->Events[kEvent].get(), kEvent);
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
  context.Scene->RunEventScript(context.Self, context.Scene->SceneScript(SEV_MAINPROC), SEV_MAINPROC);
}

void RaiseEvent(TMacroRec& statement, TContext& context) {
  TSceneHost* host = context.Scene->EventHost();
  if (!host) return;
  const TAnimateObj* object = statement.TargetObject();
  host->UserEvent(*context.Scene, object ? std::int32_t(object->Handle) : 0, statement.Value1,
                  statement.Value2);
}

void Execute(TMacroRec& statement, TContext& context) {
  ExecuteCode(context.Scene, statement.TargetObject(), statement.StrValue1);
}

}  // namespace vxscene::script
