// The entries of the commands, by group, and the checked helpers they read
// their target and operands through; the table in CommandTable.cpp lists
// them in code order.
#pragma once

#include <cstdint>

#include "scenes/core/scripting/CursorLibrary.h"
#include "scenes/core/scripting/DrawingLibrary.h"
#include "scenes/core/scripting/ObjectLibrary.h"
#include "scenes/core/scripting/ScriptedScene.h"
#include "scenes/core/scripting/SoundLibrary.h"
#include "scenes/core/scripting/ViewLibrary.h"
#include "scenes/script/Evaluator.h"
#include "scenes/script/LibraryEntries.h"
#include "scenes/script/Statements.h"
#include "scenes/script/commands/CommandTable.h"

namespace vxscene::script {

// An operand taken as an object reference; null for 0 or a stale number.
inline TAnimateObj* OperandObject(const TContext& context, std::int32_t value) {
  return context.Scene->ObjectByHandle(std::uint32_t(value));
}
// The number a target word stands for (a variable, @Value1, ...), 0 for an
// object name.
inline std::uint32_t TargetNumber(const TMacroRec& statement) {
  return statement.ObjectByNumber ? statement.ObjectNumber : 0;
}
// The variable a `$name` target names, or null.
TVariableRec* TargetVariable(const TMacroRec& statement, const TContext& context);
// The value of Set's targets that are no object property: scene values,
// @Result and variables; false for any other target.
bool StoreScriptValue(const TMacroRec& statement, TContext& context, std::int32_t number,
                      const std::string& text);

#define VX_COMMAND(name) void name(TMacroRec& statement, TContext& context)
// A command of a family that acts on a part of the scene, which its row
// hands it (LibraryEntries.h).
#define VX_COMMAND_ON(Library, name) void name(Library& library, TMacroRec& statement, TContext& context)

// Objects.
VX_COMMAND_ON(TObjectLibrary, Show);
VX_COMMAND_ON(TObjectLibrary, Hide);
VX_COMMAND_ON(TObjectLibrary, SwapVisible);
VX_COMMAND_ON(TObjectLibrary, Activate);
VX_COMMAND_ON(TObjectLibrary, Deactivate);
VX_COMMAND_ON(TObjectLibrary, SwapActive);
VX_COMMAND_ON(TObjectLibrary, Die);
VX_COMMAND_ON(TObjectLibrary, ShowAndActive);
VX_COMMAND_ON(TObjectLibrary, SetXPos);
VX_COMMAND_ON(TObjectLibrary, SetYPos);
VX_COMMAND_ON(TObjectLibrary, SetDib);
VX_COMMAND_ON(TObjectLibrary, PlayFrames);
VX_COMMAND_ON(TObjectLibrary, MakeFloat);
VX_COMMAND_ON(TObjectLibrary, SwapFloat);
VX_COMMAND_ON(TObjectLibrary, EnableEndEvent);
VX_COMMAND_ON(TObjectLibrary, EnableOnClick);
VX_COMMAND_ON(TObjectLibrary, EnableCollide);
VX_COMMAND_ON(TObjectLibrary, SwapCollide);
VX_COMMAND_ON(TObjectLibrary, Bury);
VX_COMMAND_ON(TObjectLibrary, NewFrom);
VX_COMMAND_ON(TObjectLibrary, SetFocus);
VX_COMMAND_ON(TObjectLibrary, MoveFront);
VX_COMMAND_ON(TObjectLibrary, MoveBack);
VX_COMMAND_ON(TObjectLibrary, MoveAbove);
VX_COMMAND_ON(TObjectLibrary, MoveBelow);
VX_COMMAND_ON(TObjectLibrary, Float);
// List objects.
VX_COMMAND_ON(TObjectLibrary, ClearItems);
VX_COMMAND_ON(TObjectLibrary, DeleteItem);
VX_COMMAND_ON(TObjectLibrary, AddItem);

// Objects by handle, and table-bound objects.
VX_COMMAND(SetCurrent);
VX_COMMAND(OdfAppendBlank);
VX_COMMAND(OdfInsertBlank);
VX_COMMAND(OdfFlush);

// Values.
VX_COMMAND(Set);
VX_COMMAND(Random);
VX_COMMAND(SetArray);
VX_COMMAND(FreeArray);

// Events.
template <int kEvent>
VX_COMMAND(CallEvent);
VX_COMMAND(CallMainProc);
VX_COMMAND(RaiseEvent);
VX_COMMAND(Execute);

// The view.
VX_COMMAND_ON(TViewLibrary, Scroll);
VX_COMMAND_ON(TViewLibrary, ScrollTo);
VX_COMMAND_ON(TViewLibrary, FadeIn);
VX_COMMAND_ON(TViewLibrary, FadeOut);

// Drawing and pictures.
VX_COMMAND_ON(TDrawingLibrary, MoveTo);
VX_COMMAND_ON(TDrawingLibrary, LineTo);
VX_COMMAND_ON(TDrawingLibrary, BarTo);
VX_COMMAND_ON(TDrawingLibrary, SetGraph);
VX_COMMAND_ON(TDrawingLibrary, SetGraphOpacity);
VX_COMMAND_ON(TDrawingLibrary, SmoothLineToCommand);
VX_COMMAND_ON(TDrawingLibrary, DrawDib);
VX_COMMAND_ON(TDrawingLibrary, DrawDibItem);
VX_COMMAND_ON(TDrawingLibrary, ReplaceDib);
VX_COMMAND(FreeDib);
VX_COMMAND(FreeData);

// The cursor.
VX_COMMAND_ON(TCursorLibrary, ShowCursor);
VX_COMMAND_ON(TCursorLibrary, HideCursor);

// Sound.
VX_COMMAND_ON(TSoundLibrary, PlaySound);
VX_COMMAND_ON(TSoundLibrary, StopSound);
VX_COMMAND_ON(TSoundLibrary, PlaySoundData);
VX_COMMAND_ON(TSoundLibrary, PlayMSSound);
VX_COMMAND_ON(TSoundLibrary, LoopSound);
VX_COMMAND_ON(TSoundLibrary, StopMSSound);
VX_COMMAND_ON(TSoundLibrary, PlayFile);
VX_COMMAND_ON(TSoundLibrary, PlayFileLoop);

// Player tasks.
template <int kTask>
VX_COMMAND(QueueFileTask);
template <int kTask>
VX_COMMAND(QueueTask);
template <int kTask>
VX_COMMAND(QueueDataTask);

#undef VX_COMMAND_ON
#undef VX_COMMAND

// The second parameter of a data task: the low 16 bits of a, then the low
// 16 bits of b.
std::int32_t DataTaskParameter(std::int32_t a, std::int32_t b);

}  // namespace vxscene::script
