// Scaled, rotated, sheared and warped drawing of an 8-bit source: source
// pixels are mapped forward onto the target and painted as small bars, so that
// enlarged and rotated pictures have no holes. The base object draws nothing
// but the scaled shadow; each depth supplies its own versions of the rest.
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "graphics/drawing/DibCoordinates.h"
#include "graphics/drawing/DibRuns.h"
#include "graphics/rows/DibAsm.h"
#include "graphics/rows/KeptColors.h"
#include "platform/base/ProcessorPath.h"
#include "platform/gdi/bitmaps/NearestRows.h"

void TDibBaseObj::ScaleColumn(LONG, LONG, LONG, WORD, TDibBaseObj*) {}
void TDibBaseObj::ScaleRow(LONG, LONG, LONG, WORD, TDibBaseObj*) {}
void TDibBaseObj::DrawSkew(LONG, LONG, LONG, LONG, double, double, TDibBaseObj*) {}
void TDibBaseObj::Scale(LONG, LONG, WORD, WORD, TDibBaseObj*) {}
void TDibBaseObj::Rotate(LONG, LONG, LONG, TDibBaseObj*) {}
void TDibBaseObj::ScaleRotate(LONG, LONG, WORD, WORD, WORD, TDibBaseObj*) {}

namespace {

bool CanDraw(const TDibBaseObj& Target, const TDibBaseObj* Source) {
  return Target.HasImage() && Source != nullptr && Source->HasImage() && IsIndexed(*Source);
}

// What a source index paints: the index itself on an 8-bit target, its
// palette colour on a 24-bit one.
COLORREF PaintColor(const TDibBaseObj& Target, const TDibBaseObj& Source, BYTE Index) {
  if (Target.BytesPerPixel == 1) return Index;
  const RGBQUAD& entry = Source.DibPal[Index];
  return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
}

// Every source pixel that is not the key, row by row from the top.
template <typename Visit>
void ForEachKeptPixel(const TDibBaseObj& Source, Visit&& visit) {
  for (LONG j = 0; j < Source.Height; ++j) {
    const BYTE* row = Source.RowAddress(j);
    for (LONG i = 0; i < Source.Width; ++i) {
      if (row[i] != Source.TransColor) visit(i, j, row[i]);
    }
  }
}

// Where the scale rule puts source coordinate k: Origin + k * Percent div 100.
std::int64_t ScaledAt(LONG Origin, LONG k, WORD Percent) { return Origin + std::int64_t(k) * Percent / 100; }

// The target columns each source column's block covers, cut to the target:
// First[i] and Count[i], Count[i] 0 when the block misses it.
struct TScaledColumns {
  std::vector<LONG> First;
  std::vector<LONG> Count;
};

TScaledColumns ScaleColumns(LONG X, WORD PercentX, LONG BlockWidth, LONG SourceWidth, LONG TargetWidth) {
  TScaledColumns columns{std::vector<LONG>(SourceWidth), std::vector<LONG>(SourceWidth)};
  for (LONG i = 0; i < SourceWidth; ++i) {
    const std::int64_t x = ScaledAt(X, i, PercentX);
    LONG first = 0;
    LONG count = BlockWidth;
    if (!CutRun(x, TargetWidth, first, count)) continue;
    columns.First[i] = LONG(x + first);
    columns.Count[i] = count;
  }
  return columns;
}

void FillIndex(BYTE* Pixel, LONG Count, const TDibBaseObj&, BYTE Index) {
  std::memset(Pixel, Index, std::size_t(Count));
}

void FillEntry(BYTE* Pixel, LONG Count, const TDibBaseObj& Source, BYTE Index) {
  const RGBQUAD& entry = Source.DibPal[Index];
  for (LONG k = 0; k < Count; ++k, Pixel += 3) {
    Pixel[0] = entry.rgbBlue;
    Pixel[1] = entry.rgbGreen;
    Pixel[2] = entry.rgbRed;
  }
}

// For each target line (row or column), the first and last source lines
// whose blocks cover it; Last below First when none does. A line's covering
// source lines are consecutive, as the blocks start in order.
struct TCoverage {
  std::vector<LONG> First;
  std::vector<LONG> Last;
  // The covered target lines are [Begin, End) without a gap.
  bool Solid = true;
  LONG Begin = 0;
  LONG End = 0;

