#include "graphics/formats/JpegImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "graphics/formats/PackedDibCheck.h"
#include "platform/base/ProcessorPath.h"
#include "testsupport/FuzzRegressions.h"
#include "testsupport/graphics/PackedDibBuilder.h"

// After the platform headers: the codec's header defines TRUE and FALSE.
#include "testsupport/graphics/CodecJpeg.h"

namespace {

// A 24-bit 16 x 8 picture: red on the left half, blue on the right; with
// `noise` every pixel gets its own grey level on top, so that quality shows
// in the size.
HGLOBAL RedBluePicture(bool noise = false) {
  std::vector<BYTE> bytes = BuildPackedDib({16, 8, 24});
  BYTE* rows = bytes.data() + 40;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      BYTE* bgr = rows + y * 48 + 3 * x;
      const BYTE grain = noise ? BYTE((x * 37 + y * 91) % 64) : 0;
      bgr[0] = x < 8 ? grain : 255 - grain;
      bgr[1] = grain;
      bgr[2] = x < 8 ? 255 - grain : grain;
    }
  }
  return ToBlock(bytes);
}

struct TDecoded {
  TPackedDibLayout Layout;
  std::vector<BYTE> Bytes;

  // Red, green and blue of pixel (x, y from the top).
  std::array<int, 3> Rgb(int x, int y) const {
    const BYTE* row = Bytes.data() + Layout.DataOffset + (Layout.Height - 1 - y) * Layout.AlignWidth;
    const BYTE* bgr = Layout.BitCount == 8 ? Bytes.data() + 40 + 4 * row[x] : row + 3 * x;
    return {bgr[2], bgr[1], bgr[0]};
  }
};

// Takes the block (freed here); Layout.BitCount 0 when there is none.
TDecoded Decoded(HGLOBAL block) {
  TDecoded decoded;
  if (block == 0) return decoded;
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  decoded.Bytes.assign(bytes, bytes + GlobalSize(block));
  GlobalUnlock(block);
  GlobalFree(block);
  EXPECT_TRUE(CheckPackedDib(decoded.Bytes.data(), decoded.Bytes.size(), decoded.Layout));
  return decoded;
}

std::vector<BYTE> RedBlueJpeg(int quality = 100) {
  const HGLOBAL picture = RedBluePicture();
  std::vector<BYTE> jpeg = EncodeJpeg(picture, quality);
  GlobalFree(picture);
  return jpeg;
}

void ExpectRedLeftBlueRight(const TDecoded& decoded) {
  const auto left = decoded.Rgb(2, 4);
  const auto right = decoded.Rgb(13, 4);
  EXPECT_GT(left[0], 200);
  EXPECT_LT(left[2], 60);
  EXPECT_GT(right[2], 200);
  EXPECT_LT(right[0], 60);
}

