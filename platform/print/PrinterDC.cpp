/*
 * Makes a printer usable as a device context: the DcObject owns a PrinterDevice, which answers
 * capability queries from its paper and runs the print job as a small state machine. The job
 * functions find that device from the HDC and forward to it, giving SP_ERROR for any other DC. A
 * job runs StartDocW, then StartPage and EndPage for its pages, then EndDoc or AbortDoc. Drawing
 * goes into the device's page surface, handed to the PrinterOutput at the page's end, or straight
 * to the output's vector target if it has one.
 */
#include <algorithm>

#include "platform/base/TextEncodings.h"
#include "platform/gdi/objects/GdiObjects.h"
#include "platform/print/PrinterOutput.h"
#include "platform/print/Printing.h"

namespace {

constexpr std::uint32_t kWhite = 0x00FFFFFF;
// Beyond this a page surface would not fit in memory (about 1.6 GB).
constexpr long long kMostPagePixels = 400'000'000;

class VirtualOutput final : public PrinterOutput {
 public:
  explicit VirtualOutput(PrinterPageSink sink) : sink_(std::move(sink)) {}
  bool Open(const std::string&, const PrinterPaper&) override { return true; }
  // The sink sees the device's own surface, which the next StartPage clears, so a sink that keeps
  // the pixels must copy them. Without a sink the page still counts as printed.
  bool AddPage(int number, const Surface& pixels) override {
    if (sink_) sink_(number, pixels);
    return true;
  }
  bool Close() override { return true; }
  void Abandon() override {}

 private:
  PrinterPageSink sink_;
};

enum class JobState { kIdle, kDocument, kPage };

class PrinterDevice final : public DcDevice {
 public:
  PrinterDevice(const PrinterPaper& paper, std::unique_ptr<PrinterOutput> output)
      : paper(paper), output_(std::move(output)) {}

  // False for an index not listed, with value left alone. Resolution is not answered here:
  // CreatePrinterDC sets it on the DcObject.
  bool Caps(int index, int& value) const override {
    switch (index) {
      case TECHNOLOGY:
        value = DT_RASPRINTER;
        return true;
      case HORZRES:
        value = paper.printable.cx;
        return true;
      case VERTRES:
        value = paper.printable.cy;
        return true;
      case HORZSIZE:
        value = Millimetres(paper.printable.cx, paper.dpiX);
        return true;
      case VERTSIZE:
        value = Millimetres(paper.printable.cy, paper.dpiY);
        return true;
      case PHYSICALWIDTH:
        value = paper.physical.cx;
        return true;
      case PHYSICALHEIGHT:
        value = paper.physical.cy;
        return true;
      case PHYSICALOFFSETX:
        value = paper.offset.x;
        return true;
      case PHYSICALOFFSETY:
        value = paper.offset.y;
        return true;
      case BITSPIXEL:
        value = 32;
        return true;
      default:
        return false;
    }
  }

  VectorTarget* Vectors() override { return output_->Vectors(); }
  bool WritesFile() const { return output_->WritesFile(); }

  int StartDocument(const DOCINFOW& info) {
    if (state_ != JobState::kIdle) return SP_ERROR;
    const std::string file = info.lpszOutput != nullptr ? Utf16ToUtf8(info.lpszOutput) : std::string();
    // Opened before any state changes, so a failure leaves the device idle and uses up no job
    // number.
    if (!output_->Open(file, paper)) return SP_ERROR;
    // A page drawn as vectors has no pixels: drawing that only pixels can
    // take finds nothing to draw on.
    if (output_->Vectors() == nullptr) page.Resize(paper.printable.cx, paper.printable.cy);
    pages_ = 0;
    state_ = JobState::kDocument;
    return ++jobs_;
  }

  int StartPage() {
    if (state_ != JobState::kDocument || !output_->StartPage()) return SP_ERROR;
    std::fill(page.pixels.begin(), page.pixels.end(), kWhite);
    state_ = JobState::kPage;
    return 1;
  }

  int EndPage() {
    if (state_ != JobState::kPage) return SP_ERROR;
    // Set before the output answers: a page it refuses still takes a number, and the document
    // stays open to be ended or aborted.
    state_ = JobState::kDocument;
    return output_->AddPage(++pages_, page) ? 1 : SP_ERROR;
  }

  int EndDocument() {
    if (state_ == JobState::kIdle) return SP_ERROR;
    // An open page goes out first; if the output refuses it, the whole document is abandoned and
    // the caller gets SP_ERROR, not Abort's result.
    if (state_ == JobState::kPage && EndPage() <= 0) return Abort(), SP_ERROR;
    // Released before Close, so the device can take a new document even when Close fails.
    Release();
    return output_->Close() ? 1 : SP_ERROR;
  }

