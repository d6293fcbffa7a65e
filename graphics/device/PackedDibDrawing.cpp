/*
 * Locks a packed DIB, checks it, draws it and unlocks it again within each call; the block itself
 * stays the caller's. TLockedDib holds the lock and the checked layout, and its accessors may be
 * used only after Valid() has returned true. The DrawDib functions leave unlocking to its
 * destructor, while the StretchDIBits ones unlock explicitly because they return that result.
 * StretchDIBToRect reads only the size, then passes a fitted rectangle to PutDIBStr, which locks
 * the block anew.
 */
#include "graphics/device/PackedDibDrawing.h"

#include <cstdint>

#include "graphics/drawing/DibCoordinates.h"
#include "graphics/formats/PackedDibCheck.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/bitmaps/DrawDib.h"

namespace {

// A packed DIB locked for one drawing; valid only when it passes the block
// check, so that the platform reads nothing beyond the block.
class TLockedDib final {
 public:
  explicit TLockedDib(HGLOBAL Block) : block_(Block) {
    bytes_ = static_cast<const BYTE*>(GlobalLock(Block));
    // A failed lock stops before the check. When only the check fails, bytes_ stays set, so the
    // destructor still unlocks the block.
    valid_ = bytes_ != nullptr && CheckPackedDib(bytes_, GlobalSize(Block), layout_);
  }
  ~TLockedDib() { Unlock(); }
  // A copy would unlock the same block a second time.
  TLockedDib(const TLockedDib&) = delete;
  TLockedDib& operator=(const TLockedDib&) = delete;

  bool Valid() const { return valid_; }
  // The result of GlobalUnlock the first time, FALSE after.
  BOOL Unlock() {
    // bytes_ also records whether the lock is held, so the destructor does nothing after an
    // explicit Unlock. Header, Info and Pixels must not be used once it is cleared.
    if (bytes_ == nullptr) return FALSE;
    bytes_ = nullptr;
    return GlobalUnlock(block_);
  }
  const BITMAPINFOHEADER* Header() const { return reinterpret_cast<const BITMAPINFOHEADER*>(bytes_); }
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(bytes_); }
  const BYTE* Pixels() const { return bytes_ + layout_.DataOffset; }
  LONG Width() const { return layout_.Width; }
  LONG Height() const { return layout_.Height; }

 private:
  HGLOBAL block_;
  const BYTE* bytes_ = nullptr;
  bool valid_ = false;
  TPackedDibLayout layout_;
};

// DrawDib with a handle of its own: the result of closing it.
BOOL DrawThroughDrawDib(HDC Hdc, LONG X, LONG Y, LONG W, LONG H, const TLockedDib& Dib, LONG SX, LONG SY,
                        LONG SW, LONG SH, WORD Flags) {
  const HDRAWDIB drawDib = DrawDibOpen();
  DrawDibDraw(drawDib, Hdc, X, Y, W, H, Dib.Header(), Dib.Pixels(), SX, SY, SW, SH, Flags);
  return DrawDibClose(drawDib);
}

BOOL StretchLocked(HDC Hdc, LONG X, LONG Y, LONG W, LONG H, TLockedDib& Dib, LONG SX, LONG SY, LONG SW,
                   LONG SH) {
  SetStretchBltMode(Hdc, COLORONCOLOR);
  StretchDIBits(Hdc, X, Y, W, H, SX, SY, SW, SH, Dib.Pixels(), Dib.Info(), DIB_RGB_COLORS, SRCCOPY);
  // Unlocked only after StretchDIBits has read the header and the rows.
  return Dib.Unlock();
}

}  // namespace

BOOL PutDIB(HDC Hdc, LONG X, LONG Y, HGLOBAL Block, WORD Flags) {
  const TLockedDib dib(Block);
  if (!dib.Valid()) return FALSE;
  const HDRAWDIB drawDib = DrawDibOpen();
  if (drawDib == 0) return FALSE;
  // Kept in a variable so that the handle can be closed and the result of the drawing still
  // returned.
  const BOOL drawn = DrawDibDraw(drawDib, Hdc, X, Y, dib.Width(), dib.Height(), dib.Header(), dib.Pixels(), 0,
                                 0, dib.Width(), dib.Height(), Flags);
  DrawDibClose(drawDib);
  return drawn;
}

