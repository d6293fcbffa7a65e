// Scaled and rotated drawing of an 8-bit source with an alpha plane: the
// picture and its alpha are composed in a temporary 24-bit work object, then
// blended into the target with DrawMerge. Only 24-bit targets blend.
#include <memory>

#include "graphics/drawing/DibCoordinates.h"
#include "graphics/drawing/DibRuns.h"
#include "graphics/drawing/DibScaling.h"

void TDibBaseObj::ScaleEx(LONG, LONG, WORD, WORD, TDibBaseObj*, LONG, LONG, LONG, LONG, WORD) {}
void TDibBaseObj::RotateEx(LONG, LONG, LONG, TDibBaseObj*, LONG, LONG, LONG, LONG, WORD) {}
void TDibBaseObj::ScaleRotateEx(LONG, LONG, WORD, WORD, WORD, TDibBaseObj*, LONG, LONG, LONG, LONG, WORD) {}

namespace {

// Work pixels still holding this colour count as unwritten.
constexpr COLORREF kWorkKey = 0x00FF00FF;

// False when the object cannot be made at that size.
bool MakePicture(TDib24Bits& Dib, std::int64_t Width, std::int64_t Height) {
  if (Width < 1 || Height < 1 || Width > kFarOutside || Height > kFarOutside) return false;
  Dib.SetSize(LONG(Width), LONG(Height));
  return Dib.HasImage();
}

// Fills the object with the work key and gives it an alpha plane of 0; false
// when the object cannot be made at that size.
bool MakeWorkPicture(TDib24Bits& Work, std::int64_t Width, std::int64_t Height) {
  if (!MakePicture(Work, Width, Height)) return false;
  Work.Bar(0, 0, Work.Width - 1, Work.Height - 1, kWorkKey);
  Work.CreateAlphaChannel();
  if (Work.AlphaDib == nullptr) return false;
  Work.AlphaDib->Bar(0, 0, Work.Width - 1, Work.Height - 1, 0);
  return true;
}

BYTE MixedAlpha(BYTE Old, BYTE Alpha) { return Old == 0 ? Alpha : BYTE((Old + Alpha) / 2); }

// A source pixel of the piece: its palette colour and its alpha.
struct TSourcePixel {
  RGBQUAD Color;
  BYTE Alpha;
};

TSourcePixel SourcePixel(const TDibBaseObj& Source, LONG X, LONG Y) {
  return {Source.DibPal[*Source.PixelAddress(X, Y)], *Source.AlphaDib->PixelAddress(X, Y)};
}

bool IsUnwritten(const BYTE* Pixel) {
  return Pixel[0] == GetBValue(kWorkKey) && Pixel[1] == GetGValue(kWorkKey) &&
         Pixel[2] == GetRValue(kWorkKey);
}

// The first writer of a work pixel sets its colour (and, WithAlpha, mixes its
// alpha in); later writers leave it alone.
void WriteFirst(TDib24Bits& Work, LONG X, LONG Y, const TSourcePixel& Pixel, bool WithAlpha) {
  if (!Work.Contains(X, Y)) return;
  BYTE* target = Work.PixelAddress(X, Y);
  if (!IsUnwritten(target)) return;
  target[0] = Pixel.Color.rgbBlue;
  target[1] = Pixel.Color.rgbGreen;
  target[2] = Pixel.Color.rgbRed;
  if (!WithAlpha) return;
  BYTE* alpha = Work.AlphaDib->PixelAddress(X, Y);
  *alpha = MixedAlpha(*alpha, Pixel.Alpha);
}

void WriteFirstBlock(TDib24Bits& Work, LONG X1, LONG Y1, LONG X2, LONG Y2, const TSourcePixel& Pixel) {
  for (LONG y = std::max<LONG>(Y1, 0); y <= std::min(Y2, Work.Height - 1); ++y)
    for (LONG x = std::max<LONG>(X1, 0); x <= std::min(X2, Work.Width - 1); ++x)
      WriteFirst(Work, x, y, Pixel, true);
}

// Every pixel of the piece (SX, SY, W, H), counted from its top-left corner.
template <typename Visit>
void ForEachPiecePixel(const TDibBaseObj& Source, LONG SX, LONG SY, LONG W, LONG H, Visit&& visit) {
  for (LONG j = 0; j < H; ++j)
    for (LONG i = 0; i < W; ++i) visit(i, j, SourcePixel(Source, SX + i, SY + j));
}

// The piece scaled into the work object: reduced, the first source pixel that
// lands on a work pixel gives its colour and every one mixes in its alpha;
// enlarged, each source pixel writes a block.
void ScaleIntoWork(TDib24Bits& Work, const TDibBaseObj& Source, LONG SX, LONG SY, LONG W, LONG H,
                   WORD PercentX, WORD PercentY) {
  const auto at = [](LONG k, WORD percent) { return LONG(std::int64_t(k) * percent / 100); };
  if (PercentX > 100 || PercentY > 100) {
    ForEachPiecePixel(Source, SX, SY, W, H, [&](LONG i, LONG j, const TSourcePixel& pixel) {
      const LONG x = at(i, PercentX);
      const LONG y = at(j, PercentY);
      WriteFirstBlock(Work, x, y, x + PercentX / 100, y + PercentY / 100, pixel);
    });
    return;
  }
  ForEachPiecePixel(Source, SX, SY, W, H, [&](LONG i, LONG j, const TSourcePixel& pixel) {
    WriteFirst(Work, at(i, PercentX), at(j, PercentY), pixel, false);
  });
  ForEachPiecePixel(Source, SX, SY, W, H, [&](LONG i, LONG j, const TSourcePixel& pixel) {
    const LONG x = at(i, PercentX);
    const LONG y = at(j, PercentY);
    if (!Work.Contains(x, y)) return;
    BYTE* alpha = Work.AlphaDib->PixelAddress(x, y);
    *alpha = MixedAlpha(*alpha, pixel.Alpha);
  });
}

std::int64_t ScaledSize(WORD Percent, LONG Size) { return RoundEven(double(Percent) * Size / 100); }

bool HasAlphaPicture(const TDibBaseObj* Source) {
  return Source != nullptr && IsIndexed(*Source) && AlphaOf(*Source) != nullptr;
}

}  // namespace

