// The image library's load of a picture in memory (mode 0) against the
// codec it goes through, called directly on its best path: JPEG pictures
// (quality 90; 4:2:0, 4:4:4 and progressive; a photograph of 1920 x 1080
// and an icon-sized 64 x 64, where the cost of a call shows) against
// libjpeg-turbo decoding with the same settings straight into 32-bit BGRA
// rows, and a 1920 x 1080 PNG with alpha against libpng reading its rows as
// BGRA. The peers decode into a picture made once, ours makes a new one
// each time, as the library does; the pixels of both are compared before
// anything is timed.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/PeerComparison.h"
#include "graphics/dib/DibObj.h"
#include "graphics/formats/JpegImage.h"
#include "support/image/ImageLoading.h"

// After the platform headers: the codec's header defines TRUE and FALSE.
#include "testsupport/graphics/CodecJpeg.h"

namespace {

constexpr int kQuality = 90;
constexpr DWORD kDecodedMode = 0;

struct TSize {
  int Width;
  int Height;
};
constexpr TSize kPhoto{1920, 1080};
constexpr TSize kIcon{64, 64};

// A photograph's mix: smooth gradients, soft discs and a little noise, with
// an alpha that fades at the edges.
std::vector<std::uint32_t> TestPicture(TSize size) {
  std::vector<std::uint32_t> pixels(std::size_t(size.Width) * size.Height);
  std::uint32_t noise = 2024;
  for (int y = 0; y < size.Height; ++y) {
    for (int x = 0; x < size.Width; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const int dx = x % 240 - 120, dy = y % 240 - 120;
      const int disc = dx * dx + dy * dy < 6400 ? 60 : 0;
      const std::uint32_t red = std::uint32_t(x * 180 / size.Width + disc + (noise >> 29));
      const std::uint32_t green = std::uint32_t(y * 200 / size.Height + (noise >> 28 & 7));
      const std::uint32_t blue = std::uint32_t((x + y) * 150 / (size.Width + size.Height) + disc);
      const std::uint32_t alpha = x < 64 ? std::uint32_t(x * 4) : 255;
      pixels[std::size_t(y) * size.Width + std::size_t(x)] = alpha << 24 | red << 16 | green << 8 | blue;
    }
  }
  return pixels;
}

// The picture as the library's own encoder writes it at its defaults,
// which sample the colour at 4:2:0.
std::vector<BYTE> Jpeg420File(TSize size, const std::vector<std::uint32_t>& pixels) {
  TDib24Bits dib;
  dib.SetSize(size.Width, size.Height);
  for (int y = 0; y < size.Height; ++y)
    for (int x = 0; x < size.Width; ++x) {
      const std::uint32_t p = pixels[std::size_t(y) * size.Width + std::size_t(x)];
      dib.PutPixel(x, y, RGB(BYTE(p >> 16), BYTE(p >> 8), BYTE(p)));
    }
  return EncodeJpeg(dib.Handle, kQuality);
}

// The kinds the library's encoder does not write, as other programs write
// them: every colour sample kept, or the 4:2:0 picture in progressive scans.
std::vector<BYTE> PeerJpegFile(TSize size, const std::vector<std::uint32_t>& pixels, bool progressive) {
  TJpegRecipe recipe{int(size.Width), int(size.Height)};
  recipe.FromBgrx = true;
  recipe.Quality = kQuality;
  recipe.Sampling = progressive ? TJpegSampling::k420 : TJpegSampling::k444;
  recipe.Progressive = progressive;
  return CodecJpeg(recipe, reinterpret_cast<const unsigned char*>(pixels.data()));
}

std::vector<BYTE> Jpeg444File(TSize size, const std::vector<std::uint32_t>& pixels) {
  return PeerJpegFile(size, pixels, false);
}
std::vector<BYTE> JpegProgressiveFile(TSize size, const std::vector<std::uint32_t>& pixels) {
  return PeerJpegFile(size, pixels, true);
}

std::vector<BYTE> PngFile(TSize size, const std::vector<std::uint32_t>& pixels) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(size.Width);
  image.height = png_uint_32(size.Height);
  image.format = PNG_FORMAT_BGRA;
  png_alloc_size_t bytes = 0;
  png_image_write_to_memory(&image, nullptr, &bytes, 0, pixels.data(), 0, nullptr);
  std::vector<BYTE> file(bytes);
  png_image_write_to_memory(&image, file.data(), &bytes, 0, pixels.data(), 0, nullptr);
  file.resize(bytes);
  return file;
}

// Where a peer decodes to, made once. Its rows start 16 bytes past a
// 32-byte boundary: libjpeg-turbo writes rows that start on one with
// streaming stores that bypass the cache, which costs a picture that fits
// the cache (a 64 x 64 one decodes 1.4 to 2 times slower) and gains a
// large one nothing, so this is its best path at every size.
class TPeerPixels {
 public:
  explicit TPeerPixels(std::size_t count) : storage_(count + 8) {
    const auto address = reinterpret_cast<std::uintptr_t>(storage_.data());
    pixels_ = storage_.data() + (48 - address % 32) % 32 / sizeof(std::uint32_t);
  }
  std::uint32_t* Row(std::size_t y, std::size_t width) { return pixels_ + y * width; }
  const std::uint32_t* Data() const { return pixels_; }

