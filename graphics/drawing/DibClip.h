// Where a piece of a source DIB lands on a target DIB: the piece cut to the
// source, then to the target's edges, with mirroring relative to the piece
// (mirrored, target column X + i shows source column SX + W - 1 - i).
#pragma once

#include <cstdint>

#include "graphics/dib/DibObj.h"

struct TDrawArea {
  // Where piece pixel (0, 0) lands on the target.
  LONG X = 0;
  LONG Y = 0;
  // The piece, cut to the source.
  LONG SX = 0;
  LONG SY = 0;
  LONG W = 0;
  LONG H = 0;
  bool MirrorX = false;
  bool MirrorY = false;
  // Piece columns [FirstColumn, FirstColumn + Columns) and rows
  // [FirstRow, FirstRow + Rows) lie on the target.
  LONG FirstColumn = 0;
  LONG Columns = 0;
  LONG FirstRow = 0;
  LONG Rows = 0;

  // The source column (row, from the top) that piece column i (row j) shows.
  LONG SourceColumn(LONG i) const { return MirrorX ? SX + W - 1 - i : SX + i; }
  LONG SourceRow(LONG j) const { return MirrorY ? SY + H - 1 - j : SY + j; }
};

// Cuts a piece to the source; false when the source holds no image, the
// piece starts before its corner or no pixel of it remains.
bool CutPiece(const TDibBaseObj& Source, LONG SX, LONG SY, LONG& W, LONG& H);

// False when nothing is drawn: either object without an image, a piece that
// starts before the source's corner or holds no pixel, or an area that
// misses the target.
bool ClipDrawPart(const TDibBaseObj& Target, const TDibBaseObj& Source, LONG X, LONG Y, LONG SX, LONG SY,
                  LONG W, LONG H, LONG MirrorX, LONG MirrorY, TDrawArea& Area);

// The part of a run of piece pixels [First, First + Count) that still
// lies on a target line of Extent pixels when the run's piece pixel 0 lands
// at Start. False when nothing remains.
bool CutRun(std::int64_t Start, LONG Extent, LONG& First, LONG& Count);
