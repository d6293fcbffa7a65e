#include "scenes/script/commands/CommandTable.h"

#include <strings.h>

#include "scenes/protocol/PlayerProtocol.h"
#include "scenes/script/commands/CommandEntries.h"

namespace vxscene::script {
namespace {

using F = TOperandForm;

// The entry of a command of a family: it runs when the scene has the part
// the family acts on, and is handed that part.
template <typename Library, TLibraryCommand<Library> kEntry>
void Through(TMacroRec& statement, TContext& context) {
  if (Library* library = context.Scene->Libraries().Of<Library>()) kEntry(statement, context, *library);
}

template <TLibraryCommand<TObjectLibrary> kEntry>
constexpr TCommandEntry Objects = Through<TObjectLibrary, kEntry>;
template <TLibraryCommand<TDrawingLibrary> kEntry>
constexpr TCommandEntry Drawing = Through<TDrawingLibrary, kEntry>;
template <TLibraryCommand<TViewLibrary> kEntry>
constexpr TCommandEntry View = Through<TViewLibrary, kEntry>;
template <TLibraryCommand<TCursorLibrary> kEntry>
constexpr TCommandEntry Cursors = Through<TCursorLibrary, kEntry>;
template <TLibraryCommand<TSoundLibrary> kEntry>
constexpr TCommandEntry Sounds = Through<TSoundLibrary, kEntry>;

const TCommandRow kCommands[kCommandCount] = {
    {"Show", F::kGeneral, Objects<Show>},
    {"Hide", F::kGeneral, Objects<Hide>},
    {"SwapVisible", F::kGeneral, Objects<SwapVisible>},
    {"Active", F::kGeneral, Objects<Activate>},
    {"Deactive", F::kGeneral, Objects<Deactivate>},
    {"SwapActive", F::kGeneral, Objects<SwapActive>},
    {"Die", F::kGeneral, Objects<Die>},
    {"ShowAndActive", F::kGeneral, Objects<ShowAndActive>},
    {"SetXPos", F::kGeneral, Objects<SetXPos>},
    {"SetYPos", F::kGeneral, Objects<SetYPos>},
    {"SetDib", F::kGeneral, Objects<SetDib>},
    {"PlayFrames", F::kGeneral, Objects<PlayFrames>},
    {"MakeFloat", F::kGeneral, Objects<MakeFloat>},
    {"SwapFloat", F::kGeneral, Objects<SwapFloat>},
    {"EnableEndEvent", F::kGeneral, Objects<EnableEndEvent>},
    {"PlaySound", F::kGeneral, Sounds<PlaySound>},
    {"StopSound", F::kGeneral, Sounds<StopSound>},
    {"EnableOnClick", F::kGeneral, Objects<EnableOnClick>},
    {"EnableCollide", F::kGeneral, Objects<EnableCollide>},
    {"SwapCollide", F::kGeneral, Objects<SwapCollide>},
    {"RaiseEvent", F::kGeneral, RaiseEvent},
    {"If", F::kExpression, nullptr},
    {"EndIf", F::kNone, nullptr},
    {"For", F::kFor, nullptr},
    {"EndFor", F::kNone, nullptr},
    {"While", F::kExpression, nullptr},
    {"EndWhile", F::kNone, nullptr},
    {"Break", F::kNone, nullptr},
    {"Set", F::kGeneral, Set},
    {"Bury", F::kGeneral, Objects<Bury>},
    {"NewFrom", F::kGeneral, Objects<NewFrom>},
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
    {"Scroll", F::kGeneral, View<Scroll>},
    {"Else", F::kNone, nullptr},
    {"FadeIn", F::kGeneral, View<FadeIn>},
    {"FadeOut", F::kGeneral, View<FadeOut>},
    {"ScrollTo", F::kGeneral, View<ScrollTo>},
    {"Random", F::kGeneral, Random},
    {"CallMainProc", F::kGeneral, CallMainProc},
    {"MoveTo", F::kGeneral, Drawing<MoveTo>},
    {"LineTo", F::kGeneral, Drawing<LineTo>},
    {"SetGraph", F::kGeneral, Drawing<SetGraph>},
    {"SetGraphOpacity", F::kGeneral, Drawing<SetGraphOpacity>},
    {"SmoothLineTo", F::kGeneral, Drawing<SmoothLineToCommand>},
    {"Select", F::kTarget, nullptr},
    {"Case", F::kCase, nullptr},
    {"EndSelect", F::kNone, nullptr},
    {"CaseElse", F::kNone, nullptr},
    {"Var", F::kDeclaration, nullptr},
    {"Global", F::kDeclaration, nullptr},
    {"DrawDib", F::kGeneral, Drawing<DrawDib>},
    {"FreeDib", F::kGeneral, FreeDib},
    {"FreeData", F::kGeneral, FreeData},
    {"PlaySoundData", F::kGeneral, Sounds<PlaySoundData>},
    {"SetFocus", F::kGeneral, Objects<SetFocus>},
    {"PlayMSSound", F::kGeneral, Sounds<PlayMSSound>},
    {"LoopSound", F::kGeneral, Sounds<LoopSound>},
    {"StopMSSound", F::kGeneral, Sounds<StopMSSound>},
    {"PlayFile", F::kGeneral, Sounds<PlayFile>},
    {"PlayFileLoop", F::kGeneral, Sounds<PlayFileLoop>},
    {"StopFile", F::kGeneral, nullptr},
    {"BarTo", F::kGeneral, Drawing<BarTo>},
    {"MoveFront", F::kGeneral, Objects<MoveFront>},
    {"MoveBack", F::kGeneral, Objects<MoveBack>},
    {"MoveAbove", F::kGeneral, Objects<MoveAbove>},
    {"MoveBelow", F::kGeneral, Objects<MoveBelow>},
    {"ReplaceDib", F::kGeneral, Drawing<ReplaceDib>},
    {"DrawDibItem", F::kGeneral, Drawing<DrawDibItem>},
    {"Clear", F::kGeneral, Objects<ClearItems>},
    {"DeleteItem", F::kGeneral, Objects<DeleteItem>},
    {"AddItem", F::kGeneral, Objects<AddItem>},
    {"Float", F::kGeneral, Objects<Float>},
    {"Do", F::kDo, nullptr},
    {"ShowCursor", F::kGeneral, Cursors<ShowCursor>},
    {"HideCursor", F::kGeneral, Cursors<HideCursor>},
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
