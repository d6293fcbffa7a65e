// TPrinter: the process's printer for hosts, a printer DC with a canvas
// over it and the document and page it is on. It prints through the PDF
// printer (the file FileName names) until a host or a test hands it
// another printer DC.
#pragma once

#include <memory>
#include <string>

#include "platform/print/Printing.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"

class EPrinter final : public Exception {
 public:
  using Exception::Exception;
};

class TPrinter final {
 public:
  // The PDF printer on US Letter at 300 pixels an inch.
  TPrinter();
  ~TPrinter();
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  // Takes a printer DC in place of the current one, which is deleted; a
  // document in progress is abandoned. Ignored for a DC that is no printer's.
  void SetHandle(HDC printerDC);
  HDC Handle() const { return handle_; }
  TCanvas* Canvas() const { return canvas_.get(); }
  int PageWidth() const { return GetDeviceCaps(handle_, HORZRES); }
  int PageHeight() const { return GetDeviceCaps(handle_, VERTRES); }

  // Each raises EPrinter when the printer refuses or the call comes out of
  // order (BeginDoc while printing, the others while not).
  void BeginDoc();
  void NewPage();
  void EndDoc();
  void Abort();
  bool Printing() const { return printing_; }
  bool Aborted() const { return aborted_; }
  int PageNumber() const { return pageNumber_; }

  std::u16string Title;
  // The PDF file of the next document; printing from a host asks for it
  // through the save dialog.
  std::u16string FileName;

 private:
  void CheckPrinting(bool expected) const;

  HDC handle_ = 0;
  std::unique_ptr<TCanvas> canvas_;
  bool printing_ = false;
  bool aborted_ = false;
  int pageNumber_ = 0;
};

// The process's printer.
TPrinter* Printer();
