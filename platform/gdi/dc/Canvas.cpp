/*
 * Paints solid colours and patterns into a DC's target through raster operations, confined to the
 * clip. Callers give device coordinates; adding the DC's origin turns them into surface
 * coordinates, in which the clip and the pixel rows are kept. An ordinary surface is written in
 * place. A packed bitmap is first read into a band of 32-bit pixels, drawn on there, and written
 * back when the canvas is destroyed, so its changes appear only then.
 */
#include "platform/gdi/dc/Canvas.h"

#include <algorithm>
#include <utility>

#include "platform/gdi/dc/DeviceContext.h"
#include "platform/gdi/drawing/Rop.h"
#include "platform/gdi/objects/Palettes.h"

namespace {

// The memory of the last band, kept for the thread's next one so that large
// operations do not map in fresh pages every time. A canvas holds it while
// it lives; one made meanwhile finds none and makes its own.
thread_local BandMemory tSpareBand;

// The remainder takes the sign of `value`, so negatives are moved up: -1 in a size of 8 gives 7.
// `size` must be above zero, which PaintFor checks for patterns.
int Wrap(int value, int size) {
  const int m = value % size;
  return m < 0 ? m + size : m;
}

}  // namespace

Paint Paint::Solid(std::uint32_t color) {
  Paint paint;
  paint.kind = Kind::kSolid;
  paint.color = color;
  return paint;
}

std::uint32_t Paint::At(int x, int y) const {
  if (kind != Kind::kPattern) return color;
  const std::uint32_t p =
      pattern->Row(Wrap(y - origin.y, pattern->height))[Wrap(x - origin.x, pattern->width)];
  if (!mono) return p;
  return p == 0 ? foreground : background;
}

// A pattern paint points into the brush, which must outlive it. A pattern brush with an empty
// pattern falls through to its plain colour.
Paint PaintFor(const DcObject& dc, const BrushObject& brush) {
  Paint paint;
  if (brush.style == BS_NULL) return paint;
  if (brush.style == BS_PATTERN && brush.pattern.width > 0 && brush.pattern.height > 0) {
    paint.kind = Paint::Kind::kPattern;
    paint.pattern = &brush.pattern;
    paint.mono = brush.monoPattern;
    paint.foreground = ResolveColor(dc, dc.state.textColor);
    paint.background = ResolveColor(dc, dc.state.bkColor);
    paint.origin = dc.state.brushOrigin;
    return paint;
  }
  return Paint::Solid(ResolveColor(dc, brush.color));
}

Canvas::Canvas(DcObject& dc, const RECT& deviceBounds) : dc_(dc), packed_(TargetPackedBitmap(dc)) {
  origin_ = dc.origin;
  const Region clip = SurfaceClip(dc);
  RECT bounds = deviceBounds;
  OffsetRect(&bounds, origin_.x, origin_.y);
  const RECT box = clip.Bounds();
  if (!IntersectRect(&work_, &bounds, &box)) {
    // Nothing to draw: no band is loaded, so the destructor writes nothing back.
    work_ = RECT{};
    return;
  }
  clip_ = clip.Intersect(work_);
  if (packed_ != nullptr) {
    LoadBand();
  } else if (Surface* surface = TargetSurface(dc)) {
    rows_ = surface->Rows();
  }
}

Canvas::~Canvas() {
  if (!band_.pixels) return;
  // The whole work area goes back, clipped pixels included; those still hold what LoadBand read.
  // This must precede the move below, as rows_ points into the band.
  packed_->WriteRows(work_, rows_);
  if (band_.size > tSpareBand.size) tSpareBand = std::move(band_);
}

void Canvas::LoadBand() {
  const int width = work_.right - work_.left;
  const std::size_t size = std::size_t(width) * std::size_t(work_.bottom - work_.top);
  band_ = std::exchange(tSpareBand, {});
  // Left uninitialised because the loop below fills each row. A work area of 5 by 10 needs 50
  // pixels, and a larger spare serves as it is.
  if (band_.size < size) band_ = {std::make_unique_for_overwrite<std::uint32_t[]>(size), size};
  rows_ = PixelRows{band_.pixels.get(), int(work_.top), width};
  left_ = work_.left;
  for (int y = work_.top; y < work_.bottom; ++y) packed_->ReadRow(y, left_, width, rows_.Row(y));
}

bool Canvas::Visible(int x, int y) const { return clip_.Contains(x + origin_.x, y + origin_.y); }

// There is no clip test here, so the point must lie in the work area: a band holds nothing outside
// it.
std::uint32_t Canvas::Read(int x, int y) const { return *At(x + origin_.x, y + origin_.y); }

void Canvas::Pixel(int x, int y, std::uint32_t color, int rop2) {
  if (!Visible(x, y)) return;
  std::uint32_t& d = *At(x + origin_.x, y + origin_.y);
  d = ApplyRop2(rop2, color, d);
}

// x1 is excluded: 3 to 7 paints columns 3 to 6.
void Canvas::Span(int y, int x0, int x1, const Paint& paint, int rop2) {
  if (paint.kind == Paint::Kind::kNone || x1 <= x0) return;
  FillRect(RECT{x0, y, x1, y + 1}, paint, rop2);
}

void Canvas::FillRect(const RECT& rect, const Paint& paint, int rop2) {
  if (paint.kind == Paint::Kind::kNone) return;
  ForEachPiece(rect, [&](const RECT& part) {
    for (int sy = part.top; sy < part.bottom; ++sy) {
      std::uint32_t* row = At(part.left, sy);
      // A plain copy ignores the old pixels, so the row can be filled at once.
      if (paint.kind == Paint::Kind::kSolid && rop2 == R2_COPYPEN) {
        std::fill(row, row + (part.right - part.left), paint.color);
        continue;
      }
      for (int sx = part.left; sx < part.right; ++sx, ++row)
        *row = ApplyRop2(rop2, paint.At(sx - origin_.x, sy - origin_.y), *row);
    }
  });
}

// The source operand is passed as 0, so this suits codes that use just the pattern and the
// destination.
void Canvas::PatternBlit(const RECT& rect, const Paint& paint, std::uint8_t rop3) {
  ForEachPiece(rect, [&](const RECT& part) {
    for (int sy = part.top; sy < part.bottom; ++sy) {
      std::uint32_t* row = At(part.left, sy);
      for (int sx = part.left; sx < part.right; ++sx, ++row)
        *row = ApplyRop3(rop3, paint.At(sx - origin_.x, sy - origin_.y), 0, *row);
    }
  });
}
