/*
 * Draws an ARGB bitmap into a parallelogram by walking destination pixels and asking InverseMap
 * which source pixel lies under each centre. DrawArgbBitmap chooses the path: a vector device
 * receives the picture with its alpha kept, while any other DC has the affected area copied out,
 * blended in memory and copied back by ChangeArea. Both paths share the same placement, bounds and
 * colour scaling. A flat placement must be turned away before the map is used, because SourceOf
 * divides by the determinant.
 */
#include "platform/imaging/ArgbDrawing.h"

#include <algorithm>
#include <cmath>

#include <vector>

#include "platform/gdi/dc/Mapping.h"
#include "platform/gdi/dc/VectorTarget.h"
#include "platform/gdi/regions/Region.h"

namespace {

// The destination point (x, y) as a point of the source, through the
// inverse of the affine map the parallelogram makes.
class InverseMap final {
 public:
  // Keeps the two edges that leave the upper-left corner: a runs to the upper-right corner, b to
  // the lower-left one. Their cross product is 0 when the edges are parallel or one has no length,
  // and then no inverse exists.
  InverseMap(const TArgbPlacement& placement) : origin_(placement.Corners[0]), source_(placement.Source) {
    const POINT& a = placement.Corners[0];
    ax_ = placement.Corners[1].x - a.x;
    ay_ = placement.Corners[1].y - a.y;
    bx_ = placement.Corners[2].x - a.x;
    by_ = placement.Corners[2].y - a.y;
    determinant_ = double(ax_) * by_ - double(ay_) * bx_;
  }
  bool Flat() const { return determinant_ == 0; }
  // False outside the source rectangle.
  bool SourceOf(double x, double y, int& sx, int& sy) const {
    const double dx = x - origin_.x;
    const double dy = y - origin_.y;
    // Solves point = origin + u * a + v * b for u and v. With a 4 by 4 square at (1, 1) and a 2 by
    // 2 source, the centre (3.5, 1.5) gives u = 0.625 and v = 0.125, so source column 1, row 0.
    const double u = (dx * by_ - dy * bx_) / determinant_;
    const double v = (dy * ax_ - dx * ay_) / determinant_;
    // The upper ends are excluded, so neighbouring placements that share an edge do not both claim
    // a point on it.
    if (u < 0 || u >= 1 || v < 0 || v >= 1) return false;
    sx = source_.left + int(std::floor(u * (source_.right - source_.left)));
    sy = source_.top + int(std::floor(v * (source_.bottom - source_.top)));
    return true;
  }

