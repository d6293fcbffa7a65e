/*
 * Checks drawing of 8-bit pictures that are scaled, turned, skewed or warped onto 8-bit and 24-bit
 * targets, with and without an alpha plane. The first tests draw tiny pictures given as strings
 * and compare rows of digits or single colours. The later ones take a numbered source and two
 * targets with equal noise, draw on one with the real method and on the other with a plain
 * reference painter, and compare the whole buffers, padding included. The reference painters fix
 * the rules that faster drawing has to keep: the order of pixels, rounding, clipping and skipping
 * of the key.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "graphics/drawing/DibScaling.h"
#include "graphics/tests/DrawTestPictures.h"
#include "platform/base/ProcessorPath.h"

namespace {

using Rows = std::vector<std::string>;

// The warp table of the scaling warps: both edges, kOffsetTableSize each.
struct TWarpTable {
  // All zero at first, so both edges coincide at 0 until Set moves them.
  SHORT Entries[2 * kOffsetTableSize] = {};
  // Index has to stay below kOffsetTableSize, or First would land in the half of the second edge.
  void Set(LONG Index, SHORT First, SHORT Second) {
    Entries[Index] = First;
    Entries[Index + kOffsetTableSize] = Second;
  }
};

}  // namespace

TEST(DibScaling, ReducedPixelsLandOnTheSameTargetPixelAndTheLastWins) {
  auto source = Indexed({"12"});
  auto target = Filled(2, 1, 0);
  // Pixel 1 goes to 1 * 50 / 100 = 0, the place pixel 0 already took.
  target->Scale(0, 0, 50, 50, source.get());
  EXPECT_EQ(ColorRows(*target), (Rows{"2."}));
}

TEST(DibScaling, EnlargedPixelsArePaintedAsBlocks) {
  auto source = Indexed({"12345"});
  auto target = Filled(9, 3, 0);
  // The pixels start at x = 0, 1, 3, 4 and 6, and each block is 150 / 100 + 1 = 2 wide. Block 2
  // therefore covers the right half of block 1, while blocks 2 and 3 only touch.
  target->Scale(0, 0, 150, 150, source.get());
  EXPECT_EQ(ColorRows(*target), (Rows{"12234455.", "12234455.", "........."}));
  // One percent above 100 is enough for blocks in both directions.
  auto wide = FilledIndexed(6, 3, 0);
  // The temporary source lives until the call has returned, so passing its bare pointer is sound
  // here and in the calls below.
  wide->Scale(1, 0, 100, 101, Indexed({"1.2"}).get());
  EXPECT_EQ(IndexRows(*wide), (Rows{".1122.", ".1122.", "......"}));
}

TEST(DibScaling, ScaleSkipsTheKeyAndNeedsBothPercents) {
  auto source = Indexed({"1.2", "345"});
  auto target = Filled(3, 2, RGB(9, 9, 9));
  target->Scale(0, 0, 100, 100, source.get());
  EXPECT_EQ(target->GetPixelEx(1, 0), RGB(9, 9, 9));
  EXPECT_EQ(target->GetPixelEx(1, 1), EntryColor(4));
  auto untouched = Filled(3, 2, 0);
  untouched->Scale(0, 0, 0, 100, source.get());
  untouched->Scale(0, 0, 100, 0, source.get());
  untouched->Scale(0, 0, 100, 100, Filled(2, 2, RGB(1, 1, 1)).get());
  // The scaled offsets reach 1310 at most, so the picture stays far to the left of and below the
  // target.
  untouched->Scale(-3000000, 2000000000, 65535, 65535, source.get());
  EXPECT_EQ(ColorRows(*untouched), (Rows{"...", "..."}));
}

TEST(DibScaling, ScaleShadowDarkensUnderTheScaledSource) {
  auto source = Indexed({"1."});
  auto target = Filled(4, 2, RGB(100, 100, 100));
  // The block of pixel 0 is 200 / 100 + 1 = 3 wide and 100 / 100 + 1 = 2 high, which reaches (2,
  // 1). The second pixel is the key and shades nothing, so (3, 0) keeps its colour.
  target->ScaleShadow(0, 0, 200, 100, 50, source.get());
  EXPECT_EQ(target->GetPixelEx(0, 0), RGB(50, 50, 50));
  EXPECT_EQ(target->GetPixelEx(2, 1), RGB(50, 50, 50));
  EXPECT_EQ(target->GetPixelEx(3, 0), RGB(100, 100, 100));
  auto indexed = FilledIndexed(2, 1, 4);
  // An 8-bit target takes its shadow from the table and not from the percent, which is 0 here.
  indexed->ShadowTable[4] = 6;
  indexed->ScaleShadow(0, 0, 100, 100, 0, source.get());
  EXPECT_EQ(IndexRow(*indexed, 0), "64");
}

TEST(DibScaling, RotateByNoAngleDoublesEveryPixelToTheRight) {
  auto target = Filled(5, 1, 0);
  // Each pixel also paints its right neighbour, which the next pixel then paints over. Only the
  // last copy, at x = 3, remains visible.
  target->Rotate(0, 0, 0, Indexed({"123"}).get());
  EXPECT_EQ(ColorRow(*target, 0), "1233.");
}

TEST(DibScaling, RotateTurnsClockwiseOnTheScreen) {
  auto source = Indexed({"...", "..5", "..."});
  auto target = FilledIndexed(4, 4, 0);
  // The pixel lies one to the right of the centre (1, 1), so a quarter turn puts it one below, at
  // (1, 2), and its double at (2, 2).
  target->Rotate(0, 0, 90, source.get());
  EXPECT_EQ(IndexRows(*target), (Rows{"....", "....", ".55.", "...."}));
}

TEST(DibScaling, ScaleRotatePaintsBlocksOneLargerThanTheScale) {
  auto target = FilledIndexed(5, 5, 0);
  // The bar runs from x to x + 100 / 100 + 1 with both ends included, so it is 3 pixels wide where
  // Scale would paint a single one.
  target->ScaleRotate(1, 1, 100, 100, 0, Indexed({"5"}).get());
  EXPECT_EQ(IndexRows(*target), (Rows{".....", ".555.", ".555.", ".555.", "....."}));
  auto untouched = FilledIndexed(2, 2, 0);
  untouched->ScaleRotate(0, 0, 0, 100, 0, Indexed({"5"}).get());
  EXPECT_EQ(IndexRows(*untouched), (Rows{"..", ".."}));
}

TEST(DibScaling, SkewSkipsRowsAboveTheTargetAndCutsRowsAtItsEdges) {
  auto source = Indexed({"111", "2.2", "333", "444"});
  auto target = FilledIndexed(3, 3, 0);
  // Row j goes to target row j - 1, starting at x = -j.
  target->DrawSkew(0, 0, 0, 0, 0.0, 1.0, source.get());
  EXPECT_EQ(IndexRows(*target), (Rows{".2.", "3..", "..."}));
  auto shifted = Filled(4, 2, 0);
  // N * Step = 2.5 rounds to 2: row j on target row j + 1.
  shifted->DrawSkew(1, 0, 1, 0, 2.5, 0.0, source.get());
  EXPECT_EQ(ColorRows(*shifted), (Rows{"....", ".111"}));
}

TEST(DibScaling, ScaleColumnStretchesOneColumn) {
  auto source = Indexed({"1", ".", "2"});
  auto target = FilledIndexed(1, 8, 0);
  // Pixel r - 1 lands at Y + Percent * r div 100, Percent div 100 rows deep.
  target->ScaleColumn(0, 0, 0, 200, source.get());
  EXPECT_EQ(IndexRows(*target), (Rows{".", ".", "1", "1", "1", ".", "2", "2"}));
  auto row = FilledIndexed(4, 1, 0);
  row->ScaleRow(0, 0, 0, 100, Indexed({"12"}).get());
  EXPECT_EQ(IndexRow(*row, 0), ".122");  // bars two pixels long
  auto outside = FilledIndexed(4, 1, 0);
  // Row 1 and column -1 do not exist in the source, so neither call draws.
  outside->ScaleRow(0, 0, 1, 100, Indexed({"12"}).get());
  outside->ScaleColumn(0, 0, -1, 100, Indexed({"12"}).get());
  EXPECT_EQ(IndexRow(*outside, 0), "....");
}

TEST(DibScaling, ScaleColumnBlendsBy24BitAlpha) {
  auto source = Indexed({"1", "1", "1"});
  source->DibPal[1] = RGBQUAD{255, 255, 255, 0};
  GiveAlpha(*source, {{0}, {255}, {128}});
  auto target = Filled(1, 9, 0);
  // The bars cover rows 2 to 4, 4 to 6 and 6 to 8. Row 4 belongs to the clear first pixel and the
  // opaque second, row 6 to the second and the half-clear third, which is why row 6 blends over
  // white and row 7 over black.
  target->ScaleColumn(0, 0, 0, 200, source.get());
  EXPECT_EQ(target->GetPixelEx(0, 3), 0u);
  EXPECT_EQ(target->GetPixelEx(0, 4), RGB(255, 255, 255));
  // round(128 / 255 * 100) = 50 percent, over white and over black.
  EXPECT_EQ(target->GetPixelEx(0, 6), RGB(254, 254, 254));
  EXPECT_EQ(target->GetPixelEx(0, 7), RGB(127, 127, 127));
}

TEST(DibScaling, RunScaleYStretchesColumnsBetweenTwoEdges) {
  auto source = Indexed({"12", "34"});
  TWarpTable flat;
  auto target = FilledIndexed(3, 2, 0);
  // Equal edges: percent 0, every pixel of a column on one target pixel.
  target->RunScaleY(0, 99, source.get(), flat.Entries, 0, 1025);
  EXPECT_EQ(IndexRows(*target), (Rows{"34.", "..."}));
  auto counted = FilledIndexed(3, 2, 0);
  counted->RunScaleY(0, 0, source.get(), flat.Entries, 0, 1);
  EXPECT_EQ(IndexRows(*counted), (Rows{"3..", "..."}));
  auto later = FilledIndexed(3, 2, 0);
  // A start of -4 still draws both columns, at x = 1 and 2. A start of 2, the width of the source,
  // and a null table draw nothing, or column 0 would be painted.
  later->RunScaleY(1, 0, source.get(), flat.Entries, -4, 1025);
  later->RunScaleY(0, 0, source.get(), flat.Entries, 2, 1025);
  later->RunScaleY(0, 0, source.get(), nullptr, 0, 1025);
  EXPECT_EQ(IndexRows(*later), (Rows{".34", "..."}));

  TWarpTable stretched;
  // Pixel r - 1 lands at 1 + 2 * r and is 3 rows deep: the first covers rows 3 to 5, the second
  // rows 5 to 7 and so takes over row 5.
  stretched.Set(0, 1, 5);  // round(4 / 2 * 100) = 200 percent
  auto tall = FilledIndexed(1, 8, 0);
  tall->RunScaleY(0, 0, source.get(), stretched.Entries, 0, 1);
  EXPECT_EQ(IndexRows(*tall), (Rows{".", ".", ".", "1", "1", "3", "3", "3"}));
}

TEST(DibScaling, RunScaleXStaysInsideItsTable) {
  auto source = Indexed({"1", "2", "3", "4", "5", "6", "7", "8"});
  TWarpTable flat;
  auto target = FilledIndexed(1, 1040, 0);
  // Drawing stops after target row 1024, with three source rows left and a count of 5000 still to
  // go. The 99 has no effect, just as the matching argument of RunScaleY has none.
  target->RunScaleX(99, 1020, source.get(), flat.Entries, 0, 5000);
  for (LONG y = 1020; y <= 1024; ++y) EXPECT_EQ(target->GetPixel(0, y), DWORD(y - 1019));
  for (LONG y = 1025; y < 1030; ++y) EXPECT_EQ(target->GetPixel(0, y), 0u);
}

TEST(DibScaling, ScaleExWithoutAlphaIsAPlainScale) {
  auto source = Indexed({"1.2", "345"});
  auto plain = Filled(6, 4, 0);
  plain->Scale(1, 0, 150, 100, source.get());
  auto ex = Filled(6, 4, 0);
  // Without an alpha plane the whole source is drawn: the piece at (2, 1), one pixel in size, and
  // the final 10 are ignored.
  ex->ScaleEx(1, 0, 150, 100, source.get(), 2, 1, 1, 1, 10);
  EXPECT_EQ(ColorRows(*ex), ColorRows(*plain));
}

TEST(DibScaling, ScaleExComposesWithAlpha) {
  auto source = Indexed({"11"});
  source->DibPal[1] = RGBQUAD{255, 255, 255, 0};
  GiveAlpha(*source, {{255, 0}});
  // Reduced: the first pixel gives the colour, both mix their alpha: 127.
  auto reduced = Filled(2, 1, 0);
  // Pixels with alpha 255 and 0 meet at x = 0, and their mean is 127, rounded down.
  reduced->ScaleEx(0, 0, 50, 100, source.get(), 0, 0, 2, 1, 100);
  EXPECT_EQ(reduced->GetPixelEx(0, 0), RGB(126, 126, 126));
  EXPECT_EQ(reduced->GetPixelEx(1, 0), 0u);
  // Enlarged: each pixel writes its block with its own alpha, where no
  // pixel wrote before.
  auto enlarged = Filled(5, 3, 0);
  // The first block reaches x = 2, where the second pixel also starts but finds the place taken.
  // At x = 3 the second pixel stands alone with alpha 0. The piece is scaled to two rows, so row 2
  // stays black.
  enlarged->ScaleEx(0, 0, 200, 200, source.get(), 0, 0, 2, 1, 100);
  EXPECT_EQ(enlarged->GetPixelEx(1, 1), RGB(254, 254, 254));
  EXPECT_EQ(enlarged->GetPixelEx(2, 0), RGB(254, 254, 254));
  EXPECT_EQ(enlarged->GetPixelEx(3, 0), 0u);
  EXPECT_EQ(enlarged->GetPixelEx(0, 2), 0u);
  // At full size the piece is blended directly.
  auto direct = Filled(2, 1, 0);
  // The piece starts at pixel 1, which has alpha 0, and reaches past the source. White at (0, 0)
  // would mean that the start had been ignored.
  direct->ScaleEx(0, 0, 100, 100, source.get(), 1, 0, 5, 5, 100);
  EXPECT_EQ(direct->GetPixelEx(0, 0), 0u);
  auto untouched = Filled(2, 1, 0);
  untouched->ScaleEx(0, 0, 200, 200, source.get(), -1, 0, 1, 1, 100);
  // 40 percent of a one-pixel piece leaves no whole pixel to draw.
  untouched->ScaleEx(0, 0, 40, 40, source.get(), 0, 0, 1, 1, 100);
  TDib8Bits indexed;
  indexed.SetSize(2, 1);
  indexed.ScaleEx(0, 0, 100, 100, source.get(), 0, 0, 2, 1, 100);
  EXPECT_EQ(ColorRow(*untouched, 0), "..");
}

TEST(DibScaling, RotateExNeedsAnAlphaPlane) {
  auto source = Indexed({"12"});
  source->DibPal[1] = RGBQUAD{255, 255, 255, 0};
  source->DibPal[2] = RGBQUAD{0, 0, 0, 0};
  auto plain = Filled(4, 1, RGB(10, 10, 10));
  plain->RotateEx(0, 0, 0, source.get(), 0, 0, 2, 1, 100);
  EXPECT_EQ(plain->GetPixelEx(0, 0), RGB(10, 10, 10));
  GiveAlpha(*source, {{255, 255}});
  auto target = Filled(4, 1, RGB(10, 10, 10));
  // The doubled pixels overlap at x = 1 as in Rotate, but here the earlier one stays, so white
  // keeps x = 1 and black gets only x = 2.
  target->RotateEx(0, 0, 0, source.get(), 0, 0, 2, 1, 100);
  EXPECT_EQ(target->GetPixelEx(0, 0), RGB(254, 254, 254));
  EXPECT_EQ(target->GetPixelEx(1, 0), RGB(254, 254, 254));  // the first writer keeps it
  EXPECT_EQ(target->GetPixelEx(2, 0), 0u);
  EXPECT_EQ(target->GetPixelEx(3, 0), RGB(10, 10, 10));
}

TEST(DibScaling, ScaleRotateExOfAHugeScaleDrawsNothing) {
  auto source = FilledIndexed(100, 1, 1);
  source->CreateAlphaChannel();
  auto target = Filled(2, 2, 0);
  // The turned picture would be 100 * 65535 / 100 = 65535 pixels wide, and it is not drawn at all,
  // not even the part that would meet the target.
  target->ScaleRotateEx(0, 0, 65535, 65535, 0, source.get(), 0, 0, 100, 1, 100);
  target->ScaleRotateEx(0, 0, 0, 100, 0, source.get(), 0, 0, 100, 1, 100);
  EXPECT_EQ(ColorRows(*target), (Rows{"..", ".."}));
  auto small = Indexed({"1"});
  small->DibPal[1] = RGBQUAD{255, 255, 255, 0};
  GiveAlpha(*small, {{255}});
  auto drawn = Filled(4, 4, 0);
  drawn->ScaleRotateEx(1, 1, 100, 100, 0, small.get(), 0, 0, 1, 1, 100);
  EXPECT_EQ(drawn->GetPixelEx(1, 1), RGB(254, 254, 254));
}

TEST(DibScaling, GetScaleDibMakesAScaledCopy) {
  auto eight = FilledIndexed(8, 8, 3);
  // The caller owns the returned picture, hence the unique_ptr around each result.
  std::unique_ptr<TDib24Bits> doubled(dibGetScaleDib(200, 200, eight.get()));
  ASSERT_NE(doubled, nullptr);
  EXPECT_EQ(doubled->Width, 16);
  EXPECT_EQ(doubled->Height, 16);

  auto keyed = Indexed({"1.2"});
  std::unique_ptr<TDib24Bits> copy(dibGetScaleDib(100, 100, keyed.get()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(ColorRow(*copy, 0), "112");  // the key keeps the colour of pixel (0, 0)

  // With an alpha plane the key pixel is copied in its own palette colour, as alpha now says what
  // shows.
  GiveAlpha(*keyed, {{10, 20, 30}});
  std::unique_ptr<TDib24Bits> same(dibGetScaleDib(100, 100, keyed.get()));
  ASSERT_NE(same, nullptr);
  ASSERT_NE(same->AlphaDib, nullptr);
  EXPECT_EQ(ColorRow(*same, 0), "1?2");  // index 0 is green
  EXPECT_EQ(same->AlphaDib->GetPixel(2, 0), 30u);

  // Source pixels 0 and 1 both go to x = 0: the first gives the colour, and the alpha is their
  // mean, (10 + 20) / 2 = 15. Pixel 2 goes to x = 1 alone and keeps 30.
  std::unique_ptr<TDib24Bits> reduced(dibGetScaleDib(50, 100, keyed.get()));
  ASSERT_NE(reduced, nullptr);
  EXPECT_EQ(reduced->Width, 2);  // round(1.5) is 2
  EXPECT_EQ(ColorRow(*reduced, 0), "12");
  EXPECT_EQ(reduced->AlphaDib->GetPixel(0, 0), 15u);
  EXPECT_EQ(reduced->AlphaDib->GetPixel(1, 0), 30u);

  TDib8Bits empty;
  EXPECT_EQ(dibGetScaleDib(100, 100, nullptr), nullptr);
  EXPECT_EQ(dibGetScaleDib(100, 100, &empty), nullptr);
  EXPECT_EQ(dibGetScaleDib(0, 100, keyed.get()), nullptr);
  EXPECT_EQ(dibGetScaleDib(100, 100, Filled(2, 2, 0).get()), nullptr);
  EXPECT_EQ(dibGetScaleDib(10, 10, keyed.get()), nullptr);  // round(0.3) is 0
}

TEST(DibScaling, FarAwayPositionsAndHugeFactorsDrawNothing) {
  auto source = Indexed({"12", "34"});
  source->DibPal[1] = RGBQUAD{255, 255, 255, 0};
  GiveAlpha(*source, {{255, 255}, {255, 255}});
  auto target = Filled(2, 2, 0);
  // INT32_MAX plus any positive offset no longer fits in 32 bits, and a sum that wrapped round
  // could bring a far picture back towards the target.
  for (const LONG at : {LONG(INT32_MIN), LONG(INT32_MAX)}) {
    target->Scale(at, at, 300, 300, source.get());
    target->Rotate(at, at, 45, source.get());
    target->ScaleRotate(at, at, 300, 300, 45, source.get());
    target->ScaleEx(at, at, 300, 300, source.get(), 0, 0, 2, 2, 100);
    target->RotateEx(at, at, 45, source.get(), 0, 0, 2, 2, 100);
    target->ScaleRotateEx(at, at, 300, 300, 45, source.get(), 0, 0, 2, 2, 100);
    target->DrawSkew(at, at, at, at, 1e300, -1e300, source.get());
    target->ScaleColumn(at, at, 0, 65535, source.get());
    target->ScaleRow(at, at, 0, 65535, source.get());
    target->RunScaleY(at, at, source.get(), TWarpTable().Entries, at, at);
  }
  // Neither a NaN step nor one of 1e300 has a valid integer value, so such rows have to be dropped
  // before a conversion.
  target->DrawSkew(0, 5, 1, 0, std::nan(""), std::nan(""), source.get());
  target->ScaleShadow(65535, 65535, 65535, 65535, 50, source.get());
  EXPECT_EQ(ColorRows(*target), (Rows{"..", ".."}));
}

namespace {

// Scale as its rule reads: each source row in turn, each of its pixels in
// turn painted as a whole block, key pixels skipped.
void PaintBlocksInOrder(TDibBaseObj& Target, LONG X, LONG Y, WORD PercentX, WORD PercentY,
                        const TDib8Bits& Source) {
  // One percent above 100 switches both directions to blocks: 60x170 gives blocks 1 wide and 2
  // high, 250x130 gives 3 by 2.
  const bool bars = PercentX > 100 || PercentY > 100;
  const LONG width = bars ? PercentX / 100 + 1 : 1;
  const LONG height = bars ? PercentY / 100 + 1 : 1;
  for (LONG j = 0; j < Source.Height; ++j)
    for (LONG i = 0; i < Source.Width; ++i) {
      const BYTE index = *Source.PixelAddress(i, j);
      if (index == Source.TransColor) continue;
      // The offset is divided before X is added, so a negative X does not change the rounding:
      // with X = -5 and 250 percent, pixel 1 lands at -5 + 2 = -3.
      const std::int64_t x = X + std::int64_t(i) * PercentX / 100;
      const std::int64_t y = Y + std::int64_t(j) * PercentY / 100;
      for (std::int64_t v = y; v < y + height; ++v)
        for (std::int64_t u = x; u < x + width; ++u) {
          // Clipping is done in 64 bits, so the narrowing below only meets coordinates inside the
          // target.
          if (u < 0 || v < 0 || u >= Target.Width || v >= Target.Height) continue;
          BYTE* pixel = Target.PixelAddress(LONG(u), LONG(v));
          if (Target.BytesPerPixel == 1) {
            *pixel = index;
          } else {
            const RGBQUAD& e = Source.DibPal[index];
            pixel[0] = e.rgbBlue;
            pixel[1] = e.rgbGreen;
            pixel[2] = e.rgbRed;
          }
        }
    }
}

// The same arguments give the same bytes, padding included, so two targets made alike differ later
// only by what was drawn on them.
std::unique_ptr<TDibBaseObj> NoiseTarget(int Depth, LONG Width, LONG Height, unsigned Seed) {
  std::unique_ptr<TDibBaseObj> target;
  if (Depth == 8) {
    target = std::make_unique<TDib8Bits>();
  } else {
    target = std::make_unique<TDib24Bits>();
  }
  target->SetSize(Width, Height);
  // i * 37 alone would repeat every 256 bytes; the slow i / 7 shifts the pattern, so that
  // misplaced writes are less likely to go unseen.
  for (LONG i = 0; i < target->DibSize; ++i) target->DibData[i] = BYTE(Seed + i * 37 + i / 7);
  return target;
}

// Pixel (x, y) holds 10 + n mod 200 for n = x * Height + y * 7, or the key
// 9 where IsKey(n, y) holds; palette entry i is (i * 3, 255 - i, i * 7).
template <typename IsKey>
std::unique_ptr<TDib8Bits> NumberedSource(LONG Width, LONG Height, IsKey&& isKey) {
  auto source = std::make_unique<TDib8Bits>();
  source->SetSize(Width, Height);
  for (LONG y = 0; y < Height; ++y)
    for (LONG x = 0; x < Width; ++x) {
      // The numbered values run from 10 to 209 and never meet the key 9, so only isKey decides
      // which pixels are skipped.
      const int n = x * Height + y * 7;
      *source->PixelAddress(x, y) = isKey(n, y) ? 9 : BYTE(10 + n % 200);
    }
  for (int i = 0; i < 256; ++i) source->DibPal[i] = RGBQUAD{BYTE(i * 3), BYTE(255 - i), BYTE(i * 7), 0};
  source->TransColor = 9;
  return source;
}

}  // namespace

// On every processor path the machine has.
TEST(DibScaling, ScaleGivesWhatPaintingEveryBlockInOrderGives) {
  struct TCase {
    WORD PercentX, PercentY;
    LONG X, Y;
    int KeyEvery;  // 0: no key pixels
  };
  // The cases mix plain and block directions, start left of or above the target, and run over its
  // right and lower edges. 101x99 sits on both sides of the limit at 100.
  const TCase cases[] = {{128, 128, 0, 0, 0},  {128, 128, 3, -2, 7},  {100, 100, 0, 0, 0},
                         {250, 130, -5, 4, 5}, {60, 80, 2, 2, 0},     {60, 170, 1, -3, 3},
                         {100, 300, 0, 0, 4},  {333, 100, -20, 0, 0}, {101, 99, 0, 1, 2}};
  for (const ProcessorPath::TPath path : ProcessorPath::Available())
    for (const TCase& c : cases)
      for (int depth : {8, 24}) {
        SCOPED_TRACE(testing::Message()
                     << c.PercentX << "x" << c.PercentY << " at " << c.X << "," << c.Y << " key every "
                     << c.KeyEvery << ", " << depth << "-bit on " << ProcessorPath::NameOf(path));
        // The cap holds for one pass of the loop, so it has to stand before the call to Scale and
        // ends before the next path is tried.
        const ProcessorPath::TScopedCap cap(path);
        // Keys appear in even rows only, so rows with and without them alternate. KeyEvery is
        // tested first, as n % 0 would be undefined.
        const auto source = NumberedSource(
            37, 23, [&](int n, LONG y) { return c.KeyEvery != 0 && n % c.KeyEvery == 0 && y % 2 == 0; });
        auto ours = NoiseTarget(depth, 61, 43, 5);
        auto expected = NoiseTarget(depth, 61, 43, 5);
        ours->Scale(c.X, c.Y, c.PercentX, c.PercentY, source.get());
        PaintBlocksInOrder(*expected, c.X, c.Y, c.PercentX, c.PercentY, *source);
        ASSERT_EQ(std::vector<BYTE>(ours->DibData, ours->DibData + ours->DibSize),
                  std::vector<BYTE>(expected->DibData, expected->DibData + expected->DibSize));
      }
}

// A scale right after another of the same place and factors but other
// sizes of picture or target draws as its own geometry has it.
TEST(DibScaling, AScaleAfterOneOfOtherSizesDrawsItsOwn) {
  struct TSizes {
    LONG SourceWidth, SourceHeight, TargetWidth, TargetHeight;
  };
  // The second entry repeats the first; then source width, source height, target width and target
  // height change one at a time, and the last entry goes back to the start. Geometry kept from the
  // call before and matched by place and factors alone would draw wrongly here.
  const TSizes sizes[] = {{37, 23, 61, 43}, {37, 23, 61, 43}, {30, 23, 61, 43}, {30, 20, 61, 43},
                          {30, 20, 50, 43}, {30, 20, 50, 30}, {37, 23, 61, 43}};
  for (const TSizes& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.SourceWidth << "x" << size.SourceHeight << " onto "
                                    << size.TargetWidth << "x" << size.TargetHeight);
    const auto source =
        NumberedSource(size.SourceWidth, size.SourceHeight, [](int n, LONG) { return n % 5 == 0; });
    auto ours = NoiseTarget(24, size.TargetWidth, size.TargetHeight, 5);
    auto expected = NoiseTarget(24, size.TargetWidth, size.TargetHeight, 5);
    ours->Scale(2, 1, 128, 150, source.get());
    PaintBlocksInOrder(*expected, 2, 1, 128, 150, *source);
    ASSERT_EQ(std::vector<BYTE>(ours->DibData, ours->DibData + ours->DibSize),
              std::vector<BYTE>(expected->DibData, expected->DibData + expected->DibSize));
  }
}

// A picture scaled frame after frame shows what it holds at each frame:
// its indices and palette changed in place between frames show, on every
// processor path the machine has.
TEST(DibScaling, APictureScaledAgainShowsItsIndicesAndPaletteAsTheyAreNow) {
  // The changes pile up on one source: an unchanged frame, one index, the palette entry of that
  // index, the last pixel turned into the key, and a whole row that holds the key at x = 9.
  const std::vector<std::function<void(TDib8Bits&)>> changes = {
      [](TDib8Bits&) {},
      [](TDib8Bits& s) { *s.PixelAddress(33, 7) = 201; },
      [](TDib8Bits& s) {
        s.DibPal[201] = RGBQUAD{5, 6, 7, 0};
      },
      [](TDib8Bits& s) { *s.PixelAddress(69, 39) = 9; },
      [](TDib8Bits& s) {
        for (LONG x = 0; x < 70; ++x) *s.PixelAddress(x, 0) = BYTE(x);
      },
  };
  for (const ProcessorPath::TPath path : ProcessorPath::Available()) {
    const ProcessorPath::TScopedCap cap(path);
    // Made once for each path and kept through all its frames, so that anything remembered about
    // this picture from an earlier frame has to notice the change.
    auto source = NumberedSource(70, 40, [](int, LONG) { return false; });
    for (std::size_t frame = 0; frame < 3 * changes.size(); ++frame) {
      changes[frame % changes.size()](*source);
      // Five changes against two alternating factors: each change comes round at both percents.
      // After the first round the changes write what is already there, so the later frames repeat
      // an unchanged picture.
      const WORD percent = WORD(frame % 2 == 0 ? 128 : 150);
      auto ours = NoiseTarget(24, 110, 70, 3);
      auto expected = NoiseTarget(24, 110, 70, 3);
      ours->Scale(1, 2, percent, percent, source.get());
      PaintBlocksInOrder(*expected, 1, 2, percent, percent, *source);
      ASSERT_EQ(std::vector<BYTE>(ours->DibData, ours->DibData + ours->DibSize),
                std::vector<BYTE>(expected->DibData, expected->DibData + expected->DibSize))
          << "frame " << frame << " on " << ProcessorPath::NameOf(path);
    }
  }
}

namespace {

// ScaleRotate as its rule reads: each kept source pixel, row by row, a bar
// one pixel larger than the scale at its turned place.
void PaintTurnedBars(TDibBaseObj& Target, LONG X, LONG Y, WORD PercentX, WORD PercentY, WORD Angle,
                     const TDib8Bits& Source) {
  const double c = std::cos(Angle * std::numbers::pi / 180);
  const double s = std::sin(Angle * std::numbers::pi / 180);
  // The turn is about the pixel at half the size, rounded down: (14, 8) for a source of 29 by 17.
  const LONG halfWidth = Source.Width / 2, halfHeight = Source.Height / 2;
  const std::int64_t centreX = X + std::int64_t(halfWidth) * PercentX / 100;
  const std::int64_t centreY = Y + std::int64_t(halfHeight) * PercentY / 100;
  for (LONG j = 0; j < Source.Height; ++j)
    for (LONG i = 0; i < Source.Width; ++i) {
      const BYTE index = *Source.PixelAddress(i, j);
      if (index == Source.TransColor) continue;
      // The distance is scaled and cut towards zero before the turn, so both sides of the centre
      // match: at 250 percent, one pixel left gives -2 and one pixel right gives 2.
      const double t = double(std::int64_t(i - halfWidth) * PercentX / 100);
      const double u = double(std::int64_t(j - halfHeight) * PercentY / 100);
      // The turned offset is cut towards zero before the centre is added. With a centre of 33 and
      // an offset of -0.5 that gives 33, while cutting the sum would give 32.
      const LONG x = LONG(centreX + std::int64_t(c * t - s * u));
      const LONG y = LONG(centreY + std::int64_t(s * t + c * u));
      const RGBQUAD& e = Source.DibPal[index];
      // Bar includes both corners, so 200 percent paints x to x + 3, four pixels. The second
      // corner never lies before the first, which a 24-bit bar needs in order to draw.
      Target.Bar(x, y, x + PercentX / 100 + 1, y + PercentY / 100 + 1,
                 Target.BytesPerPixel == 1 ? index : RGB(e.rgbRed, e.rgbGreen, e.rgbBlue));
    }
}

}  // namespace

// Blocks wholly inside the target are written at once; at the edges, and
// where they are wider than eight pixels, they are bars: the picture is the
// same, at any angle and place.
TEST(DibScaling, ScaleRotateGivesWhatPaintingEveryBarInOrderGives) {
  struct TCase {
    WORD PercentX, PercentY, Angle;
    LONG X, Y;
  };
  // 600 percent gives bars of 600 / 100 + 2 = 8 pixels and 700 percent gives 9, which puts widths
  // on both sides of the limit of eight. The negative places and those near the far corner send
  // bars over the edges.
  const TCase cases[] = {{200, 200, 7, 5, 3},    {200, 200, 90, -20, -10}, {100, 100, 0, 0, 0},
                         {250, 130, 45, 30, 20}, {60, 80, 200, 2, 2},      {600, 700, 33, -40, 0},
                         {700, 100, 359, 10, 5}, {200, 300, 123, 40, 25}};
  for (const TCase& c : cases)
    for (int depth : {8, 24}) {
      SCOPED_TRACE(testing::Message() << c.PercentX << "x" << c.PercentY << " turned " << c.Angle << " at "
                                      << c.X << "," << c.Y << ", " << depth << "-bit");
      // Every sixth number is a key here, in all rows, so gaps in the turned picture show the
      // target's noise.
      const auto source = NumberedSource(29, 17, [](int n, LONG) { return n % 6 == 0; });
      auto ours = NoiseTarget(depth, 73, 51, 3);
      auto expected = NoiseTarget(depth, 73, 51, 3);
      ours->ScaleRotate(c.X, c.Y, c.PercentX, c.PercentY, c.Angle, source.get());
      PaintTurnedBars(*expected, c.X, c.Y, c.PercentX, c.PercentY, c.Angle, *source);
      ASSERT_EQ(std::vector<BYTE>(ours->DibData, ours->DibData + ours->DibSize),
                std::vector<BYTE>(expected->DibData, expected->DibData + expected->DibSize));
    }
}
