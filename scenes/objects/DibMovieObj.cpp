/*
 * Plays a sprite sheet through a range of cells while moving the object inside its region. Prepare
 * and SetActive set up a run. Step then counts Countdown down and, when it is due, advances Frame,
 * lets WrapFrame fold it back into the range, ends the run when its passes are used up, raises the
 * frame event and makes one bounded motion step, which calls back into DoCollide at a wall or a
 * hit. Between activation and the end of a run PlayFrom is kept as the lower end, and the sign of
 * Increasement alone holds the direction.
 */
#include "scenes/objects/DibMovieObj.h"

#include "graphics/dib/DibObj.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/core/SceneStream.h"
#include "scenes/objects/FieldTable.h"
#include "scenes/objects/MotionRows.h"
#include "scenes/objects/MotionStep.h"

namespace vxscene {
TDibMovieObj::TDibMovieObj() {
  TypeCode = SOT_MOVIE;
  SetUserEventName("OnFrameChange");
}

// The source must itself be a TDibMovieObj, because CopyFields downcasts without a check.
void TDibMovieObj::CopyFrom(const TAnimateObj& source) {
  TSheetObj::CopyFrom(source);
  CopyFields<TMovieFields>(*this, source);
  // The run starts afresh at Prepare or SetActive.
  Frame = Countdown = Passes = 0;
}

void TDibMovieObj::MoveBy(int dx, int dy) {
  TAnimateObj::MoveBy(dx, dy);
  ShiftMotionFrame(dx, dy);
}

// Version 3/4 order; version 1/2 lacks the flip switches and the run fields.
void TDibMovieObj::ReadFields(TSceneStream& stream, bool newVersion) {
  ReadVelocity(stream);
  ReadRegion(stream);
  Vertical = stream.U8();
  Flip = stream.U8();
  if (newVersion) {
    EnableFlipX = stream.U8();
    EnableFlipY = stream.U8();
  }
  Return = stream.U8();
  Increasement = stream.I16();
  MaxFrames = stream.I16();
  WithShadow = stream.U8();
  ShadowX = stream.I16();
  ShadowY = stream.I16();
  ReadRestart(stream);
  MoveReturn = stream.U8();
  Random = stream.U8();
  Speed = stream.I16();
  if (newVersion) {
    PlayFrom = stream.I16();
    PlayTo = stream.I16();
    LoopCount = stream.I16();
    AutoDie = stream.U8();
  } else {
    // MaxFrames is already read here, so an old movie of 8 cells plays 1 to 8, and the zero
    // LoopCount repeats it without end.
    LoopCount = 0;
    PlayFrom = 1;
    PlayTo = MaxFrames;
  }
}

void TDibMovieObj::LoadOld(TSceneStream& stream) {
  TAnimateObj::LoadOld(stream);
  ReadFields(stream, false);
}

void TDibMovieObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  ReadFields(stream, true);
}

const TPropTable& TDibMovieObj::PropertyRows() const {
  using R = TPropRowsOf<TDibMovieObj>;
  static const TPropRow kRows[] = {
      R::Field<&TDibMovieObj::Flip>(PROP_FLIP),
      R::Field<&TDibMovieObj::EnableFlipX>(PROP_ENABLEFLIPX),
      R::Field<&TDibMovieObj::EnableFlipY>(PROP_ENABLEFLIPY),
      R::Field<&TDibMovieObj::Return>(PROP_RETURN),
      R::Field<&TDibMovieObj::Random>(PROP_RANDOM),
      R::Field<&TDibMovieObj::Speed>(PROP_SPEED),
      R::Field<&TDibMovieObj::MaxFrames>(PROP_MAXFRAMES),
      R::Field<&TDibMovieObj::PlayFrom>(PROP_PLAYFROM),
      R::Field<&TDibMovieObj::PlayTo>(PROP_PLAYTO),
      R::Field<&TDibMovieObj::Increasement>(PROP_INCREASEMENT),
      R::Field<&TDibMovieObj::MoveReturn>(PROP_MOVERETURN),
      R::Field<&TDibMovieObj::LoopCount>(PROP_LOOPCOUNT),
      R::Field<&TDibMovieObj::AutoDie>(PROP_AUTODIE),
      R::Field<&TDibMovieObj::Frame>(PROP_FRAME),
  };
  // Built on the first call and shared by all movies, so the returned reference stays valid.
  static const TPropTable table(TSheetObj::PropertyRows(), {kMotionFrameRows<TDibMovieObj>, kRows});
  return table;
}

