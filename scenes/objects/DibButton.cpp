/*
 * Runs picture-strip buttons: ticks move Frame through the range from RangeStart to RangeEnd, and
 * Draw turns Frame into an offset in the strip. The mouse handlers choose the range through Play
 * or SelectRange and keep MouseIn and Held, from which MouseUp tells a completed click from a
 * stray release. The moving button builds on this with motion and a frame that can follow a movie.
 * The range being played is not in the stream, so loading, copying and preparing each start the
 * run anew.
 */
#include "scenes/objects/DibButton.h"

#include <algorithm>

#include "graphics/dib/DibObj.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/core/SceneStream.h"
#include "scenes/objects/DibMovieObj.h"
#include "scenes/objects/FieldTable.h"
#include "scenes/objects/MotionRows.h"
#include "scenes/objects/MotionStep.h"

namespace vxscene {
namespace {

// Guards the static_cast in ForEachButton: an object may pass only if it derives from TDibButton.
// A further button type has to be added here to be reached by refreshes and radio groups.
bool IsButton(const TAnimateObj& object) {
  return object.ObjectType() == SOT_BUTTON || object.ObjectType() == SOT_MOVEBUTTON;
}

template <typename F>
void ForEachButton(TLinkList& list, F&& f) {
  ForEachObject(list, [&f](TAnimateObj& object) {
    if (IsButton(object)) f(static_cast<TDibButton&>(object));
    if (TLinkList* members = object.Members()) ForEachButton(*members, f);
  });
}

}  // namespace

void RefreshButtons(TDibAnimator& scene) {
  ForEachButton(scene, [](TDibButton& button) { button.SelectRange(); });
}

TDibButton::TDibButton() {
  TypeCode = SOT_BUTTON;
  SetUserEventName("OnFrameChange");
}

void TDibButton::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TButtonFields>(*this, source);
  ResetRun();
}

// Capping limits both ends to Frames: with 4 frames, a range of 3 to 6 becomes 3 to 4. Frame jumps
// to the start, but Countdown runs on, so the first frame may show for less than Speed ticks.
void TDibButton::Play(int start, int end, bool capped) {
  RangeStart = std::int16_t(capped ? std::min(start, int(Frames)) : start);
  RangeEnd = std::int16_t(capped ? std::min(end, int(Frames)) : end);
  Direction = 1;
  Frame = RangeStart;
}

void TDibButton::SelectRange() {
  const int start = std::min(IsDown() ? PressedStart : NormalStart, Frames);
  const int end = std::min(IsDown() ? PressedEnd : NormalEnd, Frames);
  // An unchanged range is left running. Without this test each refresh would throw the animation
  // back to its first frame.
  if (start != RangeStart || end != RangeEnd) Play(start, end, true);
}

// A button with UpDownStyle and Downed set ends up in its pressed range, because SelectRange has
// the last word. The fields must therefore be read or copied before this is called.
void TDibButton::ResetRun() {
  Countdown = Speed;
  Frame = NormalStart;
  Direction = 1;
  RangeStart = RangeEnd = 0;  // so that the choice below applies
  SelectRange();
}

void TDibButton::SetActive(bool active) {
  TAnimateObj::SetActive(active);
  // Usable turns mouse events away while the button is inactive, so a press left in Held would
  // outlast that time and a later release could count as a click.
  if (!active) Held = MouseIn = 0;
}

void TDibButton::SetVisible(bool visible) {
  TAnimateObj::SetVisible(visible);
  if (!visible) Held = MouseIn = 0;
}

void TDibButton::ReleaseResources() {
  TAnimateObj::ReleaseResources();
  Held = MouseIn = 0;
}

TAnimateObj* TDibButton::FindButton(std::int32_t id) { return Identifier == id ? this : nullptr; }

// Version 3/4 starts with the toggle fields; both then hold the strip's.
void TDibButton::ReadButtonFields(TSceneStream& stream, bool newVersion) {
  // An old stream leaves Downed as it is, 0 in a new object, so such a button starts up.
  if (newVersion) {
    UpDownStyle = stream.U8();
    Downed = stream.U8();
    GroupID = stream.I16();
  }
  Frames = stream.I16();
  NormalStart = stream.I16();
  NormalEnd = stream.I16();
  HotStart = stream.I16();
  HotEnd = stream.I16();
  PressedStart = stream.I16();
  PressedEnd = stream.I16();
  Speed = stream.I16();
  Recycled = stream.U8();
  Identifier = stream.I16();
}