void TDib24Bits::ScaleEx(LONG X, LONG Y, WORD PercentX, WORD PercentY, TDibBaseObj* Source, LONG SX, LONG SY,
                         LONG W, LONG H, WORD Percent) {
  if (!HasImage() || Source == nullptr || !Source->HasImage() || !IsIndexed(*Source) || PercentX == 0 ||
      PercentY == 0)
    return;
  if (AlphaOf(*Source) == nullptr) {
    Scale(X, Y, PercentX, PercentY, Source);
    return;
  }
  if (!CutPiece(*Source, SX, SY, W, H)) return;
  if (PercentX == 100 && PercentY == 100) {
    DrawMerge(X, Y, Source, SX, SY, W, H, 1, 1, Percent);
    return;
  }
  TDib24Bits work;
  if (!MakeWorkPicture(work, ScaledSize(PercentX, W), ScaledSize(PercentY, H))) return;
  ScaleIntoWork(work, *Source, SX, SY, W, H, PercentX, PercentY);
  DrawMerge(X, Y, &work, 0, 0, work.Width, work.Height, 1, 1, Percent);
}

void TDib24Bits::RotateEx(LONG X, LONG Y, LONG Angle, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                          WORD Percent) {
  if (!HasImage() || !HasAlphaPicture(Source) || !CutPiece(*Source, SX, SY, W, H)) return;
  const LONG longer = std::max(W, H);
  const LONG side = longer + longer / 2;
  const LONG centre = side / 2;
  TDib24Bits work;
  if (!MakeWorkPicture(work, side, side)) return;
  const double c = std::cos(Radians(Angle));
  const double s = std::sin(Radians(Angle));
  ForEachPiecePixel(*Source, SX, SY, W, H, [&](LONG i, LONG j, const TSourcePixel& pixel) {
    const double dx = i - W / 2;
    const double dy = j - H / 2;
    const LONG x = centre + RoundEven(c * dx - s * dy);
    const LONG y = centre + RoundEven(s * dx + c * dy);
    WriteFirst(work, x, y, pixel, true);
    WriteFirst(work, x + 1, y, pixel, true);
  });
  DrawMerge(Narrow(std::int64_t(X) + W / 2 - centre), Narrow(std::int64_t(Y) + H / 2 - centre), &work, 0, 0,
            side, side, 1, 1, Percent);
}

