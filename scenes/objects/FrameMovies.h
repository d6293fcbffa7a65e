// The frame-list movie (type 26): a picture sheet played through a list of
// frame entries, each naming a cell, a duration in ticks and a position, so
// that an animation follows a drawn path; and the marker (type 28), an
// invisible object that raises its event when scrolling carries it across
// the left or top edge of the view.
#pragma once

#include <vector>

#include "scenes/core/scripting/ScriptedObjects.h"
#include "scenes/objects/MotionStep.h"
#include "scenes/objects/SheetObj.h"

namespace vxscene {

enum : BYTE { SOT_MOVIEEX = 26, SOT_MARKER = 28 };

struct TFrameItem {
  std::int16_t Cell = 1;  // 1-based cell of the sheet
  std::int16_t Duration = 1;
  std::int16_t X = 0, Y = 0;
};

struct TMovieExFields : TMotionFrame {
  TMovieExFields() : TMotionFrame(0, 0, kClassicSceneRegion) {}

  std::vector<TFrameItem> Frames;
  BYTE Flip = 0;
  BYTE Return = 1;  // play the range back and forth
  BYTE FollowFrames = 1;
  std::int16_t PlayFrom = 1, PlayTo = 1;
  std::int16_t LoopCount = 0;
  BYTE AutoDie = 0;
  BYTE Bounce = 1;
};

class TDibMovieExObj final : public TSheetObj, public TMovieExFields, public TFramePlayer {
 public:
  TDibMovieExObj();

  std::int16_t Current = 1;  // 1-based entry
  std::int16_t Direction = 1;
  std::int16_t Cell = 1, Duration = 1, Countdown = 0;
  std::int16_t LoopsDone = 0;

  int FrameCount() const { return int(Frames.size()); }
  // The PlayFrames command: from (the current entry when not positive) to,
  // clamped to the entries, played from PlayFrom in the direction of its
  // order.
  void PlayFrames(int from, int to) override;

  void MoveBy(int dx, int dy) override;
  void SetActive(bool active) override;
  void LoadOld(TSceneStream& stream) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override;
  void DoCollide(int directionMask) override;
  void Draw() override;
  void Prepare() override;

 protected:
  const TPropTable& PropertyRows() const override;
  TAnimateObj* NewOfSameClass() const override { return new TDibMovieExObj(); }
  void CopyFrom(const TAnimateObj& source) override;
  int ShownCell() const override { return Cell; }

 private:
  void ReadFields(TSceneStream& stream, bool newVersion);
  void KeepInRange();
  void EndRun(bool movedBackwards);
  void TakeEntry();
  void RaiseFrameChange(int oldEntry);
};

class TMarkerObj final : public TAnimateObj {
 public:
  TMarkerObj();

  void MoveBy(int dx, int dy) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;

 protected:
  TAnimateObj* NewOfSameClass() const override { return new TMarkerObj(); }
};

}  // namespace vxscene
