// The stored form of an equation-list choice: exact bytes, the sizes, and
// blocks that are cut short or made up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ui/eqobjects/EqListData.h"

namespace vxeqobjects {
namespace {

const TEqListData kTwoEntries = {"Arial", 12, kEqListBold, 2, {u"a", u"x\\-2"}};

// Fills the block with 0xEE first, so that a byte the writer leaves unset shows up in the exact
// comparisons.
std::vector<BYTE> Written(const TEqListData& data) {
  std::vector<BYTE> block(EqListDataSize(data), 0xEE);
  WriteEqListData(data, block.data());
  return block;
}

TEST(EqListDataTest, WritesTheFieldsInOrder) {
  const std::vector<BYTE> block = Written(kTwoEntries);
  // The header is 256 bytes of face name and four 16-bit fields, 264 in all. An entry is a 16-bit
  // byte length and its UTF-16 text with the NUL: 2 + 4 for "a", 2 + 10 for the four characters of
  // the second, 282 bytes together.
  ASSERT_EQ(block.size(), 264u + (4 + 2) + (10 + 2));
  std::vector<BYTE> face(256, 0);
  face[0] = 'A', face[1] = 'r', face[2] = 'i', face[3] = 'a', face[4] = 'l';
  EXPECT_EQ(std::vector<BYTE>(block.begin(), block.begin() + 256), face);
  const std::vector<BYTE> rest = {12, 0, 1,   0, 2,    0, 2,   0,  // size, style, correct, count
                                  4,  0, 'a', 0, 0,    0,          // "a" and its NUL
                                  10, 0, 'x', 0, '\\', 0, '-', 0, '2', 0, 0, 0};  // "x\-2"
  EXPECT_EQ(std::vector<BYTE>(block.begin() + 256, block.end()), rest);
}

TEST(EqListDataTest, AnEmptyListIsItsHeaderAlone) {
  const TEqListData empty{"Palatino Linotype", 11, 0, 0, {}};
  EXPECT_EQ(EqListDataSize(empty), 264u);
  EXPECT_EQ(ReadEqListData(Written(empty)), empty);
}

// Covers letters outside ASCII, both style bits at once and an empty entry, which is stored as its
// NUL alone.
TEST(EqListDataTest, ReadsBackWhatItWrote) {
  const TEqListData italic{
      "Times New Roman", 9, kEqListItalic | kEqListBold, 1, {u"\u03b1 + \u03b2", u"", u"~B2~b"}};
  for (const TEqListData& data : {kTwoEntries, italic}) EXPECT_EQ(ReadEqListData(Written(data)), data);
}

// A stored size reads as at most the font dialog's largest, 128 points.
TEST(EqListDataTest, ASizePastTheLargestReadsAsTheLargest) {
  // 128 is kept and 129 is cut, which fixes the limit as inclusive; 0 stays 0, so there is no
  // lower bound.
  const struct {
    WORD stored, read;
  } kCases[] = {{0, 0}, {8, 8}, {128, 128}, {129, 128}, {300, 128}, {65535, 128}};
  for (const auto& c : kCases) {
    TEqListData data = kTwoEntries;
    data.Size = c.stored;
    const std::optional<TEqListData> read = ReadEqListData(Written(data));
    ASSERT_TRUE(read) << c.stored;
    EXPECT_EQ(read->Size, c.read) << c.stored;
  }
}

// 300 characters are cut to 255, which leaves the last of the 256 bytes for the NUL.
TEST(EqListDataTest, ALongFaceIsCutToItsField) {
  const TEqListData data{std::string(300, 'F'), 10, 0, 0, {}};
  const std::vector<BYTE> block = Written(data);
  EXPECT_EQ(block.size(), 264u);
  EXPECT_EQ(ReadEqListData(block)->FaceName, std::string(255, 'F'));
}

// The field holds the name and its NUL: a 256th byte in place of the NUL
// is dropped on reading, so the first save writes what was read.
TEST(EqListDataTest, AFaceWithoutItsNulIsReadWithinItsField) {
  std::vector<BYTE> block = Written(kTwoEntries);
  std::fill(block.begin(), block.begin() + 256, BYTE('G'));
  const auto data = ReadEqListData(block);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->FaceName, std::string(255, 'G'));
  EXPECT_EQ(data->Entries, kTwoEntries.Entries);
  EXPECT_EQ(ReadEqListData(Written(*data)), data);
}

TEST(EqListDataTest, AnEntryEndsAtItsFirstNul) {
  std::vector<BYTE> block = Written(kTwoEntries);
  // The index skips the header (264), the first entry (6), the second entry's length (2) and its
  // "x" (2). The high byte there is already 0, so the whole character becomes a NUL while the
  // stored length still says 10.
  block[264 + 6 + 2 + 2] = 0;  // the backslash of the second entry
  EXPECT_EQ(ReadEqListData(block)->Entries[1], u"x");
}

TEST(EqListDataTest, EveryCutBlockIsRefused) {
  const std::vector<BYTE> block = Written(kTwoEntries);
  // Sizes 0 to 281 end in the header, in a length field or in a text; the full 282 bytes are left
  // out, as they read well.
  for (std::size_t size = 0; size < block.size(); ++size)
    EXPECT_FALSE(ReadEqListData({block.data(), size})) << size;
}

TEST(EqListDataTest, MadeUpLengthsAndCountsAreRefused) {
  // Offset 262 holds the entry count, 264 the first entry's length and 270 the second's, since the
  // first entry takes 6 bytes.
  const struct {
    const char* Name;
    std::size_t At;
    std::vector<BYTE> Bytes;
  } cases[] = {
      {"a count past the entries", 262, {3, 0}},
      {"the largest count", 262, {0xFF, 0xFF}},
      {"an odd length", 264, {3, 0}},
      {"a length without room for the NUL", 264, {0, 0}},
      {"a length past the block", 270, {0xFF, 0xFF}},
  };
  for (const auto& c : cases) {
    std::vector<BYTE> block = Written(kTwoEntries);
    std::copy(c.Bytes.begin(), c.Bytes.end(), block.begin() + std::ptrdiff_t(c.At));
    EXPECT_FALSE(ReadEqListData(block)) << c.Name;
  }
}

TEST(EqListDataTest, ARefusalNamesItsCheck) {
  const struct {
    std::size_t Size;  // of the written block
    std::size_t At;
    BYTE Length;  // the first entry's length, written at `At`
    TEqListGuard Guard;
  } cases[] = {
      {SIZE_MAX, 264, 4, TEqListGuard::None},
      {263, 264, 4, TEqListGuard::Cut},
      {SIZE_MAX, 264, 3, TEqListGuard::EntryLength},
  };
  for (const auto& c : cases) {
    std::vector<BYTE> block = Written(kTwoEntries);
    block[c.At] = c.Length;
    // SIZE_MAX stands for the whole block, since std::min brings it down to the block's size; a
    // good read has to leave None as the last refusal.
    ReadEqListData({block.data(), std::min(c.Size, block.size())});
    EXPECT_EQ(LastRefusal<TEqListGuard>(), c.Guard) << c.Size << " " << int(c.Length);
  }
}

TEST(EqListDataTest, GarbageNeverReadsOutsideTheBlock) {
  std::vector<BYTE> garbage(600);
  unsigned seed = 7;
  for (int round = 0; round < 200; ++round) {
    // The seed is fixed, so each run tries the same 200 blocks.
    for (BYTE& byte : garbage) byte = BYTE((seed = seed * 1103515245 + 12345) >> 16);
    // Keeps the count between 0 and 3, as a random 16-bit count would nearly always be refused
    // before an entry is looked at.
    garbage[262] = BYTE(round % 4);
    garbage[263] = 0;
    const auto data = ReadEqListData(garbage);
    if (data) {
      EXPECT_LE(EqListDataSize(*data), garbage.size());
    }
  }
}

TEST(EqListDataTest, AnEntryTooLongForItsLengthFieldIsStoredCut) {
  const TEqListData data{"Arial", 10, 0, 1, {std::u16string(40000, u'x')}};
  const std::vector<BYTE> block = Written(data);
  // The length field has 16 bits and lengths are even, so the largest is 0xFFFE bytes: 32767
  // characters, of which the last is the NUL and 32766 are text.
  EXPECT_EQ(block.size(), 264u + 2 + 0xFFFE);
  EXPECT_EQ(ReadEqListData(block)->Entries[0], std::u16string(32766, u'x'));
}

}  // namespace
}  // namespace vxeqobjects
