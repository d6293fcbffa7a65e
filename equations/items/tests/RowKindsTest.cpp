/*
 * Checks the layout of items built about inner rows: fractions, arrows, braces, roots, sums,
 * integrals, fences and named functions. Place builds an item, fills its rows, puts it in an outer
 * row at a fixed base point and lays that out, so a test can read regions straight from the
 * reference it gets back. Expected values come from the same glyph measures the items depend on,
 * not from fixed pixel counts, wherever a symbol's width matters. The tests of codes and names
 * need no layout and use bare items.
 */
#include <gtest/gtest.h>

#include <string>

#include "equations/drawing/EqDrawing.h"
#include "equations/items/FenceItems.h"
#include "equations/items/FractionItems.h"
#include "equations/items/FunctionItems.h"
#include "equations/items/OperatorItems.h"
#include "equations/items/SquareRoot.h"
#include "testsupport/equations/EqTestCanvas.h"

// The kinds built about rows, laid out on a 96-dpi canvas in the test face.
namespace vxeq {
namespace {

constexpr int kX = 20;
constexpr int kY = 100;

class RowKinds : public testing::Test {
 protected:
  // An item with text in its rows ("" leaves a row empty), laid out on a
  // row at (kX, kY).
  template <typename Item>
  Item& Place(std::vector<const char16_t*> texts, std::function<void(Item&)> set = nullptr, HDC dc = 0) {
    // A test that counts pixels can pass the context of a canvas of its own; the others share the
    // fixture's.
    if (dc == 0) dc = canvas.dc();
    auto item = std::make_unique<Item>();
    if (set) set(*item);
    for (std::size_t r = 0; r < texts.size(); ++r) {
      item->GetRow(int(r))->SetCanvas(dc);
      if (*texts[r] != 0) item->GetRow(int(r))->Add(Text(texts[r]));
    }
    Item& held = *item;
    rows.push_back(MakeRow(dc, 20, kX, kY));
    rows.back()->Add(std::move(item));
    rows.back()->SetColor(kMarkColor);
    rows.back()->Invalidate();
    return held;
  }

