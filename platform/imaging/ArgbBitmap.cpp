/*
 * Allocates the DIB section behind a picture and ties its lifetime to the object. Both factories
 * go through Make and differ only in how the section is allocated; the pixel pointer belongs to
 * the section, so it is dead once the destructor deletes the handle.
 */
#include "platform/imaging/ArgbBitmap.h"

#include "platform/gdi/bitmaps/DibSection.h"

std::unique_ptr<TArgbBitmap> TArgbBitmap::Create(int width, int height) { return Make(width, height, true); }

std::unique_ptr<TArgbBitmap> TArgbBitmap::CreateToFill(int width, int height) {
  return Make(width, height, false);
}

std::unique_ptr<TArgbBitmap> TArgbBitmap::Make(int width, int height, bool cleared) {
  // The product is taken in 64 bits, since 65536 by 65536 would overflow an int before the limit
  // could refuse it.
  if (width <= 0 || height <= 0 || std::int64_t(width) * height > kMaxArgbPixels) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes the section top-down, which Row relies on.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP handle = cleared ? CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, 0, 0)
                                 : CreateDibSectionToFill(&info, &bits);
  if (handle == 0 || bits == nullptr) {
    if (handle != 0) DeleteObject(handle);
    return nullptr;
  }
  return std::unique_ptr<TArgbBitmap>(
      new TArgbBitmap(width, height, handle, static_cast<std::uint32_t*>(bits)));
}

TArgbBitmap::~TArgbBitmap() { DeleteObject(handle_); }

const BitmapData& TArgbBitmap::LockBits() {
  if (!locked_) {
    locked_bits_ = BitmapData{UINT(width_), UINT(height_), width_ * 4, PixelFormat32bppARGB, pixels_};
    locked_ = true;
  }
  return locked_bits_;
}
