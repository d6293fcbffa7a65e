// A 32-bit pixel surface: what a window or a device bitmap draws into.
// Pixels are 0x00RRGGBB, rows top-down, no padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Rows of 0x00RRGGBB pixels held elsewhere, `width` a row, the first of
// them being row `top` of the picture they belong to.
struct PixelRows {
  std::uint32_t* base = nullptr;
  int top = 0;
  int width = 0;

  std::uint32_t* Row(int y) const { return base + std::ptrdiff_t(y - top) * width; }
};

struct Surface {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  void Resize(int w, int h) {
    ResizeLater(w, h);
    AllocatePixels();
  }
  // The size alone, with the pixels given up: AllocatePixels makes them
  // when something first draws on, reads or shows the surface, so a window
  // sized several times before it is painted fills no memory in between.
  void ResizeLater(int w, int h) {
    width = w < 0 ? 0 : w;
    height = h < 0 ? 0 : h;
    pixels = {};
  }
  // Black pixels for the size, when there are none yet.
  void AllocatePixels() {
    const std::size_t size = static_cast<std::size_t>(width) * height;
    if (pixels.size() != size) pixels.assign(size, 0);
  }
  std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
  const std::uint32_t* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
  PixelRows Rows() { return PixelRows{pixels.data(), 0, width}; }
};
