// The entries of the commands, by group, and the checked helpers they read
// their target and operands through; the table in CommandTable.cpp lists
// them in code order.
#pragma once

#include <cstdint>

#include "scenes/core/ScriptedScene.h"
#include "scenes/script/Evaluator.h"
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

// Objects.
VX_COMMAND(Show);
VX_COMMAND(Hide);
VX_COMMAND(SwapVisible);
VX_COMMAND(Activate);
VX_COMMAND(Deactivate);
VX_COMMAND(SwapActive);
VX_COMMAND(Die);
VX_COMMAND(ShowAndActive);
VX_COMMAND(SetXPos);
VX_COMMAND(SetYPos);
VX_COMMAND(SetDib);
VX_COMMAND(PlayFrames);
VX_COMMAND(MakeFloat);
VX_COMMAND(SwapFloat);
VX_COMMAND(EnableEndEvent);
VX_COMMAND(EnableOnClick);
VX_COMMAND(EnableCollide);
VX_COMMAND(SwapCollide);
VX_COMMAND(Bury);
VX_COMMAND(NewFrom);
VX_COMMAND(SetCurrent);
VX_COMMAND(SetFocus);
VX_COMMAND(MoveFront);
VX_COMMAND(MoveBack);
VX_COMMAND(MoveAbove);
VX_COMMAND(MoveBelow);
VX_COMMAND(Float);
// List objects and table-bound objects.
VX_COMMAND(ClearItems);
VX_COMMAND(DeleteItem);
VX_COMMAND(AddItem);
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

// Scene, view, drawing and pictures.
VX_COMMAND(Scroll);
VX_COMMAND(ScrollTo);
VX_COMMAND(FadeIn);
VX_COMMAND(FadeOut);
VX_COMMAND(MoveTo);
VX_COMMAND(LineTo);
VX_COMMAND(BarTo);
VX_COMMAND(SetGraph);
VX_COMMAND(SetGraphOpacity);
VX_COMMAND(SmoothLineToCommand);
VX_COMMAND(DrawDib);
VX_COMMAND(DrawDibItem);
VX_COMMAND(ReplaceDib);
VX_COMMAND(ShowCursor);
VX_COMMAND(HideCursor);
VX_COMMAND(FreeDib);
VX_COMMAND(FreeData);

// Sound.
VX_COMMAND(PlaySound);
VX_COMMAND(StopSound);
VX_COMMAND(PlaySoundData);
VX_COMMAND(PlayMSSound);
VX_COMMAND(LoopSound);
VX_COMMAND(StopMSSound);
VX_COMMAND(PlayFile);
VX_COMMAND(PlayFileLoop);

// Player tasks.
template <int kTask>
VX_COMMAND(QueueFileTask);
template <int kTask>
VX_COMMAND(QueueTask);
template <int kTask>
VX_COMMAND(QueueDataTask);

#undef VX_COMMAND

// The second parameter of a data task: the low 16 bits of a, then the low
// 16 bits of b.
std::int32_t DataTaskParameter(std::int32_t a, std::int32_t b);

}  // namespace vxscene::script
