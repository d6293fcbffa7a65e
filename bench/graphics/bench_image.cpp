// The image library's load of a picture in memory (mode 0) against the
// codec it goes through, called directly on its best path: a 1920 x 1080
// JPEG (quality 90, 4:2:0) against libjpeg-turbo decoding with the same
// settings straight into 32-bit BGRA rows, and a 1920 x 1080 PNG with alpha
// against libpng reading its rows as BGRA. The peers decode into a picture
// made once, ours makes a new one each time, as the library does; the
// pixels of both are compared before anything is timed.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/PeerComparison.h"
#include "graphics/dib/DibObj.h"
#include "graphics/formats/JpegImage.h"
#include "support/image/ImageLoading.h"

// After the platform headers: the codec's header defines TRUE and FALSE.
#include <jpeglib.h>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kQuality = 90;
constexpr DWORD kDecodedMode = 0;

// A photograph's mix: smooth gradients, soft discs and a little noise, with
// an alpha that fades at the edges.
std::vector<std::uint32_t> TestPicture() {
  std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight);
  std::uint32_t noise = 2024;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const int dx = x % 240 - 120, dy = y % 240 - 120;
      const int disc = dx * dx + dy * dy < 6400 ? 60 : 0;
      const std::uint32_t red = std::uint32_t(x * 180 / kWidth + disc + (noise >> 29));
      const std::uint32_t green = std::uint32_t(y * 200 / kHeight + (noise >> 28 & 7));
      const std::uint32_t blue = std::uint32_t((x + y) * 150 / (kWidth + kHeight) + disc);
      const std::uint32_t alpha = x < 64 ? std::uint32_t(x * 4) : 255;
      pixels[std::size_t(y) * kWidth + std::size_t(x)] = alpha << 24 | red << 16 | green << 8 | blue;
    }
  }
  return pixels;
}

// Made by the library's own encoder at its defaults, which sample the
// colour at 4:2:0.
std::vector<BYTE> JpegFile(const std::vector<std::uint32_t>& pixels) {
  TDib24Bits dib;
  dib.SetSize(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t p = pixels[std::size_t(y) * kWidth + std::size_t(x)];
      dib.PutPixel(x, y, RGB(BYTE(p >> 16), BYTE(p >> 8), BYTE(p)));
    }
  return EncodeJpeg(dib.Handle, kQuality);
}

std::vector<BYTE> PngFile(const std::vector<std::uint32_t>& pixels) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = kWidth;
  image.height = kHeight;
  image.format = PNG_FORMAT_BGRA;
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
  std::vector<BYTE> bytes(size);
  png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
  bytes.resize(size);
  return bytes;
}

// libjpeg-turbo with the library's settings (accurate transform, smooth
// upsampling) straight into the rows, as many rows a call as it takes.
void DecodeJpegPeer(const std::vector<BYTE>& file, std::vector<std::uint32_t>& pixels) {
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
    rows[y] = reinterpret_cast<JSAMPROW>(&pixels[std::size_t(y) * info.output_width]);
  while (info.output_scanline < info.output_height)
    jpeg_read_scanlines(&info, &rows[info.output_scanline], info.output_height - info.output_scanline);
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
}

// libpng's own reading of rows, blue first, straight into the picture.
void DecodePngPeer(const std::vector<BYTE>& file, std::vector<std::uint32_t>& pixels) {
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
  std::vector<png_bytep> rows(png_get_image_height(png, info));
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = reinterpret_cast<png_bytep>(&pixels[y * kWidth]);
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
}

using TPeerDecode = void (*)(const std::vector<BYTE>&, std::vector<std::uint32_t>&);

bool SamePixels(const TArgbBitmap* ours, const std::vector<std::uint32_t>& peer) {
  return ours != nullptr && ours->Width() == kWidth && ours->Height() == kHeight &&
         std::memcmp(ours->Row(0), peer.data(), peer.size() * 4) == 0;
}

bool RegisterLoad(const char* Peer, const char* Case,
                  std::vector<BYTE> (*MakeFile)(const std::vector<std::uint32_t>&), TPeerDecode Decode) {
  return peercompare::Register(Peer, Case, [=] {
    auto file = std::make_shared<const std::vector<BYTE>>(MakeFile(TestPicture()));
    auto pixels = std::make_shared<std::vector<std::uint32_t>>(std::size_t(kWidth) * kHeight);
    peercompare::TComparison comparison;
    Decode(*file, *pixels);
    if (!SamePixels(DecodeImage(*file, kDecodedMode).get(), *pixels))
      comparison.Mismatch = "the pictures decoded differ";
    comparison.Ours = [file] {
      const std::unique_ptr<TArgbBitmap> picture = DecodeImage(*file, kDecodedMode);
      benchmark::DoNotOptimize(picture->Row(0));
    };
    comparison.Peer = [file, pixels, Decode] {
      Decode(*file, *pixels);
      benchmark::DoNotOptimize(pixels->data());
    };
    return comparison;
  });
}

const bool kJpeg = RegisterLoad("libjpeg-turbo", "jpeg_1920x1080_q90_420", JpegFile, DecodeJpegPeer);
const bool kPng = RegisterLoad("libpng", "png_1920x1080_rgba", PngFile, DecodePngPeer);

}  // namespace
