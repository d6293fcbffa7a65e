// Where a page's parts lie: the page column the text is laid out in, the
// printed rectangle on the printer, and the page as a preview shows it,
// from the printer's own resolution and page size and the page setup.
#pragma once

#include "editor/protocol/ProtocolRecords.h"
#include "platform/base/WinTypes.h"

namespace vxedit {

// The screen's pixels an inch, which previews are drawn at (at zoom 100).
constexpr int kScreenLayoutDpi = 96;

// LOGPIXELSX/Y and HORZRES/VERTRES of a printer DC.
struct TPrinterMetrics {
  int DpiX = 0, DpiY = 0;
  int Width = 0, Height = 0;
};
// False for a DC without a resolution or a page.
bool GetPrinterMetrics(HDC dc, TPrinterMetrics& metrics);

// A quarter inch at that resolution: the gap between columns.
int ColumnGap(int dpiX);
// One column of the page, laid out at dpiX x dpiY: (0, 0, width, height),
// at least a pixel either way.
RECT PageColumnRect(const TPrinterMetrics& printer, const TPageSetup& setup, int dpiX, int dpiY);
// The printable area inside the margins, in the printer's pixels: left,
// top, width and height.
RECT PrintedRect(const TPrinterMetrics& printer, const TPageSetup& setup);
// The preview's scale from printer pixels to screen pixels at that zoom.
double PreviewFactor(const TPrinterMetrics& printer, int zoom);
// The page (0, 0, width, height) and the printable area inside the margins
// (left, top, right, bottom) as a preview at that zoom shows them.
RECT PreviewPaperRect(const TPrinterMetrics& printer, int zoom);
RECT PreviewPrintableRect(const TPrinterMetrics& printer, const TPageSetup& setup, int zoom);

}  // namespace vxedit
