// What a C user of the image library brings: a device context drawing into
// a 32-bit DIB whose pixels it reads.
#include <cstdint>
#include <memory>

#include "testsupport/platform/DibCanvas.h"

namespace {
std::unique_ptr<DibCanvas> g_canvas;
}

extern "C" std::uint32_t AbiCanvasDC(int width, int height) {
  g_canvas = std::make_unique<DibCanvas>(width, height);
  return g_canvas->dc();
}

extern "C" std::uint32_t AbiCanvasPixel(int x, int y) { return g_canvas->At(x, y); }

extern "C" void AbiCanvasFree(void) { g_canvas.reset(); }
