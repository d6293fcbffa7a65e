/*
 * Checks the loading, validation, conversion and saving of BMP files against files that the tests
 * build byte by byte. Most tests lay out a packed DIB (info header, colour table, rows), put the
 * 14-byte file header before it, write it to the fixture's folder and compare what the loader
 * returns with the bytes that went in. Refusals are checked by damaging a sound file in one place
 * and, in some tests, by reading which guard was recorded last. A block that a load returns
 * belongs to the test, which frees it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "graphics/dib/DibObj.h"
#include "graphics/formats/BmpFile.h"
#include "graphics/formats/PackedDib.h"
#include "graphics/tests/FormatTestFiles.h"
#include "graphics/tests/HandBuiltImages.h"
#include "testsupport/graphics/PackedDibBuilder.h"

namespace {

// The second argument is the offset of the pixel rows in the file: 14 bytes of file header, 40 of
// info header and 4 for each colour entry. With 16 entries that is 54 + 64 = 118.
std::vector<BYTE> BmpFileFor(const TDibSpec& spec) {
  return BmpFileOf(BuildPackedDib(spec), 54 + 4 * SpecEntries(spec));
}

class BmpFileTest : public testing::Test {
 protected:
  TTestFolder folder_;
};

TEST_F(BmpFileTest, SavesThePictureWithoutSpareRows) {
  TDib8Bits dib;
  dib.SetSize(3, 2);
  dib.PutPixel(1, 0, 7);
  const std::string path = folder_.Path("saved.bmp");
  ASSERT_TRUE(SaveDibToBitmap(path.c_str(), dib.Handle));
  const std::vector<BYTE> file = ReadFileBytes(path);
  // Three 8-bit pixels are padded to a row of 4 bytes, so the two rows add 8 and the file has 1086
  // bytes.
  ASSERT_EQ(file.size(), 14u + 40 + 1024 + 4 * 2);
  EXPECT_EQ(le::Get16(&file[0]), 0x4D42);
  EXPECT_EQ(le::Get32(&file[2]), 1086u);
  EXPECT_EQ(le::Get32(&file[10]), 1078u);
  // Behind the file header the file must equal the object's memory: 40 + 1024 + 8 = 1072 bytes.
  EXPECT_EQ(std::vector<BYTE>(file.begin() + 14, file.end()),
            std::vector<BYTE>(dib.DibPtr, dib.DibPtr + 1072));
}

TEST_F(BmpFileTest, LoadsWhatWasSaved) {
  const std::vector<BYTE> dib = BuildPackedDib({.Width = 5, .Height = 2, .BitCount = 24});
  const std::string path = folder_.Write(BmpFileOf(dib, 54));
  const HGLOBAL block = LoadDIBFile(path.c_str());
  EXPECT_EQ(BlockBytes(block), dib);
  GlobalFree(block);
}

TEST_F(BmpFileTest, ShortColourTableIsWidenedTo256Entries) {
  const std::string path = folder_.Write(BmpFileFor({.Width = 2, .Height = 2, .ClrUsed = 16}));
  const HGLOBAL block = LoadDIBFile(path.c_str());
  TPackedDibLayout layout;
  ASSERT_TRUE(PackedDibLayout(block, layout));
  EXPECT_EQ(layout.PaletteEntries, 256u);
  const std::vector<BYTE> bytes = BlockBytes(block);
  // A biClrUsed of 0 means the full table for the depth, so the old count of 16 must not survive
  // the widening.
  EXPECT_EQ(le::Get32(&bytes[32]), 0u);
  EXPECT_EQ(bytes[40 + 4 * 15 + 2], 45);  // red of entry 15 kept
  EXPECT_EQ(bytes[40 + 4 * 16 + 2], 0);   // entry 16 added black
  // With 16 entries the rows began at byte 40 + 64 = 104 of the block; the 240 added entries push
  // them to 1064.
  EXPECT_EQ(bytes[40 + 1024], 1);         // first pixel byte moved behind the table
  GlobalFree(block);
}

TEST_F(BmpFileTest, LoadsAndSavesOtherDepths) {
  for (const WORD bits : {WORD(1), WORD(4), WORD(16), WORD(32)}) {
    SCOPED_TRACE(bits);
    const TDibSpec spec{.Width = 5, .Height = 3, .BitCount = bits};
    const std::string path = folder_.Write(BmpFileFor(spec));
    const HGLOBAL block = LoadDIBFile(path.c_str());
    ASSERT_NE(block, 0u);
    EXPECT_EQ(BlockBytes(block), BuildPackedDib(spec));
    const std::string copy = folder_.Path("copy.bmp");
    ASSERT_TRUE(SaveDibToBitmap(copy.c_str(), block));
    // Saving must give back the input file byte for byte, its header fields and row offset
    // included.
    EXPECT_EQ(ReadFileBytes(copy), BmpFileFor(spec));
    GlobalFree(block);
  }
}

TEST_F(BmpFileTest, FourBitFileKeepsItsSixteenColours) {
  // 4 bits: 16 colour entries, then rows of 4 bytes for 5 pixels.
  const std::string path = folder_.Write(BmpFileFor({.Width = 5, .Height = 2, .BitCount = 4}));
  const HGLOBAL block = LoadDIBFile(path.c_str());
  TPackedDibLayout layout;
  ASSERT_TRUE(PackedDibLayout(block, layout));
  EXPECT_EQ(layout.BitCount, 4);
  EXPECT_EQ(layout.PaletteEntries, 16u);
  EXPECT_EQ(layout.DataOffset, 40u + 64u);
  // Five pixels of 4 bits take 20 bits, that is 3 bytes, padded to 4.
  EXPECT_EQ(GlobalSize(block), 40u + 64u + 2 * 4);
  GlobalFree(block);
}

struct BadFile {
  const char* name;
  std::vector<BYTE> bytes;
};

// Each entry but the garbage and the empty file comes from one sound picture or its spec. The
// order matters: CreateDibFromFileFailsOnBadFiles picks entries 0, 6 and 7 by index, so new cases
// belong at the end.
std::vector<BadFile> BadFiles() {
  const std::vector<BYTE> good = BmpFileFor({.Width = 4, .Height = 3});
  std::vector<BYTE> shortSize = good;
  le::Put32(&shortSize[2], DWORD(good.size() - 1));
  std::vector<BYTE> notBm = good;
  notBm[1] = 'A';
  std::vector<BYTE> rle = BmpFileFor({.Width = 4, .Height = 3, .Compression = BI_RLE8});
  std::vector<BYTE> rowsMissing = good;
  rowsMissing.resize(good.size() - 4);
  // bfSize is set to the shortened length, so that the missing row itself has to be noticed and
  // not a wrong file size.
  le::Put32(&rowsMissing[2], DWORD(rowsMissing.size()));
  std::vector<BYTE> negativeHeight = good;
  le::Put32(&negativeHeight[14 + 8], DWORD(-3));
  std::vector<BYTE> hugeWidth = good;
  // Rounding a row of this width up to 4 bytes no longer fits a signed 32-bit number, so the case
  // also covers overflow in the size sums.
  le::Put32(&hugeWidth[14 + 4], 0x7FFFFFFF);
  std::vector<BYTE> truncated(good.begin(), good.begin() + 100);
  std::vector<BYTE> garbage(300);
  // A fixed formula gives the same bytes on every run; the first is 17, so the signature is
  // already wrong.
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = BYTE(i * 151 + 17);
  return {{"bfSize one byte short", shortSize},
          {"signature not BM", notBm},
          {"RLE compression", rle},
          {"rows cut off with a matching bfSize", rowsMissing},
          {"negative height", negativeHeight},
          {"width beyond the block", hugeWidth},
          {"truncated file", truncated},
          {"garbage", garbage},
          {"empty file", {}}};
}

TEST_F(BmpFileTest, RejectsUnsoundFiles) {
  for (const BadFile& bad : BadFiles()) {
    SCOPED_TRACE(bad.name);
    const std::string path = folder_.Write(bad.bytes);
    EXPECT_EQ(LoadDIBFile(path.c_str()), 0u);
  }
  EXPECT_EQ(LoadDIBFile(folder_.Path("missing.bmp").c_str()), 0u);
}

TEST_F(BmpFileTest, RefusalsNameTheirCheck) {
  const std::vector<BYTE> good = BmpFileFor({.Width = 4, .Height = 3});
  std::vector<BYTE> longer = good;
  // bfSize keeps the old length here, so the extra byte alone trips the size check.
  longer.push_back(0);
  std::vector<BYTE> cutRows = good;
  cutRows.resize(good.size() - 4);
  le::Put32(&cutRows[2], DWORD(cutRows.size()));
  std::vector<BYTE> notBm = good;
  notBm[0] = 'X';
  using enum TBmpFileGuard;
  const struct {
    const char* name;
    std::vector<BYTE> bytes;
    TBmpFileGuard guard;
  } cases[] = {{"file header alone", {good.begin(), good.begin() + 14}, Header},
               {"signature not BM", notBm, Signature},
               {"longer than bfSize", longer, FileSize},
               {"rows cut off", cutRows, Picture}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LoadDIBFile(folder_.Write(c.bytes).c_str()), 0u);
    // The guard is read straight after its own load, before another refusal can take its place.
    EXPECT_EQ(LastRefusal<TBmpFileGuard>(), c.guard);
  }
  EXPECT_EQ(LoadDIBFile(folder_.Path("missing.bmp").c_str()), 0u);
  EXPECT_EQ(LastRefusal<TBmpFileGuard>(), Open);
}

TEST_F(BmpFileTest, NoFileNameIsRefusedAsAnUnopenedFile) {
  EXPECT_EQ(LoadDIBFile(nullptr), 0u);
  EXPECT_EQ(LastRefusal<TBmpFileGuard>(), TBmpFileGuard::Open);
  EXPECT_FALSE(BitmapFileValid(nullptr));
  EXPECT_EQ(CreateDibFromFile(nullptr), nullptr);
  TDib8Bits picture;
  EXPECT_FALSE(picture.LoadFromFile(nullptr));
}

TEST_F(BmpFileTest, FileValidityNeedsMoreThan53Bytes) {
  std::vector<BYTE> file = BmpFileOf(std::vector<BYTE>(40), 54);
  EXPECT_TRUE(BitmapFileValid(folder_.Write(file).c_str()));
  file.pop_back();
  // bfSize follows the cut to 53, so only the minimum of 14 + 40 bytes can refuse the file. The
  // 54-byte one passes although its info header is all zeros.
  le::Put32(&file[2], 53);
  EXPECT_FALSE(BitmapFileValid(folder_.Write(file).c_str()));
  EXPECT_FALSE(BitmapFileValid(folder_.Path("missing.bmp").c_str()));
}

TEST_F(BmpFileTest, CreateDibFileCopiesFromByte14) {
  const std::vector<BYTE> file = BmpFileFor({.Width = 2, .Height = 2});
  const std::string source = folder_.Write(file);
  const std::string dest = folder_.Path("bare.dib");
  CreateDIBFile(source.c_str(), dest.c_str());
  EXPECT_EQ(ReadFileBytes(dest), std::vector<BYTE>(file.begin() + 14, file.end()));
}

TEST_F(BmpFileTest, GetDibObjCopiesTheHeader) {
  const std::vector<BYTE> dib = BuildPackedDib({.Width = 9, .Height = 4});
  const HGLOBAL block = ToBlock(dib);
  BYTE header[40] = {};
  GetDIBObj(block, header);
  EXPECT_EQ(std::vector<BYTE>(header, header + 40), std::vector<BYTE>(dib.begin(), dib.begin() + 40));
  GlobalFree(block);
}

TEST_F(BmpFileTest, CreateDibFromFileChoosesTheClassByDepth) {
  std::unique_ptr<TDibBaseObj> eight(
      CreateDibFromFile(folder_.Write(BmpFileFor({.Width = 4, .Height = 3})).c_str()));
  ASSERT_NE(dynamic_cast<TDib8Bits*>(eight.get()), nullptr);
  EXPECT_EQ(eight->Width, 4);
  // Row 2 is the bottom one of three, so this reads the first pixel byte of the file's rows.
  EXPECT_EQ(eight->GetPixel(0, 2), 1u);  // the bottom row comes first in the file

  std::unique_ptr<TDibBaseObj> true24(
      CreateDibFromFile(folder_.Write(BmpFileFor({.Width = 2, .Height = 2, .BitCount = 24})).c_str()));
  ASSERT_NE(dynamic_cast<TDib24Bits*>(true24.get()), nullptr);
  EXPECT_EQ(true24->Height, 2);
}

TEST_F(BmpFileTest, CreateDibFromFileOfFourBitsGivesAnEmptyObject) {
  // A 4-bit picture: 16 colour entries, rows of 4 bytes.
  BITMAPINFOHEADER header{.biSize = 40, .biWidth = 2, .biHeight = 2, .biPlanes = 1, .biBitCount = 4};
  std::vector<BYTE> dib(40 + 64 + 8);
  WriteBitmapInfoHeader(dib.data(), header);
  std::unique_ptr<TDibBaseObj> object(CreateDibFromFile(folder_.Write(BmpFileOf(dib, 118)).c_str()));
  ASSERT_NE(dynamic_cast<TDib24Bits*>(object.get()), nullptr);
  // The pointer is not null for a depth without a class of its own, so a caller has to look at
  // Handle too.
  EXPECT_EQ(object->Handle, 0u);
}

TEST_F(BmpFileTest, CreateDibFromFileFailsOnBadFiles) {
  for (const BadFile& bad : {BadFiles()[0], BadFiles()[6], BadFiles()[7]}) {
    SCOPED_TRACE(bad.name);
    EXPECT_EQ(CreateDibFromFile(folder_.Write(bad.bytes).c_str()), nullptr);
  }
}

TEST_F(BmpFileTest, NothingIsSavedFromAnUnsoundBlock) {
  std::vector<BYTE> dib = BuildPackedDib({.Width = 4, .Height = 3});
  // One byte short of its last row, the block must be refused before the target file is created.
  dib.resize(dib.size() - 1);
  const HGLOBAL block = ToBlock(dib);
  const std::string path = folder_.Path("never.bmp");
  EXPECT_FALSE(SaveDibToBitmap(path.c_str(), block));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(SaveDibToBitmap(path.c_str(), 0));
  GlobalFree(block);
}

}  // namespace
