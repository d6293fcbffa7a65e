// Drawing of one DIB object into another: keyed, shadowed, opaque and
// blended copies of a whole source or a piece of it, mirrored and clipped.
// The base object draws nothing; each depth supplies its own versions.
#include "graphics/drawing/DibRuns.h"
#include "graphics/rows/DibAsm.h"
#include "graphics/rows/DibBlend.h"
#include "graphics/rows/KeptColors.h"
#include "graphics/rows/PixelRows.h"

void TDibBaseObj::DrawTransparent(LONG, LONG, TDibBaseObj*, LONG, LONG) {}
void TDibBaseObj::DrawShadow(LONG, LONG, TDibBaseObj*, LONG, LONG, WORD) {}
void TDibBaseObj::DrawPeace(LONG, LONG, TDibBaseObj*, LONG, LONG, LONG, LONG, LONG, LONG) {}
void TDibBaseObj::DrawPeaceShadow(LONG, LONG, TDibBaseObj*, LONG, LONG, LONG, LONG, LONG, LONG, WORD) {}
void TDibBaseObj::DrawArea(LONG, LONG, TDibBaseObj*, LONG, LONG, LONG, LONG, LONG, LONG) {}
void TDibBaseObj::DrawMerge(LONG, LONG, TDibBaseObj*, LONG, LONG, LONG, LONG, LONG, LONG, WORD) {}
void TDibBaseObj::DrawMergeOpaque(LONG, LONG, TDibBaseObj*, LONG, LONG, LONG, LONG, LONG, LONG, WORD) {}