void TDibMovieObj::SetActive(bool active) {
  TAnimateObj::SetActive(active);
  if (!Active) return;
  const std::int16_t start = PlayFrom;
  int direction = 1;
  // The ends are swapped in the fields themselves because WrapFrame needs the lower one in
  // PlayFrom: 5 to 2 becomes the range 2 to 5, started at 5 with direction -1.
  if (PlayTo < PlayFrom) {
    std::swap(PlayFrom, PlayTo);
    direction = -1;
  }
  Frame = start;
  Increasement = std::int16_t(direction);
  Passes = 1;
  Countdown = Speed;
}

void TDibMovieObj::Prepare() {
  TAnimateObj::Prepare();
  Countdown = Speed;
  Increasement = 1;
  Frame = PlayFrom;
  Passes = 1;
  // An inactive movie keeps the start values set above; an active one goes through SetActive,
  // which also sorts out a range given backwards.
  SetActive(Active != 0);
}

// Leaves Active and Passes alone. With Frame at 5 on a sheet of 8 cells, PlayFrames(0, 0) becomes
// 5 to 1 and plays backwards.
void TDibMovieObj::PlayFrames(int from, int to) {
  PlayFrom = std::int16_t(from > 0 ? from : Frame);
  PlayTo = std::int16_t(to > 0 ? to : 1);
  RestartRange();
}

void TDibMovieObj::RestartRange() {
  const int cells = MaxFrames > 0 ? MaxFrames : 1;
  PlayFrom = std::int16_t(std::clamp<int>(PlayFrom, 1, cells));
  PlayTo = std::int16_t(std::clamp<int>(PlayTo, 1, cells));
  const std::int16_t start = PlayFrom;
  Increasement = 1;
  if (PlayTo < PlayFrom) {
    std::swap(PlayFrom, PlayTo);
    Increasement = -1;
  }
  const int oldFrame = Frame;
  Frame = start;
  if (Frame != oldFrame) RaiseFrameChange(oldFrame);
  // Step decrements before it tests, so 0 becomes -1 and the frame advances on the next tick
  // instead of waiting for Speed.
  Countdown = 0;
}

int TDibMovieObj::PeekNextFrame() const {
  if (!Active || Countdown > 1) return -1;
  // Foretells the fold at the range ends without changing any state: in the range 2 to 4, going up
  // from 4 gives 4 with Return and 2 without.
  const int next = Frame + Increasement;
  if (next >= PlayFrom && next <= PlayTo) return next;
  if (Return) return std::clamp<int>(next, PlayFrom, PlayTo);
  return Increasement > 0 ? PlayFrom : PlayTo;
}

bool TDibMovieObj::WrapFrame() {
  if (PlayFrom < 1) PlayFrom = 1;
  // A range beyond the sheet would show cells the picture does not hold.
  const int cells = MaxFrames > 0 ? MaxFrames : 1;
  if (PlayTo > cells) PlayTo = std::int16_t(cells);
  // Turning round repeats the end cell: the range 1 to 3 shows 1, 2, 3, 3, 2, 1, 1. A pass is
  // counted only at the low end, and Passes starts at 1, so a LoopCount of 1 ends the run on the
  // first return there.
  if (Return) {
    if (Frame > PlayTo) {
      Frame = PlayTo;
      Increasement = std::int16_t(-Increasement);
    }
    if (Frame < PlayFrom) {
      Frame = PlayFrom;
      Increasement = std::int16_t(-Increasement);
      if (LoopCount > 0 && ++Passes > LoopCount) return true;
    }
    return false;
  }
  if (Frame >= PlayFrom && Frame <= PlayTo) return false;
  const bool forward = Increasement > 0;
  Frame = forward ? PlayFrom : PlayTo;
  if (LoopCount <= 0 || ++Passes <= LoopCount) return false;
  // The wrap is undone so that the last cell stays up: for 2 to 4 with LoopCount 1, Frame goes
  // from 4 to 5, to 2 and back to 4, and Step, seeing no change, raises no frame event.
  Frame = forward ? PlayTo : PlayFrom;
  return true;
}