  EqCanvas canvas{400, 200};
  // Owns each placed row until the test ends. When the vector grows it moves the pointers and not
  // the rows, so references from earlier Place calls stay good.
  std::vector<std::unique_ptr<TEquation>> rows;
};

TEST_F(RowKinds, FractionCentresTheNarrowerRowAndSpansBoth) {
  TFraction& f = Place<TFraction>({u"abcd", u"x"});
  const TEquation& num = *f.GetRow(0);
  const TEquation& den = *f.GetRow(1);
  EXPECT_EQ(f.GetWidth(), num.GetWidth());
  EXPECT_EQ(den.Region.left - f.Region.left, (num.GetWidth() - den.GetWidth()) / 2);
  // Region keeps the narrower row's own width, while the bounds of both rows stretch to the full
  // width of the fraction.
  for (const TEquation* r : {&num, &den}) {
    EXPECT_EQ(r->GetBoundsRect().left, f.Region.left);
    EXPECT_EQ(r->GetBoundsRect().right, f.Region.right);
  }
  rows.back()->Paint();
  // The two points lie just inside the ends of the bar, so a bar as short as the denominator would
  // miss them.
  EXPECT_EQ(canvas.At(f.Region.left + 1, f.BaseY), kMarkPixel);
  EXPECT_EQ(canvas.At(f.Region.right - 2, f.BaseY), kMarkPixel);
}

TEST_F(RowKinds, ArrowWithoutLabelsIsItsOwnSize) {
  // With LabelMode 0 the long label must count for nothing, though its row still holds the text.
  TArrow& a = Place<TArrow>({u"long label", u"x"}, [](TArrow& a) { a.LabelMode = 0; });
  EXPECT_EQ(a.Region.left, a.BaseX);
  EXPECT_EQ(a.Region.top, a.BaseY - 3);
  EXPECT_EQ(a.GetWidth(), EmptyRowWidth + 20);
  EXPECT_EQ(a.GetHeight(), 6);
}

TEST_F(RowKinds, BraceAloneIsSixHighOnTheBaseLine) {
  TBracketHor& b = Place<TBracketHor>({u"ab", u""}, [](TBracketHor& b) { b.BraceMode = 0; });
  EXPECT_EQ(b.Region.top, b.BaseY - 3);
  EXPECT_EQ(b.Region.bottom, b.BaseY + 3);
  EXPECT_EQ(b.GetRow(1)->BaseX, b.BaseX);
}

TEST_F(RowKinds, RootsMakeRoomForIndexAndEmptyRadicand) {
  TSquareRoot& empty = Place<TSquareRoot>({u""});
  // An empty radicand has no text to take a height from, so the sign is measured at the height of
  // an empty row.
  const int e = empty.GetRow(0)->EmptyRowHeight();
  EXPECT_EQ(empty.GetWidth(), SymbolGlyphWidth(canvas.dc(), 0xD6, e, 1) + EmptyRowWidth);
  TSquareRoot& plain = Place<TSquareRoot>({u"y"});
  const int plainLeft = plain.GetRow(0)->Region.left;
  TSquareRoot& indexed = Place<TSquareRoot>({u"y", u"wwwww"}, [](TSquareRoot& r) { r.HasIndex = 1; });
  const int glyph = plainLeft - plain.BaseX;
  // The index may lie over a third of the sign and only the rest pushes the root right: a 15-pixel
  // sign and a 50-pixel index would push by 45. The five wide letters make sure that something is
  // left over.
  const int pushed = indexed.GetRow(1)->GetWidth() - RoundEven(glyph / 3.0);
  EXPECT_GT(pushed, 0);
  EXPECT_EQ(indexed.GetRow(0)->Region.left - indexed.BaseX, glyph + pushed);
}

TEST_F(RowKinds, SumShiftsUnderAWideLimitAndLowersItsBody) {
  T3SubOtherwise& s =
      Place<T3SubOtherwise>({u"k", u"wwwwwww", u""}, [](T3SubOtherwise& s) { s.HasUpper = 1; });
  const int d = 2 * HalfHeight(*s.GetRow(0));
  const int e = SymbolGlyphWidth(canvas.dc(), kSumSign, d, 0);
  const int f = s.GetRow(1)->GetWidth();
  // The shift applies only when the limit is wider than the sign, so the case is made sure of
  // first. A limit of 70 over a sign of 30 would move the sign by 20 + 2.
  ASSERT_LT(e, f);
  EXPECT_EQ(s.SymbolX, s.BaseX + (f - e) / 2 + 2);
  EXPECT_EQ(s.GetRow(0)->BaseY, s.BaseY + 1);
}

TEST_F(RowKinds, MultiIntegralSignsOverlapByAThird) {
  TMultiIntegral& m = Place<TMultiIntegral>({u"h"}, [](TMultiIntegral& m) { m.SignCount = 3; });
  const int v = SymbolGlyphWidth(canvas.dc(), kIntegralSign, 3 * HalfHeight(*m.GetRow(0)), 1);
  // The first sign takes its full width and each further one two thirds of it: at v = 12, three
  // signs take 12 + 2 * 8 = 28, and the body follows two points later.
  EXPECT_EQ(m.GetRow(0)->BaseX - m.SignX, v + 2 * RoundEven(2 * v / 3.0) + PointsToPixels(canvas.dc(), 2));
}

// An empty body keeps the item's place: its region is at the base point.
TEST_F(RowKinds, EmptyOperatorsAreAnchoredAtTheirBasePoint) {
  TIntegral& i = Place<TIntegral>({u""});
  EXPECT_EQ(i.Region.left, i.BaseX);
  EXPECT_GT(i.Region.bottom, i.BaseY);
  T3SubOtherwise& s = Place<T3SubOtherwise>({u""});
  EXPECT_EQ(s.Region.left, s.BaseX);
  EXPECT_LT(s.Region.top, s.BaseY);
}

TEST_F(RowKinds, RightIntegralDrawsItsBarOnlyWithLimits) {
  for (const int flags : {0, 1}) {
    // A new canvas for each pass keeps the marks of one from being counted in the other. The "F"
    // is drawn in both, so the count depends on the bar alone.
    EqCanvas fresh(400, 200);
    Place<TRightIntegral>(
        {u"F", u"", u""}, [&](TRightIntegral& r) { r.HasUpper = r.HasLower = std::uint8_t(flags); },
        fresh.dc());
    rows.back()->Paint();
    EXPECT_EQ(fresh.CountOf(kMarkPixel) > 0, flags == 1) << flags;
  }
}

// The right side keeps room for two bars whatever their count.
TEST_F(RowKinds, AbsoluteReservesTwoBars) {
  int room[2];
  for (const int bars : {1, 2}) {
    TAbsolute& a = Place<TAbsolute>({u"v"}, [&](TAbsolute& a) { a.SetBarCount(std::uint8_t(bars)); });
    // Measures from the body's right edge to the item's, where the bars are drawn, so the body's
    // width plays no part.
    room[bars - 1] = a.Region.right - a.GetRow(0)->Region.right;
  }
  EXPECT_EQ(room[0], room[1]);
}

TEST(FenceCodes, EachTypeHasItsBrackets) {
  // Types 4 and 5 mix the pairs: 4 takes the left code of type 2 and the right code of type 1, and
  // 5 the other way round. Types 0 and 9 share one pair.
  const struct {
    std::uint8_t type, left, right;
  } cases[] = {{1, 0x28, 0x29}, {2, 0x5B, 0x5D}, {3, 0x7B, 0x7D}, {4, 0x5B, 0x29},
               {5, 0x28, 0x5D}, {0, 0xE1, 0xF1}, {9, 0xE1, 0xF1}};
  for (const auto& c : cases) {
    TFence fence;
    fence.SetFenceType(c.type);
    EXPECT_EQ(fence.LeftCode, c.left) << int(c.type);
    EXPECT_EQ(fence.RightCode, c.right) << int(c.type);
  }
  TFence angle;
  angle.SetFenceType(9);
  angle.HasUpper = angle.HasLower = 0;
  angle.GetRow(0)->AppendRead(Text(u"b"));
  std::string text;
  angle.GetTextTo(text);
  // As text, this fence comes out in round brackets whatever its codes, and the limits switched
  // off above add nothing.
  EXPECT_EQ(text, "(b)");
}

TEST(FunctionNames, TypesGiveNamesAndOthersKeepThem) {
  const char* names[] = {"cos", "sin", "tg", "cotg", "arccos", "arcsin", "arctg", "arccotg"};
  for (int type = 1; type <= 8; ++type) {
    TCos cos;
    cos.SetFunctionType(std::uint8_t(type));
    EXPECT_STREQ(cos.Name, names[type - 1]);
    // Type 0 names no function, so the name set just before must survive it.
    cos.SetFunctionType(0);
    EXPECT_STREQ(cos.Name, names[type - 1]);
  }
  TCos fresh;
  fresh.SetFunctionType(0);
  EXPECT_STREQ(fresh.Name, "cos");
  TLog log;
  log.SetLogType(2);
  EXPECT_STREQ(log.Name, "ln");
  // An unknown type after a known one shows that the name is kept and not put back to a default.
  log.SetLogType(7);
  EXPECT_STREQ(log.Name, "ln");
}

TEST_F(RowKinds, LimCentresTheNarrowerOfWordAndLimit) {
  // The limit is narrower than the word here and is moved in beneath it. In the wide case below,
  // the limit starts at the base point and sets where the body begins.
  TLim& narrow = Place<TLim>({u"f", u"x"});
  EXPECT_GT(narrow.GetRow(1)->Region.left, narrow.BaseX);
  TLim& wide = Place<TLim>({u"f", u"xxxxxxxxxx"});
  EXPECT_EQ(wide.GetRow(1)->Region.left, wide.BaseX);
  EXPECT_EQ(wide.GetRow(0)->Region.left,
            wide.BaseX + wide.GetRow(1)->GetWidth() + PointsToPixels(canvas.dc(), 2));
}

}  // namespace
}  // namespace vxeq
