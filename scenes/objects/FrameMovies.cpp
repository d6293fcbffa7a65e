/*
 * Plays a sheet through a list of frame entries, and lets a marker raise its event from MoveBy. In
 * the movie, Step first folds Current back into the range, then TakeEntry copies that entry's
 * cell, duration and, with FollowFrames, position, and only after that is Current advanced for a
 * later tick. Current can therefore stand one entry beyond the range between two steps. Without
 * FollowFrames the object moves by its velocity through the shared bounded step.
 */
#include "scenes/objects/FrameMovies.h"

#include <algorithm>

#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyRows.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/core/SceneStream.h"
#include "scenes/objects/DibMovieObj.h"
#include "scenes/objects/FieldTable.h"
#include "scenes/objects/MotionStep.h"

namespace vxscene {

TDibMovieExObj::TDibMovieExObj() {
  TypeCode = SOT_MOVIEEX;
  SetUserEventName("OnFrameChange");
}

// The entry list is copied by value, so clone and source can shift their entries apart. Current,
// Direction and the counters lie outside TMovieExFields and are not taken over.
void TDibMovieExObj::CopyFrom(const TAnimateObj& source) {
  TSheetObj::CopyFrom(source);
  CopyFields<TMovieExFields>(*this, source);
}

void TDibMovieExObj::MoveBy(int dx, int dy) {
  TAnimateObj::MoveBy(dx, dy);
  ShiftMotionFrame(dx, dy);
  // TakeEntry assigns entry positions to XPos and YPos outright, so entries left behind would pull
  // the object back on the next step.
  for (TFrameItem& item : Frames) {
    item.X = std::int16_t(item.X + dx);
    item.Y = std::int16_t(item.Y + dy);
  }
}

// Both versions; version 3/4 adds the run fields before the entries.
void TDibMovieExObj::ReadFields(TSceneStream& stream, bool newVersion) {
  ReadVelocity(stream);
  ReadRegion(stream);
  Vertical = stream.U8();
  Flip = stream.U8();
  Return = stream.U8();
  ReadRestart(stream);
  Bounce = stream.U8();
  MaxFrames = stream.I16();
  const std::int16_t count = stream.I16();
  FollowFrames = stream.U8();
  // What an old file gets: the whole list, repeated without end. PlayTo comes from the entry
  // count, not from MaxFrames, because the range numbers entries.
  AutoDie = 0;
  PlayFrom = 1;
  PlayTo = count;
  LoopCount = 0;
  if (newVersion) {
    PlayFrom = stream.I16();
    PlayTo = stream.I16();
    LoopCount = stream.I16();
    AutoDie = stream.U8();
  }
  // Cell, Duration, X, Y: 8 bytes an entry.
  if (count < 0 || std::size_t(count) > stream.Left() / 8)
    throw ESceneFormat("frame entry count " + std::to_string(count) + " exceeds the file");
  // The count is checked before this allocation: with 20 bytes left in the stream, 2 entries pass
  // and 3 throw.
  Frames.resize(std::size_t(count));
  for (TFrameItem& item : Frames) {
    item.Cell = stream.I16();
    item.Duration = stream.I16();
    item.X = stream.I16();
    item.Y = stream.I16();
  }
}

void TDibMovieExObj::LoadOld(TSceneStream& stream) {
  TAnimateObj::LoadOld(stream);
  ReadFields(stream, false);
}

void TDibMovieExObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  ReadFields(stream, true);
}

