#include <gtest/gtest.h>

#include "DibCanvas.h"
#include "TestFont.h"

namespace {

// The test face at cell 20: every character 10 wide, lines 20 high.
class DrawTextTest : public testing::Test {
 protected:
  DibCanvas canvas{200, 100};
  ScopedFont font{canvas.dc(), kTestFaceName, -20};

  void SetUp() override { SetBkMode(canvas.dc(), TRANSPARENT); }

  int InkedColumnsInRow(int y) const {
    int n = 0;
    for (int x = 0; x < 200; ++x) n += canvas.At(x, y) == 0;
    return n;
  }
  int FirstInkedColumn(int y) const {
    for (int x = 0; x < 200; ++x)
      if (canvas.At(x, y) == 0) return x;
    return -1;
  }
};

TEST_F(DrawTextTest, CalcRectMeasuresWithoutDrawing) {
  RECT r{10, 10, 10, 10};
  EXPECT_EQ(DrawTextW(canvas.dc(), u"abcd", -1, &r, DT_SINGLELINE | DT_CALCRECT), 20);
  EXPECT_EQ(r.right, 50);
  EXPECT_EQ(r.bottom, 30);
  EXPECT_EQ(canvas.CountOf(0), 0);
}

TEST_F(DrawTextTest, WordBreakWrapsAtTheWidth) {
  RECT r{0, 0, 50, 0};
  EXPECT_EQ(DrawTextW(canvas.dc(), u"aa bb cc", -1, &r, DT_WORDBREAK | DT_CALCRECT), 40);
  EXPECT_EQ(r.right, 50);
  RECT box{0, 0, 50, 100};
  DrawTextW(canvas.dc(), u"aa bb cc", -1, &box, DT_WORDBREAK);
  EXPECT_EQ(InkedColumnsInRow(10), 5 * 9 - 9) << "first line: aa bb";
  EXPECT_EQ(InkedColumnsInRow(30), 2 * 9) << "second line: cc";
}

TEST_F(DrawTextTest, LineBreaksStartNewLines) {
  RECT r{0, 0, 200, 0};
  EXPECT_EQ(DrawTextW(canvas.dc(), u"a\r\nb\nc", -1, &r, DT_CALCRECT), 60);
  EXPECT_EQ(DrawTextW(canvas.dc(), u"a\r\nb\nc", -1, &r, DT_CALCRECT | DT_SINGLELINE), 20);
  EXPECT_EQ(r.right, 30);
}

struct PlaceCase {
  UINT format;
  int firstColumn;
  int row;  // a row inside the drawn boxes
};

class DrawTextPlacement : public DrawTextTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(DrawTextPlacement, InsideTheRectangle) {
  const PlaceCase& c = GetParam();
  RECT r{0, 0, 200, 100};
  DrawTextW(canvas.dc(), u"ab", 2, &r, c.format);
  EXPECT_EQ(FirstInkedColumn(c.row), c.firstColumn);
}

INSTANTIATE_TEST_SUITE_P(Formats, DrawTextPlacement,
                         testing::Values(PlaceCase{DT_SINGLELINE, 0, 10}, PlaceCase{DT_SINGLELINE | DT_CENTER, 90, 10},
                                         PlaceCase{DT_SINGLELINE | DT_RIGHT, 180, 10},
                                         PlaceCase{DT_SINGLELINE | DT_VCENTER, 0, 50},
                                         PlaceCase{DT_SINGLELINE | DT_BOTTOM, 0, 90}));

TEST_F(DrawTextTest, PrefixIsHiddenAndUnderlinesTheNextCharacter) {
  RECT r{0, 0, 200, 100};
  DrawTextW(canvas.dc(), u"&ab&&", -1, &r, DT_SINGLELINE);
  EXPECT_EQ(InkedColumnsInRow(10), 3 * 9) << "a, b and one &";
  EXPECT_EQ(InkedColumnsInRow(17), 10) << "underline under the first character only";
}

TEST_F(DrawTextTest, NoPrefixDrawsTheAmpersand) {
  RECT r{0, 0, 200, 0};
  DrawTextW(canvas.dc(), u"&ab", -1, &r, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  EXPECT_EQ(r.right, 30);
}

TEST_F(DrawTextTest, ExpandTabsToEightAverageWidths) {
  RECT r{0, 0, 500, 0};
  DrawTextW(canvas.dc(), u"a\tb", -1, &r, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
  EXPECT_EQ(r.right, 90);
}

TEST_F(DrawTextTest, EndEllipsisFitsTheWidth) {
  RECT r{0, 0, 60, 20};
  DrawTextW(canvas.dc(), u"abcdefghij", -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_EQ(InkedColumnsInRow(10), 6 * 9) << "abc...";
  EXPECT_EQ(canvas.At(65, 10), 0xFFFFFFu);
}

TEST_F(DrawTextTest, ClipsToTheRectangleUnlessNoClip) {
  RECT r{0, 0, 15, 20};
  DrawTextW(canvas.dc(), u"abc", -1, &r, DT_SINGLELINE);
  EXPECT_EQ(InkedColumnsInRow(10), 9 + 5);
  RECT free{0, 40, 15, 60};
  DrawTextW(canvas.dc(), u"abc", -1, &free, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_EQ(InkedColumnsInRow(50), 27);
}

TEST_F(DrawTextTest, EightBitTextMeasuresTheSame) {
  RECT a{0, 0, 0, 0};
  RECT w{0, 0, 0, 0};
  DrawTextA(canvas.dc(), "abc", -1, &a, DT_SINGLELINE | DT_CALCRECT);
  DrawTextW(canvas.dc(), u"abc", -1, &w, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(a.right, w.right);
}

}  // namespace
