// Printers: a printer DC has its own resolution and page, and its pages
// are drawn one at a time between StartPage and EndPage. The PDF printer
// takes the drawing as vectors (text as text, shapes as paths, pictures at
// their own resolution) into one PDF page each, in the file DOCINFO names;
// the virtual printer draws each page into a surface at its resolution and
// hands it to a callback when it ends (tests write them as PNG files or
// look at their pixels).
#pragma once

#include <functional>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/dc/Surface.h"

// GetDeviceCaps of a printer DC.
constexpr int DT_RASPRINTER = 2;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;

constexpr int SP_ERROR = -1;

struct DOCINFOW {
  int cbSize = sizeof(DOCINFOW);
  const WCHAR* lpszDocName = nullptr;
  const WCHAR* lpszOutput = nullptr;  // the file a printer to a file writes
  const WCHAR* lpszDatatype = nullptr;
  DWORD fwType = 0;
};

// A sheet as a printer sees it, in its own pixels.
struct PrinterPaper {
  int dpiX = 600;
  int dpiY = 600;
  SIZE physical{};  // the whole sheet
  POINT offset{};   // where the printable area starts on it
  SIZE printable{};

  // A US Letter sheet (8.5 x 11 inches) printed to its edges.
  static PrinterPaper Letter(int dpi);
  bool Valid() const;
};

// What the virtual printer does with a finished page (1-based number).
using PrinterPageSink = std::function<void(int page, const Surface& pixels)>;

// 0 for a paper that is not valid.
HDC CreatePdfPrinterDC(const PrinterPaper& paper);
HDC CreateVirtualPrinterDC(const PrinterPaper& paper, PrinterPageSink sink);
// True for a printer DC whose documents go to a file DOCINFO names (the
// PDF printer).
bool PrinterWritesFile(HDC dc);
// The paper of a printer DC; false for any other DC.
bool GetPrinterPaper(HDC dc, PrinterPaper& paper);

// A positive job number, or SP_ERROR (not a printer, a document already
// open, a file that cannot be written).
int StartDocW(HDC dc, const DOCINFOW* info);
// StartPage clears the page to white; both give a positive value, or
// SP_ERROR outside a document or out of order.
int StartPage(HDC dc);
int EndPage(HDC dc);
// Finishes the output; SP_ERROR when it could not be written.
int EndDoc(HDC dc);
// Ends the document without finishing its output.
int AbortDoc(HDC dc);
