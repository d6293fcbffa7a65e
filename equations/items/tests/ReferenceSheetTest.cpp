/*
 * Draws a sheet of equation items and compares it with a stored picture, once for each resolution.
 * The helpers return Sample functions, which build an item and add it to the row they are given;
 * Samples lists them in sheet order. DrawSheet runs each one at two font sizes in neighbouring
 * cells, lays the row out, paints it and checks that it stays inside its cell. Only when the whole
 * canvas is filled is it compared with the reference of that name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "equations/drawing/EqDrawing.h"
#include "equations/items/FenceItems.h"
#include "equations/items/FractionItems.h"
#include "equations/items/FunctionItems.h"
#include "equations/items/GroupMarkItems.h"
#include "equations/items/LabelledMarkItems.h"
#include "equations/items/OperatorItems.h"
#include "equations/items/Polynomials.h"
#include "equations/items/ScriptItems.h"
#include "equations/items/SquareRoot.h"
#include "equations/items/SymbolItems.h"
#include "equations/items/TextItems.h"
#include "testsupport/equations/EqTestCanvas.h"
#include "testsupport/platform/ScreenshotCompare.h"

// One picture of every item kind at 10 and 20 points, drawn on a 96-dpi and
// a 300-dpi context: text in the test face, symbols in their own faces,
// marks in red.
namespace vxeq {
namespace {

using Sample = std::function<void(TEquation& row, HDC dc)>;

void AddText(TEquation& row, const char16_t* text) { row.Add(Text(text)); }

// The row takes over the pointer but the item stays where it is on the heap, so the reference
// holds for as long as the row keeps the item.
template <typename Item>
Item& Hold(TEquation& row, std::unique_ptr<Item> item) {
  Item& held = *item;
  row.Add(std::move(item));
  return held;
}

// The inner row belongs to an item that no outer row holds yet, so it gets the context directly,
// before its text is added.
void Fill(TEquation& inside, HDC dc, const char16_t* text) {
  inside.SetCanvas(dc);
  inside.Add(Text(text));
}

template <typename Item>
Sample Marked(const char16_t* text, std::function<void(Item&)> set = nullptr) {
  // The sample runs after this function has returned, so it captures by value. Only the text's
  // pointer is copied, which is why callers pass literals.
  return [=](TEquation& row, HDC) {
    auto item = std::make_unique<Item>();
    if (set) set(*item);
    item->SetText(text);
    row.Add(std::move(item));
  };
}

template <typename Script>
Sample Scripted(const char16_t* base, const char16_t* script) {
  return [=](TEquation& row, HDC dc) {
    AddText(row, base);
    auto item = std::make_unique<Script>();
    // Row 0 holds the script alone; the base is a separate item added to the outer row just
    // before, so the script follows it.
    Fill(*item->GetRow(0), dc, script);
    row.Add(std::move(item));
  };
}

template <typename Item>
Sample Labelled() {
  return [](TEquation& row, HDC dc) {
    auto item = std::make_unique<Item>();
    item->HasLabel = 1;
    Fill(*item->GetRow(0), dc, u"AB");
    Fill(*item->GetRow(1), dc, u"1");
    row.Add(std::move(item));
  };
}

template <typename Item>
Sample Group() {
  return [](TEquation& row, HDC dc) {
    auto item = std::make_unique<Item>();
    Fill(*item->GetRow(0), dc, u"AB");
    // A second item in the row makes the mark span a group rather than one text.
    item->GetRow(0)->Add(Text(u"C"));
    row.Add(std::move(item));
  };
}

template <typename Item>
Sample Stack(int rows, int columns) {
  return [=](TEquation& row, HDC dc) {
    auto item = std::make_unique<Item>();
    while (item->GetRowCount() < rows) item->AddRow(std::make_unique<TEquation>());
    // The item joins the outer row before its cells are filled, so the later texts go in through
    // the reference. Rows are only added, never removed: a class that starts with more than asked
    // for keeps the rest empty.
    Item& held = Hold(row, std::move(item));
    const char16_t* cells[] = {u"x", u"ab", u"abc", u"y"};
    for (int r = 0; r < rows; ++r) {
      held.GetRow(r)->SetCanvas(dc);
      // Shifting the start by one on each line varies the widths within a column: the 3 by 3 case
      // begins its lines with "x", "ab" and "abc".
      for (int c = 0; c < columns; ++c) held.AddToRow(Text(cells[(r + c) % 4]), r);
    }
  };
}

Sample Special(const char* face, std::uint8_t code) {
  return [=](TEquation& row, HDC) {
    auto item = std::make_unique<TSpecialChar>();
    item->SetFace(face);
    // A character that is not fixed follows the row's font size, so its two cells differ.
    item->SetFixed(false);
    item->CharCode = code;
    row.Add(std::move(item));
  };
}

template <typename Item>
Sample Signed(std::uint8_t type) {
  return [=](TEquation& row, HDC) {
    // Text on both sides shows the room the sign keeps on its left and right.
    AddText(row, u"a");
    auto item = std::make_unique<Item>();
    item->SignType = type;
    row.Add(std::move(item));
    AddText(row, u"b");
  };
}

// An item with text in its rows ("" leaves a row empty), its fields set.
template <typename Item>
Sample Filled(std::vector<const char16_t*> texts, std::function<void(Item&)> set = nullptr) {
  return [=](TEquation& row, HDC dc) {
    auto item = std::make_unique<Item>();
    // The fields are set before the rows are filled. There must be no more texts than the item has
    // rows, since GetRow is called for each of them.
    if (set) set(*item);
    for (std::size_t r = 0; r < texts.size(); ++r) {
      item->GetRow(int(r))->SetCanvas(dc);
      if (*texts[r] != 0) item->GetRow(int(r))->Add(Text(texts[r]));
    }
    row.Add(std::move(item));
  };
}

// The order here fixes each sample's place on the sheet. One added in the middle moves all that
// follow, and the stored pictures no longer match; one added at the end leaves the earlier cells
// where they are.
std::vector<Sample> Samples() {
  return {
      [](TEquation& row, HDC) { AddText(row, u"x-y"); },
      Marked<TSimpleVector>(u"AB"),
      Marked<TSimpleValue>(u"x", [](TSimpleValue& v) { v.BarCount = 2; }),
      Marked<TSimpleAngle>(u"ABC"),
      Marked<TSimpleArc>(u"AB"),
      Marked<TSimpleArc>(u"AB", [](TSimpleArc& a) { a.WithArrow = 1; }),
      Scripted<TSimpleSuper>(u"x", u"2"),
      Scripted<TSimpleSub>(u"a", u"n"),
      Labelled<TSimpleVectorEx>(),
      Labelled<TSimpleValueEx>(),
      Group<TAngleVecto>(),
      Group<TArcVecto>(),
      Stack<TEquationSystem>(2, 1),
      Stack<TEquationOr>(3, 1),
      Stack<TArrayEquation>(2, 2),
      Stack<TDeterminant>(3, 3),
      Special("Symbol", 0x53),
      Special("Wingdings", 0x4A),
      Special("Monotype Sorts", 0x48),
      Special("Arial", 0x41),
      [](TEquation& row, HDC) {
        auto item = std::make_unique<TSpecialCharEx>();
        item->CharCode = 0x57;
        row.Add(std::move(item));
      },
      Signed<TSpecialArrow>(1),
      Signed<TSign>(0),
      Signed<TSign>(1),
      Signed<TSign>(2),
      Signed<TSign>(3),
      Filled<TFraction>({u"abc", u"x"}),
      Filled<TFractionEx>({u"1", u"2", u"3"}),
      Filled<TArrow>({u"t", u"p"}, [](TArrow& a) { a.LabelMode = 3; }),
      Filled<TBracketHor>({u"a+b", u"n"}, [](TBracketHor& b) { b.BraceMode = 3; }),
      Filled<TSquareRoot>({u"x+1"}),
      Filled<TSquareRoot>({u"y", u"3"}, [](TSquareRoot& r) { r.HasIndex = 1; }),
      Filled<T3SubOtherwise>({u"k", u"n", u"k=1"}, [](T3SubOtherwise& s) { s.HasUpper = s.HasLower = 1; }),
      Filled<TIntegral>({u"f", u"b", u"a"}, [](TIntegral& i) { i.SetLimitCount(1); }),
      Filled<TIntegralEx>({u"g"}),
      Filled<TMultiIntegral>({u"h", u"", u"D"}, [](TMultiIntegral& m) { m.HasLower = 1; }),
      Filled<TRightIntegral>({u"F", u"1", u"0"}),
      Filled<TFence>({u"a", u"2", u""}, [](TFence& f) { f.HasLower = 0; }),
      Filled<TFence>({u"b"},
                     [](TFence& f) {
                       f.SetFenceType(9);
                       f.HasUpper = f.HasLower = 0;
                     }),
      Filled<TAbsolute>({u"v"}),
      Filled<TMinMax>({u"max", u"", u"x"}, [](TMinMax& m) { m.HasLower = 1; }),
      Filled<TLim>({u"f", u"x0"}),
      Filled<TCos>({u"x"}, [](TCos& c) { c.SetFunctionType(2); }),
      Filled<TLog>({u"x", u"2"}, [](TLog& l) { l.HasBase = 1; }),
  };
}

void DrawSheet(int dpi, const std::string& name) {
  const std::vector<Sample> samples = Samples();
  constexpr int kColumns = 6;
  const int cellWidth = dpi * 5 / 2;
  const int cellHeight = dpi;
  const int cells = int(samples.size()) * 2;
  const int width = kColumns * cellWidth;
  // Rounds up to whole lines: 44 samples make 88 cells, and (88 + 5) / 6 gives 15 lines, the last
  // one partly filled.
  const int height = (cells + kColumns - 1) / kColumns * cellHeight;
  EqCanvas canvas(width, height, dpi);
  int cell = 0;
  for (const Sample& sample : samples) {
    for (const int size : {10, 20}) {
      const int x = cell % kColumns * cellWidth;
      const int y = cell / kColumns * cellHeight;
      ++cell;
      auto row = MakeRow(canvas.dc(), size, x + dpi / 8, y + cellHeight / 2);
      row->SetColor(kMarkColor);
      sample(*row, canvas.dc());
      // The colour is given again because the sample's items were not yet in the row at the first
      // call.
      row->SetColor(kMarkColor);
      row->Invalidate();
      row->Paint();
      // An item running over the right edge would be drawn into its neighbour's cell. The counter
      // has already moved on, so the message numbers cells from 1.
      EXPECT_LT(row->Region.right, x + cellWidth) << name << " cell " << cell;
    }
  }
  Surface surface = canvas.ToSurface();
  const ReferenceComparison result = CompareWithReference(surface, name, testing::TempDir(), kTextEdges);
  // A picture that was just written has nothing to be compared with, so the test is skipped with
  // the reason instead of passing.
  if (result.written) GTEST_SKIP() << result.failure;
  EXPECT_EQ(result.failure, "");
}

TEST(ReferenceSheet, EveryKindAt96Dpi) { DrawSheet(96, "equation-kinds-96dpi"); }
TEST(ReferenceSheet, EveryKindAt300Dpi) { DrawSheet(300, "equation-kinds-300dpi"); }

}  // namespace
}  // namespace vxeq