void TDibButton::LoadOld(TSceneStream& stream) {
  TAnimateObj::LoadOld(stream);
  ReadButtonFields(stream, false);
  // An old button starts visible, whatever the base part of the stream has set.
  Visible = 1;
  ResetRun();
}

void TDibButton::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  ReadButtonFields(stream, true);
  ResetRun();
}

const TPropTable& TDibButton::PropertyRows() const {
  using R = TPropRowsOf<TDibButton>;
  // A new range or state applies at once.
  constexpr auto kSelect = &TDibButton::SelectRange;
  // Held and MouseIn are read-only because the mouse handlers own them. Identifier answers to two
  // property numbers.
  static const TPropRow kRows[] = {
      R::ReadOnly<&TDibButton::Held>(PROP_MOUSEPRESSED),
      R::Field<&TDibButton::Speed>(PROP_SPEED),
      R::Field<&TDibButton::Frames>(PROP_FRAMES),
      R::Field<&TDibButton::UpDownStyle>(PROP_UPDOWNSTYLE),
      R::FieldThen<&TDibButton::Downed, kSelect>(PROP_DOWNED),
      R::Field<&TDibButton::GroupID>(PROP_GROUPID),
      R::FieldThen<&TDibButton::NormalStart, kSelect>(PROP_NORMALSTART),
      R::FieldThen<&TDibButton::NormalEnd, kSelect>(PROP_NORMALEND),
      R::FieldThen<&TDibButton::HotStart, kSelect>(PROP_HOTSTART),
      R::FieldThen<&TDibButton::HotEnd, kSelect>(PROP_HOTEND),
      R::FieldThen<&TDibButton::PressedStart, kSelect>(PROP_PRESSEDSTART),
      R::FieldThen<&TDibButton::PressedEnd, kSelect>(PROP_PRESSEDEND),
      R::Field<&TDibButton::Recycled>(PROP_RECYCLED),
      R::ReadOnly<&TDibButton::MouseIn>(PROP_MOUSEIN),
      R::Field<&TDibButton::Clickable>(PROP_CLICKABLE),
      R::Field<&TDibButton::Identifier>(PROP_IDENTIFIER),
      R::Field<&TDibButton::Identifier>(PROP_EVENT),
  };
  static const TPropTable table(TAnimateObj::PropertyRows(), {kRows});
  return table;
}

void TDibButton::RaiseFrameChange(int oldFrame) {
  if (!HasEvent(SEV_USER) || !Scene) return;
  // The event values carry the old and the new frame, so they must be set before the event runs.
  Scene->EventValue1 = oldFrame;
  Scene->EventValue2 = Frame;
  RunEvent(SEV_USER, SEV_FRAMECHANGE);
}

void TDibButton::StepFrames() {
  // With Speed 3 the frame changes on every third tick, with 1 or less on each tick. An inactive
  // button does not count down at all.
  if (!Active || --Countdown > 0) return;
  const int oldFrame = Frame;
  const int oldDirection = Direction;
  Frame = std::int16_t(Frame + Direction);
  if (Recycled) {
    if (Frame < RangeStart || Frame > RangeEnd) {
      // Turns round without showing the end frame twice: in a range of 2 to 4, frame 4 would go to
      // 5, so Direction becomes -1 and Frame 3. The run is 2, 3, 4, 3, 2, 3.
      Direction = std::int16_t(-Direction);
      Frame = std::int16_t(oldFrame - oldDirection);
    }
  } else if (Frame > RangeEnd) {
    Frame = RangeStart;
  }
  // A one-frame range that wraps comes back to the same frame and raises no event.
  if (Frame != oldFrame) RaiseFrameChange(oldFrame);
  Countdown = Speed;
}

void TDibButton::Step() {
  if (!Visible || !Scene) return;
  if (!Dib) Dib = Scene->ReloadDib(DibID);
  StepFrames();
  TakeParentMove();
}

void TDibButton::Draw() {
  if (!Visible || !Dib || !Dib->HasImage()) return;
  // At least one frame, to avoid dividing by zero. A picture 120 wide with 4 frames gives Width
  // 30, and frame 3 starts at 60.
  const int frames = std::max<int>(Frames, 1);
  Width = std::int16_t(Dib->Width / frames);
  // Frame can lie outside the strip, for instance after an uncapped Play or with a movie offset,
  // so it is limited for drawing only.
  const int frame = std::clamp<int>(Frame, 1, frames);
  OriginX = std::int16_t(Width * (frame - 1));
  TAnimateObj::Draw();
}

void TDibButton::Prepare() {
  TAnimateObj::Prepare();
  Countdown = Speed;
  Frame = NormalStart;
  Direction = 1;
  // Starts the normal range even for a button that is down; a later SelectRange brings its pressed
  // range back.
  Play(NormalStart, NormalEnd, true);
}

