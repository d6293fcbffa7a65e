/*
 * Puts an animated figure into a scene as an object that idles, walks, speaks, collides and
 * answers clicks. On each Step the idle and guide logic may choose a gesture first, then
 * StepFigure lets the figure advance and tests the movement against the scene. The position is
 * held twice, in XPos and YPos and in the figure, and each path that changes one brings the other
 * into line. Prepare sets up the counters, bounds, sounds and saved pose that stepping works from.
 * The figure reports back through its hook to OnCharacter, which runs the scripts. Character stays
 * null when no file loads, so code that uses it must check or rely on a caller that did.
 */
#include "scenes/characters/CharacterObj.h"

#include <algorithm>
#include <cstdlib>

#include "platform/files/FileNames.h"
#include "platform/gdi/regions/Region.h"
#include "platform/vcl/core/SysUtils.h"
#include "scenes/characters/CharacterGround.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/ObjectClasses.h"
#include "scenes/core/PropertyRows.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/core/SceneStream.h"
#include "scenes/objects/FieldTable.h"
#include "scenes/script/SceneScriptEngine.h"

namespace vxscene {

namespace {

// Runner codes of the end script and of OnStop, the class event.
constexpr int kEndRunner = 3;
constexpr int kStopRunner = 10;
constexpr std::size_t kMaxGuideSounds = 255;

// n u16, then n + 1 bytes ending with a NUL, nothing when n is 0; kept
// whole, as scripts are.
std::string ReadCountedText(TSceneStream& stream) {
  const std::uint16_t n = stream.U16();
  if (n == 0) return {};
  // The count leaves out the closing NUL: a count of 5 takes 6 bytes from the stream. A count of 0
  // has no NUL byte behind it, hence the early return above.
  const auto* bytes = reinterpret_cast<const char*>(stream.Bytes(std::size_t(n) + 1));
  return std::string(bytes, std::find(bytes, bytes + n, '\0'));
}

std::string ReadName(TSceneStream& stream) {
  std::string name;
  stream.SoundName(name);
  return name;
}

// Object rectangles include their right and bottom edges.
RECT Exclusive(RECT rect) {
  // An object covering columns 10 to 19 becomes 10 to 20, as the rectangle functions expect;
  // otherwise its last column and row would never collide.
  ++rect.right;
  ++rect.bottom;
  return rect;
}

// Visible objects of a list and the groups in it, as collision sees them.
template <typename F>
void ForEachSolid(TLinkList& list, F&& f) {
  ForEachObject(list, [&](TAnimateObj& object) {
    // Tested before going into a group, so a hidden group takes all its members out of collision,
    // visible or not.
    if (!object.Visible) return;
    if (TLinkList* members = object.Members()) return ForEachSolid(*members, f);
    f(object);
  });
}

}  // namespace

TCharacterObj::TCharacterObj() {
  TypeCode = SOT_CHARACTER;
  SetUserEventName("OnStop");
}

TCharacterObj::~TCharacterObj() = default;

void TCharacterObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  const auto& other = static_cast<const TCharacterObj&>(source);
  CopyFields<TCharacterFields>(*this, source);
  // Needs the copied FileName and position, so it follows both copies. The copy gets a figure of
  // its own.
  LoadCharacter();
  // A freshly loaded figure does not have the source's scale, so it is carried over last.
  if (Character && other.Character) Character->Scale = other.Character->Scale;
}

void TCharacterObj::LoadCharacter() {
  // Dropped first, so a failed load leaves no figure rather than the previous one.
  Character.reset();
  if (FileName.empty()) return;
  std::string path = FileName;
  // When the stored path leads to no file, the bare file name is tried in the scene's character
  // folder.
  if (!FileExists(LocalPath(path)) && Scene) path = Scene->CharPath + ExtractFileName(FileName);
  auto character = std::make_unique<TDibCharacter>();
  if (!character->LoadFromFile(path)) return;
  character->X = XPos;
  character->Y = YPos;
  // The hook holds a plain pointer to this object, which also owns the figure.
  character->OwnerHook = [this](int code) { OnCharacter(code); };
  Width = std::int16_t(character->ScaledWidth());
  Height = std::int16_t(character->ScaledHeight());
  Character = std::move(character);
}

