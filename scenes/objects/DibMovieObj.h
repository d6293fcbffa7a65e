// The frame movie (type 12): a sprite sheet shown one cell at a time,
// advancing every Speed ticks through a play range (looping, or back and
// forth with Return), stopping after LoopCount passes, while it floats in a
// region like a sprite.
#pragma once

#include "scenes/core/scripting/ScriptedObjects.h"
#include "scenes/objects/MotionStep.h"
#include "scenes/objects/SheetObj.h"

namespace vxscene {

enum : BYTE { SOT_MOVIE = 12 };

struct TMovieFields : TMotionFrame {
  TMovieFields() : TMotionFrame(0, 0, kClassicSceneRegion) {}

  BYTE Flip = 0, EnableFlipX = 1, EnableFlipY = 1;
  BYTE Return = 1;  // frames play back and forth
  std::int16_t Increasement = 1;
  BYTE WithShadow = 0;
  std::int16_t ShadowX = 5, ShadowY = 5;
  BYTE MoveReturn = 1;  // motion bounces at the walls
  BYTE Random = 0;
  std::int16_t Speed = 1;
  std::int16_t PlayFrom = 1, PlayTo = 1;
  std::int16_t LoopCount = 0;
  BYTE AutoDie = 0;
};

class TDibMovieObj final : public TSheetObj, public TMovieFields, public TFramePlayer {
 public:
  TDibMovieObj();

  // Run state.
  std::int16_t Frame = 1;
  std::int16_t Countdown = 1;
  std::int16_t Passes = 0;

  // The PlayFrames command: from (the current frame when not positive) to
  // (1 when not positive).
  void PlayFrames(int from, int to) override;
  // PlayFrom and PlayTo clamped to the sheet, the direction from their
  // order, the frame at PlayFrom; the next step advances at once.
  void RestartRange();
  // The frame the next advance shows, or -1 when inactive or not due.
  int PeekNextFrame() const;
  // The lower and upper end of the play range.
  int RangeLow() const { return std::min(PlayFrom, PlayTo); }
  int RangeHigh() const { return std::max(PlayFrom, PlayTo); }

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
  TAnimateObj* NewOfSameClass() const override { return new TDibMovieObj(); }
  void CopyFrom(const TAnimateObj& source) override;
  int ShownCell() const override { return Frame; }

 private:
  void ReadFields(TSceneStream& stream, bool newVersion);
  // Keeps Frame in the play range after an advance; true when the run ends.
  bool WrapFrame();
  void EndRun();
  void RaiseFrameChange(int oldFrame);
};

}  // namespace vxscene