TEST(JpegImage, EncodesAndDecodesIn24Bits) {
  const std::vector<BYTE> jpeg = RedBlueJpeg();
  ASSERT_GT(jpeg.size(), 2u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  for (const TJpegDecodeOptions& options :
       {TJpegDecodeOptions{},
        TJpegDecodeOptions{TJpegPixelFormat::Bits24, TJpegPerformance::BestSpeed, false}}) {
    const TDecoded decoded = Decoded(DecodeJpeg(jpeg, options));
    ASSERT_EQ(decoded.Layout.BitCount, 24);
    EXPECT_EQ(decoded.Layout.Width, 16);
    EXPECT_EQ(decoded.Layout.Height, 8);
    ExpectRedLeftBlueRight(decoded);
  }
}

TEST(JpegImage, ScaledDecodingShrinksThePictureByTheDenominator) {
  const std::vector<BYTE> jpeg = RedBlueJpeg();
  const struct {
    int denom, width, height;
  } cases[] = {{1, 16, 8}, {2, 8, 4}, {4, 4, 2}, {8, 2, 1}, {3, 16, 8}, {0, 16, 8}};
  for (const auto& c : cases) {
    TJpegDecodeOptions options;
    options.ScaleDenom = c.denom;
    const TDecoded decoded = Decoded(DecodeJpeg(jpeg, options));
    EXPECT_EQ(decoded.Layout.Width, c.width) << c.denom;
    EXPECT_EQ(decoded.Layout.Height, c.height) << c.denom;
  }
  TJpegDecodeOptions half;
  half.ScaleDenom = 2;
  const TDecoded decoded = Decoded(DecodeJpeg(jpeg, half));
  EXPECT_GT(decoded.Rgb(1, 2)[0], 200);
  EXPECT_GT(decoded.Rgb(6, 2)[2], 200);
}

TEST(JpegImage, DecodesTo8BitsThroughTheQuantiser) {
  const std::vector<BYTE> jpeg = RedBlueJpeg();
  for (TJpegPerformance performance : {TJpegPerformance::BestQuality, TJpegPerformance::BestSpeed}) {
    const TDecoded decoded = Decoded(DecodeJpeg(jpeg, {TJpegPixelFormat::Bits8, performance, true}));
    ASSERT_EQ(decoded.Layout.BitCount, 8);
    EXPECT_EQ(decoded.Layout.PaletteEntries, 256u);
    EXPECT_EQ(decoded.Layout.Width, 16);
    ExpectRedLeftBlueRight(decoded);
  }
}

TEST(JpegImage, Encodes8BitPicturesThroughTheirPalette) {
  std::vector<BYTE> bytes = BuildPackedDib({16, 8, 8});
  // Entry 1 red, entry 2 blue; index 255 stays the builder's colour.
  bytes[40 + 4] = 0, bytes[40 + 5] = 0, bytes[40 + 6] = 255;
  bytes[40 + 8] = 255, bytes[40 + 9] = 0, bytes[40 + 10] = 0;
  BYTE* rows = bytes.data() + 40 + 1024;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) rows[y * 16 + x] = x < 8 ? 1 : 2;
  const HGLOBAL block = ToBlock(bytes);
  const std::vector<BYTE> jpeg = EncodeJpeg(block, 100);
  GlobalFree(block);
  ExpectRedLeftBlueRight(Decoded(DecodeJpeg(jpeg)));
}

TEST(JpegImage, QualityChangesTheSizeAndIsClamped) {
  const HGLOBAL picture = RedBluePicture(true);
  const std::size_t best = EncodeJpeg(picture, 100).size();
  const std::size_t poor = EncodeJpeg(picture, 10).size();
  EXPECT_GT(best, poor);
  EXPECT_EQ(EncodeJpeg(picture, 500).size(), best);
  EXPECT_EQ(EncodeJpeg(picture, -3).size(), EncodeJpeg(picture, 1).size());
  GlobalFree(picture);
}

TEST(JpegImage, UnsoundPicturesAreNotEncoded) {
  const HGLOBAL fourBit = ToBlock(BuildPackedDib({4, 4, 4}));
  const HGLOBAL garbage = ToBlock(std::vector<BYTE>(64, 0x5A));
  std::vector<BYTE> cutBytes = BuildPackedDib({16, 8, 24});
  cutBytes.resize(cutBytes.size() - 10);
  const HGLOBAL cut = ToBlock(cutBytes);
  for (HGLOBAL block : {fourBit, garbage, cut, HGLOBAL(0)}) EXPECT_TRUE(EncodeJpeg(block, 90).empty());
  for (HGLOBAL block : {fourBit, garbage, cut}) GlobalFree(block);
}