const TPropTable& TDibMovieExObj::PropertyRows() const {
  using R = TPropRowsOf<TDibMovieExObj>;
  static const TPropRow kRows[] = {
      R::ReadOnly<&TDibMovieExObj::FromX>(PROP_FROMX),
      R::ReadOnly<&TDibMovieExObj::FromY>(PROP_FROMY),
      R::ReadOnly<&TDibMovieExObj::DX>(PROP_DX),
      R::ReadOnly<&TDibMovieExObj::DY>(PROP_DY),
      R::ReadOnly<&TDibMovieExObj::RegionLeft>(PROP_REGIONLEFT),
      R::ReadOnly<&TDibMovieExObj::RegionTop>(PROP_REGIONTOP),
      R::ReadOnly<&TDibMovieExObj::RegionRight>(PROP_REGIONRIGHT),
      R::ReadOnly<&TDibMovieExObj::RegionBottom>(PROP_REGIONBOTTOM),
      R::ReadOnly<&TDibMovieExObj::Flip>(PROP_FLIP),
      R::ReadOnly<&TDibMovieExObj::Return>(PROP_RETURN),
      R::ReadOnly<&TDibMovieExObj::MaxFrames>(PROP_MAXFRAMES),
      R::ReadOnly<&TDibMovieExObj::PlayFrom>(PROP_PLAYFROM),
      R::ReadOnly<&TDibMovieExObj::PlayTo>(PROP_PLAYTO),
      R::ReadOnly<&TDibMovieExObj::LoopCount>(PROP_LOOPCOUNT),
      R::ReadOnly<&TDibMovieExObj::AutoDie>(PROP_AUTODIE),
      R::ReadOnly<&TDibMovieExObj::Current>(PROP_FRAME),
  };
  static const TPropTable table(TSheetObj::PropertyRows(), {kRows});
  return table;
}

void TDibMovieExObj::SetActive(bool active) {
  TAnimateObj::SetActive(active);
  if (!Active) return;
  // A stored 5 to 2 becomes the range 2 to 5 with Current at 5 and Direction -1.
  if (PlayTo < PlayFrom) {
    std::swap(PlayFrom, PlayTo);
    Current = PlayTo;
    Direction = -1;
  } else {
    Current = PlayFrom;
    Direction = 1;
  }
  LoopsDone = 1;
  // Zero makes the next TakeEntry load the entry's own duration.
  Countdown = 0;
}

void TDibMovieExObj::TakeEntry() {
  // An empty list has to leave here: there is no entry to index, and clamp needs an upper bound
  // that is not below the lower.
  if (Frames.empty()) return;
  const TFrameItem& item = Frames[std::size_t(std::clamp<int>(Current, 1, FrameCount()) - 1)];
  Cell = item.Cell;
  Duration = item.Duration;
  // Step calls this on tick after tick, so a running count is left alone and only a spent one is
  // reloaded.
  if (Countdown <= 0) Countdown = Duration;
  if (FollowFrames) {
    XPos = item.X;
    YPos = item.Y;
  }
}

void TDibMovieExObj::Prepare() {
  TAnimateObj::Prepare();
  Current = PlayFrom;
  Countdown = 0;
  // Taken before SetActive, so that an inactive movie also shows the cell, and with FollowFrames
  // the position, of its starting entry.
  TakeEntry();
  Direction = 1;
  LoopsDone = 1;
  SetActive(Active != 0);
}

void TDibMovieExObj::PlayFrames(int from, int to) {
  // At least 1, so that the clamps below have valid bounds when there are no entries.
  const int last = std::max(FrameCount(), 1);
  PlayFrom = std::int16_t(std::clamp(from > 0 ? from : int(Current), 1, last));
  PlayTo = std::int16_t(std::clamp(to, 1, last));
  Direction = PlayTo < PlayFrom ? -1 : 1;
  const int oldEntry = Current;
  Current = PlayFrom;
  if (Current != oldEntry) RaiseFrameChange(oldEntry);
  Countdown = 0;
}

void TDibMovieExObj::RaiseFrameChange(int oldEntry) {
  if (!HasEvent(SEV_USER) || !Scene) return;
  Scene->EventValue1 = oldEntry;
  Scene->EventValue2 = Current;
  RunEvent(SEV_USER, SEV_FRAMECHANGE);
}

void TDibMovieExObj::KeepInRange() {
  if (PlayFrom < 1) PlayFrom = 1;
  if (PlayTo > FrameCount()) PlayTo = std::int16_t(FrameCount());
  // Noted before a turn flips Direction, because EndRun needs the way the run was going.
  const bool movedBackwards = Direction < 0;
  bool loopDone = false;
  // With Return the end entries play twice in a row: the range 1 to 3 gives 1, 2, 3, 3, 2, 1, 1.
  // Only the low end completes a loop.
  if (Return) {
    if (Current > PlayTo) {
      Current = PlayTo;
      Direction = std::int16_t(-Direction);
    } else if (Current < PlayFrom) {
      Current = PlayFrom;
      Direction = std::int16_t(-Direction);
      loopDone = true;
    }
  } else if (Current < PlayFrom || Current > PlayTo) {
    Current = movedBackwards ? PlayTo : PlayFrom;
    loopDone = true;
  }
  // LoopsDone starts at 1, so a LoopCount of 2 ends the run on the second completed loop, when it
  // reaches 3; with 0 nothing is counted.
  if (loopDone && LoopCount > 0 && ++LoopsDone > LoopCount) EndRun(movedBackwards);
}

