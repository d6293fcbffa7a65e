#include "graphics/formats/JpegImage.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/BitmapHeaders.h"
#include "platform/base/GlobalMemory.h"
#include "graphics/formats/PackedDib.h"

// After the platform headers: the codec's header defines TRUE and FALSE.
#include <jpeglib.h>

// The codec reports fatal errors through longjmp: no object with a
// destructor may live in a function that calls setjmp below.

namespace {

constexpr std::size_t kMaxPictureBytes = std::size_t(1) << 28;
constexpr int kPaletteEntries = 256;

struct TJpegErrors {
  jpeg_error_mgr Manager;
  std::jmp_buf Return;
};

[[noreturn]] void ReturnToCaller(j_common_ptr info) {
  std::longjmp(reinterpret_cast<TJpegErrors*>(info->err)->Return, 1);
}

void Silent(j_common_ptr) {}

jpeg_error_mgr* InstallErrors(TJpegErrors& errors) {
  jpeg_std_error(&errors.Manager);
  errors.Manager.error_exit = ReturnToCaller;
  errors.Manager.output_message = Silent;
  return &errors.Manager;
}

std::size_t RowBytes(JDIMENSION width, int bytesPerPixel) {
  return (std::size_t(width) * bytesPerPixel + 3) & ~std::size_t(3);
}

std::size_t PaletteBytes(int bytesPerPixel) { return bytesPerPixel == 1 ? 4 * kPaletteEntries : 0; }

// Whether a picture of the size fits the cap.
bool PictureFits(JDIMENSION width, JDIMENSION height, int bytesPerPixel) {
  return width != 0 && height != 0 && RowBytes(width, bytesPerPixel) * height <= kMaxPictureBytes;
}

// Allocates the packed DIB and writes its header; 0 when it is too large.
HGLOBAL NewPackedDib(JDIMENSION width, JDIMENSION height, int bytesPerPixel) {
  const std::size_t image = RowBytes(width, bytesPerPixel) * height;
  if (!PictureFits(width, height, bytesPerPixel)) return 0;
  const HGLOBAL block =
      GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kBitmapInfoHeaderSize + PaletteBytes(bytesPerPixel) + image);
  if (block == 0) return 0;
  BITMAPINFOHEADER header;
  header.biSize = kBitmapInfoHeaderSize;
  header.biWidth = static_cast<LONG>(width);
  header.biHeight = static_cast<LONG>(height);
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(8 * bytesPerPixel);
  header.biSizeImage = static_cast<DWORD>(image);
  WriteBitmapInfoHeader(GlobalLock(block), header);
  GlobalUnlock(block);
  return block;
}

// The quantiser's colours as the DIB's palette (blue, green, red, 0).
void StorePalette(const jpeg_decompress_struct& info, BYTE* palette) {
  for (int i = 0; i < info.actual_number_of_colors && i < kPaletteEntries; ++i) {
    palette[4 * i] = info.colormap[2][i];
    palette[4 * i + 1] = info.colormap[1][i];
    palette[4 * i + 2] = info.colormap[0][i];
  }
}

// One decoded scanline into its DIB row: RGB becomes BGR; indices stay.
void StoreRow(const JSAMPLE* samples, JDIMENSION width, int bytesPerPixel, BYTE* row) {
  if (bytesPerPixel == 1) {
    std::memcpy(row, samples, width);
    return;
  }
  for (JDIMENSION x = 0; x < width; ++x) {
    row[3 * x] = samples[3 * x + 2];
    row[3 * x + 1] = samples[3 * x + 1];
    row[3 * x + 2] = samples[3 * x];
  }
}

void ApplyOptions(jpeg_decompress_struct& info, const TJpegDecodeOptions& options) {
  const bool best = options.Performance == TJpegPerformance::BestQuality;
  info.out_color_space = JCS_RGB;
  info.dct_method = best ? JDCT_ISLOW : JDCT_IFAST;
  info.do_fancy_upsampling = options.Smoothing ? TRUE : FALSE;
  info.do_block_smoothing = options.Smoothing ? TRUE : FALSE;
  const int denom = options.ScaleDenom;
  info.scale_num = 1;
  info.scale_denom = denom == 2 || denom == 4 || denom == 8 ? static_cast<unsigned int>(denom) : 1;
  if (options.PixelFormat == TJpegPixelFormat::Bits8) {
    info.quantize_colors = TRUE;
    info.desired_number_of_colors = kPaletteEntries;
    info.two_pass_quantize = best ? TRUE : FALSE;
    info.dither_mode = best ? JDITHER_FS : JDITHER_ORDERED;
  }
}

// A packed DIB's pixel (x, y from the top) as red, green, blue.
struct TDibReader {
  const BYTE* Bytes;
  TPackedDibLayout Layout;

  void ReadRow(int y, JSAMPLE* rgb) const {
    const BYTE* row = Bytes + Layout.DataOffset + std::size_t(Layout.Height - 1 - y) * Layout.AlignWidth;
    const BYTE* palette = Bytes + kBitmapInfoHeaderSize;
    for (LONG x = 0; x < Layout.Width; ++x) {
      const BYTE* bgr = row + 3 * x;
      if (Layout.BitCount == 8) {
        static const BYTE kBlack[4] = {};
        bgr = row[x] < Layout.PaletteEntries ? palette + 4 * row[x] : kBlack;
      }
      rgb[3 * x] = bgr[2];
      rgb[3 * x + 1] = bgr[1];
      rgb[3 * x + 2] = bgr[0];
    }
  }
};

