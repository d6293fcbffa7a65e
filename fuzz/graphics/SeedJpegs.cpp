#include "fuzz/graphics/SeedJpegs.h"

#include <cstdio>
#include <cstdlib>

#include "fuzz/graphics/SeedPictures.h"

// After the platform headers: the encoder's header defines TRUE and FALSE.
#include <jpeglib.h>

namespace vxfuzz {

Bytes JpegOf(JpegKind kind) {
  const auto picture = Picture(24, 19, 11);
  const bool gray = kind == JpegKind::kGray;
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = JDIMENSION(picture->Width);
  info.image_height = JDIMENSION(picture->Height);
  info.input_components = gray ? 1 : 3;
  info.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  if (kind == JpegKind::kProgressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(std::size_t(picture->Width) * 3);
  while (info.next_scanline < info.image_height) {
    for (LONG x = 0; x < picture->Width; ++x) {
      const COLORREF color = picture->GetPixelEx(x, LONG(info.next_scanline));
      const unsigned char rgb[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
      if (gray) {
        row[std::size_t(x)] = rgb[1];
      } else {
        std::copy(rgb, rgb + 3, row.begin() + 3 * x);
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes bytes(out, out + size);
  std::free(out);
  return bytes;
}

}  // namespace vxfuzz
