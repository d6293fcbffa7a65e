/*
 * Draws small pictures onto each other through the drawing methods of the picture objects and
 * compares the results, mainly as text rows with one character per pixel. The longer calls share
 * an order: target position, source, source rectangle, two mirror signs, then an offset table with
 * its start, a percentage, or both. The tests go from clipping and mirroring through keyed copies,
 * shadows and blends to rows and columns moved by a table, then to input that must draw nothing.
 * The last one redraws a sprite that changes between drawings, on the available processor paths.
 */
#include <gtest/gtest.h>

#include <functional>

#include "graphics/tests/DrawTestPictures.h"
#include "platform/base/ProcessorPath.h"

namespace {

using Rows = std::vector<std::string>;

// Indices 1 to 10 from left to right, none of them the key.
std::unique_ptr<TDib8Bits> Ruler() {
  auto ruler = FilledIndexed(10, 1, 0);
  // A pixel's value is its column plus one, so a drawn pixel tells which source column it came
  // from, and 0 on the target means untouched.
  for (LONG x = 0; x < 10; ++x) ruler->PutPixel(x, 0, BYTE(x + 1));
  ruler->TransColor = 0;
  return ruler;
}

struct ClipCase {
  LONG X;
  // 1 draws as is, -1 from right to left.
  LONG MirrorX;
  LONG FirstColumn;
  std::vector<BYTE> Shown;  // from FirstColumn on; the column before stays 0
};

}  // namespace

TEST(DibDrawing, ClipsAtTheTargetEdgesAndKeepsMirroredPicturesInPlace) {
  // The picture is mirrored first and cut afterwards: at -3 the mirrored ruler 10 to 1 loses 10, 9
  // and 8, so column 0 shows 7. A closing 0 checks the column just behind the picture, here -3 +
  // 10 = 7.
  const std::vector<ClipCase> cases = {
      {95, 1, 95, {1, 2, 3, 4, 5}},          {91, 1, 91, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {-3, 1, 0, {4, 5, 6, 7, 8, 9, 10, 0}}, {0, -1, 0, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {95, -1, 95, {10, 9, 8, 7, 6}},        {-3, -1, 0, {7, 6, 5, 4, 3, 2, 1, 0}},
  };
  auto ruler = Ruler();
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "X " << c.X << " MirrorX " << c.MirrorX);
    auto target = FilledIndexed(100, 1, 0);
    target->DrawTransparent(c.X, 0, ruler.get(), c.MirrorX, 1);
    // A picture shown from column 0 on has no column before it to read.
    if (c.FirstColumn > 0) {
      EXPECT_EQ(target->GetPixel(c.FirstColumn - 1, 0), 0u);
    }
    for (std::size_t k = 0; k < c.Shown.size(); ++k)
      EXPECT_EQ(target->GetPixel(c.FirstColumn + LONG(k), 0), c.Shown[k]) << "column " << k;
  }
}

TEST(DibDrawing, MirroredPieceShowsItsOwnRowsReversed) {
  auto source = Indexed({"11115555", "22226666", "33337777", "44448888"});
  auto target = FilledIndexed(4, 4, 0);
  // Source column 4, row 0 and size 4 x 4 pick the right half; the final -1 brings its last row to
  // the top.
  target->DrawPeace(0, 0, source.get(), 4, 0, 4, 4, 1, -1);
  EXPECT_EQ(IndexRows(*target), (Rows{"8888", "7777", "6666", "5555"}));
  // Cut at the bottom, the mirrored piece keeps its place.
  auto low = FilledIndexed(4, 2, 0);
  low->DrawPeace(0, 0, source.get(), 4, 0, 4, 4, 1, -1);
  EXPECT_EQ(IndexRows(*low), (Rows{"8888", "7777"}));
  // Cut at the top, the rows above the target are skipped in the source.
  auto high = FilledIndexed(4, 2, 0);
  // Rows 5555 and 6666 fall on target rows -2 and -1, so the source is entered at 7777.
  high->DrawPeace(0, -2, source.get(), 4, 0, 4, 4, 1, 1);
  EXPECT_EQ(IndexRows(*high), (Rows{"7777", "8888"}));
}

