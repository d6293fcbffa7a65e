// A text laid out as DrawText lays it out, kept to be drawn again: a text
// drawn several times into rectangles of one size (a halo at its offsets, a
// label at every frame) is broken into lines once.
#pragma once

#include <memory>
#include <string_view>

#include "platform/base/WinTypes.h"

class DrawTextLayout {
 public:
  // The tab interval, in average character widths, unless one is given.
  static constexpr int kDefaultTabChars = 8;

  // Nothing to draw.
  DrawTextLayout();
  // The text in the DC's font with DrawText's format flags, for rectangles
  // of `rect`'s size. Unless it measures (DT_CALCRECT) or draws unclipped
  // (DT_NOCLIP), the layout stops at the first line that would start below
  // the rectangle: what lies there never shows.
  DrawTextLayout(HDC dc, std::u16string_view text, const RECT& rect, UINT format,
                 int tabChars = kDefaultTabChars);
  // 8-bit text, read as DrawTextA reads it.
  static DrawTextLayout OfAnsi(HDC dc, const char* text, int count, const RECT& rect, UINT format);
  DrawTextLayout(DrawTextLayout&&) noexcept;
  DrawTextLayout& operator=(DrawTextLayout&&) noexcept;
  ~DrawTextLayout();

  // Draws the lines into `rect`, of the size laid out for, as DrawText does
  // (with DT_CALCRECT it sets the rectangle's right and bottom instead);
  // returns the height of the lines laid out.
  int Draw(HDC dc, RECT& rect) const;

 private:
  struct Lines;
  std::unique_ptr<Lines> lines_;
};
