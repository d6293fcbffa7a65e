/*
 * Makes a list of objects behave as one: most calls are handed on to the members, which may be
 * groups themselves. Queries go through AnyMember, first to last, and mouse input through
 * FromFront, last to first over visible members; both stop at the first member that answers true.
 * Members join through AddMember, on loading as on cloning, so each knows its group and scene.
 */
#include "scenes/widgets/GroupObj.h"

#include <algorithm>

#include "scenes/core/DibAnimator.h"
#include "scenes/core/SceneStream.h"
#include "scenes/files/SceneFile.h"

namespace vxscene {

namespace {

// Groups nest; a file may not nest them deeper than this.
constexpr int kMaxGroupDepth = 32;
// Counts the group loads now running on this thread, one for each level of nesting.
thread_local int loadDepth = 0;

// Classes that hold no scene picture of their own to follow.
bool KeepsOwnPictures(BYTE type) {
  constexpr BYTE kTypes[] = {0, 22, 24, 28, 29, 30, 31, 32, 34, 35, 37, 38, 39, 40, 255};
  return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

void Deactivate(TAnimateObj& member) {
  if (member.ObjectType() == SOT_DIALOG) member.SetActive(false);
}

}  // namespace

TAniGroupObj::TAniGroupObj() { TypeCode = SOT_GROUP; }

template <typename F>
bool TAniGroupObj::AnyMember(F&& f) const {
  for (TItemNode* node = MemberList.First; node; node = node->Next)
    if (f(*static_cast<TAnimateObj*>(node))) return true;
  return false;
}

template <typename F>
bool TAniGroupObj::FromFront(F&& f) {
  for (TItemNode* node = MemberList.Last; node; node = node->Prev) {
    auto& member = *static_cast<TAnimateObj*>(node);
    // A hidden member is passed over, so the one behind it can take the input.
    if (member.Visible && f(member)) return true;
  }
  return false;
}

void TAniGroupObj::AddMember(TAnimateObj* member) {
  member->SetGroup(this);
  member->SetAnimator(Scene);
  MemberList.Add(member);
}

void TAniGroupObj::SetAnimator(TDibAnimator* scene) {
  TAnimateObj::SetAnimator(scene);
  // A member that is a group passes the scene on to its own members in the same way.
  ForEachObject(MemberList, [scene](TAnimateObj& member) { member.SetAnimator(scene); });
}

void TAniGroupObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  // Each member is cloned, so the two groups share none. The cast is there only because
  // ForEachObject takes a list that is not const.
  ForEachObject(const_cast<TLinkList&>(static_cast<const TAniGroupObj&>(source).MemberList),
                [this](TAnimateObj& member) { AddMember(member.CreateClone()); });
}

void TAniGroupObj::MoveBy(int dx, int dy) {
  ForEachObject(MemberList, [=](TAnimateObj& member) { member.MoveBy(dx, dy); });
}

void TAniGroupObj::PositionChanged(int oldX, int oldY, int newX, int newY) {
  // Members keep their places relative to the group: a move from (10, 20) to (15, 18) gives 5 and
  // -2, and a member at (100, 50) goes to (105, 48).
  const int dx = newX - oldX, dy = newY - oldY;
  MoveChildren(dx, dy);
  ForEachObject(MemberList, [=](TAnimateObj& member) { member.SetPos(member.XPos + dx, member.YPos + dy); });
  if (Scene) {
    // Set before the event so that its script can read the distance; they are written even for a
    // move of 0, which runs no event.
    Scene->EventValue1 = dx;
    Scene->EventValue2 = dy;
  }
  if (dx != 0 || dy != 0) RunEvent(SEV_MOVE);
}

bool TAniGroupObj::CollideRect(TAnimateObj& dropped, const RECT& rect) {
  if (!Visible) return false;
  // Unlike FromFront this does not skip hidden members; each member's own CollideRect decides.
  for (TItemNode* node = MemberList.Last; node; node = node->Prev)
    if (static_cast<TAnimateObj*>(node)->CollideRect(dropped, rect)) return true;
  return false;
}

bool TAniGroupObj::IsUsingDib(const TAnimateObj* asker, int index) const {
  return Visible && AnyMember([&](TAnimateObj& member) { return member.IsUsingDib(asker, index); });
}

TAnimateObj* TAniGroupObj::FindByName(const std::string& name) {
  // The group's own name wins over a member's; after that the first match in list order counts,
  // nested groups being searched in their turn.
  if (TAnimateObj* self = TAnimateObj::FindByName(name)) return self;
  TAnimateObj* found = nullptr;
  AnyMember([&](TAnimateObj& member) { return (found = member.FindByName(name)) != nullptr; });
  return found;
}

TAnimateObj* TAniGroupObj::FindButton(std::int32_t id) {
  TAnimateObj* found = nullptr;
  // The lambda keeps the result and returns true to end the walk, so found is null if no member
  // matched.
  AnyMember([&](TAnimateObj& member) { return (found = member.FindButton(id)) != nullptr; });
  return found;
}

TAnimateObj* TAniGroupObj::FindExternal(std::int32_t id) {
  TAnimateObj* found = nullptr;
  AnyMember([&](TAnimateObj& member) { return (found = member.FindExternal(id)) != nullptr; });
  return found;
}

void TAniGroupObj::ReleaseResources() {
  TAnimateObj::ReleaseResources();
  ForEachObject(MemberList, [](TAnimateObj& member) {
    member.ReleaseResources();
    // Comes after the member has released its resources and affects dialogs only.
    Deactivate(member);
  });
}

void TAniGroupObj::ClearEventScripts() {
  TAnimateObj::ClearEventScripts();
  ForEachObject(MemberList, [](TAnimateObj& member) { member.ClearEventScripts(); });
}

void TAniGroupObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  const std::uint16_t count = stream.U16();
  // Each record takes at least its picture index and type code.
  if (std::size_t(count) * 3 > stream.Left()) throw ESceneFormat("group member count beyond the file");
  // The outermost group sees 0 and the 32nd level sees 31; a 33rd would see 32 and is refused,
  // which bounds the recursion.
  if (loadDepth >= kMaxGroupDepth) throw ESceneFormat("groups nested too deep");
  ++loadDepth;
  try {
    for (std::uint16_t i = 0; i < count; ++i) {
      // Reading a nested group's record comes back into this method. Without a scene no member can
      // be built, so only an empty group loads.
      TAnimateObj* member = Scene ? ReadObjectRecord(*Scene, stream, version) : nullptr;
      if (!member) throw ESceneFormat("a group member that cannot be built");
      AddMember(member);
    }
  } catch (...) {
    // The count must drop on failure too, or later loads on this thread would start with less
    // depth to use.
    --loadDepth;
    throw;
  }
  --loadDepth;
}