TEST(DibDrawing, PiecesAreCutToTheSource) {
  auto source = Indexed({"123", "456"});
  auto target = FilledIndexed(5, 3, 0);
  // From (1, 1) a 3 x 2 source has 2 x 1 pixels left, so 100 x 100 shrinks to the 5 and the 6.
  target->DrawPeace(0, 0, source.get(), 1, 1, 100, 100, 1, 1);
  EXPECT_EQ(IndexRows(*target), (Rows{"56...", ".....", "....."}));
  // A start outside the source draws nothing instead of being moved in, be it one before the first
  // column or row or the first one behind the last.
  for (const auto& [sx, sy] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}}) {
    auto untouched = FilledIndexed(5, 3, 0);
    untouched->DrawPeace(0, 0, source.get(), sx, sy, 2, 2, 1, 1);
    EXPECT_EQ(IndexRows(*untouched), (Rows{".....", ".....", "....."})) << sx << "," << sy;
  }
}

// A picture drawn onto itself a row lower or higher takes its rows top row
// first, each row reading what the rows above it left: moved down, the top
// row fills the picture; moved up, the rows move.
TEST(DibDrawing, APictureDrawnOntoItselfTakesItsRowsTopRowFirst) {
  struct Case {
    LONG Y, SY;
    Rows Drawn;
  };
  const Rows start{"1111", "2222", "3333", "4444"};
  for (const Case& c :
       {Case{1, 0, {"1111", "1111", "1111", "1111"}}, Case{0, 1, {"2222", "3333", "4444", "4444"}}}) {
    auto indices = Indexed(start);
    // Moved down, row 1 takes 1111 from row 0, and row 2 then reads the new row 1. Going bottom
    // row first, or through a buffer, would leave 1111, 1111, 2222, 3333 instead.
    indices->DrawPeace(0, c.Y, indices.get(), 0, c.SY, 4, 3, 1, 1);
    EXPECT_EQ(IndexRows(*indices), c.Drawn) << "8-bit, to row " << c.Y;
    // The 24-bit picture gets the same starting rows by having the indexed one drawn into it.
    auto colors = Filled(4, 4, 0);
    colors->DrawArea(0, 0, Indexed(start).get(), 0, 0, 4, 4, 1, 1);
    colors->DrawArea(0, c.Y, colors.get(), 0, c.SY, 4, 3, 1, 1);
    EXPECT_EQ(ColorRows(*colors), c.Drawn) << "24-bit, to row " << c.Y;
  }
}

TEST(DibDrawing, KeyedCopiesSkipTheKeyAndOpaqueCopiesDoNot) {
  auto source = Indexed({".12", "3.4"});
  auto keyed = FilledIndexed(3, 2, 9);
  keyed->DrawTransparent(0, 0, source.get(), 1, 1);
  // Pixel (0, 0) has the key and leaves the 9 in place; the opaque copy below writes index 0 over
  // it.
  EXPECT_EQ(IndexRows(*keyed), (Rows{"912", "394"}));
  auto opaque = FilledIndexed(3, 2, 9);
  opaque->DrawArea(0, 0, source.get(), 0, 0, 3, 2, 1, 1);
  EXPECT_EQ(IndexRows(*opaque), (Rows{".12", "3.4"}));

  auto deep = Filled(3, 2, 0);
  deep->DrawTransparent(0, 0, source.get(), 1, 1);
  EXPECT_EQ(ColorRows(*deep), (Rows{".12", "3.4"}));
  auto deepOpaque = Filled(3, 2, 0);
  deepOpaque->DrawArea(0, 0, source.get(), 0, 0, 3, 2, 1, 1);
  // Read as a colour, because entry 0 has a palette colour of its own, unlike the black ground
  // that ColorRows prints as '.'.
  EXPECT_EQ(deepOpaque->GetPixelEx(0, 0), EntryColor(0));
}