  bool Covered(LONG t) const { return Last[std::size_t(t)] >= First[std::size_t(t)]; }
};

TCoverage Coverage(LONG Origin, WORD Percent, LONG Block, LONG SourceLength, LONG TargetLength) {
  TCoverage cover{std::vector<LONG>(std::size_t(TargetLength), 0),
                  std::vector<LONG>(std::size_t(TargetLength), -1)};
  for (LONG k = 0; k < SourceLength; ++k) {
    LONG first = 0;
    LONG count = Block;
    const std::int64_t at = ScaledAt(Origin, k, Percent);
    if (!CutRun(at, TargetLength, first, count)) continue;
    for (LONG t = LONG(at + first); t < LONG(at + first + count); ++t) {
      if (!cover.Covered(t)) cover.First[std::size_t(t)] = k;
      cover.Last[std::size_t(t)] = k;
    }
  }
  cover.Begin = 0;
  while (cover.Begin < TargetLength && !cover.Covered(cover.Begin)) ++cover.Begin;
  cover.End = cover.Begin;
  while (cover.End < TargetLength && cover.Covered(cover.End)) ++cover.End;
  for (LONG t = cover.End; t < TargetLength; ++t) cover.Solid = cover.Solid && !cover.Covered(t);
  return cover;
}

// The picker of the bytes of the covered target columns' last covering
// source pixels, three bytes a pixel.
TNearestRow<BYTE> ColorPicker(const TCoverage& Across, LONG SourceWidth) {
  std::vector<std::int32_t> offsets;
  for (LONG t = Across.Begin; t < Across.End; ++t)
    for (int channel = 0; channel < 3; ++channel)
      offsets.push_back(3 * Across.Last[std::size_t(t)] + channel);
  return TNearestRow<BYTE>(offsets.data(), int(offsets.size()), 3 * SourceWidth);
}

// What a scale's geometry alone decides: which source pixels and rows each
// target row and pixel takes. Made once and kept for the thread's next scale
// of the same geometry on the same processor path (a picture scaled frame
// after frame), as making it cost a tenth of a scale to the screen's size.
struct TScaleGeometry {
  LONG X, Y;
  WORD PercentX, PercentY;
  LONG SourceWidth, SourceHeight, TargetWidth, TargetHeight;
  ProcessorPath::TPath Path;
  bool operator==(const TScaleGeometry&) const = default;
};

// Blocks a pixel larger than the scale where it enlarges either way.
bool Bars(const TScaleGeometry& Geometry) { return Geometry.PercentX > 100 || Geometry.PercentY > 100; }
LONG BlockLength(WORD Percent, bool Bars) { return Bars ? Percent / 100 + 1 : 1; }

struct TScalePlan {
  explicit TScalePlan(const TScaleGeometry& G)
      : Geometry(G),
        Columns(
            ScaleColumns(G.X, G.PercentX, BlockLength(G.PercentX, Bars(G)), G.SourceWidth, G.TargetWidth)),
        Across(Coverage(G.X, G.PercentX, BlockLength(G.PercentX, Bars(G)), G.SourceWidth, G.TargetWidth)),
        Down(Coverage(G.Y, G.PercentY, BlockLength(G.PercentY, Bars(G)), G.SourceHeight, G.TargetHeight)),
        Picker(Across.Last.data() + Across.Begin, int(Across.End - Across.Begin), G.SourceWidth) {}

  // The picker of the kept colours' bytes (sixteen at a time), made the
  // first time a kept picture needs it.
  const TNearestRow<BYTE>& KeptColorPicker() {
    if (!KeptColorPicker_) KeptColorPicker_.emplace(ColorPicker(Across, Geometry.SourceWidth));
    return *KeptColorPicker_;
  }

  const TScaleGeometry Geometry;
  const TScaledColumns Columns;
  const TCoverage Across;
  const TCoverage Down;
  const TNearestRow<BYTE> Picker;

