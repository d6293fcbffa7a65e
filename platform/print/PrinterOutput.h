// Where a printer's finished pages go: a document opens, takes its pages
// in order, and closes (or is abandoned without being finished).
#pragma once

#include <memory>
#include <string>

#include "platform/print/Printing.h"

class PrinterOutput {
 public:
  virtual ~PrinterOutput() = default;
  // `file` is DOCINFO's output file, empty when it names none.
  virtual bool Open(const std::string& file, const PrinterPaper& paper) = 0;
  virtual bool AddPage(int number, const Surface& pixels) = 0;
  virtual bool Close() = 0;
  virtual void Abandon() = 0;
};

// One PDF page per surface, the surface covering the printable area of a
// page of the paper's size; Open fails without a file.
std::unique_ptr<PrinterOutput> MakePdfOutput();