TEST(DibDrawing, A24BitSourceWithoutAlphaCoversItsWholeArea) {
  auto source = Filled(2, 2, RGB(1, 2, 3));
  // Mirrored, this pixel moves to column 0 of its row and, drawn from (1, 1), lands on (1, 2).
  source->PutPixel(1, 1, RGB(4, 5, 6));
  auto target = Filled(3, 3, 0);
  target->DrawTransparent(1, 1, source.get(), -1, 1);
  EXPECT_EQ(target->GetPixelEx(0, 0), 0u);
  EXPECT_EQ(target->GetPixelEx(1, 1), RGB(1, 2, 3));
  EXPECT_EQ(target->GetPixelEx(1, 2), RGB(4, 5, 6));  // mirrored
  EXPECT_EQ(target->GetPixelEx(2, 2), RGB(1, 2, 3));
}

TEST(DibDrawing, ShadowsDarkenUnderTheSourcesOpaquePixels) {
  auto source = Indexed({"1.", "23"});
  auto target = Filled(2, 2, RGB(100, 200, 50));
  // Here the percentage is what is taken away: 30 leaves 200 * 70 / 100 = 140.
  target->DrawShadow(0, 0, source.get(), 1, 1, 30);
  EXPECT_EQ(target->GetPixelEx(0, 0), RGB(70, 140, 35));
  EXPECT_EQ(target->GetPixelEx(1, 0), RGB(100, 200, 50));
  EXPECT_EQ(target->GetPixelEx(1, 1), RGB(70, 140, 35));

  auto indexed = FilledIndexed(2, 2, 5);
  // An 8-bit target darkens through its ShadowTable, and the 99 passed below has no effect.
  // Mirrored, the source rows are .1 and 32, so the first pixel alone keeps 5.
  indexed->ShadowTable[5] = 7;
  indexed->DrawPeaceShadow(0, 0, source.get(), 0, 0, 2, 2, -1, 1, 99);
  EXPECT_EQ(IndexRows(*indexed), (Rows{"57", "77"}));
}

TEST(DibDrawing, KeyedBlendWeighsTheSourceBy256ths) {
  auto source = Indexed({"1."});
  // A black source adds nothing, so the results show the target's share by itself.
  source->DibPal[1] = RGBQUAD{0, 0, 0, 0};
  auto full = Filled(2, 1, RGB(255, 255, 255));
  full->DrawMerge(0, 0, source.get(), 0, 0, 2, 1, 1, 1, 100);
  EXPECT_EQ(full->GetPixelEx(0, 0), 0u);
  EXPECT_EQ(full->GetPixelEx(1, 0), RGB(255, 255, 255));
  auto half = Filled(2, 1, RGB(255, 255, 255));
  half->DrawMerge(0, 0, source.get(), 0, 0, 2, 1, 1, 1, 50);
  // One less than the 255 * 50 / 100 = 127 that weighing by percent would give.
  EXPECT_EQ(half->GetPixelEx(0, 0), RGB(126, 126, 126));
  // Without the key, the key's own colour is blended too.
  auto opaque = Filled(2, 1, RGB(255, 255, 255));
  opaque->DrawMergeOpaque(0, 0, source.get(), 0, 0, 2, 1, 1, 1, 100);
  EXPECT_EQ(opaque->GetPixelEx(1, 0), EntryColor(0));
}

TEST(DibDrawing, TwentyFourBitBlendWeighsByPercent) {
  auto source = Filled(1, 1, RGB(255, 255, 255));
  auto target = Filled(1, 1, 0);
  target->DrawMerge(0, 0, source.get(), 0, 0, 1, 1, 1, 1, 50);
  EXPECT_EQ(target->GetPixelEx(0, 0), RGB(127, 127, 127));
}

