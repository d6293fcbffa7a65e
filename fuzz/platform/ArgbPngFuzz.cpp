// PNG pictures held in memory, as the image library reads them; a picture
// that reads is drawn, scaled into a small canvas.
#include "fuzz/FuzzTargets.h"
#include "platform/imaging/ArgbDecoding.h"
#include "platform/imaging/ArgbDrawing.h"
#include "testsupport/platform/DibCanvas.h"

namespace {

constexpr int kCanvasSide = 40;

}  // namespace

VX_FUZZ_TARGET(ArgbPng)(const std::uint8_t* data, std::size_t size) {
  const std::unique_ptr<TArgbBitmap> bitmap = ArgbBitmapFromPng(std::span<const BYTE>(data, size));
  if (!bitmap) return 0;
  DibCanvas canvas(kCanvasSide, kCanvasSide);
  const RECT whole{0, 0, bitmap->Width(), bitmap->Height()};
  DrawArgbBitmap(canvas.dc(), *bitmap, PlacementInRect(0, 0, kCanvasSide, kCanvasSide, whole), std::nullopt);
  return 0;
}