TEST(JpegImage, DamagedBytesNeverGiveAWrongSizedPicture) {
  const std::vector<BYTE> jpeg = RedBlueJpeg(95);
  std::vector<BYTE> flipped = jpeg;
  for (std::size_t i = 20; i < flipped.size(); i += 7) flipped[i] ^= 0x5A;
  std::vector<BYTE> hugeFrame = jpeg;
  for (std::size_t i = 0; i + 8 < hugeFrame.size(); ++i) {
    if (hugeFrame[i] == 0xFF && hugeFrame[i + 1] == 0xC0) {  // start of frame: height, width at +5
      hugeFrame[i + 5] = hugeFrame[i + 6] = hugeFrame[i + 7] = hugeFrame[i + 8] = 0xFF;
      break;
    }
  }
  EXPECT_EQ(DecodeJpeg(hugeFrame), 0u);
  EXPECT_EQ(DecodeJpeg(std::vector<BYTE>(300, 0x37)), 0u);
  EXPECT_EQ(DecodeJpeg({}), 0u);
  std::vector<std::vector<BYTE>> cases = {flipped};
  for (std::size_t length = 0; length < jpeg.size(); ++length)
    cases.emplace_back(jpeg.begin(), jpeg.begin() + length);
  for (const std::vector<BYTE>& bytes : cases) {
    for (TJpegPixelFormat format : {TJpegPixelFormat::Bits24, TJpegPixelFormat::Bits8}) {
      const TDecoded decoded = Decoded(DecodeJpeg(bytes, {format}));
      if (decoded.Layout.BitCount == 0) continue;
      EXPECT_EQ(decoded.Layout.Width, 16) << bytes.size();
      EXPECT_EQ(decoded.Layout.Height, 8) << bytes.size();
    }
  }
}

// The 32-bit picture comes from the same decoding as the 24-bit one, its
// rows top-down and each pixel opaque; what the 24-bit decoding refuses it
// refuses too.
TEST(JpegImage, ArgbDecodingGivesThe24BitPixelsOpaque) {
  std::vector<BYTE> odd = BuildPackedDib({13, 7, 24});
  for (std::size_t i = 40; i < odd.size(); ++i) odd[i] = BYTE(i * 29 % 251);
  const HGLOBAL oddPicture = ToBlock(odd);
  const HGLOBAL noisy = RedBluePicture(true);
  for (const HGLOBAL picture : {noisy, oddPicture}) {
    const std::vector<BYTE> jpeg = EncodeJpeg(picture, 80);
    const TDecoded dib = Decoded(DecodeJpeg(jpeg));
    const std::unique_ptr<TArgbBitmap> argb = DecodeJpegArgb(jpeg);
    ASSERT_TRUE(argb);
    ASSERT_EQ(argb->Width(), dib.Layout.Width);
    ASSERT_EQ(argb->Height(), dib.Layout.Height);
    for (int y = 0; y < argb->Height(); ++y) {
      for (int x = 0; x < argb->Width(); ++x) {
        const auto rgb = dib.Rgb(x, y);
        const std::uint32_t expected =
            0xFF000000u | std::uint32_t(rgb[0]) << 16 | std::uint32_t(rgb[1]) << 8 | rgb[2];
        ASSERT_EQ(argb->Row(y)[x], expected) << x << "," << y;
      }
    }
    GlobalFree(picture);
  }
  const std::vector<BYTE> jpeg = RedBlueJpeg();
  EXPECT_EQ(DecodeJpegArgb({}), nullptr);
  EXPECT_EQ(DecodeJpegArgb(std::vector<BYTE>(300, 0x37)), nullptr);
  EXPECT_EQ(DecodeJpegArgb(std::span(jpeg).first(jpeg.size() / 4)), nullptr);
}

// The codec's own decoding of the file: its rows top-down and unpadded, and
// the colours of its quantiser when it decodes to 256 colours as the best
// quality asks (two passes, dithered).
struct TCodecPicture {
  JDIMENSION Width = 0;
  JDIMENSION Height = 0;
  int Components = 0;
  std::vector<BYTE> Rows;
  std::vector<std::array<BYTE, 3>> Colours;  // red, green, blue
};

