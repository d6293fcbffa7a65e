/*
 * Owns one printer DC, keeps a canvas attached to it and tracks the document being printed.
 * BeginDoc opens the first page, NewPage moves on, and EndDoc or Abort ends the document; the
 * printing flag enforces that order.
 */
#include "platform/vcl/printers/Printers.h"

namespace {

constexpr int kPdfDpi = 300;

}  // namespace

TPrinter::TPrinter() : canvas_(std::make_unique<TCanvas>()) {
  SetHandle(CreatePdfPrinterDC(PrinterPaper::Letter(kPdfDpi)));
}

TPrinter::~TPrinter() {
  canvas_->SetHandle(0);
  if (printing_) AbortDoc(handle_);
  DeleteDC(handle_);
}

void TPrinter::SetHandle(HDC printerDC) {
  PrinterPaper paper;
  // Ownership passes only after this check, so a refused DC remains the caller's.
  if (!GetPrinterPaper(printerDC, paper)) return;
  // The document is aborted and the canvas detached while the old DC still exists.
  if (printing_) Abort();
  canvas_->SetHandle(0);
  if (handle_ != 0) DeleteDC(handle_);
  handle_ = printerDC;
  canvas_->SetHandle(handle_);
}

void TPrinter::CheckPrinting(bool expected) const {
  if (printing_ != expected)
    throw EPrinter(expected ? "No document is being printed" : "A document is already being printed");
}

void TPrinter::BeginDoc() {
  CheckPrinting(false);
  DOCINFOW info;
  info.lpszDocName = Title.c_str();
  info.lpszOutput = FileName.empty() ? nullptr : FileName.c_str();
  if (StartDocW(handle_, &info) <= 0) throw EPrinter("The printer cannot start the document");
  // Set before the first page starts, because Abort throws unless a document is being printed.
  printing_ = true;
  aborted_ = false;
  pageNumber_ = 1;
  if (::StartPage(handle_) <= 0) {
    Abort();
    throw EPrinter("The printer cannot start a page");
  }
}

void TPrinter::NewPage() {
  CheckPrinting(true);
  if (::EndPage(handle_) <= 0 || ::StartPage(handle_) <= 0) {
    Abort();
    throw EPrinter("The printer cannot start a page");
  }
  ++pageNumber_;
}

void TPrinter::EndDoc() {
  CheckPrinting(true);
  // Cleared first, so a failed finish still lets BeginDoc be called again.
  printing_ = false;
  if (::EndDoc(handle_) <= 0) throw EPrinter("The printer cannot finish the document");
}

void TPrinter::Abort() {
  CheckPrinting(true);
  AbortDoc(handle_);
  printing_ = false;
  aborted_ = true;
}

TPrinter* Printer() {
  static TPrinter printer;
  return &printer;
}
