/*
 * Tests the library reader, the JPEG conversions and the scaling on pictures built in memory.
 * Quarters draws a small picture, QuartersJpeg encodes it, LibraryBytes wraps it into a library
 * image, and the fixture's Write saves that to a temporary folder for the loader to read back. The
 * damaged files are made by cutting or overwriting copies of sound library bytes at known offsets,
 * so a refusal can be tied to one check. The 16 by 12 size and the red top-left quarter of the
 * drawn picture are what later expectations look for.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "graphics/dib/DibObj.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "scenes/jpeg/JpegLibrary.h"
#include "testsupport/TempFolder.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene {
namespace {

// A 24-bit picture of four coloured quarters.
std::unique_ptr<TDibBaseObj> Quarters(int width = 16, int height = 12) {
  auto picture = std::make_unique<TDib24Bits>();
  picture->SetSize(width, height);
  picture->Bar(0, 0, width / 2, height / 2, RGB(255, 0, 0));
  picture->Bar(width / 2, 0, width, height / 2, RGB(0, 0, 255));
  picture->Bar(0, height / 2, width / 2, height, RGB(0, 255, 0));
  picture->Bar(width / 2, height / 2, width, height, RGB(255, 255, 255));
  return picture;
}

std::vector<BYTE> QuartersJpeg() {
  std::unique_ptr<TDibBaseObj> picture = Quarters();
  return EncodeJpeg(picture->Handle, 90);
}

// The tests leave count at -1 when the header should hold the true number of entries, and pass a
// number only to make the header disagree with them.
std::vector<BYTE> LibraryBytes(const std::vector<vxscene::testing::TJpegEntry>& entries,
                               const char* signature = "QRJL", std::int32_t count = -1) {
  return vxscene::testing::JpegLibraryImage(entries, signature, count);
}

class JpegLibraryTest : public ::testing::Test {
 protected:
  // The stream is a temporary, so the file is flushed and closed before the path is returned.
  // Calls with the default name overwrite the same file, so a path from an earlier call then leads
  // to the newer bytes.
  std::string Write(const std::vector<BYTE>& bytes, const std::string& name = "pictures.jpl") {
    const std::string path = folder_.Path(name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }
  // The test framework builds a new fixture for each test, so files are not shared between tests.
  TTempFolder folder_;
};

TEST_F(JpegLibraryTest, EntriesLoadByNumberWithTheirNames) {
  // Both signatures lead to the same layout, so the same expectations hold for either.
  for (const char* signature : {"QRJL", "RLJL"}) {
    const std::string path =
        Write(LibraryBytes({{"first", QuartersJpeg()}, {"second", QuartersJpeg()}}, signature));
    std::string name;
    std::unique_ptr<TJpegImage> image = LoadJPEGFromLibrary(path, 2, &name);
    ASSERT_NE(image, nullptr) << signature;
    EXPECT_EQ(name, "second");
    EXPECT_EQ(image->Width(), 16);
    EXPECT_EQ(image->Height(), 12);
    std::unique_ptr<TDibBaseObj> picture = DibFromJpegLibrary(path, 1);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->BytesPerPixel, 1);
    EXPECT_EQ(picture->Width, 16);
  }
}

TEST_F(JpegLibraryTest, EntryZeroOrAboveTheCountGivesNil) {
  const std::string path = Write(LibraryBytes({{"only", QuartersJpeg()}}));
  // 0, -1 and 5001 are refused before the file is opened; 2 and 5000 pass that range and are
  // refused against the header's count of 1.
  for (std::int32_t k : {0, -1, 2, 5000, 5001}) {
    std::string name = "untouched";
    EXPECT_EQ(LoadJPEGFromLibrary(path, k, &name), nullptr) << k;
    // The name is written only once an entry head was read, which none of these numbers gets to.
    EXPECT_EQ(name, "untouched") << k;
  }
}

// A count above 5000 reaches no further than the offset table.
TEST_F(JpegLibraryTest, ACountPastTheOffsetTableStopsAtItsEnd) {
  std::vector<BYTE> bytes = LibraryBytes({{"one", QuartersJpeg()}}, "QRJL", 9000);
  // Entry 8000 would have its offset at 5 + 4 x 8000 = 32005. The 20000 bytes added make the file
  // longer than that, so the refusal comes from the limit of 5000 and not from the file's end.
  bytes.resize(bytes.size() + 4 * 5000, 0xFF);
  const std::string path = Write(bytes);
  EXPECT_NE(LoadJPEGFromLibrary(path, 1, nullptr), nullptr);
  EXPECT_EQ(LoadJPEGFromLibrary(path, 5001, nullptr), nullptr);
  EXPECT_EQ(LoadJPEGFromLibrary(path, 8000, nullptr), nullptr);
}

TEST_F(JpegLibraryTest, TruncatedGarbageAndForeignFilesGiveNil) {
  const std::vector<BYTE> whole = LibraryBytes({{"one", QuartersJpeg()}});
  // Cut inside the header, the entry head and the picture bytes.
  for (std::size_t cut : {std::size_t(0), std::size_t(4), std::size_t(9), std::size_t(20008),
                          std::size_t(20009), std::size_t(20030), std::size_t(20053), whole.size() - 1}) {
    // The entry starts at 20009, right after the header. Sizes up to 20008 cut the header, 20009
    // leaves no entry head, 20030 ends inside the name, 20053 is one byte short of the full head,
    // and the last size lacks only the final picture byte.
    const std::string path = Write(std::vector<BYTE>(whole.begin(), whole.begin() + std::ptrdiff_t(cut)));
    EXPECT_EQ(LoadJPEGFromLibrary(path, 1, nullptr), nullptr) << cut;
    EXPECT_EQ(DibFromJpegLibrary(path, 1), nullptr) << cut;
  }
  EXPECT_EQ(LoadJPEGFromLibrary(Write(LibraryBytes({{"one", QuartersJpeg()}}, "QRJX")), 1, nullptr), nullptr);
  std::vector<BYTE> noNul = whole;
  // Byte 4 is the NUL after the four letters, which the signature check wants as well.
  noNul[4] = 'x';
  EXPECT_EQ(LoadJPEGFromLibrary(Write(noNul), 1, nullptr), nullptr);
  // An offset or a byte count pointing outside the file.
  std::vector<BYTE> badOffset = whole;
  // Byte 9 is 5 + 4 x 1, the offset field of entry 1.
  le::Put32(&badOffset[9], 0x7FFFFFF0);
  EXPECT_EQ(LoadJPEGFromLibrary(Write(badOffset), 1, nullptr), nullptr);
  std::vector<BYTE> negativeOffset = whole;
  // Read as a signed 32-bit number this is -16, so it meets the check below zero and not the one
  // against the file size.
  le::Put32(&negativeOffset[9], 0xFFFFFFF0);
  EXPECT_EQ(LoadJPEGFromLibrary(Write(negativeOffset), 1, nullptr), nullptr);
  std::vector<BYTE> badCount = whole;
  // The byte count follows the 41-byte name of the entry at 20009. The value is the largest signed
  // 32-bit number, so adding to it in 32 bits would overflow.
  le::Put32(&badCount[20009 + 41], 0x7FFFFFFF);
  EXPECT_EQ(LoadJPEGFromLibrary(Write(badCount), 1, nullptr), nullptr);
  // Bytes that are no JPEG picture: nil, but the name was read.
  std::string name;
  // The count of 64 fits the file, so every check on the layout passes and only the decoding
  // fails.
  EXPECT_EQ(LoadJPEGFromLibrary(Write(LibraryBytes({{"junk", std::vector<BYTE>(64, 0x5A)}})), 1, &name),
            nullptr);
  EXPECT_EQ(name, "junk");
  EXPECT_EQ(LoadJPEGFromLibrary(folder_.Path("missing.jpl"), 1, nullptr), nullptr);
}

TEST_F(JpegLibraryTest, ARefusalNamesTheCheckThatMadeIt) {
  using enum TJpegLibraryGuard;
  const std::vector<BYTE> whole = LibraryBytes({{"one", QuartersJpeg()}});
  // Works on a fresh copy, so the damage of one case does not carry over to the next.
  const auto damaged = [&](std::size_t at, std::uint32_t value) {
    std::vector<BYTE> bytes = whole;
    le::Put32(&bytes[at], value);
    return bytes;
  };
  const auto cut = [&](std::size_t size) {
    return std::vector<BYTE>(whole.begin(), whole.begin() + std::ptrdiff_t(size));
  };
  const std::size_t countField = kJpegLibraryHeaderSize + 41;
  struct TCase {
    const char* Name;
    std::vector<BYTE> Bytes;
    std::int32_t K;
    TJpegLibraryGuard Guard;
    const char* NameRead;  // set once the entry head is read
  };
  // The guards follow the order of the checks. A file cut inside the entry head or the picture
  // gives Offset or ByteCount, not Cut, because both are compared with the file size before the
  // bytes are read. The name turns from untouched to the entry's own from ByteCount on, since that
  // check comes after the head.
  const std::vector<TCase> cases = {
      {"sound", whole, 1, None, "one"},
      {"entry 0", whole, 0, Number, "untouched"},
      {"entry above the count", whole, 2, Number, "untouched"},
      {"entry past the offset table", whole, 5001, Number, "untouched"},
      {"cut inside the header", cut(kJpegLibraryHeaderSize - 1), 1, Cut, "untouched"},
      {"foreign signature", LibraryBytes({{"one", QuartersJpeg()}}, "QRJX"), 1, Signature, "untouched"},
      {"offset past the end", damaged(9, 0x7FFFFFF0), 1, Offset, "untouched"},
      {"negative offset", damaged(9, 0xFFFFFFF0), 1, Offset, "untouched"},
      {"cut inside the entry head", cut(kJpegLibraryHeaderSize + 20), 1, Offset, "untouched"},
      {"byte count past the end", damaged(countField, 0x7FFFFFFF), 1, ByteCount, "one"},
      {"negative byte count", damaged(countField, 0xFFFFFFFF), 1, ByteCount, "one"},
      {"cut inside the picture", cut(whole.size() - 1), 1, ByteCount, "one"},
      {"bytes that are no picture", LibraryBytes({{"junk", std::vector<BYTE>(64, 0x5A)}}), 1, Picture,
       "junk"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string name = "untouched";
    // The picture itself is dropped here; the guard has to be read before another load clears it.
    LoadJPEGFromLibrary(Write(c.Bytes), c.K, &name);
    EXPECT_EQ(LastRefusal<TJpegLibraryGuard>(), c.Guard);
    EXPECT_EQ(name, c.NameRead);
  }
  // Entry 1 passes the number check, so the refusal comes from opening the file.
  LoadJPEGFromLibrary(folder_.Path("missing.jpl"), 1, nullptr);
  EXPECT_EQ(LastRefusal<TJpegLibraryGuard>(), Open);
}

TEST_F(JpegLibraryTest, JpegFromGlobalTakesTheBlock) {
  const std::vector<BYTE> jpeg = QuartersJpeg();
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, jpeg.size());
  std::memcpy(GlobalLock(block), jpeg.data(), jpeg.size());
  GlobalUnlock(block);
  // The block is gone after this call, so the test neither frees nor reads it again.
  std::unique_ptr<TJpegImage> image = JPEGFromGlobal(block);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Width(), 16);
  EXPECT_EQ(JPEGFromGlobal(0), nullptr);
  // 32 zero bytes can be locked but hold no picture; the call frees this block too.
  const HGLOBAL garbage = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 32);
  EXPECT_EQ(JPEGFromGlobal(garbage), nullptr);
  // Mode 0 is 24-bit, mode 1 the quantised 8 bits.
  EXPECT_EQ(int(TJpegPixelFormat::Bits24), 0);
  const HGLOBAL deep = JPEGToDIB(image.get(), TJpegPixelFormat::Bits24);
  ASSERT_NE(deep, 0u);
  // The bit count lies at byte 14 of a packed DIB: 4 bytes each of header size, width and height,
  // then 2 of planes.
  EXPECT_EQ(le::Get16(static_cast<const BYTE*>(GlobalLock(deep)) + 14), 24);
  GlobalUnlock(deep);
  GlobalFree(deep);
  EXPECT_EQ(JPEGToDIB(nullptr, TJpegPixelFormat::Bits8), 0u);
}

// The bitmap takes the pixel format asked for, and the picture's colours.
TEST(JPEGToBitmap, ANewBitmapInThePixelFormatAsked) {
  TJpegImage image;
  ASSERT_TRUE(image.LoadFromBytes(QuartersJpeg()));
  const struct {
    TJpegPixelFormat format;
    TPixelFormat pixels;
  } cases[] = {{TJpegPixelFormat::Bits24, pf24bit}, {TJpegPixelFormat::Bits8, pf8bit}};
  for (const auto& c : cases) {
    const std::unique_ptr<TBitmap> bitmap = JPEGToBitmap(&image, c.format);
    ASSERT_NE(bitmap, nullptr) << int(c.pixels);
    EXPECT_EQ(bitmap->PixelFormat(), c.pixels);
    EXPECT_EQ(bitmap->Width(), 16);
    EXPECT_EQ(bitmap->Height(), 12);
    // Point (2, 2) lies well inside the red quarter, which covers 8 by 6 pixels. The limits leave
    // room for JPEG loss and for the 8-bit palette, but red and blue in swapped order would fail
    // them.
    const COLORREF topLeft = GetPixel(bitmap->Canvas()->Handle(), 2, 2);
    EXPECT_GT(GetRValue(topLeft), 200) << std::hex << topLeft;
    EXPECT_LT(GetBValue(topLeft), 60) << std::hex << topLeft;
  }
  EXPECT_EQ(JPEGToBitmap(nullptr, TJpegPixelFormat::Bits24), nullptr);
  const TJpegImage empty;
  EXPECT_EQ(JPEGToBitmap(&empty, TJpegPixelFormat::Bits8), nullptr);
}

// The scaled copy is made from 8-bit pictures, as the graphics library
// scales them.
TEST(ScaleDibTo, ScalesThenReduces) {
  // The right half runs from 200 to 211 over the 12 rows, so the values stay within a byte.
  std::unique_ptr<TDibBaseObj> picture =
      vxscene::testing::MakePicture8(16, 12, [](int x, int y) { return BYTE(x < 8 ? 40 : 200 + y); });
  // 32 / 16 gives 200 percent and 6 / 12 gives 50, both exact, so the copy has just the size asked
  // for.
  std::unique_ptr<TDibBaseObj> scaled = ScaleDibTo(picture.get(), 32, 6);
  ASSERT_NE(scaled, nullptr);
  EXPECT_EQ(scaled->Width, 32);
  EXPECT_EQ(scaled->Height, 6);
  EXPECT_EQ(scaled->BytesPerPixel, 1);
  TDib8Bits empty;
  // An object without an image is turned away before its size is used as a divisor.
  EXPECT_EQ(ScaleDibTo(&empty, 32, 6), nullptr);
  // A width of 0 comes to 0 percent, below the lowest allowed value of 1.
  EXPECT_EQ(ScaleDibTo(picture.get(), 0, 6), nullptr);
  EXPECT_EQ(ScaleDibTo(nullptr, 32, 6), nullptr);
}

}  // namespace
}  // namespace vxscene
