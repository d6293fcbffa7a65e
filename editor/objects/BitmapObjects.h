// Pictures (kind 1) and animations (kind 2): a packed DIB in a moveable
// global block, stored behind the header unless linked. An animation's
// bitmap holds its frames side by side.
#pragma once

#include "editor/objects/ObjectItem.h"

namespace vxedit {

class TPictureObj : public TObjectItem {
 public:
  using TObjectItem::TObjectItem;
  ~TPictureObj() override;

  // Takes the block (a packed DIB); the size is the bitmap's.
  void SetBlock(HGLOBAL block);
  HGLOBAL Block() const { return block_; }

  bool LoadData(std::span<const BYTE> data) override;
  bool CopyFrom(const TObjectItem& source) override;
  void Draw(HDC dc, int x, int y) override;
  DWORD GetData() const override { return block_; }

 protected:
  std::size_t DataBytes() const override;
  void WriteData(BYTE* out) const override;
  // The bitmap's size, 0 × 0 without a sound bitmap.
  SIZE BitmapSize() const;
  virtual void SizeFromBitmap();
  // The frame's source rectangle at x, y (the top-left corner).
  void DrawBitmap(HDC dc, int left, int top, LONG sourceX, LONG sourceWidth) const;

  HGLOBAL block_ = 0;
};

class TAnimateObj final : public TPictureObj {
 public:
  explicit TAnimateObj(TObjectSettings& settings) : TPictureObj(settings) { Info.Kind = OBJ_ANIMATION; }

  // Frames of the bitmap; a stored count of 0 shows it as one frame.
  int FrameCount() const;
  int FrameDuration() const { return int(Info.KindParam & 0xFFFF); }
  int FrameWidth() const;
  int CurrentFrame() const { return frame_; }

  bool CopyFrom(const TObjectItem& source) override;
  void Draw(HDC dc, int x, int y) override;
  void DoAction(HDC dc) override;

 protected:
  void SizeFromBitmap() override;

 private:
  int frame_ = 0;
  int ticks_ = 1;
};

}  // namespace vxedit
