/*
 * Turns DIB or PNG bytes into a new ARGB bitmap, giving null on refused input. Both decoders check
 * the header first, then let its size decide the allocation and write straight into the bitmap's
 * rows.
 */
#include "platform/imaging/ArgbDecoding.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "platform/gdi/bitmaps/DibFormat.h"

std::unique_ptr<TArgbBitmap> ArgbBitmapFromDib(const BITMAPINFO* info, std::span<const BYTE> bits) {
  DibLayout layout;
  if (info == nullptr || !ReadDibLayout(info, DIB_RGB_COLORS, nullptr, layout) ||
      bits.size() < layout.ImageSize())
    return nullptr;
  std::unique_ptr<TArgbBitmap> bitmap = TArgbBitmap::Create(layout.width, layout.height);
  if (!bitmap) return nullptr;
  for (int y = 0; y < layout.height; ++y) {
    std::uint32_t* row = bitmap->Row(y);
    DecodeDibRow(layout, bits.data() + layout.RowOffset(y), 0, layout.width, row);
    // The alpha byte is forced to 255, so a decoded 0x090807 is stored as 0xFF090807.
    for (int x = 0; x < layout.width; ++x) row[x] |= 0xFF000000u;
  }
  return bitmap;
}

bool IsPngSignature(std::span<const BYTE> bytes) {
  static constexpr BYTE kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

std::unique_ptr<TArgbBitmap> ArgbBitmapFromPng(std::span<const BYTE> bytes) {
  if (!IsPngSignature(bytes)) return nullptr;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) return nullptr;
  // Set after the header is read, as that call fills in the format. Bytes in the order B, G, R, A
  // make 0xAARRGGBB on a little-endian machine.
  image.format = PNG_FORMAT_BGRA;
  std::unique_ptr<TArgbBitmap> bitmap = image.width <= INT32_MAX && image.height <= INT32_MAX
                                            ? TArgbBitmap::Create(int(image.width), int(image.height))
                                            : nullptr;
  // A row stride of 0 means tightly packed rows to libpng, which matches Row.
  if (!bitmap || png_image_finish_read(&image, nullptr, bitmap->Row(0), 0, nullptr) == 0) {
    png_image_free(&image);
    return nullptr;
  }
  return bitmap;
}