TCodecPicture CodecDecoding(const std::vector<BYTE>& jpeg, J_COLOR_SPACE space, bool quantised = false) {
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = space;
  info.quantize_colors = quantised ? TRUE : FALSE;
  jpeg_start_decompress(&info);
  TCodecPicture picture;
  picture.Width = info.output_width;
  picture.Height = info.output_height;
  picture.Components = info.output_components;
  const std::size_t rowBytes = std::size_t(picture.Width) * picture.Components;
  picture.Rows.resize(rowBytes * picture.Height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = &picture.Rows[info.output_scanline * rowBytes];
    jpeg_read_scanlines(&info, &row, 1);
  }
  for (int i = 0; quantised && i < info.actual_number_of_colors; ++i)
    picture.Colours.push_back({info.colormap[0][i], info.colormap[1][i], info.colormap[2][i]});
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return picture;
}

// The codec's pixels as 0xAARRGGBB: what the 32-bit picture must hold.
std::vector<std::uint32_t> CodecPixels(const std::vector<BYTE>& jpeg) {
  const TCodecPicture picture = CodecDecoding(jpeg, JCS_EXT_BGRA);
  std::vector<std::uint32_t> pixels(picture.Rows.size() / 4);
  std::memcpy(pixels.data(), picture.Rows.data(), picture.Rows.size());
  return pixels;
}

// The packed DIB of the codec's picture: bottom-up rows padded with zeros to
// 4 bytes, and at 8 bits the quantiser's colours, the rest of the palette
// black.
std::vector<BYTE> CodecDib(const TCodecPicture& picture) {
  const std::size_t pixelBytes = std::size_t(picture.Width) * picture.Components;
  const std::size_t rowBytes = (pixelBytes + 3) & ~std::size_t(3);
  const std::size_t paletteBytes = picture.Components == 1 ? 1024 : 0;
  std::vector<BYTE> dib(40 + paletteBytes + rowBytes * picture.Height);
  BITMAPINFOHEADER header;
  header.biSize = 40;
  header.biWidth = LONG(picture.Width);
  header.biHeight = LONG(picture.Height);
  header.biPlanes = 1;
  header.biBitCount = WORD(8 * picture.Components);
  header.biSizeImage = DWORD(rowBytes * picture.Height);
  WriteBitmapInfoHeader(dib.data(), header);
  for (std::size_t i = 0; i < picture.Colours.size(); ++i)
    for (int c = 0; c < 3; ++c) dib[40 + 4 * i + std::size_t(c)] = picture.Colours[i][2 - c];
  for (JDIMENSION y = 0; y < picture.Height; ++y)
    std::memcpy(&dib[40 + paletteBytes + rowBytes * (picture.Height - 1 - y)], &picture.Rows[pixelBytes * y],
                pixelBytes);
  return dib;
}

// The JPEG file (quality 90) of a 24-bit picture whose every byte differs
// from its neighbours.
std::vector<BYTE> PatternJpeg(LONG width, LONG height) {
  std::vector<BYTE> bytes = BuildPackedDib({width, height, 24});
  for (std::size_t i = 40; i < bytes.size(); ++i) bytes[i] = BYTE(i * 29 % 251);
  const HGLOBAL picture = ToBlock(bytes);
  std::vector<BYTE> jpeg = EncodeJpeg(picture, 90);
  GlobalFree(picture);
  return jpeg;
}

// Every byte of the DIB is the codec's or a zero the format asks for, on
// widths whose rows need padding at 24 and at 8 bits and on one whose rows
// need none.
TEST(JpegImage, ThePackedDibHoldsTheCodecsPixelsAndZeroPadding) {
  for (const auto& [width, height] : {std::pair{13, 7}, std::pair{18, 5}, std::pair{32, 9}}) {
    const std::vector<BYTE> jpeg = PatternJpeg(width, height);
    EXPECT_EQ(Decoded(DecodeJpeg(jpeg)).Bytes, CodecDib(CodecDecoding(jpeg, JCS_EXT_BGR))) << width;
    EXPECT_EQ(Decoded(DecodeJpeg(jpeg, {TJpegPixelFormat::Bits8})).Bytes,
              CodecDib(CodecDecoding(jpeg, JCS_RGB, true)))
        << width;
  }
}

