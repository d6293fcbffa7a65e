// A DC resolved for one drawing operation: its pixels, its clip and its
// brush, with device coordinates in and clipped pixel writes out. On a
// bitmap whose pixels are packed (a DIB section), the part the operation's
// bounds touch is converted into a band of 32-bit pixels for as long as the
// operation lasts, and written back to the bits after.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/objects/GdiObjects.h"

// A brush as one DC paints it.
struct Paint {
  enum class Kind { kNone, kSolid, kPattern };
  Kind kind = Kind::kNone;
  std::uint32_t color = 0;
  const Surface* pattern = nullptr;
  bool mono = false;
  std::uint32_t foreground = 0;
  std::uint32_t background = 0;
  POINT origin;

  static Paint Solid(std::uint32_t color);
  // The pixel at a device point.
  std::uint32_t At(int x, int y) const;
};

Paint PaintFor(const DcObject& dc, const BrushObject& brush);

// Memory pixels of a packed bitmap are converted into, made for
// overwriting: a band is filled from the bitmap before it is drawn on.
struct BandMemory {
  std::unique_ptr<std::uint32_t[]> pixels;
  std::size_t size = 0;
};

class Canvas final {
 public:
  Canvas(DcObject& dc, const RECT& deviceBounds);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  bool Drawable() const { return rows_.base != nullptr && !clip_.IsEmpty(); }
  DcObject& Dc() { return dc_; }
  bool Monochrome() const { return packed_ != nullptr && packed_->Monochrome(); }

  void Pixel(int x, int y, std::uint32_t color, int rop2);
  // Pixels [x0, x1) of row y.
  void Span(int y, int x0, int x1, const Paint& paint, int rop2);
  void FillRect(const RECT& rect, const Paint& paint, int rop2);
  void PatternBlit(const RECT& rect, const Paint& paint, std::uint8_t rop3);
  bool Visible(int x, int y) const;
  std::uint32_t Read(int x, int y) const;

  // Every clipped piece of a device rectangle, in surface coordinates.
  template <typename F>
  void ForEachPiece(const RECT& deviceRect, F&& piece) const {
    const RECT r{deviceRect.left + origin_.x, deviceRect.top + origin_.y, deviceRect.right + origin_.x,
                 deviceRect.bottom + origin_.y};
    for (const RECT& c : clip_.Rects()) {
      RECT part;
      if (IntersectRect(&part, &r, &c)) piece(part);
    }
  }
  // The part of the device plane this operation may touch.
  RECT DeviceBounds() const {
    return RECT{work_.left - origin_.x, work_.top - origin_.y, work_.right - origin_.x,
                work_.bottom - origin_.y};
  }
  // The pixel at a surface point; only what the operation may touch is
  // there.
  std::uint32_t* At(int x, int y) const { return rows_.Row(y) + (x - left_); }
  POINT Origin() const { return origin_; }

 private:
  // Converts the packed bitmap's rows of work_ into band_.
  void LoadBand();

  DcObject& dc_;
  PixelRows rows_;
  int left_ = 0;  // the surface column rows_ start at
  BitmapObject* packed_ = nullptr;
  BandMemory band_;
  POINT origin_;
  Region clip_;
  RECT work_{};
};