TEST(DibDrawing, AlphaPlanesWeighEachPixel) {
  auto indexed = Indexed({"111"});
  indexed->DibPal[1] = RGBQUAD{255, 255, 255, 0};
  // Weights are 256ths: 255 * 128 shr 8 = 127 and 255 * 255 shr 8 = 254, so full alpha stays one
  // short of white. DrawTransparent and DrawMerge at 100 must agree on this.
  GiveAlpha(*indexed, {{0, 128, 255}});
  for (const bool transparent : {false, true}) {
    auto target = Filled(3, 1, 0);
    if (transparent) {
      target->DrawTransparent(0, 0, indexed.get(), 1, 1);
    } else {
      target->DrawMerge(0, 0, indexed.get(), 0, 0, 3, 1, 1, 1, 100);
    }
    EXPECT_EQ(target->GetPixelEx(0, 0), 0u);
    EXPECT_EQ(target->GetPixelEx(1, 0), RGB(127, 127, 127));
    EXPECT_EQ(target->GetPixelEx(2, 0), RGB(254, 254, 254));
  }

  auto deep = Filled(2, 1, RGB(255, 255, 255));
  GiveAlpha(*deep, {{1, 255}});
  auto target = Filled(2, 1, 0);
  target->DrawMerge(0, 0, deep.get(), 0, 0, 2, 1, 1, 1, 50);
  EXPECT_EQ(target->GetPixelEx(0, 0), 0u);  // weight (1 * 128) shr 8 is 0
  // The weight is 255 * 128 shr 8 = 127, and 255 * 127 shr 8 = 126.
  EXPECT_EQ(target->GetPixelEx(1, 0), RGB(126, 126, 126));
}

TEST(DibDrawing, RowsFollowTheirOffsets) {
  auto source = Indexed({"123", "456", "789"});
  // Entry k moves row k to the right, counted from the start index passed last. Entries not set
  // here are 0.
  SHORT table[kOffsetTableSize] = {};
  table[0] = 0;
  table[1] = 4;   // cut at the right edge
  table[2] = -1;  // starts one column into its row
  auto target = Filled(6, 3, 0);
  target->DrawNormalOnLineY(0, 0, source.get(), 0, 0, 3, 3, 1, 1, table, 0);
  // Row 1 starts at column 4, so its 6 would fall on column 6 and is cut; row 2 loses its 7 at
  // column -1.
  EXPECT_EQ(ColorRows(*target), (Rows{"123...", "....45", "89...."}));

  auto last = Filled(6, 3, 0);
  // Starting at the last entry leaves one usable entry, so row 0 is drawn and the rows without an
  // entry are not.
  last->DrawNormalOnLineY(0, 0, source.get(), 0, 0, 3, 3, 1, 1, table, kOffsetTableSize - 1);
  EXPECT_EQ(ColorRows(*last), (Rows{"123...", "......", "......"}));
  auto none = Filled(6, 3, 0);
  none->DrawNormalOnLineY(0, 0, source.get(), 0, 0, 3, 3, 1, 1, nullptr, 0);
  // A start of -5 puts all three rows before the first entry, which draws as little as the null
  // table above.
  none->DrawNormalOnLineY(0, 0, source.get(), 0, 0, 3, 3, 1, 1, table, -5);
  EXPECT_EQ(ColorRows(*none), (Rows{"......", "......", "......"}));
}

TEST(DibDrawing, ColumnsFollowTheirOffsets) {
  auto source = Indexed({"1.3", "456", "7.9"});
  SHORT table[kOffsetTableSize] = {};
  table[1] = 4;
  table[2] = -1;
  auto keyed = Filled(3, 6, 0);
  keyed->DrawOnLineX(0, 0, source.get(), 0, 0, 3, 3, 1, 1, table, 0);
  // Column 1 moves down by four: its 5 lands on row 5, and its lower key would fall on row 6,
  // outside. Column 2 moves up by one and loses its 3.
  EXPECT_EQ(ColorRows(*keyed), (Rows{"1.6", "4.9", "7..", "...", "...", ".5."}));
  auto plain = Filled(3, 6, RGB(9, 9, 9));
  plain->DrawNormalOnLineX(0, 0, source.get(), 0, 0, 3, 3, 1, 1, table, 0);
  // The Normal variant copies the key as well, so the top of column 1 shows at row 4.
  EXPECT_EQ(plain->GetPixelEx(1, 4), EntryColor(0));
  auto mirrored = Filled(3, 3, 0);
  SHORT flat[kOffsetTableSize] = {};
  // With entries of 0 the mirroring is all that shows, here in both directions.
  mirrored->DrawOnLineX(0, 0, source.get(), 0, 0, 3, 3, -1, -1, flat, 0);
  EXPECT_EQ(ColorRows(*mirrored), (Rows{"9.7", "654", "3.1"}));
}

