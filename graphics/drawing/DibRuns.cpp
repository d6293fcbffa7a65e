/*
 * Turns a clipped draw area into runs of start addresses and byte steps, and blends such a run
 * into a 24-bit target. RowRun and ColumnRun locate a single line, while RowBlock measures two
 * neighbouring rows to get the steps for the rest. AlphaOf decides for all of them whether the
 * source's alpha plane counts, and SharesBytes tells RowBlock whether the row order may be turned
 * round.
 */
#include "graphics/drawing/DibRuns.h"

#include <cstdint>

#include "graphics/rows/DibBlend.h"

const TDib8Bits* AlphaOf(const TDibBaseObj& Source) {
  const TDib8Bits* alpha = Source.AlphaDib;
  // Colour and alpha are addressed with the same column and row, so a plane of another size is
  // ignored.
  if (alpha == nullptr || !alpha->HasImage() || alpha->Width != Source.Width ||
      alpha->Height != Source.Height)
    return nullptr;
  return alpha;
}

namespace {

// Whether the rows of two pictures share a byte.
bool Overlap(const TDibBaseObj& A, const TDibBaseObj& B) {
  const auto a = reinterpret_cast<std::uintptr_t>(A.DibData);
  const auto b = reinterpret_cast<std::uintptr_t>(B.DibData);
  // Both ranges are half-open: 40 bytes at 100 and a picture starting at 140 don't overlap, as 140
  // < 140 fails.
  return a < b + std::uintptr_t(B.AlignWidth) * std::uintptr_t(B.Height) &&
         b < a + std::uintptr_t(A.AlignWidth) * std::uintptr_t(A.Height);
}

}  // namespace

bool SharesBytes(const TDibBaseObj& Target, const TDibBaseObj& Source) {
  const TDib8Bits* alpha = AlphaOf(Source);
  return Overlap(Target, Source) || (alpha != nullptr && Overlap(Target, *alpha));
}

bool IsIndexed(const TDibBaseObj& Source) { return Source.BytesPerPixel == 1 && Source.DibPal != nullptr; }

TRun RowRun(TDibBaseObj& Target, const TDibBaseObj& Source, const TDrawArea& Area, LONG j, LONG First,
            LONG Count, LONG Shift) {
  // Under MirrorX the run starts at the mirrored column and steps backwards through the source,
  // while the target still advances.
  const LONG column = Area.SourceColumn(First);
  const LONG row = Area.SourceRow(j);
  const std::ptrdiff_t direction = Area.MirrorX ? -1 : 1;
  TRun run;
  run.Source = Source.PixelAddress(column, row);
  run.SourceStep = direction * Source.BytesPerPixel;
  if (const TDib8Bits* alpha = AlphaOf(Source)) {
    run.Alpha = alpha->PixelAddress(column, row);
    run.AlphaStep = direction;
  }
  // Shift moves only the target; the source pixels stay those of First onwards.
  run.Target = Target.PixelAddress(Area.X + Shift + First, Area.Y + j);
  run.TargetStep = Target.BytesPerPixel;
  run.Count = Count;
  return run;
}

TRowBlock RowBlock(TDibBaseObj& Target, const TDibBaseObj& Source, const TDrawArea& Area) {
  TRowBlock block{RowRun(Target, Source, Area, Area.FirstRow, Area.FirstColumn, Area.Columns, 0)};
  // A single row has no neighbour to measure, so the row steps stay 0.
  if (Area.Rows == 1) return block;
  const TRun second = RowRun(Target, Source, Area, Area.FirstRow + 1, Area.FirstColumn, Area.Columns, 0);
  TRun& first = block.First;
  block.SourceRowStep = second.Source - first.Source;
  block.TargetRowStep = second.Target - first.Target;
  block.AlphaRowStep = second.Alpha ? second.Alpha - first.Alpha : 0;
  // Both steps must be negative: under MirrorY the source already runs forwards, and turning the
  // rows would only make it the backward one.
  if (block.SourceRowStep < 0 && block.TargetRowStep < 0 && !SharesBytes(Target, Source)) {
    const LONG last = Area.Rows - 1;
    // With three rows and a target step of -64, the start moves back 128 bytes and the step
    // becomes 64, covering the same rows in reverse.
    first.Source += block.SourceRowStep * last;
    first.Target += block.TargetRowStep * last;
    if (first.Alpha) first.Alpha += block.AlphaRowStep * last;
    block.SourceRowStep = -block.SourceRowStep;
    block.TargetRowStep = -block.TargetRowStep;
    block.AlphaRowStep = -block.AlphaRowStep;
  }
  return block;
}

