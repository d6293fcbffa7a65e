// Player tasks: sent to the scene's owner window, which carries them out
// between frames.
#include "platform/windows/WinUser.h"
#include "scenes/core/scripting/ScriptedScene.h"
#include "scenes/protocol/PlayerProtocol.h"
#include "scenes/script/commands/CommandEntries.h"

namespace vxscene::script {
namespace {

void SendTask(const TContext& context, int task, LPARAM parameter) {
  // A scene without an owner window drops the task silently. SendMessageW returns only once the
  // window has handled the message, which lets a caller pass a pointer to memory it still holds.
  if (const HWND owner = context.Scene->ScriptOwnerWindow())
    SendMessageW(owner, DAM_QUEUETASK, WPARAM(task), parameter);
}

}  // namespace

std::int32_t DataTaskParameter(std::int32_t a, std::int32_t b) {
  // The masks keep each operand to its own half: a of 5 and b of 2 give 0x00020005, and a of -1
  // fills only the low half with 0xFFFF.
  return std::int32_t(std::uint32_t(a & 0xFFFF) | std::uint32_t(b & 0xFFFF) << 16);
}

// The player copies the file name while handling the message.
template <int kTask>
void QueueFileTask(TMacroRec& statement, TContext& context) {
  SendTask(context, kTask, reinterpret_cast<LPARAM>(statement.StrValue1.c_str()));
}

template <int kTask>
void QueueTask(TMacroRec&, TContext& context) {
  SendTask(context, kTask, 0);
}

template <int kTask>
void QueueDataTask(TMacroRec& statement, TContext& context) {
  // A b with bit 15 set makes the packed value negative; widening it to LPARAM leaves the low 32
  // bits as packed.
  SendTask(context, kTask, LPARAM(DataTaskParameter(statement.Value1, statement.Value2)));
}

// The templates are defined in this source file, so other files can link only to the tasks
// instantiated here; a new task needs its own line.
template void QueueFileTask<SCENETASK_LOADSCENE>(TMacroRec&, TContext&);
template void QueueFileTask<SCENETASK_LOADSUBSCENE>(TMacroRec&, TContext&);
template void QueueTask<SCENETASK_CLEARSUBSCENE>(TMacroRec&, TContext&);
template void QueueTask<SCENETASK_PAUSE>(TMacroRec&, TContext&);
template void QueueTask<SCENETASK_RESUME>(TMacroRec&, TContext&);
template void QueueDataTask<SCENETASK_SETDATA>(TMacroRec&, TContext&);
template void QueueDataTask<SCENETASK_SETSUBDATA>(TMacroRec&, TContext&);

}  // namespace vxscene::script