TEST(DibDrawing, WarpedDrawingsBlendByTheirRules) {
  SHORT flat[kOffsetTableSize] = {};
  auto indexed = Indexed({"11."});
  indexed->DibPal[1] = RGBQUAD{255, 255, 255, 0};
  auto keyed = Filled(3, 1, 0);
  keyed->DrawMergeOnLineX(0, 0, indexed.get(), 0, 0, 3, 1, 1, 1, flat, 0, 50);
  EXPECT_EQ(keyed->GetPixelEx(0, 0), RGB(127, 127, 127));
  EXPECT_EQ(keyed->GetPixelEx(2, 0), 0u);

  GiveAlpha(*indexed, {{255, 128, 255}});
  // Alpha 255 gives the weight 254 and 255 * 254 shr 8 = 253; alpha 128 gives the weight 127 and
  // then 126. The third pixel has the key index and is still blended, in the colour of entry 0.
  auto full = Filled(3, 1, 0);
  full->DrawOnLineY(0, 0, indexed.get(), 0, 0, 3, 1, 1, 1, flat, 0);
  // With an alpha plane the weight is (A * 255) shr 8 and the key is not used.
  EXPECT_EQ(full->GetPixelEx(0, 0), RGB(253, 253, 253));
  EXPECT_EQ(full->GetPixelEx(1, 0), RGB(126, 126, 126));
  EXPECT_EQ(full->GetPixelEx(2, 0), RGB(0, 253, 0));

  // DrawMergeOnLineY does take a 24-bit source, weighed as 255 * 50 / 100 = 127, which is why the
  // next test leaves it out.
  auto deep = Filled(1, 1, RGB(255, 255, 255));
  auto merged = Filled(1, 1, 0);
  merged->DrawMergeOnLineY(0, 0, deep.get(), 0, 0, 1, 1, 1, 1, flat, 0, 50);
  EXPECT_EQ(merged->GetPixelEx(0, 0), RGB(127, 127, 127));
}

TEST(DibDrawing, OperationsThatReadThePaletteIgnore24BitSources) {
  SHORT flat[kOffsetTableSize] = {};
  auto source = Filled(2, 2, RGB(255, 255, 255));
  using Draw = std::function<void(TDibBaseObj&, TDibBaseObj*)>;
  // flat is captured by reference and outlives this list. The shared signature lets the loop hand
  // an operation the 24-bit source and then null, both on one black target that must stay black.
  const std::vector<Draw> deepTargets = {
      [](TDibBaseObj& t, TDibBaseObj* s) { t.DrawShadow(0, 0, s, 1, 1, 50); },
      [](TDibBaseObj& t, TDibBaseObj* s) { t.DrawPeaceShadow(0, 0, s, 0, 0, 2, 2, 1, 1, 50); },
      [](TDibBaseObj& t, TDibBaseObj* s) { t.DrawMergeOpaque(0, 0, s, 0, 0, 2, 2, 1, 1, 50); },
      [&](TDibBaseObj& t, TDibBaseObj* s) { t.DrawNormalOnLineY(0, 0, s, 0, 0, 2, 2, 1, 1, flat, 0); },
      [&](TDibBaseObj& t, TDibBaseObj* s) { t.DrawOnLineY(0, 0, s, 0, 0, 2, 2, 1, 1, flat, 0); },
      [&](TDibBaseObj& t, TDibBaseObj* s) { t.DrawOnLineX(0, 0, s, 0, 0, 2, 2, 1, 1, flat, 0); },
      [&](TDibBaseObj& t, TDibBaseObj* s) { t.DrawNormalOnLineX(0, 0, s, 0, 0, 2, 2, 1, 1, flat, 0); },
      [&](TDibBaseObj& t, TDibBaseObj* s) { t.DrawMergeOnLineX(0, 0, s, 0, 0, 2, 2, 1, 1, flat, 0, 50); },
  };
  for (std::size_t k = 0; k < deepTargets.size(); ++k) {
    auto target = Filled(2, 2, 0);
    deepTargets[k](*target, source.get());
    deepTargets[k](*target, nullptr);
    EXPECT_EQ(ColorRows(*target), (Rows{"..", ".."})) << "operation " << k;
  }
  // An 8-bit target has no colours to put a 24-bit source into.
  const std::vector<Draw> indexTargets = {
      [](TDibBaseObj& t, TDibBaseObj* s) { t.DrawTransparent(0, 0, s, 1, 1); },
      [](TDibBaseObj& t, TDibBaseObj* s) { t.DrawShadow(0, 0, s, 1, 1, 50); },
      [](TDibBaseObj& t, TDibBaseObj* s) { t.DrawPeace(0, 0, s, 0, 0, 2, 2, 1, 1); },
      [](TDibBaseObj& t, TDibBaseObj* s) { t.DrawPeaceShadow(0, 0, s, 0, 0, 2, 2, 1, 1, 50); },
      [](TDibBaseObj& t, TDibBaseObj* s) { t.DrawArea(0, 0, s, 0, 0, 2, 2, 1, 1); },
  };
  for (std::size_t k = 0; k < indexTargets.size(); ++k) {
    auto target = FilledIndexed(2, 2, 0);
    // A shadow cast on index 0 would now turn it into 3 and be noticed.
    target->ShadowTable[0] = 3;
    indexTargets[k](*target, source.get());
    indexTargets[k](*target, nullptr);
    EXPECT_EQ(IndexRows(*target), (Rows{"..", ".."})) << "operation " << k;
  }
}

