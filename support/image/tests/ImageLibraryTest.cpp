/*
 * Tests the image library mostly through its exported functions and judges it by drawn pixels,
 * sizes and handles. Pictures are built in code, put into temporary files or memory blocks,
 * loaded, and then drawn on a canvas that starts out white or read back through LockData. The
 * fixture removes the files afterwards, but image objects live in the library's shared table,
 * outside its care.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "graphics/formats/BmpFile.h"
#include "graphics/formats/JpegImage.h"
#include "platform/files/FileBytes.h"
#include "platform/gdi/bitmaps/Png.h"
#include "support/image/ImageLoading.h"
#include "support/image/KRImage.h"
#include "testsupport/graphics/PackedDibBuilder.h"
#include "testsupport/graphics/TgaFiles.h"
#include "testsupport/platform/DibCanvas.h"
#include "testsupport/platform/WaveSamples.h"

namespace {

using wavesamples::BlockOf;

// The mode numbers are repeated here because the library's own enum is private to
// ImageLoading.cpp.
constexpr DWORD kDecoded = 0;
constexpr DWORD kTga = 1;
constexpr DWORD kKrb = 2;

class ImageLibraryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The list may hold paths that were never written, such as the one for a save that must fail,
    // so the result of the removal is ignored.
    for (const std::string& path : files_) std::remove(path.c_str());
  }
  std::string Path(const std::string& name) {
    // The process id keeps test processes running at the same time from sharing files.
    files_.push_back(testing::TempDir() + "krimage-" + std::to_string(getpid()) + "-" + name);
    return files_.back();
  }
  std::string Write(const std::string& name, const std::vector<BYTE>& bytes) {
    const std::string path = Path(name);
    EXPECT_TRUE(WriteFileBytes(path, bytes.data(), bytes.size()));
    return path;
  }
  // A top-down 32-bit TGA whose pixel (x, y) is opaque (x, y, 7).
  std::string Gradient(int width, int height) {
    // Each pixel carries its own position, so a drawn pixel tells where it came from: (3, 1) is
    // 0xFF030107. This holds for sides up to 256, beyond which a coordinate would spill into the
    // next channel.
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        pixels.push_back(0xFF000000u | std::uint32_t(x) << 16 | std::uint32_t(y) << 8 | 7);
    return Write("gradient.tga", TgaFile({2, 32, width, height, 0x20}, RawPixels(pixels)));
  }
  // Each call writes the same file name again; that is fine, since the earlier picture was decoded
  // when its object was created.
  HIMAGEOBJ Solid(int width, int height, std::uint32_t argb) {
    std::vector<std::uint32_t> pixels(std::size_t(width) * height, argb);
    return CreateImageFromFile(
        Write("solid.tga", TgaFile({2, 32, width, height, 0x20}, RawPixels(pixels))).c_str(), kTga);
  }

 private:
  std::vector<std::string> files_;
};

TEST_F(ImageLibraryTest, AMissingFileOrAnUnknownModeGivesAnEmptyObject) {
  const HIMAGEOBJ missing = CreateImageFromFile("/nonexistent/picture.tga", kTga);
  // A failed load still has to give a usable handle; the checks that follow show what an empty
  // object answers.
  ASSERT_NE(missing, 0u);
  EXPECT_EQ(GetImageWidth(missing), 0);
  EXPECT_EQ(GetImageHeight(missing), 0);
  DibCanvas canvas(10, 10);
  const RECT rect{0, 0, 10, 10};
  EXPECT_EQ(DrawImage1(canvas.dc(), missing, &rect), 0);
  EXPECT_EQ(LockData(missing), nullptr);
  EXPECT_EQ(SaveToKRB(missing, Path("never.krb").c_str()), 0);
  DeleteImage(missing);

  const std::string tga = Gradient(4, 4);
  // Mode 3 names no decoder, so a readable TGA file loads nothing through it.
  const HIMAGEOBJ mode3 = CreateImageFromFile(tga.c_str(), 3);
  EXPECT_EQ(GetImageWidth(mode3), 0);
  EXPECT_EQ(DrawImageMode1(canvas.dc(), tga.c_str(), &rect, 3), 0);
  EXPECT_EQ(DrawImageMode1(canvas.dc(), tga.c_str(), &rect, 0x101), 1) << "only the low byte counts";
  DeleteImage(mode3);
  EXPECT_EQ(GetImageWidth(mode3), 0) << "a deleted image is not found";
  EXPECT_EQ(GetAlphaValue(mode3), 0.0f);
  EXPECT_EQ(DrawImage2(canvas.dc(), mode3, 0, 0), 0);
}

// Draws the same part once from an object and once straight from the file, and holds both canvases
// to the same formula.
TEST_F(ImageLibraryTest, TopLeftPartDrawsUnscaledAsTheLoadingDrawingDoes) {
  const std::string tga = Gradient(100, 100);
  const HIMAGEOBJ image = CreateImageFromFile(tga.c_str(), kTga);
  ASSERT_EQ(GetImageWidth(image), 100);
  DibCanvas byObject(60, 60);
  DibCanvas byLoading(60, 60);
  EXPECT_EQ(DrawImage4(byObject.dc(), image, 10, 10, 20, 20), 1);
  EXPECT_EQ(DrawImageMode4(byLoading.dc(), tga.c_str(), 10, 10, 20, 20, kTga), 1);
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 60; ++x) {
      const bool inside = x >= 10 && x < 30 && y >= 10 && y < 30;
      // The part starts at the picture's corner, so canvas (15, 12) shows picture (5, 2), which is
      // 0x050207. Canvas pixels are compared with a top byte of 0, and the untouched rest must
      // still be white.
      const std::uint32_t expected =
          inside ? std::uint32_t(x - 10) << 16 | std::uint32_t(y - 10) << 8 | 7 : 0xFFFFFF;
      ASSERT_EQ(byObject.At(x, y), expected) << x << "," << y;
      ASSERT_EQ(byLoading.At(x, y), expected) << x << "," << y;
    }
  }
  DeleteImage(image);
}

// Draws a 4 x 2 gradient with the geometries in turn, on separate areas of one canvas.
TEST_F(ImageLibraryTest, TheFiveGeometries) {
  const HIMAGEOBJ image = CreateImageFromFile(Gradient(4, 2).c_str(), kTga);
  const auto pixel = [](int x, int y) { return std::uint32_t(x) << 16 | std::uint32_t(y) << 8 | 7; };
  DibCanvas canvas(20, 20);
  const RECT stretched{0, 0, 8, 4};
  EXPECT_EQ(DrawImage1(canvas.dc(), image, &stretched), 1);
  // 4 x 2 stretched to 8 x 4 doubles each pixel: canvas (7, 3) comes from (3, 1), and (2, 1) from
  // (1, 0).
  EXPECT_EQ(canvas.At(7, 3), pixel(3, 1));
  EXPECT_EQ(canvas.At(2, 1), pixel(1, 0));
  EXPECT_EQ(DrawImage2(canvas.dc(), image, 10, 0), 1);
  // At its own size from x = 10 the picture covers columns 10 to 13, so column 14 stays white.
  EXPECT_EQ(canvas.At(13, 1), pixel(3, 1));
  EXPECT_EQ(canvas.At(14, 1), 0xFFFFFFu);
  EXPECT_EQ(DrawImage3(canvas.dc(), image, 10, 5, 2, 1, 2, 1), 1);
  // The 2 x 1 part taken from (2, 1) fills columns 10 and 11 only.
  EXPECT_EQ(canvas.At(10, 5), pixel(2, 1));
  EXPECT_EQ(canvas.At(11, 5), pixel(3, 1));
  EXPECT_EQ(canvas.At(12, 5), 0xFFFFFFu);
  // Upper-left at the right: mirrored left to right.
  const POINT mirrored[3] = {{4, 10}, {0, 10}, {4, 12}};
  EXPECT_EQ(DrawImage5(canvas.dc(), image, mirrored), 1);
  // The picture's left edge lies at x = 4 and its right edge at x = 0, so column 3 lands on x = 0
  // and column 0 on x = 3.
  EXPECT_EQ(canvas.At(0, 10), pixel(3, 0));
  EXPECT_EQ(canvas.At(3, 11), pixel(0, 1));
  EXPECT_EQ(DrawImage1(canvas.dc(), image, nullptr), 0);
  DeleteImage(image);
}

TEST_F(ImageLibraryTest, ColourFactorsOfOneTakeNoMatrixAndAlphaHalvesTheDrawing) {
  const HIMAGEOBJ image = Solid(4, 4, 0xFFFF0000);
  // The object itself stays in the table, so this pointer sees the changes made through the handle
  // below.
  TImageObject* object = FindImageObject(image);
  ASSERT_NE(object, nullptr);
  EXPECT_FALSE(object->ColorMatrix().has_value());
  EXPECT_EQ(GetRedValue(image), 1.0f);
  SetAlphaValue(image, 0.5f);
  EXPECT_EQ(GetAlphaValue(image), 0.5f);
  ASSERT_TRUE(object->ColorMatrix().has_value());
  DibCanvas canvas(4, 4);
  EXPECT_EQ(DrawImage2(canvas.dc(), image, 0, 0), 1);
  // Red stays full, as both colours have it; green and blue come only from the white below, 255 -
  // 128 = 127, or 0x7F.
  EXPECT_EQ(canvas.At(1, 1), 0xFF7F7Fu) << "red at alpha 128 over white";
  SetAlphaValue(image, 1.0f);
  SetRedValue(image, 0.5f);
  SetBlueValue(image, 3.0f);
  EXPECT_EQ(DrawImage2(canvas.dc(), image, 0, 0), 1);
  // 255 x 0.5 rounds to 128, or 0x80. The picture has no blue, so even a factor of 3 leaves it at
  // 0, and at full alpha nothing of the earlier drawing shows through.
  EXPECT_EQ(canvas.At(1, 1), 0x800000u);
  DeleteImage(image);
}

TEST_F(ImageLibraryTest, LockingAndSavingKrb) {
  const HIMAGEOBJ image = Solid(3, 2, 0x80123456);
  void* first = LockData(image);
  ASSERT_NE(first, nullptr);
  // Locking a locked picture again must give the same address.
  EXPECT_EQ(LockData(image), first);
  // Index 5 is the last pixel of the 3 x 2 picture: row 1 x 3 + column 2. It also shows that the
  // rows have no padding.
  static_cast<std::uint32_t*>(first)[5] = 0xFF00FF00;
  const std::string krb = Path("saved.krb");
  EXPECT_EQ(SaveToKRB(image, krb.c_str()), 1);
  // The picture was locked twice above, yet one save leaves it unlocked; the UnlockData that
  // follows tries an unlock with no lock held.
  EXPECT_FALSE(FindImageObject(image)->Bitmap->Locked());
  UnlockData(image);
  const HIMAGEOBJ loaded = CreateImageFromFile(krb.c_str(), kKrb);
  EXPECT_EQ(GetImageWidth(loaded), 3);
  EXPECT_EQ(static_cast<std::uint32_t*>(LockData(loaded))[5], 0xFF00FF00u);
  EXPECT_EQ(static_cast<std::uint32_t*>(LockData(loaded))[0], 0x80123456u);
  EXPECT_EQ(SaveToKRB(image, "/nonexistent/folder/x.krb"), 0);
  DeleteImage(loaded);
  DeleteImage(image);
}

TEST_F(ImageLibraryTest, BlocksAreTakenOverByModeZeroAndCopiedByTheOthers) {
  const std::vector<BYTE> tga = TgaFile({2, 32, 1, 1}, RawPixels(std::vector<std::uint32_t>{0xFF102030}));
  const HGLOBAL kept = BlockOf(tga);
  const HIMAGEOBJ fromTga = CreateImageFromHandle(kept, kTga);
  // Locking would fail if the load had freed the block.
  EXPECT_NE(GlobalLock(kept), nullptr) << "the caller keeps a mode 1 block";
  GlobalUnlock(kept);
  GlobalFree(kept);
  EXPECT_EQ(static_cast<std::uint32_t*>(LockData(fromTga))[0], 0xFF102030u);

  std::vector<BYTE> krbBytes;
  {
    const std::string path = Path("block.krb");
    ASSERT_EQ(SaveToKRB(fromTga, path.c_str()), 1);
    // The limit of 100 is ample: a 1 x 1 KRB file has 16 + 4 = 20 bytes.
    krbBytes = *ReadFileBytes(path, 100);
  }
  const HGLOBAL krb = BlockOf(krbBytes);
  GlobalLock(krb);  // as a caller keeping it locked for the picture's life
  const HIMAGEOBJ fromKrb = CreateImageFromHandle(krb, kKrb);
  EXPECT_EQ(GetImageWidth(fromKrb), 1);
  GlobalUnlock(krb);
  GlobalFree(krb);
  // Read after the block was freed, so the pixel must come from the object's own copy.
  EXPECT_EQ(static_cast<std::uint32_t*>(LockData(fromKrb))[0], 0xFF102030u);

  // Five bytes without a PNG or JPEG signature, and too few for a BMP file header, so no decoder
  // takes them.
  const HGLOBAL takenGarbage = BlockOf({1, 2, 3, 4, 5});
  const HIMAGEOBJ none = CreateImageFromHandle(takenGarbage, kDecoded);
  EXPECT_EQ(GetImageWidth(none), 0);
  EXPECT_EQ(GlobalSize(takenGarbage), 0u) << "a mode 0 block is freed even when nothing loads";
  // A null block, too, gives an empty object and not a null handle.
  EXPECT_EQ(CreateImageFromHandle(0, kTga) != 0, true);
  for (HIMAGEOBJ image : {fromTga, fromKrb, none}) DeleteImage(image);
}

// A 24-bit packed DIB of one colour.
HGLOBAL SolidDib(int width, int height, BYTE red, BYTE green, BYTE blue) {
  std::vector<BYTE> bytes = BuildPackedDib(TDibSpec{width, height, 24});
  // DIB rows are padded to a multiple of 4 bytes, so the stride is asked for and not taken as
  // width x 3.
  const std::size_t stride = std::size_t(SpecRowBytes(TDibSpec{width, height, 24}));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The pixels start after the 40-byte info header, since a 24-bit DIB here has no colour
      // table. Each pixel is stored blue, green, red; the row order does not matter for a single
      // colour.
      BYTE* p = &bytes[40 + std::size_t(y) * stride + std::size_t(x) * 3];
      p[0] = blue;
      p[1] = green;
      p[2] = red;
    }
  return BlockOf(bytes);
}

// Saves one colour in three formats and loads each with the same mode, so the decoder has to be
// found from the bytes alone.
TEST_F(ImageLibraryTest, ModeZeroDecodesBmpJpegAndPng) {
  const HGLOBAL dib = SolidDib(8, 8, 0xC0, 0x40, 0x20);
  const std::string bmp = Path("solid.bmp");
  ASSERT_TRUE(SaveDibToBitmap(bmp.c_str(), dib));
  const std::string jpeg = Write("solid.jpg", EncodeJpeg(dib, 95));
  // Freed only after both the BMP and the JPEG have been made from it.
  GlobalFree(dib);
  Surface surface;
  surface.Resize(8, 8);
  std::fill(surface.pixels.begin(), surface.pixels.end(), 0xC04020u);
  const std::string png = Path("solid.png");
  ASSERT_TRUE(SavePng(surface, png));
  for (const std::string& path : {bmp, jpeg, png}) {
    SCOPED_TRACE(path);
    std::unique_ptr<TArgbBitmap> bitmap = LoadImageFile(path.c_str(), kDecoded);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->Width(), 8);
    // The far corner, reached only when the whole picture was decoded.
    const std::uint32_t p = bitmap->Row(7)[7];
    EXPECT_EQ(p >> 24, 0xFFu);
    // JPEG is lossy, so each channel may be off by up to 4; the one tolerance serves all three
    // formats.
    EXPECT_NEAR(int((p >> 16) & 0xFF), 0xC0, 4);
    EXPECT_NEAR(int((p >> 8) & 0xFF), 0x40, 4);
    EXPECT_NEAR(int(p & 0xFF), 0x20, 4);
    // Cut and garbage files of each format give nothing.
    std::vector<BYTE> bytes = *ReadFileBytes(path, 1 << 20);
    // Half the file keeps its signature, so the matching decoder is the one that has to refuse it.
    bytes.resize(bytes.size() / 2);
    EXPECT_EQ(DecodeImage(bytes, kDecoded), nullptr);
    // Changes the signatures as well: a leading 'B' (66) becomes 66 x 31 + 7 = 2053, or 5 in a
    // byte, and 0xFF becomes 0xE8. The bytes then fall through to the BMP check, which turns them
    // down.
    for (BYTE& b : bytes) b = BYTE(b * 31 + 7);
    EXPECT_EQ(DecodeImage(bytes, kDecoded), nullptr);
  }
}

}  // namespace
