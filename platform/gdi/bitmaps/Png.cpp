/*
 * Converts between a surface's 32-bit pixels, red in bits 16 to 23 and blue lowest, and the packed
 * three-byte rows that libpng's simplified png_image calls take. Both directions go through a
 * temporary RGB buffer holding the whole picture.
 */
#include "platform/gdi/bitmaps/Png.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace {

// Larger pictures are refused before any pixel memory is taken.
constexpr png_uint_32 kMaxSide = 16384;

}  // namespace

bool SavePng(const Surface& surface, const std::string& path) {
  if (surface.width <= 0 || surface.height <= 0) return false;
  std::vector<png_byte> rgb(std::size_t(surface.width) * std::size_t(surface.height) * 3);
  png_byte* out = rgb.data();
  for (std::uint32_t p : surface.pixels) {
    *out++ = png_byte(p >> 16);
    *out++ = png_byte(p >> 8);
    *out++ = png_byte(p);
  }
  png_image image;
  // libpng needs the structure zeroed and its version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(surface.width);
  image.height = png_uint_32(surface.height);
  image.format = PNG_FORMAT_RGB;
  const int ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
  png_image_free(&image);
  return ok != 0;
}

bool LoadPng(const std::string& path, Surface& out) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGB;
  // The size follows from the format, so that is set first: 2 by 2 pixels in RGB take 12 bytes.
  // The buffer starts zeroed, and with no background given libpng blends transparent pixels onto
  // it, that is onto black.
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return false;
  }
  Surface surface;
  surface.Resize(int(image.width), int(image.height));
  const png_byte* in = rgb.data();
  for (std::uint32_t& p : surface.pixels) {
    p = (std::uint32_t(in[0]) << 16) | (std::uint32_t(in[1]) << 8) | in[2];
    in += 3;
  }
  png_image_free(&image);
  // Handed over only once complete, so no earlier return can leave `out` half changed.
  out = std::move(surface);
  return true;
}
