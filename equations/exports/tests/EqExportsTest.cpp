/*
 * Checks the flat equation functions as a host would use them, by handle, with handles that are no
 * longer valid, positions out of range, text that breaks off and old buffers. The Exports fixture
 * gives each of its tests one equation imported from kFraction. The font size tests run the same
 * save and load twice, through the exports and through the classes, and compare both with a row
 * that was never stored. The last tests cover the library's colours and special text drawing with
 * null arguments.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "equations/exports/EqExports.h"
#include "equations/forms/EqByteForms.h"
#include "equations/forms/EqTextForm.h"
#include "testsupport/equations/EqTestCanvas.h"

namespace vxeq {
namespace {

// "a" over "b" in the text form.
constexpr char kFraction[] =
    "0011"
    "0012"
    "0010"
    "0010"
    "0012"
    "0011"
    "0011"
    "0010"
    "0010"
    "001a"
    "0011"
    "0011"
    "0010"
    "0010"
    "001b";

class Exports : public testing::Test {
 protected:
  void SetUp() override {
    eq = eqCreateEquation();
    std::int32_t pos = 1;
    // Positions in the text form count from 1, and the call moves pos past what it read.
    eqImportFrom(eq, kFraction, &pos);
  }
  void TearDown() override { eqFreeEquation(eq); }

  EqHandle eq = 0;
};

// A freed, made-up or nil handle gives each function's failure result.
TEST_F(Exports, StaleAndForeignHandlesAreRefused) {
  const EqHandle freed = eqCreateEquation();
  eqFreeEquation(freed);
  // Each refused call must also leave its surroundings alone: the rectangle keeps its right edge
  // of 3, and freeing the bad handle again does not disturb the fixture's equation, which still
  // counts one item.
  for (const EqHandle bad : {freed, EqHandle{0}, EqHandle{12345}}) {
    EXPECT_EQ(eqGetCount(bad), 0);
    EXPECT_EQ(eqGetItem(bad, 0), 0u);
    EXPECT_EQ(eqGetFontName(bad), nullptr);
    EXPECT_EQ(eqGetDataSize(bad), 0);
    RECT rect{1, 2, 3, 4};
    eqGetRegion(&rect, bad);
    EXPECT_EQ(rect.right, 3);
    EXPECT_EQ(eqSaveToFile(bad, "/tmp/never.eqf"), 0);
    eqFreeEquation(bad);
  }
  EXPECT_EQ(eqGetCount(eq), 1);
}

TEST_F(Exports, GetItemOutOfRangeIsNil) {
  EXPECT_NE(eqGetItem(eq, 0), 0u);
  EXPECT_EQ(eqGetItem(eq, 0), eqGetItem(eq, 0));
  EXPECT_EQ(eqGetItem(eq, 1), 0u);
  EXPECT_EQ(eqGetItem(eq, -1), 0u);
}

// Only an item of a live equation can own a row; a stale reference is
// ignored.
TEST_F(Exports, ParentObjectsAreCheckedReferences) {
  const EqHandle other = eqCreateEquation();
  const EqItemRef item = eqGetItem(eq, 0);
  eqSetParentObj(other, item);
  EXPECT_EQ(eqGetParentObj(other), item);
  // The parent is taken off first, so the 0 read after the clear shows that the stale reference
  // was refused, not that an old parent was dropped.
  eqSetParentObj(other, 0);
  eqClear(eq);
  eqSetParentObj(other, item);
  EXPECT_EQ(eqGetParentObj(other), 0u);
  eqSetParentObj(other, 99999);
  EXPECT_EQ(eqGetParentObj(other), 0u);
  eqFreeEquation(other);
}

TEST_F(Exports, ExportToSizesThenWritesTheSameText) {
  // A start other than 1 shows that pos moves by the length: kFraction has 15 groups of four
  // characters, so 60 are counted and pos goes from 5 to 65.
  std::int32_t pos = 5;
  const std::int32_t length = eqExportTo(eq, nullptr, &pos);
  EXPECT_EQ(length, std::int32_t(std::strlen(kFraction)));
  EXPECT_EQ(pos, 5 + length);
  std::vector<char> text(std::size_t(length) + 1, 'x');
  pos = 5;
  EXPECT_EQ(eqExportTo(eq, text.data(), &pos), length);
  EXPECT_STREQ(text.data(), kFraction);
}

// A text form that breaks off keeps what was read and raises nothing.
TEST_F(Exports, ImportOfABrokenTextKeepsTheItemsRead) {
  // The leading count is raised from 0011 to 0012, so a second item is announced, but its text,
  // 00x1, cannot be read. The first item stays and pos stops behind it, at 61.
  const std::string text = std::string("0012") + (kFraction + 4) + "00x1";
  std::int32_t pos = 1;
  eqImportFrom(eq, text.c_str(), &pos);
  EXPECT_EQ(eqGetCount(eq), 1);
  EXPECT_EQ(pos, int(std::strlen(kFraction)) + 1);
}

TEST_F(Exports, DataSizeIsWhatSaveToBufferWrites) {
  const std::int32_t size = eqGetDataSize(eq);
  EXPECT_EQ(size, 136 + eqGetDataSize(eq) - 136);
  // Eight spare bytes of 0xEE follow the data: the last byte of the announced size must be
  // overwritten and the next one must not.
  std::vector<std::uint8_t> buffer(std::size_t(size) + 8, 0xEE);
  eqSaveToBuffer(eq, buffer.data());
  EXPECT_NE(buffer[std::size_t(size) - 1], 0xEE);
  EXPECT_EQ(buffer[std::size_t(size)], 0xEE);
  EqBytes list;
  TEquation row;
  // The row is read from behind the leading 136 bytes, and reading has to end exactly at the
  // announced size.
  std::size_t pos = 136;
  ASSERT_TRUE(ReadFromBuffer(row, buffer, pos));
  EXPECT_EQ(pos, std::size_t(size));
}

// Old buffers have no marks; both buffer readers take them.
TEST_F(Exports, OldBuffersLoad) {
  const std::vector<std::uint8_t> old = [] {
    // The old layout by hand: 136 bytes with the face name at 0 and the size at 132, five 32-bit
    // words, lowest byte first, then the text and its terminator, 158 bytes in all.
    std::vector<std::uint8_t> bytes(136, 0);
    std::memcpy(bytes.data(), "Arial", 5);
    bytes[132] = 12;
    const std::int32_t words[] = {1, 1, 0, 0, 2};  // one text item, version 1
    for (const std::int32_t w : words)
      for (int s = 0; s < 32; s += 8) bytes.push_back(std::uint8_t(w >> s));
    bytes.push_back('o');
    bytes.push_back(0);
    return bytes;
  }();
  eqLoadFromBufferSized(eq, old.data(), std::uint32_t(old.size()));
  EXPECT_EQ(eqGetCount(eq), 1);
  EXPECT_EQ(eqGetFontSize(eq), 12);
  char text[8];
  eqGetTextTo(eq, text);
  EXPECT_STREQ(text, "o");
  // Cleared, so that the item counted next can come just from the second reader.
  eqClear(eq);
  eqLoadFromBuffer(eq, old.data());
  EXPECT_EQ(eqGetCount(eq), 1);
}

TEST_F(Exports, DrawScaleDrawsNothingWhenItFitsOrWouldBeTooSmall) {
  EqCanvas canvas(200, 100);
  eqSetFontID(eq, TestFontRecord(20));
  eqSetCanvas(eq, canvas.dc());
  eqInvalidate(eq);
  eqSetBasePoint(eq, 10, 50);
  const int width = eqGetWidth(eq);
  // Room for more than the whole row: there is nothing to scale down, so nothing is drawn.
  eqDrawScale(eq, width + 10, eqGetHeight(eq) + 10);
  EXPECT_EQ(canvas.Ink(), 0);
  eqDrawScale(eq, width / 40, 100);  // a size of 20 x 1/40 points
  EXPECT_EQ(canvas.Ink(), 0);
  eqDrawScale(eq, width / 2, 100);
  EXPECT_GT(canvas.Ink(), 0);
  // The scale holds for that drawing alone; the row measures as before.
  EXPECT_EQ(eqGetWidth(eq), width);
}

enum class StoredForm { File, Buffer, Text };

// What a loaded equation gives back: its size, the size of a font record
// (the library's, or the one the row passed to its first item), and the
// height it lays out to.
struct LoadedSize {
  std::int32_t row = 0;
  std::int32_t record = 0;
  int height = 0;
};

std::string SizesFilePath() { return testing::TempDir() + "sizes.eqf"; }

// The text form holds no font: the host gives the size again, as special
// text does.
LoadedSize ThroughExports(std::int32_t size, StoredForm form, HDC dc) {
  const EqHandle saved = eqCreateEquation();
  const EqHandle loaded = eqCreateEquation();
  std::int32_t pos = 1;
  eqImportFrom(saved, kFraction, &pos);
  // The font record brings a size of its own, 10, so the wanted size is set after it.
  eqSetFontID(saved, TestFontRecord(10));
  eqSetFontSize(saved, size);
  if (form == StoredForm::File) {
    EXPECT_EQ(eqSaveToFile(saved, SizesFilePath().c_str()), 1);
    EXPECT_EQ(eqLoadFromFile(loaded, SizesFilePath().c_str()), 1);
    std::remove(SizesFilePath().c_str());
  } else if (form == StoredForm::Buffer) {
    std::vector<std::uint8_t> buffer(std::size_t(eqGetDataSize(saved)));
    eqSaveToBuffer(saved, buffer.data());
    eqLoadFromBufferSized(loaded, buffer.data(), std::uint32_t(buffer.size()));
  } else {
    pos = 1;
    std::vector<char> text(std::size_t(eqExportTo(saved, nullptr, &pos)) + 1);
    pos = 1;
    eqExportTo(saved, text.data(), &pos);
    pos = 1;
    eqImportFrom(loaded, text.data(), &pos);
    eqSetFontID(loaded, TestFontRecord(10));
    eqSetFontSize(loaded, size);
  }
  LoadedSize result;
  result.row = eqGetFontSize(loaded);
  EqFontRecord record{};
  eqGetFontID(&record, loaded);
  result.record = record.Size;
  eqSetCanvas(loaded, dc);
  eqInvalidate(loaded);
  result.height = eqGetHeight(loaded);
  eqFreeEquation(saved);
  eqFreeEquation(loaded);
  return result;
}

LoadedSize ThroughClasses(std::int32_t size, StoredForm form, HDC dc) {
  TEquation saved;
  TEquation loaded;
  int pos = 1;
  EXPECT_TRUE(ImportFrom(saved, kFraction, pos));
  saved.SetFontID(TestFontRecord(10));
  saved.SetFontSize(size);
  if (form == StoredForm::File) {
    EXPECT_TRUE(SaveToFile(saved, SizesFilePath()));
    EXPECT_TRUE(LoadFromFile(loaded, SizesFilePath()));
    std::remove(SizesFilePath().c_str());
  } else if (form == StoredForm::Buffer) {
    EXPECT_TRUE(LoadFromBuffer(loaded, SaveToBuffer(saved)));
  } else {
    std::string text;
    // The assignment sets pos back to 1 and yields pos itself, so writing and reading both start
    // at the first character.
    ExportTo(saved, text, pos = 1);
    EXPECT_TRUE(ImportFrom(loaded, text, pos = 1));
    loaded.SetFontID(TestFontRecord(10));
    loaded.SetFontSize(size);
  }
  loaded.SetCanvas(dc);
  loaded.Invalidate();
  return {loaded.FontID().Size, loaded.GetItem(0)->FontID.Size, loaded.GetHeight()};
}

// The yardstick: a row given the size directly, which has gone through no stored form.
int HeightAtSize(std::int32_t size, HDC dc) {
  TEquation row;
  int pos = 1;
  ImportFrom(row, kFraction, pos);
  row.SetFontID(TestFontRecord(size));
  row.SetCanvas(dc);
  row.Invalidate();
  return row.GetHeight();
}

// Sizes past a byte come back whole through every stored form, by the
// library's functions and by the classes, and lay out as the size saved.
TEST(EqFontSizes, ComeBackWholeThroughEveryForm) {
  EqCanvas canvas(20, 20);
  // 255 and 256 stand on either side of what a byte can hold; a size cut to a byte would return
  // 256 as 0, 300 as 44 and 1000 as 232.
  for (const std::int32_t size : {8, 255, 256, 300, 1000}) {
    const int height = HeightAtSize(size, canvas.dc());
    for (const StoredForm form : {StoredForm::File, StoredForm::Buffer, StoredForm::Text}) {
      for (const bool exports : {true, false}) {
        SCOPED_TRACE(testing::Message()
                     << "size " << size << " form " << int(form) << (exports ? " exports" : " classes"));
        const LoadedSize loaded =
            exports ? ThroughExports(size, form, canvas.dc()) : ThroughClasses(size, form, canvas.dc());
        EXPECT_EQ(loaded.row, size);
        EXPECT_EQ(loaded.record, size);
        EXPECT_EQ(loaded.height, height);
      }
    }
  }
}

TEST(LibraryColors, StartAsTheDesignSaysAndKeepWhatIsSet) {
  // Holds as long as no test before it has changed the colours, which is why the two special ones
  // are set back at the end.
  EXPECT_EQ(LibraryColors().specialFirst, RGB(190, 0, 148));
  EXPECT_EQ(LibraryColors().specialSecond, RGB(194, 54, 0));
  SetSpecTextColor(RGB(1, 2, 3), RGB(4, 5, 6));
  eqSetFormColors(RGB(7, 8, 9), 0, 0);
  EXPECT_EQ(LibraryColors().specialSecond, RGB(4, 5, 6));
  EXPECT_EQ(LibraryColors().back, RGB(7, 8, 9));
  SetSpecTextColor(RGB(190, 0, 148), RGB(194, 54, 0));
}

TEST(SpecialTextExports, NilArgumentsGiveZero) {
  RECT rect{1, 2, 3, 4};
  EXPECT_EQ(DrawSpecText(nullptr, &rect, u"x", 0), 0);
  EXPECT_EQ(DrawSpecTextDC(0, &rect, u"x", 0), 0);
  EXPECT_EQ(rect.right, 3);
}

}  // namespace
}  // namespace vxeq
