#include <cairo-pdf.h>
#include <cairo.h>

#include <cstring>
#include <filesystem>

#include "platform/print/PrinterOutput.h"

namespace {

constexpr double kPointsPerInch = 72.0;

class PdfOutput final : public PrinterOutput {
 public:
  ~PdfOutput() override { Abandon(); }

  bool Open(const std::string& file, const PrinterPaper& paper) override {
    Abandon();
    if (file.empty()) return false;
    paper_ = paper;
    file_ = file;
    pdf_ = cairo_pdf_surface_create(file.c_str(), Points(paper.physical.cx, paper.dpiX),
                                    Points(paper.physical.cy, paper.dpiY));
    if (cairo_surface_status(pdf_) == CAIRO_STATUS_SUCCESS) return true;
    Abandon();
    return false;
  }

  bool AddPage(int, const Surface& pixels) override {
    if (pdf_ == nullptr) return false;
    // The PDF may keep the picture until the document ends, so it gets a
    // copy of its own rather than the page the printer draws on next.
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixels.width, pixels.height);
    CopyPixels(pixels, picture);
    cairo_t* cr = cairo_create(pdf_);
    cairo_scale(cr, kPointsPerInch / paper_.dpiX, kPointsPerInch / paper_.dpiY);
    cairo_set_source_surface(cr, picture, paper_.offset.x, paper_.offset.y);
    cairo_paint(cr);
    cairo_show_page(cr);
    const bool written = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(picture);
    return written;
  }

  bool Close() override {
    if (pdf_ == nullptr) return false;
    cairo_surface_finish(pdf_);
    const bool written = cairo_surface_status(pdf_) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(pdf_);
    pdf_ = nullptr;
    return written;
  }

  // The surface writes what it has when it goes, so the file goes after it.
  void Abandon() override {
    if (pdf_ == nullptr) return;
    cairo_surface_destroy(pdf_);
    pdf_ = nullptr;
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
  }

 private:
  static double Points(int pixels, int dpi) { return pixels * kPointsPerInch / dpi; }

  static void CopyPixels(const Surface& from, cairo_surface_t* to) {
    cairo_surface_flush(to);
    unsigned char* data = cairo_image_surface_get_data(to);
    const int stride = cairo_image_surface_get_stride(to);
    if (data == nullptr) return;
    for (int y = 0; y < from.height; ++y)
      std::memcpy(data + std::size_t(y) * std::size_t(stride), from.Row(y), std::size_t(from.width) * 4);
    cairo_surface_mark_dirty(to);
  }

  PrinterPaper paper_;
  std::string file_;
  cairo_surface_t* pdf_ = nullptr;
};

}  // namespace

std::unique_ptr<PrinterOutput> MakePdfOutput() { return std::make_unique<PdfOutput>(); }
