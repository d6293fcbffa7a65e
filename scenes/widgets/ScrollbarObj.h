// The scroll bar object (type 33): a vertical bar built from scene pictures
// (the object's own picture is the track; up button, down button and thumb
// are further pictures, each two images side by side: normal, pressed). It
// keeps Position in 0..Max and scrolls a linked object by every change the
// pupil makes.
#pragma once

#include "scenes/core/AnimateObj.h"

namespace vxscene {

enum : BYTE { SOT_SCROLLBAR = 33 };

struct TScrollbarFields {
  std::string LinkName;
};

class TDibScrollbarObj final : public TAnimateObj, public TScrollbarFields {
 public:
  // The parts under a point, in the order they are tested.
  enum TPart : BYTE { kNone, kUpButton, kDownButton, kTrackAbove, kTrackBelow, kThumb };

  TDibScrollbarObj();

  TDibBaseObj* UpDib = nullptr;
  TDibBaseObj* DownDib = nullptr;
  TDibBaseObj* ThumbDib = nullptr;
  std::int16_t UpIndex = -1, DownIndex = -1, ThumbIndex = -1;
  std::int16_t Max = 10;
  std::int16_t Position = 0;
  std::int32_t GrabOffset = 0;
  TObjRef Linked;

  // Clamped into 0..Max; the linked object does not move.
  void SetPosition(int position);
  // Moves by delta within 0..Max and scrolls the linked object by the change.
  void ScrollPosition(int delta);
  RECT PartRect(TPart part) const;
  TPart PartAt(int x, int y) const;
  int ThumbTop() const;

  void SetAnimator(TDibAnimator* scene) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override;
  void Draw() override;
  void DibIndexChanged(TDibBaseObj* dib, int index) override;
  void Prepare() override;
  void Refresh() override { Resolve(); }
  bool MouseMove(int x, int y) override;
  bool MouseDown(int x, int y) override;
  bool MouseUp(int x, int y) override;
  bool HitTest(int x, int y) const override;
  bool PixelTest(int x, int y) const override;
  RECT PixelArea() const override;
  bool UsesDibObject(const TDibBaseObj* dib) const override;

 protected:
  const TPropTable& PropertyRows() const override;
  TAnimateObj* NewOfSameClass() const override { return new TDibScrollbarObj(); }
  void CopyFrom(const TAnimateObj& source) override;

 private:
  void Resolve();
  void MoveTo(int position);
  const TDibBaseObj* PartPicture(TPart part) const;
};

}  // namespace vxscene