void TCharacterObj::OnCharacter(int code) {
  // Ticks leave before the event values are cleared, so they cannot wipe values that a script
  // still uses.
  if (code == TDibCharacter::kTick) return;
  if (Scene) Scene->EventValue1 = Scene->EventValue2 = 0;
  if (code == TDibCharacter::kGestureEnded) RunEvent(SEV_END, kEndRunner);
  if (code == TDibCharacter::kBoundReached) RunEvent(SEV_USER, kStopRunner);
}

void TCharacterObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  FileName = ReadName(stream);
  Pose = ReadName(stream);
  Boundary = stream.I16();
  Fast = stream.U8();
  Gravity = stream.I16();
  Reserved = stream.U8();
  EnableIdle = stream.U8();
  EnableGoing = stream.U8();
  EnableGuide = stream.U8();
  const std::uint16_t idleCount = stream.U16();
  // Reckons at least two bytes a name, so an impossible count is refused before the loop starts.
  if (std::size_t(idleCount) * 2 > stream.Left()) throw ESceneFormat("idle gesture count beyond the file");
  IdleGestures.clear();
  for (std::uint16_t i = 0; i < idleCount; ++i) IdleGestures.push_back(stream.NulText());
  IdleInterval = stream.I16();
  LeftBound = stream.I16();
  RightBound = stream.I16();
  GoLeftName = ReadName(stream);
  GoRightName = ReadName(stream);
  SpeakingName = ReadName(stream);
  RepeatTime = stream.I16();
  GuideList = ReadCountedText(stream);
  GuideInterval = stream.I16();
  EnableRegion = stream.U8();
  const std::uint16_t regionCount = stream.U16();
  // A region takes its four edges and an empty text at least.
  if (std::size_t(regionCount) * 18 > stream.Left()) throw ESceneFormat("hot region count beyond the file");
  HotRegions.clear();
  for (std::uint16_t i = 0; i < regionCount; ++i) {
    THotRegionInfo region;
    region.Rect.left = stream.I32();
    region.Rect.top = stream.I32();
    region.Rect.right = stream.I32();
    region.Rect.bottom = stream.I32();
    region.Script = ReadCountedText(stream);
    HotRegions.push_back(std::move(region));
  }
  // Comes last because it needs FileName, and the position that the base class has read.
  LoadCharacter();
}

void TCharacterObj::ParseGuideList() {
  Sounds.clear();
  // Entries that are not whole numbers are passed over.
  std::size_t start = 0;
  // An empty list still passes once, with an empty entry that is skipped. "3, 7,x,12" gives 3, 7
  // and 12.
  while (start <= GuideList.size() && Sounds.size() < kMaxGuideSounds) {
    // Without a further comma the entry runs to the end of the text, and the next start lies past
    // it, which ends the loop.
    const std::size_t comma = std::min(GuideList.find(',', start), GuideList.size());
    const std::string entry = Trim(GuideList.substr(start, comma - start));
    char* end = nullptr;
    const long value = std::strtol(entry.c_str(), &end, 10);
    // The number must use up the whole entry, so "12a" is skipped instead of read as 12.
    if (!entry.empty() && *end == '\0') Sounds.push_back(std::int32_t(value));
    start = comma + 1;
  }
}

void TCharacterObj::ComputeBounds() {
  const int scale = Character ? Character->Scale : 100;
  if (HotRegions.empty()) {
    Bounds = {0, 0, Character ? Character->ScaledWidth() : 0, Character ? Character->ScaledHeight() : 0};
    return;
  }
  const RECT& first = HotRegions.front().Rect;
  // Only the size is scaled, not the corner: a region from 10 to 60 at scale 50 gives bounds from
  // 10 to 35.
  Bounds = {first.left, first.top, first.left + (first.right - first.left) * scale / 100,
            first.top + (first.bottom - first.top) * scale / 100};
}

void TCharacterObj::Prepare() {
  TAnimateObj::Prepare();
  IdleCounter = GuideCounter = RepeatCounter = 0;
  if (Character) {
    Character->PlayIfOther(Pose);
    Character->Bound = Boundary;
    Character->Fast = Fast;
  }
  ComputeBounds();
  // The pose at this moment is the one that idling and speaking return to.
  SavedPose = Pose;
  ParseGuideList();
}

void TCharacterObj::SetPose(const std::string& name) {
  // Idling and walking switch the figure without touching Pose, so the real gesture is fetched
  // first. Otherwise a request for the old pose would look like no change and be dropped.
  if (Character) Pose = Character->CurrentName;
  if (SameText(Pose, name)) return;
  Pose = name;
  if (Character) {
    if (ForcePlay)
      Character->PlayIfOther(name);
    else
      Character->Switch(name, false);
  }
  // The flag serves one change of pose. A request for the pose already shown returns earlier and
  // leaves it set.
  ForcePlay = 0;
}

