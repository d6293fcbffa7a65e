/*
 * Lays the document out at the printer's resolution, breaks its lines into columns and pages, and
 * draws single pages to a printer or a scaled preview. BeginPrint computes the print resolution,
 * the column and the lines; Paginate builds the page list from them, and PrintPage and PreviewPage
 * both draw through DrawPage. The document's layout state is shared with the screen, so each of
 * these steps borrows it through a TPrintResolution scope that puts it back. Pagination and
 * drawing break lines with the same TColumnWalk, so that a page draws the lines it was counted
 * with.
 */
#include "editor/print/EditorPrint.h"

#include <climits>

#include "foundation/drawing/ScopedPen.h"
#include "platform/base/ByteOrder.h"
#include "platform/gdi/Gdi.h"
#include "platform/windows/messages/MessageQueue.h"
#include "ui/editwire/EditorMessages.h"

namespace vxedit {

namespace {

constexpr int kFullScale = 100;

TFloatingPlaces FloatingPlacesOf(const TEditorObjects& objects) {
  TFloatingPlaces places;
  for (const TItemNode* node = objects.First; node != nullptr; node = node->Next) {
    const TObjectInfo& info = static_cast<const TObjectItem*>(node)->Info;
    if (info.Floating) places.push_back({info.Id, info.Top, info.LeftDistance, info.RightDistance});
  }
  return places;
}

// Places are matched by id, so an object that has since gone is skipped. With tops false the
// vertical position stays as it is.
void PlaceFloating(TEditorObjects& objects, const TFloatingPlaces& places, bool tops) {
  for (const TFloatingPlace& place : places) {
    TObjectItem* object = objects.FindById(place.Id);
    if (object == nullptr) continue;
    if (tops) object->Info.Top = place.Top;
    object->Info.LeftDistance = place.LeftDistance;
    object->Info.RightDistance = place.RightDistance;
  }
}

// There are 72 points to the inch, so 300 pixels at 300 dpi give 72.
double PointsAcross(int pixels, int dpi) { return pixels * 72.0 / dpi; }

// Lines into columns of one height, as pagination and page drawing both
// break them.
class TColumnWalk final {
 public:
  TColumnWalk(const TEditorLines& lines, const TEditorObjects& objects, int height, int firstLine)
      : lines_(lines),
        objects_(objects),
        height_(height),
        docY_(lines.HeightBefore(firstLine)),
        columnTop_(docY_) {}

  // A line starts a new column when it does not fit below what the column
  // holds, or when a floating object beginning beside it would reach below
  // the column. A line at the top of a column stays there however tall, so
  // no column or page is left empty before it.
  bool Breaks(int line) const {
    if (used_ == 0) return false;
    const int h = lines_[line].TotalHeight();
    // An exact fit stays: with height 100 and 80 used, a line of 20 fits and one of 21 breaks.
    if (used_ + h > height_) return true;
    const int bottom = objects_.FloatingBottomFrom(int(docY_), h);
    // INT_MIN means that no floating object begins beside the line. With the column top at 1000
    // and height 500, an object reaching down to 1520 needs 520 and forces a break.
    return bottom != INT_MIN && bottom - columnTop_ > height_;
  }
  void NewColumn() {
    used_ = 0;
    columnTop_ = docY_;
  }
  void Advance(int line) {
    used_ += lines_[line].TotalHeight();
    docY_ += lines_[line].TotalHeight();
  }
  int Used() const { return used_; }
  LONG DocY() const { return docY_; }
  LONG ColumnTop() const { return columnTop_; }

 private:
  const TEditorLines& lines_;
  const TEditorObjects& objects_;
  int height_;
  int used_ = 0;
  LONG docY_;
  LONG columnTop_;
};

}  // namespace

// While print work runs: the layout at the print resolution, the fonts
// made for the printer, the floating objects where the print layout put
// them; afterwards all as the screen has them.
class TPrintResolution final {
 public:
  // The screen places are saved in the initializer list, before the resolution changes and the
  // print places overwrite them.
  TPrintResolution(TEditorPrint& print, HDC printer)
      : print_(print), screenPlaces_(FloatingPlacesOf(print.parts_.Objects)) {
    SetResolution(print.printDpiX_, print.printDpiY_, printer);
    PlaceFloating(print.parts_.Objects, print.floatingPlaces_, true);
  }
  // The print places are read back first, since restoring the screen places overwrites them. Kept
  // in floatingPlaces_, they are what the next scope puts in force.
  ~TPrintResolution() {
    print_.floatingPlaces_ = FloatingPlacesOf(print_.parts_.Objects);
    PlaceFloating(print_.parts_.Objects, screenPlaces_, true);
    SetResolution(kScreenLayoutDpi, kScreenLayoutDpi, 0);
  }
  TPrintResolution(const TPrintResolution&) = delete;
  TPrintResolution& operator=(const TPrintResolution&) = delete;