namespace {

// Passes palette indices on without consulting either palette, so the picture keeps its colours
// only where both objects hold the same entries.
void CopyIndicesKeyed(TDib8Bits& Target, TDibBaseObj* Source, LONG X, LONG Y, LONG SX, LONG SY, LONG W,
                      LONG H, LONG MirrorX, LONG MirrorY) {
  TDrawArea area;
  if (!ClipIndexed(Target, Source, X, Y, SX, SY, W, H, MirrorX, MirrorY, area)) return;
  // Has to stay behind the clip test: DrawPeace hands Source on without a null check of its own.
  const BYTE key = Source->TransColor;
  PaintRows(Target, *Source, area, [&](const TRun& run) {
    DibAsm::CopyKeyed(run.Source, run.SourceStep, run.Target, run.Count, key);
  });
}

void ShadowIndices(TDib8Bits& Target, TDibBaseObj* Source, LONG X, LONG Y, LONG SX, LONG SY, LONG W, LONG H,
                   LONG MirrorX, LONG MirrorY) {
  TDrawArea area;
  if (!ClipIndexed(Target, Source, X, Y, SX, SY, W, H, MirrorX, MirrorY, area)) return;
  const BYTE key = Source->TransColor;
  PaintRows(Target, *Source, area, [&](const TRun& run) {
    // The table is the target's own and no strength is passed, which is why the 8-bit DrawShadow
    // and DrawPeaceShadow leave their WORD argument unnamed.
    DibAsm::ShadowKeyed(run.Source, run.SourceStep, run.Target, run.Count, key, Target.ShadowTable);
  });
}

// A 24-bit source copied, or an 8-bit one through its palette (keyed or not).
void CopyColorsOf(TDib24Bits& Target, TDibBaseObj* Source, LONG X, LONG Y, LONG SX, LONG SY, LONG W, LONG H,
                  LONG MirrorX, LONG MirrorY, bool Keyed) {
  TDrawArea area;
  // The null test must come first because ClipDrawPart takes the source by reference. It has no
  // depth test, so both kinds of source get past it and are told apart below.
  if (Source == nullptr || !ClipDrawPart(Target, *Source, X, Y, SX, SY, W, H, MirrorX, MirrorY, area)) return;
  // Keyed plays no part for a 24-bit source: the whole visible area is copied, with no colour left
  // out.
  if (!IsIndexed(*Source)) {
    PaintRows(Target, *Source, area, [](const TRun& run) {
      DibBlend::CopyColors(run.Source, run.SourceStep, run.Target, run.TargetStep, run.Count);
    });
    return;
  }
  const auto* quads = reinterpret_cast<const std::uint8_t*>(Source->DibPal);
  // An 8-bit index lies between 0 and 255, so -1 matches no pixel and the same loops serve the
  // opaque copy.
  const int key = Keyed ? Source->TransColor : -1;
  // Forward rows take the colours kept from the picture's last drawing
  // (which look up what changed through the quads alone); narrow pieces (a
  // font picture's glyphs) and mirrored rows are looked up as they are.
  constexpr LONG kNarrowestKept = 32;
  // The width that counts is the one left after clipping: a wide picture with only 20 columns on
  // the target takes the plain lookup, one with 32 can use the kept colours. A null result also
  // falls through to the plain lookup. A vertical mirror does not rule the kept colours out, since
  // whole rows still run forward.
  PixelRows::TKeptColors* kept =
      area.Columns >= kNarrowestKept && !area.MirrorX
          ? PixelRows::KeptColorsOf(Source->DibData, std::size_t(Source->DibSize), quads)
          : nullptr;
  if (kept != nullptr && area.Rows > 0) {
    const TRowBlock rows = RowBlock(Target, *Source, area);
    // Offset in bytes of the first source pixel from the start of the picture. The kept indices
    // use one byte for each source byte and the kept colours three, so an offset of 100 means 100
    // into Indices and 300 into Colors. All three must keep the same row layout, padding included,
    // or the rows would drift apart.
    const std::size_t at = std::size_t(rows.First.Source - Source->DibData);
    PixelRows::Best().ExpandKeyedKept(
        {rows.First.Source, rows.SourceRowStep, kept->Indices.data() + at, kept->Colors.data() + 3 * at,
         rows.First.Target, rows.TargetRowStep, rows.First.Count, area.Rows},
        PixelRows::PaletteOf(quads), key);
    return;
  }
  // Fetched once, ahead of the rows, and shared by the forward and the mirrored loop.
  const PixelRows::TPalette& palette = PixelRows::PreparedPalette(quads);
  if (!area.MirrorX) {
    // Forward rows go to the processor's loop, chosen once for the rows
    // (the glyphs of a line of text are many pieces of a few short rows).
    const PixelRows::TRowLoops& loops = PixelRows::Best();
    PaintRows(Target, *Source, area,
              [&](const TRun& run) { loops.ExpandKeyed(run.Source, palette, run.Target, run.Count, key); });
    return;
  }
  // Mirrored rows need a loop that takes a source step; the processor's loop above is given none
  // and can only read forward.
  PaintRows(Target, *Source, area, [&](const TRun& run) {
    DibAsm::ExpandKeyed(run.Source, run.SourceStep, palette, run.Target, run.TargetStep, run.Count, key);
  });
}

// The source serves only as a mask: its indices are compared with the key, but its palette is not
// passed on, so its colours have no influence on the result.
void DarkenUnder(TDib24Bits& Target, TDibBaseObj* Source, LONG X, LONG Y, LONG SX, LONG SY, LONG W, LONG H,
                 LONG MirrorX, LONG MirrorY, WORD Percent) {
  TDrawArea area;
  if (!ClipIndexed(Target, Source, X, Y, SX, SY, W, H, MirrorX, MirrorY, area)) return;
  const BYTE key = Source->TransColor;
  // The row loop wants the share of the target's colour that remains, not the share taken away:
  // Percent 30 gives 70, Percent 0 gives 100.
  const auto keep = WORD(100 - Percent);
  PaintRows(Target, *Source, area, [&](const TRun& run) {
    DibAsm::DarkenKeyed(run.Source, run.SourceStep, run.Target, run.Count, key, keep);
  });
}

}  // namespace

void TDib8Bits::DrawTransparent(LONG X, LONG Y, TDibBaseObj* Source, LONG MirrorX, LONG MirrorY) {
  // Width and Height are read while the arguments are built, before the helper can test anything,
  // so null has to be caught here.
  if (Source == nullptr) return;
  CopyIndicesKeyed(*this, Source, X, Y, 0, 0, Source->Width, Source->Height, MirrorX, MirrorY);
}

void TDib8Bits::DrawShadow(LONG X, LONG Y, TDibBaseObj* Source, LONG MirrorX, LONG MirrorY, WORD) {
  if (Source == nullptr) return;
  ShadowIndices(*this, Source, X, Y, 0, 0, Source->Width, Source->Height, MirrorX, MirrorY);
}

