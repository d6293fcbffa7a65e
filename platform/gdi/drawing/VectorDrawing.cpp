/*
 * Translates the DC's brush, pen and pixel buffers into calls on a VectorTarget. Brushes become a
 * solid fill or a repeated tile, pens a stroke with colour, width and dashes, and pixels a picture
 * with alpha. PaintFor and ResolveColor settle the colours before the target sees them.
 */
#include "platform/gdi/drawing/VectorDrawing.h"

#include <algorithm>

#include "platform/gdi/dc/Canvas.h"
#include "platform/gdi/dc/Mapping.h"
#include "platform/gdi/drawing/Strokes.h"
#include "platform/gdi/objects/Palettes.h"

void FillWithBrush(VectorTarget& target, const DcObject& dc, const VectorPath& path, const BrushObject& brush,
                   bool winding) {
  const Paint paint = PaintFor(dc, brush);
  if (path.Empty() || paint.kind == Paint::Kind::kNone) return;
  if (paint.kind == Paint::Kind::kSolid) return target.Fill(dc, path, paint.color, winding);
  // One period of the pattern as the DC paints it, anchored at device (0, 0).
  const int width = paint.pattern->width;
  const int height = paint.pattern->height;
  // The tile is filled row by row from the top, and its memory lasts only until this function
  // returns.
  std::vector<std::uint32_t> tile;
  tile.reserve(std::size_t(width) * std::size_t(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) tile.push_back(paint.At(x, y));
  target.FillTiled(dc, path, VectorPicture{width, height, tile.data(), false}, winding);
}

int PenWidth(const DcObject& dc) {
  const PenObject& pen = CurrentPen(dc);
  // A pen that maps to less than one device pixel still draws one pixel wide, which leaves 0 free
  // to mean a null pen.
  return pen.style == PS_NULL ? 0 : std::max(1, DeviceWidth(dc.state, pen.width));
}

void OutlineWithPen(VectorTarget& target, const DcObject& dc, const VectorPath& path) {
  const int width = PenWidth(dc);
  if (width == 0 || path.Empty()) return;
  const PenObject& pen = CurrentPen(dc);
  target.Stroke(dc, path, ResolveColor(dc, pen.color), width,
                width == 1 ? DashesOf(pen.style) : std::vector<int>{});
}

void DrawPixels(VectorTarget& target, const DcObject& dc, std::vector<std::uint32_t> pixels, int width,
                int height, const RECT& device, bool mirrorX, bool mirrorY, std::uint32_t missing) {
  if (width <= 0 || height <= 0 || pixels.size() < std::size_t(width) * std::size_t(height)) return;
  bool holes = false;
  // The test against `missing` has to see the pixel before its alpha is set. A hole becomes 0,
  // fully transparent, and 0x00FF0000 becomes 0xFFFF0000, opaque red.
  for (std::uint32_t& pixel : pixels) {
    holes = holes || pixel == missing;
    pixel = pixel == missing ? 0 : pixel | 0xFF000000u;
  }
  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = pixels.data() + std::size_t(y) * std::size_t(width);
    if (mirrorX) std::reverse(row, row + width);
  }
  if (mirrorY) {
    // Swapping rows from both ends towards the middle stops at half the height; the middle row of
    // an odd height stays in place.
    for (int y = 0; y < height / 2; ++y)
      std::swap_ranges(pixels.begin() + std::ptrdiff_t(y) * width,
                       pixels.begin() + std::ptrdiff_t(y + 1) * width,
                       pixels.begin() + std::ptrdiff_t(height - 1 - y) * width);
  }
  target.Picture(dc, VectorPicture{width, height, pixels.data(), holes}, device);
}