  // The floating objects stand across the print column as the screen
  // shows them across its text, beside the same words: the page is
  // seldom as wide as the window.
  void CarryFloatingAcross(const RECT& column) const {
    TEditorObjects& objects = print_.parts_.Objects;
    // Starting again from the screen distances keeps repeated prints from scaling values that were
    // already scaled.
    PlaceFloating(objects, screenPlaces_, false);
    const RECT& screen = print_.parts_.ScreenText;
    objects.CarryFloatingAcross(PointsAcross(screen.right - screen.left, kScreenLayoutDpi),
                                PointsAcross(column.right - column.left, print_.printDpiX_));
  }

 private:
  void SetResolution(int dpiX, int dpiY, HDC dc) {
    TEditorContext& context = print_.parts_.Document.Context;
    context.LayoutDpiX = dpiX;
    context.LayoutDpiY = dpiY;
    print_.parts_.Document.Fonts.UpdateAll(dc);
    print_.parts_.Layout.Invalidate();
  }

  TEditorPrint& print_;
  TFloatingPlaces screenPlaces_;
};

HDC TEditorPrint::PrinterDC() const {
  return HDC(SendMessageW(parts_.Window, FEN_GETPRINTERDC, WPARAM(parts_.Window), 0));
}

// Without printer metrics the client rectangle is the answer. Otherwise the column is measured at
// the resolution in force now, not at the print resolution.
RECT TEditorPrint::PageColumnRect(const RECT& client) {
  TPrinterMetrics printer;
  if (!GetPrinterMetrics(PrinterDC(), printer)) return client;
  const TEditorContext& context = parts_.Document.Context;
  return vxedit::PageColumnRect(printer, parts_.Setup, context.LayoutDpiX, context.LayoutDpiY);
}

// The scale changes the resolution the layout believes in: a 600 dpi printer at 50 percent is laid
// out at 300, so text comes out half as large and more fits. A repeated call lays out again but
// enters print mode only once.
bool TEditorPrint::BeginPrint() {
  const HDC printer = PrinterDC();
  TPrinterMetrics metrics;
  if (!GetPrinterMetrics(printer, metrics)) return false;
  const int scale = parts_.Setup.EffectiveScale();
  printDpiX_ = Nearest(double(metrics.DpiX) * scale / kFullScale);
  printDpiY_ = Nearest(double(metrics.DpiY) * scale / kFullScale);
  LayOutForPrint(printer, metrics);
  if (!printing_) {
    printing_ = true;
    site_.EnterPrintMode();
  }
  return true;
}

void TEditorPrint::LayOutForPrint(HDC printer, const TPrinterMetrics& metrics) {
  const TPrintResolution scope(*this, printer);
  column_ = vxedit::PageColumnRect(metrics, parts_.Setup, printDpiX_, printDpiY_);
  // The distances must be carried over before the layout, which wraps text beside the objects. The
  // scope's destructor then keeps the places that the layout gave them.
  scope.CarryFloatingAcross(column_);
  parts_.Layout.LayoutAll(printer, column_.left, column_.right, lines_);
}

void TEditorPrint::EndPrint() {
  if (!printing_) return;
  printing_ = false;
  site_.LeavePrintMode();
}

// Returns 0 with an empty page list when there is no printer. It leaves print mode at the end, so
// BeginPrint must be called again before PrintPage.
int TEditorPrint::Paginate() {
  pages_.clear();
  if (!BeginPrint()) return 0;
  {
    // BeginPrint's own scope has already put the screen places back, and the column walk needs the
    // print ones.
    const TPrintResolution scope(*this, PrinterDC());
    BuildPages();
  }
  EndPrint();
  return PageCount();
}

void TEditorPrint::BuildPages() {
  const int columns = parts_.Setup.EffectiveColumns();
  // The first page is added before any line is seen, so an empty document still has one page.
  pages_.push_back({0, 0});
  TColumnWalk walk(lines_, parts_.Objects, column_.bottom, 0);
  int column = 0;
  for (int line = 0; line < lines_.Count(); ++line) {
    if (walk.Breaks(line)) {
      walk.NewColumn();
      // With two columns, the first break moves to the second column and the second break opens a
      // page.
      if (++column >= columns) {
        pages_.push_back({line, lines_[line].Start});
        column = 0;
      }
    }
    walk.Advance(line);
  }
}

TDrawOptions TEditorPrint::PrintOptions() const {
  // A page is white before its lines are drawn (a printer's page starts
  // white, a preview fills its sheet white unless it is transparent), so
  // white paragraph shading is left out rather than painted again.
  TDrawOptions options;
  options.Printing = true;
  options.Transparent = true;
  options.PictureMode = 0;
  return options;
}

// The record brings the page number in and takes the printed rectangle out. Nothing is written or
// drawn outside print mode or for an invalid page.
void TEditorPrint::PrintPage(HDC dc, BYTE* record) {
  if (!printing_ || record == nullptr) return;
  const int page = le::GetI16(record + printpage::kPageAt);
  TPrinterMetrics printer;
  if (!ValidPage(page) || !GetPrinterMetrics(dc, printer)) return;
  const RECT area = PrintedRect(printer, parts_.Setup);
  const LONG values[] = {area.left, area.top, area.right, area.bottom};
  for (std::size_t i = 0; i < 4; ++i) le::Put32(record + printpage::kRectAt + 4 * i, DWORD(values[i]));
  const TPrintResolution scope(*this, dc);
  DrawPage(dc, page, ColumnGap(printDpiX_) + column_.right, area, printer);
}

// This works outside print mode, but needs a resolution left by an earlier BeginPrint; zero means
// there was none.
void TEditorPrint::PreviewPage(const BYTE* record) {
  if (record == nullptr || printDpiX_ == 0) return;
  const HDC dc = HDC(le::Get32(record + previewpage::kDcAt));
  const int page = le::GetI16(record + previewpage::kPageAt);
  const int zoom = le::Get16(record + previewpage::kZoomAt);
  const HDC printerDC = PrinterDC();
  TPrinterMetrics printer;
  if (!ValidPage(page) || zoom == 0 || !GetPrinterMetrics(printerDC, printer)) return;
  const int saved = SaveDC(dc);
  if ((site_.EditorOptions() & FEO_TRANSPARENT) == 0) {
    const RECT paper = PreviewPaperRect(printer, zoom);
    FillRect(dc, &paper, HBRUSH(GetStockObject(WHITE_BRUSH)));
  }
  const RECT printable = PreviewPrintableRect(printer, parts_.Setup, zoom);
  SetMapMode(dc, MM_ISOTROPIC);
  // In MM_ISOTROPIC the window extent has to be set before the viewport extent. The fixed 100
  // makes zoom a percentage: for a printer with six times the screen's dpi, zoom 100 gives a
  // viewport extent of 17, so 100 units cover 17 pixels.
  SetWindowExtEx(dc, 100, 100, nullptr);
  SetViewportExtEx(dc, Nearest(double(kScreenLayoutDpi) / printer.DpiX * zoom),
                   Nearest(double(zoom) * kScreenLayoutDpi / printer.DpiY), nullptr);
  {
    const TPrintResolution scope(*this, printerDC);
    // The step moves the viewport origin, which is in device pixels, so it is scaled here; the
    // mapping mode does not apply to it.
    const int step = Nearest(PreviewFactor(printer, zoom) * (ColumnGap(printDpiX_) + column_.right));
    // Right and bottom hold the width and height here, not edges. DrawPage itself uses only left
    // and top and passes the rest on in the header record.
    const RECT area{printable.left, printable.top, printable.right - printable.left,
                    printable.bottom - printable.top};
    DrawPage(dc, page, step, area, printer);
  }
  RestoreDC(dc, saved);
}

// Replays the column walk from the page's first line until its columns are full or the text ends.
// Pages count from 1, and the caller must have checked the number and hold a TPrintResolution.
void TEditorPrint::DrawPage(HDC dc, int page, int step, const RECT& area, const TPrinterMetrics& printer) {
  const int saved = SaveDC(dc);
  SetViewportOrgEx(dc, area.left, area.top, nullptr);
  SendHeaderFooter(dc, page, area, printer);
  TObjectSettings& objects = parts_.Objects.Settings;
  const TObjectSettings screen = objects;
  objects.Printing = true;
  objects.PictureMode = 0;

  const int columns = parts_.Setup.EffectiveColumns();
  const int first = pages_[std::size_t(page - 1)].FirstLine;
  TColumnWalk walk(lines_, parts_.Objects, column_.bottom, first);
  int column = 0;
  for (int line = first; line < lines_.Count(); ++line) {
    if (walk.Breaks(line)) {
      // A column's objects are drawn once its lines are done, and before NewColumn moves the
      // column top they are placed by.
      DrawColumnObjects(dc, walk.ColumnTop(), walk.DocY());
      walk.NewColumn();
      // Leaving here makes column equal to columns, which tells the code after the loop that the
      // last column's objects are already drawn.
      if (++column >= columns) break;
      SetViewportOrgEx(dc, area.left + step * column, area.top, nullptr);
      DrawColumnSeparator(dc);
    }
    TLayoutFields f;
    parts_.Layout.FieldsOfLine(lines_, line, column_.left, column_.right, f);
    parts_.Drawing.DrawLine(dc, walk.Used(), f, PrintOptions());
    walk.Advance(line);
  }
  // When the text ends inside a column, no break has drawn that column's objects yet.
  if (column < columns) DrawColumnObjects(dc, walk.ColumnTop(), walk.DocY());
  objects.Printing = screen.Printing;
  objects.PictureMode = screen.PictureMode;
  RestoreDC(dc, saved);
}

void TEditorPrint::SendHeaderFooter(HDC dc, int page, const RECT& area, const TPrinterMetrics& printer) {
  const TPageSetup& setup = parts_.Setup;
  THeaderFooter rec;
  rec.Dc = dc;
  rec.Page = WORD(page);
  rec.Printable = {
      0, 0, printer.Width - Nearest(printDpiX_ * setup.RightMargin) - Nearest(printDpiX_ * setup.LeftMargin),
      printer.Height - Nearest(printDpiY_ * setup.BottomMargin) - Nearest(printDpiY_ * setup.TopMargin)};
  rec.Given = area;
  BYTE record[kHeaderFooterRecSize] = {};
  WriteHeaderFooterRec(rec, record);
  // SendMessageW returns only after the window has handled the message, so the record can live on
  // the stack.
  SendMessageW(parts_.Window, FEN_QUERYHEADERFOOTER, WPARAM(parts_.Window), reinterpret_cast<LPARAM>(record));
}

void TEditorPrint::DrawColumnSeparator(HDC dc) {
  // An eighth of an inch left of the column's origin puts the line in the gap before it: at 600
  // dpi, x is -75.
  const int x = -Nearest(parts_.Document.Context.LayoutDpiX / 8.0);
  const TScopedPen pen(dc, RGB(0, 0, 0));
  MoveToEx(dc, x, column_.top, nullptr);
  LineTo(dc, x, column_.bottom);
}

void TEditorPrint::DrawColumnObjects(HDC dc, LONG top, LONG bottom) {
  parts_.Objects.DrawFloating(dc, column_, int(top), {int(top), int(bottom)});
}

void TEditorPrint::GetPageRect(int zoom, BYTE* out) {
  TPrinterMetrics printer;
  if (out == nullptr || !GetPrinterMetrics(PrinterDC(), printer)) return;
  const RECT r = PreviewPrintableRect(printer, parts_.Setup, zoom);
  const LONG values[] = {r.left, r.top, r.right, r.bottom};
  for (std::size_t i = 0; i < 4; ++i) le::Put32(out + 4 * i, DWORD(values[i]));
}

// A page runs from its start up to the next page's start. The last one ends at text length plus 1,
// so a caret behind the final character still counts: with starts 0 and 500 and length 800, caret
// 800 is on page 2. Returns 0 before pagination.
int TEditorPrint::CaretPage() const {
  const LONG caret = LONG(parts_.Document.Context.Selection().Caret());
  const LONG end = LONG(parts_.Document.Buffer.TextLength()) + 1;
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    const LONG next = i + 1 < pages_.size() ? pages_[i + 1].Start : end;
    if (pages_[i].Start <= caret && caret < next) return int(i) + 1;
  }
  return 0;
}

}  // namespace vxedit