  int Abort() {
    if (state_ == JobState::kIdle) return SP_ERROR;
    output_->Abandon();
    Release();
    return 1;
  }

  const PrinterPaper paper;
  Surface page;  // the printable area; empty outside a document

 private:
  // 25.4 mm to the inch in integers, rounded down: 5100 pixels at 600 dpi give 5100 * 254 / 6000 =
  // 215.
  static int Millimetres(int pixels, int dpi) { return pixels * 254 / (dpi * 10); }
  void Release() {
    page = Surface{};
    state_ = JobState::kIdle;
  }

  std::unique_ptr<PrinterOutput> output_;
  JobState state_ = JobState::kIdle;
  int pages_ = 0;
  int jobs_ = 0;
};

PrinterDevice* FindPrinter(HDC dc) {
  DcObject* d = FindDc(dc);
  return d == nullptr ? nullptr : dynamic_cast<PrinterDevice*>(d->device.get());
}

// The job call on the DC's printer; SP_ERROR for any other DC.
template <typename Call>
int OnPrinter(HDC dc, Call call) {
  PrinterDevice* printer = FindPrinter(dc);
  return printer != nullptr ? call(*printer) : SP_ERROR;
}

HDC CreatePrinterDC(const PrinterPaper& paper, std::unique_ptr<PrinterOutput> output) {
  if (!paper.Valid()) return 0;
  auto device = std::make_unique<PrinterDevice>(paper, std::move(output));
  auto dc = std::make_unique<DcObject>();
  // The device is on the heap, so this pointer still holds once ownership moves into the DC below;
  // page is resized and reset in place.
  dc->windowSurface = &device->page;
  dc->baseClip = Region(RECT{0, 0, paper.printable.cx, paper.printable.cy});
  dc->resolution = SIZE{paper.dpiX, paper.dpiY};
  dc->device = std::move(device);
  return AddGdiObject(std::move(dc));
}

}  // namespace

PrinterPaper PrinterPaper::Letter(int dpi) {
  PrinterPaper paper;
  paper.dpiX = paper.dpiY = dpi;
  // 8.5 inches as 17 / 2, multiplied first: 300 dpi gives 2550 x 3300, while 75 dpi rounds 637.5
  // down to 637.
  paper.physical = SIZE{dpi * 17 / 2, dpi * 11};
  paper.printable = paper.physical;
  return paper;
}

bool PrinterPaper::Valid() const {
  const bool inside = offset.x >= 0 && offset.y >= 0 && printable.cx > 0 && printable.cy > 0 &&
                      offset.x + printable.cx <= physical.cx && offset.y + printable.cy <= physical.cy;
  // Widened before multiplying: Letter at 20000 dpi is 170000 x 220000, or 37.4 billion pixels,
  // more than 32 bits hold.
  return dpiX > 0 && dpiY > 0 && inside && (long long)printable.cx * printable.cy <= kMostPagePixels;
}

HDC CreatePdfPrinterDC(const PrinterPaper& paper) { return CreatePrinterDC(paper, MakePdfOutput()); }

HDC CreateVirtualPrinterDC(const PrinterPaper& paper, PrinterPageSink sink) {
  return CreatePrinterDC(paper, std::make_unique<VirtualOutput>(std::move(sink)));
}

bool PrinterWritesFile(HDC dc) {
  const PrinterDevice* printer = FindPrinter(dc);
  return printer != nullptr && printer->WritesFile();
}

bool GetPrinterPaper(HDC dc, PrinterPaper& paper) {
  const PrinterDevice* printer = FindPrinter(dc);
  if (printer == nullptr) return false;
  paper = printer->paper;
  return true;
}

int StartDocW(HDC dc, const DOCINFOW* info) {
  return info != nullptr ? OnPrinter(dc, [info](PrinterDevice& p) { return p.StartDocument(*info); })
                         : SP_ERROR;
}

int StartPage(HDC dc) {
  return OnPrinter(dc, [](PrinterDevice& p) { return p.StartPage(); });
}

int EndPage(HDC dc) {
  return OnPrinter(dc, [](PrinterDevice& p) { return p.EndPage(); });
}

int EndDoc(HDC dc) {
  return OnPrinter(dc, [](PrinterDevice& p) { return p.EndDocument(); });
}

int AbortDoc(HDC dc) {
  return OnPrinter(dc, [](PrinterDevice& p) { return p.Abort(); });
}