// Compresses the picture into a buffer the codec allocates with malloc and
// keeps in the caller's `out` (so that it survives a longjmp); false when the
// codec fails, with nothing left allocated.
bool Compress(const TDibReader& dib, int quality, bool best, unsigned char*& out, unsigned long& size) {
  jpeg_compress_struct info;
  TJpegErrors errors;
  info.err = InstallErrors(errors);
  if (setjmp(errors.Return) != 0) {
    jpeg_destroy_compress(&info);
    std::free(out);
    out = nullptr;
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(dib.Layout.Width);
  info.image_height = static_cast<JDIMENSION>(dib.Layout.Height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  info.dct_method = best ? JDCT_ISLOW : JDCT_IFAST;
  info.optimize_coding = best ? TRUE : FALSE;
  jpeg_start_compress(&info, TRUE);
  JSAMPARRAY line = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                              info.image_width * 3, 1);
  while (info.next_scanline < info.image_height) {
    dib.ReadRow(static_cast<int>(info.next_scanline), line[0]);
    jpeg_write_scanlines(&info, line, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

// The size the header gives; false when the bytes are no JPEG header.
bool ReadSize(std::span<const BYTE> bytes, int& width, int& height) {
  if (bytes.empty()) return false;
  jpeg_decompress_struct info;
  TJpegErrors errors;
  info.err = InstallErrors(errors);
  if (setjmp(errors.Return) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  width = static_cast<int>(info.image_width);
  height = static_cast<int>(info.image_height);
  jpeg_destroy_decompress(&info);
  return width > 0 && height > 0;
}

}  // namespace

HGLOBAL DecodeJpeg(std::span<const BYTE> Bytes, const TJpegDecodeOptions& Options) {
  if (Bytes.empty()) return 0;
  jpeg_decompress_struct info;
  TJpegErrors errors;
  info.err = InstallErrors(errors);
  volatile HGLOBAL block = 0;
  if (setjmp(errors.Return) != 0) {
    jpeg_destroy_decompress(&info);
    if (block != 0) GlobalFree(block);
    return 0;
  }
  jpeg_create_decompress(&info);
  // The codec's own buffers (a progressive picture's coefficients among
  // them) stay within the picture cap too: past it decoding fails.
  info.mem->max_memory_to_use = static_cast<long>(kMaxPictureBytes);
  jpeg_mem_src(&info, Bytes.data(), static_cast<unsigned long>(Bytes.size()));
  jpeg_read_header(&info, TRUE);
  ApplyOptions(info, Options);
  const int bytesPerPixel = Options.PixelFormat == TJpegPixelFormat::Bits8 ? 1 : 3;
  // The stated size is checked before any decoding starts.
  jpeg_calc_output_dimensions(&info);
  if (!PictureFits(info.output_width, info.output_height, bytesPerPixel)) {
    jpeg_destroy_decompress(&info);
    return 0;
  }
  jpeg_start_decompress(&info);
  block = NewPackedDib(info.output_width, info.output_height, bytesPerPixel);
  if (block == 0 || info.output_components != bytesPerPixel) {
    jpeg_destroy_decompress(&info);
    if (block != 0) GlobalFree(block);
    return 0;
  }
  BYTE* dib = static_cast<BYTE*>(GlobalLock(block));
  if (bytesPerPixel == 1) StorePalette(info, dib + kBitmapInfoHeaderSize);
  BYTE* pixels = dib + kBitmapInfoHeaderSize + PaletteBytes(bytesPerPixel);
  const std::size_t rowBytes = RowBytes(info.output_width, bytesPerPixel);
  JSAMPARRAY line = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                              info.output_width * info.output_components, 1);
  while (info.output_scanline < info.output_height) {
    const JDIMENSION y = info.output_scanline;
    jpeg_read_scanlines(&info, line, 1);
    StoreRow(line[0], info.output_width, bytesPerPixel, pixels + rowBytes * (info.output_height - 1 - y));
  }
  GlobalUnlock(block);
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return block;
}

std::vector<BYTE> EncodeJpeg(HGLOBAL PackedDib, int Quality, TJpegPerformance Performance) {
  TDibReader dib{nullptr, {}};
  if (!PackedDibLayout(PackedDib, dib.Layout)) return {};
  if (dib.Layout.BitCount != 8 && dib.Layout.BitCount != 24) return {};
  dib.Bytes = static_cast<const BYTE*>(GlobalLock(PackedDib));
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const bool done =
      Compress(dib, std::clamp(Quality, 1, 100), Performance == TJpegPerformance::BestQuality, out, size);
  GlobalUnlock(PackedDib);
  if (!done) return {};
  std::vector<BYTE> bytes(out, out + size);
  std::free(out);
  return bytes;
}

bool TJpegImage::LoadFromBytes(std::span<const BYTE> Bytes) {
  Clear();
  int width = 0;
  int height = 0;
  if (!ReadSize(Bytes, width, height)) return false;
  bytes_.assign(Bytes.begin(), Bytes.end());
  width_ = width;
  height_ = height;
  return true;
}

bool TJpegImage::Compress(HGLOBAL PackedDib) {
  Clear();
  std::vector<BYTE> bytes = EncodeJpeg(PackedDib, CompressionQuality, Performance);
  return !bytes.empty() && LoadFromBytes(bytes);
}

void TJpegImage::Clear() {
  bytes_.clear();
  width_ = 0;
  height_ = 0;
}

HGLOBAL TJpegImage::ToPackedDib() const {
  if (Empty()) return 0;
  return DecodeJpeg(bytes_, {PixelFormat, Performance, Smoothing});
}
