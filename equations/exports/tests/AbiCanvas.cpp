// The DIB the C program of the equation library draws into: made, read and
// saved through C functions, since a C program has no other way to a
// device context of the platform.
#include <cstdint>
#include <memory>

#include "platform/gdi/bitmaps/Png.h"
#include "platform/gdi/dc/Surface.h"
#include "platform/gdi/dc/SurfaceDC.h"
#include "testsupport/platform/DibCanvas.h"

namespace {

struct Canvas {
  Canvas(int w, int h) : dib(w, h), width(w), height(h) {}
  DibCanvas dib;
  int width;
  int height;
};

std::unique_ptr<Canvas>& TheCanvas() {
  static std::unique_ptr<Canvas> canvas;
  return canvas;
}

}  // namespace

extern "C" std::uint32_t AbiCanvasMake(int width, int height, int dpi) {
  TheCanvas() = std::make_unique<Canvas>(width, height);
  SetDeviceResolution(TheCanvas()->dib.dc(), dpi, dpi);
  return TheCanvas()->dib.dc();
}

extern "C" int AbiCanvasInk(void) {
  const Canvas& canvas = *TheCanvas();
  return canvas.width * canvas.height - canvas.dib.CountOf(0xFFFFFF);
}

extern "C" int AbiCanvasSavePng(const char* path) {
  Canvas& canvas = *TheCanvas();
  Surface surface;
  surface.Resize(canvas.width, canvas.height);
  for (int i = 0; i < canvas.width * canvas.height; ++i)
    surface.pixels[std::size_t(i)] = canvas.dib.Bits()[i] & 0xFFFFFF;
  return SavePng(surface, path) ? 1 : 0;
}

extern "C" void AbiCanvasFree(void) { TheCanvas().reset(); }
