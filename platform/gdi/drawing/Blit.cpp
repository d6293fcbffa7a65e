#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/gdi/bitmaps/DibFormat.h"
#include "platform/gdi/bitmaps/NearestRows.h"
#include "platform/gdi/dc/Canvas.h"
#include "platform/gdi/dc/DeviceContext.h"
#include "platform/gdi/dc/Mapping.h"
#include "platform/gdi/drawing/Rop.h"
#include "platform/gdi/drawing/VectorDrawing.h"
#include "platform/gdi/objects/Palettes.h"

namespace {

// Marks a source pixel outside its surface: nothing is drawn for it.
constexpr std::uint32_t kNoPixel = 0xFF000000;

// Where a transfer goes and which source pixels feed it. A negative
// extent on one side but not the other mirrors along that axis.
struct Transfer {
  RECT target;  // device coordinates, normalized
  bool mirrorX = false;
  bool mirrorY = false;
  int sourceWidth = 0;
  int sourceHeight = 0;
  std::uint8_t rop3 = 0xCC;
};

// Transfers larger than this on a side are refused, so that work buffers
// stay bounded whatever coordinates a caller passes.
constexpr int kMaxExtent = 1 << 16;

bool Bounded(const Transfer& t) {
  return t.target.right - t.target.left <= kMaxExtent && t.target.bottom - t.target.top <= kMaxExtent &&
         t.sourceWidth <= kMaxExtent && t.sourceHeight <= kMaxExtent;
}

Transfer MakeTransfer(const DcState& state, int x, int y, int width, int height, int sourceWidth,
                      int sourceHeight, DWORD rop) {
  const POINT a = ToDevice(state, POINT{x, y});
  const POINT b = ToDevice(state, POINT{x + width, y + height});
  Transfer t;
  t.target = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  t.mirrorX = (b.x < a.x) != (sourceWidth < 0);
  t.mirrorY = (b.y < a.y) != (sourceHeight < 0);
  t.sourceWidth = std::abs(sourceWidth);
  t.sourceHeight = std::abs(sourceHeight);
  t.rop3 = std::uint8_t(rop >> 16);
  return t;
}

// Runs a transfer; `row(sy)` gives sourceWidth pixels of source row sy
// (0 = top of the source rectangle) or null when that row has no data.
// With `wholeRows` no pixel of a row given is kNoPixel, and a copy picks
// its pixels without looking at them.
template <typename RowFetch>
void Run(Canvas& canvas, const Transfer& t, const Paint& paint, bool wholeRows, RowFetch&& row) {
  const int w = t.target.right - t.target.left;
  const int h = t.target.bottom - t.target.top;
  if (w <= 0 || h <= 0 || t.sourceWidth <= 0 || t.sourceHeight <= 0) return;
  const POINT origin = canvas.Origin();
  std::vector<std::int32_t> columns(static_cast<std::size_t>(w));
  for (int u = 0; u < w; ++u) {
    const int sx = int((long long)u * t.sourceWidth / w);
    columns[std::size_t(u)] = t.mirrorX ? t.sourceWidth - 1 - sx : sx;
  }
  const bool copy = t.rop3 == 0xCC;
  canvas.ForEachPiece(t.target, [&](const RECT& part) {
    const int count = int(part.right - part.left);
    const TNearestRow<std::uint32_t> picker(columns.data() + (part.left - origin.x - t.target.left),
                                            copy && wholeRows ? count : 0, t.sourceWidth);
    int pickedRow = -1;  // the source row the piece's row above was picked from
    for (int sy = part.top; sy < part.bottom; ++sy) {
      const int v = sy - origin.y - t.target.top;
      int sourceRow = int((long long)v * t.sourceHeight / h);
      if (t.mirrorY) sourceRow = t.sourceHeight - 1 - sourceRow;
      const std::uint32_t* source = row(sourceRow);
      if (source == nullptr) {
        pickedRow = -1;
        continue;
      }
      std::uint32_t* out = canvas.At(part.left, sy);
      if (copy && wholeRows) {
        if (pickedRow == sourceRow) {
          std::memcpy(out, canvas.At(part.left, sy - 1), sizeof(std::uint32_t) * std::size_t(count));
        } else {
          picker.Pick(source, out);
        }
        pickedRow = sourceRow;
        continue;
      }
      if (copy) {
        for (int sx = part.left; sx < part.right; ++sx, ++out) {
          const std::uint32_t s = source[columns[std::size_t(sx - origin.x - t.target.left)]];
          if (s != kNoPixel) *out = s;
        }
        continue;
      }
      for (int sx = part.left; sx < part.right; ++sx, ++out) {
        const std::uint32_t s = source[columns[std::size_t(sx - origin.x - t.target.left)]];
        if (s == kNoPixel) continue;
        *out = ApplyRop3(t.rop3, paint.At(sx - origin.x, sy - origin.y), s, *out);
      }
    }
  });
}

// How source pixels that land on one target pixel combine when a transfer
// shrinks: the stretch mode's rule.
enum class Shrink { kDelete, kAnd, kOr, kAverage };

Shrink ShrinkFor(int stretchMode) {
  switch (stretchMode) {
    case BLACKONWHITE:
      return Shrink::kAnd;
    case WHITEONBLACK:
      return Shrink::kOr;
    case HALFTONE:
      return Shrink::kAverage;
    default:
      return Shrink::kDelete;
  }
}

struct Combiner {
  std::uint32_t all = kPixelMask;
  std::uint32_t any = 0;
  std::uint32_t red = 0;
  std::uint32_t green = 0;
  std::uint32_t blue = 0;
  std::uint32_t count = 0;