void TDib8Bits::DrawPeace(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H, LONG MirrorX,
                          LONG MirrorY) {
  CopyIndicesKeyed(*this, Source, X, Y, SX, SY, W, H, MirrorX, MirrorY);
}

void TDib8Bits::DrawPeaceShadow(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                                LONG MirrorX, LONG MirrorY, WORD) {
  ShadowIndices(*this, Source, X, Y, SX, SY, W, H, MirrorX, MirrorY);
}

// Unlike DrawPeace this passes no key, so pixels holding the source's TransColor overwrite the
// target too.
void TDib8Bits::DrawArea(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H, LONG MirrorX,
                         LONG MirrorY) {
  TDrawArea area;
  if (!ClipIndexed(*this, Source, X, Y, SX, SY, W, H, MirrorX, MirrorY, area)) return;
  PaintRows(*this, *Source, area,
            [](const TRun& run) { DibAsm::CopyIndices(run.Source, run.SourceStep, run.Target, run.Count); });
}

void TDib24Bits::DrawTransparent(LONG X, LONG Y, TDibBaseObj* Source, LONG MirrorX, LONG MirrorY) {
  if (Source == nullptr) return;
  // Going through DrawPeace lets a whole picture with an alpha plane be blended in the same way as
  // a piece of it.
  DrawPeace(X, Y, Source, 0, 0, Source->Width, Source->Height, MirrorX, MirrorY);
}

void TDib24Bits::DrawShadow(LONG X, LONG Y, TDibBaseObj* Source, LONG MirrorX, LONG MirrorY, WORD Percent) {
  if (Source == nullptr) return;
  DarkenUnder(*this, Source, X, Y, 0, 0, Source->Width, Source->Height, MirrorX, MirrorY, Percent);
}

void TDib24Bits::DrawPeace(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                           LONG MirrorX, LONG MirrorY) {
  if (Source == nullptr) return;
  // An alpha plane takes precedence over the key: such a source is merged at 100 percent, and only
  // one without a plane is copied by TransColor.
  if (AlphaOf(*Source) != nullptr) {
    DrawMerge(X, Y, Source, SX, SY, W, H, MirrorX, MirrorY, 100);
  } else {
    CopyColorsOf(*this, Source, X, Y, SX, SY, W, H, MirrorX, MirrorY, true);
  }
}

void TDib24Bits::DrawPeaceShadow(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                                 LONG MirrorX, LONG MirrorY, WORD Percent) {
  DarkenUnder(*this, Source, X, Y, SX, SY, W, H, MirrorX, MirrorY, Percent);
}

void TDib24Bits::DrawArea(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H, LONG MirrorX,
                          LONG MirrorY) {
  // Does not ask for an alpha plane, so a source that has one is still copied opaquely here, while
  // DrawPeace would blend it.
  CopyColorsOf(*this, Source, X, Y, SX, SY, W, H, MirrorX, MirrorY, false);
}

void TDib24Bits::DrawMerge(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                           LONG MirrorX, LONG MirrorY, WORD Percent) {
  TDrawArea area;
  // Clipped without a depth test, because DrawPeace sends any source with an alpha plane here; how
  // to blend is left to BlendRun, which gets the source along with each run.
  if (Source == nullptr || !ClipDrawPart(*this, *Source, X, Y, SX, SY, W, H, MirrorX, MirrorY, area)) return;
  PaintRows(*this, *Source, area, [&](const TRun& run) { BlendRun(run, *Source, Percent); });
}

void TDib24Bits::DrawMergeOpaque(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                                 LONG MirrorX, LONG MirrorY, WORD Percent) {
  TDrawArea area;
  if (!ClipIndexed(*this, Source, X, Y, SX, SY, W, H, MirrorX, MirrorY, area)) return;
  // Worked out once for the whole area, since Percent is the same for each run.
  const int weight = DibBlend::Weight(Percent);
  PaintRows(*this, *Source, area, [&](const TRun& run) {
    // The -1 in the key's place matches no index, so pixels in TransColor are blended as well. The
    // run's alpha is not passed, so one weight applies to the whole piece.
    DibBlend::BlendIndices(run.Source, run.SourceStep, Source->DibPal, run.Target, run.TargetStep, run.Count,
                           weight, -1);
  });
}