// Rows land wherever the picture's memory puts them: 19 pixels make rows
// that start at every offset from a 32-byte boundary, 64 pixels rows that
// all start at the same one, and 300 x 300 is past the size that small
// pictures are decoded at.
TEST(JpegImage, EveryArgbRowIsTheCodecsOwnWhereverItStarts) {
  for (const auto& [width, height] : {std::pair{19, 24}, std::pair{64, 64}, std::pair{300, 300}}) {
    const std::vector<BYTE> jpeg = PatternJpeg(width, height);
    const std::vector<std::uint32_t> expected = CodecPixels(jpeg);
    const std::unique_ptr<TArgbBitmap> argb = DecodeJpegArgb(jpeg);
    ASSERT_TRUE(argb) << width;
    ASSERT_EQ(argb->Width(), width);
    ASSERT_EQ(argb->Height(), height);
    for (int y = 0; y < height; ++y)
      ASSERT_TRUE(std::equal(argb->Row(y), argb->Row(y) + width, &expected[std::size_t(y) * width]))
          << width << " x " << height << ", row " << y;
  }
}

// How a file other programs write stores its colour.
enum class TStorage { k420, k420Progressive, k420Cut, k420Restarts, k422, k444, kGrey };

// A picture of `storage` (quality 90) with soft gradients, sharp edges and
// colour that changes from each 2 x 2 block to the next, so that the
// smoothing of the colour planes and its rounding show in every pixel.
std::vector<BYTE> StoredJpeg(int width, int height, TStorage storage) {
  std::vector<BYTE> rgb(std::size_t(width) * std::size_t(height) * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      BYTE* pixel = &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
      pixel[0] = BYTE(x * 255 / std::max(width - 1, 1));
      pixel[1] = BYTE((x / 2 * 71 + y / 2 * 113) % 256);
      pixel[2] = BYTE(((x / 3 + y / 5) % 2) * 200 + y % 50);
    }
  TJpegRecipe recipe{width, height};
  recipe.Quality = 90;
  recipe.Sampling = storage == TStorage::k422   ? TJpegSampling::k422
                    : storage == TStorage::k444 ? TJpegSampling::k444
                                                : TJpegSampling::k420;
  recipe.Progressive = storage == TStorage::k420Progressive;
  recipe.RestartEachRow = storage == TStorage::k420Restarts;
  recipe.Grey = storage == TStorage::kGrey;
  std::vector<BYTE> file = CodecJpeg(recipe, rgb.data());
  // Cut in the middle of its coded data: the codec fills what is missing.
  if (storage == TStorage::k420Cut) {
    const BYTE scanStart[] = {0xFF, 0xDA};
    const auto scan = std::search(file.begin(), file.end(), std::begin(scanStart), std::end(scanStart));
    file.resize(std::size_t(scan - file.begin()) + std::size_t(file.end() - scan) / 2);
  }
  return file;
}

