/*
 * Runs the Targa graphic class through its stream, file, clipboard and picture interfaces, with
 * small TGA files built in memory. The helpers turn a byte vector into a loaded graphic, a saved
 * graphic back into bytes, and a 32-bit bitmap into a list of pixel values, so that the tests
 * compare plain vectors. The table-driven tests build a new graphic for each case, and
 * SCOPED_TRACE names the case that failed. Colour image and mask are checked apart, because alpha
 * reaches the mask as a grey level and does not show in the colour pixels.
 */
#include "graphics/formats/Targa.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphics/formats/TgaImage.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "testsupport/graphics/TgaFiles.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Blue, green, red and the fourth byte of a 32-bit bitmap's pixel.
std::uint32_t PixelAt(TBitmap& bitmap, int x, int y) {
  // The copy reads four bytes at once without an alignment demand; on a little-endian machine the
  // bytes 1, 2, 3, 0 give 0x00030201. The offset 4 * x holds for 32-bit bitmaps only.
  std::uint32_t pixel;
  std::memcpy(&pixel, bitmap.ScanLine(y) + 4 * x, 4);
  return pixel;
}

// Lists the pixels row by row from y = 0, left to right, so two bitmaps of the same width compare
// equal exactly when their pixels do.
std::vector<std::uint32_t> AllPixels(TBitmap& bitmap) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) pixels.push_back(PixelAt(bitmap, x, y));
  return pixels;
}

// Writing leaves the stream at its end, so it is wound back to 0 before the graphic reads from it.
void Load(TTarga& targa, const Bytes& file) {
  TMemoryStream stream;
  stream.WriteBuffer(file.data(), std::int32_t(file.size()));
  stream.SetPosition(0);
  targa.LoadFromStream(stream);
}

// Copies the stream's memory from its start up to Size, so the position that saving leaves behind
// does not matter.
Bytes Saved(TTarga& targa) {
  TMemoryStream stream;
  targa.SaveToStream(stream);
  return Bytes(stream.Memory(), stream.Memory() + stream.Size());
}

// The file stream is destroyed on return, so the file is closed before a caller opens the path. A
// repeated name, such as bad.tga, replaces the earlier file.
std::string WriteFile(const std::string& name, const Bytes& bytes) {
  const std::string path = ::testing::TempDir() + name;
  TFileStream file(path, fmCreate);
  file.WriteBuffer(bytes.data(), std::int32_t(bytes.size()));
  return path;
}

struct LoadCase {
  const char* what;
  TgaSpec spec;
  Bytes body;
  std::uint32_t colour;  // of pixel 0, 0
  std::uint32_t mask;
  TTargaPixelKind kind;
  TTargaSourceFormat source;
};

TEST(TargaTest, EachFileKindLoadsColourAndMask) {
  // A spec lists type, depth, width, height, descriptor, ID length, map flag, map entries, bits
  // per entry and first entry. In 0x7FFF each five-bit channel is 31, and 31 * 8 = 0xF8. An alpha
  // of 128 is 0x80 in all three channels of the mask.
  const LoadCase cases[] = {
      {"16-bit 0x7FFF is light grey", {2, 16}, {0xFF, 0x7F}, 0xF8F8F8, 0xFFFFFF, tpk16Bit, tsfTrueColour},
      {"16-bit 0x8000 is black, and opaque",
       {2, 16},
       {0x00, 0x80},
       0x000000,
       0xFFFFFF,
       tpk16Bit,
       tsfTrueColour},
      {"32-bit alpha 128 fills the mask",
       {2, 32},
       {1, 2, 3, 128},
       0x030201,
       0x808080,
       tpk32Bit,
       tsfTrueColour},
      {"24-bit has a white mask", {2, 24}, {1, 2, 3}, 0x030201, 0xFFFFFF, tpk24Bit, tsfTrueColour},
      {"grey", {11, 8}, {0x80, 0x40}, 0x404040, 0xFFFFFF, tpkIndexedOrGrey, tsfRunLengthGrey},
      {"a map's 32-bit entry leaves the mask white",
       {1, 8, 1, 1, 0, 0, 1, 1, 32},
       {1, 2, 3, 4, 0},
       0x030201,
       0xFFFFFF,
       tpkIndexedOrGrey,
       tsfColourMapped},
      {"a map that starts at entry 7",
       {9, 8, 1, 1, 0, 0, 1, 1, 24, 7},
       {1, 2, 3, 0x80, 7},
       0x030201,
       0xFFFFFF,
       tpkIndexedOrGrey,
       tsfRunLengthColourMapped},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    TTarga targa;
    Load(targa, TgaFile(c.spec, c.body));
    EXPECT_EQ(PixelAt(targa.Bitmap(), 0, 0), c.colour);
    EXPECT_EQ(PixelAt(targa.Mask(), 0, 0), c.mask);
    EXPECT_EQ(targa.PixelKind(), c.kind);
    // Alpha is reported for 32-bit pixels alone; a 32-bit colour map entry does not count, as the
    // mapped case shows.
    EXPECT_EQ(targa.HasAlpha(), c.kind == tpk32Bit);
    EXPECT_EQ(targa.SourceFormat(), c.source);
  }
}