 private:
  std::optional<TNearestRow<BYTE>> KeptColorPicker_;
};

TScalePlan& PlanOf(const TScaleGeometry& Geometry) {
  // On the heap, as a library's thread-local block stays a few bytes.
  thread_local std::unique_ptr<TScalePlan> plan;
  if (!plan || !(plan->Geometry == Geometry)) plan = std::make_unique<TScalePlan>(Geometry);
  return *plan;
}

// Scale paints its blocks in the order of the source pixels, row by row:
// for every target pixel the last block that covers it wins, as when each
// block is painted whole in turn, and a key pixel leaves what was there.
// Target rows are made one at a time. Where the last source row covering a
// target row holds no key, every covered pixel of that row takes that
// source row's last covering pixel: the row is looked up at once (and a row
// drawn from the same source row as the one before is copied from it);
// otherwise the row's blocks are painted in order.
void ScaleKeyed(TDibBaseObj& Target, LONG X, LONG Y, WORD PercentX, WORD PercentY, TDibBaseObj* Source) {
  if (!CanDraw(Target, Source) || PercentX == 0 || PercentY == 0) return;
  TScalePlan& plan = PlanOf({X, Y, PercentX, PercentY, Source->Width, Source->Height, Target.Width,
                             Target.Height, ProcessorPath::Current()});
  const TScaledColumns& columns = plan.Columns;
  const TCoverage& across = plan.Across;
  const TCoverage& down = plan.Down;
  const auto fill = Target.BytesPerPixel == 1 ? FillIndex : FillEntry;
  const BYTE key = Source->TransColor;
  const std::size_t spanBytes = std::size_t(across.End - across.Begin) * Target.BytesPerPixel;
  std::vector<BYTE> indices(std::size_t(across.End - across.Begin));
  const TNearestRow<BYTE>& picker = plan.Picker;
  const auto* quads = reinterpret_cast<const std::uint8_t*>(Source->DibPal);
  const PixelRows::TPalette& palette = PixelRows::PreparedPalette(quads);
  // A picture scaled again takes the colours kept from its last drawing,
  // each source row checked against its kept indices first.
  PixelRows::TKeptColors* kept =
      Target.BytesPerPixel == 3
          ? PixelRows::KeptColorsOf(Source->DibData, std::size_t(Source->DibSize), quads)
          : nullptr;
  const TNearestRow<BYTE>* colorPicker = kept != nullptr ? &plan.KeptColorPicker() : nullptr;
  // The source row the target row made before was looked up from, and
  // that row.
  LONG copiedFrom = -1;
  const BYTE* madeRow = nullptr;
  // Each target row is made from the source alone, so where the source is
  // not the target the rows go in the order they lie in memory (bottom row
  // first, as pictures are stored), which the processor fetches ahead.
  const bool bottomFirst = !SharesBytes(Target, *Source);
  for (LONG step = 0; step < Target.Height - down.Begin; ++step) {
    const LONG u = bottomFirst ? Target.Height - 1 - step : down.Begin + step;
    if (!down.Covered(u)) {
      copiedFrom = -1;
      continue;
    }
    const LONG last = down.Last[std::size_t(u)];
    const BYTE* source = Source->RowAddress(last);
    // A row looked up before holds no key.
    if (copiedFrom == last ||
        (across.Solid && std::memchr(source, key, std::size_t(Source->Width)) == nullptr)) {
      BYTE* row = Target.PixelAddress(across.Begin, u);
      if (copiedFrom == last) {
        std::memcpy(row, madeRow, spanBytes);
        continue;
      }
      madeRow = row;
      if (kept != nullptr) {
        const std::size_t at = std::size_t(source - Source->DibData);
        BYTE* keptIndices = kept->Indices.data() + at;
        BYTE* keptColors = kept->Colors.data() + 3 * at;
        if (std::memcmp(keptIndices, source, std::size_t(Source->Width)) != 0) {
          std::memcpy(keptIndices, source, std::size_t(Source->Width));
          DibAsm::ExpandKeyed(source, 1, palette, keptColors, 3, Source->Width, -1);
        }
        colorPicker->Pick(keptColors, row);
        copiedFrom = last;
        continue;
      }
      picker.Pick(source, indices.data());
      if (Target.BytesPerPixel == 1) {
        std::memcpy(row, indices.data(), indices.size());
      } else {
        DibAsm::ExpandKeyed(indices.data(), 1, palette, row, 3, LONG(indices.size()), -1);
      }
      copiedFrom = last;
      continue;
    }
    copiedFrom = -1;
    for (LONG j = down.First[std::size_t(u)]; j <= last; ++j) {
      const BYTE* line = Source->RowAddress(j);
      for (LONG i = 0; i < Source->Width; ++i) {
        if (columns.Count[i] == 0 || line[i] == key) continue;
        fill(Target.PixelAddress(columns.First[i], u), columns.Count[i], *Source, line[i]);
      }
    }
  }
}

void RotateKeyed(TDibBaseObj& Target, LONG X, LONG Y, LONG Angle, TDibBaseObj* Source) {
  if (!CanDraw(Target, Source)) return;
  const double c = std::cos(Radians(Angle));
  const double s = std::sin(Radians(Angle));
  const LONG halfWidth = Source->Width / 2;
  const LONG halfHeight = Source->Height / 2;
  ForEachKeptPixel(*Source, [&](LONG i, LONG j, BYTE index) {
    const double dx = i - halfWidth;
    const double dy = j - halfHeight;
    const LONG x = Narrow(std::int64_t(X) + halfWidth + RoundEven(c * dx - s * dy));
    const LONG y = Narrow(std::int64_t(Y) + halfHeight + RoundEven(s * dx + c * dy));
    Target.Bar(x, y, x + 1, y, PaintColor(Target, *Source, index));
  });
}

// A palette colour as eight 24-bit pixels in a row.
struct TColorRun {
  BYTE Bytes[24];
};

TColorRun ColorRunOf(const RGBQUAD& Entry) {
  TColorRun run;
  for (int k = 0; k < 8; ++k) {
    run.Bytes[3 * k] = Entry.rgbBlue;
    run.Bytes[3 * k + 1] = Entry.rgbGreen;
    run.Bytes[3 * k + 2] = Entry.rgbRed;
  }
  return run;
}

// The first Count bytes of From (at most 24) in two stores that may overlap.
inline void CopyShort(BYTE* To, const BYTE* From, std::size_t Count) {
  if (Count >= 16) {
    std::memcpy(To, From, 16);
    std::memcpy(To + Count - 16, From + Count - 16, 16);
  } else if (Count >= 8) {
    std::memcpy(To, From, 8);
    std::memcpy(To + Count - 8, From + Count - 8, 8);
  } else if (Count >= 4) {
    std::memcpy(To, From, 4);
    std::memcpy(To + Count - 4, From + Count - 4, 4);
  } else {
    for (std::size_t k = 0; k < Count; ++k) To[k] = From[k];
  }
}

// Each kept source pixel is painted as a bar one pixel larger than the
// scale at its turned place, in the order of the source pixels. On a
// 24-bit target a block of up to eight pixels a row that lies wholly
// inside is written at once, as the bar would write it.
void ScaleRotateKeyed(TDibBaseObj& Target, LONG X, LONG Y, WORD PercentX, WORD PercentY, WORD Angle,
                      TDibBaseObj* Source) {
  if (!CanDraw(Target, Source) || PercentX == 0 || PercentY == 0) return;
  const double c = std::cos(Radians(Angle));
  const double s = std::sin(Radians(Angle));
  const LONG halfWidth = Source->Width / 2;
  const LONG halfHeight = Source->Height / 2;
  const std::int64_t centreX = ScaledAt(X, halfWidth, PercentX);
  const std::int64_t centreY = ScaledAt(Y, halfHeight, PercentY);
  const LONG spanX = PercentX / 100 + 1;
  const LONG spanY = PercentY / 100 + 1;
  const bool blocks = Target.BytesPerPixel == 3 && spanX < 8;
  std::vector<TColorRun> runs;
  if (blocks)
    for (int i = 0; i < 256; ++i) runs.push_back(ColorRunOf(Source->DibPal[i]));
  const std::size_t rowBytes = 3 * std::size_t(spanX + 1);
  // A block's rows step on from its first, not each found again.
  const std::ptrdiff_t rowStep =
      Target.Height > 1 ? Target.PixelAddress(0, 1) - Target.PixelAddress(0, 0) : 0;
  // The products of each column's and row's scaled offsets, made once.
  std::vector<double> ct(std::size_t(Source->Width)), st(std::size_t(Source->Width));
  for (LONG i = 0; i < Source->Width; ++i) {
    const double t = double(ScaledAt(0, i - halfWidth, PercentX));
    ct[std::size_t(i)] = c * t;
    st[std::size_t(i)] = s * t;
  }
  LONG row = -1;
  double su = 0, cu = 0;
  ForEachKeptPixel(*Source, [&](LONG i, LONG j, BYTE index) {
    if (j != row) {
      const double u = double(ScaledAt(0, j - halfHeight, PercentY));
      su = s * u;
      cu = c * u;
      row = j;
    }
    const LONG x = Narrow(centreX + Truncate(ct[std::size_t(i)] - su));
    const LONG y = Narrow(centreY + Truncate(st[std::size_t(i)] + cu));
    if (blocks && x >= 0 && y >= 0 && x < Target.Width - spanX && y < Target.Height - spanY) {
      BYTE* row = Target.PixelAddress(x, y);
      for (LONG v = 0; v <= spanY; ++v, row += rowStep) CopyShort(row, runs[index].Bytes, rowBytes);
      return;
    }
    Target.Bar(x, y, x + spanX, y + spanY, PaintColor(Target, *Source, index));
  });
}

// Source row j goes to target row Y + round(N * Step) + j - 1, starting at
// x = X + round((Pivot - j) * Shear); rows above the target are skipped.
void SkewKeyed(TDibBaseObj& Target, LONG X, LONG Y, LONG N, LONG Pivot, double Step, double Shear,
               TDibBaseObj* Source) {
  if (!CanDraw(Target, Source)) return;
  const std::int64_t top = std::int64_t(Y) + RoundEven(N * Step) - 1;
  for (LONG j = 0; j < Source->Height; ++j) {
    const std::int64_t y = top + j;
    if (y >= Target.Height) break;
    const std::int64_t x = std::int64_t(X) + RoundEven((double(Pivot) - j) * Shear);
    LONG first = 0;
    LONG count = Source->Width;
    if (y < 0 || !CutRun(x, Target.Width, first, count)) continue;
    const BYTE* source = Source->RowAddress(j) + first;
    BYTE* target = Target.PixelAddress(LONG(x + first), LONG(y));
    if (Target.BytesPerPixel == 1) {
      DibAsm::CopyKeyed(source, 1, target, count, Source->TransColor);
    } else {
      DibAsm::ExpandKeyed(source, 1, Source->DibPal, target, 3, count, Source->TransColor);
    }
  }
}

// One source column (or row) stretched along the target: pixel r - 1 becomes
// a bar one pixel wide from Start + Percent * r div 100, Percent div 100 long.
// On a 24-bit target a source with an alpha plane is blended by its alpha
// instead of keyed.
void ScaleLine(TDibBaseObj& Target, LONG X, LONG Y, LONG Line, WORD Percent, TDibBaseObj* Source,
               bool Column) {
  if (!CanDraw(Target, Source)) return;
  if (Line < 0 || Line >= (Column ? Source->Width : Source->Height)) return;
  const TDib8Bits* alpha = Target.BytesPerPixel == 3 ? AlphaOf(*Source) : nullptr;
  const LONG length = Column ? Source->Height : Source->Width;
  const LONG extent = Percent / 100;
  for (LONG r = 1; r <= length; ++r) {
    const LONG sx = Column ? Line : r - 1;
    const LONG sy = Column ? r - 1 : Line;
    const BYTE index = *Source->PixelAddress(sx, sy);
    const LONG at = Narrow(ScaledAt(Column ? Y : X, r, Percent));
    const LONG x1 = Column ? X : at;
    const LONG y1 = Column ? at : Y;
    const LONG x2 = Column ? X : at + extent;
    const LONG y2 = Column ? at + extent : Y;
    const COLORREF color = PaintColor(Target, *Source, index);
    if (alpha != nullptr) {
      const BYTE a = *alpha->PixelAddress(sx, sy);
      if (a != 0) Target.BarMerge(x1, y1, x2, y2, color, WORD(RoundEven(a / 255.0 * 100)));
    } else if (index != Source->TransColor) {
      Target.Bar(x1, y1, x2, y2, color);
    }
  }
}

// The percent that stretches a source line of Length pixels between the two
// edges of a warp table at index a.
WORD WarpPercent(const SHORT* Table, LONG a, LONG Length) {
  return WORD(RoundEven(double(Table[a + kOffsetTableSize] - Table[a]) / Length * 100));
}

}  // namespace