bool TDibButton::MouseMove(int x, int y) {
  if (!Usable()) return false;
  const bool hit = HitTest(x, y);
  // The codes 3 and 4 match kHostMouseEnter and kHostMouseLeave. This comes before the test of
  // Held, so the host hears of crossings during a press too.
  if (TSceneHost* host = Scene ? Scene->EventHost() : nullptr; host && hit != bool(MouseIn))
    host->HostObjectMouse(*Scene, hit ? 3 : 4, *this, Identifier);
  if (hit && MouseIn) return true;
  const bool wasIn = MouseIn;
  MouseIn = hit;
  // A held button keeps its pressed range when the pointer crosses its edge. MouseIn is already
  // stored by then, because MouseUp needs it.
  if (Held) return false;
  if (hit && !wasIn) {
    // Takes the hot range off other buttons. It must come before Play, since it covers this button
    // too and would replace its new range.
    if (Scene) RefreshButtons(*Scene);
    if (!IsDown()) Play(HotStart, HotEnd, true);
    MouseIn = 1;
  } else if (!hit && wasIn) {
    SelectRange();
    MouseIn = 0;
  }
  return MouseIn;
}

bool TDibButton::MouseDown(int x, int y) {
  if (!Usable()) return false;
  TAnimateObj::MouseDown(x, y);
  // The hit test alone decides whether the press counts; the base class's answer is not used. A
  // press elsewhere ends a hold and returns the button to its resting range.
  if (!HitTest(x, y)) {
    SelectRange();
    Held = 0;
    return false;
  }
  if (Scene) RefreshButtons(*Scene);
  Held = 1;
  Play(PressedStart, PressedEnd, true);
  return true;
}

// In group 0 a click flips this button alone. In another group it sets this button and clears the
// group's other toggles, so a second click leaves it down. Scene must be set; MouseUp calls this
// only with a host, which it gets from the scene.
void TDibButton::PressInGroup() {
  if (!UpDownStyle) return;
  if (GroupID == 0) {
    Downed = !Downed;
    return;
  }
  Downed = 1;
  ForEachButton(*Scene, [this](TDibButton& other) {
    if (&other != this && other.UpDownStyle && other.GroupID == GroupID) other.Downed = 0;
  });
}

bool TDibButton::MouseUp(int x, int y) {
  if (!Usable()) return false;
  // Read before PressInGroup can change Downed, so that the click that puts a button down still
  // counts as one made from the up state.
  const bool wasDown = Downed;
  if (MouseIn)
    Play(HotStart, HotEnd, false);
  else
    SelectRange();
  bool reported = false;
  TSceneHost* host = Scene ? Scene->EventHost() : nullptr;
  // A click needs both the press and the release on the button. Where the release falls is taken
  // from the last move, not from x and y.
  if (Held && MouseIn && Clickable && host) {
    PressInGroup();
    // Downed is settled by now, so a host that looks at the button sees its new state.
    host->ButtonEvent(*Scene, Identifier);
    reported = true;
  }
  Held = 0;
  // A button that was already down raises no click script.
  const BYTE ownClickEvent = EnableClickEvent;
  EnableClickEvent = !wasDown;
  const bool clicked = TAnimateObj::MouseUp(x, y);
  EnableClickEvent = ownClickEvent;
  return reported || clicked;
}

// Moving button -----------------------------------------------------------------

TMoveButton::TMoveButton() { TypeCode = SOT_MOVEBUTTON; }

void TMoveButton::CopyFrom(const TAnimateObj& source) {
  TDibButton::CopyFrom(source);
  CopyFields<TMoveButtonFields>(*this, source);
}

void TMoveButton::MoveBy(int dx, int dy) {
  TAnimateObj::MoveBy(dx, dy);
  ShiftMotionFrame(dx, dy);
}

// After the button's own fields, in both versions. UpDownStyle comes again
// and this value wins.
void TMoveButton::ReadMoveFields(TSceneStream& stream) {
  ReadMotionFrame(stream);
  Flip = stream.U8();
  Return = stream.U8();
  Random = stream.U8();
  UpDownStyle = stream.U8();
  SyncWith = stream.I16();
  SyncNormal = stream.I16();
  SyncHot = stream.I16();
  SyncPressed = stream.I16();
}

// Calls the base class directly: TDibButton::LoadOld would start the run before UpDownStyle has
// its second, final value.
void TMoveButton::LoadOld(TSceneStream& stream) {
  TAnimateObj::LoadOld(stream);
  ReadButtonFields(stream, false);
  ReadMoveFields(stream);
  Visible = 1;
  ResetRun();
}