  void Add(std::uint32_t p) {
    if (p == kNoPixel) return;
    all &= p;
    any |= p;
    red += (p >> 16) & 0xFF;
    green += (p >> 8) & 0xFF;
    blue += p & 0xFF;
    ++count;
  }
  void Merge(const Combiner& o) {
    all &= o.all;
    any |= o.any;
    red += o.red;
    green += o.green;
    blue += o.blue;
    count += o.count;
  }
  std::uint32_t Result(Shrink mode) const {
    if (count == 0) return kNoPixel;
    switch (mode) {
      case Shrink::kAnd:
        return all;
      case Shrink::kOr:
        return any;
      default: {
        const std::uint32_t half = count / 2;
        return (((red + half) / count) << 16) | (((green + half) / count) << 8) | ((blue + half) / count);
      }
    }
  }
};

// Source index range [first, end) that target index i of n covers.
std::pair<int, int> Block(int i, int n, int sourceSize) {
  const int first = int((long long)i * sourceSize / n);
  const int end = std::max(first + 1, int((long long)(i + 1) * sourceSize / n));
  return {first, end};
}

// Runs a transfer; where it shrinks and the stretch mode combines, the
// source is first reduced to the target's size by that rule.
template <typename RowFetch>
void RunStretched(Canvas& canvas, const Transfer& t, const Paint& paint, int stretchMode, bool wholeRows,
                  RowFetch&& row) {
  const int w = t.target.right - t.target.left;
  const int h = t.target.bottom - t.target.top;
  const Shrink mode = ShrinkFor(stretchMode);
  if (mode == Shrink::kDelete || (t.sourceWidth <= w && t.sourceHeight <= h) || w <= 0 || h <= 0) {
    Run(canvas, t, paint, wholeRows, row);
    return;
  }
  const int outW = std::min(w, t.sourceWidth);
  const int outH = std::min(h, t.sourceHeight);
  std::vector<std::uint32_t> reduced(std::size_t(outW) * std::size_t(outH));
  std::vector<Combiner> columns(static_cast<std::size_t>(t.sourceWidth));
  for (int v = 0; v < outH; ++v) {
    std::fill(columns.begin(), columns.end(), Combiner{});
    const auto [firstRow, endRow] = Block(v, outH, t.sourceHeight);
    for (int r = firstRow; r < endRow; ++r) {
      const std::uint32_t* source = row(r);
      if (source == nullptr) continue;
      for (int x = 0; x < t.sourceWidth; ++x) columns[std::size_t(x)].Add(source[x]);
    }
    for (int u = 0; u < outW; ++u) {
      Combiner pixel;
      const auto [firstColumn, endColumn] = Block(u, outW, t.sourceWidth);
      for (int x = firstColumn; x < endColumn; ++x) pixel.Merge(columns[std::size_t(x)]);
      reduced[std::size_t(v) * std::size_t(outW) + std::size_t(u)] = pixel.Result(mode);
    }
  }
  Transfer shrunk = t;
  shrunk.sourceWidth = outW;
  shrunk.sourceHeight = outH;
  Run(canvas, shrunk, paint, false,
      [&](int r) { return reduced.data() + std::size_t(r) * std::size_t(outW); });
}

// The source rectangle of a DC copied out, converted for the destination
// when one side is monochrome and the other is not. The source's clip does
// not limit what is read.
std::vector<std::uint32_t> ReadSource(const DcObject& source, const DcObject& target, bool targetMono,
                                      RECT rect) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), kNoPixel);
  const BitmapObject* sourceBitmap = source.memory ? CurrentBitmap(source) : nullptr;
  const bool sourceMono = sourceBitmap != nullptr && sourceBitmap->Monochrome();
  const std::uint32_t foreground = ResolveColor(target, target.state.textColor);
  const std::uint32_t background = ResolveColor(target, target.state.bkColor);
  const std::uint32_t sourceBackground = ResolveColor(source, source.state.bkColor);
  // The part of the rectangle on the source's pixels, in surface coordinates.
  OffsetRect(&rect, source.origin.x, source.origin.y);
  const SIZE size = TargetSize(source);
  const RECT bounds{0, 0, size.cx, size.cy};
  RECT inside;
  if (!IntersectRect(&inside, &rect, &bounds)) return pixels;
  for (int sy = inside.top; sy < inside.bottom; ++sy) {
    std::uint32_t* out =
        pixels.data() + std::size_t(sy - rect.top) * std::size_t(width) + (inside.left - rect.left);
    const int count = inside.right - inside.left;
    ReadTargetRow(source, sy, inside.left, count, out);
    if (sourceMono == targetMono) continue;
    for (int x = 0; x < count; ++x) {
      if (sourceMono) {
        out[x] = out[x] == 0 ? foreground : background;
      } else {
        out[x] = out[x] == sourceBackground ? kPixelMask : 0;
      }
    }
  }
  return pixels;
}

