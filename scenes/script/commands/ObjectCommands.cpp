// Commands on T, a scene object; each does nothing when T is nil or of a
// type it does not act on.
#include "scenes/core/ScriptedScene.h"
#include "scenes/objects/DibMovieObj.h"
#include "scenes/objects/FrameMovies.h"
#include "scenes/script/RunBounds.h"
#include "scenes/script/ScriptObjects.h"
#include "scenes/script/commands/CommandEntries.h"
#include "tabledb/files/ODFFile.h"

namespace vxscene::script {
namespace {

constexpr BYTE kMovieType = 12;
constexpr BYTE kFrameListMovieType = 26;

template <typename F>
void WithTarget(const TMacroRec& statement, const TContext& context, F&& f) {
  if (TAnimateObj* object = TargetObject(statement, context)) f(*object);
}

template <typename F>
void WithTable(const TMacroRec& statement, const TContext& context, F&& f) {
  if (TODFFile* table = OpenTableOf(TargetObject(statement, context))) f(*table);
}

template <typename F>
void WithList(const TMacroRec& statement, const TContext& context, F&& f) {
  if (TItemObject* list = ItemObjectOf(TargetObject(statement, context), true)) f(*list);
}

}  // namespace

void Show(TMacroRec& statement, TContext& context) {
  WithTarget(statement, context, [](TAnimateObj& object) {
    if (!object.Visible) object.SetVisible(true);
  });
}

void Hide(TMacroRec& statement, TContext& context) {
  WithTarget(statement, context, [](TAnimateObj& object) {
    if (object.Visible) object.SetVisible(false);
  });
}

void SwapVisible(TMacroRec& statement, TContext& context) {
  WithTarget(statement, context, [](TAnimateObj& object) { object.SetVisible(!object.Visible); });
}

void Activate(TMacroRec& statement, TContext& context) {
  WithTarget(statement, context, [](TAnimateObj& object) {
    if (!object.Active) object.SetActive(true);
  });
}

void Deactivate(TMacroRec& statement, TContext& context) {
  WithTarget(statement, context, [](TAnimateObj& object) {
    if (object.Active) object.SetActive(false);
  });
}

void SwapActive(TMacroRec& statement, TContext& context) {
  WithTarget(statement, context, [](TAnimateObj& object) { object.SetActive(!object.Active); });
}

void Die(TMacroRec& statement, TContext& context) {
  WithTarget(statement, context, [](TAnimateObj& object) {
    object.SetVisible(false);
    object.ReleaseResources();
  });
}

void ShowAndActive(TMacroRec& statement, TContext& context) {
  WithTarget(statement, context, [](TAnimateObj& object) {
    if (!object.Visible) object.SetVisible(true);
    object.SetActive(true);
  });
}

// Positions are 16-bit: the low 16 bits of the operand are kept.
void SetXPos(TMacroRec& statement, TContext& context) {
  WithTarget(statement, context,
             [&](TAnimateObj& object) { object.SetXPos(std::int16_t(statement.Value1)); });
}

void SetYPos(TMacroRec& statement, TContext& context) {
  WithTarget(statement, context,
             [&](TAnimateObj& object) { object.SetYPos(std::int16_t(statement.Value1)); });
}

void SetDib(TMacroRec& statement, TContext& context) {
  WithTarget(statement, context, [&](TAnimateObj& object) {
    object.SetDib(statement.Value1, context.Scene->GetDib(statement.Value1));
  });
}

// Movies take a last frame of 0 or less as 1 and a first frame of 0 or less
// as the one shown now; dialogs play their lines as given.
void PlayFrames(TMacroRec& statement, TContext& context) {
  TAnimateObj* object = TargetObject(statement, context);
  if (!object) return;
  const std::int32_t from = statement.Value1, to = statement.Value2 > 0 ? statement.Value2 : 1;
  if (auto* movie = dynamic_cast<TDibMovieObj*>(object); movie && object->TypeCode == kMovieType) {
    movie->PlayFrames(from, to);
  } else if (auto* frames = dynamic_cast<TDibMovieExObj*>(object);
             frames && object->TypeCode == kFrameListMovieType) {
    frames->PlayFrames(from > 0 ? from : frames->Current, to);
  } else if (TItemObject* dialog = ItemObjectOf(object, false); dialog && object->TypeCode == kDialogType) {
    dialog->PlayLines(statement.Value1, statement.Value2);
  }
}

void MakeFloat(TMacroRec& statement, TContext& context) {
  WithTarget(statement, context, [&](TAnimateObj& object) { object.CanFloat = statement.Value1 != 0; });
}

void SwapFloat(TMacroRec& statement, TContext& context) {
  WithTarget(statement, context, [](TAnimateObj& object) { object.CanFloat = !object.CanFloat; });
}

void EnableEndEvent(TMacroRec& statement, TContext& context) {
  WithTarget(statement, context, [&](TAnimateObj& object) { object.EnableEndEvent = statement.Value1 != 0; });
}

void EnableOnClick(TMacroRec& statement, TContext& context) {
  WithTarget(statement, context,
             [&](TAnimateObj& object) { object.EnableClickEvent = statement.Value1 != 0; });
}

void EnableCollide(TMacroRec& statement, TContext& context) {
  WithTarget(statement, context,
             [&](TAnimateObj& object) { object.EnableCollideEvent = statement.Value1 != 0; });
}

void SwapCollide(TMacroRec& statement, TContext& context) {
  WithTarget(statement, context, [](TAnimateObj& object) { object.Collision = !object.Collision; });
}

void Bury(TMacroRec& statement, TContext& context) {
  WithTarget(statement, context, [&](TAnimateObj& object) { context.Scene->DeleteObject(object); });
}

// A copy past the objects the scenes may hold, or whose texts would pass
// what may be held, stops the chain; a copy is charged by the texts it
// copies.
void NewFrom(TMacroRec& statement, TContext& context) {
  WithTarget(statement, context, [&](TAnimateObj& object) {
    if (ObjectsAtBound() || !HeldTextRoom(object.Info.size())) return StopChain();
    ChargeWork(object.Info.size());
    if (TAnimateObj* copy = context.Scene->CloneObject(object)) context.Scene->SetCurrentObject(copy);
  });
}

void SetCurrent(TMacroRec& statement, TContext& context) {
  context.Scene->SetCurrentObject(TargetObject(statement, context));
}

void SetFocus(TMacroRec& statement, TContext& context) {
  if (TAnimateObj* object = TargetObject(statement, context))
    object->Focus();
  else
    context.Scene->SetFocusObject(nullptr);
}

void MoveFront(TMacroRec& statement, TContext& context) {
  WithTarget(statement, context, [&](TAnimateObj& object) {
    if (!context.Scene->MoveFront(object)) StopChain();
  });
}

void MoveBack(TMacroRec& statement, TContext& context) {
  WithTarget(statement, context, [&](TAnimateObj& object) {
    if (!context.Scene->MoveBack(object)) StopChain();
  });
}

void MoveAbove(TMacroRec& statement, TContext& context) {
  WithTarget(statement, context, [&](TAnimateObj& object) {
    if (!context.Scene->MoveAbove(object, OperandObject(statement.Value1))) StopChain();
  });
}

void MoveBelow(TMacroRec& statement, TContext& context) {
  WithTarget(statement, context, [&](TAnimateObj& object) {
    if (!context.Scene->MoveBelow(object, OperandObject(statement.Value1))) StopChain();
  });
}

void Float(TMacroRec& statement, TContext& context) {
  WithTarget(statement, context, [](TAnimateObj& object) { object.StartFloat(); });
}

void ClearItems(TMacroRec& statement, TContext& context) {
  WithList(statement, context, [](TItemObject& list) { list.ClearItems(); });
}

void DeleteItem(TMacroRec& statement, TContext& context) {
  WithList(statement, context, [&](TItemObject& list) { list.DeleteItem(statement.Value1); });
}

// An item is a held text: past what may be held the chain stops.
void AddItem(TMacroRec& statement, TContext& context) {
  WithList(statement, context, [&](TItemObject& list) {
    if (!HeldTextRoom(statement.StrValue1.size())) return;
    ChargeWork(statement.StrValue1.size());
    list.AddItem(statement.StrValue1, statement.Value2);
  });
}

// A table write that fails stops the chain: the statements after it count
// on the record being there.
void OdfAppendBlank(TMacroRec& statement, TContext& context) {
  WithTable(statement, context, [](TODFFile& table) {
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
    if (!table.Flush()) StopChain();
  });
}

}  // namespace vxscene::script
