// The 8-bit font sample helpers: the font's height from the size and the
// vertical position, and decorated text drawn pixel for pixel as the wide
// twins draw it, placed by the device context's text alignment.
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/widetext/FontToolW.h"
#include "platform/gdi/Gdi.h"
#include "platform/headless/Headless.h"
#include "testsupport/platform/DibCanvas.h"
#include "ui/fontdlg/FontTool.h"

namespace {

// Builds the record both helpers' tests start from: weight 400, Scale 100, and the remaining
// members zero unless set here.
TExLogFont Record(const char* face, LONG vertPos = 0) {
  TExLogFont rec{};
  rec.LogFont.lfWeight = 400;
  // The copy stops at LF_FACESIZE - 1 bytes and rec starts zeroed, so a longer face name is cut
  // and still ends in a NUL.
  std::strncpy(rec.LogFont.lfFaceName, face, LF_FACESIZE - 1);
  rec.Scale = 100;
  rec.VertPos = vertPos;
  return rec;
}

class FontToolTest : public ::testing::Test {
 protected:
  // Runs before each test body, so the installation is done before a test makes its first canvas
  // or font.
  void SetUp() override { vxheadless::Install(); }
};

TEST_F(FontToolTest, TheHeightComesFromTheSizeAndThePosition) {
  // The heights at position 0 equal size * 96 / 72, rounded and negated: 10 gives 13.3 and so -13,
  // 12 gives -16, 9 gives -12. Positions 1 and -1 both expect -9, so the sign must not change the
  // height.
  const struct {
    LONG size, vertPos, height;
  } kCases[] = {{10, 0, -13}, {10, 1, -9}, {10, -1, -9}, {12, 0, -16}, {9, 0, -12}};
  DibCanvas canvas(10, 10);
  for (const auto& c : kCases) {
    const HFONT font = CreateFontFromRecA(canvas.dc(), Record("Arial", c.vertPos), c.size);
    LOGFONTA lf{};
    // GetObjectA answers 0 on failure; stopping here keeps the checks below from judging the
    // zeroed lf.
    ASSERT_NE(GetObjectA(font, sizeof lf, &lf), 0);
    EXPECT_EQ(lf.lfHeight, c.height) << c.size << " " << c.vertPos;
    EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
    EXPECT_FALSE(lf.lfUnderline);
    DeleteObject(font);
  }
}

// The 8-bit and the wide helpers draw the same pixels for every
// decoration and alignment.
TEST_F(FontToolTest, TheEightBitHelpersDrawWhatTheWideTwinsDraw) {
  // Style 0 means no decoration. TA_LEFT and TA_TOP are zero bits, so TA_BOTTOM alone is also
  // left-aligned.
  const struct {
    WORD underline, strike;
    UINT align;
  } kCases[] = {{0, 0, TA_LEFT | TA_TOP}, {1, 0, TA_LEFT | TA_TOP},   {3, 1, TA_BASELINE | TA_CENTER},
                {7, 2, TA_BOTTOM},        {14, 0, TA_RIGHT | TA_TOP}, {9, 2, TA_BASELINE}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.underline << "/" << c.strike << " align " << c.align);
    // Fresh canvases for each case keep the pixels of one style out of the next comparison.
    DibCanvas eight(160, 60), wide(160, 60);
    for (DibCanvas* canvas : {&eight, &wide}) {
      const HFONT font = CreateFontFromRecA(canvas->dc(), Record("VX Test Fixed"), 12);
      SelectObject(canvas->dc(), font);
      SetTextAlign(canvas->dc(), c.align);
      SetBkMode(canvas->dc(), TRANSPARENT);
      if (canvas == &eight)
        DecoratedTextOutA(canvas->dc(), 80, 40, "Sample", 6, c.underline, RGB(200, 0, 0), c.strike,
                          RGB(0, 0, 200));
      else
        DecoratedTextOutW(canvas->dc(), 80, 40, u"Sample", 6, c.underline, RGB(200, 0, 0), c.strike,
                          RGB(0, 0, 200));
      // GDI does not delete a font that is still selected, so the stock font takes its place
      // first.
      SelectObject(canvas->dc(), GetStockObject(SYSTEM_FONT));
      DeleteObject(font);
    }
    // Each unequal pixel adds 1, so a failure reports one total instead of up to 9600 messages.
    int differing = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 160; ++x) differing += eight.At(x, y) != wide.At(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_GT(eight.CountOf(0xFFFFFF), 0);
    // At() and CountOf() take red in the high byte: RGB(200, 0, 0) is looked up as 0xC80000, since
    // 200 is 0xC8. Comparing two truth values also demands that style 0 leaves no pixel of that
    // colour.
    EXPECT_EQ(eight.CountOf(0xC80000) > 0, c.underline != 0) << "underline in its own colour";
    EXPECT_EQ(eight.CountOf(0x0000C8) > 0, c.strike != 0) << "strike-out in its own colour";
  }
}

// Bottom alignment places the decorations from Y - height, right alignment
// from X - width; baseline and centre are not taken for them.
TEST_F(FontToolTest, DecorationsArePlacedByTheTextAlignment) {
  const struct {
    UINT align;
    bool aboveY, leftOfX;
  } kCases[] = {{TA_BOTTOM, true, false}, {TA_RIGHT | TA_TOP, false, true}, {TA_LEFT | TA_TOP, false, false}};
  for (const auto& c : kCases) {
    DibCanvas canvas(200, 80);
    const HFONT font = CreateFontFromRecA(canvas.dc(), Record("VX Test Fixed"), 12);
    SelectObject(canvas.dc(), font);
    SetTextAlign(canvas.dc(), c.align);
    SetBkMode(canvas.dc(), TRANSPARENT);
    // Strike-out is 0, so the red pixels searched for below come from the underline alone.
    DecoratedTextOutA(canvas.dc(), 100, 40, "Text", 4, 1, RGB(200, 0, 0), 0, 0);
    // The box starts inside out, so the first red pixel sets all four sides; if none is found,
    // maxX stays -1 and the assertion after the loop fails.
    int minX = 200, maxX = -1, minY = 80, maxY = -1;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 200; ++x)
        if (canvas.At(x, y) == 0xC80000) {
          minX = std::min(minX, x), maxX = std::max(maxX, x);
          minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    ASSERT_GE(maxX, 0) << c.align;
    // For bottom alignment even the lowest red row must lie above 40; in the other cases some red
    // must reach row 40 or below.
    EXPECT_EQ(maxY < 40, c.aboveY) << c.align;
    EXPECT_EQ(maxX < 100, c.leftOfX) << c.align;
    SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  }
}

TEST_F(FontToolTest, TheStyleSampleIsTheWideOne) {
  DibCanvas eight(60, 16), wide(60, 16);
  // The types are drawn in turn into the same rectangle, and black pixels are counted once after
  // the last, so the comparison is of totals and not of positions.
  for (WORD type = 1; type <= 14; ++type) {
    DrawLineStyleSampleA(eight.dc(), {0, 0, 60, 16}, type, RGB(0, 0, 0));
    DrawLineStyleSample(wide.dc(), {0, 0, 60, 16}, type, RGB(0, 0, 0));
  }
  EXPECT_EQ(eight.CountOf(0), wide.CountOf(0));
  EXPECT_GT(eight.CountOf(0), 0);
}

}  // namespace
