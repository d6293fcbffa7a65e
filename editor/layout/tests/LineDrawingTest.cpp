#include "editor/layout/LineDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "editor/layout/tests/LayoutFixture.h"
#include "platform/windows/painting/Painting.h"
#include "testsupport/platform/TestFont.h"

namespace vxedit {
namespace {

// A white bitmap selected into the fixture's context.
class LineDrawingTest : public LayoutFixture {
 protected:
  void SetUp() override {
    LayoutFixture::SetUp();
    const HDC screen = GetDC(0);
    bitmap_ = CreateCompatibleBitmap(screen, 200, 60);
    ReleaseDC(0, screen);
    old_ = SelectObject(dc_, bitmap_);
    PatBlt(dc_, 0, 0, 200, 60, WHITENESS);
  }
  void TearDown() override {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    LayoutFixture::TearDown();
  }
  bool Dark(int x, int y) const { return GetPixel(dc_, x, y) != 0xFFFFFF; }
  // Which of the first n columns of row y are drawn.
  std::vector<int> Columns(int y, int from, int n) const {
    std::vector<int> drawn;
    for (int x = from; x < from + n; ++x) drawn.push_back(Dark(x, y) ? 1 : 0);
    return drawn;
  }
  void SetAlignment(BYTE alignment) { doc_.Paragraphs.SetAlignment(0, alignment); }

  TLineDrawing drawing_{layout_};
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
};

TEST_F(LineDrawingTest, JustifiesAllButLastLinesAndLinesWithTabs) {
  SetText(u"aa bb cc dd ee");
  SetAlignment(3);
  TEditorLines lines;
  layout_.LayoutAll(dc_, 0, 110, lines);  // "aa bb cc " on the first line
  ASSERT_EQ(lines.Count(), 2);
  TLayoutFields first, last;
  layout_.FieldsOfLine(lines, 0, 0, 110, first);
  layout_.FieldsOfLine(lines, 1, 0, 110, last);
  const TPlacedLine a = drawing_.Place(dc_, first);
  EXPECT_EQ(a.X[8], 95);  // ten pixels over two spaces; the trailing space reaches the text right
  const TPlacedLine b = drawing_.Place(dc_, last);
  EXPECT_EQ(b.X.back(), 5 + 50);  // the last line stays left-aligned

  SetText(u"aa\tbb cc dd ee ff");
  SetAlignment(3);
  layout_.LayoutAll(dc_, 0, 150, lines);
  TLayoutFields tabbed;
  layout_.FieldsOfLine(lines, 0, 0, 150, tabbed);
  const TPlacedLine c = drawing_.Place(dc_, tabbed);
  // Behind the last (left) tab the segment is stretched to the text right.
  ASSERT_EQ(tabbed.CharCount, 9);
  EXPECT_EQ(c.X[3], 53);
  EXPECT_EQ(c.X.back(), 145);
}

TEST_F(LineDrawingTest, LeaderDotsStopBeforeTheEnd) {
  ScopedFont font(dc_, u"VX Test Fixed", -8, 0, FW_NORMAL, DEFAULT_QUALITY, 4);
  SetTextColor(dc_, 0);
  SetBkMode(dc_, TRANSPARENT);
  DrawTabLeader(dc_, 100, 110, 1, 30);
  EXPECT_EQ(Columns(29, 100, 12), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0}));
}

TEST_F(LineDrawingTest, HighlightIsRedOnlyOnScreen) {
  SetText(u"abc");
  TEditorLines lines;
  layout_.LayoutAll(dc_, 0, 200, lines);
  TLayoutFields f;
  layout_.FieldsOfLine(lines, 0, 0, 200, f);
  TDrawOptions options;
  options.HighlightFirst = 0;
  options.HighlightLast = 2;
  drawing_.DrawLine(dc_, 0, f, options);
  EXPECT_EQ(GetPixel(dc_, 7, 10), 0x0000FFu);  // COLORREF 255: red
  options.Printing = true;
  drawing_.DrawLine(dc_, 0, f, options);
  EXPECT_EQ(GetPixel(dc_, 7, 10), 0u);
}

