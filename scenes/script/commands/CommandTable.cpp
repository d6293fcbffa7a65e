/*
 * Turns a command word into a code and a code into an action, with the table's order as the only
 * link between the two. CommandCodeOf searches the rows by name and gives the row's place counted
 * from one, and CommandRow goes back from that code to the row. ExecuteStatement uses the row to
 * call its entry, which reads the object and values that preparation has already left in the
 * statement. Nothing here changes at run time: the table is constant, and whatever an entry alters
 * is reached through the statement and the context.
 */
#include "scenes/script/commands/CommandTable.h"

#include <strings.h>

#include "scenes/protocol/PlayerProtocol.h"
#include "scenes/script/commands/CommandEntries.h"

namespace vxscene::script {
namespace {

using F = TOperandForm;

// A row's place is its code, so the order must agree with TCommandCode: Set has index 28 and code
// 29, which is kCmdSet, and SetArray has index 92 and code 93. A row put in the middle shifts each
// code after it and breaks those constants; a new command belongs at the end, with kCommandCount
// raised to match. Fewer rows than kCommandCount would still compile, but leave a null Name that
// CommandCodeOf would measure. Rows wrapped in Through are for entries that take a library as
// their first parameter; the others are named directly.
const TCommandRow kCommands[kCommandCount] = {
    {"Show", F::kGeneral, Through<Show>},
    {"Hide", F::kGeneral, Through<Hide>},
    {"SwapVisible", F::kGeneral, Through<SwapVisible>},
    {"Active", F::kGeneral, Through<Activate>},
    {"Deactive", F::kGeneral, Through<Deactivate>},
    {"SwapActive", F::kGeneral, Through<SwapActive>},
    {"Die", F::kGeneral, Through<Die>},
    {"ShowAndActive", F::kGeneral, Through<ShowAndActive>},
    {"SetXPos", F::kGeneral, Through<SetXPos>},
    {"SetYPos", F::kGeneral, Through<SetYPos>},
    {"SetDib", F::kGeneral, Through<SetDib>},
    {"PlayFrames", F::kGeneral, Through<PlayFrames>},
    {"MakeFloat", F::kGeneral, Through<MakeFloat>},
    {"SwapFloat", F::kGeneral, Through<SwapFloat>},
    {"EnableEndEvent", F::kGeneral, Through<EnableEndEvent>},
    {"PlaySound", F::kGeneral, Through<PlaySound>},
    {"StopSound", F::kGeneral, Through<StopSound>},
    {"EnableOnClick", F::kGeneral, Through<EnableOnClick>},
    {"EnableCollide", F::kGeneral, Through<EnableCollide>},
    {"SwapCollide", F::kGeneral, Through<SwapCollide>},
    {"RaiseEvent", F::kGeneral, RaiseEvent},
    {"If", F::kExpression, nullptr},
    {"EndIf", F::kNone, nullptr},
    {"For", F::kFor, nullptr},
    {"EndFor", F::kNone, nullptr},
    {"While", F::kExpression, nullptr},
    {"EndWhile", F::kNone, nullptr},
    {"Break", F::kNone, nullptr},
    {"Set", F::kGeneral, Set},
    {"Bury", F::kGeneral, Through<Bury>},
    {"NewFrom", F::kGeneral, Through<NewFrom>},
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
    {"Scroll", F::kGeneral, Through<Scroll>},
    {"Else", F::kNone, nullptr},
    {"FadeIn", F::kGeneral, Through<FadeIn>},
    {"FadeOut", F::kGeneral, Through<FadeOut>},
    {"ScrollTo", F::kGeneral, Through<ScrollTo>},
    {"Random", F::kGeneral, Random},
    {"CallMainProc", F::kGeneral, CallMainProc},
    {"MoveTo", F::kGeneral, Through<MoveTo>},
    {"LineTo", F::kGeneral, Through<LineTo>},
    {"SetGraph", F::kGeneral, Through<SetGraph>},
    {"SetGraphOpacity", F::kGeneral, Through<SetGraphOpacity>},
    {"SmoothLineTo", F::kGeneral, Through<SmoothLineToCommand>},
    {"Select", F::kTarget, nullptr},
    {"Case", F::kCase, nullptr},
    {"EndSelect", F::kNone, nullptr},
    {"CaseElse", F::kNone, nullptr},
    {"Var", F::kDeclaration, nullptr},
    {"Global", F::kDeclaration, nullptr},
    {"DrawDib", F::kGeneral, Through<DrawDib>},
    {"FreeDib", F::kGeneral, FreeDib},
    {"FreeData", F::kGeneral, FreeData},
    {"PlaySoundData", F::kGeneral, Through<PlaySoundData>},
    {"SetFocus", F::kGeneral, Through<SetFocus>},
    {"PlayMSSound", F::kGeneral, Through<PlayMSSound>},
    {"LoopSound", F::kGeneral, Through<LoopSound>},
    {"StopMSSound", F::kGeneral, Through<StopMSSound>},
    {"PlayFile", F::kGeneral, Through<PlayFile>},
    {"PlayFileLoop", F::kGeneral, Through<PlayFileLoop>},
    {"StopFile", F::kGeneral, nullptr},
    {"BarTo", F::kGeneral, Through<BarTo>},
    {"MoveFront", F::kGeneral, Through<MoveFront>},
    {"MoveBack", F::kGeneral, Through<MoveBack>},
    {"MoveAbove", F::kGeneral, Through<MoveAbove>},
    {"MoveBelow", F::kGeneral, Through<MoveBelow>},
    {"ReplaceDib", F::kGeneral, Through<ReplaceDib>},
    {"DrawDibItem", F::kGeneral, Through<DrawDibItem>},
    {"Clear", F::kGeneral, Through<ClearItems>},
    {"DeleteItem", F::kGeneral, Through<DeleteItem>},
    {"AddItem", F::kGeneral, Through<AddItem>},
    {"Float", F::kGeneral, Through<Float>},
    {"Do", F::kDo, nullptr},
    {"ShowCursor", F::kGeneral, Through<ShowCursor>},
    {"HideCursor", F::kGeneral, Through<HideCursor>},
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

// A linear search in code order, so of two rows with the same name the first would win. The word
// "set" matches index 28 and gives 29.
int CommandCodeOf(std::string_view word) {
  for (int i = 0; i < kCommandCount; ++i) {
    const char* name = kCommands[i].Name;
    // The lengths are compared first because a string_view need not end in NUL and strncasecmp
    // looks only at the given count: without this test "Set" would also match the start of
    // "SetXPos".
    if (word.size() == std::char_traits<char>::length(name) &&
        strncasecmp(word.data(), name, word.size()) == 0)
      return i + 1;
  }
  // Zero is free to mean "not found" since codes start at one; an empty word ends here too, as no
  // name is empty.
  return 0;
}

// The code is not checked: 0, the code of a comment line, would read before the table. Callers
// test the range first, as ExecuteStatement does.
const TCommandRow& CommandRow(int code) { return kCommands[code - 1]; }

void ExecuteStatement(TMacroRec& statement, TContext& context) {
  // Comment lines carry code 0 and leave here, before CommandRow could index with -1.
  if (statement.Code < 1 || statement.Code > kCommandCount) return;
  const TCommandRow& row = CommandRow(statement.Code);
  // Execute runs nothing without a scene either: its text needs one.
  if (row.Entry && context.Scene) row.Entry(statement, context);
}

}  // namespace vxscene::script
