/*
 * Gives scene objects their shared behaviour: placement, drawing, mouse handling, collisions,
 * parent links and event scripts. SetPos passes a real change to PositionChanged, which moves the
 * children, runs the move script and then looks for collisions, while MoveBy changes the position
 * and does none of that. Event arguments travel through the scene's EventValue1 and EventValue2,
 * which any nested event may overwrite, so they are set shortly before a script runs. Rectangles
 * from GetRect include their last row and column, but those from PixelArea do not.
 */
#include "scenes/core/AnimateObj.h"

#include <strings.h>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "graphics/dib/DibObj.h"
#include "platform/windows/input/Input.h"
#include "platform/windows/window/WindowGeometry.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/SceneStream.h"

namespace vxscene {

namespace {

// Narrows an inclusive walk to the object's pixel area placed at (x, y);
// false when nothing is left.
bool NarrowToArea(RECT& walk, const TAnimateObj& object, int x, int y) {
  // The area excludes its right and bottom edges and the walk includes them, hence the - 1 below:
  // an area of 0 to 10 placed at 5 gives 5 to 14. The sums are made in 64 bits so that a very wide
  // area cannot overflow, and an empty area leaves right below left, which returns false.
  const RECT area = object.PixelArea();
  walk.left = LONG(std::max<std::int64_t>(walk.left, std::int64_t(area.left) + x));
  walk.top = LONG(std::max<std::int64_t>(walk.top, std::int64_t(area.top) + y));
  walk.right = LONG(std::min<std::int64_t>(walk.right, std::int64_t(area.right) - 1 + x));
  walk.bottom = LONG(std::min<std::int64_t>(walk.bottom, std::int64_t(area.bottom) - 1 + y));
  return walk.left <= walk.right && walk.top <= walk.bottom;
}

// Whether a point of the inclusive rectangle shows a pixel of both objects,
// a placed at (ax, ay) and b at (bx, by). The walk covers no more than the
// objects' pixel areas, however large the objects are.
bool PixelsMeet(RECT walk, const TAnimateObj& a, int ax, int ay, const TAnimateObj& b, int bx, int by,
                const TPixelCharge& charge = {}) {
  if (!NarrowToArea(walk, a, ax, ay) || !NarrowToArea(walk, b, bx, by)) return false;
  const std::size_t rowPixels = std::size_t(walk.right - walk.left) + 1;
  for (LONG y = walk.top; y <= walk.bottom; ++y) {
    // The charge is asked once for each row, before its pixels are tested. A refusal ends the walk
    // with the same answer as no overlap; an empty charge sets no limit.
    if (charge && !charge(rowPixels)) return false;
    for (LONG x = walk.left; x <= walk.right; ++x)
      if (a.PixelTest(x - ax, y - ay) && b.PixelTest(x - bx, y - by)) return true;
  }
  return false;
}

// Edges are inclusive, so 0 to 9 and 9 to 20 meet in column 9. The result is written even when the
// answer is false, and then it is no valid rectangle.
bool Intersect(const RECT& a, const RECT& b, RECT& out) {
  out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  return out.left <= out.right && out.top <= out.bottom;
}

bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

// Only rectangles and pixels count here; Visible, Level and Collision are not looked at, unlike in
// TestAgainst.
bool PixelsOverlap(const TAnimateObj& a, const TAnimateObj& b, const TPixelCharge& charge) {
  RECT overlap;
  return Intersect(a.GetRect(), b.GetRect(), overlap) &&
         PixelsMeet(overlap, a, a.XPos, a.YPos, b, b.XPos, b.YPos, charge);
}

int EdgeMaskOf(int directionMask) {
  int edges = 0;
  if (directionMask & kMoveLeft) edges |= kEdgeLeft;
  if (directionMask & kMoveRight) edges |= kEdgeRight;
  if (directionMask & kMoveUp) edges |= kEdgeTop;
  if (directionMask & kMoveDown) edges |= kEdgeBottom;
  return edges;
}

// The handle stays registered for the life of the object. It is the number that collision and drop
// events give to scripts.
TAnimateObj::TAnimateObj() : handle_(RegisterObject(this)) {}

TAnimateObj::~TAnimateObj() { UnregisterObject(handle_); }

TAnimateObj* TAnimateObj::CreateClone() const {
  TAnimateObj* copy = NewOfSameClass();
  copy->CopyFrom(*this);
  return copy;
}

// The copy is shown even when the source is hidden, and it shares the source's picture.
// ParentName, the children and the pressed state are not taken over, so a clone starts outside any
// parent link.
void TAnimateObj::CopyFrom(const TAnimateObj& source) {
  Scene = source.Scene;
  Name = source.Name + "_copy";
  DibID = source.DibID;
  Dib = source.Dib;
  TypeCode = source.TypeCode;
  Visible = 1;
  XPos = source.XPos;
  YPos = source.YPos;
  OriginX = source.OriginX;
  OriginY = source.OriginY;
  Width = source.Width;
  Height = source.Height;
  FlipX = source.FlipX;
  FlipY = source.FlipY;
  Opacity = source.Opacity;
  DrawMode = source.DrawMode;
  Info = source.Info;
  Level = source.Level;
  Collision = source.Collision;
  Active = source.Active;
  CanFloat = source.CanFloat;
  Sensitive = source.Sensitive;
  EnableEndEvent = source.EnableEndEvent;
  EnableClickEvent = source.EnableClickEvent;
  EnableCollideEvent = source.EnableCollideEvent;
  CursorIndex = source.CursorIndex;
  Fixed = source.Fixed;
  Container = source.Container;
  Tag = source.Tag;
  userEventName_ = source.userEventName_;
  for (int code = 1; code <= kObjectEventCount; ++code) {
    // Each script is duplicated and bound to the copy, so it acts on the clone and not on the
    // source. Scene has to be assigned before this loop, because binding goes through it.
    events_[code] = CopyScript(source.events_[code]);
    if (events_[code] && Scene && Scene->ScriptEngine())
      Scene->ScriptEngine()->Bind(*events_[code], Scene->Scripting(), this);
  }
}

// Children, scripts and collisions are left alone here. Fixed is honoured only on this path:
// SetPos still moves a fixed object.
void TAnimateObj::MoveBy(int dx, int dy) {
  if (Fixed) return;
  // Positions are 16-bit: the low 16 bits of the sum are kept, however far
  // the scene scrolls.
  XPos = std::int16_t(std::int64_t(XPos) + dx);
  YPos = std::int16_t(std::int64_t(YPos) + dy);
}

void TAnimateObj::SetXPos(int x) { SetPos(x, YPos); }
void TAnimateObj::SetYPos(int y) { SetPos(XPos, y); }

void TAnimateObj::SetPos(int x, int y) {
  const int oldX = XPos, oldY = YPos;
  XPos = std::int16_t(x);
  YPos = std::int16_t(y);
  // The comparison is made after narrowing to 16 bits: setting x to 65636 stores 100, which is no
  // move if the object was already at 100.
  if (XPos != oldX || YPos != oldY) PositionChanged(oldX, oldY, XPos, YPos);
}

void TAnimateObj::PositionChanged(int oldX, int oldY, int newX, int newY) {
  const int dx = newX - oldX, dy = newY - oldY;
  if (dx == 0 && dy == 0) return;
  MoveChildren(dx, dy);
  // Set after MoveChildren, since a moving child writes its own distances into the same two
  // values.
  if (Scene) {
    Scene->EventValue1 = dx;
    Scene->EventValue2 = dy;
  }
  RunEvent(SEV_MOVE);
  if (Collision) {
    const int mask = CollisionTest(dx, dy);
    if (mask != 0) DoCollide(mask);
  }
}

void TAnimateObj::MoveChildren(int dx, int dy) {
  // Most objects have none: a script moving one pays for no copy.
  if (children_.empty()) return;
  // The walk uses a copy because a child's move can run scripts that change children_. A reference
  // whose object is gone yields null and is skipped.
  for (const TObjRef& ref : std::vector<TObjRef>(children_)) {
    TAnimateObj* child = ref.Get();
    if (!child) continue;
    // The axes are moved one at a time, so a step of (3, 4) gives the child two move events, (3,
    // 0) and then (0, 4). A zero part changes nothing and runs no event.
    child->SetXPos(child->XPos + dx);
    child->SetYPos(child->YPos + dy);
    child->movedByParent_ = 1;
  }
}

void TAnimateObj::SetActive(bool active) {
  Active = active;
  if (!active) Pressed = 0;
}

void TAnimateObj::SetVisible(bool visible) {
  if (bool(Visible) == visible) return;
  // Set before the children are visited, so a walk that came back here would stop at the check
  // above. A child already in the wanted state stops it too, and its own children keep theirs.
  Visible = visible;
  for (const TObjRef& ref : std::vector<TObjRef>(children_))
    if (TAnimateObj* child = ref.Get()) child->SetVisible(visible);
  if (!visible) ReleaseResources();
  const int event = visible ? SEV_SHOW : SEV_HIDE;
  if (HasEvent(event) && Scene) {
    Scene->EventValue1 = 0;
    Scene->EventValue2 = 0;
    RunEvent(event);
  }
  if (!visible) Pressed = 0;
  if (Scene) Scene->NotifyViewChanged();
}

void TAnimateObj::DoSoundEnd(std::int32_t tag) {
  if (Scene) Scene->EventValue1 = tag;
  RunEvent(SEV_SOUNDEND);
}

bool TAnimateObj::CollideRect(TAnimateObj& dropped, const RECT& rect) {
  if (!Visible || !Container) return false;
  const RECT own{XPos, YPos, XPos + Width, YPos + Height};
  RECT overlap;
  if (!Intersect(own, rect, overlap)) return false;
  const int overlapWidth = overlap.right - overlap.left;
  const int overlapHeight = overlap.bottom - overlap.top;
  // The drop is refused only when the overlap is under half the dropped object's size both ways.
  // For a 40 x 20 object an overlap of 15 x 8 is refused, while 25 x 3 goes on to the pixel test.
  if (overlapWidth < dropped.Width / 2 && overlapHeight < dropped.Height / 2) return false;
  return PixelsMeet(overlap, *this, XPos, YPos, dropped, dropped.XPos, dropped.YPos);
}

// The asker does not count as a user, nor does a hidden object or one with no picture loaded.
bool TAnimateObj::IsUsingDib(const TAnimateObj* asker, int index) const {
  return this != asker && Visible && DibID == index && Dib != nullptr;
}

TAnimateObj* TAnimateObj::FindByName(const std::string& name) {
  return SameName(Name, name) ? this : nullptr;
}

TAnimateObj* TAnimateObj::FindButton(std::int32_t id) {
  return (TypeCode == SOT_BUTTON || TypeCode == SOT_MOVEBUTTON) && Tag == id ? this : nullptr;
}

TAnimateObj* TAnimateObj::FindExternal(std::int32_t id) {
  return TypeCode == SOT_EXTERNAL && Tag == id ? this : nullptr;
}

// Without a picture nothing happens, and focus and Pressed stay as they are. Dib is not cleared
// here; DibIndexChanged clears it when told that the index holds no picture.
void TAnimateObj::ReleaseResources() {
  if (!Dib) return;
  if (Scene) {
    Scene->ReleaseDib(DibID, this);
    if (Scene->FocusObject() == this) Scene->SetFocusObject(nullptr);
  }
  Pressed = 0;
}

void TAnimateObj::ClearEventScripts() {
  for (TScriptPtr& script : events_) script.reset();
}

// The order of the reads is the stored layout, nine 16-bit values and a byte, and both LoadOld and
// LoadFromStream depend on it.
void TAnimateObj::ReadPlacement(TSceneStream& stream) {
  XPos = stream.I16();
  YPos = stream.I16();
  OriginX = stream.I16();
  OriginY = stream.I16();
  Width = stream.I16();
  Height = stream.I16();
  FlipX = stream.I16();
  FlipY = stream.I16();
  Opacity = stream.I16();
  DrawMode = stream.U8();
}

void TAnimateObj::LoadOld(TSceneStream& stream) {
  ReadPlacement(stream);
  Info.clear();
  Level = 0;
  Collision = 0;
  Active = 1;
  Pressed = 0;
}

void TAnimateObj::LoadFromStream(TSceneStream& stream, std::int32_t) {
  const std::uint16_t count = stream.U16();
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::uint8_t code = stream.U8();
    std::string text = stream.NulText();
    // The text has been read by now, so skipping an unknown code keeps the stream in step. A code
    // that comes twice keeps its last text.
    if (code < 1 || code > kObjectEventCount) continue;
    events_[code] = std::make_unique<TScript>();
    events_[code]->Text = std::move(text);
  }
  Name = stream.PlainText();
  Info = stream.PlainText();
  // Only the name is stored; the link to the parent is not made while loading.
  ParentName = stream.PlainText();
  ReadPlacement(stream);
  Visible = stream.U8();
  Level = stream.I16();
  Collision = stream.U8();
  Active = stream.U8();
  CanFloat = stream.U8();
  Sensitive = stream.U8();
  Fixed = stream.U8();
  Container = stream.U8();
  Tag = stream.I32();
  CursorIndex = stream.I16();
  Pressed = 0;
}

// EventValue1, the handle of the other object, must be set by the caller, as TestAgainst does.
void TAnimateObj::DoCollide(int directionMask) {
  if (Scene) Scene->EventValue2 = EdgeMaskOf(directionMask);
  RunEvent(SEV_COLLIDE);
}

// A negative origin counts as 0. With a picture 10 wide an origin of 9 is accepted and 10 is
// refused, so nothing is drawn from beyond the picture.
bool TAnimateObj::ShownOrigin(int& originX, int& originY) const {
  if (!Scene || !Scene->BackBuffer() || !Dib || !Dib->HasImage()) return false;
  originX = std::max<int>(OriginX, 0);
  originY = std::max<int>(OriginY, 0);
  return originX <= Dib->Width - 1 && originY <= Dib->Height - 1;
}

void TAnimateObj::DrawPart(int x, int y, int width) const {
  int originX, originY;
  if (!ShownOrigin(originX, originY)) return;
  DrawSource(x, y, originX, originY, width, Height, FlipX, FlipY);
}

void TAnimateObj::DrawSource(int x, int y, int sourceX, int sourceY, int width, int height, int flipX,
                             int flipY) const {
  DrawPicture(Dib, x, y, sourceX, sourceY, width, height, flipX, flipY);
}

void TAnimateObj::DrawPicture(const TDibBaseObj* picture, int x, int y, int sourceX, int sourceY, int width,
                              int height, int flipX, int flipY) const {
  if (!Scene || !Scene->BackBuffer() || !picture || !picture->HasImage()) return;
  // The drawing calls take a writable source; they only read it.
  auto* source = const_cast<TDibBaseObj*>(picture);
  TDib24Bits* target = Scene->BackBuffer();
  const WORD percent = WORD(Opacity);
  // Modes 0 and 1 ignore Opacity, and a mode above 4 draws nothing.
  switch (DrawMode) {
    case 0:
      target->DrawArea(x, y, source, sourceX, sourceY, width, height, flipX, flipY);
      break;
    case 1:
      target->DrawPeace(x, y, source, sourceX, sourceY, width, height, flipX, flipY);
      break;
    case 2:
      target->DrawMerge(x, y, source, sourceX, sourceY, width, height, flipX, flipY, percent);
      break;
    case 3:
      target->DrawPeaceShadow(x, y, source, sourceX, sourceY, width, height, flipX, flipY, percent);
      break;
    case 4:
      target->DrawMergeOpaque(x, y, source, sourceX, sourceY, width, height, flipX, flipY, percent);
      break;
    default:
      break;
  }
}

void TAnimateObj::Draw() { DrawPart(XPos, YPos, Width); }

// A null picture means the index no longer holds one, so the pointer is dropped. Otherwise the
// picture has a new index, and an object showing it follows by pointer, whatever index it had.
void TAnimateObj::DibIndexChanged(TDibBaseObj* dib, int index) {
  if (dib == nullptr && DibID == index) Dib = nullptr;
  if (dib != nullptr && dib == Dib) DibID = std::int16_t(index);
}

void TAnimateObj::DibAssigned(TDibBaseObj* dib, int index) {
  if (DibID == index) TakePicture(dib);
}

void TAnimateObj::TakePicture(TDibBaseObj* picture) {
  Dib = picture;
  if (picture) {
    Width = std::int16_t(picture->Width);
    Height = std::int16_t(picture->Height);
  }
}

// Width and Height are kept, unlike in TakePicture, so an object that shows only part of its
// picture keeps its size after a reload.
bool TAnimateObj::BindPicture() {
  if (!Dib && Scene) Dib = Scene->ReloadDib(DibID);
  return Dib != nullptr;
}

void TAnimateObj::Prepare() {
  if (!Scene || !Scene->ScriptEngine()) return;
  for (TScriptPtr& script : events_)
    if (script) Scene->ScriptEngine()->Bind(*script, Scene->Scripting(), this);
}

bool TAnimateObj::MouseMove(int x, int y) {
  if (!Visible) return false;
  if (CanFloat) {
    if (!Pressed) return HitTest(x, y);
    // The grab offset keeps the same point under the mouse: grabbed at 130 with XPos 100, a move
    // to 150 puts the object at 120. SetPos brings the children, the move script and collisions
    // along.
    SetPos(x - DragX, y - DragY);
    return true;
  }
  return HitTest(x, y) && Sensitive;
}

// The result is true only for an object that can be dragged. Pressed is set on any hit, so MouseUp
// can still make a click of a press that returned false here.
bool TAnimateObj::MouseDown(int x, int y) {
  Pressed = HitTest(x, y);
  if (!Pressed) return false;
  bool taken = false;
  if (CanFloat) {
    DragX = x - XPos;
    DragY = y - YPos;
    taken = true;
  }
  if (HasEvent(SEV_MOUSEDOWN) && Scene) {
    Scene->EventValue1 = x - XPos;
    Scene->EventValue2 = y - YPos;
    RunEvent(SEV_MOUSEDOWN);
  }
  return taken;
}

// The order is click, mouse-up, then drop, and Pressed is cleared last, so it is not reset here
// before the scripts have run. A click also needs the release to be over the object, and the
// result tells whether a click script ran.
bool TAnimateObj::MouseUp(int x, int y) {
  if (!Pressed || !Scene) {
    Pressed = 0;
    return false;
  }
  bool clicked = false;
  if (EnableClickEvent && HasEvent(SEV_CLICK) && HitTest(x, y)) {
    Scene->EventValue1 = 0;
    Scene->EventValue2 = 0;
    clicked = RunEvent(SEV_CLICK);
  }
  if (HasEvent(SEV_MOUSEUP)) {
    Scene->EventValue1 = x - XPos;
    Scene->EventValue2 = y - YPos;
    RunEvent(SEV_MOUSEUP);
  }
  if (CanFloat) {
    if (TSceneHost* host = Scene->EventHost()) host->Drop(*Scene, *this);
    if (HasEvent(SEV_DROP)) {
      TAnimateObj* target = Scene->FindDropTarget(*this);
      Scene->EventValue1 = std::int32_t(target ? target->Handle() : 0);
      Scene->EventValue2 = 0;
      RunEvent(SEV_DROP);
    }
  }
  Pressed = 0;
  return clicked;
}

void TAnimateObj::SetDib(int index, TDibBaseObj* dib) {
  if (index == DibID) return;
  // Must come before DibID changes, because the picture is released under the old index.
  ReleaseResources();
  DibID = std::int16_t(index);
  if (!dib && Scene) dib = Scene->ReloadDib(index);
  if (DibID >= 0 && dib != Dib) TakePicture(dib);
}

void TAnimateObj::Focus() {
  if (Scene) Scene->SetFocusObject(this);
}

// An alpha picture decides alone where it covers the point, and any alpha above 0 counts. Without
// it, an 8-bit picture leaves out its TransColor, and other depths treat the colour of the top
// left pixel as transparent.
bool TAnimateObj::PictureOpaqueAt(int lx, int ly) const {
  if (!Dib || !Dib->Contains(lx, ly)) return false;
  if (Dib->AlphaDib && Dib->AlphaDib->Contains(lx, ly)) return Dib->AlphaDib->GetPixel(lx, ly) != 0;
  if (Dib->BytesPerPixel == 1) return Dib->GetPixel(lx, ly) != Dib->TransColor;
  return Dib->GetPixel(lx, ly) != Dib->GetPixel(0, 0);
}

// Takes scene coordinates, where PixelTest takes coordinates from the object's corner. An external
// object needs no picture and is hit anywhere in its rectangle; modes 0 and 3 upwards also count
// as solid.
bool TAnimateObj::HitTest(int x, int y) const {
  if (!Dib && TypeCode != SOT_EXTERNAL) return false;
  if (x < XPos || y < YPos || x >= XPos + Width || y >= YPos + Height) return false;
  if (TypeCode == SOT_EXTERNAL) return true;
  // A mirrored object shows its last column at XPos.
  const int lx = FlipX < 0 ? XPos + Width - 1 - x : x - XPos;
  const int ly = FlipY < 0 ? YPos + Height - 1 - y : y - YPos;
  if (DrawMode == 0 || DrawMode >= 3) return true;
  return PictureOpaqueAt(lx, ly);
}

bool TAnimateObj::PixelTest(int x, int y) const {
  if (!Dib || TypeCode == SOT_EXTERNAL) return false;
  if (x < 0 || y < 0 || x >= Width || y >= Height) return false;
  const int lx = FlipX < 0 ? Width - 1 - x : x;
  const int ly = FlipY < 0 ? Height - 1 - y : y;
  if (DrawMode == 0 || DrawMode >= 3) return true;
  return PictureOpaqueAt(lx, ly);
}

// PixelsMeet looks nowhere outside this area, so it must hold every point where PixelTest can be
// true. A class that widens one has to widen the other.
RECT TAnimateObj::PixelArea() const {
  if (!Dib || TypeCode == SOT_EXTERNAL) return {};
  if (DrawMode == 0 || DrawMode >= 3) return {0, 0, Width, Height};
  const auto [left, right] = PictureSpan(FlipX, Width, 0, Dib->Width);
  const auto [top, bottom] = PictureSpan(FlipY, Height, 0, Dib->Height);
  return {left, top, right, bottom};
}

// A mirrored picture sits at the far end of the object: with size 10 and a picture 4 wide, 0 to 4
// becomes 6 to 10.
std::pair<int, int> TAnimateObj::PictureSpan(int flip, int size, int from, int to) {
  return flip < 0 ? std::pair{size - to, size - from} : std::pair{from, to};
}

RECT TAnimateObj::AnyPixel() {
  // A quarter of the 32-bit range leaves room to add a position without overflow.
  constexpr LONG kFar = std::numeric_limits<std::int32_t>::max() / 4;
  return {-kFar, -kFar, kFar, kFar};
}

RECT TAnimateObj::GetRect() const { return {XPos, YPos, XPos + Width - 1, YPos + Height - 1}; }

void TAnimateObj::HideAndRelease() {
  SetVisible(false);
  // Needed although SetVisible releases too: for an object already hidden that call returns at
  // once.
  ReleaseResources();
}

void TAnimateObj::ShowCaret(int height) {
  if (!Scene) return;
  Scene->ShowCaret(*this, height);
}

void TAnimateObj::StartFloat() {
  if (!CanFloat) return;
  // The cursor is put on the middle of the object and the offset matches it, so the first mouse
  // move at that point leaves the object where it is.
  DragX = Width / 2;
  DragY = Height / 2;
  if (Scene && Scene->OwnerWindow()) {
    POINT point{XPos + DragX, YPos + DragY};
    ClientToScreen(Scene->OwnerWindow(), &point);
    SetCursorPos(point.x, point.y);
  }
  Pressed = 1;
}

bool TAnimateObj::IsInView() const {
  if (!Scene) return false;
  RECT overlap;
  return Intersect(GetRect(), RECT{0, 0, Scene->ViewWidth() - 1, Scene->ViewHeight() - 1}, overlap);
}

int TAnimateObj::CollisionTest(int dx, int dy) {
  // The flag skips a single test and is used up by it.
  if (skipCollision_) {
    skipCollision_ = 0;
    return 0;
  }
  return Scene ? TestAgainst(*Scene, dx, dy) : 0;
}

int TAnimateObj::TestAgainst(TLinkList& list, int dx, int dy) {
  for (TItemNode* node = list.First; node; node = node->Next) {
    auto& other = *static_cast<TAnimateObj*>(node);
    if (&other == this || !other.Visible) continue;
    // A group takes no part itself: its members are tested instead, whatever its own Collision and
    // Level say. A hidden group was passed over above, members included.
    if (TLinkList* members = other.Members()) {
      if (const int mask = TestAgainst(*members, dx, dy)) return mask;
      continue;
    }
    if (!other.Collision || other.Level != Level || (dx == 0 && dy == 0)) continue;
    RECT moved = GetRect();
    moved.left += dx, moved.right += dx, moved.top += dy, moved.bottom += dy;
    RECT overlap;
    if (!Intersect(moved, other.GetRect(), overlap) ||
        !PixelsMeet(overlap, *this, XPos + dx, YPos + dy, other, other.XPos, other.YPos))
      continue;
    int mask = dx > 0 ? kMoveRight : dx < 0 ? kMoveLeft : 0;
    mask |= dy > 0 ? kMoveDown : dy < 0 ? kMoveUp : 0;
    // The object that was hit runs its script first and is given the mover's handle. The value is
    // then changed to the other object's handle, ready for the DoCollide that PositionChanged runs
    // on the mover. The first hit ends the search.
    Scene->EventValue1 = std::int32_t(handle_);
    other.DoCollide(mask);
    Scene->EventValue1 = std::int32_t(other.Handle());
    return mask;
  }
  return 0;
}

// True means that a script was there and was handed to the scene; it says nothing of how the
// script ended.
bool TAnimateObj::RunEvent(int code, int runnerCode) {
  if (!HasEvent(code) || !Scene) return false;
  Scene->RunEventScript(this, events_[code].get(), runnerCode);
  return true;
}

TScript* TAnimateObj::EventScript(int code) const {
  return code >= 1 && code <= kObjectEventCount ? events_[std::size_t(code)].get() : nullptr;
}

// A code outside 1 to kObjectEventCount discards the script. Nothing is bound here; Prepare does
// that for the scripts an object holds.
void TAnimateObj::SetEventScript(int code, TScriptPtr script) {
  if (code >= 1 && code <= kObjectEventCount) events_[std::size_t(code)] = std::move(script);
}

// Reading the mark clears it, so one move by the parent is reported once.
bool TAnimateObj::TakeParentMove() {
  const bool moved = movedByParent_ != 0;
  movedByParent_ = 0;
  return moved;
}

void TAnimateObj::RunDeleteHook() {
  if (deleteHook_) deleteHook_(*this);
}

TLinkList* TAnimateObj::ContainerList() const {
  if (group_) return group_->Members();
  return Scene;
}

bool TAnimateObj::WouldBeCycle(TAnimateObj* parent) const {
  // The parent must not be this object or one of its descendants.
  std::vector<const TAnimateObj*> pending{this};
  // Walks by index because the list grows on the way. Objects already listed are not added again,
  // so the search ends even if the links form a circle.
  for (std::size_t i = 0; i < pending.size(); ++i) {
    if (pending[i] == parent) return true;
    for (const TObjRef& ref : pending[i]->children_)
      if (TAnimateObj* child = ref.Get();
          child && std::find(pending.begin(), pending.end(), child) == pending.end())
        pending.push_back(child);
  }
  return false;
}

// The parent is looked up by name, so this must run while ParentName still holds the old one.
void TAnimateObj::LeaveParent() {
  if (!Scene || ParentName.empty()) return;
  if (TAnimateObj* parent = Scene->FindObject(ParentName)) {
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), TObjRef(this)), siblings.end());
  }
}

void TAnimateObj::SetParent(const std::string& name) {
  if (SameName(name, ParentName)) return;
  TAnimateObj* parent = Scene && !name.empty() ? Scene->FindObject(name) : nullptr;
  // Checked before LeaveParent, so a refused parent leaves the old link whole. A name that finds
  // no object is still stored, without a link, and an empty name detaches.
  if (parent && WouldBeCycle(parent)) return;
  LeaveParent();
  ParentName = name;
  if (parent) parent->children_.push_back(this);
}

// Links without touching ParentName. SetParent would return early for a name that is already
// stored, such as one read by LoadFromStream.
bool TAnimateObj::JoinParent(TAnimateObj& parent) {
  if (WouldBeCycle(&parent)) return false;
  parent.children_.push_back(this);
  return true;
}

}  // namespace vxscene