TEST(DibDrawing, EmptyObjectsAndMergesOn8BitTargetsDrawNothing) {
  auto source = Indexed({"12"});
  // Without SetSize these have no image. As targets they leave nothing to compare, so those calls
  // have only to return.
  TDib24Bits emptyDeep;
  TDib8Bits emptyIndexed;
  emptyDeep.DrawTransparent(0, 0, source.get(), 1, 1);
  emptyDeep.DrawMerge(0, 0, source.get(), 0, 0, 2, 1, 1, 1, 50);
  emptyIndexed.DrawArea(0, 0, source.get(), 0, 0, 2, 1, 1, 1);
  auto target = Filled(2, 1, 0);
  target->DrawTransparent(0, 0, &emptyIndexed, 1, 1);
  target->DrawMerge(0, 0, &emptyDeep, 0, 0, 2, 1, 1, 1, 50);
  EXPECT_EQ(ColorRow(*target, 0), "..");
  auto indexed = FilledIndexed(2, 1, 0);
  indexed->DrawMerge(0, 0, source.get(), 0, 0, 2, 1, 1, 1, 100);
  indexed->DrawMergeOpaque(0, 0, source.get(), 0, 0, 2, 1, 1, 1, 100);
  EXPECT_EQ(IndexRow(*indexed, 0), "..");
}

TEST(DibDrawing, FarAwayPositionsDrawNothing) {
  auto source = Indexed({"12", "34"});
  SHORT table[kOffsetTableSize];
  // The largest SHORT, enough to push a row or column that starts on the target off it.
  for (SHORT& entry : table) entry = 32767;
  auto target = Filled(4, 4, 0);
  // -2 and 4 put the 2 x 2 source just off the 4 x 4 target on either side; INT32_MAX overflows
  // once a size or a table entry is added to it in 32 bits.
  for (const LONG at : {LONG(INT32_MIN), LONG(-2), LONG(4), LONG(INT32_MAX)}) {
    target->DrawTransparent(at, 0, source.get(), -1, 1);
    target->DrawPeace(0, at, source.get(), 0, 0, INT32_MAX, INT32_MAX, 1, -1);
    target->DrawOnLineY(at, 0, source.get(), 0, 0, 2, 2, 1, 1, table, 0);
    target->DrawOnLineX(0, at, source.get(), 0, 0, 2, 2, 1, 1, table, 0);
  }
  // On the target where it starts, moved off it by the table.
  target->DrawOnLineY(0, 0, source.get(), 0, 0, 2, 2, 1, 1, table, 0);
  target->DrawOnLineX(0, 0, source.get(), 0, 0, 2, 2, 1, 1, table, 0);
  EXPECT_EQ(ColorRows(*target), (Rows{"....", "....", "....", "...."}));
}