BOOL PutDIBStr(HDC Hdc, LONG X, LONG Y, LONG W, LONG H, HGLOBAL Block, WORD Flags) {
  const TLockedDib dib(Block);
  if (!dib.Valid()) return FALSE;
  return DrawThroughDrawDib(Hdc, X, Y, W, H, dib, 0, 0, dib.Width(), dib.Height(), Flags);
}

BOOL AdvPutDIBStr(HDC Hdc, LONG X, LONG Y, LONG W, LONG H, HGLOBAL Block, LONG SX, LONG SY, LONG SW, LONG SH,
                  WORD Flags) {
  const TLockedDib dib(Block);
  if (!dib.Valid()) return FALSE;
  // Width and height default separately: SW 0 with SH 20 takes the full width and 20 rows.
  return DrawThroughDrawDib(Hdc, X, Y, W, H, dib, SX, SY, SW == 0 ? dib.Width() : SW,
                            SH == 0 ? dib.Height() : SH, Flags);
}

BOOL PutDIBit(HDC Hdc, LONG X, LONG Y, LONG W, LONG H, HGLOBAL Block) {
  TLockedDib dib(Block);
  if (!dib.Valid()) return FALSE;
  return StretchLocked(Hdc, X, Y, W == 0 ? dib.Width() : W, H == 0 ? dib.Height() : H, dib, 0, 0, dib.Width(),
                       dib.Height());
}

BOOL PutDIBitStr(HDC Hdc, LONG X, LONG Y, LONG W, LONG H, HGLOBAL Block) {
  TLockedDib dib(Block);
  if (!dib.Valid()) return FALSE;
  return StretchLocked(Hdc, X, Y, W, H, dib, 0, 0, dib.Width(), dib.Height());
}

BOOL AdvPutDIBit(HDC Hdc, LONG X, LONG Y, LONG W, LONG H, HGLOBAL Block, LONG SX, LONG SY, LONG SW, LONG SH) {
  TLockedDib dib(Block);
  if (!dib.Valid()) return FALSE;
  return StretchLocked(Hdc, X, Y, W, H, dib, SX, SY, SW, SH);
}

BOOL StretchDIBToRect(HDC Hdc, LONG Left, LONG Top, LONG Right, LONG Bottom, HGLOBAL Block, WORD Flags) {
  LONG width = 0;
  LONG height = 0;
  {
    // The inner block releases this lock before PutDIBStr takes its own; only the size is carried
    // over.
    const TLockedDib dib(Block);
    if (!dib.Valid()) return FALSE;
    width = dib.Width();
    height = dib.Height();
  }
  // Widened first, since the difference of two LONG values may not fit in a LONG.
  const std::int64_t w = std::int64_t(Right) - Left;
  const std::int64_t h = std::int64_t(Bottom) - Top;
  std::int64_t drawnWidth = w;
  // Tries the full width first. A 200 x 100 DIB in a 100 x 100 rectangle gets height 100 / 200 *
  // 100 = 50 and fits.
  std::int64_t drawnHeight = RoundEven(double(w) / width * height);
  // Too tall, so the height sets the scale instead. A 100 x 200 DIB in a 100 x 100 rectangle would
  // need height 200; it is drawn 50 wide and 100 high.
  if (drawnHeight > h) {
    drawnHeight = h;
    drawnWidth = RoundEven(double(h) / height * width);
  }
  // Half of the unused space goes before the picture: a drawn height of 50 in 100 starts 25 below
  // Top. An odd spare pixel ends up on the right or bottom.
  return PutDIBStr(Hdc, Narrow(Left + (w - drawnWidth) / 2), Narrow(Top + (h - drawnHeight) / 2),
                   Narrow(drawnWidth), Narrow(drawnHeight), Block, Flags);
}
