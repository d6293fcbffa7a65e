/*
 * Keeps a packed DIB in a global block the object owns, and draws it whole or one frame at a time.
 * Loading or setting a block derives the natural size through the virtual SizeFromBitmap, so a
 * picture takes the whole bitmap and an animation a single frame. Both kinds draw through
 * DrawBitmap, and DoAction steps the animation's frame before it redraws at the last position.
 */
#include "editor/objects/BitmapObjects.h"

#include <algorithm>
#include <cstring>

#include "graphics/device/PackedDibDrawing.h"
#include "graphics/formats/PackedDib.h"
#include "platform/base/GlobalMemory.h"

namespace vxedit {

TPictureObj::~TPictureObj() {
  if (block_ != 0) GlobalFree(block_);
}

// The object frees the block from here on. Passing the block it already holds must not free it,
// hence the comparison; 0 drops the bitmap and leaves the size as it was.
void TPictureObj::SetBlock(HGLOBAL block) {
  if (block_ != 0 && block_ != block) GlobalFree(block_);
  block_ = block;
  SizeFromBitmap();
}

bool TPictureObj::LoadData(std::span<const BYTE> data) {
  if (Info.Linked) {
    block_ = QueryLinkedData();
  } else if (!data.empty()) {
    block_ = BlockOfBytes(data);
    if (block_ == 0) return false;
  }
  // The stored size stays the displayed one; the bitmap gives the natural.
  const WORD width = Info.Width;
  const WORD height = Info.Height;
  SizeFromBitmap();
  // Without a readable bitmap SizeFromBitmap changes nothing, so there is nothing to restore.
  if (BitmapSize().cx > 0) {
    Info.Width = width;
    Info.Height = height;
  }
  return true;
}

bool TPictureObj::CopyFrom(const TObjectItem& source) {
  TObjectItem::CopyFrom(source);
  const auto& picture = static_cast<const TPictureObj&>(source);
  // The copy needs a block of its own, because each object frees its block in the destructor.
  block_ = CopyOfBlock(picture.block_);
  return true;
}

void TPictureObj::Draw(HDC dc, int x, int y) {
  TObjectItem::Draw(dc, x, y);
  const RECT r = ObjectRect();
  if (BitmapSize().cx == 0 || Visible == 0) {
    DrawPlaceholder(dc);
    return;
  }
  DrawBitmap(dc, r.left, r.top, 0, 0);
}

std::size_t TPictureObj::DataBytes() const { return Info.Linked || block_ == 0 ? 0 : GlobalSize(block_); }

void TPictureObj::WriteData(BYTE* out) const {
  if (DataBytes() != 0) CopyBlockTo(block_, out);
}

SIZE TPictureObj::BitmapSize() const {
  TPackedDibLayout layout;
  if (block_ == 0 || !PackedDibLayout(block_, layout)) return SIZE{0, 0};
  return SIZE{layout.Width, layout.Height};
}

void TPictureObj::SizeFromBitmap() {
  const SIZE size = BitmapSize();
  if (size.cx > 0) SetNaturalSize(size.cx, size.cy);
}

void TPictureObj::DrawBitmap(HDC dc, int left, int top, LONG sourceX, LONG sourceWidth) const {
  const SIZE size = BitmapSize();
  const LONG sourceW = sourceWidth > 0 ? sourceWidth : size.cx;
  if (settings_.Printing) {
    AdvPutDIBit(dc, left, top, Width(), Height(), block_, sourceX, 0, sourceW, size.cy);
  } else {
    AdvPutDIBStr(dc, left, top, Width(), Height(), block_, sourceX, 0, sourceW, size.cy,
                 WORD(settings_.PictureMode));
  }
}

int TAnimateObj::FrameCount() const { return std::max(1, int(Info.KindParam >> 16)); }

// At least 1, because DrawBitmap takes a width of 0 for the whole bitmap. The division drops the
// remainder: 100 pixels in 3 frames give 33 each.
int TAnimateObj::FrameWidth() const { return std::max<LONG>(1, BitmapSize().cx / FrameCount()); }

bool TAnimateObj::CopyFrom(const TObjectItem& source) {
  TPictureObj::CopyFrom(source);
  frame_ = 0;
  ticks_ = 1;
  return true;
}

void TAnimateObj::Draw(HDC dc, int x, int y) {
  TObjectItem::Draw(dc, x, y);
  const RECT r = ObjectRect();
  if (BitmapSize().cx == 0 || Visible == 0) {
    DrawPlaceholder(dc);
    return;
  }
  DrawBitmap(dc, r.left, r.top, LONG(frame_) * FrameWidth(), FrameWidth());
}

void TAnimateObj::DoAction(HDC dc) {
  // A frame lasts FrameDuration calls: with 3 the count runs 2, 3, 4 and the third call advances.
  // A duration of 0 or 1 advances on every call.
  if (++ticks_ <= FrameDuration()) return;
  frame_ = (frame_ + 1) % FrameCount();
  ticks_ = 1;
  if (Drawn && dc != 0) Draw(dc, DrawX, DrawY);
}

void TAnimateObj::SizeFromBitmap() {
  const SIZE size = BitmapSize();
  if (size.cx > 0) SetNaturalSize(FrameWidth(), size.cy);
}

}  // namespace vxedit