TEST(TargaTest, BottomUpAndTopDownTwinsAndRunPacketsGiveTheSameBitmaps) {
  // 2 x 2, 24-bit: rows (1, 2) on top and (3, 4) below.
  const Bytes bottomUp = TgaFile({2, 24, 2, 2}, Bytes{3, 0, 0, 4, 0, 0, 1, 0, 0, 2, 0, 0});
  // The descriptor bit 0x20 says that rows run from the top, so this body starts with pixels 1 and
  // 2, where the bottom-up one starts with 3 and 4.
  const Bytes topDown = TgaFile({2, 24, 2, 2, 0x20}, Bytes{1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0});
  TTarga first;
  TTarga second;
  Load(first, bottomUp);
  Load(second, topDown);
  EXPECT_EQ(AllPixels(first.Bitmap()), (std::vector<std::uint32_t>{1, 2, 3, 4}));
  EXPECT_EQ(AllPixels(second.Bitmap()), AllPixels(first.Bitmap()));

  TTarga run;
  // 0x83 has the top bit set for a run, and its low seven bits hold the count less one: 3 + 1 = 4
  // pixels of blue 5, green 6, red 7.
  Load(run, TgaFile({10, 24, 4, 1}, Bytes{0x83, 5, 6, 7}));
  EXPECT_EQ(AllPixels(run.Bitmap()), (std::vector<std::uint32_t>(4, 0x070605)));
}

struct SaveCase {
  const char* what;
  TgaSpec spec;
  Bytes body;
  Bytes expected;  // everything after the header
  BYTE type;
  BYTE depth;
};

// The format written follows the loaded picture: run-length colour stays packed, 16-bit and 32-bit
// keep their depth, and grey turns into uncompressed 24-bit. Comparing whole files pins the header
// as well as the pixels.
TEST(TargaTest, SavesByHowThePictureWasLoaded) {
  const SaveCase cases[] = {
      {"run-length 24-bit stays run-length 24-bit",
       {10, 24, 3, 1},
       {0x81, 1, 2, 3, 0x00, 4, 5, 6},
       {0x81, 1, 2, 3, 0x00, 4, 5, 6},
       10,
       24},
      {"run-length 32-bit keeps its alpha", {10, 32, 3, 1}, {0x82, 1, 2, 3, 9}, {0x82, 1, 2, 3, 9}, 10, 32},
      {"uncompressed 32-bit keeps its alpha, rows bottom-up",
       {2, 32, 1, 2, 0x20},
       {1, 2, 3, 4, 5, 6, 7, 8},
       {5, 6, 7, 8, 1, 2, 3, 4},
       2,
       32},
      {"16-bit stays 16-bit with bit 15 clear", {2, 16}, {0xFF, 0xFF}, {0xFF, 0x7F}, 2, 16},
      {"grey becomes 24-bit", {3, 8}, {0x40}, {0x40, 0x40, 0x40}, 2, 24},
      {"run-length grey is written uncompressed",
       {11, 8, 2, 1},
       {0x81, 0x40},
       {0x40, 0x40, 0x40, 0x40, 0x40, 0x40},
       2,
       24},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    TTarga targa;
    Load(targa, TgaFile(c.spec, c.body));
    Bytes header(18, 0);
    // Bytes left at zero state that the saved file has no ID field, no colour map and bottom-up
    // rows. That is why the top-down case comes back with its two rows swapped.
    header[2] = c.type;
    le::Put16(header.data() + 12, WORD(c.spec.Width));
    le::Put16(header.data() + 14, WORD(c.spec.Height));
    header[16] = c.depth;
    Bytes expected = header;
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(Saved(targa), expected);
  }
}