Paint PatternOf(const DcObject& dc, std::uint8_t rop3) {
  if (!Rop3UsesPattern(rop3)) return Paint::Solid(0);
  return PaintFor(dc, CurrentBrush(dc));
}

// A DIB handed in by the caller; rows are numbered from the top of the
// picture. Rows outside [firstRow, firstRow + rowCount) hold no data.
struct DibSource {
  const DibLayout& layout;
  const BYTE* bits;
  int firstRow;  // the picture row of the first stored row
  int rowCount;
  bool bandFromBottom;

  const BYTE* Row(int pictureRow) const {
    if (pictureRow < firstRow || pictureRow >= firstRow + rowCount) return nullptr;
    const int index = pictureRow - firstRow;
    const int stored = bandFromBottom ? rowCount - 1 - index : index;
    return bits + layout.stride * std::size_t(stored);
  }
};

// A DIB's rectangle as a picture of its own on a vector device; only a
// copy has a meaning there.
void DrawDibVectors(VectorTarget& target, const DcObject& d, const Transfer& t, const DibSource& dib,
                    int sourceX, int sourceTop) {
  const int sw = t.sourceWidth;
  const int sh = t.sourceHeight;
  if (t.rop3 != 0xCC || sw <= 0 || sh <= 0) return;
  std::vector<std::uint32_t> pixels(std::size_t(sw) * std::size_t(sh), kNoPixel);
  const int first = std::max(0, sourceX);
  const int end = std::min(sourceX + sw, dib.layout.width);
  for (int r = 0; r < sh && end > first; ++r) {
    const int pictureRow = sourceTop + r;
    const BYTE* row = pictureRow >= 0 && pictureRow < dib.layout.height ? dib.Row(pictureRow) : nullptr;
    if (row != nullptr)
      DecodeDibRow(dib.layout, row, first, end - first,
                   pixels.data() + std::size_t(r) * std::size_t(sw) + (first - sourceX));
  }
  DrawPixels(target, d, std::move(pixels), sw, sh, t.target, t.mirrorX, t.mirrorY, kNoPixel);
}