// Each pixel of the 32-bit picture is the codec's own, on every processor
// path, for every way the colour is stored and on sizes that end in part of
// a colour sample, part of a block, part of an MCU, or span several rows of
// MCUs.
TEST(JpegImage, EveryArgbPixelIsTheCodecsOwnHoweverTheColourIsStored) {
  const std::pair<int, int> sizes[] = {{1, 1},   {2, 2},   {3, 3},   {4, 5},   {5, 4},    {6, 1},   {1, 7},
                                       {7, 2},   {2, 9},   {15, 17}, {16, 16}, {17, 33},  {33, 15}, {31, 64},
                                       {64, 64}, {97, 50}, {250, 3}, {3, 250}, {200, 130}};
  for (const ProcessorPath::TPath path : ProcessorPath::Available()) {
    const ProcessorPath::TScopedCap cap(path);
    for (const TStorage storage : {TStorage::k420, TStorage::k420Progressive, TStorage::k420Cut,
                                   TStorage::k420Restarts, TStorage::k422, TStorage::k444, TStorage::kGrey}) {
      for (const auto& [width, height] : sizes) {
        const std::vector<BYTE> jpeg = StoredJpeg(width, height, storage);
        const std::vector<std::uint32_t> expected = CodecPixels(jpeg);
        const std::unique_ptr<TArgbBitmap> argb = DecodeJpegArgb(jpeg);
        const std::string what = std::string(ProcessorPath::NameOf(path)) + ", storage " +
                                 std::to_string(int(storage)) + ": " + std::to_string(width) + " x " +
                                 std::to_string(height);
        ASSERT_TRUE(argb) << what;
        ASSERT_EQ(argb->Width(), width) << what;
        ASSERT_EQ(argb->Height(), height) << what;
        for (int y = 0; y < height; ++y)
          ASSERT_TRUE(std::equal(argb->Row(y), argb->Row(y) + width, &expected[std::size_t(y) * width]))
              << what << ", row " << y;
      }
    }
  }
}

TEST(JpegImage, AFoundPictureWhoseCodecBuffersWouldPassTheCapIsRefused) {
  // 158 bytes of a progressive picture whose decoding once took over 2 GB:
  // the reader's regression input.
  const std::vector<char> found = vxtest::FuzzRegressionBytes("Jpeg", "huge-progressive-picture.jpg");
  const std::vector<BYTE> bytes(found.begin(), found.end());
  ASSERT_EQ(bytes.size(), 158u);
  for (TJpegPixelFormat format : {TJpegPixelFormat::Bits24, TJpegPixelFormat::Bits8})
    EXPECT_EQ(DecodeJpeg(bytes, {format}), 0u);
}

TEST(JpegImage, ImageHoldsTheBytesOfItsFile) {
  TJpegImage image;
  EXPECT_TRUE(image.Empty());
  EXPECT_EQ(image.ToPackedDib(), 0u);
  const HGLOBAL picture = RedBluePicture();
  image.CompressionQuality = 100;
  ASSERT_TRUE(image.Compress(picture));
  GlobalFree(picture);
  EXPECT_EQ(image.Width(), 16);
  EXPECT_EQ(image.Height(), 8);
  EXPECT_EQ(image.Bytes(), RedBlueJpeg(100));

  image.PixelFormat = TJpegPixelFormat::Bits8;
  EXPECT_EQ(Decoded(image.ToPackedDib()).Layout.BitCount, 8);

  TJpegImage copy;
  ASSERT_TRUE(copy.LoadFromBytes(image.Bytes()));
  EXPECT_EQ(copy.Width(), 16);
  ExpectRedLeftBlueRight(Decoded(copy.ToPackedDib()));
}

TEST(JpegImage, LoadingNoJpegLeavesTheImageEmpty) {
  const std::vector<BYTE> jpeg = RedBlueJpeg();
  const std::vector<std::pair<std::string, std::vector<BYTE>>> cases = {
      {"empty", {}},
      {"start marker only", {jpeg.begin(), jpeg.begin() + 2}},
      {"cut in the header", {jpeg.begin(), jpeg.begin() + 40}},
      {"garbage", std::vector<BYTE>(200, 0xC3)},
  };
  for (const auto& [what, bytes] : cases) {
    TJpegImage image;
    ASSERT_TRUE(image.LoadFromBytes(jpeg));
    EXPECT_FALSE(image.LoadFromBytes(bytes)) << what;
    EXPECT_TRUE(image.Empty()) << what;
    EXPECT_EQ(image.Width(), 0) << what;
  }
}

}  // namespace