void TDibBaseObj::ScaleShadow(WORD X, WORD Y, WORD PercentX, WORD PercentY, WORD ShadowPercent,
                              TDibBaseObj* Source) {
  if (!CanDraw(*this, Source) || PercentX == 0 || PercentY == 0) return;
  const bool bars = PercentX > 100 || PercentY > 100;
  ForEachKeptPixel(*Source, [&](LONG i, LONG j, BYTE) {
    const LONG x = Narrow(ScaledAt(X, i, PercentX));
    const LONG y = Narrow(ScaledAt(Y, j, PercentY));
    if (bars) {
      BarShadow(x, y, x + PercentX / 100, y + PercentY / 100, ShadowPercent);
    } else {
      PutShadPixel(x, y, ShadowPercent);
    }
  });
}

void TDibBaseObj::RunScaleY(LONG X, LONG, TDibBaseObj* Source, const SHORT* Table, LONG First, LONG Count) {
  if (Source == nullptr || !Source->HasImage() || Table == nullptr) return;
  std::int64_t a = X;
  for (LONG column = std::max<LONG>(First, 0); column < Source->Width; ++column, ++a) {
    if (a < 0 || a >= kOffsetTableSize || a >= Count) continue;
    const LONG at = LONG(a);
    ScaleColumn(at, Table[at], column, WarpPercent(Table, at, Source->Height), Source);
  }
}

