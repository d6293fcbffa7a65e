#include <gtest/gtest.h>

#include "equations/drawing/EqDrawing.h"
#include "equations/items/ScriptItems.h"
#include "equations/model/EquationItem.h"
#include "testsupport/equations/EqTestCanvas.h"

// In the test face a character is as wide as half its cell, and at 96 dpi
// 10 points are a 13-pixel cell (6 wide), 20 points 27 (13 wide).
namespace vxeq {
namespace {

TEST(EquationRow, EmptyRowIsTenWideAndCentredOnItsBaseLine) {
  TEquation unmeasured;
  unmeasured.SetBasePoint(5, 50);
  EXPECT_EQ(unmeasured.Region.left, 5);
  EXPECT_EQ(unmeasured.Region.right, 5 + EmptyRowWidth);
  EXPECT_EQ(unmeasured.Region.top, 41);
  EXPECT_EQ(unmeasured.Region.bottom, 59);
  EXPECT_EQ(unmeasured.EmptyRowHeight(), 18);

  EqCanvas canvas(1, 1);
  auto row = MakeRow(canvas.dc(), 10, 0, 40);
  EXPECT_EQ(row->EmptyRowHeight(), 13) << "the height of \"Ag\"";
  EXPECT_EQ(row->GetHeight(), 12) << "twice the integer half";
  EXPECT_EQ(row->GetAboveHeight(), 6);
}

// Each row keeps the empty height of its own font and context; measuring
// one equation leaves every other as it was.
TEST(EquationRow, EmptyRowHeightBelongsToEachRow) {
  EqCanvas screen(1, 1, 96);
  EqCanvas printer(1, 1, 300);
  auto small = MakeRow(screen.dc(), 10);
  auto large = MakeRow(printer.dc(), 20);
  auto other = MakeRow(screen.dc(), 20);
  EXPECT_EQ(small->EmptyRowHeight(), 13);
  EXPECT_EQ(large->EmptyRowHeight(), 83);
  EXPECT_EQ(other->EmptyRowHeight(), 27);
  small->SetBasePoint(0, 0);
  EXPECT_EQ(small->GetHeight(), 12);
}

TEST(EquationRow, InvalidateOnAnEmptyRowKeepsItsRegion) {
  EqCanvas canvas(1, 1);
  auto row = MakeRow(canvas.dc(), 10, 3, 30);
  const RECT before = row->Region;
  row->SetFontSize(40);
  row->Invalidate();
  EXPECT_EQ(row->Region.top, before.top);
  EXPECT_EQ(row->Region.bottom, before.bottom);
  EXPECT_EQ(row->Region.right, before.right);
}

TEST(EquationRow, ItemsFollowOneAnother) {
  EqCanvas canvas(1, 1);
  auto row = MakeRow(canvas.dc(), 10, 20, 40);
  row->Add(Text(u"ab"));
  EXPECT_EQ(row->GetItem(0)->BaseX, 21) << "the first item of an empty row";
  row->Add(Text(u"c"));
  EXPECT_EQ(row->GetItem(1)->BaseX, 21 + 12) << "at the previous item's right edge";
  row->SetBasePoint(20, 40);
  EXPECT_EQ(row->GetItem(0)->BaseX, 20);
  EXPECT_EQ(row->GetItem(1)->BaseX, 32);
  EXPECT_EQ(row->Region.left, 20);
  EXPECT_EQ(row->Region.right, 38);
  EXPECT_EQ(row->GetWidth(), 18);
  row->Insert(-3, Text(u"x"));
  EXPECT_EQ(row->GetCount(), 3);
  EXPECT_EQ(row->GetItem(1)->BaseX, 26) << "inserted at the front, the row is laid out again";
  row->Delete(7);
  EXPECT_EQ(row->GetCount(), 3);
  row->Delete(0);
  EXPECT_EQ(row->GetItem(0)->BaseX, 20);
}

TEST(EquationRow, BaselineIsAscentLessHalfTheHeightOfA) {
  for (const int size : {10, 20, 31}) {
    EqCanvas canvas(1, 1);
    auto row = MakeRow(canvas.dc(), size);
    const int cell = PointsToPixels(canvas.dc(), size);
    const int ascent = cell - cell / 5;
    EXPECT_EQ(row->Baseline, ascent - cell / 2) << size;
  }
}

struct RegionCase {
  RECT region;
  int baseY;
  int width, height, above, below;
};

const RegionCase kRegionCases[] = {
    {{0, 0, 10, 10}, 5, 10, 10, 5, 5},
    {{0, 0, 10, 10}, -5, 10, 10, 0, 15},
    {{0, 0, 10, 10}, 20, 10, 10, 20, 0},
    {{10, 10, 0, 0}, 5, 0, 0, 0, 0},
};

TEST(EquationRow, MeasuresAreNeverNegative) {
  for (const RegionCase& c : kRegionCases) {
    TEquation row;
    row.Region = c.region;
    row.BaseY = c.baseY;
    EXPECT_EQ(row.GetWidth(), c.width);
    EXPECT_EQ(row.GetHeight(), c.height);
    EXPECT_EQ(row.GetAboveHeight(), c.above) << c.baseY;
    EXPECT_EQ(row.GetBelowHeight(), c.below) << c.baseY;
  }
}

TEST(EquationRow, BoundsFallBackToRegionWithoutArea) {
  TEquation row;
  row.Region = RECT{1, 2, 3, 4};
  for (const RECT flat : {RECT{0, 0, 0, 5}, RECT{0, 0, 5, 0}, RECT{}}) {
    row.SetBounds(flat.left, flat.top, flat.right, flat.bottom);
    EXPECT_EQ(row.GetBoundsRect().right, 3);
  }
  row.SetBounds(5, 6, 7, 8);
  EXPECT_EQ(row.GetBoundsRect().right, 7);
}

TEST(EquationRow, SizesThroughTheRowAreFullIntegers) {
  TEquation row;
  row.SetFontSize(300);
  EXPECT_EQ(row.FontID().Size, 300);
  TEqFontID large = DefaultFontRecord();
  large.Size = 70000;
  row.SetFontID(large);
  EXPECT_EQ(row.FontID().Size, 70000);
  row.SetFontName("Times New Roman");
  EXPECT_EQ(row.GetFontName(), "Times New Roman");
}

struct ScaleCase {
  int width, height;
  bool draws;
};

// A row of ten characters at 20 points is 130 x 28 pixels.
const ScaleCase kScaleCases[] = {
    {1000, 1000, false},                 // it fits
    {5, 1000, false},                    // the first size would be 1
    {100, 100, true},    {12, 3, true},  // even size 2 does not fit: drawn at 2
    {131, 20, true},                     // too high only
};

TEST(EquationRow, DrawScaleShrinksAndRestores) {
  for (const ScaleCase& c : kScaleCases) {
    EqCanvas canvas(200, 60);
    auto row = MakeRow(canvas.dc(), 20, 0, 30);
    row->Add(Text(u"abcdefghij"));
    row->SetBasePoint(0, 30);
    ASSERT_EQ(row->GetWidth(), 130);
    const RECT before = row->Region;
    row->DrawScale(c.width, c.height);
    EXPECT_EQ(canvas.Ink() > 0, c.draws) << c.width << "x" << c.height;
    EXPECT_EQ(row->FontID().Size, 20);
    EXPECT_EQ(row->Region.right, before.right);
    EXPECT_EQ(row->Region.top, before.top);
    if (c.width == 100) {
      EXPECT_LE(canvas.ColumnRun(120, 0, 60, 0), 0) << "drawn narrower than the box";
      EXPECT_GT(canvas.ColumnRun(80, 0, 60, 0), 0);
    }
  }
}

// A size past what is drawn shrinks from the size drawn: a few layouts,
// not one a point from a million down.
TEST(EquationRow, DrawScaleOfAHugeSizeStartsFromTheSizeDrawn) {
  EqCanvas canvas(200, 60);
  auto row = MakeRow(canvas.dc(), 1000000, 0, 30);
  row->Add(Text(u"abcdefghij"));
  row->SetBasePoint(0, 30);
  const std::uint64_t before = EqLayoutPasses();
  row->DrawScale(100, 60);
  EXPECT_LT(EqLayoutPasses() - before, 10u);
  EXPECT_GT(canvas.Ink(), 0);
  EXPECT_LE(canvas.ColumnRun(120, 0, 60, 0), 0) << "drawn narrower than the box";
  EXPECT_EQ(row->FontID().Size, 1000000);
}

TEST(EquationRow, StoredSizeCountsTheRecordAndTheItems) {
  EqCanvas canvas(1, 1);
  auto row = MakeRow(canvas.dc(), 10);
  EXPECT_EQ(row->GetStoredSize(), 136 + 4);
  row->Add(Text(u"abc"));
  EXPECT_EQ(row->GetStoredSize(), 136 + 4 + 4 + 2 * 3 + 18);
  row->Add(std::make_unique<TSimpleSuper>());
  EXPECT_EQ(row->GetStoredSize(), 136 + 4 + 4 + 24 + 4 + 12 + 4 + 4) << "a script holds one empty row";
}

// x to the power of x ..., `depth` scripts deep.
void Nest(TEquation& row, HDC dc, int depth) {
  row.Add(Text(u"x"));
  if (depth == 0) return;
  auto super = std::make_unique<TSimpleSuper>();
  super->GetRow(0)->SetCanvas(dc);
  Nest(*super->GetRow(0), dc, depth - 1);
  row.Add(std::move(super));
}

// A row laid out once in a pass is only moved when placed again in it, so
// each level of nesting adds the same work to a layout.
TEST(EquationRow, LayoutWorkGrowsLinearlyWithNesting) {
  EqCanvas canvas(1, 1);
  std::vector<std::uint64_t> fonts;
  for (int depth = 1; depth <= 6; ++depth) {
    auto row = MakeRow(canvas.dc(), 20, 0, 100);
    Nest(*row, canvas.dc(), depth);
    const std::uint64_t before = EqFontsMade();
    row->Invalidate();
    fonts.push_back(EqFontsMade() - before);
  }
  for (std::size_t i = 2; i < fonts.size(); ++i) EXPECT_EQ(fonts[i] - fonts[i - 1], fonts[1] - fonts[0]) << i;
}

}  // namespace
}  // namespace vxeq