// Copies a DIB's rectangle (picture rows from the top) to the DC.
void DrawDibRect(DcObject& d, const Transfer& t, const DibSource& dib, int sourceX, int sourceTop) {
  if (VectorTarget* vectors = VectorTargetOf(d))
    return DrawDibVectors(*vectors, d, t, dib, sourceX, sourceTop);
  Canvas canvas(d, t.target);
  if (!canvas.Drawable()) return;
  const int sw = t.sourceWidth;
  const int sh = t.sourceHeight;
  const bool straight = !t.mirrorX && !t.mirrorY && sw == t.target.right - t.target.left &&
                        sh == t.target.bottom - t.target.top && t.rop3 == 0xCC;
  const POINT origin = canvas.Origin();
  if (straight) {
    canvas.ForEachPiece(t.target, [&](const RECT& part) {
      for (int sy = part.top; sy < part.bottom; ++sy) {
        const int pictureRow = sourceTop + (sy - origin.y - t.target.top);
        const BYTE* row = dib.Row(pictureRow);
        if (row == nullptr) continue;
        int firstColumn = sourceX + (part.left - origin.x - t.target.left);
        const int end = std::min(firstColumn + int(part.right - part.left), dib.layout.width);
        int out = part.left;
        if (firstColumn < 0) {
          // Columns left of the picture draw nothing.
          out -= firstColumn;
          firstColumn = 0;
        }
        if (end > firstColumn)
          DecodeDibRow(dib.layout, row, firstColumn, end - firstColumn, canvas.At(out, sy));
      }
    });
    return;
  }
  std::vector<std::uint32_t> buffer(static_cast<std::size_t>(sw));
  int cached = -1;
  const Paint paint = PatternOf(d, t.rop3);
  // Decoded DIB pixels are never kNoPixel: only columns beside the picture are.
  const bool wholeRows = sourceX >= 0 && sourceX + sw <= dib.layout.width;
  RunStretched(canvas, t, paint, d.state.stretchMode, wholeRows, [&](int sourceRow) -> const std::uint32_t* {
    const int pictureRow = sourceTop + sourceRow;
    const BYTE* row = dib.Row(pictureRow);
    if (row == nullptr || pictureRow < 0 || pictureRow >= dib.layout.height) return nullptr;
    if (cached != pictureRow) {
      if (!wholeRows) std::fill(buffer.begin(), buffer.end(), kNoPixel);
      const int first = std::max(0, sourceX);
      const int end = std::min(sourceX + sw, dib.layout.width);
      if (end > first) DecodeDibRow(dib.layout, row, first, end - first, buffer.data() + (first - sourceX));
      cached = pictureRow;
    }
    return buffer.data();
  });
}

}  // namespace

BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  const std::uint8_t code = std::uint8_t(rop >> 16);
  if (!Rop3UsesSource(code)) return PatBlt(dc, x, y, width, height, rop);
  DcObject* s = FindDc(source);
  if (s == nullptr) return FALSE;
  const RECT sourceRect =
      ToDeviceRect(s->state, RECT{sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight});
  const POINT sa = ToDevice(s->state, POINT{sourceX, sourceY});
  const POINT sb = ToDevice(s->state, POINT{sourceX + sourceWidth, sourceY + sourceHeight});
  Transfer t = MakeTransfer(d->state, x, y, width, height, sb.x - sa.x, sb.y - sa.y, rop);
  if (!Bounded(t) || (long long)t.sourceWidth * t.sourceHeight > (1LL << 26)) return FALSE;
  const BitmapObject* targetBitmap = CurrentBitmap(*d);
  const bool targetMono = targetBitmap != nullptr && targetBitmap->Monochrome();
  std::vector<std::uint32_t> pixels = ReadSource(*s, *d, targetMono, sourceRect);
  if (VectorTarget* vectors = VectorTargetOf(*d)) {
    if (code == 0xCC)
      DrawPixels(*vectors, *d, std::move(pixels), t.sourceWidth, t.sourceHeight, t.target, t.mirrorX,
                 t.mirrorY, kNoPixel);
    return TRUE;
  }
  Canvas canvas(*d, t.target);
  if (!canvas.Drawable()) return TRUE;
  const int sw = sourceRect.right - sourceRect.left;
  RunStretched(canvas, t, PatternOf(*d, code), d->state.stretchMode, false,
               [&](int row) { return pixels.data() + std::size_t(row) * std::size_t(sw); });
  return TRUE;
}

BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
  return StretchBlt(dc, x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

int StretchDIBits(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                  int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || bits == nullptr) return 0;
  // A source rectangle far beyond any picture is refused before its sums.
  for (const int v : {sourceX, sourceY, sourceWidth, sourceHeight, width, height})
    if (v < -kMaxExtent || v > kMaxExtent) return 0;
  const std::vector<PALETTEENTRY>& palette = CurrentPalette(*d).entries;
  DibLayout layout;
  if (!ReadDibLayout(info, usage, &palette, layout)) return 0;
  Transfer t = MakeTransfer(d->state, x, y, width, height, sourceWidth, sourceHeight, rop);
  if (!Bounded(t)) return 0;
  // In a bottom-up DIB the source rectangle is measured from the bottom row.
  const int top = layout.topDown ? std::min(sourceY, sourceY + sourceHeight)
                                 : layout.height - std::max(sourceY, sourceY + sourceHeight);
  const int left = std::min(sourceX, sourceX + sourceWidth);
  const DibSource dib{layout, static_cast<const BYTE*>(bits), 0, layout.height, !layout.topDown};
  DrawDibRect(*d, t, dib, left, top);
  return std::abs(sourceHeight);
}

int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int sourceX, int sourceY,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || bits == nullptr || width > 32768 || height > 32768) return 0;
  const std::vector<PALETTEENTRY>& palette = CurrentPalette(*d).entries;
  DibLayout layout;
  if (!ReadDibLayout(info, usage, &palette, layout) || startScan >= UINT(layout.height)) return 0;
  const int lines = int(std::min<UINT>(scanLines, UINT(layout.height) - startScan));
  // Scan lines count from the bottom of a bottom-up DIB, from the top of a
  // top-down one; `bits` holds lines [startScan, startScan + lines).
  const int firstRow = layout.topDown ? int(startScan) : layout.height - int(startScan) - lines;
  const int top = layout.topDown ? sourceY : layout.height - sourceY - int(height);
  const DibSource dib{layout, static_cast<const BYTE*>(bits), firstRow, lines, !layout.topDown};
  // No scaling: one device pixel a DIB pixel, whatever the mapping mode.
  const POINT a = ToDevice(d->state, POINT{x, y});
  Transfer t;
  t.target = RECT{a.x, a.y, a.x + int(width), a.y + int(height)};
  t.sourceWidth = int(width);
  t.sourceHeight = int(height);
  DrawDibRect(*d, t, dib, sourceX, top);
  return lines;
}
