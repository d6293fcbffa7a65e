// Special text drawn and measured in the fixed-metric test face: a 20-pixel
// cell (ascent 16) whose letters are 10 pixels apart and drawn as solid
// blocks from the base line up, so every glyph's place can be read back.
#include "equations/specialtext/SpecialText.h"

#include <gtest/gtest.h>

#include <string>

#include "equations/forms/EqTextForm.h"
#include "equations/items/FractionItems.h"
#include "platform/text/Text.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "testsupport/equations/EqTestCanvas.h"

namespace vxeq {
namespace {

constexpr int kCell = 20;
constexpr int kAscent = 16;
constexpr int kAdvance = 10;
// Differs from both mark colours, so a pixel count can tell plain text from marked text.
constexpr COLORREF kStartColor = RGB(0, 0, 255);

// Binds a canvas with the test font to a pixel surface. Draw keeps the changed rectangle in
// `last`, and the ink helpers read the surface back. The surface and the font's face carry over
// between calls within a test, so tests wipe or reset them where it matters.
class SpecialTextTest : public ::testing::Test {
 protected:
  SpecialTextTest() : surface(600, 120) {
    canvas.SetHandle(surface.dc());
    TFont& font = *canvas.Font();
    const std::u16string face = kTestFaceName;
    font.SetName(std::string(face.begin(), face.end()));
    // 20 pixels are 15 points at 96 dpi, the base size that the script and equation tests count
    // on.
    font.SetHeight(-kCell);
    font.SetColor(TColor(kStartColor));
  }
  ~SpecialTextTest() override { canvas.SetHandle(0); }

  int Draw(std::u16string_view text, int flags, RECT rect = RECT{0, 0, 600, 0}) {
    last = rect;
    return DrawSpecialText(canvas, last, text, flags, kDefaultSpecTextMarks);
  }
  // Fills with white because the ink helpers take any other colour as ink.
  void Wipe() {
    const RECT all{0, 0, 600, 120};
    const HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(surface.dc(), &all, white);
    DeleteObject(white);
  }
  // The line's right edge as one-line measuring gives it.
  int MeasuredRight(std::u16string_view text, int left = 0) {
    Draw(text, SPECTEXT_ONE_LINE | SPECTEXT_MEASURE_ONLY, RECT{left, 0, 600, 0});
    return last.right;
  }
  // The lowest row with ink in a column, -1 for none.
  int BottomInk(int x) const {
    // Scans upwards from the last row, so the first hit is the glyph's bottom edge.
    for (int y = 119; y >= 0; --y) {
      if (surface.At(x, y) != kWhite) return y;
    }
    return -1;
  }
  int RightmostInkColumn() const {
    for (int x = 599; x >= 0; --x) {
      if (BottomInk(x) >= 0) return x;
    }
    return -1;
  }
  int CountIn(int left, int right, std::uint32_t pixel) const {
    int n = 0;
    for (int x = left; x < right; ++x) n += surface.ColumnRun(x, 0, 120, pixel);
    return n;
  }

