// The runs of pixels that the DIB-to-DIB drawing hands to the row loops: one
// piece row (or column) of a clipped area, with where it starts in the source,
// the source's alpha plane and the target, and the byte steps between pixels.
#pragma once

#include <cstddef>

#include "graphics/drawing/DibClip.h"

struct TRun {
  const BYTE* Source = nullptr;
  std::ptrdiff_t SourceStep = 0;
  // Null when the source has no alpha plane.
  const BYTE* Alpha = nullptr;
  std::ptrdiff_t AlphaStep = 0;
  BYTE* Target = nullptr;
  std::ptrdiff_t TargetStep = 0;
  LONG Count = 0;
};

// The source's alpha plane when it has one of its own size, else null.
const TDib8Bits* AlphaOf(const TDibBaseObj& Source);
// True for an 8-bit source with its palette.
bool IsIndexed(const TDibBaseObj& Source);

// The area of a piece of an 8-bit source; false when there is nothing to
// draw or the source is null or not 8-bit.
bool ClipIndexed(const TDibBaseObj& Target, const TDibBaseObj* Source, LONG X, LONG Y, LONG SX, LONG SY,
                 LONG W, LONG H, LONG MirrorX, LONG MirrorY, TDrawArea& Area);

// Blends a run into a 24-bit target by the rule of the source's kind: keyed
// 8-bit, 8-bit with alpha, 24-bit, 24-bit with alpha.
void BlendRun(const TRun& Run, const TDibBaseObj& Source, WORD Percent);

// Piece row j, columns [First, First + Count), its piece column 0 landing at
// target x = Area.X + Shift.
TRun RowRun(TDibBaseObj& Target, const TDibBaseObj& Source, const TDrawArea& Area, LONG j, LONG First,
            LONG Count, LONG Shift);
// Piece column i, rows [First, First + Count), its piece row 0 landing at
// target y = Area.Y + Shift.
TRun ColumnRun(TDibBaseObj& Target, const TDibBaseObj& Source, const TDrawArea& Area, LONG i, LONG First,
               LONG Count, LONG Shift);

// True when the target's pixels share bytes with the source's or with its
// alpha plane (a picture drawn onto itself).
bool SharesBytes(const TDibBaseObj& Target, const TDibBaseObj& Source);

// The rows of an area with at least one row: the first, and the steps to
// each next one. Rows lie a fixed number of bytes apart, so the runs after
// the first two step on from them. Pictures are stored bottom-up: top row
// first walks every stream backwards a row at a time, which the processor
// does not fetch ahead, and a scene of sprites drawn that way waited on
// memory. So where no row can change what another row reads (the source's
// bytes are not the target's), the rows go in the order they lie in memory;
// a picture drawn onto itself keeps the top row first.
struct TRowBlock {
  TRun First;
  std::ptrdiff_t SourceRowStep = 0;
  std::ptrdiff_t AlphaRowStep = 0;
  std::ptrdiff_t TargetRowStep = 0;
};
TRowBlock RowBlock(TDibBaseObj& Target, const TDibBaseObj& Source, const TDrawArea& Area);

// Every row of the area, in the order of RowBlock.
template <typename Paint>
void PaintRows(TDibBaseObj& Target, const TDibBaseObj& Source, const TDrawArea& Area, Paint&& paint) {
  if (Area.Rows <= 0) return;
  const TRowBlock block = RowBlock(Target, Source, Area);
  TRun run = block.First;
  paint(run);
  for (LONG j = 1; j < Area.Rows; ++j) {
    run.Source += block.SourceRowStep;
    run.Target += block.TargetRowStep;
    if (run.Alpha) run.Alpha += block.AlphaRowStep;
    paint(run);
  }
}

// Offset table entry Index + k of a piece row or column k; false when the
// entry lies outside the table.
bool TableShift(const SHORT* Table, LONG Index, LONG k, LONG& Shift);

// Every row of the area (or, Columns set, every column), piece row j moved
// right by Table[Index + j] (column i moved down by Table[Index + i]) and cut
// again at the target's edges.
template <typename Paint>
void PaintShifted(TDibBaseObj& Target, const TDibBaseObj& Source, const TDrawArea& Area, const SHORT* Table,
                  LONG Index, bool Columns, Paint&& paint) {
  const LONG firstLine = Columns ? Area.FirstColumn : Area.FirstRow;
  const LONG lines = Columns ? Area.Columns : Area.Rows;
  for (LONG k = firstLine; k < firstLine + lines; ++k) {
    LONG shift = 0;
    if (!TableShift(Table, Index, k, shift)) continue;
    LONG first = Columns ? Area.FirstRow : Area.FirstColumn;
    LONG count = Columns ? Area.Rows : Area.Columns;
    const std::int64_t start = std::int64_t(Columns ? Area.Y : Area.X) + shift;
    if (!CutRun(start, Columns ? Target.Height : Target.Width, first, count)) continue;
    paint(Columns ? ColumnRun(Target, Source, Area, k, first, count, shift)
                  : RowRun(Target, Source, Area, k, first, count, shift));
  }
}
