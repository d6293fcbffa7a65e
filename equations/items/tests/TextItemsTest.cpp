/*
 * Checks the size, placement and drawing of text items and the marks over them. Most tests build a
 * row at a chosen font size, fill an item and hand it to AddItem, which colours it, joins it to
 * the row and lays the row out. Geometry is then read from the regions. Drawing is checked by
 * painting the row and counting pixels of the mark colour, which the text itself does not use.
 */
#include <gtest/gtest.h>

#include "equations/drawing/EqDrawing.h"
#include "equations/items/GroupMarkItems.h"
#include "equations/items/LabelledMarkItems.h"
#include "equations/items/ScriptItems.h"
#include "equations/items/TextItems.h"
#include "testsupport/equations/EqTestCanvas.h"

namespace vxeq {
namespace {

// Rows of red marks inside an item's region.
int MarkRows(const EqCanvas& canvas, const RECT& r) {
  int rows = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    bool marked = false;
    for (int x = r.left; x < r.right && !marked; ++x) marked = canvas.At(x, y) == kMarkPixel;
    // The inner loop stops at the first marked pixel, so a row adds 1 however long its bar is.
    rows += marked;
  }
  return rows;
}

// The row takes ownership; the returned pointer stays good while the row keeps the item. The
// second layout is needed because Add places the item provisionally and leaves the row's own
// region as it was.
template <typename Item>
Item* AddItem(TEquation& row, std::unique_ptr<Item> item) {
  Item* held = item.get();
  held->SetColor(kMarkColor);
  row.Add(std::move(item));
  row.SetBasePoint(row.BaseX, row.BaseY);
  return held;
}

TEST(TextItems, NewTextIsOneBlankABlankWide) {
  // Nothing is painted here, so one pixel is enough: layout needs just the context to measure
  // fonts on.
  EqCanvas canvas(1, 1);
  auto row = MakeRow(canvas.dc(), 10);
  TSimpleExpr* text = AddItem(*row, std::make_unique<TSimpleExpr>());
  EXPECT_EQ(std::u16string(text->GetText()), u" ");
  EXPECT_EQ(text->GetWidth(), 6);
  EXPECT_EQ(text->GetHeight(), 14);
}

TEST(TextItems, TypedCharactersAreReplacedAndTextIsCut) {
  TSimpleExpr text;
  text.SetText(u"a-b\tc");
  EXPECT_EQ(std::u16string(text.GetText()), u"a\u2014b\u2019c");
  // The 18 fixed bytes are 12 for the colour and version words, 4 for the character count and 2
  // for the NUL; five characters add 10, giving 28.
  EXPECT_EQ(text.GetDataSize(), 2 * 5 + 18);
  // 150 characters are cut to 100, the longest text a stored form takes, and the dash is still
  // replaced throughout.
  const std::u16string longText(150, u'-');
  text.SetText(longText.c_str());
  EXPECT_EQ(std::u16string(text.GetText()), std::u16string(100, u'\u2014'));
  // Null empties the text; it does not bring back the blank of a new item.
  text.SetText(nullptr);
  EXPECT_EQ(std::u16string(text.GetText()), u"");
}

TEST(TextItems, ScriptsAndLabelsTakeTheirReducedSizes) {
  EqCanvas canvas(1, 1);
  auto row = MakeRow(canvas.dc(), 10, 0, 50);
  TSimpleSuper* super = AddItem(*row, std::make_unique<TSimpleSuper>());
  EXPECT_EQ(super->GetRow(0)->FontID().Size, 7);
  // The item remembers the full size while its sub-row carries the reduced one, so a later size
  // change starts from the full size and does not shrink twice.
  EXPECT_EQ(super->FullSize, 10);
  auto label = std::make_unique<TSimpleVectorEx>();
  label->HasLabel = 1;
  TSimpleVectorEx* vector = AddItem(*row, std::move(label));
  // A label takes three quarters of the size: 10 gives 7.5, which rounds to the even 8, and 20
  // gives 15. The body in row 0 keeps the full size.
  EXPECT_EQ(vector->GetRow(1)->FontID().Size, 8);
  EXPECT_EQ(vector->GetRow(0)->FontID().Size, 10);
  row->SetFontSize(20);
  EXPECT_EQ(super->GetRow(0)->FontID().Size, 13);
  EXPECT_EQ(vector->GetRow(1)->FontID().Size, 15);
  EXPECT_EQ(ScriptSize(11), 7);
  EXPECT_EQ(LabelSize(6), 4) << "4.5 goes to the even neighbour";
}

TEST(TextItems, ScriptsSitAboveAndBelowTheBaseLine) {
  EqCanvas canvas(1, 1);
  auto row = MakeRow(canvas.dc(), 10, 0, 50);
  row->Add(Text(u"x"));
  auto super = std::make_unique<TSimpleSuper>();
  // With the canvas set first, the text is measured as it joins. When the outer row later passes
  // on the same canvas, the sub-row finds it unchanged and returns at once.
  super->GetRow(0)->SetCanvas(canvas.dc());
  super->GetRow(0)->Add(Text(u"2"));
  TSimpleSuper* raised = AddItem(*row, std::move(super));
  auto sub = std::make_unique<TSimpleSub>();
  sub->GetRow(0)->SetCanvas(canvas.dc());
  sub->GetRow(0)->Add(Text(u"n"));
  TSimpleSub* lowered = AddItem(*row, std::move(sub));
  // A 7-point script: a 9-pixel cell, its text 10 high.
  EXPECT_EQ(raised->GetRow(0)->BaseY, 50 - 5 / 2);
  EXPECT_EQ(raised->GetHeight(), 10);
  // The division is in integers, so 5 / 2 is 2: the raised base line is 48 and the lowered one 53,
  // around the row's 50.
  EXPECT_EQ(lowered->GetRow(0)->BaseY, 50 + 5 - 2) << "its top the 10-point descent above the base line";
}

struct GapCase {
  int dpi, size;
  int gap;
};

// The text region is the cell's even part plus 2 high.
const GapCase kValueGaps[] = {{96, 10, 3}, {96, 20, 5}, {96, 40, 9}, {300, 10, 7}};

TEST(TextItems, ValueGapAndBars) {
  for (const GapCase& c : kValueGaps) {
    EqCanvas canvas(400, 200, c.dpi);
    auto row = MakeRow(canvas.dc(), c.size, 10, 120);
    auto value = std::make_unique<TSimpleValue>();
    value->SetText(u"ab");
    // Set before the item joins, so that the layout has a count of 0 to correct.
    value->BarCount = 0;
    TSimpleValue* item = AddItem(*row, std::move(value));
    EXPECT_EQ(item->Gap, c.gap) << c.dpi << "/" << c.size;
    EXPECT_EQ(item->BarCount, 1) << "a count of 0 is kept as 1";
    const int pen = OnePointPen(canvas.dc());
    // The larger of two needs wins: the gap that grows with the text, or the space one bar takes.
    // At 96 dpi and 40 points the gap of 9 decides.
    EXPECT_EQ(item->TextRect.top - item->Region.top,
              std::max(c.gap, PointsToPixels(canvas.dc(), 1) + 2 * pen));
    row->Paint();
    // The whole canvas can be counted because the text is drawn in its own text colour, which
    // AddItem leaves alone.
    EXPECT_EQ(MarkRows(canvas, RECT{0, 0, 400, 200}), pen) << "one bar";
  }
}

TEST(TextItems, ValueDrawsEachOfItsBars) {
  EqCanvas canvas(200, 120);
  auto row = MakeRow(canvas.dc(), 20, 10, 80);
  auto value = std::make_unique<TSimpleValue>();
  value->SetText(u"ab");
  value->BarCount = 3;
  TSimpleValue* item = AddItem(*row, std::move(value));
  row->Paint();
  EXPECT_EQ(MarkRows(canvas, RECT{0, 0, 200, 120}), 3);
  // Three bars need more than the 5-pixel gap of 20-point text, so here the bars decide the room.
  EXPECT_EQ(item->TextRect.top - item->Region.top, 7) << "room for three bars";
}

struct ArcCase {
  int dpi, size;
  int gap, pen;
};

// The two sizes lie on either side of the change: a gap of 7 still draws with one pixel, a gap of
// 8 with two.
const ArcCase kArcCases[] = {{300, 10, 7, 1}, {300, 11, 8, 2}};

// At its top the arc is as thick as its pen.
TEST(TextItems, WideArcGapDrawsWithATwoPixelPen) {
  for (const ArcCase& c : kArcCases) {
    EqCanvas canvas(300, 200, c.dpi);
    auto row = MakeRow(canvas.dc(), c.size, 10, 120);
    auto arc = std::make_unique<TSimpleArc>();
    arc->SetText(u"ab");
    TSimpleArc* item = AddItem(*row, std::move(arc));
    EXPECT_EQ(item->Gap, c.gap);
    row->Paint();
    // The arc is level in its middle column, so the run there is the pen's thickness; nearer the
    // ends a column would cut the stroke at a slant.
    const int middle = (item->Region.left + item->Region.right) / 2;
    EXPECT_EQ(canvas.ColumnRun(middle, item->Region.top, item->TextRect.top, kMarkPixel), c.pen) << c.size;
  }
}

TEST(TextItems, MarksOverTextReserveTheirRoom) {
  EqCanvas canvas(300, 200);
  auto row = MakeRow(canvas.dc(), 20, 10, 100);
  auto vector = std::make_unique<TSimpleVector>();
  vector->SetText(u"AB");
  TSimpleVector* arrow = AddItem(*row, std::move(vector));
  // 28 high: a gap of round(28 / 6) and 2 points.
  EXPECT_EQ(arrow->TextRect.top - arrow->Region.top, 5 + 3);
  auto angle = std::make_unique<TSimpleAngle>();
  angle->SetText(u"AB");
  TSimpleAngle* hat = AddItem(*row, std::move(angle));
  EXPECT_EQ(hat->TextRect.top - hat->Region.top, 5 + 1);
  row->Paint();
  EXPECT_GT(
      MarkRows(canvas, RECT{arrow->Region.left, arrow->Region.top, arrow->Region.right, arrow->TextRect.top}),
      0);
  // The strip reaches 4 pixels into the text box, so a mark that dips into it is counted too.
  EXPECT_GT(
      MarkRows(canvas, RECT{hat->Region.left, hat->Region.top, hat->Region.right, hat->TextRect.top + 4}), 0);
}

TEST(TextItems, LabelledMarksRaiseTheirTopAndCarryTheLabel) {
  EqCanvas canvas(300, 200);
  auto row = MakeRow(canvas.dc(), 20, 10, 100);
  auto vector = std::make_unique<TSimpleVectorEx>();
  vector->HasLabel = 1;
  vector->GetRow(0)->SetCanvas(canvas.dc());
  vector->GetRow(0)->Add(Text(u"AB"));
  vector->GetRow(1)->SetCanvas(canvas.dc());
  vector->GetRow(1)->Add(Text(u"1"));
  TSimpleVectorEx* item = AddItem(*row, std::move(vector));
  const TEquation& body = *item->GetRow(0);
  const TEquation& label = *item->GetRow(1);
  // The label starts one pixel right of the body with its base line one pixel above the body's
  // top, which is why it also sets the item's right edge.
  EXPECT_EQ(label.BaseX, body.Region.right + 1);
  EXPECT_EQ(label.BaseY, body.Region.top - 1);
  EXPECT_EQ(item->Region.right, label.Region.right);
  // A bound and not an exact value, since the label can rise higher than the arrow's own room of
  // twice 3 pixels.
  EXPECT_LE(item->Region.top, body.Region.top - 2 * 3);
  row->Paint();
  EXPECT_EQ(canvas.At(body.Region.left + 4, body.Region.top - 1), kMarkPixel) << "the shaft one pixel above";

  auto value = std::make_unique<TSimpleValueEx>();
  value->BarCount = 0;
  TSimpleValueEx* bars = AddItem(*row, std::move(value));
  EXPECT_EQ(bars->BarCount, 1);
  // The body row is empty, yet the single bar still gets its 1 + 2 = 3 pixels above it.
  EXPECT_EQ(bars->Region.top, bars->GetRow(0)->Region.top - 1 - 2);
}

// Runs a group kind over one item and then two. The room above is the same in both cases, so
// adding the second item does not change the height; only the painting differs.
template <typename Group>
void ExpectMarkOnlyOverTwo() {
  for (const int count : {1, 2}) {
    EqCanvas canvas(300, 200);
    auto row = MakeRow(canvas.dc(), 20, 10, 100);
    auto group = std::make_unique<Group>();
    TEquation& inside = *group->GetRow(0);
    inside.SetCanvas(canvas.dc());
    for (int i = 0; i < count; ++i) inside.Add(Text(u"AB"));
    Group* item = AddItem(*row, std::move(group));
    EXPECT_EQ(item->GetRow(0)->Region.top - item->Region.top, item->Gap + 1) << "room reserved";
    row->Paint();
    EXPECT_EQ(canvas.CountOf(kMarkPixel) > 0, count == 2) << item->ClassName() << " over " << count;
  }
}

TEST(TextItems, GroupMarksNeedTwoItems) {
  ExpectMarkOnlyOverTwo<TAngleVecto>();
  ExpectMarkOnlyOverTwo<TArcVecto>();
}

TEST(TextItems, GroupOverMarkedTextRisesFurther) {
  EqCanvas canvas(1, 1);
  auto row = MakeRow(canvas.dc(), 20, 10, 100);
  auto group = std::make_unique<TAngleVecto>();
  group->GetRow(0)->SetCanvas(canvas.dc());
  group->GetRow(0)->Add(Text(u"A"));
  group->GetRow(0)->Add(std::make_unique<TSimpleVector>());
  TAngleVecto* item = AddItem(*row, std::move(group));
  // Over plain text the extra is 1 pixel, as in ExpectMarkOnlyOverTwo; one marked text inside
  // raises it to 3.
  EXPECT_EQ(item->GetRow(0)->Region.top - item->Region.top, item->Gap + 3);
}

}  // namespace
}  // namespace vxeq
