// Pagination, printing and preview of the editor's document. The print
// layout (lines at the printer's resolution, and where its floating
// objects stand) is kept from the last pagination or print start, so that
// printing and preview both draw the pages the page list was made from,
// whatever the window has laid out for the screen since.
#pragma once

#include <vector>

#include "editor/layout/EditorLines.h"
#include "editor/layout/LineDrawing.h"
#include "editor/layout/LineLayout.h"
#include "editor/objects/EditorObjects.h"
#include "editor/print/PageGeometry.h"

namespace vxedit {

// What printing needs of the window it prints from.
class TPrintSite {
 public:
  virtual ~TPrintSite() = default;
  // Print mode begins: the window is disabled.
  virtual void EnterPrintMode() = 0;
  // Print mode ends: the window lays the document out for the screen
  // again and is enabled.
  virtual void LeavePrintMode() = 0;
  // The window's FEO_ options as they stand now.
  virtual DWORD EditorOptions() const = 0;
};

// Where one layout placed a floating object: its document y and its
// distances from the text's sides.
struct TFloatingPlace {
  BYTE Id = 0;
  LONG Top = 0;
  double LeftDistance = 0;
  double RightDistance = 0;
};
using TFloatingPlaces = std::vector<TFloatingPlace>;

struct TPageItem {
  int FirstLine = 0;
  LONG Start = 0;  // text position of that line
};

// The parts of the editor that printing works on.
struct TPrintParts {
  // Gives the printer and hears the header and footer queries.
  HWND Window;
  TDocumentModel& Document;
  TEditorObjects& Objects;
  TLineLayout& Layout;
  TLineDrawing& Drawing;
  const TPageSetup& Setup;
  // Where the window lays out text for the screen, at the screen's
  // resolution: the floating objects are placed across it.
  const RECT& ScreenText;
};

class TEditorPrint final {
 public:
  TEditorPrint(TPrintSite& site, TPrintParts parts) : site_(site), parts_(parts) {}

  // The layout rectangle of an editor that shows pages: one page column
  // at the current layout resolution, or `client` without a printer.
  RECT PageColumnRect(const RECT& client);
  // FEM_BEGINPRINT, FEM_ENDPRINT, FEM_PAGINATE.
  bool BeginPrint();
  void EndPrint();
  int Paginate();
  // FEM_PRINTPAGE: the TPrintPageRec gets the printed rectangle.
  void PrintPage(HDC dc, BYTE* record);
  // FEM_PREVIEWPAGE with a TPreviewPageRec.
  void PreviewPage(const BYTE* record);
  // FEM_GETPAGERECT: four i32 at `out`.
  void GetPageRect(int zoom, BYTE* out);
  // FEM_GETCARETPAGE.
  int CaretPage() const;
  // A new, cleared or loaded document has no pages.
  void ClearPages() { pages_.clear(); }

  bool Printing() const { return printing_; }
  int PageCount() const { return int(pages_.size()); }
  const std::vector<TPageItem>& Pages() const { return pages_; }

 private:
  friend class TPrintResolution;

  HDC PrinterDC() const;
  // Lays the document out for print into the kept print layout.
  void LayOutForPrint(HDC printer, const TPrinterMetrics& metrics);
  void BuildPages();
  // Draws page `page` (1-based) with its columns `step` device pixels apart;
  // `area` is the printable area's origin and size on the device.
  void DrawPage(HDC dc, int page, int step, const RECT& area, const TPrinterMetrics& printer);
  // The host draws the page's header and footer.
  void SendHeaderFooter(HDC dc, int page, const RECT& area, const TPrinterMetrics& printer);
  void DrawColumnSeparator(HDC dc);
  void DrawColumnObjects(HDC dc, LONG top, LONG bottom);
  TDrawOptions PrintOptions() const;
  bool ValidPage(int page) const { return page >= 1 && page <= PageCount(); }

  TPrintSite& site_;
  TPrintParts parts_;
  TEditorLines lines_;
  TFloatingPlaces floatingPlaces_;
  std::vector<TPageItem> pages_;
  RECT column_{};  // a page column at the print resolution
  int printDpiX_ = 0, printDpiY_ = 0;
  bool printing_ = false;
};

}  // namespace vxedit
