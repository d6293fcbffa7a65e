#include "JpegDib.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "BitmapHeaders.h"
#include "GlobalMemory.h"

// After the platform headers: the decoder's header defines TRUE and FALSE.
#include <jpeglib.h>

namespace {

constexpr std::size_t kMaxPictureBytes = std::size_t(1) << 28;

// The decoder's fatal errors come back here instead of ending the process.
struct TJpegErrors {
  jpeg_error_mgr Manager;
  std::jmp_buf Return;
};

[[noreturn]] void ReturnToCaller(j_common_ptr info) {
  std::longjmp(reinterpret_cast<TJpegErrors*>(info->err)->Return, 1);
}

void Silent(j_common_ptr) {}

std::size_t RowBytes(JDIMENSION width) { return (std::size_t(width) * 3 + 3) & ~std::size_t(3); }

// Allocates the packed DIB and writes its header; 0 when it is too large.
HGLOBAL NewPackedDib(JDIMENSION width, JDIMENSION height) {
  const std::size_t image = RowBytes(width) * height;
  if (width == 0 || height == 0 || image > kMaxPictureBytes) return 0;
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, kBitmapInfoHeaderSize + image);
  if (block == 0) return 0;
  BITMAPINFOHEADER header;
  header.biSize = kBitmapInfoHeaderSize;
  header.biWidth = static_cast<LONG>(width);
  header.biHeight = static_cast<LONG>(height);
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biSizeImage = static_cast<DWORD>(image);
  WriteBitmapInfoHeader(GlobalLock(block), header);
  GlobalUnlock(block);
  return block;
}

// One decoded RGB scanline into its bottom-up BGR row of the DIB.
void StoreRow(const JSAMPLE* rgb, JDIMENSION width, BYTE* row) {
  for (JDIMENSION x = 0; x < width; ++x) {
    row[3 * x] = rgb[3 * x + 2];
    row[3 * x + 1] = rgb[3 * x + 1];
    row[3 * x + 2] = rgb[3 * x];
  }
}

}  // namespace

// Nothing with a destructor lives in this function: the decoder's errors
// leave it through longjmp.
HGLOBAL JpegToPackedDib(const BYTE* Bytes, SIZE_T Length) {
  if (Bytes == nullptr || Length == 0) return 0;
  jpeg_decompress_struct info;
  TJpegErrors errors;
  info.err = jpeg_std_error(&errors.Manager);
  errors.Manager.error_exit = ReturnToCaller;
  errors.Manager.output_message = Silent;
  volatile HGLOBAL block = 0;
  if (setjmp(errors.Return) != 0) {
    jpeg_destroy_decompress(&info);
    if (block != 0) GlobalFree(block);
    return 0;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, Bytes, static_cast<unsigned long>(Length));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  block = NewPackedDib(info.output_width, info.output_height);
  if (block == 0 || info.output_components != 3) {
    jpeg_destroy_decompress(&info);
    if (block != 0) GlobalFree(block);
    return 0;
  }
  BYTE* pixels = static_cast<BYTE*>(GlobalLock(block)) + kBitmapInfoHeaderSize;
  JSAMPARRAY line = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                              info.output_width * 3, 1);
  while (info.output_scanline < info.output_height) {
    const JDIMENSION y = info.output_scanline;
    jpeg_read_scanlines(&info, line, 1);
    StoreRow(line[0], info.output_width, pixels + RowBytes(info.output_width) * (info.output_height - 1 - y));
  }
  GlobalUnlock(block);
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return block;
}