bool TCharacterObj::ShowsSavedPoseOrNothing() const {
  return !Character->Current || SameText(Character->CurrentName, SavedPose);
}

void TCharacterObj::StepIdle() {
  if (!EnableIdle || Speaking || IdleGestures.empty() || !Character || !Scene) return;
  if (++IdleCounter < IdleInterval) return;
  // A walk leaves IdleCounter at its interval, so the next step looks again at once.
  if (EnableGoing && TryWalk()) return;
  IdleCounter = 0;
  if (RepeatCounter == 0 && ShowsSavedPoseOrNothing()) {
    if (Scene->RandomBelow(1000) % 10 != 0) return;
    // Counted in idle intervals, not steps: with an interval of 20 and a repeat time of 5, the
    // saved pose returns after 100 steps.
    RepeatCounter = RepeatTime;
    const int pick = Scene->RandomBelow(1000) % int(IdleGestures.size());
    Character->Switch(IdleGestures[std::size_t(pick)], false);
  } else if (Character->Current) {
    // With the counter at 0, a pose that came from elsewhere, such as a script or a walk, is left
    // alone.
    if (RepeatCounter > 0 && --RepeatCounter == 0) Character->Switch(SavedPose, false);
  } else {
    RepeatCounter = 0;
  }
}

bool TCharacterObj::TryWalk() {
  const int chance = Scene->RandomBelow(2000);
  if (Character->Current && !SameText(Character->CurrentName, SavedPose)) return false;
  // Holds for 204 of the 2000 possible numbers, about one in ten.
  if (chance % 255 % 10 != 0) return false;
  const int distance = Scene->RandomBelow(RightBound);
  if (Character->X > (LeftBound + RightBound) / 2) {
    // With bounds 100 and 500, a figure at 400 is past the middle at 300 and goes left: a distance
    // of 250 aims at 150, one of 350 is held at 100. Only the figure's own bound changes; Boundary
    // keeps its value.
    Character->Bound = std::max<std::int32_t>(LeftBound, Character->X - distance);
    Character->Switch(GoLeftName, false);
  } else {
    Character->Bound = std::min<std::int32_t>(RightBound, Character->X + distance);
    Character->Switch(GoRightName, false);
  }
  // Keeps StepIdle from counting down and switching back to the saved pose in the middle of the
  // walk.
  RepeatCounter = 0;
  return true;
}

void TCharacterObj::StepGuide() {
  if (!EnableGuide || Speaking) return;
  if (++GuideCounter < GuideInterval) return;
  GuideCounter = 0;
  if (Sounds.empty() || !Scene) return;
  // Counted from 1, since this position also goes along with the queued sound; a pick of 3 plays
  // Sounds[2].
  const int pick = Scene->RandomBelow(int(Sounds.size())) + 1;
  const std::int32_t sound = Sounds[std::size_t(pick - 1)];
  // Without the sound no end would come to stop the speaking.
  if (!Scene->GetSoundEntry(sound)) return;
  Scene->QueueSound(this, sound, pick);
  // Holds back both idling and further guide sounds until DoSoundEnd clears it.
  Speaking = 1;
  SetPose(SpeakingName);
}

void TCharacterObj::DoSoundEnd(std::int32_t tag) {
  SetPose(SavedPose);
  Speaking = 0;
  TAnimateObj::DoSoundEnd(tag);
}

// Expects a scene and a figure set back to its old place, as StepFigure leaves it. Objects of type
// 0 and 1 block the figure as ground; higher types are only reported, by TestSideCollision.
void TCharacterObj::MoveOnGround(int dx, int dy) {
  std::vector<RECT> ground;
  ForEachSolid(*Scene, [&](TAnimateObj& object) {
    if (&object != this && object.Collision && object.Level == Level && object.ObjectType() <= 1)
      ground.push_back(Exclusive(object.GetRect()));
  });
  // Gravity acts only when the gesture itself makes no vertical move, so a jump is not pulled down
  // during its own motion.
  if (dy == 0) dy = Gravity;
  const RECT box{XPos + Bounds.left, YPos + Bounds.top, XPos + Bounds.right, YPos + Bounds.bottom};
  const RECT placed = PushOutOfGround(box, dx, dy, ground);
  // True when the push-out changed the vertical move: from 100 with a gravity of 4 the box should
  // reach 104, and a floor that holds it at 102 sets the flag.
  OnGround = placed.top != box.top + dy;
  Character->X += placed.left - box.left;
  Character->Y += placed.top - box.top;
  TestSideCollision(dx);
}

