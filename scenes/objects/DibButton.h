// Buttons: a picture strip of equal frames animated through one of three
// ranges (normal, hot while the mouse is over it, pressed while held),
// optionally a toggle or one of a radio group, reporting a completed click
// to the scene's host (type 25); and the moving button, which floats like a
// sprite and can take its frame from a movie (type 27).
#pragma once

#include "scenes/core/AnimateObj.h"
#include "scenes/objects/MotionStep.h"

namespace vxscene {

class TDibMovieObj;

struct TButtonFields {
  BYTE UpDownStyle = 0;  // toggle, or radio with a GroupID
  BYTE Downed = 0;
  std::int16_t GroupID = 0;
  std::int16_t Frames = 2;
  std::int16_t NormalStart = 1, NormalEnd = 1;
  std::int16_t HotStart = 1, HotEnd = 1;
  std::int16_t PressedStart = 1, PressedEnd = 1;
  std::int16_t Speed = 1;  // ticks per frame
  BYTE Recycled = 0;       // play the range back and forth
  std::int16_t Identifier = 0;
  BYTE Clickable = 1;
};

class TDibButton : public TAnimateObj, public TButtonFields {
 public:
  TDibButton();

  std::int16_t RangeStart = 1, RangeEnd = 1;
  std::int16_t Direction = 1;
  std::int16_t Frame = 1;  // 1-based
  BYTE MouseIn = 0;
  BYTE Held = 0;
  std::int16_t Countdown = 1;

  // The pressed range when downed, else the normal one; applied when it
  // differs from the range being played.
  void SelectRange();
  bool IsDown() const { return UpDownStyle && Downed; }

  void SetActive(bool active) override;
  void SetVisible(bool visible) override;
  void ReleaseResources() override;
  TAnimateObj* FindButton(std::int32_t id) override;
  void LoadOld(TSceneStream& stream) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override;
  void Draw() override;
  void Prepare() override;
  bool MouseMove(int x, int y) override;
  bool MouseDown(int x, int y) override;
  bool MouseUp(int x, int y) override;

 protected:
  const TPropTable& PropertyRows() const override;
  TAnimateObj* NewOfSameClass() const override { return new TDibButton(); }
  void CopyFrom(const TAnimateObj& source) override;
  void ReadButtonFields(TSceneStream& stream, bool newVersion);
  void StepFrames();
  void Play(int start, int end, bool capped);
  bool Usable() const { return Visible && Active && Clickable; }
  // The run as a loaded button starts it: the normal range from NormalStart.
  void ResetRun();

 private:
  void RaiseFrameChange(int oldFrame);
  void PressInGroup();
};

// SelectRange on every button of the scene, members of groups included.
void RefreshButtons(TDibAnimator& scene);

struct TMoveButtonFields : TMotionFrame {
  BYTE Flip = 0, Return = 1, Random = 0;
  std::int16_t SyncWith = -1;  // a top-level object whose frame it follows
  std::int16_t SyncNormal = 0, SyncHot = 0, SyncPressed = 0;
};

class TMoveButton final : public TDibButton, public TMoveButtonFields {
 public:
  TMoveButton();

  TObjRef SyncObject;

  void MoveBy(int dx, int dy) override;
  void LoadOld(TSceneStream& stream) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override;
  void DoCollide(int directionMask) override;
  void Prepare() override;

 protected:
  const TPropTable& PropertyRows() const override;
  TAnimateObj* NewOfSameClass() const override { return new TMoveButton(); }
  void CopyFrom(const TAnimateObj& source) override;

 private:
  void ReadMoveFields(TSceneStream& stream);
  // The frame of the movie this tick; false when there is none to follow.
  bool FollowMovie();
  void Move();
  void StepOutOf(TAnimateObj& other);
};

}  // namespace vxscene
