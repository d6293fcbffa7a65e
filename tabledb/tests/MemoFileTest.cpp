/*
 * Builds small tables with a memo field next to hand-made memo files and checks what the table's
 * memo calls make of them, both for sound chains and for broken ones. The fixture writes a
 * one-record table whose Notes field holds a chosen reference (kind, start, size), opens it and
 * copies out the block it hands over. Refusals are told apart through the last memo guard, which
 * has to be read before another memo call replaces it. The chain walker is also called directly on
 * a stream, where the table's own size check does not stand in front of it. Block headers take 12
 * bytes, and a reference's size may count them.
 */
#include "tabledb/files/MemoFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/base/GlobalMemory.h"
#include "platform/files/Streams.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/tests/FailingStream.h"
#include "testsupport/tabledb/TableFixtures.h"

namespace {

// Byte i holds first + i, cut to eight bits, so a value taken from the wrong place or joined in
// the wrong order shows up in a comparison. Filled(10, 20) carries on where Filled(20) ends, and
// the two joined equal Filled(30).
TBytes Filled(std::size_t count, BYTE first = 0) {
  TBytes bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<BYTE>(first + i);
  return bytes;
}

// Offsets in a joined memo file are the running sum of the part sizes: after 4 leading bytes and a
// block of 12 + 20, the next block starts at 36. The next pointers in the tests are worked out
// this way by hand.
TBytes Joined(std::initializer_list<TBytes> parts) {
  TBytes bytes;
  for (const TBytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

// Size must not exceed the number of bytes given, as the end iterator is formed without a check.
TBytes Truncated(const TBytes& bytes, std::size_t size) {
  return TBytes(bytes.begin(), bytes.begin() + size);
}

class MemoFileTest : public TTableFolder {
 protected:
  // A table of one record whose Notes field holds the given reference.
  std::string TableWithMemo(const TBytes& ref, const TBytes& memoFile) {
    // The memo file has the table's base name with the ending odm, which is how the table finds
    // it. The path returned is that of the table.
    TTableImage image({{"Name", ODF_FT_STRING, 8}, {"Notes", ODF_FT_MEMO, 10}});
    image.AddRecord().SetString("Name", "x").SetBytes("Notes", ref);
    Write("Memo.odm", memoFile);
    return Write("Memo.odf", image.Bytes());
  }

  // The memo value of the table's one record; Count gets the data bytes.
  TBytes MemoValue(const TBytes& ref, const TBytes& memoFile, std::int32_t& count, bool& handed) {
    // The table lives only for this call, so each value is read through a fresh open. An open that
    // fails is reported here, apart from the memo check that follows.
    TODFFile table(TableWithMemo(ref, memoFile).c_str(), fmOpenRead);
    EXPECT_EQ(table.OpenState(), ODF_OPEN_OK);
    // A value no memo call gives: a count of 0 seen by the caller was then written by GetMemoData
    // and is not a leftover.
    count = -7;
    const HGLOBAL block = table.GetMemoData("Notes", &count);
    handed = block != 0;
    if (!handed) return TBytes();
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
    // Copies the whole block, which can be longer than the count of data bytes. The caller of
    // GetMemoData owns the block, so it is unlocked and freed once copied.
    TBytes value(bytes, bytes + GlobalSize(block));
    GlobalUnlock(block);
    GlobalFree(block);
    return value;
  }
};

TEST_F(MemoFileTest, OneBlockGivesItsDataWhateverTheSize) {
  const TBytes memo = Joined({TBytes(16, 0xEE), MemoBlock(Filled(100), 0), TBytes(64, 0xEE)});
  // The block is 12 + 100 = 112 bytes long. A size of 100 covers the data alone, 112 covers data
  // and header, and 150 asks for more than the chain has. The count is 100 for all three, while
  // the block handed over is as large as the reference says.
  for (std::int32_t size : {100, 112, 150}) {
    std::int32_t count = 0;
    bool handed = false;
    const TBytes value = MemoValue(MemoRefBytes(ODF_MEMO_DATAFILE, 16, size), memo, count, handed);
    ASSERT_TRUE(handed) << size;
    EXPECT_EQ(count, 100);
    EXPECT_EQ(value.size(), static_cast<std::size_t>(size));
    EXPECT_TRUE(std::equal(value.begin(), value.begin() + 100, Filled(100).begin()));
  }
}

TEST_F(MemoFileTest, ChainStopsWhenTheBlockLengthsAddUpToTheSize) {
  // Two blocks of 12 + 20 and 12 + 10 bytes; the second one's next points
  // at a third block that is not read.
  const TBytes third = MemoBlock(Filled(5, 100), 0);
  // The blocks start at 4, 4 + 32 = 36 and 36 + 22 = 58. The size of 54 is 32 + 22, so the walk
  // ends after the second block although its next is not 0, and the count is the 20 + 10 data
  // bytes.
  const TBytes memo = Joined({TBytes(4, 0), MemoBlock(Filled(20), 36), MemoBlock(Filled(10, 20), 58), third});
  std::int32_t count = 0;
  bool handed = false;
  const TBytes chained = MemoValue(MemoRefBytes(ODF_MEMO_USERDATA, 4, 54), memo, count, handed);
  ASSERT_TRUE(handed);
  EXPECT_EQ(count, 30);
  EXPECT_EQ(TBytes(chained.begin(), chained.begin() + 30), Filled(30));
}

TEST_F(MemoFileTest, DataBeyondTheSizeIsCut) {
  // Each block is 52 bytes long. The first one's length already exceeds the size of 50, yet only
  // 40 data bytes have been copied, so the walk goes on and takes 10 more from the second block.
  const TBytes memo = Joined({TBytes(4, 0), MemoBlock(Filled(40), 56), MemoBlock(Filled(40, 40), 0)});
  std::int32_t count = 0;
  bool handed = false;
  const TBytes value = MemoValue(MemoRefBytes(ODF_MEMO_DATAFILE, 4, 50), memo, count, handed);
  ASSERT_TRUE(handed);
  EXPECT_EQ(count, 50);
  EXPECT_EQ(value, Filled(50));
}

// A value larger than the memo file is refused before its chain is walked;
// within that size each broken chain meets the check named for it.
TEST_F(MemoFileTest, BrokenChainsGiveNoBlock) {
  using enum TMemoGuard;
  struct Case {
    const char* what;
    TBytes memo;
    std::int32_t start;
    std::int32_t size;
    TMemoGuard guard;
  };
  // The guard depends on the file's size as much as on the fault. The two-block loop makes a file
  // of 4 + 20 + 20 = 44 bytes: a size of 1000 is refused by Size, while 44 lets the walk start and
  // come back to offset 4, which is Loop. A start of 20 in a file of 24 leaves 4 bytes, too few
  // for a header, hence Place. The garbage block fails on its length before its next is followed.
  const std::vector<Case> cases = {
      {"loop", Joined({TBytes(4, 0), MemoBlock(Filled(8), 24), MemoBlock(Filled(8), 4)}), 4, 1000, Size},
      {"loop within the size", Joined({TBytes(4, 0), MemoBlock(Filled(8), 24), MemoBlock(Filled(8), 4)}), 4,
       44, Loop},
      {"self loop", Joined({TBytes(4, 0), MemoBlock(Filled(8), 4)}), 4, 30, Size},
      {"self loop within the size", Joined({TBytes(4, 0), MemoBlock(Filled(8), 4)}), 4, 24, Loop},
      {"empty blocks in a loop", Joined({TBytes(4, 0), MemoBlock({}, 16), MemoBlock({}, 4)}), 4, 20, Loop},
      {"next outside the file", Joined({TBytes(4, 0), MemoBlock(Filled(8), 9000)}), 4, 30, Size},
      {"next outside the file, within the size", Joined({TBytes(4, 0), MemoBlock(Filled(8), 9000)}), 4, 24,
       Place},
      {"negative next", Joined({TBytes(4, 0), MemoBlock(Filled(8), -8)}), 4, 30, Size},
      {"negative next within the size", Joined({TBytes(4, 0), MemoBlock(Filled(8), -8)}), 4, 24, Place},
      {"start outside the file", Joined({TBytes(4, 0), MemoBlock(Filled(8), 0)}), 400, 20, Place},
      {"start inside the last header", Joined({TBytes(4, 0), MemoBlock(Filled(8), 0)}), 20, 4, Place},
      {"length below the header", Joined({TBytes(4, 0), MemoBlock(Filled(8), 0, 11)}), 4, 20, Length},
      {"length beyond the file", Joined({TBytes(4, 0), MemoBlock(Filled(8), 0, 4000)}), 4, 20, Length},
      {"truncated data", Truncated(Joined({TBytes(4, 0), MemoBlock(Filled(80), 0)}), 40), 4, 20, Length},
      {"size beyond the memo file", Joined({TBytes(4, 0), MemoBlock(Filled(8), 0)}), 4, 0x7FFFFFFF, Size},
      {"garbage", TBytes(64, 0xFF), 4, 30, Length},
      {"empty memo file", TBytes(), 4, 30, Size},
  };
  for (const Case& c : cases) {
    // Both start at the opposite of what is expected, so they pass only if the call has set them.
    std::int32_t count = -1;
    bool handed = true;
    MemoValue(MemoRefBytes(ODF_MEMO_DATAFILE, c.start, c.size), c.memo, count, handed);
    EXPECT_FALSE(handed) << c.what;
    EXPECT_EQ(count, 0) << c.what;
    EXPECT_EQ(LastRefusal<TMemoGuard>(), c.guard) << c.what;
  }
}

// The stream holds 24 bytes and 100 are asked for, yet the refusal is Loop and not Size: the
// comparison with the memo file's size belongs to the table's call. Asking for 8 succeeds on the
// same looping block, because its 8 data bytes fill the request before its next is needed, and the
// guard goes back to None.
TEST_F(MemoFileTest, ReadMemoBlocksReportsBrokenChains) {
  TMemoryStream stream;
  const TBytes memo = Joined({TBytes(4, 0), MemoBlock(Filled(8), 4)});
  stream.WriteBuffer(memo.data(), static_cast<std::int32_t>(memo.size()));
  BYTE dest[100] = {};
  EXPECT_EQ(ReadMemoBlocks(stream, dest, 4, 100), -1);
  EXPECT_EQ(LastRefusal<TMemoGuard>(), TMemoGuard::Loop);
  EXPECT_EQ(ReadMemoBlocks(stream, dest, 4, 8), 8);
  EXPECT_EQ(LastRefusal<TMemoGuard>(), TMemoGuard::None);
}

TEST_F(MemoFileTest, EmptyReferencesAndOtherFieldsGiveNothing) {
  const TBytes memo = Joined({TBytes(4, 0), MemoBlock(TextBytes("hello"), 0)});
  // Kind none, start 0, size 0 and a negative size each mean that there is no memo. The count is
  // set to 0 for them.
  for (const TBytes& ref : {MemoRefBytes(ODF_MEMO_NONE, 4, 5), MemoRefBytes(ODF_MEMO_TEXT, 0, 5),
                            MemoRefBytes(ODF_MEMO_TEXT, 4, 0), MemoRefBytes(ODF_MEMO_TEXT, 4, -3)}) {
    std::int32_t count = -1;
    bool handed = true;
    MemoValue(ref, memo, count, handed);
    EXPECT_FALSE(handed);
    EXPECT_EQ(count, 0);
  }
  TODFFile table(TableWithMemo(MemoRefBytes(ODF_MEMO_TEXT, 4, 5), memo).c_str(), fmOpenRead);
  std::int32_t count = -1;
  // For a field that is not a memo the count is left as it was, unlike the 0 that an empty
  // reference gives.
  EXPECT_EQ(table.GetMemoData("Name", &count), 0u);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(table.GetMemoData("Missing"), 0u);
  EXPECT_EQ(GetMemoText(table, "Notes"), "hello");
  EXPECT_EQ(GetMemoText(table, "Name"), "");
}

TEST_F(MemoFileTest, MemoTextStopsAtTheFirstNulAndOtherKindsGiveNone) {
  // The explicit length of 5 keeps the NUL and the letters behind it; a plain literal would end at
  // "ab". The block is 12 + 5 = 17 bytes, the size used in both references.
  const TBytes memo = Joined({TBytes(4, 0), MemoBlock(TextBytes(std::string("ab\0cd", 5)), 0)});
  {
    TODFFile table(TableWithMemo(MemoRefBytes(ODF_MEMO_TEXT, 4, 17), memo).c_str(), fmOpenRead);
    EXPECT_EQ(GetMemoText(table, "Notes"), "ab");
  }
  TODFFile table(TableWithMemo(MemoRefBytes(ODF_MEMO_UNICODE, 4, 17), memo).c_str(), fmOpenRead);
  EXPECT_EQ(GetMemoText(table, "Notes"), "");
  EXPECT_NE(table.GetMemoData("Notes"), 0u);
}

TEST_F(MemoFileTest, MissingMemoFileGivesNothing) {
  // The memo file has to exist while the table opens, since a table with memo fields opens in the
  // state ODF_OPEN_NO_MEMO without it. It is removed only afterwards.
  const std::string name = TableWithMemo(MemoRefBytes(ODF_MEMO_TEXT, 4, 17), TBytes(40, 0));
  TODFFile table(name.c_str(), fmOpenRead);
  std::remove(PathOf("Memo.odm").c_str());
  EXPECT_EQ(table.GetMemoData("Notes"), 0u);
  EXPECT_EQ(GetMemoText(table, "Notes"), "");
}

// A memo file the disk fails under is refused as one that cannot be read,
// by the table's call as by the chain's.
TEST_F(MemoFileTest, AMemoFileThatFailsGivesNothing) {
  const TBytes memo = Joined({TBytes(4, 0), MemoBlock(TextBytes("hello"), 0)});
  const std::string name = TableWithMemo(MemoRefBytes(ODF_MEMO_TEXT, 4, 17), memo);
  auto failingMemo = [](const std::string& file, WORD mode) -> std::unique_ptr<TStream> {
    // The last letter tells Memo.odm from Memo.odf, so the table itself is read from the real file
    // and only the memo stream fails.
    if (file.back() == 'm') return std::make_unique<TFailingStream>();
    return OpenFileStream(file, mode);
  };
  TODFFile table(name.c_str(), fmOpenRead, failingMemo);
  ASSERT_EQ(table.OpenState(), ODF_OPEN_OK);
  std::int32_t count = -1;
  HGLOBAL block = 0;
  // The stream's failure must end inside the call as a refusal: no exception, no block and a count
  // of 0.
  EXPECT_NO_THROW(block = table.GetMemoData("Notes", &count));
  EXPECT_EQ(block, 0u);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(LastRefusal<TMemoGuard>(), TMemoGuard::Open);
  EXPECT_EQ(GetMemoText(table, "Notes"), "");
  TFailingStream failing;
  BYTE dest[20] = {};
  EXPECT_EQ(ReadMemoBlocks(failing, dest, 4, 17), -1);
  EXPECT_EQ(LastRefusal<TMemoGuard>(), TMemoGuard::Open);
}

}  // namespace