void TDib24Bits::ScaleRotateEx(LONG X, LONG Y, WORD PercentX, WORD PercentY, WORD Angle, TDibBaseObj* Source,
                               LONG SX, LONG SY, LONG W, LONG H, WORD Percent) {
  if (!HasImage() || PercentX == 0 || PercentY == 0 || !HasAlphaPicture(Source) ||
      !CutPiece(*Source, SX, SY, W, H))
    return;
  const LONG longer = std::max(W, H);
  const std::int64_t side = ScaledSize(std::max(PercentX, PercentY), longer + longer / 2);
  TDib24Bits work;
  if (!MakeWorkPicture(work, side, side)) return;
  const LONG centre = work.Width / 2;
  const double c = std::cos(Radians(Angle));
  const double s = std::sin(Radians(Angle));
  ForEachPiecePixel(*Source, SX, SY, W, H, [&](LONG i, LONG j, const TSourcePixel& pixel) {
    const double t = double(std::int64_t(i - W / 2) * PercentX / 100);
    const double u = double(std::int64_t(j - H / 2) * PercentY / 100);
    const LONG x = centre + Truncate(c * t - s * u);
    const LONG y = centre + Truncate(s * t + c * u);
    WriteFirstBlock(work, x, y, x + PercentX / 100 + 1, y + PercentY / 100 + 1, pixel);
  });
  const std::int64_t left = X + std::int64_t(PercentX) * (W / 2) / 100 - centre;
  const std::int64_t top = Y + std::int64_t(PercentY) * (H / 2) / 100 - centre;
  DrawMerge(Narrow(left), Narrow(top), &work, 0, 0, work.Width, work.Height, 1, 1, Percent);
}

TDib24Bits* dibGetScaleDib(WORD PercentX, WORD PercentY, TDibBaseObj* Source) {
  if (Source == nullptr || !Source->HasImage() || !IsIndexed(*Source) || PercentX == 0 || PercentY == 0)
    return nullptr;
  const std::int64_t width = ScaledSize(PercentX, Source->Width);
  const std::int64_t height = ScaledSize(PercentY, Source->Height);
  auto result = std::make_unique<TDib24Bits>();
  if (AlphaOf(*Source) == nullptr) {
    if (!MakePicture(*result, width, height)) return nullptr;
    result->Bar(0, 0, result->Width - 1, result->Height - 1, Source->GetPixelEx(0, 0));
    result->Scale(0, 0, PercentX, PercentY, Source);
  } else if (PercentX == 100 && PercentY == 100) {
    if (!MakePicture(*result, width, height)) return nullptr;
    result->DrawArea(0, 0, Source, 0, 0, Source->Width, Source->Height, 1, 1);
    result->CreateAlphaChannel();
    if (result->AlphaDib == nullptr) return nullptr;
    Source->AlphaDib->CopyTo(result->AlphaDib);
  } else {
    if (!MakeWorkPicture(*result, width, height)) return nullptr;
    ScaleIntoWork(*result, *Source, 0, 0, Source->Width, Source->Height, PercentX, PercentY);
  }
  return result.release();
}