 private:
  POINT origin_;
  RECT source_;
  LONG ax_ = 0, ay_ = 0, bx_ = 0, by_ = 0;
  double determinant_ = 0;
};

RECT BoundsOf(const TArgbPlacement& placement) {
  const POINT* c = placement.Corners;
  // Only three corners are given; the fourth is upper-right plus lower-left minus upper-left, so
  // (1, 1), (5, 1) and (1, 5) give (5, 5).
  const LONG fourthX = c[1].x + c[2].x - c[0].x;
  const LONG fourthY = c[1].y + c[2].y - c[0].y;
  return RECT{std::min({c[0].x, c[1].x, c[2].x, fourthX}), std::min({c[0].y, c[1].y, c[2].y, fourthY}),
              std::max({c[0].x, c[1].x, c[2].x, fourthX}), std::max({c[0].y, c[1].y, c[2].y, fourthY})};
}

std::uint32_t Scaled(std::uint32_t pixel, const TColorScales& scales) {
  const auto channel = [pixel](int shift, float factor) {
    const float value = float((pixel >> shift) & 0xFF) * factor;
    // Rounded and then held to a byte so that no channel spills into its neighbour: alpha 0x80
    // scaled by 2 is 256 and becomes 255.
    return std::uint32_t(std::clamp(std::lround(value), 0l, 255l)) << shift;
  };
  return channel(24, scales.Alpha) | channel(16, scales.Red) | channel(8, scales.Green) |
         channel(0, scales.Blue);
}

std::uint32_t Blended(std::uint32_t source, std::uint32_t below) {
  const std::uint32_t alpha = source >> 24;
  if (alpha == 255) return source & 0xFFFFFF;
  const auto channel = [&](int shift) {
    const std::uint32_t s = (source >> shift) & 0xFF;
    const std::uint32_t d = (below >> shift) & 0xFF;
    // Adding 127 before the division rounds to the nearest value. Source 0 at alpha 128 over 255
    // gives (255 * 127 + 127) / 255 = 127. The top byte of the result stays 0.
    return ((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

// Mirrored, rotated and sheared placements all fail this test, as does one without width or
// height.
bool Upright(const TArgbPlacement& placement) {
  const POINT* c = placement.Corners;
  return c[1].y == c[0].y && c[2].x == c[0].x && c[1].x > c[0].x && c[2].y > c[0].y;
}

// The picture handed to a vector device with its alpha: an upright
// placement at the picture's own resolution, any other as the pixels of
// its bounds.
void DrawOnVectors(VectorTarget& target, const DcObject& dc, const TArgbBitmap& bitmap,
                   const TArgbPlacement& placement, const std::optional<TColorScales>& scales,
                   const InverseMap& map) {
  const RECT bounds = BoundsOf(placement);
  const RECT& source = placement.Source;
  const RECT picture{0, 0, bitmap.Width(), bitmap.Height()};
  RECT inside;
  // The source must also lie wholly within the picture, because the copy below indexes rows and
  // columns without checking them.
  if (Upright(placement) && IntersectRect(&inside, &source, &picture) && EqualRect(&inside, &source)) {
    const int width = source.right - source.left;
    const int height = source.bottom - source.top;
    std::vector<std::uint32_t> pixels;
    pixels.reserve(std::size_t(width) * std::size_t(height));
    for (int y = source.top; y < source.bottom; ++y)
      for (int x = source.left; x < source.right; ++x)
        pixels.push_back(scales ? Scaled(bitmap.Row(y)[x], *scales) : bitmap.Row(y)[x]);
    target.Picture(dc, VectorPicture{width, height, pixels.data(), true}, ToDeviceRect(dc.state, bounds));
    return;
  }
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  if (width <= 0 || height <= 0 || std::int64_t(width) * height > kMaxArgbPixels) return;
  // Pixels start transparent, so the parts of the bounds outside the parallelogram or the picture
  // leave the page as it was.
  std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int sx, sy;
      if (!map.SourceOf(bounds.left + x + 0.5, bounds.top + y + 0.5, sx, sy) || sx < 0 || sy < 0 ||
          sx >= bitmap.Width() || sy >= bitmap.Height())
        continue;
      const std::uint32_t pixel = bitmap.Row(sy)[sx];
      pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = scales ? Scaled(pixel, *scales) : pixel;
    }
  target.Picture(dc, VectorPicture{width, height, pixels.data(), true}, ToDeviceRect(dc.state, bounds));
}

// The pixels of `area` in the DC, changed by `change` and put back.
template <typename Change>
bool ChangeArea(HDC dc, const RECT& area, Change&& change) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  std::unique_ptr<TArgbBitmap> copy = TArgbBitmap::Create(width, height);
  const HDC memory = CreateCompatibleDC(dc);
  // Either allocation may have failed; the bitmap frees itself, but the memory DC has to be
  // deleted by hand.
  if (!copy || memory == 0) {
    if (memory != 0) DeleteDC(memory);
    return false;
  }
  const HGDIOBJ old = SelectObject(memory, copy->Handle());
  bool done = BitBlt(memory, 0, 0, width, height, dc, area.left, area.top, SRCCOPY) != 0;
  if (done) {
    change(*copy);
    done = BitBlt(dc, area.left, area.top, width, height, memory, 0, 0, SRCCOPY) != 0;
  }
  // The bitmap has to leave the DC before it is destroyed, since GDI does not delete a bitmap that
  // is still selected.
  SelectObject(memory, old);
  DeleteDC(memory);
  return done;
}

}  // namespace

TArgbPlacement PlacementInRect(int x, int y, int width, int height, const RECT& source) {
  return TArgbPlacement{{POINT{x, y}, POINT{x + width, y}, POINT{x, y + height}}, source};
}

bool DrawArgbBitmap(HDC dc, const TArgbBitmap& bitmap, const TArgbPlacement& placement,
                    const std::optional<TColorScales>& scales) {
  const InverseMap map(placement);
  const DcObject* d = FindDc(dc);
  // A vector device takes the whole picture, so the clip box is not consulted here.
  if (VectorTarget* vectors = d != nullptr ? VectorTargetOf(*d) : nullptr) {
    if (!map.Flat()) DrawOnVectors(*vectors, *d, bitmap, placement, scales, map);
    return true;
  }
  RECT area = BoundsOf(placement);
  RECT clip;
  // Cutting the area down to the clip box limits how many pixels are copied and blended. An area
  // that misses it counts as success with nothing drawn.
  if (map.Flat() || GetClipBox(dc, &clip) == ERROR || !IntersectRect(&area, &area, &clip)) return true;
  return ChangeArea(dc, area, [&](TArgbBitmap& copy) {
    for (int y = 0; y < copy.Height(); ++y) {
      std::uint32_t* row = copy.Row(y);
      for (int x = 0; x < copy.Width(); ++x) {
        int sx, sy;
        // The area may start inside the placement after clipping, so its own left and top are
        // added to get the centre in the coordinates the map uses.
        if (!map.SourceOf(area.left + x + 0.5, area.top + y + 0.5, sx, sy) || sx < 0 || sy < 0 ||
            sx >= bitmap.Width() || sy >= bitmap.Height())
          continue;
        const std::uint32_t pixel = bitmap.Row(sy)[sx];
        row[x] = Blended(scales ? Scaled(pixel, *scales) : pixel, row[x]);
      }
    }
  });
}