void TMoveButton::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  ReadButtonFields(stream, true);
  ReadMoveFields(stream);
  ResetRun();
}

const TPropTable& TMoveButton::PropertyRows() const {
  using R = TPropRowsOf<TMoveButton>;
  // The ranges only store here; they apply at the next range choice.
  static const TPropRow kRanges[] = {
      R::Field<&TMoveButton::NormalStart>(PROP_NORMALSTART),
      R::Field<&TMoveButton::NormalEnd>(PROP_NORMALEND),
      R::Field<&TMoveButton::HotStart>(PROP_HOTSTART),
      R::Field<&TMoveButton::HotEnd>(PROP_HOTEND),
      R::Field<&TMoveButton::PressedStart>(PROP_PRESSEDSTART),
      R::Field<&TMoveButton::PressedEnd>(PROP_PRESSEDEND),
  };
  static const TPropRow kRows[] = {
      R::Field<&TMoveButton::Flip>(PROP_FLIP),
      R::Field<&TMoveButton::Return>(PROP_RETURN),
      R::Field<&TMoveButton::Random>(PROP_RANDOM),
  };
  static const TPropTable table(TDibButton::PropertyRows(), {kRanges, kMotionFrameRows<TMoveButton>, kRows});
  return table;
}

void TMoveButton::Prepare() {
  TDibButton::Prepare();
  SyncObject = Scene ? Scene->GetObject(SyncWith) : nullptr;
}

bool TMoveButton::FollowMovie() {
  TAnimateObj* target = SyncObject.Get();
  if (!target || target->ObjectType() != SOT_MOVIE) return false;
  const auto& movie = static_cast<const TDibMovieObj&>(*target);
  bool movieComesLater = false;
  // A movie further down the list has yet to take its step of this tick, so its next frame is
  // asked for in advance. An earlier one already stands at the right frame.
  for (const TItemNode* node = Next; node && !movieComesLater; node = node->Next)
    movieComesLater = node == target;
  int frame = movieComesLater ? movie.PeekNextFrame() : -1;
  if (frame < 0) frame = movie.Frame;
  frame = std::clamp(frame, movie.RangeLow(), movie.RangeHigh());
  const int offset = Held ? SyncPressed : MouseIn ? SyncHot : SyncNormal;
  // Offsets count from 1: movie frame 5 with offset 1 gives frame 5, with offset 4 frame 8. Each
  // mouse state can thus have its own block of the strip.
  Frame = std::int16_t(frame + offset - 1);
  return true;
}

void TMoveButton::Move() {
  // Countdown equals Speed just after StepFrames has reloaded it, so with Speed 3 the button moves
  // on every third tick. While it follows a movie StepFrames does not run, and a Countdown that
  // equals Speed stays so and lets it move each tick.
  if (!Active || Held || !Dib || Countdown != Speed) return;
  BoundedMotionStep(*this, DX, DY, MotionRegion(), [this] {
    if (Flip) {
      FlipX = DX;
      FlipY = DY;
    }
  });
}

void TMoveButton::Step() {
  if (!Visible || !Scene) return;
  if (!Dib) Dib = Scene->ReloadDib(DibID);
  // The frame comes first because Move reads the Countdown that StepFrames leaves.
  if (!FollowMovie()) StepFrames();
  Move();
  TakeParentMove();
}

void TMoveButton::StepOutOf(TAnimateObj& other) {
  // Without movement the loop could not part the two objects.
  if (DX == 0 && DY == 0) return;
  // Each step moves at least one pixel, so this many steps leave any overlap.
  const int bound = Width + Height + other.Width + other.Height + 1;
  for (int i = 0; i < bound && PixelsOverlap(*this, other); ++i) {
    XPos = std::int16_t(XPos + DX);
    YPos = std::int16_t(YPos + DY);
  }
}

void TMoveButton::DoCollide(int directionMask) {
  if (directionMask & (kMoveLeft | kMoveRight)) BounceOrRestartX(*this, Return);
  if (directionMask & (kMoveUp | kMoveDown)) BounceOrRestartY(*this, Return);
  // StepOutOf walks by DX and DY, so it has to follow the calls above that may turn them.
  // EventValue1 is taken as the other object's handle; if it finds nothing, or this button, no
  // walk is made.
  if (Collision && Scene)
    if (TAnimateObj* other = FindObjectByHandle(std::uint32_t(Scene->EventValue1)); other && other != this)
      StepOutOf(*other);
  FinishCollide(*this, directionMask);
}

}  // namespace vxscene