void TDibBaseObj::RunScaleX(LONG, LONG Y, TDibBaseObj* Source, const SHORT* Table, LONG First, LONG Count) {
  if (Source == nullptr || !Source->HasImage() || Table == nullptr) return;
  std::int64_t a = Y;
  for (LONG row = std::max<LONG>(First, 0); row < Source->Height; ++row, ++a) {
    if (a < 0 || a > Height || a >= kOffsetTableSize || a >= Count) continue;
    const LONG at = LONG(a);
    ScaleRow(Table[at], at, row, WarpPercent(Table, at, Source->Width), Source);
  }
}

void TDib8Bits::ScaleColumn(LONG X, LONG Y, LONG Column, WORD Percent, TDibBaseObj* Source) {
  ScaleLine(*this, X, Y, Column, Percent, Source, true);
}

void TDib8Bits::ScaleRow(LONG X, LONG Y, LONG Row, WORD Percent, TDibBaseObj* Source) {
  ScaleLine(*this, X, Y, Row, Percent, Source, false);
}

void TDib8Bits::DrawSkew(LONG X, LONG Y, LONG N, LONG Pivot, double Step, double Shear, TDibBaseObj* Source) {
  SkewKeyed(*this, X, Y, N, Pivot, Step, Shear, Source);
}