void TCharacterObj::TestSideCollision(int dx) {
  if (dx == 0) return;
  // XPos is still the old position here, so shifting by dx gives the place the figure tried to
  // reach, even if the ground held it back.
  RECT moved = Exclusive(GetRect());
  OffsetRect(&moved, dx, 0);
  TAnimateObj* hit = nullptr;
  ForEachSolid(*Scene, [&](TAnimateObj& object) {
    RECT overlap;
    const RECT other = Exclusive(object.GetRect());
    // The first match in list order is kept, so one step reports at most one object from the side.
    if (!hit && &object != this && object.Collision && object.Level == Level && object.ObjectType() > 1 &&
        IntersectRect(&overlap, &moved, &other))
      hit = &object;
  });
  if (!hit) return;
  Scene->EventValue1 = std::int32_t(hit->Handle());
  DoCollide(dx > 0 ? kMoveRight : kMoveLeft);
}

void TCharacterObj::StepFigure() {
  const std::int32_t oldX = Character->X, oldY = Character->Y;
  Character->Update();
  if (Collision && Scene) {
    const int dx = Character->X - oldX, dy = Character->Y - oldY;
    // Update has already moved the figure. It is set back so that the move can be tested first and
    // then applied in full or in part.
    Character->X = oldX;
    Character->Y = oldY;
    // Without gravity the whole move is made and a collision is only reported; with gravity the
    // ground can shorten it.
    if (Gravity < 1) {
      const int mask = dx != 0 || dy != 0 ? CollisionTest(dx, dy) : 0;
      Character->X += dx;
      Character->Y += dy;
      if (mask != 0) DoCollide(mask);
    } else {
      MoveOnGround(dx, dy);
    }
    // The move was tested here: the position change tests nothing again.
    SkipNextCollision();
  }
  // Going through SetPos makes this a regular position change, and PositionChanged writes the same
  // values back to the figure.
  if (Character->X != XPos || Character->Y != YPos) SetPos(Character->X, Character->Y);
  // Cleared here too, since a step that changes no position would otherwise leave it set for a
  // later move.
  SkipNextCollision(false);
}

void TCharacterObj::Step() {
  // A hidden object stands still altogether: its idle and guide counters do not advance either.
  if (!Visible) return;
  StepIdle();
  StepGuide();
  if (Character) StepFigure();
}

void TCharacterObj::PositionChanged(int oldX, int oldY, int newX, int newY) {
  if (Character) {
    Character->X = newX;
    Character->Y = newY;
  }
  TAnimateObj::PositionChanged(oldX, oldY, newX, newY);
}

void TCharacterObj::MoveBy(int dx, int dy) {
  TAnimateObj::MoveBy(dx, dy);
  if (!Character) return;
  // Takes over the resulting position instead of adding dx and dy, so the two copies cannot drift
  // apart.
  Character->X = XPos;
  Character->Y = YPos;
}

void TCharacterObj::DoCollide(int directionMask) {
  // Silences the event only; ground still stops the figure in MoveOnGround.
  if (EnableCollideEvent) TAnimateObj::DoCollide(directionMask);
}

void TCharacterObj::Draw() {
  if (Character && Scene && Scene->BackBuffer()) Character->Draw(*Scene->BackBuffer());
}

bool TCharacterObj::HitTest(int x, int y) const {
  return Character && Character->AlphaAt(x - Character->X, y - Character->Y) != 0;
}

// Takes coordinates within the figure, whereas HitTest takes scene coordinates and subtracts the
// figure's position.
bool TCharacterObj::PixelTest(int x, int y) const { return Character && Character->AlphaAt(x, y) != 0; }

RECT TCharacterObj::PixelArea() const { return AnyPixel(); }

bool TCharacterObj::MouseDown(int x, int y) {
  // The base class sees every click, and its answer stands unless a hot region takes the click.
  const bool taken = TAnimateObj::MouseDown(x, y);
  if (!Visible || !Character || !EnableRegion) return taken;
  const POINT point{x - XPos, y - YPos};
  for (const THotRegionInfo& region : HotRegions) {
    // The click must also land on a pixel that is not fully transparent. Where regions overlap,
    // the first in the list wins.
    if (!PtInRect(&region.Rect, point) || Character->AlphaAt(x - Character->X, y - Character->Y) == 0)
      continue;
    script::ExecuteCode(Scene ? &Scene->Scripting() : nullptr, this, region.Script);
    return true;
  }
  return taken;
}

