// Lines drawn with a DC's pen in device coordinates: width, dash pattern
// and raster operation. One stroke carries its place in the dash pattern
// from segment to segment.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/dc/Canvas.h"

// The on and off lengths in pixels of a pen style's dashes; empty for a
// solid style. Dash styles apply to one-pixel pens only.
std::vector<int> DashesOf(UINT style);

class Stroke final {
 public:
  Stroke(const DcObject& dc, const PenObject& pen);

  bool Visible() const { return !null_; }
  int Width() const { return width_; }
  // The segment from a to b; b itself is drawn only when `includeEnd`.
  void Segment(Canvas& canvas, POINT a, POINT b, bool includeEnd);

 private:
  void Plot(Canvas& canvas, int x, int y);
  // Moves along the dash pattern as if `steps` points had been drawn.
  void Skip(long long steps);

  bool null_ = false;
  int width_ = 1;
  std::uint32_t color_ = 0;
  std::uint32_t gapColor_ = 0;
  bool opaqueGaps_ = false;
  int rop2_ = R2_COPYPEN;
  std::vector<int> dashes_;  // on, off, on, off... in pixels
  int dashIndex_ = 0;
  int dashLeft_ = 0;
};

// The device-space bounds a polyline with a pen of `width` can touch.
RECT StrokeBounds(const POINT* points, int count, int width);

// An open device polyline drawn with the DC's pen on a vector device;
// false for a DC with pixels.
bool StrokeVectors(DcObject& dc, const std::vector<POINT>& device);

// Closed device outlines, `counts` points each, filled with the DC's brush
// by its fill mode and drawn with its pen.
void FillAndOutline(DcObject& dc, const std::vector<POINT>& device, const std::vector<int>& counts);
