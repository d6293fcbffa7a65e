// A white canvas at a chosen resolution, and rows in the fixed-metric test
// face, for the equation tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "equations/items/TextItems.h"
#include "equations/model/Equation.h"
#include "platform/gdi/dc/Surface.h"
#include "platform/gdi/dc/SurfaceDC.h"
#include "platform/text/FontFaces.h"
#include "testsupport/platform/DibCanvas.h"

namespace vxeq {

inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr COLORREF kMarkColor = RGB(255, 0, 0);
inline constexpr std::uint32_t kMarkPixel = 0xFF0000;

class EqCanvas final {
 public:
  EqCanvas(int width, int height, int dpi = 96) : canvas_(width, height), width_(width), height_(height) {
    SetDeviceResolution(canvas_.dc(), dpi, dpi);
  }
  HDC dc() const { return canvas_.dc(); }
  std::uint32_t At(int x, int y) const { return canvas_.At(x, y); }
  int CountOf(std::uint32_t pixel) const { return canvas_.CountOf(pixel); }
  int Ink() const { return width_ * height_ - CountOf(kWhite); }
  // Pixels of a colour in one column between two rows.
  int ColumnRun(int x, int top, int bottom, std::uint32_t pixel) const {
    int n = 0;
    for (int y = std::max(0, top); y < std::min(bottom, height_); ++y) n += At(x, y) == pixel;
    return n;
  }
  Surface ToSurface() {
    Surface surface;
    surface.Resize(width_, height_);
    for (int i = 0; i < width_ * height_; ++i) surface.pixels[std::size_t(i)] = canvas_.Bits()[i] & 0xFFFFFF;
    return surface;
  }

 private:
  DibCanvas canvas_;
  int width_;
  int height_;
};

inline TEqFontID TestFontRecord(int size) {
  TEqFontID font = DefaultFontRecord();
  const std::u16string face = kTestFaceName;
  SetRecordName(font, std::string(face.begin(), face.end()).c_str());
  font.Size = size;
  return font;
}

// A row in the test face on the context, with its base point.
inline std::unique_ptr<TEquation> MakeRow(HDC dc, int size, int x = 0, int y = 0) {
  auto row = std::make_unique<TEquation>();
  row->SetFontID(TestFontRecord(size));
  row->SetCanvas(dc);
  row->SetBasePoint(x, y);
  return row;
}

inline std::unique_ptr<TSimpleExpr> Text(const char16_t* text) {
  auto item = std::make_unique<TSimpleExpr>();
  item->SetText(text);
  return item;
}

}  // namespace vxeq
