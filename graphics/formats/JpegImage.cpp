#include "graphics/formats/JpegImage.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "graphics/formats/PackedDib.h"
#include "graphics/formats/YccRows.h"
#include "platform/base/BitmapHeaders.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/ProcessorPath.h"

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
// The rest is not cleared: the decoder writes every row, its padding and
// the palette.
HGLOBAL NewPackedDib(JDIMENSION width, JDIMENSION height, int bytesPerPixel) {
  const std::size_t image = RowBytes(width, bytesPerPixel) * height;
  if (!PictureFits(width, height, bytesPerPixel)) return 0;
  const HGLOBAL block =
      GlobalAlloc(GMEM_MOVEABLE, kBitmapInfoHeaderSize + PaletteBytes(bytesPerPixel) + image);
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

// The quantiser's colours as the DIB's palette (blue, green, red, 0), the
// entries it leaves unused black.
void StorePalette(const jpeg_decompress_struct& info, BYTE* palette) {
  std::memset(palette, 0, PaletteBytes(1));
  for (int i = 0; i < info.actual_number_of_colors && i < kPaletteEntries; ++i) {
    palette[4 * i] = info.colormap[2][i];
    palette[4 * i + 1] = info.colormap[1][i];
    palette[4 * i + 2] = info.colormap[0][i];
  }
}

// Zeroes the bytes that pad each row to 4 bytes: the codec writes only the
// pixels.
void ClearRowPadding(BYTE* rows, JDIMENSION height, std::size_t pixelBytes, std::ptrdiff_t rowBytes) {
  const std::size_t padding = std::size_t(rowBytes) - pixelBytes;
  if (padding == 0) return;
  for (JDIMENSION y = 0; y < height; ++y)
    std::memset(rows + rowBytes * std::ptrdiff_t(y) + pixelBytes, 0, padding);
}

void ApplyOptions(jpeg_decompress_struct& info, const TJpegDecodeOptions& options) {
  const bool best = options.Performance == TJpegPerformance::BestQuality;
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
  JSAMPARRAY line =
      (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.image_width * 3, 1);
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

// Where decoded rows go: the first row and the step to the next (negative
// for bottom-up rows); a null First refuses the picture.
struct TRowTarget {
  BYTE* First = nullptr;
  std::ptrdiff_t Step = 0;

  BYTE* Row(JDIMENSION y) const { return First + Step * std::ptrdiff_t(y); }
};

// The codec writes a row that starts on a 32-byte boundary with streaming
// stores that bypass the cache: right for a picture larger than the cache,
// costly for a small one that the caller reads at once (a 64 x 64 picture
// decoded 1.4 to 2 times slower). Such rows of a picture up to this size are
// decoded into a strip whose rows start off the boundary and copied.
constexpr std::size_t kStreamedRowAlignment = 32;
constexpr std::size_t kCachedPictureBytes = std::size_t(256) << 10;
constexpr JDIMENSION kStripRows = 16;

bool Streamed(const BYTE* row) { return reinterpret_cast<std::uintptr_t>(row) % kStreamedRowAlignment == 0; }

// Memory of the codec's for the picture, so that a failure frees it too.
void* PictureMemory(jpeg_decompress_struct& info, std::size_t bytes) {
  return (*info.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, bytes);
}

// The strip's first row, half way between two boundaries; its rows are
// `step` apart.
BYTE* NewStrip(jpeg_decompress_struct& info, std::size_t step) {
  auto* memory = static_cast<BYTE*>(PictureMemory(info, step * kStripRows + 2 * kStreamedRowAlignment));
  const std::size_t offset =
      kStreamedRowAlignment - reinterpret_cast<std::uintptr_t>(memory) % kStreamedRowAlignment;
  return memory + offset + kStreamedRowAlignment / 2;
}

// Where the codec writes each row: its place in `rows`, or for a streamed
// row of a small picture the strip's row (y modulo the strip's height).
// Whether any row goes through the strip.
bool PlaceRows(jpeg_decompress_struct& info, const TRowTarget& rows, std::size_t rowBytes, JSAMPROW* places) {
  bool anyStreamed = false;
  for (JDIMENSION y = 0; y < info.output_height; ++y) {
    places[y] = rows.Row(y);
    anyStreamed = anyStreamed || Streamed(places[y]);
  }
  if (!anyStreamed || rowBytes * info.output_height > kCachedPictureBytes) return false;
  const std::size_t step =
      (rowBytes + kStreamedRowAlignment - 1) / kStreamedRowAlignment * kStreamedRowAlignment;
  BYTE* const strip = NewStrip(info, step);
  for (JDIMENSION y = 0; y < info.output_height; ++y)
    if (Streamed(places[y])) places[y] = strip + step * (y % kStripRows);
  return true;
}

// Decodes every row into its place in `rows`, as many rows a call as the
// codec gives (within one pass over the strip when it is used). The codec
// leaves a failure through longjmp over this frame, which therefore holds no
// object with a destructor.
void ReadRows(jpeg_decompress_struct& info, const TRowTarget& rows) {
  const JDIMENSION height = info.output_height;
  const std::size_t rowBytes = std::size_t(info.output_width) * info.output_components;
  auto* places = static_cast<JSAMPROW*>(PictureMemory(info, sizeof(JSAMPROW) * height));
  const bool stripped = PlaceRows(info, rows, rowBytes, places);
  while (info.output_scanline < height) {
    const JDIMENSION y = info.output_scanline;
    const JDIMENSION wanted = stripped ? std::min(height - y, kStripRows - y % kStripRows) : height - y;
    const JDIMENSION read = jpeg_read_scanlines(&info, places + y, wanted);
    if (!stripped) continue;
    for (JDIMENSION i = y; i < y + read; ++i)
      if (places[i] != rows.Row(i)) std::memcpy(rows.Row(i), places[i], rowBytes);
  }
}

// A 4:2:0 colour picture decoded to 32-bit pixels at full size with the
// accurate transform and smooth colour: the codec gives its planes as they
// are stored and they are converted here in one pass (graphics/formats/
// YccRows.h), the same pixels in less time where the processor path has
// AVX2 (the codec's own loops take it whatever the path). Planes two
// samples wide or less take the codec's own way, whose smoothing there
// differs.
bool PlanesConvertible(const jpeg_decompress_struct& info, const TJpegDecodeOptions& options,
                       J_COLOR_SPACE space) {
  const jpeg_component_info* planes = info.comp_info;
  const bool defaults = options.Performance == TJpegPerformance::BestQuality && options.Smoothing &&
                        options.ScaleDenom == 1 && options.PixelFormat == TJpegPixelFormat::Bits24;
  return defaults && ProcessorPath::Current() >= ProcessorPath::TPath::kAvx2 && space == JCS_EXT_BGRA &&
         info.jpeg_color_space == JCS_YCbCr && info.num_components == 3 && planes[0].h_samp_factor == 2 &&
         planes[0].v_samp_factor == 2 && planes[1].h_samp_factor == 1 && planes[1].v_samp_factor == 1 &&
         planes[2].h_samp_factor == 1 && planes[2].v_samp_factor == 1 && info.image_width > 4;
}

// The codec's planes, an iMCU row (16 luma rows, 8 of each colour plane) a
// call, into rings of two such rows: a colour row is converted with its
// neighbours above and below, so the last one of a call waits for the next.
struct TPlaneRings {
  static constexpr JDIMENSION kLumaRows = 16;
  static constexpr JDIMENSION kChromaRows = 8;

  BYTE* Luma;
  BYTE* Chroma[2];
  std::size_t LumaStride;
  std::size_t ChromaStride;
  // Column sums of each colour plane toward the row above and below.
  std::int16_t* Sums[2][2];

  BYTE* LumaRow(JDIMENSION y) const { return Luma + LumaStride * (y % (2 * kLumaRows)); }
  BYTE* ChromaRow(int plane, JDIMENSION y) const {
    return Chroma[plane] + ChromaStride * (y % (2 * kChromaRows));
  }
};

TPlaneRings NewPlaneRings(jpeg_decompress_struct& info) {
  // Whole MCUs wide, as the codec writes them, with room for the slack the
  // conversion reads past a row.
  const std::size_t mcus = (std::size_t(info.output_width) + 15) / 16;
  TPlaneRings rings;
  rings.LumaStride = mcus * 16 + kYccRowSlack;
  rings.ChromaStride = mcus * 8 + kYccRowSlack;
  rings.Luma = static_cast<BYTE*>(PictureMemory(info, rings.LumaStride * 2 * TPlaneRings::kLumaRows));
  for (BYTE*& plane : rings.Chroma)
    plane = static_cast<BYTE*>(PictureMemory(info, rings.ChromaStride * 2 * TPlaneRings::kChromaRows));
  for (auto& plane : rings.Sums)
    for (std::int16_t*& sums : plane)
      sums = static_cast<std::int16_t*>(PictureMemory(info, (rings.ChromaStride + 2) * sizeof(std::int16_t)));
  return rings;
}

// The two rows of colour row `group` (one at the picture's odd-height end),
// each leaning toward the colour row on its side, the picture's edge rows
// repeated past it.
void WriteRowGroup(const TPlaneRings& rings, JDIMENSION group, JDIMENSION groups, JDIMENSION height,
                   JDIMENSION width, const TRowTarget& rows) {
  const std::size_t columns = (std::size_t(width) + 1) / 2;
  const JDIMENSION above = group == 0 ? 0 : group - 1;
  const JDIMENSION below = group + 1 < groups ? group + 1 : group;
  for (int plane = 0; plane < 2; ++plane)
    SumChromaColumns(rings.ChromaRow(plane, group), rings.ChromaRow(plane, above),
                     rings.ChromaRow(plane, below), columns, rings.Sums[plane][0], rings.Sums[plane][1]);
  for (JDIMENSION half = 0; half < 2 && 2 * group + half < height; ++half) {
    const JDIMENSION y = 2 * group + half;
    YccRowToBgra(rings.LumaRow(y), rings.Sums[0][half], rings.Sums[1][half], width,
                 reinterpret_cast<std::uint32_t*>(rows.Row(y)));
  }
}

// Decodes the planes and writes every pixel of `rows`; as ReadRows, this
// frame holds no object with a destructor.
void ReadPlanes(jpeg_decompress_struct& info, const TRowTarget& rows) {
  const TPlaneRings rings = NewPlaneRings(info);
  const JDIMENSION height = info.output_height;
  const JDIMENSION groups = (height + 1) / 2;
  JSAMPROW luma[TPlaneRings::kLumaRows];
  JSAMPROW chroma[2][TPlaneRings::kChromaRows];
  JSAMPARRAY planes[3] = {luma, chroma[0], chroma[1]};
  JDIMENSION decoded = 0;  // colour rows
  JDIMENSION written = 0;  // row groups
  while (decoded < groups) {
    for (JDIMENSION i = 0; i < TPlaneRings::kLumaRows; ++i) luma[i] = rings.LumaRow(2 * decoded + i);
    for (int plane = 0; plane < 2; ++plane)
      for (JDIMENSION i = 0; i < TPlaneRings::kChromaRows; ++i)
        chroma[plane][i] = rings.ChromaRow(plane, decoded + i);
    jpeg_read_raw_data(&info, planes, TPlaneRings::kLumaRows);
    decoded = std::min(decoded + TPlaneRings::kChromaRows, groups);
    for (; written < groups && (written + 1 < decoded || decoded == groups); ++written)
      WriteRowGroup(rings, written, groups, height, info.output_width, rows);
  }
}

// The output's size for the options, as the codec works it out, checked
// before any decoding starts (a progressive picture is read whole when it
// starts).
bool OutputFits(const jpeg_decompress_struct& info, int components) {
  const unsigned int denom = info.scale_denom;
  return PictureFits((info.image_width + denom - 1) / denom, (info.image_height + denom - 1) / denom,
                     components);
}

// Decodes in the colour space straight into the rows `open` gives once the
// output's size is known (`open(info)` returns a TRowTarget); false when the
// codec fails or open gives none. `components` are the output's bytes a
// pixel.
template <typename TOpen>
bool DecodeRows(std::span<const BYTE> bytes, const TJpegDecodeOptions& options, J_COLOR_SPACE space,
                int components, TOpen&& open) {
  if (bytes.empty()) return false;
  jpeg_decompress_struct info;
  TJpegErrors errors;
  info.err = InstallErrors(errors);
  if (setjmp(errors.Return) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  // The codec's own buffers (a progressive picture's coefficients among
  // them) stay within the picture cap too: past it decoding fails.
  info.mem->max_memory_to_use = static_cast<long>(kMaxPictureBytes);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  ApplyOptions(info, options);
  info.out_color_space = space;
  if (!OutputFits(info, components)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.raw_data_out = PlanesConvertible(info, options, space) ? TRUE : FALSE;
  jpeg_start_decompress(&info);
  const TRowTarget rows = open(info);
  if (rows.First == nullptr) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  if (info.raw_data_out) {
    ReadPlanes(info, rows);
  } else {
    ReadRows(info, rows);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

HGLOBAL DecodeJpeg(std::span<const BYTE> Bytes, const TJpegDecodeOptions& Options) {
  const bool indexed = Options.PixelFormat == TJpegPixelFormat::Bits8;
  const int bytesPerPixel = indexed ? 1 : 3;
  HGLOBAL block = 0;
  // The quantiser picks its colours from red, green and blue; whole colours
  // come straight in the DIB's order.
  const bool decoded = DecodeRows(
      Bytes, Options, indexed ? JCS_RGB : JCS_EXT_BGR, bytesPerPixel,
      [&](const jpeg_decompress_struct& info) {
        if (info.output_components != bytesPerPixel) return TRowTarget{};
        block = NewPackedDib(info.output_width, info.output_height, bytesPerPixel);
        BYTE* dib = block != 0 ? static_cast<BYTE*>(GlobalLock(block)) : nullptr;
        if (dib == nullptr) return TRowTarget{};
        if (indexed) StorePalette(info, dib + kBitmapInfoHeaderSize);
        BYTE* bottom = dib + kBitmapInfoHeaderSize + PaletteBytes(bytesPerPixel);
        const auto rowBytes = std::ptrdiff_t(RowBytes(info.output_width, bytesPerPixel));
        ClearRowPadding(bottom, info.output_height, std::size_t(info.output_width) * bytesPerPixel, rowBytes);
        return TRowTarget{bottom + rowBytes * std::ptrdiff_t(info.output_height - 1), -rowBytes};
      });
  if (block == 0) return 0;
  GlobalUnlock(block);
  if (decoded) return block;
  GlobalFree(block);
  return 0;
}

std::unique_ptr<TArgbBitmap> DecodeJpegArgb(std::span<const BYTE> Bytes) {
  std::unique_ptr<TArgbBitmap> bitmap;
  const bool decoded = DecodeRows(Bytes, {}, JCS_EXT_BGRA, 4, [&](const jpeg_decompress_struct& info) {
    // Every row is decoded into the picture, or it is dropped.
    bitmap = TArgbBitmap::CreateToFill(int(info.output_width), int(info.output_height));
    if (!bitmap) return TRowTarget{};
    return TRowTarget{reinterpret_cast<BYTE*>(bitmap->Row(0)), std::ptrdiff_t(info.output_width) * 4};
  });
  return decoded ? std::move(bitmap) : nullptr;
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
