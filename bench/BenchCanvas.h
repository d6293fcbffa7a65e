// A memory DC drawing into a 32-bit DIB section, for the benchmarks that
// draw.
#pragma once

#include "platform/base/BitmapHeaders.h"
#include "platform/gdi/Gdi.h"

// Owns the DC and its bitmap for the object's lifetime, so a handle from dc() must not outlive it.
class BenchCanvas {
 public:
  BenchCanvas(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = kBitmapInfoHeaderSize;
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows top-down, with row 0 first in memory.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc_ = CreateCompatibleDC(0);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, 0, 0);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~BenchCanvas() {
    // A bitmap should not be deleted while selected into a DC, so the old one goes back first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }

 private:
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
};