namespace {

// A keyed 8-bit sprite large enough for the vector loops and for its
// colours to be kept, some pixels on its key (index 3).
std::unique_ptr<TDib8Bits> WideSprite() {
  auto sprite = std::make_unique<TDib8Bits>();
  sprite->SetSize(70, 40);
  // Runs of six key pixels shift from row to row. The other indices lie between 4 and 203 and so
  // never equal the key.
  for (LONG y = 0; y < 40; ++y)
    for (LONG x = 0; x < 70; ++x)
      sprite->PutPixel(x, y, BYTE((x / 6 + y) % 4 == 0 ? 3 : 4 + (x * 5 + y) % 200));
  for (int i = 0; i < 256; ++i) sprite->DibPal[i] = RGBQUAD{BYTE(i), BYTE(i * 3), BYTE(255 - i), 0};
  sprite->TransColor = 3;
  return sprite;
}

// Copies the stored bytes as they lie in memory, so the comparison does not go through GetPixel.
std::vector<BYTE> PixelsOf(const TDibBaseObj& Dib) { return {Dib.DibData, Dib.DibData + Dib.DibSize}; }

// The same sprite drawn by a sprite made afresh, which nothing was kept for.
std::vector<BYTE> DrawnByAFreshCopy(const TDib8Bits& Sprite, LONG X, LONG Y) {
  auto copy = std::make_unique<TDib8Bits>();
  // SetSize has to come first: it gives DibData the length that the copy below fills. The target
  // must have the size and ground used in the test below, or the bytes would differ for that
  // reason alone.
  copy->SetSize(Sprite.Width, Sprite.Height);
  std::copy(Sprite.DibData, Sprite.DibData + Sprite.DibSize, copy->DibData);
  std::copy(Sprite.DibPal, Sprite.DibPal + 256, copy->DibPal);
  copy->TransColor = Sprite.TransColor;
  auto target = Filled(90, 44, RGB(7, 8, 9));
  target->DrawTransparent(X, Y, copy.get(), 1, 1);
  return PixelsOf(*target);
}

}  // namespace

// A sprite drawn frame after frame draws what it holds at each drawing: its
// indices and its palette changed in place between drawings show, on every
// processor path the machine has.
TEST(DibDrawing, ASpriteDrawnAgainShowsItsIndicesAndPaletteAsTheyAreNow) {
  // The changes build up on one sprite. Pixel (40, 2) was on the key, since (40 / 6 + 2) % 4 = 0,
  // and becomes visible; moving the key to 4 brings out the pixels with index 3. Repeated in later
  // rounds the changes alter nothing, so those rounds draw an unchanged sprite.
  const std::vector<std::function<void(TDib8Bits&)>> changes = {
      [](TDib8Bits&) {},
      [](TDib8Bits& s) { s.PutPixel(40, 2, 9); },
      [](TDib8Bits& s) { s.PutPixel(0, 0, 3); },
      [](TDib8Bits& s) { s.PutPixel(69, 39, 77); },
      [](TDib8Bits& s) {
        s.DibPal[9] = RGBQUAD{1, 2, 3, 0};
      },
      [](TDib8Bits& s) {
        for (LONG x = 0; x < 70; ++x) s.PutPixel(x, 1, BYTE(x));
      },
      [](TDib8Bits& s) { s.TransColor = 4; },
  };
  for (const ProcessorPath::TPath path : ProcessorPath::Available()) {
    // The cap lasts for one pass of this loop and holds for the fresh copy too, so both drawings
    // run under the same limit.
    const ProcessorPath::TScopedCap cap(path);
    auto sprite = WideSprite();
    for (std::size_t frame = 0; frame < 3 * changes.size(); ++frame) {
      changes[frame % changes.size()](*sprite);
      // The positions are -2, 3 and 8 in turn, the first cutting two columns at the left edge.
      // With seven changes and three positions, the 21 frames pair every change with every
      // position.
      const LONG x = LONG(frame % 3) * 5 - 2;
      auto target = Filled(90, 44, RGB(7, 8, 9));
      target->DrawTransparent(x, 2, sprite.get(), 1, 1);
      ASSERT_EQ(PixelsOf(*target), DrawnByAFreshCopy(*sprite, x, 2))
          << "frame " << frame << " on " << ProcessorPath::NameOf(path);
    }
  }
}