  EqCanvas surface;
  TCanvas canvas;
  RECT last{};
};

// A COLORREF keeps red in its low byte while the surface keeps blue there: RGB(194, 54, 0) becomes
// 0xC23600.
std::uint32_t PixelOf(COLORREF color) {
  return (std::uint32_t(GetRValue(color)) << 16) | (std::uint32_t(GetGValue(color)) << 8) | GetBValue(color);
}

TEST_F(SpecialTextTest, ScriptCodesShrinkTheTextAndMoveItOffTheBaseLine) {
  struct Case {
    const char16_t* text;
    int shift;  // of the second glyph's bottom against the first's
  };
  for (const Case& c : {Case{u"H\\_2\\0O", kAscent / 4}, Case{u"x\\-2", -(kAscent / 3)}}) {
    SCOPED_TRACE(std::u16string(c.text).size());
    Wipe();
    Draw(c.text, SPECTEXT_ONE_LINE, RECT{0, 20, 600, 0});
    // Column 1 lies in the first glyph and column 11 in the second, so the difference is the
    // script shift alone: 4 down or 5 up.
    EXPECT_EQ(BottomInk(kAdvance + 1) - BottomInk(1), c.shift);
    // Two thirds of 15 points is 10 points: a 13-pixel cell, 6 pixels wide.
    EXPECT_LT(BottomInk(kAdvance + 5), 0);
  }
  // H takes 10, the small 2 takes 6 and O is back to 10, giving 26.
  EXPECT_EQ(MeasuredRight(u"H\\_2\\0O"), 2 * kAdvance + 6);
}

TEST_F(SpecialTextTest, StyleCodesToggleInEitherCaseAndUnknownCodesVanish) {
  struct Case {
    const char16_t* text;
    bool boldAfter;
    bool italicAfter;
  };
  // The style is read from the canvas font after drawing, which leaves it as the last code set it.
  // In the last case the closing "~M" also clears the bold from "~B".
  for (const Case& c :
       {Case{u"a~Bb", true, false}, Case{u"a~bb~Bc", false, false}, Case{u"~Ix_", false, false},
        Case{u"_x", false, true}, Case{u"~B~Mx~M", false, false}}) {
    Draw(c.text, SPECTEXT_ONE_LINE);
    EXPECT_EQ(canvas.Font()->Style().Contains(fsBold), c.boldAfter) << std::u16string(c.text).size();
    EXPECT_EQ(canvas.Font()->Style().Contains(fsItalic), c.italicAfter) << std::u16string(c.text).size();
  }
  // The unknown codes "\q" and "~q" take no width, so only a, b and c count.
  EXPECT_EQ(MeasuredRight(u"a\\qb~qc"), 3 * kAdvance);
  EXPECT_EQ(MeasuredRight(u"ab\\"), 2 * kAdvance);
}

TEST_F(SpecialTextTest, SymbolCodeSwitchesToTheSymbolFaceAndBack) {
  Draw(u"a~Yb", SPECTEXT_ONE_LINE);
  EXPECT_EQ(canvas.Font()->Name(), "Symbol");
  // The first call left "Symbol" in the font, and the next call would take that as its base face.
  canvas.Font()->SetName("VX Test Fixed");
  Draw(u"~Yb~y", SPECTEXT_ONE_LINE);
  EXPECT_EQ(canvas.Font()->Name(), "VX Test Fixed");
}

TEST_F(SpecialTextTest, MarkDrawsBoldInItsColourThenPlainInTheStartColour) {
  // Each letter has its own ten-pixel column band: q from 0, x in the mark colour from 10, and y
  // plain again from 20.
  Draw(u"~Bq~Mx~My", SPECTEXT_ONE_LINE, RECT{0, 10, 600, 0});
  EXPECT_GT(CountIn(kAdvance, 2 * kAdvance, PixelOf(kDefaultSpecTextMarks.second)), 0);
  EXPECT_GT(CountIn(2 * kAdvance, 3 * kAdvance, PixelOf(kStartColor)), 0);
  EXPECT_FALSE(canvas.Font()->Style().Contains(fsBold));
  // "~N" while "~M" is on switches to N's colour.
  Wipe();
  Draw(u"~Mx~Ny", SPECTEXT_ONE_LINE, RECT{0, 10, 600, 0});
  EXPECT_GT(CountIn(kAdvance, 2 * kAdvance, PixelOf(kDefaultSpecTextMarks.first)), 0);
}

TEST_F(SpecialTextTest, TabStopsCountFromTheContextOriginNotTheLeftEdge) {
  // 96 dpi: stops every 48 pixels.
  EXPECT_EQ(MeasuredRight(u"a\tb", 7), 48 + kAdvance);
  // Five letters from 7 end at 57, past the stop at 48, so the TAB goes to 96. Stops counted from
  // the left edge would give 103.
  EXPECT_EQ(MeasuredRight(u"abcde\tb", 7), 96 + kAdvance);
}

// One literal is split after \x01 because the b that follows is a hex digit and would be read as
// part of the escape.
TEST_F(SpecialTextTest, ALineIsDrawnAsWideAsItWasMeasured) {
  // One line ends at a line end, drawn as measured.
  for (const char16_t* text : {u"ab\tc",
                               u"a\x01"
                               u"b\tc",
                               u"abcd\tx\ty", u"\x02\x03xy", u"a b\t\x05z", u"ab\rcd"}) {
    // The rightmost ink is searched over the whole surface, so ink from a longer text before would
    // be found instead.
    Wipe();
    Draw(text, SPECTEXT_ONE_LINE, RECT{3, 10, 600, 0});
    // The last glyph's block ends two pixels short of its advance.
    EXPECT_EQ(RightmostInkColumn(), last.right - 2) << std::u16string(text).size();
  }
}

TEST_F(SpecialTextTest, WrappedTextBreaksAtSpacesAndStopsAtAWordTooWide) {
  // The first line takes "aa bb " and ends at 6, since cc would reach 80; the second takes cc,
  // giving two cells.
  EXPECT_EQ(Draw(u"aa bb cc", 0, RECT{0, 0, 60, 0}), 2 * kCell);
  EXPECT_GT(surface.Ink(), 0);
  EXPECT_EQ(Draw(u"aa\rbb", 0, RECT{0, 0, 600, 0}), 2 * kCell);
  Wipe();
  // Eighty pixels do not fit in 50 and there is no space to break at, so no line is drawn.
  EXPECT_EQ(Draw(u"abcdefgh", 0, RECT{0, 0, 50, 0}), 0);
  EXPECT_EQ(surface.Ink(), 0);
}

TEST_F(SpecialTextTest, OneLineMeasureOnlyPaintsNothing) {
  // The right edge of 9 is narrower than the text; on one line it does not wrap and is overwritten
  // with 35.
  const int result = Draw(u"abc", SPECTEXT_ONE_LINE | SPECTEXT_MEASURE_ONLY, RECT{5, 0, 9, 0});
  EXPECT_EQ(result, MAKELONG(kCell, kAscent));
  EXPECT_EQ(last.right, 5 + 3 * kAdvance);
  EXPECT_EQ(surface.Ink(), 0);
}

TEST_F(SpecialTextTest, EmptyTextGivesTheFontLineOrNothing) {
  EXPECT_EQ(Draw(u"", SPECTEXT_ONE_LINE, RECT{0, 0, 33, 0}), MAKELONG(kCell, kAscent));
  // Without text the caller's right edge must survive.
  EXPECT_EQ(last.right, 33);
  EXPECT_EQ(Draw(u"", 0), 0);
}

TEST_F(SpecialTextTest, LongWordsAndLongTextsAreMeasuredWhole) {
  EXPECT_EQ(MeasuredRight(std::u16string(5000, u'w')), 5000 * kAdvance);
  // A word exactly as wide as the rectangle still fits, because only a width past the right edge
  // stops the line.
  EXPECT_EQ(Draw(std::u16string(5000, u'w'), SPECTEXT_MEASURE_ONLY, RECT{0, 0, 5000 * kAdvance, 0}), kCell);
  // The length is above 65535, so a count held in 16 bits would give a shorter line.
  EXPECT_EQ(MeasuredRight(std::u16string(70000, u'w')), 70000 * kAdvance);
}

// A fraction's text form, taller than the text line.
std::u16string FractionForm() {
  TEquation row;
  auto fraction = std::make_unique<TFraction>();
  fraction->GetRow(0)->Add(Text(u"1"));
  fraction->GetRow(1)->Add(Text(u"2"));
  row.Add(std::move(fraction));
  std::string form;
  int pos = 1;
  ExportTo(row, form, pos);
  // Each byte becomes one UTF-16 unit, the form in which special text carries an equation.
  return std::u16string(form.begin(), form.end());
}

TEST_F(SpecialTextTest, AnEmbeddedEquationRaisesTheLineAndSitsOnItsBaseLine) {
  const std::u16string form = FractionForm();
  const int result = Draw(u"\\E" + form + u"\\e", SPECTEXT_ONE_LINE, RECT{0, 0, 600, 0});

  EqCanvas alone(600, 120);
  TEquation row;
  int pos = 1;
  ImportFrom(row, std::string(form.begin(), form.end()), pos);
  // The same 15 points as the fixture's font, so the lone equation is laid out at the size of the
  // embedded one.
  row.SetFontID(TestFontRecord(15));
  row.SetCanvas(alone.dc());
  row.Invalidate();
  const int ascent = std::max(kAscent, row.GetAboveHeight());
  EXPECT_EQ(result, MAKELONG(std::max(kCell, row.GetAboveHeight() + row.GetBelowHeight()), ascent));
  // Makes sure the fraction really is taller than the text; otherwise the comparison below would
  // not show that the line was raised.
  EXPECT_GT(HIWORD(result), kAscent);
  row.SetColor(kStartColor);
  row.SetTextColor(kStartColor);
  // Repeats the placement used for embedded equations, with the line top at 0, so both surfaces
  // should have the same lowest ink in each column.
  row.SetBasePoint(0, ascent - row.Baseline + 1);
  row.Paint();
  EXPECT_EQ(last.right, row.GetWidth());
  for (int x = 0; x < 600; ++x)
    ASSERT_EQ(BottomInk(x), [&] {
      for (int y = 119; y >= 0; --y)
        if (alone.At(x, y) != kWhite) return y;
      return -1;
    }()) << x;
}

TEST_F(SpecialTextTest, OnADeviceContextTakesItsFontAndKeepsItsState) {
  LOGFONTW lf{};
  lf.lfHeight = -kCell;
  // At most 31 units are copied into the zeroed structure, so the 32-unit face name keeps its NUL.
  std::u16string(kTestFaceName).copy(reinterpret_cast<char16_t*>(lf.lfFaceName), 31);
  // Detaches the fixture's canvas first, so that the context is driven only by the font selected
  // here.
  canvas.SetHandle(0);
  const HFONT font = CreateFontIndirectW(&lf);
  const HGDIOBJ old = SelectObject(surface.dc(), font);
  // Drawing itself leaves TA_LEFT behind, so right alignment shows whether the saved state came
  // back.
  SetTextAlign(surface.dc(), TA_RIGHT);
  RECT rect{4, 0, 600, 0};
  EXPECT_EQ(DrawSpecialTextDC(surface.dc(), rect, u"ab", SPECTEXT_ONE_LINE, kDefaultSpecTextMarks),
            MAKELONG(kCell, kAscent));
  EXPECT_EQ(rect.right, 4 + 2 * kAdvance);
  EXPECT_EQ(GetTextAlign(surface.dc()), TA_RIGHT);
  // The font must be out of the context before it is deleted.
  SelectObject(surface.dc(), old);
  DeleteObject(font);
}

}  // namespace
}  // namespace vxeq
