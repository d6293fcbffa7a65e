/*
 * Checks the page geometry functions against hand-worked numbers for one sheet size described at
 * two printer resolutions. Two tables run many cases through one test body each, and the remaining
 * tests pin single situations: oversized margins, the print scale and handles that are not
 * printers. Page setups start from the defaults of 1 inch at top and bottom and 1.25 inches at
 * each side, so a change to those defaults shifts nearly every expected number here.
 */
#include <gtest/gtest.h>

#include <array>

#include "editor/print/PageGeometry.h"

namespace vxedit {
namespace {

// Both describe the same sheet: 5100 / 600 and 2550 / 300 are 8.5 inches across, 6600 / 600 and
// 3300 / 300 are 11 inches down.
constexpr TPrinterMetrics kLetter600{600, 600, 5100, 6600};
constexpr TPrinterMetrics kLetter300{300, 300, 2550, 3300};

struct ColumnCase {
  TPrinterMetrics Printer;
  int LayoutDpi;
  SHORT Columns;
  int Width, Height;
};

// Width = (page width - margins - (columns - 1) gaps of a quarter inch)
// div columns, all at the layout resolution; 0 columns count as one.
TEST(PageGeometry, ColumnWidthOverResolutionsAndColumnCounts) {
  // At 96 with three columns: 816 - 240 of margins = 576, less two gaps of 24 = 528, div 3 = 176.
  // The last case pins the rounding: a quarter inch at 150 is 37.5, and 274 needs it to count as
  // 38 (900 - 76 = 824, div 3), where 37 would give 275.
  const ColumnCase cases[] = {
      {kLetter600, 600, 1, 3600, 5400}, {kLetter600, 600, 2, 1725, 5400}, {kLetter600, 600, 3, 1100, 5400},
      {kLetter600, 600, 0, 3600, 5400}, {kLetter600, 96, 1, 576, 864},    {kLetter600, 96, 2, 276, 864},
      {kLetter600, 96, 3, 176, 864},    {kLetter600, 300, 2, 862, 2700},  {kLetter300, 300, 2, 862, 2700},
      {kLetter300, 150, 3, 274, 1350},
  };
  for (const ColumnCase& c : cases) {
    TPageSetup setup;
    setup.Columns = c.Columns;
    const RECT r = PageColumnRect(c.Printer, setup, c.LayoutDpi, c.LayoutDpi);
    EXPECT_EQ(r.right, c.Width) << c.Printer.DpiX << " dpi printer at " << c.LayoutDpi << ", " << c.Columns
                                << " columns";
    EXPECT_EQ(r.bottom, c.Height) << c.Printer.DpiX << " dpi printer at " << c.LayoutDpi;
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
  }
}

TEST(PageGeometry, MarginsWiderThanTheSheetLeaveAPixel) {
  // The side margins take 12 of 8.5 inches and the top one 20 of 11, so the plain subtraction goes
  // negative; the result has to stop at 1 by 1.
  TPageSetup setup;
  setup.LeftMargin = setup.RightMargin = 6;
  setup.TopMargin = 20;
  setup.Columns = 3;
  const RECT r = PageColumnRect(kLetter600, setup, 96, 96);
  EXPECT_EQ(r.right, 1);
  EXPECT_EQ(r.bottom, 1);
}

// The printed rectangle comes from the printer's own resolution, whatever
// the print scale.
TEST(PageGeometry, PrintedRectangleAt600DpiLetter) {
  TPageSetup setup;
  for (WORD scale : {WORD(100), WORD(50)}) {
    setup.Scale = scale;
    const RECT r = PrintedRect(kLetter600, setup);
    // 1.25 x 600 = 750 and 5100 - 2 x 750 = 3600. A scale of 50 must not halve any of these.
    EXPECT_EQ(r.left, 750);
    EXPECT_EQ(r.top, 600);
    EXPECT_EQ(r.right, 3600);   // width
    EXPECT_EQ(r.bottom, 5400);  // height
  }
}

struct PreviewCase {
  TPrinterMetrics Printer;
  int Zoom;
  double Factor;
  RECT Paper;
  RECT Printable;
};

// f = 96 / the printer's own resolution x zoom / 100.
TEST(PageGeometry, PreviewFactorAndRectangles) {
  // Unlike PrintedRect, right and bottom are edges here: at factor 0.08 the printable right is
  // (5100 - 750) x 0.08 = 348, not the width of 288.
  const PreviewCase cases[] = {
      {kLetter600, 100, 0.16, {0, 0, 816, 1056}, {120, 96, 696, 960}},
      {kLetter600, 50, 0.08, {0, 0, 408, 528}, {60, 48, 348, 480}},
      {kLetter300, 100, 0.32, {0, 0, 816, 1056}, {120, 96, 696, 960}},
      {kLetter300, 200, 0.64, {0, 0, 1632, 2112}, {240, 192, 1392, 1920}},
  };
  const TPageSetup setup;
  for (const PreviewCase& c : cases) {
    EXPECT_DOUBLE_EQ(PreviewFactor(c.Printer, c.Zoom), c.Factor);
    const RECT paper = PreviewPaperRect(c.Printer, c.Zoom);
    const RECT printable = PreviewPrintableRect(c.Printer, setup, c.Zoom);
    EXPECT_EQ((std::array{paper.left, paper.top, paper.right, paper.bottom}),
              (std::array{c.Paper.left, c.Paper.top, c.Paper.right, c.Paper.bottom}));
    EXPECT_EQ((std::array{printable.left, printable.top, printable.right, printable.bottom}),
              (std::array{c.Printable.left, c.Printable.top, c.Printable.right, c.Printable.bottom}))
        << c.Printer.DpiX << " dpi at zoom " << c.Zoom;
  }
}

// The null handle and a made-up one must both be refused through the return value.
TEST(PageGeometry, OnlyADCWithAResolutionAndAPageIsAPrinter) {
  TPrinterMetrics metrics;
  EXPECT_FALSE(GetPrinterMetrics(0, metrics));
  EXPECT_FALSE(GetPrinterMetrics(HDC(0x7FFF1234), metrics));
}

}  // namespace
}  // namespace vxedit
