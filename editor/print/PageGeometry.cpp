/*
 * Converts a printer's resolution and sheet size, with the page setup's margins in inches, into
 * rectangles for layout, printing and preview. GetPrinterMetrics must succeed first, because the
 * other calculations divide by the DPI it reads. Each margin is rounded to pixels on its own
 * before it is subtracted.
 */
#include "editor/print/PageGeometry.h"

#include <algorithm>

#include "editor/layout/LineLayout.h"
#include "platform/gdi/Gdi.h"

namespace vxedit {

bool GetPrinterMetrics(HDC dc, TPrinterMetrics& metrics) {
  // A null DC leaves metrics untouched; a later failure has already overwritten it.
  if (dc == 0) return false;
  metrics = {GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY), GetDeviceCaps(dc, HORZRES),
             GetDeviceCaps(dc, VERTRES)};
  return metrics.DpiX > 0 && metrics.DpiY > 0 && metrics.Width > 0 && metrics.Height > 0;
}

int ColumnGap(int dpiX) { return Nearest(dpiX / 4.0); }

RECT PageColumnRect(const TPrinterMetrics& printer, const TPageSetup& setup, int dpiX, int dpiY) {
  // The sheet is rescaled from printer to layout DPI first. At 96 DPI, 400 pixels less two
  // 48-pixel margins leave 304; two columns with a 24-pixel gap get (304 - 24) / 2 = 140 each.
  const int columns = setup.EffectiveColumns();
  const int width = Nearest(double(printer.Width) * dpiX / printer.DpiX) - Nearest(dpiX * setup.LeftMargin) -
                    Nearest(dpiX * setup.RightMargin);
  const int height = Nearest(double(printer.Height) * dpiY / printer.DpiY) - Nearest(dpiY * setup.TopMargin) -
                     Nearest(dpiY * setup.BottomMargin);
  // Margins wider than the sheet leave a pixel rather than a negative page.
  const int column = (width - (columns - 1) * ColumnGap(dpiX)) / columns;
  return {0, 0, std::max(1, column), std::max(1, height)};
}

RECT PrintedRect(const TPrinterMetrics& printer, const TPageSetup& setup) {
  const int left = Nearest(printer.DpiX * setup.LeftMargin);
  const int top = Nearest(printer.DpiY * setup.TopMargin);
  // The last two fields hold width and height, not edges: 400 - 48 - 48 = 304.
  return {left, top, printer.Width - Nearest(printer.DpiX * setup.RightMargin) - left,
          printer.Height - Nearest(printer.DpiY * setup.BottomMargin) - top};
}

double PreviewFactor(const TPrinterMetrics& printer, int zoom) {
  return double(kScreenLayoutDpi) / printer.DpiX * zoom / 100;
}

RECT PreviewPaperRect(const TPrinterMetrics& printer, int zoom) {
  const double f = PreviewFactor(printer, zoom);
  return {0, 0, Nearest(f * printer.Width), Nearest(f * printer.Height)};
}

RECT PreviewPrintableRect(const TPrinterMetrics& printer, const TPageSetup& setup, int zoom) {
  const double f = PreviewFactor(printer, zoom);
  // Right and bottom are edges measured back from the rounded paper: at zoom 200, 800 - 96 = 704.
  const RECT paper = PreviewPaperRect(printer, zoom);
  return {Nearest(f * printer.DpiX * setup.LeftMargin), Nearest(f * printer.DpiY * setup.TopMargin),
          paper.right - Nearest(f * printer.DpiX * setup.RightMargin),
          paper.bottom - Nearest(f * printer.DpiY * setup.BottomMargin)};
}

}  // namespace vxedit
