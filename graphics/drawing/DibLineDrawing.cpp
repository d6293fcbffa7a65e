// Drawing of an 8-bit source into a 24-bit DIB along offset tables: each row
// (OnLineY) or column (OnLineX) of the piece is moved by its table entry. The
// base object and 8-bit targets draw nothing.
#include "graphics/drawing/DibRuns.h"
#include "graphics/rows/DibAsm.h"
#include "graphics/rows/DibBlend.h"

void TDibBaseObj::DrawNormalOnLineY(LONG, LONG, TDibBaseObj*, LONG, LONG, LONG, LONG, LONG, LONG,
                                    const SHORT*, LONG) {}
void TDibBaseObj::DrawOnLineY(LONG, LONG, TDibBaseObj*, LONG, LONG, LONG, LONG, LONG, LONG, const SHORT*,
                              LONG) {}
void TDibBaseObj::DrawMergeOnLineY(LONG, LONG, TDibBaseObj*, LONG, LONG, LONG, LONG, LONG, LONG, const SHORT*,
                                   LONG, WORD) {}
void TDibBaseObj::DrawOnLineX(LONG, LONG, TDibBaseObj*, LONG, LONG, LONG, LONG, LONG, LONG, const SHORT*,
                              LONG) {}
void TDibBaseObj::DrawNormalOnLineX(LONG, LONG, TDibBaseObj*, LONG, LONG, LONG, LONG, LONG, LONG,
                                    const SHORT*, LONG) {}
void TDibBaseObj::DrawMergeOnLineX(LONG, LONG, TDibBaseObj*, LONG, LONG, LONG, LONG, LONG, LONG, const SHORT*,
                                   LONG, WORD) {}

namespace {

// The whole alpha weight stands in for a percent here: c = (A * 255) shr 8.
constexpr int kFullAlphaWeight = 255;

// Returns the painter for the DrawNormal functions: no key is passed, so pixels in TransColor are
// drawn like the others. The painter holds a reference to the source and must not outlive it; the
// callers here use it up within a single PaintShifted call.
auto ExpandAll(const TDibBaseObj& Source) {
  return [&Source](const TRun& run) {
    DibAsm::Expand(run.Source, run.SourceStep, Source.DibPal, run.Target, run.TargetStep, run.Count);
  };
}

// Keyed through the palette, or blended by the alpha plane when there is one.
auto ExpandTransparent(const TDibBaseObj& Source) {
  // The capture refers to the DIB object itself rather than to the parameter, so it stays valid
  // after this function returns, for as long as the source exists.
  return [&Source](const TRun& run) {
    // Decided for each run. With an alpha plane TransColor is not passed at all, so a pixel in
    // that index is drawn as strongly as its alpha says.
    if (run.Alpha != nullptr) {
      DibBlend::BlendIndicesAlpha(run.Source, run.SourceStep, Source.DibPal, run.Alpha, run.AlphaStep,
                                  run.Target, run.TargetStep, run.Count, kFullAlphaWeight);
    } else {
      DibAsm::ExpandKeyed(run.Source, run.SourceStep, Source.DibPal, run.Target, run.TargetStep, run.Count,
                          Source.TransColor);
    }
  };
}

}  // namespace

void TDib24Bits::DrawNormalOnLineY(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                                   LONG MirrorX, LONG MirrorY, const SHORT* Table, LONG Index) {
  TDrawArea area;
  if (!ClipIndexed(*this, Source, X, Y, SX, SY, W, H, MirrorX, MirrorY, area)) return;
  // The false before the painter makes PaintShifted move rows; the OnLineX functions pass true to
  // move columns. Table and Index are handed on unchecked, so the caller must supply a table that
  // fits the piece.
  PaintShifted(*this, *Source, area, Table, Index, false, ExpandAll(*Source));
}

void TDib24Bits::DrawOnLineY(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                             LONG MirrorX, LONG MirrorY, const SHORT* Table, LONG Index) {
  TDrawArea area;
  if (!ClipIndexed(*this, Source, X, Y, SX, SY, W, H, MirrorX, MirrorY, area)) return;
  PaintShifted(*this, *Source, area, Table, Index, false, ExpandTransparent(*Source));
}

void TDib24Bits::DrawMergeOnLineY(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                                  LONG MirrorX, LONG MirrorY, const SHORT* Table, LONG Index, WORD Percent) {
  TDrawArea area;
  // The clip is made at X, Y before any offset is applied. A piece at X 640 on a target 640 pixels
  // wide is therefore not drawn, even if its table entries would shift it back into view.
  if (Source == nullptr || !ClipDrawPart(*this, *Source, X, Y, SX, SY, W, H, MirrorX, MirrorY, area)) return;
  PaintShifted(*this, *Source, area, Table, Index, false,
               [&](const TRun& run) { BlendRun(run, *Source, Percent); });
}

void TDib24Bits::DrawOnLineX(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                             LONG MirrorX, LONG MirrorY, const SHORT* Table, LONG Index) {
  TDrawArea area;
  if (!ClipIndexed(*this, Source, X, Y, SX, SY, W, H, MirrorX, MirrorY, area)) return;
  // Only the true differs from DrawOnLineY, so a change to keying or alpha in ExpandTransparent
  // reaches both directions.
  PaintShifted(*this, *Source, area, Table, Index, true, ExpandTransparent(*Source));
}

void TDib24Bits::DrawNormalOnLineX(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                                   LONG MirrorX, LONG MirrorY, const SHORT* Table, LONG Index) {
  TDrawArea area;
  if (!ClipIndexed(*this, Source, X, Y, SX, SY, W, H, MirrorX, MirrorY, area)) return;
  PaintShifted(*this, *Source, area, Table, Index, true, ExpandAll(*Source));
}

void TDib24Bits::DrawMergeOnLineX(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                                  LONG MirrorX, LONG MirrorY, const SHORT* Table, LONG Index, WORD Percent) {
  TDrawArea area;
  if (!ClipIndexed(*this, Source, X, Y, SX, SY, W, H, MirrorX, MirrorY, area)) return;
  const int weight = DibBlend::Weight(Percent);
  // Unlike DrawMergeOnLineY, which leaves the choice to BlendRun, this always blends through the
  // palette with one weight and skips TransColor. The run's alpha is not passed, so an alpha plane
  // has no effect here.
  PaintShifted(*this, *Source, area, Table, Index, true, [&](const TRun& run) {
    DibBlend::BlendIndices(run.Source, run.SourceStep, Source->DibPal, run.Target, run.TargetStep, run.Count,
                           weight, Source->TransColor);
  });
}