void TDibMovieObj::EndRun() {
  // Deactivated before the script runs, so that an end script which activates the movie again is
  // not undone here.
  SetActive(false);
  if (EnableEndEvent && HasEvent(SEV_END) && Scene) {
    Scene->EventValue1 = Scene->EventValue2 = 0;
    RunEvent(SEV_END);
  }
  if (AutoDie) HideAndRelease();
}

void TDibMovieObj::RaiseFrameChange(int oldFrame) {
  if (!HasEvent(SEV_USER) || !Scene) return;
  Scene->EventValue1 = oldFrame;
  Scene->EventValue2 = Frame;
  RunEvent(SEV_USER, SEV_FRAMECHANGE);
}

void TDibMovieObj::Step() {
  if (!Visible || !Scene) return;
  // Done ahead of the Active test, so that a stopped movie also gets its picture back for Draw.
  if (!Dib) Dib = Scene->ReloadDib(DibID);
  if (!Dib || !Active) return;
  if (--Countdown > 0) return;
  const int oldFrame = Frame;
  Frame = std::int16_t(Frame + Increasement);
  // Reset before the events below, so that a PlayFrames call from a script keeps the Countdown of
  // 0 it sets.
  Countdown = Speed;
  if (WrapFrame()) EndRun();
  if (Frame != oldFrame) RaiseFrameChange(oldFrame);
  // Reached only on ticks that advance the frame, so with a positive Speed DX and DY are distances
  // per Speed ticks, not per tick.
  BoundedMotionStep(*this, DX, DY, MotionRegion());
}

void TDibMovieObj::DoCollide(int directionMask) {
  // Handles one axis, so a corner runs it twice. A bounce turns the velocity and leaves the
  // position: at X 322, past a right wall of 320 with DX 4, DX becomes -4 and the next move brings
  // X to 318.
  const auto bounce = [this](std::int16_t& velocity, std::int16_t& position, int low, int high,
                             std::int16_t from, BYTE enableFlip, std::int16_t& flip) {
    if (MoveReturn)
      velocity = std::int16_t(-velocity);
    else if (Random)
      position = std::int16_t(RandomIn(*this, low, high));
    else
      position = from;
    if (Flip && enableFlip) flip = std::int16_t(-flip);
  };
  if (directionMask & (kMoveLeft | kMoveRight))
    bounce(DX, XPos, RegionLeft, RegionRight, FromX, EnableFlipX, FlipX);
  if (directionMask & (kMoveUp | kMoveDown))
    bounce(DY, YPos, RegionTop, RegionBottom, FromY, EnableFlipY, FlipY);
  FinishCollide(*this, directionMask);
}

void TDibMovieObj::Draw() {
  int sx, sy;
  if (!Visible || !Scene || !Scene->BackBuffer() || !LocateCell(sx, sy)) return;
  // The shadow goes first so that the picture is painted over it.
  if (WithShadow)
    Scene->BackBuffer()->DrawPeaceShadow(XPos + ShadowX, YPos + ShadowY, Dib, sx, sy, Width, Height, FlipX,
                                         FlipY, WORD(Opacity));
  DrawSource(XPos, YPos, sx, sy, Width, Height, FlipX, FlipY);
}

}  // namespace vxscene