void TDib8Bits::Scale(LONG X, LONG Y, WORD PercentX, WORD PercentY, TDibBaseObj* Source) {
  ScaleKeyed(*this, X, Y, PercentX, PercentY, Source);
}

void TDib8Bits::Rotate(LONG X, LONG Y, LONG Angle, TDibBaseObj* Source) {
  RotateKeyed(*this, X, Y, Angle, Source);
}

void TDib8Bits::ScaleRotate(LONG X, LONG Y, WORD PercentX, WORD PercentY, WORD Angle, TDibBaseObj* Source) {
  ScaleRotateKeyed(*this, X, Y, PercentX, PercentY, Angle, Source);
}

void TDib24Bits::ScaleColumn(LONG X, LONG Y, LONG Column, WORD Percent, TDibBaseObj* Source) {
  ScaleLine(*this, X, Y, Column, Percent, Source, true);
}

void TDib24Bits::ScaleRow(LONG X, LONG Y, LONG Row, WORD Percent, TDibBaseObj* Source) {
  ScaleLine(*this, X, Y, Row, Percent, Source, false);
}

void TDib24Bits::DrawSkew(LONG X, LONG Y, LONG N, LONG Pivot, double Step, double Shear,
                          TDibBaseObj* Source) {
  SkewKeyed(*this, X, Y, N, Pivot, Step, Shear, Source);
}

void TDib24Bits::Scale(LONG X, LONG Y, WORD PercentX, WORD PercentY, TDibBaseObj* Source) {
  ScaleKeyed(*this, X, Y, PercentX, PercentY, Source);
}

void TDib24Bits::Rotate(LONG X, LONG Y, LONG Angle, TDibBaseObj* Source) {
  RotateKeyed(*this, X, Y, Angle, Source);
}

void TDib24Bits::ScaleRotate(LONG X, LONG Y, WORD PercentX, WORD PercentY, WORD Angle, TDibBaseObj* Source) {
  ScaleRotateKeyed(*this, X, Y, PercentX, PercentY, Angle, Source);
}