 private:
  std::vector<std::uint32_t> storage_;
  std::uint32_t* pixels_;
};

// libjpeg-turbo with the library's settings (accurate transform, smooth
// upsampling) straight into the rows, as many rows a call as it takes.
void DecodeJpegPeer(const std::vector<BYTE>& file, TPeerPixels& pixels) {
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, file.data(), file.size());
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGRA;
  info.dct_method = JDCT_ISLOW;
  info.do_fancy_upsampling = TRUE;
  jpeg_start_decompress(&info);
  std::vector<JSAMPROW> rows(info.output_height);
  for (JDIMENSION y = 0; y < info.output_height; ++y)
    rows[y] = reinterpret_cast<JSAMPROW>(pixels.Row(y, info.output_width));
  while (info.output_scanline < info.output_height)
    jpeg_read_scanlines(&info, &rows[info.output_scanline], info.output_height - info.output_scanline);
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
}

// libpng's own reading of rows, blue first, straight into the picture.
void DecodePngPeer(const std::vector<BYTE>& file, TPeerPixels& pixels) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  struct TSource {
    const BYTE* at;
  } source{file.data()};
  png_set_read_fn(png, &source, [](png_structp p, png_bytep out, png_size_t count) {
    auto* s = static_cast<TSource*>(png_get_io_ptr(p));
    std::memcpy(out, s->at, count);
    s->at += count;
  });
  png_read_info(png, info);
  png_set_bgr(png);
  const std::size_t width = png_get_image_width(png, info);
  std::vector<png_bytep> rows(png_get_image_height(png, info));
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = reinterpret_cast<png_bytep>(pixels.Row(y, width));
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
}

using TMakeFile = std::vector<BYTE> (*)(TSize, const std::vector<std::uint32_t>&);
using TPeerDecode = void (*)(const std::vector<BYTE>&, TPeerPixels&);

bool SamePixels(const TArgbBitmap* ours, TSize size, const TPeerPixels& peer) {
  return ours != nullptr && ours->Width() == size.Width && ours->Height() == size.Height &&
         std::memcmp(ours->Row(0), peer.Data(), std::size_t(size.Width) * size.Height * 4) == 0;
}

bool RegisterLoad(const char* Peer, const char* Case, TSize Size, TMakeFile MakeFile, TPeerDecode Decode) {
  return peercompare::RegisterOnEveryProcessorPath(Peer, Case, [=] {
    auto file = std::make_shared<const std::vector<BYTE>>(MakeFile(Size, TestPicture(Size)));
    auto pixels = std::make_shared<TPeerPixels>(std::size_t(Size.Width) * Size.Height);
    peercompare::TComparison comparison;
    Decode(*file, *pixels);
    if (!SamePixels(DecodeImage(*file, kDecodedMode).get(), Size, *pixels))
      comparison.Mismatch = "the pictures decoded differ";
    comparison.Ours = [file] {
      const std::unique_ptr<TArgbBitmap> picture = DecodeImage(*file, kDecodedMode);
      benchmark::DoNotOptimize(picture->Row(0));
    };
    comparison.Peer = [file, pixels, Decode] {
      Decode(*file, *pixels);
      benchmark::DoNotOptimize(pixels->Data());
    };
    return comparison;
  });
}

constexpr const char* kJpegPeer = "libjpeg-turbo";
const bool kJpeg = RegisterLoad(kJpegPeer, "jpeg_1920x1080_q90_420", kPhoto, Jpeg420File, DecodeJpegPeer);
const bool kJpeg444 = RegisterLoad(kJpegPeer, "jpeg_1920x1080_q90_444", kPhoto, Jpeg444File, DecodeJpegPeer);
const bool kJpegProgressive =
    RegisterLoad(kJpegPeer, "jpeg_1920x1080_q90_progressive", kPhoto, JpegProgressiveFile, DecodeJpegPeer);
const bool kSmallJpeg = RegisterLoad(kJpegPeer, "jpeg_64x64_q90_420", kIcon, Jpeg420File, DecodeJpegPeer);
const bool kSmallJpeg444 = RegisterLoad(kJpegPeer, "jpeg_64x64_q90_444", kIcon, Jpeg444File, DecodeJpegPeer);
const bool kSmallJpegProgressive =
    RegisterLoad(kJpegPeer, "jpeg_64x64_q90_progressive", kIcon, JpegProgressiveFile, DecodeJpegPeer);
const bool kPng = RegisterLoad("libpng", "png_1920x1080_rgba", kPhoto, PngFile, DecodePngPeer);

}  // namespace
