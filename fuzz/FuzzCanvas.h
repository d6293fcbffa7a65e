// A 32-bit memory DC for fuzz targets to draw what a reader gave.
#pragma once

#include "Gdi.h"

namespace vxfuzz {

class Canvas {
 public:
  explicit Canvas(int size) : dc_(CreateCompatibleDC(0)), bitmap_(CreateBitmap(size, size, 1, 32, nullptr)) {
    old_ = SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

}  // namespace vxfuzz
