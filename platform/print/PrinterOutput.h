// Where a printer's finished pages go: a document opens, takes its pages
// in order, and closes (or is abandoned without being finished). An output
// either takes each page's pixels when the page ends, or takes the drawing
// itself as it happens, as shapes, text and pictures.
#pragma once

#include <memory>
#include <string>

#include "platform/gdi/dc/VectorTarget.h"
#include "platform/print/Printing.h"

class PrinterOutput {
 public:
  virtual ~PrinterOutput() = default;
  // `file` is DOCINFO's output file, empty when it names none.
  virtual bool Open(const std::string& file, const PrinterPaper& paper) = 0;
  virtual bool StartPage() { return true; }
  // The page's pixels; an output that takes vectors has had the page.
  virtual bool AddPage(int number, const Surface& pixels) = 0;
  virtual bool Close() = 0;
  virtual void Abandon() = 0;
  // Where the drawing of a page goes as it happens; null for an output
  // that takes the page's pixels.
  virtual VectorTarget* Vectors() { return nullptr; }
  // True when a document needs a file to write.
  virtual bool WritesFile() const { return false; }
};

// Each page drawn as vectors into one PDF page of the paper's size (text
// as text with its faces embedded); Open fails without a file.
std::unique_ptr<PrinterOutput> MakePdfOutput();