TRun ColumnRun(TDibBaseObj& Target, const TDibBaseObj& Source, const TDrawArea& Area, LONG i, LONG First,
               LONG Count, LONG Shift) {
  const LONG column = Area.SourceColumn(i);
  const LONG row = Area.SourceRow(First);
  // Rows are stored bottom-up: one row down is one row width back.
  const std::ptrdiff_t direction = Area.MirrorY ? 1 : -1;
  TRun run;
  run.Source = Source.PixelAddress(column, row);
  run.SourceStep = direction * Source.AlignWidth;
  if (const TDib8Bits* alpha = AlphaOf(Source)) {
    run.Alpha = alpha->PixelAddress(column, row);
    // The alpha plane has its own row width, so its step can differ from the source's.
    run.AlphaStep = direction * alpha->AlignWidth;
  }
  run.Target = Target.PixelAddress(Area.X + i, Area.Y + Shift + First);
  run.TargetStep = -std::ptrdiff_t(Target.AlignWidth);
  run.Count = Count;
  return run;
}

bool TableShift(const SHORT* Table, LONG Index, LONG k, LONG& Shift) {
  // Added in 64 bits, so a large Index can't wrap round into a valid entry. Shift is left
  // untouched on failure.
  const std::int64_t entry = std::int64_t(Index) + k;
  if (Table == nullptr || entry < 0 || entry >= kOffsetTableSize) return false;
  Shift = Table[entry];
  return true;
}

bool ClipIndexed(const TDibBaseObj& Target, const TDibBaseObj* Source, LONG X, LONG Y, LONG SX, LONG SY,
                 LONG W, LONG H, LONG MirrorX, LONG MirrorY, TDrawArea& Area) {
  // The null test must come first, as the later operands dereference Source.
  return Source != nullptr && IsIndexed(*Source) &&
         ClipDrawPart(Target, *Source, X, Y, SX, SY, W, H, MirrorX, MirrorY, Area);
}

void BlendRun(const TRun& Run, const TDibBaseObj& Source, WORD Percent) {
  if (IsIndexed(Source)) {
    if (Run.Alpha != nullptr) {
      // With an alpha plane the key colour isn't passed on; alpha alone decides what shows.
      DibBlend::BlendIndicesAlpha(Run.Source, Run.SourceStep, Source.DibPal, Run.Alpha, Run.AlphaStep,
                                  Run.Target, Run.TargetStep, Run.Count, DibBlend::Weight(Percent));
    } else {
      DibBlend::BlendIndices(Run.Source, Run.SourceStep, Source.DibPal, Run.Target, Run.TargetStep, Run.Count,
                             DibBlend::Weight(Percent), Source.TransColor);
    }
  } else if (Run.Alpha != nullptr) {
    DibBlend::BlendColorsAlpha(Run.Source, Run.SourceStep, Run.Alpha, Run.AlphaStep, Run.Target,
                               Run.TargetStep, Run.Count, DibBlend::Weight(Percent));
  } else {
    // This routine takes the percent itself, where the other three take the value from Weight.
    DibBlend::BlendColors(Run.Source, Run.SourceStep, Run.Target, Run.TargetStep, Run.Count, Percent);
  }
}