RECT TCharacterObj::GetRect() const {
  if (HotRegions.empty()) return TAnimateObj::GetRect();
  // The first hot region stands for the whole object, at its stored size; the scale enters only in
  // Bounds.
  RECT rect = HotRegions.front().Rect;
  OffsetRect(&rect, XPos, YPos);
  return rect;
}

const TPropTable& TCharacterObj::PropertyRows() const {
  using R = TPropRowsOf<TCharacterObj>;
  static const TPropRow kRows[] = {
      // The figure goes there too, without the events of a move.
      R::Row(
          PROP_FX, [](const TCharacterObj& o) { return PropNumber(o.XPos); },
          [](TCharacterObj& o, std::int32_t number) {
            o.XPos = PropLow16(number);
            // Copied from XPos rather than from the number, so both hold the same value after
            // narrowing.
            if (o.Character) o.Character->X = o.XPos;
          }),
      R::Row(
          PROP_FY, [](const TCharacterObj& o) { return PropNumber(o.YPos); },
          [](TCharacterObj& o, std::int32_t number) {
            o.YPos = PropLow16(number);
            if (o.Character) o.Character->Y = o.YPos;
          }),
      R::Row(
          PROP_SCALE, [](const TCharacterObj& o) { return PropNumber(o.Character ? o.Character->Scale : 0); },
          [](TCharacterObj& o, std::int32_t number) {
            // Without a figure there is nowhere to keep a scale: it reads as 0 and writing it does
            // nothing.
            if (!o.Character) return;
            o.Character->Scale = number;
            // Bounds depend on the scale, and MoveOnGround would otherwise go on testing a box of
            // the old size.
            o.ComputeBounds();
          }),
      R::Row(
          PROP_POSE, [](const TCharacterObj& o) { return PropText(o.Pose); },
          [](TCharacterObj& o, const std::string& text) { o.SetPose(text); }),
      R::Row(
          PROP_BOUNDARY, [](const TCharacterObj& o) { return PropNumber(o.Boundary); },
          [](TCharacterObj& o, std::int32_t number) {
            o.Boundary = PropLow16(number);
            if (o.Character) o.Character->Bound = o.Boundary;
          }),
      R::Field<&TCharacterObj::ForcePlay>(PROP_FORCEPLAY),
      R::Row(PROP_POSEINDEX,
             [](const TCharacterObj& o) { return PropNumber(o.Character ? o.Character->CurrentIndex : 0); }),
      R::Row(
          PROP_FAST, [](const TCharacterObj& o) { return PropNumber(o.Fast); },
          [](TCharacterObj& o, std::int32_t number) {
            o.Fast = number != 0;
            if (o.Character) o.Character->Fast = o.Fast;
          }),
      R::Field<&TCharacterObj::EnableIdle>(PROP_ENABLEIDLE),
      R::Field<&TCharacterObj::EnableGoing>(PROP_ENABLEGOING),
      R::Field<&TCharacterObj::EnableGuide>(PROP_ENABLEGUIDE),
      R::Field<&TCharacterObj::IdleInterval>(PROP_IDLEINTERVAL),
      R::Field<&TCharacterObj::GuideInterval>(PROP_GUIDEINTERVAL),
      R::Field<&TCharacterObj::LeftBound>(PROP_LEFTBOUND),
      R::Field<&TCharacterObj::RightBound>(PROP_RIGHTBOUND),
      R::Field<&TCharacterObj::RepeatTime>(PROP_REPEATTIME),
      R::ReadOnly<&TCharacterObj::Speaking>(PROP_SPEAKING),
      R::ReadOnly<&TCharacterObj::OnGround>(PROP_ONGROUND),
      R::Field<&TCharacterObj::EnableRegion>(PROP_ENABLEREGION),
  };
  // Built once, on the first call, and shared by all characters; the base class's rows are handed
  // in along with these.
  static const TPropTable table(TAnimateObj::PropertyRows(), {kRows});
  return table;
}

void RegisterCharacterObjects() {
  RegisterObjectClass(SOT_CHARACTER, ObjectClassOf<TCharacterObj>(false, false));
}

}  // namespace vxscene