TEST(TargaTest, ABmpNameWritesAndReadsABitmapOfTheColourImage) {
  TTarga targa;
  Load(targa, TgaFile({2, 32, 2, 1}, Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
  // The mixed-case extension shows that the choice of the BMP format ignores case.
  const std::string path = ::testing::TempDir() + "targa colour.Bmp";
  targa.SaveToFile(path);
  TBitmap bitmap;
  bitmap.LoadFromFile(path);
  EXPECT_EQ(AllPixels(bitmap), AllPixels(targa.Bitmap()));

  TTarga fromBmp;
  fromBmp.LoadFromFile(path);
  EXPECT_EQ(AllPixels(fromBmp.Bitmap()), AllPixels(targa.Bitmap()));
  // The BMP holds the colour image alone, so the alphas 4 and 8 are gone and the mask comes back
  // white.
  EXPECT_EQ(AllPixels(fromBmp.Mask()), (std::vector<std::uint32_t>(2, 0xFFFFFF)));
}

TEST(TargaTest, TheClipboardBlockRoundTripsThroughThePicture) {
  TTarga targa;
  Load(targa, TgaFile({2, 32, 2, 1}, Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
  UINT format = 0;
  HGLOBAL data = 0;
  // Starts as a nonzero handle, so the check for 0 below proves that saving sets it.
  HPALETTE palette = HPALETTE(1);
  targa.SaveToClipboardFormat(format, data, palette);
  EXPECT_EQ(format, 20u);
  EXPECT_EQ(palette, HPALETTE(0));
  const Bytes stream = Saved(targa);
  // The block is a four-byte little-endian length followed by the TGA stream. The size must match
  // before the bytes are read, hence the assertion that ends the test.
  ASSERT_EQ(GlobalSize(data), 4 + stream.size());
  const auto* block = static_cast<const BYTE*>(GlobalLock(data));
  EXPECT_EQ(le::Get32(block), stream.size());
  EXPECT_EQ(Bytes(block + 4, block + 4 + stream.size()), stream);
  GlobalUnlock(data);

  TPicture picture;
  picture.LoadFromClipboardFormat(format, data, 0);
  auto* loaded = dynamic_cast<TTarga*>(picture.Graphic());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(AllPixels(loaded->Bitmap()), AllPixels(targa.Bitmap()));
  EXPECT_EQ(AllPixels(loaded->Mask()), AllPixels(targa.Mask()));
  // The same block under format number 21 is refused, so the number and not the content picks the
  // graphic class.
  EXPECT_THROW(picture.LoadFromClipboardFormat(21, data, 0), EInvalidGraphic);
  GlobalFree(data);
}

// Makes a block that the caller frees. An empty vector gives a block of size zero, which is not
// locked as there is nothing to copy.
HGLOBAL BlockOf(const Bytes& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!bytes.empty()) std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  if (!bytes.empty()) GlobalUnlock(block);
  return block;
}

TEST(TargaTest, BadClipboardBlocksAreRefused) {
  // The file is 18 + 3 = 21 bytes. The blocks below have no length, half a length, a length of 255
  // where 21 bytes follow, and a length that is -1 when read as signed.
  const Bytes tga = TgaFile({2, 24}, Bytes{1, 2, 3});
  Bytes tooLong = {0xFF, 0, 0, 0};
  tooLong.insert(tooLong.end(), tga.begin(), tga.end());
  Bytes negative = {0xFF, 0xFF, 0xFF, 0xFF};
  negative.insert(negative.end(), tga.begin(), tga.end());
  const Bytes blocks[] = {{}, {3, 0}, tooLong, negative};
  for (const Bytes& bytes : blocks) {
    SCOPED_TRACE(bytes.size());
    HGLOBAL block = BlockOf(bytes);
    TTarga targa;
    EXPECT_THROW(targa.LoadFromClipboardFormat(20, block, 0), EInvalidGraphic);
    EXPECT_TRUE(targa.Empty());
    GlobalFree(block);
  }
}

// The message tells pixel data cut short from a file that is no TGA; the
// refusal names the check.
TEST(TargaTest, RefusalsNameTheirCheckAndMessage) {
  // The file has 18 header bytes and 6 pixel bytes; one case keeps 10 bytes and the other loses
  // only the last one.
  const Bytes twoRows = TgaFile({2, 24, 1, 2}, Bytes{1, 2, 3, 4, 5, 6});
  const char* const invalid = "TGA image is not valid";
  const struct {
    const char* what;
    Bytes file;
    TTgaGuard guard;
    const char* message;
  } cases[] = {
      {"cut in the header", Bytes(twoRows.begin(), twoRows.begin() + 10), TTgaGuard::Header, invalid},
      {"cut in the pixels", Bytes(twoRows.begin(), twoRows.end() - 1), TTgaGuard::Pixels,
       "TGA image data is incomplete"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTarga targa;
    try {
      Load(targa, c.file);
      ADD_FAILURE() << "loaded";
    } catch (const EInvalidGraphic& refused) {
      EXPECT_STREQ(refused.what(), c.message);
    }
    EXPECT_EQ(LastRefusal<TTgaGuard>(), c.guard);
  }
  // The length promises 8 bytes and 7 follow. The guard is Source and not Header, so the length is
  // tested before the bytes are read as a TGA.
  Bytes cutBlock = {8, 0, 0, 0};
  cutBlock.insert(cutBlock.end(), twoRows.begin(), twoRows.begin() + 7);
  HGLOBAL block = BlockOf(cutBlock);
  TTarga targa;
  EXPECT_THROW(targa.LoadFromClipboardFormat(20, block, 0), EInvalidGraphic);
  EXPECT_EQ(LastRefusal<TTgaGuard>(), TTgaGuard::Source);
  GlobalFree(block);
}

TEST(TargaTest, ThePictureLoadsTgaFilesByExtensionAndRefusesBadOnes) {
  const Bytes good = TgaFile({2, 24, 1, 1}, Bytes{1, 2, 3});
  TPicture picture;
  picture.LoadFromFile(WriteFile("good.TGA", good));
  auto* loaded = dynamic_cast<TTarga*>(picture.Graphic());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(PixelAt(loaded->Bitmap(), 0, 0), 0x030201u);
  bool listed = false;
  for (const TPicture::TFileFormat& format : TPicture::FileFormats())
    listed = listed || (format.Extension == "tga" && format.Description == "Targa image");
  EXPECT_TRUE(listed);

  const Bytes twoRows = TgaFile({2, 24, 1, 2}, Bytes{1, 2, 3, 4, 5, 6});
  const struct {
    const char* what;
    Bytes file;
  } bad[] = {
      {"cut in the header", Bytes(good.begin(), good.begin() + 10)},
      {"cut in the pixels", Bytes(twoRows.begin(), twoRows.end() - 1)},
      {"garbage", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e', 0xFF, 0xFF, 0xFF,
                        0x07, 0x99, 1}},
      {"no image", TgaFile({0, 0}, Bytes{})},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.what);
    EXPECT_THROW(picture.LoadFromFile(WriteFile("bad.tga", b.file)), EInvalidGraphic);
    // A failed load must leave the picture holding the very same graphic object, with its pixels
    // as they were.
    EXPECT_EQ(picture.Graphic(), loaded);
    EXPECT_EQ(PixelAt(loaded->Bitmap(), 0, 0), 0x030201u);
  }
}

TEST(TargaTest, AssignCopiesBothBitmapsAndDrawStretchesTheColourImage) {
  TTarga source;
  Load(source, TgaFile({2, 32, 2, 1}, Bytes{0, 0, 255, 64, 255, 0, 0, 200}));
  TTarga copy;
  copy.Assign(&source);
  EXPECT_EQ(AllPixels(copy.Bitmap()), AllPixels(source.Bitmap()));
  EXPECT_EQ(AllPixels(copy.Mask()), (std::vector<std::uint32_t>{0x404040, 0xC8C8C8}));
  EXPECT_EQ(Saved(copy), Saved(source));

  TBitmap target;
  target.SetSize(4, 2);
  // Doubles the 2 x 1 image in both directions. The file's first pixel is red, and COLORREF keeps
  // red in its low byte, so column 0 reads 0x0000FF and column 3, from the blue pixel, 0xFF0000.
  target.Canvas()->StretchDraw(RECT{0, 0, 4, 2}, &copy);
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(target.Canvas()->Pixels(0, y), COLORREF(0x0000FF)) << y;
    EXPECT_EQ(target.Canvas()->Pixels(3, y), COLORREF(0xFF0000)) << y;
  }
}

}  // namespace
