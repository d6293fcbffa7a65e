// JPEG files as other programs write them, made with the codec itself for
// the tests, the fuzz seeds and the benchmark: the kinds the library's own
// encoder does not write (every colour sample kept, 4:2:2, progressive
// scans, restart markers, one grey plane).
//
// Include it last: the codec's header defines TRUE and FALSE, which the
// platform headers must not see.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

enum class TJpegSampling { k420, k422, k444 };

struct TJpegRecipe {
  int Width = 1;
  int Height = 1;
  // How the pixels given lie: three bytes R, G, B, or four bytes B, G, R
  // and one unused (a 32-bit DIB's).
  bool FromBgrx = false;
  int Quality = 75;
  TJpegSampling Sampling = TJpegSampling::k420;
  bool Progressive = false;
  bool RestartEachRow = false;
  // The file holds one grey plane made from the colour given.
  bool Grey = false;
};

inline std::vector<unsigned char> CodecJpeg(const TJpegRecipe& recipe, const unsigned char* pixels) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = JDIMENSION(recipe.Width);
  info.image_height = JDIMENSION(recipe.Height);
  info.input_components = recipe.FromBgrx ? 4 : 3;
  info.in_color_space = recipe.FromBgrx ? JCS_EXT_BGRX : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, recipe.Quality, TRUE);
  if (recipe.Grey) jpeg_set_colorspace(&info, JCS_GRAYSCALE);
  if (recipe.Sampling != TJpegSampling::k420) info.comp_info[0].v_samp_factor = 1;
  if (recipe.Sampling == TJpegSampling::k444) info.comp_info[0].h_samp_factor = 1;
  if (recipe.Progressive) jpeg_simple_progression(&info);
  if (recipe.RestartEachRow) info.restart_in_rows = 1;
  jpeg_start_compress(&info, TRUE);
  const std::size_t rowBytes = std::size_t(recipe.Width) * std::size_t(info.input_components);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(pixels + std::size_t(info.next_scanline) * rowBytes);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<unsigned char> file(out, out + size);
  std::free(out);
  return file;
}
