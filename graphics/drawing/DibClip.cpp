/*
 * Cuts a piece first to the source and then, axis by axis, to the target, leaving in TDrawArea
 * both the piece itself and the run of it that is visible.
 */
#include "graphics/drawing/DibClip.h"

#include <algorithm>
#include <cstdint>

bool CutPiece(const TDibBaseObj& Source, LONG SX, LONG SY, LONG& W, LONG& H) {
  if (!Source.HasImage() || SX < 0 || SY < 0) return false;
  // An SX at or past the right edge counts as Width, so W becomes 0 and the piece is refused
  // below.
  W = std::min<LONG>(W, Source.Width - std::min(SX, Source.Width));
  H = std::min<LONG>(H, Source.Height - std::min(SY, Source.Height));
  return W >= 1 && H >= 1;
}

bool ClipDrawPart(const TDibBaseObj& Target, const TDibBaseObj& Source, LONG X, LONG Y, LONG SX, LONG SY,
                  LONG W, LONG H, LONG MirrorX, LONG MirrorY, TDrawArea& Area) {
  if (!Target.HasImage() || !CutPiece(Source, SX, SY, W, H)) return false;
  Area.W = W;
  Area.H = H;
  Area.X = X;
  Area.Y = Y;
  Area.SX = SX;
  Area.SY = SY;
  Area.MirrorX = MirrorX < 0;
  Area.MirrorY = MirrorY < 0;
  Area.FirstColumn = 0;
  Area.Columns = Area.W;
  Area.FirstRow = 0;
  Area.Rows = Area.H;
  return CutRun(X, Target.Width, Area.FirstColumn, Area.Columns) &&
         CutRun(Y, Target.Height, Area.FirstRow, Area.Rows);
}

bool CutRun(std::int64_t Start, LONG Extent, LONG& First, LONG& Count) {
  // With Start -3, Extent 10, First 0 and Count 20 the run becomes First 3, Count 10. First and
  // Count stay untouched when nothing remains.
  const std::int64_t first = std::max<std::int64_t>(First, -Start);
  const std::int64_t end = std::min<std::int64_t>(std::int64_t(First) + Count, std::int64_t(Extent) - Start);
  if (end - first < 1) return false;
  First = LONG(first);
  Count = LONG(end - first);
  return true;
}