void TAniGroupObj::Step() {
  // Stepping needs the group active as well as visible, while drawing needs only visible: an
  // inactive group stands still but is still shown.
  if (Visible && Active && Scene) Scene->StepObjects(MemberList);
}

void TAniGroupObj::Draw() {
  if (Visible && Scene) Scene->DrawObjects(MemberList);
}

void TAniGroupObj::DibIndexChanged(TDibBaseObj* dib, int index) {
  ForEachObject(MemberList, [=](TAnimateObj& member) {
    if (!KeepsOwnPictures(member.ObjectType())) member.DibIndexChanged(dib, index);
  });
}

void TAniGroupObj::DibAssigned(TDibBaseObj* dib, int index) {
  ForEachObject(MemberList, [=](TAnimateObj& member) {
    if (!KeepsOwnPictures(member.ObjectType())) member.DibAssigned(dib, index);
  });
}

void TAniGroupObj::Prepare() {
  TAnimateObj::Prepare();
  int order = 0;
  ForEachObject(MemberList, [&order](TAnimateObj& member) {
    // Numbers start at 1 within each group, and a member has its number before its own Prepare
    // runs.
    member.SetOrderNo(++order);
    member.Prepare();
  });
}

bool TAniGroupObj::MouseMove(int x, int y) {
  return FromFront([&](TAnimateObj& member) {
    if (!member.MouseMove(x, y)) return false;
    // A nested group has already named its own member as the hot object, so the outer group must
    // not replace that with the group.
    if (Scene && member.ObjectType() != SOT_GROUP) Scene->SetHotObject(&member);
    return true;
  });
}

bool TAniGroupObj::MouseDown(int x, int y) {
  return FromFront([&](TAnimateObj& member) { return member.MouseDown(x, y); });
}

bool TAniGroupObj::MouseUp(int x, int y) {
  return FromFront([&](TAnimateObj& member) { return member.MouseUp(x, y); });
}

bool TAniGroupObj::MouseWheel(int delta) {
  return FromFront([&](TAnimateObj& member) { return member.MouseWheel(delta); });
}

bool TAniGroupObj::HitTest(int x, int y) const {
  // Hidden members are left out, but the group's own Visible is not looked at here.
  return AnyMember([&](TAnimateObj& member) { return member.Visible && member.HitTest(x, y); });
}

bool TAniGroupObj::PixelTest(int x, int y) const {
  return AnyMember([&](TAnimateObj& member) { return member.Visible && member.PixelTest(x, y); });
}

RECT TAniGroupObj::PixelArea() const { return AnyPixel(); }

bool TAniGroupObj::UsesDibObject(const TDibBaseObj* dib) const {
  // Counts hidden members and hidden groups too, unlike IsUsingDib, which says no for a hidden
  // group.
  return AnyMember([&](TAnimateObj& member) { return member.UsesDibObject(dib); });
}

}  // namespace vxscene
