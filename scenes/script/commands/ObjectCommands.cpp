// Commands on T, a scene object; each does nothing when T is nil or of a
// type it does not act on.
#include "scenes/core/ObjectHandles.h"
#include "scenes/core/scripting/ObjectLibrary.h"
#include "scenes/core/scripting/ScriptedObjects.h"
#include "scenes/core/scripting/ScriptedScene.h"
#include "scenes/script/RunBounds.h"
#include "scenes/script/ScriptObjects.h"
#include "scenes/script/commands/CommandEntries.h"
#include "tabledb/files/ODFFile.h"

namespace vxscene::script {
namespace {

// Resolves the target once and passes it by reference, so the callbacks need no null test of their
// own. Without a target the callback is not run, which also means that a StopChain inside it is
// not reached: a missing object does not end the chain.
template <typename F>
void WithTarget(const TMacroRec& statement, const TContext& context, F&& f) {
  if (TAnimateObj* object = TargetObject(statement, context)) f(*object);
}

// The table commands write T's table, in the chain's batch on it.
template <typename F>
void WithTable(const TMacroRec& statement, const TContext& context, F&& f) {
  // A null table, whatever the cause, skips the callback, so only a write that was tried and
  // failed can stop the chain.
  if (TODFFile* table = WrittenTableOf(context.Scene, TargetObject(statement, context))) f(*table);
}

// The list counterpart of WithTarget: ItemObject is given the target as it was resolved, null
// included, and the callback runs only when a list comes back.
template <typename F>
void WithList(const TMacroRec& statement, const TContext& context, TObjectLibrary& objects, F&& f) {
  if (TItemObject* list = objects.ItemObject(TargetObject(statement, context), true)) f(*list);
}

// A flag already as asked is not set again: setting runs what it starts.
void SetFlag(const TMacroRec& statement, const TContext& context, TObjectLibrary& objects, TObjectFlag flag,
             bool on) {
  WithTarget(statement, context, [&](TAnimateObj& object) {
    // The flag is read first and written only on a difference, so Show on a visible object makes
    // no SetObjectFlag call. OperandFlag and ShowAndActive's second step leave this test out.
    if (objects.ObjectFlag(object, flag) != on) objects.SetObjectFlag(object, flag, on);
  });
}

void SwapFlag(const TMacroRec& statement, const TContext& context, TObjectLibrary& objects,
              TObjectFlag flag) {
  // No comparison is needed as in SetFlag: the value written is the opposite of the one just read,
  // so it is a change each time.
  WithTarget(statement, context, [&](TAnimateObj& object) {
    objects.SetObjectFlag(object, flag, !objects.ObjectFlag(object, flag));
  });
}

// Set from the operand, whatever the flag was.
void OperandFlag(const TMacroRec& statement, const TContext& context, TObjectLibrary& objects,
                 TObjectFlag flag) {
  // Any nonzero operand turns the flag on, negative ones included: 1 and -1 both set it, 0 clears
  // it.
  WithTarget(statement, context,
             [&](TAnimateObj& object) { objects.SetObjectFlag(object, flag, statement.Value1 != 0); });
}

}  // namespace

void Show(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  SetFlag(statement, context, objects, TObjectFlag::Visible, true);
}

void Hide(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  SetFlag(statement, context, objects, TObjectFlag::Visible, false);
}

void SwapVisible(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  SwapFlag(statement, context, objects, TObjectFlag::Visible);
}

void Activate(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  SetFlag(statement, context, objects, TObjectFlag::Active, true);
}

void Deactivate(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  SetFlag(statement, context, objects, TObjectFlag::Active, false);
}

void SwapActive(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  SwapFlag(statement, context, objects, TObjectFlag::Active);
}

void Die(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  // Goes through ReleaseObject, where Bury goes through DeleteObject; the two commands are not
  // interchangeable. The callback ends with the call and does not use the object afterwards.
  WithTarget(statement, context, [&](TAnimateObj& object) { objects.ReleaseObject(object); });
}

// Activated even when active already.
void ShowAndActive(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  // Visibility is set first, and only if it changes. The target is then resolved again for the
  // second step, so no pointer is kept across the first one, which may start other work.
  SetFlag(statement, context, objects, TObjectFlag::Visible, true);
  WithTarget(statement, context,
             [&](TAnimateObj& object) { objects.SetObjectFlag(object, TObjectFlag::Active, true); });
}

// Positions are 16-bit: the low 16 bits of the operand are kept.
void SetXPos(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  // The cast wraps rather than clamps: 70000 becomes 4464 and 40000 becomes -25536.
  WithTarget(statement, context,
             [&](TAnimateObj& object) { objects.SetObjectX(object, std::int16_t(statement.Value1)); });
}

// Narrowed the same way as in SetXPos, so 65535 is stored as -1.
void SetYPos(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  WithTarget(statement, context,
             [&](TAnimateObj& object) { objects.SetObjectY(object, std::int16_t(statement.Value1)); });
}

void SetDib(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  // The picture number goes on at its full 32 bits, unlike a position.
  WithTarget(statement, context,
             [&](TAnimateObj& object) { objects.SetObjectPicture(object, statement.Value1); });
}

void PlayFrames(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  // Both operands are passed on as prepared, with no range or order check at this level.
  WithTarget(statement, context, [&](TAnimateObj& object) {
    objects.PlayObjectFrames(object, statement.Value1, statement.Value2);
  });
}

void MakeFloat(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  OperandFlag(statement, context, objects, TObjectFlag::CanFloat);
}

void SwapFloat(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  SwapFlag(statement, context, objects, TObjectFlag::CanFloat);
}

void EnableEndEvent(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  OperandFlag(statement, context, objects, TObjectFlag::EndEvent);
}

void EnableOnClick(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  OperandFlag(statement, context, objects, TObjectFlag::ClickEvent);
}

void EnableCollide(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  OperandFlag(statement, context, objects, TObjectFlag::CollideEvent);
}

void SwapCollide(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  SwapFlag(statement, context, objects, TObjectFlag::Collision);
}

void Bury(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  // The reference must not be used once DeleteObject has been called, so any added step belongs
  // before it.
  WithTarget(statement, context, [&](TAnimateObj& object) { objects.DeleteObject(object); });
}

// A copy past the objects the scenes may hold, or whose texts would pass
// what may be held, stops the chain; a copy is charged by the texts it
// copies.
void NewFrom(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  WithTarget(statement, context, [&](TAnimateObj& object) {
    // Measured before anything is copied, since the same figure serves both the room test and the
    // charge.
    const std::size_t texts = objects.ObjectTextSize(object);
    // Both limits are tested before the charge and the clone, so a refused copy costs no work and
    // leaves no partial object behind. The current object stays as it was.
    if (ObjectsAtBound() || !HeldTextRoom(texts)) return StopChain();
    ChargeWork(texts);
    // The copy becomes the current object, which lets later statements act on it. When CloneObject
    // gives null, the former current object is kept and the chain goes on.
    if (TAnimateObj* copy = objects.CloneObject(object)) context.Scene->SetCurrentObject(copy);
  });
}

void SetCurrent(TMacroRec& statement, TContext& context) {
  // WithTarget is not used here, so a target that resolves to nothing is passed on as null instead
  // of being skipped.
  context.Scene->SetCurrentObject(TargetObject(statement, context));
}

void SetFocus(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  // As in SetCurrent, a null target reaches the library.
  objects.SetFocusObject(TargetObject(statement, context));
}

void MoveFront(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  WithTarget(statement, context, [&](TAnimateObj& object) {
    // A false result ends the chain, as in the other three commands that change the order of
    // objects.
    if (!objects.MoveFront(object)) StopChain();
  });
}

void MoveBack(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  WithTarget(statement, context, [&](TAnimateObj& object) {
    if (!objects.MoveBack(object)) StopChain();
  });
}

void MoveAbove(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  WithTarget(statement, context, [&](TAnimateObj& object) {
    // Two objects are involved: the target is the one moved, and the first operand is a handle to
    // the one it is placed against. OperandObject gives null for 0 or a stale handle, and that
    // null is passed to the library, whose result decides whether the chain goes on.
    if (!objects.MoveAbove(object, OperandObject(context, statement.Value1))) StopChain();
  });
}

void MoveBelow(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  // Reads its operands as MoveAbove does: the target moves, and the handle in Value1 names the
  // reference object, possibly null.
  WithTarget(statement, context, [&](TAnimateObj& object) {
    if (!objects.MoveBelow(object, OperandObject(context, statement.Value1))) StopChain();
  });
}

void Float(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  WithTarget(statement, context, [&](TAnimateObj& object) { objects.FloatObject(object); });
}

void ClearItems(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  WithList(statement, context, objects, [](TItemObject& list) { list.ClearItems(); });
}

void DeleteItem(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  // Value1 is handed to the list as it stands; no bounds are tested here.
  WithList(statement, context, objects, [&](TItemObject& list) { list.DeleteItem(statement.Value1); });
}

// An item is a held text: past what may be held the chain stops.
void AddItem(TObjectLibrary& objects, TMacroRec& statement, TContext& context) {
  WithList(statement, context, objects, [&](TItemObject& list) {
    if (!HeldTextRoom(statement.StrValue1.size())) return;
    // Reached only after the room test, so a text that is turned away is not charged. The charge
    // is the text's length in bytes: "abc" costs 3.
    ChargeWork(statement.StrValue1.size());
    list.AddItem(statement.StrValue1, statement.Value2);
  });
}

// A table write that fails stops the chain: the statements after it count
// on the record being there.
void OdfAppendBlank(TMacroRec& statement, TContext& context) {
  WithTable(statement, context, [](TODFFile& table) {
    // AppendBlank reports failure by its result, which must not be dropped: later field
    // assignments would otherwise run without the new record.
    if (!table.AppendBlank()) StopChain();
  });
}

void OdfInsertBlank(TMacroRec& statement, TContext& context) {
  WithTable(statement, context, [](TODFFile& table) {
    if (!table.InsertBlank()) StopChain();
  });
}

void OdfFlush(TMacroRec& statement, TContext& context) {
  WithTable(statement, context, [](TODFFile& table) {
    // Flush is held to the same rule as the two record commands, so statements after it run only
    // if it succeeded or if there was no table to flush.
    if (!table.Flush()) StopChain();
  });
}

}  // namespace vxscene::script