void TDibMovieExObj::EndRun(bool movedBackwards) {
  SetActive(false);
  // KeepInRange has already wrapped Current to the start, so this puts back the entry the run
  // finished on. With Return, Current stays at the low end.
  if (!Return) Current = movedBackwards ? PlayFrom : PlayTo;
  if (EnableEndEvent && HasEvent(SEV_END) && Scene) {
    Scene->EventValue1 = Scene->EventValue2 = 0;
    RunEvent(SEV_END);
  }
  if (AutoDie) HideAndRelease();
}

void TDibMovieExObj::Step() {
  if (!Visible || !Scene) return;
  if (!Dib) Dib = Scene->ReloadDib(DibID);
  if (Active) KeepInRange();
  // Saved before TakeEntry, which may put the object at the entry's position.
  const int oldX = XPos, oldY = YPos;
  TakeEntry();
  if (Active) {
    PositionChanged(oldX, oldY, XPos, YPos);
    // A Duration of 3 is counted to 2, 1 and 0, holding the entry for three steps; 1 and 0 both
    // hold it for one.
    if (--Countdown <= 0) {
      const int oldEntry = Current;
      Current = std::int16_t(Current + Direction);
      if (Direction != 0) RaiseFrameChange(oldEntry);
    }
  }
  // Asked before the next test, so that the parent's flag is cleared even when the object follows
  // its entries or is inactive.
  if (TakeParentMove()) return;
  if (FollowFrames || !Active) return;
  BoundedMotionStep(*this, DX, DY, MotionRegion());
}

// With Bounce off, only the coordinate on the axis that met the edge restarts; the other is kept.
void TDibMovieExObj::DoCollide(int directionMask) {
  if (directionMask & (kMoveLeft | kMoveRight)) {
    if (Bounce)
      DX = std::int16_t(-DX);
    else
      XPos = FromX;
    if (Flip) FlipX = std::int16_t(-FlipX);
  }
  if (directionMask & (kMoveUp | kMoveDown)) {
    if (Bounce)
      DY = std::int16_t(-DY);
    else
      YPos = FromY;
    if (Flip) FlipY = std::int16_t(-FlipY);
  }
  FinishCollide(*this, directionMask);
}

void TDibMovieExObj::Draw() {
  if (Visible) DrawCell(XPos, YPos);
}

// Marker -------------------------------------------------------------------------

TMarkerObj::TMarkerObj() {
  TypeCode = SOT_MARKER;
  DibID = -1;
  Width = 20;
  Height = 50;
  SetUserEventName("OnInView");
}

void TMarkerObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  // Has to be consumed, or the next read from the stream would start two bytes early.
  stream.I16();  // reserved
}

namespace {

// From the right of the edge to on or left of it, or from its left to its right.
bool CrossedZero(int from, int to) { return (from > 0 && to < 1) || (from < 0 && to > 0); }

}  // namespace

void TMarkerObj::MoveBy(int dx, int dy) {
  const int oldX = XPos, oldY = YPos;
  TAnimateObj::MoveBy(dx, dy);
  if (!Visible || !Active || !Scene) return;
  Scene->EventValue1 = Scene->EventValue2 = 0;
  // A jump as long as the view or longer raises nothing. Moved by -40 from X 30, the marker lands
  // at -10 and raises if the view is wider than 40; a start at exactly 0 crosses nothing.
  bool raise = false;
  if (CrossedZero(oldX, XPos))
    raise = std::abs(XPos - oldX) < Scene->ViewWidth();
  else if (CrossedZero(oldY, YPos))
    raise = std::abs(YPos - oldY) < Scene->ViewHeight();
  if (raise) RunEvent(SEV_USER);
}

}  // namespace vxscene
