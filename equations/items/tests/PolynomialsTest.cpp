/*
 * Checks how items made of stacked rows lay themselves out about the base line, and how the
 * matrix, the determinant and the alternatives add their own cells, inset and strokes. StackOf
 * builds an item with a given number of equal rows inside an outer row and lays it out; the tests
 * then compare regions with values worked out by hand. Most need only a context to measure with,
 * so their canvas is a single pixel; the stroke test paints and reads pixels back.
 */
#include <gtest/gtest.h>

#include <functional>

#include "equations/items/Polynomials.h"
#include "testsupport/equations/EqTestCanvas.h"

namespace vxeq {
namespace {

// A multi-row item with `rows` rows of one text each, added to a row.
template <typename Item>
Item* StackOf(TEquation& row, int rows, int size = 10) {
  // A class may start with rows of its own, so the count is brought up or down to the one asked
  // for.
  auto item = std::make_unique<Item>();
  while (item->GetRowCount() < rows) item->AddRow(std::make_unique<TEquation>());
  while (item->GetRowCount() > rows) item->DeleteRow(0);
  Item* held = item.get();
  row.Add(std::move(item));
  for (int i = 0; i < rows; ++i) {
    TEquation& inside = *held->GetRow(i);
    inside.SetFontSize(size);
    held->AddToRow(Text(u"ab"), i);
  }
  // The texts went in after the item had joined the row, so the whole row is laid out again before
  // anything is measured.
  row.Invalidate();
  return held;
}

template <typename Item>
void ExpectBaseLineThroughTheMiddle(const char* name) {
  EqCanvas canvas(1, 1);
  for (const int rows : {2, 3, 4, 5}) {
    auto row = MakeRow(canvas.dc(), 10, 10, 100);
    Item* item = StackOf<Item>(*row, rows);
    const int y = item->BaseY;
    // Four rows give mid 1, and rows 1 and 2 meet at the base line; five give mid 2, the row whose
    // own base line must match.
    const int mid = (rows - 1) / 2;
    if (rows % 2 == 0) {
      EXPECT_EQ(item->GetRow(mid)->Region.bottom, y) << name << " " << rows;
      EXPECT_EQ(item->GetRow(mid + 1)->Region.top, y) << name << " " << rows;
    } else {
      EXPECT_EQ(item->GetRow(mid)->BaseY, y) << name << " " << rows;
    }
    for (int i = 1; i < rows; ++i)
      EXPECT_EQ(item->GetRow(i)->Region.top, item->GetRow(i - 1)->Region.bottom)
          << name << " " << rows << " " << i;
  }
  auto row = MakeRow(canvas.dc(), 10, 10, 100);
  Item* empty = StackOf<Item>(*row, 0);
  const RECT expected = row->EmptyRowRect(empty->BaseX, empty->BaseY);
  EXPECT_EQ(empty->Region.top, expected.top) << name;
  EXPECT_EQ(empty->Region.right, expected.right) << name;
  EXPECT_EQ(empty->Region.bottom, expected.bottom) << name;
}

TEST(Polynomials, RowsStackAboutTheBaseLine) {
  ExpectBaseLineThroughTheMiddle<TEquationSystem>("system");
  ExpectBaseLineThroughTheMiddle<TEquationOr>("alternatives");
  ExpectBaseLineThroughTheMiddle<TArrayEquation>("matrix");
  ExpectBaseLineThroughTheMiddle<TDeterminant>("determinant");
}

// Every cell is as wide as the widest item of the whole matrix plus 10,
// whichever column it holds; a row laid out again keeps its columns.
TEST(Polynomials, MatrixCellsShareOneWidth) {
  EqCanvas canvas(1, 1);
  auto row = MakeRow(canvas.dc(), 10, 10, 100);
  auto matrix = std::make_unique<TArrayEquation>();
  TArrayEquation* held = matrix.get();
  row->Add(std::move(matrix));
  const char16_t* cells[2][3] = {{u"a", u"abcd", u"ab"}, {u"ab", u"a", u"abc"}};
  for (int r = 0; r < 2; ++r) {
    for (const char16_t* text : cells[r]) held->AddToRow(Text(text), r);
  }
  row->Invalidate();
  // The widest text, "abcd", is four characters of 6 pixels, so a cell is 34 wide and a 6-pixel
  // "a" starts 14 pixels into it.
  const int cell = 4 * 6 + 10;
  for (int r = 0; r < 2; ++r) {
    const TEquation& line = *held->GetRow(r);
    for (int i = 0; i < 3; ++i) {
      const TEquationItem& item = *line.GetItem(i);
      EXPECT_EQ(item.Region.left, line.BaseX + i * cell + (cell - item.GetWidth()) / 2) << r << "," << i;
    }
  }
  // The second row's own widest text would give cells of only 3 * 6 + 10 = 28, so its last item
  // would move if the row forgot the matrix's width.
  const int before = held->GetRow(1)->GetItem(2)->Region.left;
  held->GetRow(1)->Invalidate();
  EXPECT_EQ(held->GetRow(1)->GetItem(2)->Region.left, before);
}

TEST(Polynomials, MatrixBracketCodes) {
  struct Case {
    int type;
    std::uint8_t left, right;
  };
  const Case cases[] = {{2, 0x5B, 0x5D}, {3, 0x7B, 0x7D}, {1, 0x28, 0x29}, {4, 0xE1, 0xF1}, {0, 0xE1, 0xF1}};
  TArrayEquation matrix;
  for (const Case& c : cases) {
    matrix.SetBracketType(c.type);
    EXPECT_EQ(matrix.LeftCode, c.left) << c.type;
    EXPECT_EQ(matrix.RightCode, c.right) << c.type;
  }
}

struct InsetCase {
  int size;
  int height, inset;
};

// Two rows of one text at 96 dpi: 36 points are 50-pixel rows.
const InsetCase kInsets[] = {{36, 100, 4}, {10, 28, 1}, {20, 56, 2}, {60, 164, 4}};

TEST(Polynomials, DeterminantInsetFollowsItsHeight) {
  for (const InsetCase& c : kInsets) {
    EqCanvas canvas(1, 1);
    auto row = MakeRow(canvas.dc(), c.size, 10, 200);
    TDeterminant* item = StackOf<TDeterminant>(*row, 2, c.size);
    EXPECT_EQ(item->GetHeight(), c.height) << c.size;
    EXPECT_EQ(item->Inset, c.inset) << c.size;
  }
}

TEST(Polynomials, AlternativesDrawTheirStrokes) {
  EqCanvas canvas(200, 200);
  auto row = MakeRow(canvas.dc(), 20, 10, 100);
  TEquationOr* item = StackOf<TEquationOr>(*row, 3, 20);
  item->SetColor(kMarkColor);
  row->Paint();
  // Two such rows are 56 high, so three are 84; an eighth is 10.5, which the limit cuts to 10.
  EXPECT_EQ(item->Tick, 10) << "min(10, an eighth of the rows' heights)";
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(canvas.At(item->Region.left + 2 + 5, item->GetRow(i)->BaseY), kMarkPixel) << i;
  // Ten pixels above the middle row's base line there is no tick, so a marked pixel here belongs
  // to the upright stroke.
  EXPECT_EQ(canvas.At(item->Region.left + 2, item->BaseY - 10), kMarkPixel);
}

}  // namespace
}  // namespace vxeq
