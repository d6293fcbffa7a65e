// A white surface with a DC on it, for drawing metafiles and reading pixels.
#pragma once

#include <cstdint>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/dc/SurfaceDC.h"

class TestCanvas final {
 public:
  explicit TestCanvas(int width = 100, int height = 100) {
    surface_.Resize(width, height);
    for (std::uint32_t& p : surface_.pixels) p = 0xFFFFFF;
    dc_ = CreateSurfaceDC(&surface_, POINT{0, 0}, Region(RECT{0, 0, width, height}));
  }
  // The DC draws into surface_, so it is destroyed here in the body, while that member is still
  // alive.
  ~TestCanvas() { DestroySurfaceDC(dc_); }
  // A copy would hold the same DC handle, and both destructors would destroy it.
  TestCanvas(const TestCanvas&) = delete;
  TestCanvas& operator=(const TestCanvas&) = delete;

  HDC dc() const { return dc_; }
  const Surface& surface() const { return surface_; }
  // Pixels are stored row by row, so (2, 3) on a canvas 100 wide is index 302. Nothing checks the
  // range: keep x and y inside the surface.
  COLORREF At(int x, int y) const { return ColorOf(surface_.pixels[std::size_t(y * surface_.width + x)]); }
  int CountOf(COLORREF color) const {
    int n = 0;
    for (const std::uint32_t p : surface_.pixels) n += ColorOf(p) == color;
    return n;
  }

 private:
  // A surface pixel is 0xRRGGBB but a COLORREF holds red in its low byte: 0xFF0000 becomes
  // 0x0000FF, which is kRed.
  static COLORREF ColorOf(std::uint32_t p) { return RGB(BYTE(p >> 16), BYTE(p >> 8), BYTE(p)); }
  Surface surface_;
  HDC dc_ = 0;
};

// The colours the tests draw with.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

struct Probe {
  int x;
  int y;
  COLORREF color;
};