TEST_F(LineDrawingTest, BorderKindsFromTheEdgeInwards) {
  const struct {
    BYTE kind;
    std::vector<int> left;
  } cases[] = {
      {1, {1, 0, 0, 0, 0, 0}}, {3, {1, 1, 1, 0, 0, 0}}, {5, {1, 1, 1, 1, 1, 0}},  {6, {1, 0, 1, 0, 0, 0}},
      {7, {1, 1, 0, 1, 1, 0}}, {9, {1, 0, 1, 1, 1, 0}}, {10, {1, 1, 1, 0, 1, 0}}, {11, {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    PatBlt(dc_, 0, 0, 200, 60, WHITENESS);
    std::array<TBorderLine, 4> borders{};
    borders[0].Style = c.kind;
    DrawParagraphBorders(dc_, RECT{10, 10, 50, 50}, borders, 1);
    EXPECT_EQ(Columns(30, 10, 6), c.left) << int(c.kind);
  }
  PatBlt(dc_, 0, 0, 200, 60, WHITENESS);
  std::array<TBorderLine, 4> dotted{};
  dotted[0].Style = 8;
  DrawParagraphBorders(dc_, RECT{10, 10, 50, 50}, dotted, 1);
  EXPECT_TRUE(Dark(10, 10));
  EXPECT_FALSE(Dark(10, 11));
}

TEST_F(LineDrawingTest, PresetsRaisedAndSunken) {
  DrawBorderPreset(dc_, RECT{10, 10, 50, 50}, 9, 0, 1);
  EXPECT_EQ(Columns(30, 10, 5), (std::vector<int>{1, 0, 1, 1, 1}));  // left: thin, then thick
  EXPECT_EQ(Columns(30, 45, 5), (std::vector<int>{1, 0, 1, 1, 1}));  // right: thick inside, thin at the edge
  PatBlt(dc_, 0, 0, 200, 60, WHITENESS);
  DrawBorderPreset(dc_, RECT{10, 10, 50, 50}, 10, 0, 1);
  EXPECT_EQ(Columns(30, 10, 5), (std::vector<int>{1, 1, 1, 0, 1}));
  EXPECT_EQ(Columns(30, 45, 5), (std::vector<int>{1, 1, 1, 0, 1}));
  PatBlt(dc_, 0, 0, 200, 60, WHITENESS);
  DrawBorderPreset(dc_, RECT{10, 10, 50, 50}, 11, 0, 1);
  EXPECT_EQ(Columns(30, 10, 5), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(LineDrawingTest, BulletSitsCentredInItsIndent) {
  // Indent 0.25 inch = 24 pixels, bullet 6 wide: 9 pixels of room each side.
  EXPECT_EQ(BulletX(100, 0.25, 96, 6), 100 - 9 - 6);
  EXPECT_EQ(BulletX(100, 0.5, 96, 8), 100 - 20 - 8);
}

// A bulleted paragraph's first line, laid out and drawn on the bitmap, with
// or without a floating object on the left `floatWidth` pixels wide.
struct BulletCase {
  const char* name;
  bool inIndent;   // the bullet hangs in the indent, or the first line is indented
  int floatWidth;  // 0: no floating object
};

TEST_F(LineDrawingTest, BulletStandsBetweenAFloatOnTheLeftAndItsLine) {
  const BulletCase cases[] = {
      {"hanging, no float", true, 0},
      {"hanging, beside a float", true, 60},
      {"indented first line, beside a float", false, 60},
  };
  for (const BulletCase& c : cases) {
    SCOPED_TRACE(c.name);
    PatBlt(dc_, 0, 0, 200, 60, WHITENESS);
    SetText(u"abc def ghi jkl");
    TParagraphFormat format = doc_.Paragraphs.GetItem(0)->Format;
    format.Bullet.On = 1;
    format.Bullet.Color = 0x0000FF;
    format.Bullet.InIndent = c.inIndent ? 1 : 0;
    format.LeftIndent = c.inIndent ? 0.3 : 0;
    format.FirstIndent = c.inIndent ? -0.3 : 0.3;
    doc_.Paragraphs.SetFormatIndex(0, BYTE(doc_.Paragraphs.Add(format)));
    OneFloatingObject beside({false, 0, c.floatWidth, 50});
    layout_.SetObjects(c.floatWidth > 0 ? &beside : nullptr);
    TEditorLines lines;
    layout_.LayoutAll(dc_, 0, 200, lines);
    TLayoutFields first;
    layout_.FieldsOfLine(lines, 0, 0, 200, first);
    drawing_.DrawLine(dc_, 0, first, TDrawOptions{});
    layout_.SetObjects(nullptr);

    // The bullet (red) between the object and the text (black), as it
    // stands between the page's left and the text without an object.
    int bulletLeft = 200, bulletRight = -1, textLeft = 200;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 200; ++x) {
        const COLORREF pixel = GetPixel(dc_, x, y);
        const int red = GetRValue(pixel), green = GetGValue(pixel);
        if (red > green) {
          bulletLeft = std::min(bulletLeft, x);
          bulletRight = std::max(bulletRight, x);
        } else if (pixel != 0xFFFFFF) {
          textLeft = std::min(textLeft, x);
        }
      }
    }
    ASSERT_GE(bulletRight, 0) << "the bullet is drawn";
    EXPECT_GE(bulletLeft, c.floatWidth);
    EXPECT_LT(bulletRight, textLeft);
    EXPECT_GE(textLeft, first.TextLeft);
  }
}

TEST_F(LineDrawingTest, CountsSpacesBeforeTheLastWord) {
  const std::u16string text = u"a b  c  ";
  EXPECT_EQ(CountSpaces(text.data(), int(text.size())), 3);
  EXPECT_EQ(LastTabIndex(u"a\tb\tc", 5), 3);
  EXPECT_EQ(LastTabIndex(u"abc", 3), -1);
}

}  // namespace
}  // namespace vxedit
