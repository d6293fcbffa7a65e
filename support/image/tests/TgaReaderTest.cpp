/*
 * Checks that TGA pictures load alike from a path, a global memory block and plain bytes, and that
 * the library's exports can lock and draw them. A colour-mapped picture built in memory serves as
 * input, and kMappedPixels holds the pixels it must give, top row first. LastRefusal speaks of the
 * latest load, so it is asked right after it. A refusal for missing pixels still comes with a
 * picture, unlike the others tested here.
 */
#include "support/image/TgaReader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "graphics/formats/TgaImage.h"
#include "platform/files/FileBytes.h"
#include "platform/files/ReadRefusal.h"
#include "support/image/KRImage.h"
#include "testsupport/graphics/TgaFiles.h"
#include "testsupport/platform/DibCanvas.h"
#include "testsupport/platform/WaveSamples.h"

namespace {

using Bytes = std::vector<BYTE>;

// A 2 x 2 colour-mapped picture with 16-bit indices into a 16-bit map,
// bottom-up: its top row is blue, red; its bottom row green, transparent.
Bytes MappedPicture() {
  // Map entries have one alpha bit and five bits each of red, green and blue: 0x801F is opaque
  // blue, 0x0000 transparent.
  Bytes body = RawValues(std::vector<std::uint32_t>{0x801F, 0xFC00, 0x83E0, 0x0000}, 2);
  // The map's first index is 1000, so 1002 is its third entry, green. The bottom row comes first
  // in the file.
  const Bytes indices = RawValues(std::vector<std::uint32_t>{1002, 1003, 1000, 1001}, 2);
  body.insert(body.end(), indices.begin(), indices.end());
  return TgaFile({1, 16, 2, 2, 0, 0, 1, 4, 16, 1000}, body);
}

// Five bits move to the top of the byte and the low three stay 0, so 31 becomes 0xF8, not 0xFF.
const std::vector<std::uint32_t> kMappedPixels = {0xFF0000F8, 0xFFF80000, 0xFF00F800, 0x00000000};

// Reads on from Row(0) across all rows, so they must lie top first in memory with no gap between
// them.
std::vector<std::uint32_t> PixelsOf(const TArgbBitmap& bitmap) {
  return std::vector<std::uint32_t>(bitmap.Row(0), bitmap.Row(0) + bitmap.Width() * bitmap.Height());
}

std::string TempPath(const std::string& name) {
  return testing::TempDir() + "tga-reader-" + std::to_string(getpid()) + "-" + name;
}

TEST(TgaReaderTest, AFileAndABlockGiveTheSamePicture) {
  const Bytes file = MappedPicture();
  const std::string path = TempPath("mapped.tga");
  ASSERT_TRUE(WriteFileBytes(path, file.data(), file.size()));
  const std::unique_ptr<TArgbBitmap> fromFile = TTgaReader::LoadFile(path.c_str());
  ASSERT_TRUE(fromFile);
  EXPECT_EQ(PixelsOf(*fromFile), kMappedPixels);
  const HGLOBAL block = wavesamples::BlockOf(file);
  const std::unique_ptr<TArgbBitmap> fromBlock = TTgaReader::LoadBlock(block);
  ASSERT_TRUE(fromBlock);
  EXPECT_EQ(PixelsOf(*fromBlock), kMappedPixels);
  // GlobalFree gives 0 on success, so LoadBlock must not have freed the block.
  EXPECT_EQ(GlobalFree(block), 0u) << "the caller keeps the block";
  EXPECT_EQ(LastRefusal<TTgaGuard>(), TTgaGuard::None);
  std::remove(path.c_str());
}

// Each way in names what refused: no file or block, a header the decoder
// does not take, or pixels missing (the picture then keeps the rows the
// data reached, the others transparent).
TEST(TgaReaderTest, WhatRefusedAPictureIsNamed) {
  EXPECT_EQ(TTgaReader::LoadFile("/nonexistent/folder/picture.tga"), nullptr);
  EXPECT_EQ(LastRefusal<TTgaGuard>(), TTgaGuard::Source);
  EXPECT_EQ(TTgaReader::LoadFile(nullptr), nullptr);
  EXPECT_EQ(LastRefusal<TTgaGuard>(), TTgaGuard::Source);
  EXPECT_EQ(TTgaReader::LoadBlock(0), nullptr);
  EXPECT_EQ(LastRefusal<TTgaGuard>(), TTgaGuard::Source);

  Bytes wrongType = MappedPicture();
  // Byte 2 of a TGA header is the image type, and the format defines no type 5.
  wrongType[2] = 5;
  EXPECT_EQ(TTgaReader::Decode(wrongType), nullptr);
  EXPECT_EQ(LastRefusal<TTgaGuard>(), TTgaGuard::Type);

  const Bytes whole = MappedPicture();
  // Of the 8 index bytes 5 are left: the bottom row's two indices and half of one more, which
  // gives no pixel. The last 0 expected below is the map's own transparent entry, not a missing
  // pixel.
  const std::unique_ptr<TArgbBitmap> cut = TTgaReader::Decode(Bytes(whole.begin(), whole.end() - 3));
  ASSERT_TRUE(cut);
  EXPECT_EQ(LastRefusal<TTgaGuard>(), TTgaGuard::Pixels);
  EXPECT_EQ(PixelsOf(*cut), (std::vector<std::uint32_t>{0, 0, 0xFF00F800, 0x00000000}));
}

// Grey pictures of 15 to 32 bits and colour-mapped ones with two-byte
// indices load through the library's exports, lock and draw.
TEST(TgaReaderTest, GreyAndTwoByteIndexPicturesLoadThroughTheExports) {
  // Three different channels show that these grey types keep their colour. Each channel is a
  // multiple of 8, so 15 bits lose nothing.
  const std::vector<std::uint32_t> pixel = {0xFF804020};
  // In the last case 0x80 starts a run of one pixel, and BC 82 is 0x82BC. Without its top bit,
  // which a 15-bit index leaves out, that is 700, the map's first index.
  const struct {
    const char* what;
    Bytes file;
    std::uint32_t expected;
  } cases[] = {
      {"grey, 24 bits", TgaFile({3, 24}, RawPixels(pixel, 24)), 0xFF804020},
      {"run-length grey, 32 bits", TgaFile({11, 32}, RunLengthPixels(pixel, 1, 32)), 0xFF804020},
      {"grey, 15 bits", TgaFile({3, 15}, RawPixels(pixel, 15)), 0xFF804020},
      {"colour-mapped, 16-bit indices", MappedPicture(), kMappedPixels[0]},
      {"run-length colour-mapped, 15-bit indices",
       TgaFile({9, 15, 1, 1, 0, 0, 1, 1, 24, 700}, Bytes{0x20, 0x40, 0x80, 0x80, 0xBC, 0x82}), 0xFF804020},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const HGLOBAL block = wavesamples::BlockOf(c.file);
    const HIMAGEOBJ image = CreateImageFromHandle(block, 1);
    // Freed before the image is used, so the image must have its own pixels by now.
    GlobalFree(block);
    EXPECT_GT(GetImageWidth(image), 0);
    const auto* pixels = static_cast<const std::uint32_t*>(LockData(image));
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels[0], c.expected);
    UnlockData(image);
    DibCanvas canvas(4, 4);
    EXPECT_EQ(DrawImage2(canvas.dc(), image, 0, 0), 1);
    DeleteImage(image);
  }
}

}  // namespace
