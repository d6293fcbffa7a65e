// A memory DC drawing into a top-down 32-bit DIB section whose pixels the
// tests read directly.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi/Gdi.h"

// Owns a memory DC and the DIB section selected into it, so that what GDI draws can be read back
// as plain 32-bit pixels. The constructor creates both and paints the whole area with the fill
// colour. Copying is deleted because two canvases would otherwise release the same handles.
class DibCanvas final {
 public:
  DibCanvas(int width, int height, COLORREF fill = RGB(255, 255, 255)) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = kBitmapInfoHeaderSize;
    info.bmiHeader.biWidth = width;
    // A negative height puts row 0 at the top, so y * width_ + x finds the pixel GDI calls (x, y);
    // rows of 32-bit pixels need no padding.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc_ = CreateCompatibleDC(0);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), 0, 0);
    old_ = SelectObject(dc_, bitmap_);
    const HBRUSH brush = CreateSolidBrush(fill);
    const RECT all{0, 0, width, height};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }
  ~DibCanvas() {
    // A bitmap cannot be deleted properly while a DC holds it, so the old one goes back first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  // 0x00RRGGBB as stored in the section.
  std::uint32_t At(int x, int y) const { return bits_[y * width_ + x] & 0xFFFFFF; }
  std::uint32_t* Bits() { return bits_; }
  // The pixel is 0x00RRGGBB, not a COLORREF: red drawn as RGB(255, 0, 0) is counted with 0xFF0000.
  int CountOf(std::uint32_t pixel) const {
    int n = 0;
    for (int i = 0; i < width_ * height_; ++i) n += (bits_[i] & 0xFFFFFF) == pixel;
    return n;
  }

 private:
  int width_;
  int height_;
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
  std::uint32_t* bits_ = nullptr;
};

// The pixels of one row as characters: '#' for `ink`, '.' otherwise.
inline std::string RowOf(const DibCanvas& canvas, int y, int width, std::uint32_t ink) {
  std::string row;
  for (int x = 0; x < width; ++x) row += canvas.At(x, y) == ink ? '#' : '.';
  return row;
}

// FillRect leaves out the right and bottom edges: {0, 0, 2, 1} colours two pixels.
inline void Fill(HDC dc, RECT r, COLORREF color) {
  const HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}
